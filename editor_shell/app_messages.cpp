/*
 * Formats a warning into one file-scope 1024-byte buffer and shows it through the platform window
 * manager, which also greys out or enables dialog controls.
 */
#include "editor_shell/app_messages.h"

#include <cstdarg>
#include <cstdio>

#include "engine/kernel/str_util.h"

namespace {
char g_warningBox[1024];
}  // namespace

int appMessageBox(PlatWindow owner, const char* caption, const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(g_warningBox, sizeof g_warningBox, format, args);
  va_end(args);
  // Nothing is shown for an empty text (n is 0) or a formatting error (n is negative).
  if (n < 1) return 0;
  if (n >= static_cast<int>(sizeof g_warningBox)) {
    // Truncated output ends at the length strFitLength gives for the 1023 usable bytes.
    g_warningBox[strFitLength(g_warningBox, sizeof g_warningBox - 1)] = '\0';
  }
  platWindowManager().MessageBox(owner, g_warningBox, caption,
                                 PLAT_MB_OK | PLAT_MB_ICONEXCLAMATION);
  return 1;
}

void appEnableControl(PlatWindow dialog, int controlId, int enable) {
  platWindowManager().EnableControl(dialog, controlId, enable != 0);
}
