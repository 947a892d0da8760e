/*
 * Sends the platform's window calls to the manager set by platSetWindowManager, or to a
 * process-wide HeadlessWindowManager that records the calls instead of drawing. The headless
 * manager keeps per-window state, focus, cursor, message boxes, enabled controls, a message queue
 * and the dispatched messages under one mutex, and tests read them back through its getters.
 * GetMessage blocks on a condition variable that PostMessage notifies, and Reset clears
 * everything.
 */
#include "platform/window_manager.h"

#include <atomic>

namespace {
// Atomic, so that setting and reading the manager from different threads do not race.
std::atomic<WindowManager*> g_manager{nullptr};
// Only the addresses of these tags are used, as distinct non-null handles.
char g_instanceTag;
char g_arrowCursorTag;
}  // namespace

PlatInstance platGetInstance() { return &g_instanceTag; }
PlatCursor platDefaultCursor() { return &g_arrowCursorTag; }

HeadlessWindowManager& platHeadlessWindowManager() {
  static HeadlessWindowManager headless;
  return headless;
}

WindowManager& platWindowManager() {
  WindowManager* m = g_manager.load();
  // Until a manager is set, or after null is set, calls go to the headless manager.
  return m ? *m : platHeadlessWindowManager();
}

void platSetWindowManager(WindowManager* manager) { g_manager.store(manager); }

// ---- HeadlessWindowManager ----

void HeadlessWindowManager::ShowWindow(PlatWindow window, int showCommand) {
  if (!window) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // operator[] creates the window's state on its first mention.
  windows_[window].showCommand = showCommand;
}

void HeadlessWindowManager::SetWindowPos(PlatWindow window, bool topmost, int x, int y, int width,
                                         int height, uint32_t flags) {
  if (!window) return;
  std::lock_guard<std::mutex> lock(mutex_);
  WindowState& w = windows_[window];
  w.topmost = topmost;
  w.rect = PlatRect{x, y, x + width, y + height};
  // Right and bottom are position plus size (x 10 and width 100 give right 110);
  // PLAT_SWP_SHOWWINDOW makes a hidden window shown as normal.
  if ((flags & PLAT_SWP_SHOWWINDOW) && w.showCommand == PLAT_SW_HIDE)
    w.showCommand = PLAT_SW_SHOWNORMAL;
}

bool HeadlessWindowManager::GetWindowRect(PlatWindow window, PlatRect* rect) {
  if (!window || !rect) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  *rect = windows_[window].rect;
  return true;
}

void HeadlessWindowManager::SetFocus(PlatWindow window) {
  std::lock_guard<std::mutex> lock(mutex_);
  focus_ = window;
}

void HeadlessWindowManager::SetActiveWindow(PlatWindow window) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = window;
}

void HeadlessWindowManager::UpdateWindow(PlatWindow window) {
  if (!window) return;
  std::lock_guard<std::mutex> lock(mutex_);
  windows_[window].updated = true;
}

PlatCursor HeadlessWindowManager::GetCursor() {
  std::lock_guard<std::mutex> lock(mutex_);
  // With no cursor set, the default arrow cursor is reported.
  return cursor_ ? cursor_ : platDefaultCursor();
}

PlatCursor HeadlessWindowManager::SetCursor(PlatCursor cursor) {
  std::lock_guard<std::mutex> lock(mutex_);
  PlatCursor previous = cursor_;
  cursor_ = cursor;
  return previous;
}

int HeadlessWindowManager::ShowCursor(bool show) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The count goes one up or down per call and may drop below zero.
  cursorCount_ += show ? 1 : -1;
  return cursorCount_;
}

