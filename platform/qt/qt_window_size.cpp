// The size and place of a dialog's window: the room its screen leaves, the
// size it opens at, the fields' widths when the screen is small, the
// window manager's frame, and the placement read back and restored.
#include <QApplication>
#include <QWindowStateChangeEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/qt_instrument_hooks.h"
#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

// The frame margins last seen round a shown window (window managers frame
// every window of a kind alike).
std::optional<QMargins>& KnownFrame() {
  static std::optional<QMargins> frame;
  return frame;
}

QMargins MarginsOf(const QRect& frame, const QRect& client) {
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

}  // namespace

QMargins DialogWindow::FrameMargins() const {
  if (NoteFrame()) return MarginsOf(frameGeometry(), geometry());
  for (const QWidget* w = parentWidget() ? parentWidget()->window() : nullptr; w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    if (w->isVisible() && w->frameGeometry() != w->geometry()) return MarginsOf(w->frameGeometry(), w->geometry());
  }
  if (const QWindow* h = windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
  if (KnownFrame()) return *KnownFrame();
  return QMargins(8, 32, 8, 8);
}

QSize DialogWindow::RoomOnScreen() const {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QSize room = s->availableGeometry().size().shrunkBy(FrameMargins());
  // At a fractional scale the frame's logical size is rounded: a pixel less.
  const qreal dpr = devicePixelRatioF();
  if (dpr != std::floor(dpr)) room -= QSize(1, 1);
  return room.expandedTo(QSize(1, 1));
}

void DialogWindow::CentreOnScreen() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect a = s->availableGeometry();
  const QSize frame = size().grownBy(FrameMargins());
  // move() places the frame's corner.
  const QPoint corner(a.left() + std::max(0, (a.width() - frame.width()) / 2),
                      a.top() + std::max(0, (a.height() - frame.height()) / 2));
  move(corner);
  centreWhenFramed_ = !NoteFrame();  // centred again once the real frame is known
}

bool DialogWindow::NoteFrame() const {
  // Only a normal window's frame: a maximised one may lose its borders, and
  // one just made normal keeps the maximised frame until the window manager
  // has restored its size.
  if (!isVisible() || isMaximized() || isMinimized() || frameGeometry() == geometry()) return false;
  if (maximizedFrame_) {
    if (frameGeometry() == *maximizedFrame_) return false;
    maximizedFrame_.reset();
  }
  KnownFrame() = MarginsOf(frameGeometry(), geometry());
  return true;
}

void DialogWindow::moveEvent(QMoveEvent* e) {
  QDialog::moveEvent(e);
  NoteFrame();
}

void DialogWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  NoteFrame();
}

void DialogWindow::SizeToStart() {
  const Template& t = dlg_.GetTemplate();
  BaseUnits bu = UnitsOf(font());
  QSize room = RoomOnScreen();
  FitWidthsTo(room);
  KeepContentVisible(room);
  QSize want(static_cast<int>(std::lround(t.widthDu * bu.x)),
             static_cast<int>(std::lround(t.heightDu * bu.y)));
  resize(want.expandedTo(ContentSize(room)).boundedTo(room));
}

QSize DialogWindow::ContentSize(const QSize& room) const {
  // The body's least size, the footer below it, the margins round both; and
  // where the screen is too low for it, a vertical scroll bar beside it.
  const QMargins m = layout()->contentsMargins();
  QSize need = body_->sizeHint();
  if (footer_) {
    const QSize f = footer_->minimumSize();
    need = QSize(std::max(need.width(), f.width()), need.height() + layout()->spacing() + f.height());
  }
  need += QSize(m.left() + m.right(), m.top() + m.bottom());
  // The menu bar above and the status bar below take their heights too.
  if (menuBar_) need.rheight() += menuBar_->sizeHint().height();
  if (statusBar_) need.rheight() += layout()->spacing() + statusBar_->sizeHint().height();
  if (need.height() > room.height()) need.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, body_);
  return need;
}

void DialogWindow::FitToScreen() {
  const QSize room = RoomOnScreen();
  FitWidthsTo(room.boundedTo(size()));
  KeepContentVisible(room);
}

void DialogWindow::KeepSize() { setFixedSize(size()); }

void DialogWindow::KeepContentVisible(const QSize& room) {
  // The least size that shows every control. Where even that exceeds the
  // screen the window may be smaller and its body scrolls.
  const QSize need = ContentSize(room);
  setMinimumSize(need.width() <= room.width() ? need.width() : 0, need.height() <= room.height() ? need.height() : 0);
}

