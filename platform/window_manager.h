// The window-manager operations the editor shell needs (show, minimise,
// position, rectangle, focus, cursor display count, message box, enabling a
// dialog control, fetching and dispatching messages), as an interface. The
// headless implementation keeps every state in memory so programs and tests
// run without a display; a windowing backend installs its own.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using PlatWindow = void*;    // opaque window handle; null is no window
using PlatCursor = void*;    // opaque cursor handle; null is no cursor
using PlatInstance = void*;  // opaque program instance handle

struct PlatRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct PlatMessage {
  PlatWindow window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

enum : uint32_t { PLAT_WM_CLOSE = 0x0010, PLAT_WM_QUIT = 0x0012, PLAT_WM_USER = 0x0400 };
enum { PLAT_SW_HIDE = 0, PLAT_SW_SHOWNORMAL = 1, PLAT_SW_SHOWMAXIMIZED = 3, PLAT_SW_MINIMIZE = 6 };
enum : uint32_t { PLAT_SWP_SHOWWINDOW = 0x0040 };
enum : uint32_t {
  PLAT_MB_OK = 0x0000,
  PLAT_MB_OKCANCEL = 0x0001,
  PLAT_MB_YESNOCANCEL = 0x0003,
  PLAT_MB_YESNO = 0x0004,
  PLAT_MB_ICONQUESTION = 0x0020,
  PLAT_MB_ICONEXCLAMATION = 0x0030,
};
enum { PLAT_IDOK = 1, PLAT_IDCANCEL = 2, PLAT_IDYES = 6, PLAT_IDNO = 7 };

class WindowManager {
 public:
  virtual ~WindowManager() = default;

  virtual void ShowWindow(PlatWindow window, int showCommand) = 0;
  // Moves and sizes the window; topmost places it above all others.
  virtual void SetWindowPos(PlatWindow window, bool topmost, int x, int y, int width, int height,
                            uint32_t flags) = 0;
  virtual bool GetWindowRect(PlatWindow window, PlatRect* rect) = 0;
  virtual void SetFocus(PlatWindow window) = 0;
  virtual void SetActiveWindow(PlatWindow window) = 0;
  virtual void UpdateWindow(PlatWindow window) = 0;

  virtual PlatCursor GetCursor() = 0;
  virtual PlatCursor SetCursor(PlatCursor cursor) = 0;  // returns the previous cursor
  virtual int ShowCursor(bool show) = 0;                // the new display count

  // Shows a box and returns the button chosen (PLAT_IDOK ...).
  virtual int MessageBox(PlatWindow owner, const char* text, const char* caption,
                         uint32_t type) = 0;
  virtual void EnableControl(PlatWindow dialog, int controlId, bool enable) = 0;

  // Removes and returns the first waiting message for the window (null: any);
  // false when none is waiting.
  virtual bool PeekMessage(PlatWindow window, PlatMessage* msg) = 0;
  // Waits for a message for the window; 0 when it is PLAT_WM_QUIT, -1 on
  // failure, else a positive value.
  virtual int GetMessage(PlatWindow window, PlatMessage* msg) = 0;
  virtual void DispatchMessage(const PlatMessage& msg) = 0;
};

// The headless implementation: windows, cursor, boxes and the message queue
// live in memory. Message boxes are recorded and answered by a chooser (OK,
// or Yes for a question, by default). Safe to use from several threads.
class HeadlessWindowManager : public WindowManager {
 public:
  struct WindowState {
    int showCommand = PLAT_SW_HIDE;
    bool topmost = false;
    bool updated = false;
    PlatRect rect;
  };
  struct BoxRecord {
    PlatWindow owner;
    std::string text;
    std::string caption;
    uint32_t type;
  };
  using BoxChooser = std::function<int(const BoxRecord&)>;
  using Dispatcher = std::function<void(const PlatMessage&)>;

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

  // ---- inspection and driving (tests, headless runs) ----
  void PostMessage(const PlatMessage& msg);
  void PostQuitMessage(int exitCode);
  WindowState Window(PlatWindow window) const;
  PlatWindow Focus() const;
  PlatWindow ActiveWindow() const;
  int CursorCount() const;
  std::vector<BoxRecord> Boxes() const;
  void SetBoxChooser(BoxChooser chooser);
  // Controls are enabled until disabled.
  bool IsControlEnabled(PlatWindow dialog, int controlId) const;
  std::vector<PlatMessage> Dispatched() const;
  void SetDispatcher(Dispatcher dispatcher);
  // Back to the initial state: no windows, cursor count 0, empty queue.
  void Reset();

 private:
  bool TakeLocked(PlatWindow window, PlatMessage* msg);

  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::map<PlatWindow, WindowState> windows_;
  PlatWindow focus_ = nullptr;
  PlatWindow active_ = nullptr;
  PlatCursor cursor_ = nullptr;
  int cursorCount_ = 0;
  std::vector<BoxRecord> boxes_;
  BoxChooser chooser_;
  std::map<std::pair<PlatWindow, int>, bool> enabled_;
  std::deque<PlatMessage> queue_;
  std::vector<PlatMessage> dispatched_;
  Dispatcher dispatcher_;
};

// The window manager in use: the headless one until a backend installs its
// own; null restores the headless one.
WindowManager& platWindowManager();
void platSetWindowManager(WindowManager* manager);
HeadlessWindowManager& platHeadlessWindowManager();

// The running program's instance handle (stable, non-null).
PlatInstance platGetInstance();
// The cursor shown over windows by default (stable, non-null).
PlatCursor platDefaultCursor();
