// The main window's placement (normal rectangle with the frame, and show
// state), kept for the program's life: read once when the window opens,
// moved to the saved place, and read again for the place to save when it
// closes.
#pragma once
#include "platform/dialog/dialog.h"

class WindowPlacementStore {
 public:
  explicit WindowPlacementStore(dlg::Dialog& mainWindow) : window_(mainWindow) {}

  // The window's current placement into the record.
  void Read();
  // Moves the recorded normal rectangle so its top-left corner is (x, y),
  // keeping its size, shows it normally and applies it to the window.
  void MoveTo(int x, int y) { Restore(x, y, 0, 0, false); }
  // The same with a size (0: the recorded one) and maximised or not. A
  // rectangle that lies off every screen (a monitor removed) comes back onto
  // the nearest one.
  void Restore(int x, int y, int width, int height, bool maximized);
  // Reads the placement again; x and y are the normal rectangle's top-left
  // corner (the restored position, also while maximised or minimised).
  void GetPosition(int* x, int* y);
  const dlg::WindowPlacement& Record() const { return record_; }

 private:
  dlg::Dialog& window_;
  dlg::WindowPlacement record_;
};