void DialogWindow::AlignStacks() {
  for (const auto& stack : stacks_) {
    for (int col = 0; col < 2; ++col) {
      int widest = 0;
      for (QGridLayout* g : stack) {
        g->setColumnMinimumWidth(col, 0);
        for (int i = 0; i < g->count(); ++i) {
          int r, c, rs, cs;
          g->getItemPosition(i, &r, &c, &rs, &cs);
          QWidget* w = g->itemAt(i)->widget();
          if (w && c == col && cs == 1) widest = std::max(widest, w->sizeHint().expandedTo(w->minimumSize()).width());
        }
      }
      for (QGridLayout* g : stack) g->setColumnMinimumWidth(col, widest);
    }
  }
}

int DialogWindow::LeastWidth() {
  const int now = permille_;
  SetFieldWidths(0);
  const int least = ContentSize(RoomOnScreen()).width();
  SetFieldWidths(now);
  return least;
}

void DialogWindow::SetFieldWidths(int permille) {
  permille_ = permille;
  for (const DeclaredWidth& d : declared_)
    d.widget->setMinimumWidth(
        std::max(d.floor, static_cast<int>(std::lround(d.px * (permille / 1000.0)))));
  AlignStacks();
  // Before the window is shown Qt keeps the old sizes in its layouts' caches.
  for (QWidget* box : groups_) {
    box->layout()->invalidate();
    box->updateGeometry();
  }
  QLayout* bodyLayout = body_->widget()->layout();
  for (int i = 0; i < bodyLayout->count(); ++i)  // the stacked columns
    if (QLayout* column = bodyLayout->itemAt(i)->layout()) column->invalidate();
  bodyLayout->invalidate();
  body_->widget()->updateGeometry();
  layout()->invalidate();
}

int DialogWindow::BodyMinimumWidth() {
  QWidget* b = body_->widget();
  return b->minimumSizeHint().expandedTo(b->minimumSize()).width();
}

void DialogWindow::FitWidthsTo(const QSize& room) {
  // Where the content does not fit the screen even with every field at its
  // least, the group boxes keep tighter margins and gaps (once: a window
  // never widens them again).
  if (!compact_) {
    SetFieldWidths(0);
    const QSize least = ContentSize(room);
    if (least.width() > room.width() || least.height() > room.height()) {
      compact_ = true;
      const int gap = std::max(2, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 2);
      for (QWidget* box : groups_) {
        auto* g = static_cast<QGridLayout*>(box->layout());
        const QMargins m = g->contentsMargins();
        g->setContentsMargins(m.left() / 2, m.top() / 2, m.right() / 2, m.bottom() / 2);
        g->setHorizontalSpacing(gap);
      }
    }
    SetFieldWidths(1000);
  }
  if (declared_.empty()) return;
  SetFieldWidths(1000);
  // The body's room: the window's less its margins, less a vertical scroll
  // bar when the content is taller than the window may be.
  QMargins m = layout()->contentsMargins();
  int width = room.width() - m.left() - m.right();
  if (sizeHint().height() > room.height())
    width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, body_);
  if (BodyMinimumWidth() <= width) return;
  // The widest fields that fit side by side; when even the least do not fit,
  // the body scrolls sideways.
  int lo = 0, hi = 1000;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    SetFieldWidths(mid);
    if (BodyMinimumWidth() <= width) lo = mid;
    else hi = mid - 1;
  }
  SetFieldWidths(lo);
}

