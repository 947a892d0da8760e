/*
 * Keeps one copy of the window's placement. Restore edits that copy's normal rectangle and show
 * state, fits the rectangle onto the screens, and applies the copy to the window.
 */
#include "editor_shell/window_placement_store.h"

void WindowPlacementStore::Read() { record_ = window_.GetPlacement(); }

void WindowPlacementStore::Restore(int x, int y, int width, int height, bool maximized) {
  // A zero or negative size keeps the size from the last Read or GetPosition, so MoveTo(100, 50)
  // after reading an 800 by 600 window gives the rectangle (100, 50)-(900, 650).
  if (width <= 0 || height <= 0) {
    width = record_.normal.Width();
    height = record_.normal.Height();
  }
  record_.normal = dlg::FitOntoScreens(dlg::Rect{x, y, x + width, y + height}, dlg::ScreenAreas());
  record_.show = maximized ? dlg::ShowState::Maximized : dlg::ShowState::Normal;
  window_.SetPlacement(record_);
}

void WindowPlacementStore::GetPosition(int* x, int* y) {
  record_ = window_.GetPlacement();
  *x = record_.normal.left;
  *y = record_.normal.top;
}
