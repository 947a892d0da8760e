// Engine bring-up and shutdown, the program globals of the shell, and the
// two small utilities of the editor dialogs (warning box, control enabler).
#pragma once
#include <cstdio>

#include "platform/window_manager.h"

// Written outside the engine: the main window (set by the main window while
// it runs) and the instance handle (set just after bring-up).
extern PlatWindow g_hMainWnd;
extern PlatInstance g_hInstance;

// Brings every engine service up in the engine's fixed order. 1 when every
// service is up and registered, 0 when no registry could be obtained.
int appStartEngine();
// Takes the services down in the opposite order; after a failed bring-up
// only the Memory Manager and the Debug System.
void appStopEngine();
// Fetches "DLL", "FMG" and "RND" into the engine globals.
void appAcquireServices();
// Gives them back (freeing every extension library first) and clears them.
void appReleaseServices();

// Formats a warning (at most 1023 characters) and shows it with OK and the
// exclamation icon. 0 without showing anything when the text is empty.
int appMessageBox(PlatWindow owner, const char* caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Sends warnings to a stream as "caption: text" lines instead of boxes (batch
// mode uses standard error); null shows boxes again.
void appSetMessageBoxStream(std::FILE* stream);
// Enables or greys out one control of a dialog.
void appEnableControl(PlatWindow dialog, int controlId, int enable);
// Copies the main window and instance handles into the application state.
void appSetMainWindow();