int HeadlessWindowManager::MessageBox(PlatWindow owner, const char* text, const char* caption,
                                      uint32_t type) {
  // Null texts are recorded as empty strings.
  BoxRecord box{owner, text ? text : "", caption ? caption : "", type};
  BoxChooser chooser;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(box);
    // The chooser is copied under the lock and called after it is released, so the chooser can
    // call back into this manager without blocking on its mutex.
    chooser = chooser_;
  }
  if (chooser) return chooser(box);
  // The low four bits select the buttons; yes/no boxes answer yes, and every other box answers OK.
  uint32_t buttons = type & 0x0F;
  if (buttons == PLAT_MB_YESNO || buttons == PLAT_MB_YESNOCANCEL) return PLAT_IDYES;
  return PLAT_IDOK;
}

void HeadlessWindowManager::EnableControl(PlatWindow dialog, int controlId, bool enable) {
  std::lock_guard<std::mutex> lock(mutex_);
  enabled_[{dialog, controlId}] = enable;
}

// The caller must hold mutex_. Takes the oldest matching message, and a null window matches every
// message.
bool HeadlessWindowManager::TakeLocked(PlatWindow window, PlatMessage* msg) {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    // The quit message belongs to no window and is always fetched.
    if (!window || it->window == window || it->message == PLAT_WM_QUIT) {
      *msg = *it;
      queue_.erase(it);
      return true;
    }
  }
  return false;
}

bool HeadlessWindowManager::PeekMessage(PlatWindow window, PlatMessage* msg) {
  if (!msg) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return TakeLocked(window, msg);
}

int HeadlessWindowManager::GetMessage(PlatWindow window, PlatMessage* msg) {
  if (!msg) return -1;
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate runs under the lock and is checked again after each notify; a quit message makes
  // GetMessage return 0.
  posted_.wait(lock, [&] { return TakeLocked(window, msg); });
  return msg->message == PLAT_WM_QUIT ? 0 : 1;
}

void HeadlessWindowManager::DispatchMessage(const PlatMessage& msg) {
  Dispatcher dispatcher;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dispatched_.push_back(msg);
    dispatcher = dispatcher_;
  }
  // Called outside the lock, so a dispatcher may post or read state again.
  if (dispatcher) dispatcher(msg);
}

void HeadlessWindowManager::PostMessage(const PlatMessage& msg) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(msg);
  }
  // Notifies after the lock is released, and wakes every waiting GetMessage, since each waits for
  // messages of its own window.
  posted_.notify_all();
}

void HeadlessWindowManager::PostQuitMessage(int exitCode) {
  PlatMessage quit;
  quit.message = PLAT_WM_QUIT;
  quit.wParam = static_cast<uintptr_t>(exitCode);
  PostMessage(quit);
}

HeadlessWindowManager::WindowState HeadlessWindowManager::Window(PlatWindow window) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(window);
  // An unknown window gives a default state without being added, unlike GetWindowRect.
  return it == windows_.end() ? WindowState{} : it->second;
}

PlatWindow HeadlessWindowManager::Focus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return focus_;
}

PlatWindow HeadlessWindowManager::ActiveWindow() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

int HeadlessWindowManager::CursorCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursorCount_;
}

std::vector<HeadlessWindowManager::BoxRecord> HeadlessWindowManager::Boxes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

void HeadlessWindowManager::SetBoxChooser(BoxChooser chooser) {
  std::lock_guard<std::mutex> lock(mutex_);
  chooser_ = std::move(chooser);
}

bool HeadlessWindowManager::IsControlEnabled(PlatWindow dialog, int controlId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = enabled_.find({dialog, controlId});
  // Controls never disabled or enabled through EnableControl count as enabled.
  return it == enabled_.end() ? true : it->second;
}

std::vector<PlatMessage> HeadlessWindowManager::Dispatched() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dispatched_;
}

void HeadlessWindowManager::SetDispatcher(Dispatcher dispatcher) {
  std::lock_guard<std::mutex> lock(mutex_);
  dispatcher_ = std::move(dispatcher);
}

void HeadlessWindowManager::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  windows_.clear();
  focus_ = active_ = nullptr;
  cursor_ = nullptr;
  cursorCount_ = 0;
  boxes_.clear();
  chooser_ = nullptr;
  enabled_.clear();
  queue_.clear();
  dispatched_.clear();
  dispatcher_ = nullptr;
}
