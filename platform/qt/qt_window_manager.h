// Inside the Qt backend: the window-manager interface on Qt.
#pragma once

#include "platform/window_manager.h"

namespace dlg::qt {

// Window handles are dlg::Dialog pointers. PeekMessage and GetMessage let Qt
// process its pending events (Qt dispatches them itself) and report
// PLAT_WM_QUIT once the application is quitting, so PumpMessages returns 0.
class QtWindowManager : public WindowManager {
 public:
  QtWindowManager();
  void ShowWindow(PlatWindow window, int showCommand) override;
  void SetWindowPos(PlatWindow window, bool topmost, int x, int y, int width, int height,
                    uint32_t flags) override;
  bool GetWindowRect(PlatWindow window, PlatRect* rect) override;
  void SetFocus(PlatWindow window) override;
  void SetActiveWindow(PlatWindow window) override;
  void UpdateWindow(PlatWindow window) override;
  PlatCursor GetCursor() override;
  PlatCursor SetCursor(PlatCursor cursor) override;
  int ShowCursor(bool show) override;
  int MessageBox(PlatWindow owner, const char* text, const char* caption, uint32_t type) override;
  void EnableControl(PlatWindow dialog, int controlId, bool enable) override;
  bool PeekMessage(PlatWindow window, PlatMessage* msg) override;
  int GetMessage(PlatWindow window, PlatMessage* msg) override;
  void DispatchMessage(const PlatMessage& msg) override;

 private:
  bool Quitting() const;
  bool quitting_ = false;
  PlatCursor cursor_ = nullptr;
  int count_ = 0;
};

}  // namespace dlg::qt
