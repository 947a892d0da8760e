// Real input for the UI scripts: mouse clicks, keys and typed text sent to
// the widgets as the window system delivers them, keys by name, and what a
// widget shows.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

// SendMouse sends a move, gives focus, then a press and release. With doubleClick it adds a
// dblclick and a second release, the order in which Qt sees a real double click. After each send
// the QPointer is checked, because a handler may delete the widget (for example, a button that
// closes its dialog). The remaining events are then skipped.
void SendMouse(QWidget* w, QPoint pos, bool doubleClick) {
  QPointer<QWidget> guard(w);
  QPoint global = w->mapToGlobal(pos);
  QMouseEvent move(QEvent::MouseMove, pos, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  if (!guard) return;
  // A real click gives the focus to the first widget under it that takes
  // focus by clicking (Qt does so only for events from the window system).
  for (QWidget* f = w; f; f = f->isWindow() ? nullptr : f->parentWidget()) {
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
      if (!f->hasFocus()) f->setFocus(Qt::MouseFocusReason);
      break;
    }
  }
  if (!guard) return;
  QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  if (!guard) return;
  QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  if (!doubleClick || !guard) return;
  QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, global, Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(w, &dbl);
  if (!guard) return;
  QMouseEvent release2(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
  QApplication::sendEvent(w, &release2);
}

QPoint ClickPoint(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!qobject_cast<QPushButton*>(w)) {
      QSize h = b->sizeHint();
      // Check boxes and radio buttons are clicked halfway across their hinted width, which lies on
      // their text. For example, a check box 300 wide with a hint of 80 is clicked at x 40. Push
      // buttons are clicked in the middle.
      return QPoint(std::min(w->width(), h.width()) / 2, w->height() / 2);
    }
  }
  return w->rect().center();
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QPointer<QWidget> guard(target);
  // The release goes with the same key and text, and is skipped if the press destroyed the target.
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}

QWidget* KeyTarget(QWidget* win) {
  // An open popup, such as a menu, takes keys before any window.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;  // an open menu
  QWidget* f = QApplication::focusWidget();
  // The application's focus widget is used only when it lies within this window. Otherwise the
  // window's own focus widget is used, and failing that the window itself.
  if (f && (f == win || win->isAncestorOf(f))) return f;
  if (win->focusWidget()) return win->focusWidget();
  return win;
}

void TypeText(QWidget* target, const QString& text) {
  // Each code point becomes one key. a–z map to Key_A onward ('b' gives Key_B), other printable
  // ASCII maps to its upper-case code ('?' gives 0x3F), and anything else is Key_unknown, carried
  // by its text.
  for (char32_t cp : text.toUcs4()) {
    QString s = QString::fromUcs4(&cp, 1);
    int key = Qt::Key_unknown;
    if (cp >= 'a' && cp <= 'z') key = Qt::Key_A + static_cast<int>(cp - 'a');
    else if (cp >= 0x20 && cp < 0x7F) key = static_cast<int>(QChar(cp).toUpper().unicode());
    SendKey(target, key, Qt::NoModifier, s);
  }
}

bool KeyByName(const std::string& name, int& key, Qt::KeyboardModifiers& mods, QString& text) {
  // Named as a shortcut names its keys ("Enter", "Alt+O", "Ctrl+Shift+Z");
  // "Backtab" is Shift+Tab.
  const auto chord = KeyChord::Parse(name == "Backtab" ? "Shift+Tab" : name);
  return chord && QtKeyOf(*chord, key, mods, text);
}

QWidget* FocusedWidget(QWidget* win) {
  // The application's focus widget is preferred even when it lies in another window.
  return QApplication::focusWidget() ? QApplication::focusWidget() : win->focusWidget();
}

std::string WidgetText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return ShownButtonText(b->text()).toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

// Describe builds text such as: message box 'Save' saying "…". A box's dlgText property, when set,
// is used instead of its own text.
std::string Describe(QWidget* w) {
  if (!w) return "no window";
  std::string kind = qobject_cast<QMessageBox*>(w)   ? "message box"
                     : qobject_cast<QFileDialog*>(w) ? "file dialog"
                                                     : "window";
  std::string s = kind + " '" + w->windowTitle().toStdString() + "'";
  if (auto* b = qobject_cast<QMessageBox*>(w)) {
    const QVariant said = b->property("dlgText");
    s += " saying \"" + (said.isValid() ? said.toString() : b->text()).toStdString() + "\"";
  }
  return s;
}

}  // namespace dlg::qt