bool DialogWindow::ReadPlacement(WindowPlacement& wp) const {
  NoteFrame();
  QRect f;
  if (!isMaximized() && !isMinimized()) {
    f = frameGeometry();
  } else if (!normalSinceRestore_ && restoredNormal_.isValid()) {
    f = restoredNormal_;  // restored maximised and never normal since: as it came
  } else {
    QRect g = normalGeometry();
    if (!g.isValid()) g = geometry();
    f = g.marginsAdded(KnownFrame() ? *KnownFrame() : FrameMargins());
  }
  wp.normal = Rect{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
  wp.show = isMinimized() ? ShowState::Minimized
                          : (isMaximized() ? ShowState::Maximized : ShowState::Normal);
  return true;
}

void DialogWindow::ApplyPlacement(const WindowPlacement& wp) {
  placementApplied_ = true;
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  if (wp.normal.Width() > 0 && wp.normal.Height() > 0) {
    // The rectangle is the frame's; the client is what the frame leaves.
    const QRect frame(wp.normal.left, wp.normal.top, wp.normal.Width(), wp.normal.Height());
    const QMargins m = FrameMargins();
    move(frame.topLeft());
    resize(std::max(1, frame.width() - m.left() - m.right()), std::max(1, frame.height() - m.top() - m.bottom()));
    wantedFrameSize_ = frame.size();
    restoredNormal_ = frame;
    normalSinceRestore_ = false;
  }
  // A window restored minimised would hide its own modal loop: it opens normal.
  if (wp.show == ShowState::Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

bool DialogWindow::MatchFrame() {
  if (!isVisible()) return true;
  // Not framed yet (or never: no window manager), or maximised: the normal
  // frame is matched once the window is normal.
  if (!NoteFrame()) return false;
  if (centreWhenFramed_) {
    centreWhenFramed_ = false;
    CentreOnScreen();
  }
  const QRect f = frameGeometry();
  const QMargins m = MarginsOf(f, geometry());
  if (cornerBeforeResize_ && f.topLeft() - *cornerBeforeResize_ == QPoint(m.left(), m.top())) {
    // A window manager may take the position of a window it resizes for the
    // client's and move the frame by its own offset: back where it was. (Any
    // other move is the user's.)
    move(*cornerBeforeResize_);
    matchedReadings_ = 0;
    return false;
  }
  if (!wantedFrameSize_) return true;
  if (!sizeAsPlaced_) sizeAsPlaced_ = size();  // as the window manager restored it
  if (size() != *sizeAsPlaced_) {  // resized by the user meanwhile: that size stays
    wantedFrameSize_.reset();
    cornerBeforeResize_.reset();
    return true;
  }
  const QSize wanted = *wantedFrameSize_;
  // Never below the least size that shows the content (the layout's own too).
  const QSize least = minimumSize().expandedTo(layout()->totalMinimumSize());
  const QSize target = wanted.shrunkBy(m).expandedTo(least);
  // The frame as it is about to be; larger than the restored frame, to show
  // its content, it stays within the screen (a restored frame is kept where
  // it was placed otherwise).
  QRect frame(f.topLeft(), target.grownBy(m));
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s && (frame.width() > wanted.width() || frame.height() > wanted.height())) {
    const QRect a = s->availableGeometry();
    frame.moveTopLeft(QPoint(std::max(a.left(), std::min(frame.left(), a.right() + 1 - frame.width())),
                             std::max(a.top(), std::min(frame.top(), a.bottom() + 1 - frame.height()))));
  }
  if (target != size() || frame.topLeft() != f.topLeft()) {
    cornerBeforeResize_ = frame.topLeft();
    if (target != size()) resize(target);
    if (frame.topLeft() != f.topLeft()) move(frame.topLeft());
    sizeAsPlaced_ = size();
    matchedReadings_ = 0;
    return false;
  }
  // Back from maximised the frame's margins may change once more: done when
  // they held for a while. (At the first showing they come once.)
  if (waitSteady_ && ++matchedReadings_ < 5) return false;
  waitSteady_ = false;
  wantedFrameSize_.reset();
  cornerBeforeResize_.reset();
  return true;
}

void DialogWindow::MatchFrameWhenKnown(int triesLeft) {
  if (MatchFrame() || triesLeft <= 0) return;
  QTimer::singleShot(20, this, [this, triesLeft] { MatchFrameWhenKnown(triesLeft - 1); });
}

void DialogWindow::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isVisible() && !isMaximized() && !isMinimized()) {
    if (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMaximized) maximizedFrame_ = frameGeometry();
    normalSinceRestore_ = true;
    if (wantedFrameSize_) {  // restored maximised, normal now
      matchedReadings_ = 0;
      waitSteady_ = true;
      sizeAsPlaced_.reset();  // the window manager gives it its normal size first
      MatchFrameWhenKnown(kMatchTries);
    }
  }
}

void DialogWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    // The focus mark shows from the start, not only once a key was pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QTimer::singleShot(500, this, [this] { ApplyLargeIcons(); });
    if (!isMaximized() && !isMinimized()) normalSinceRestore_ = true;
    sizeAsPlaced_ = size();
    MatchFrameWhenKnown(kMatchTries);
    ActivateWhenShown(50);
  }
}

void DialogWindow::ActivateWhenShown(int triesLeft) {
  // Input goes to the active window only: a new window asks to be active
  // until it is (a few tries), and then a test instrument may act on it.
  QTimer::singleShot(triesLeft == 50 ? 0 : 10, this, [this, triesLeft] {
    if (!dlg_.IsOpen()) return;
    if (!isActiveWindow() && triesLeft > 0) {
      activateWindow();
      return ActivateWhenShown(triesLeft - 1);
    }
    if (const InstrumentHooks* i = Instruments(); i && i->shown) i->shown(dlg_);
  });
}

}  // namespace dlg::qt
