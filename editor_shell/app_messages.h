// The small utilities of the editor dialogs: the warning box and the control
// enabler.
#pragma once
#include "platform/window_manager.h"

// Formats a warning (at most 1023 characters) and shows it with OK and the
// exclamation icon. 0 without showing anything when the text is empty.
int appMessageBox(PlatWindow owner, const char* caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Enables or greys out one control of a dialog.
void appEnableControl(PlatWindow dialog, int controlId, int enable);
