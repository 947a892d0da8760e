// Engine bring-up and shutdown and the program globals of the shell.
#pragma once

#include "document/batch_shell.h"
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

// Copies the main window and instance handles into the application state.
void appSetMainWindow();

// The bring-up above and the application state's start directory, as the
// batch mode takes them.
const BatchShell& appBatchShell();
