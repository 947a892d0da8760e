// The window-manager interface on Qt. Window handles are dlg::Dialog
// pointers (the shell's main window handle is its main dialog).
#include <QApplication>
#include <QCursor>
#include <QEventLoop>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_window_manager.h"

namespace dlg::qt {

namespace {

// A null handle gives null at once; any other handle is taken as a Dialog and its window looked
// up.
DialogWindow* Win(PlatWindow w) {
  return w ? WindowOf(*static_cast<Dialog*>(w)) : nullptr;
}

}  // namespace

// Without an application object nothing is connected, and quitting_ stays false; Quitting still
// reports true then, since it checks for the instance itself.
QtWindowManager::QtWindowManager() {
  if (QCoreApplication::instance())
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { quitting_ = true; });
}

bool QtWindowManager::Quitting() const {
  return quitting_ || MainWindowEnded() || !QCoreApplication::instance() ||
         QCoreApplication::closingDown();
}

void QtWindowManager::ShowWindow(PlatWindow window, int showCommand) {
  DialogWindow* w = Win(window);
  if (!w) return;
  switch (showCommand) {
    case PLAT_SW_HIDE: w->hide(); break;
    case PLAT_SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case PLAT_SW_MINIMIZE: w->showMinimized(); break;
    // Any command other than hide, maximize or minimize shows the window at its normal size,
    // restoring it if it was maximized or minimized.
    default: w->showNormal(); break;
  }
}

void QtWindowManager::SetWindowPos(PlatWindow window, bool /*topmost*/, int x, int y, int width,
                                   int height, uint32_t flags) {
  DialogWindow* w = Win(window);
  if (!w) return;
  // The rectangle includes the frame, as GetWindowRect gives it.
  QRect frame = w->frameGeometry(), client = w->geometry();
  w->move(x, y);
  // The frame's extra size is taken off so that the client gets the rest: a frame of 810 x 640
  // around a client of 800 x 600, asked for 810 x 640, resizes the client to 800 x 600; too small
  // a request still leaves 1 x 1.
  w->resize(std::max(1, width - (frame.width() - client.width())),
            std::max(1, height - (frame.height() - client.height())));
  if (flags & PLAT_SWP_SHOWWINDOW) w->show();
}

bool QtWindowManager::GetWindowRect(PlatWindow window, PlatRect* rect) {
  DialogWindow* w = Win(window);
  if (!w || !rect) return false;
  QRect f = w->frameGeometry();
  *rect = PlatRect{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
  return true;
}

void QtWindowManager::SetFocus(PlatWindow window) {
  if (DialogWindow* w = Win(window)) w->setFocus(Qt::OtherFocusReason);
}

void QtWindowManager::SetActiveWindow(PlatWindow window) {
  if (DialogWindow* w = Win(window)) w->activateWindow();
}

void QtWindowManager::UpdateWindow(PlatWindow window) {
  if (DialogWindow* w = Win(window)) w->update();
}

PlatCursor QtWindowManager::GetCursor() { return cursor_; }

PlatCursor QtWindowManager::SetCursor(PlatCursor cursor) {
  PlatCursor old = cursor_;
  cursor_ = cursor;
  return old;
}

int QtWindowManager::ShowCursor(bool show) {
  // A display count: the blank override cursor is set only when the count drops from 0 to -1 and
  // restored only when it climbs back to 0, so from 0 two hides and one show leave it blank at -1.
  bool hiddenBefore = count_ < 0;
  count_ += show ? 1 : -1;
  bool hidden = count_ < 0;
  if (hidden && !hiddenBefore) QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  if (!hidden && hiddenBefore) QApplication::restoreOverrideCursor();
  return count_;
}

int QtWindowManager::MessageBox(PlatWindow owner, const char* text, const char* caption,
                                uint32_t type) {
  return dlg::MessageBox(static_cast<Dialog*>(owner), text ? text : "", caption ? caption : "",
                         type);
}

void QtWindowManager::EnableControl(PlatWindow dialog, int controlId, bool enable) {
  auto* d = static_cast<Dialog*>(dialog);
  if (d && d->HasItem(controlId)) d->EnableItem(controlId, enable);
}

bool QtWindowManager::PeekMessage(PlatWindow, PlatMessage* msg) {
  // Quitting is checked again after processEvents, since the events handled there may start the
  // quit.
  if (!Quitting()) QCoreApplication::processEvents();
  if (!Quitting()) return false;
  if (msg) *msg = PlatMessage{nullptr, PLAT_WM_QUIT, 0, 0};
  return true;
}

int QtWindowManager::GetMessage(PlatWindow window, PlatMessage* msg) {
  if (!Quitting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (Quitting()) {
    if (msg) *msg = PlatMessage{nullptr, PLAT_WM_QUIT, 0, 0};
    return 0;
  }
  if (msg) *msg = PlatMessage{window, 0, 0, 0};  // Qt has dispatched what came
  return 1;
}

// Nothing to do: processEvents in PeekMessage and GetMessage has dispatched every event already.
void QtWindowManager::DispatchMessage(const PlatMessage&) {}

}  // namespace dlg::qt
