// Test hooks of the Qt backend (a test-only library: the shipped programs and
// window module hold none of it): in-process tests open real windows, act on
// them and read back what a person would see. This header includes no Qt
// header.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

namespace dlg::qt {

// Before the Application exists: run on Qt's offscreen platform with one
// screen of this size (the plugin's own screen is 800 x 600). Writes the
// screen description to `configDir` and sets QT_QPA_PLATFORM.
bool UseOffscreenScreen(int width, int height, const std::string& configDir);

// Runs `step` once the next dialog shown by the Qt host is on screen, inside
// its modal loop. Steps run in the order queued.
void OnNextShown(std::function<void(Dialog&)> step);

// Runs one UI-script command against the active window at once (no waiting);
// returns "" or what went wrong.
std::string RunScriptCommand(const std::string& line);

// What a person sees of one control of an open dialog.
struct WidgetReport {
  int id = kNoId;
  std::string kind;    // "label", "field", "button", "check", "radio", "list", "group", "drop-down"
  std::string text;    // what it shows (a field's label shows as its own report)
  Rect geometry;       // in the window's coordinates
  int hintWidth = 0, hintHeight = 0;  // the size it needs to show everything
  int textWidth = 0;   // a field: the width that shows its whole text
  bool visible = false;
};
std::vector<WidgetReport> InspectWindow(const Dialog& dlg);

// The size of the dialog's window in pixels (client area).
Rect WindowGeometry(const Dialog& dlg);

struct WindowReport {
  Rect geometry;        // client area, screen pixels
  Rect screen;          // the available area of its screen
  bool bodyScrolls = false;  // the part above the footer needs a scroll bar
  bool scrollsDown = false;      // ... a vertical one
  bool scrollsSideways = false;  // ... a horizontal one
  double unitX = 0, unitY = 0;   // one dialog unit of its font, in pixels
  bool hasIcon = false;
  int leastWidth = 0;  // the client width that shows every control, fields at their least
  bool resizable = false;  // its least and largest sizes differ
};
WindowReport InspectFrame(const Dialog& dlg);

// Saves a picture of the dialog's window (PNG).
bool GrabWindow(const Dialog& dlg, const std::string& pngPath);

}  // namespace dlg::qt
