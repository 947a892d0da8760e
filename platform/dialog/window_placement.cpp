// Window placement on the screens, and where each kind of dialog opens again.
#include "platform/dialog/window_placement.h"

#include <algorithm>

#include "platform/dialog/dialog_base.h"
#include "platform/dialog/dialog_host.h"

namespace dlg {

std::vector<Rect> ScreenAreas() { return CurrentHost().ScreenAreas(); }

Rect FitOntoScreens(const Rect& r, const std::vector<Rect>& screens) {
  if (screens.empty() || r.Width() <= 0 || r.Height() <= 0) return r;
  // What must be on a screen to grab the window: its top strip, as high as a
  // title bar, over 64 pixels of its width.
  const int grip = std::min(64, r.Width()), strip = std::min(30, r.Height());
  // The screen it covers most, else the one nearest to it.
  long long bestArea = 0, bestDistance = -1;
  const Rect* nearest = nullptr;
  for (const Rect& s : screens) {
    const int overlap = std::min(r.right, s.right) - std::max(r.left, s.left);
    if (r.top >= s.top && r.top + strip <= s.bottom && overlap >= grip) return r;
    const long long high = std::min(r.bottom, s.bottom) - std::max(r.top, s.top);
    const long long area = overlap > 0 && high > 0 ? overlap * high : 0;
    const long long dx = std::max({0, s.left - r.right, r.left - s.right});
    const long long dy = std::max({0, s.top - r.bottom, r.top - s.bottom});
    const long long distance = dx * dx + dy * dy;
    if (area > bestArea || (bestArea == 0 && area == 0 && (bestDistance < 0 || distance < bestDistance))) {
      bestArea = area;
      bestDistance = distance;
      nearest = &s;
    }
  }
  const Rect& s = *nearest;
  const int w = std::min(r.Width(), s.Width()), h = std::min(r.Height(), s.Height());
  const int x = std::clamp(r.left, s.left, s.right - w), y = std::clamp(r.top, s.top, s.bottom - h);
  return Rect{x, y, x + w, y + h};
}

void PlacementMemory::Restore(Dialog& dlg) {
  if (!first_) {
    WindowPlacement wp = saved_;
    wp.normal = FitOntoScreens(wp.normal, ScreenAreas());
    dlg.SetPlacement(wp);
  }
  first_ = false;
}

void PlacementMemory::Save(const Dialog& dlg) { saved_ = dlg.GetPlacement(); }

}  // namespace dlg
