// The start-up sequence of both programs: construct the main window, bring
// the engine up, run the main window modally, take the engine down.
#pragma once

// The program's main window as the start-up sequence sees it.
class AppMainWindow {
 public:
  virtual ~AppMainWindow() = default;
  // Runs the window until it closes; the result is not examined.
  virtual int DoModal() = 0;
};

// Brings the engine up, records the instance handle, runs the window and
// takes the engine down. Returns the program's exit status (0).
int appInitInstance(AppMainWindow& mainWindow);
