#include "editor_shell/window_placement_store.h"

void WindowPlacementStore::Read() { record_ = window_.GetPlacement(); }

void WindowPlacementStore::MoveTo(int x, int y) {
  const int width = record_.normal.Width(), height = record_.normal.Height();
  record_.normal = dlg::Rect{x, y, x + width, y + height};
  record_.show = dlg::ShowState::Normal;
  window_.SetPlacement(record_);
}

void WindowPlacementStore::GetPosition(int* x, int* y) {
  record_ = window_.GetPlacement();
  *x = record_.normal.left;
  *y = record_.normal.top;
}
