// Windows on the desktop: where a window stands (its normal rectangle and
// show state), the screens it may stand on, the icon it shows, and where
// each kind of dialog opens again.
#pragma once

#include <string>
#include <vector>

namespace dlg {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};
enum class ShowState { Normal, Minimized, Maximized };
struct WindowPlacement {
  Rect normal;                 // the restored (normal) rectangle with the window's frame, screen pixels
  ShowState show = ShowState::Normal;
  bool operator==(const WindowPlacement&) const = default;
};

// The available areas of the screens (without task bars), from the host.
std::vector<Rect> ScreenAreas();
// A window rectangle as it may be shown on these screens: as it is while its
// top strip (a title bar's height) lies on a screen over at least 64 pixels
// of its width (all of it when narrower); otherwise moved onto the screen it
// covers most (or the nearest one when it covers none) and, where larger,
// made as small as that screen.
Rect FitOntoScreens(const Rect& r, const std::vector<Rect>& screens);

// A window icon in a few sizes, from PNG files or PNG bytes.
struct Icon {
  std::vector<std::string> pngFiles;
  std::vector<std::string> pngData;
  bool Empty() const { return pngFiles.empty() && pngData.empty(); }
};
void SetApplicationIcon(const Icon& icon);   // every window without its own icon
const Icon& ApplicationIcon();

class Dialog;

// Per dialog kind for one run of the program (nothing on disk): the first
// opening shows the window where the platform puts it; later openings restore
// where the last one closed.
class PlacementMemory {
 public:
  // Call from OnInitDialog; clears the first-opening flag. The window comes
  // back onto a screen if its place is on none (FitOntoScreens).
  void Restore(Dialog& dlg);
  void Save(const Dialog& dlg);  // call from OnDestroy
  bool FirstOpening() const { return first_; }
  const WindowPlacement& Saved() const { return saved_; }

 private:
  bool first_ = true;
  WindowPlacement saved_;
};

}  // namespace dlg
