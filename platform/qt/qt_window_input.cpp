// What the user does to a dialog's window, handed to the framework: keys the
// controls leave (shortcuts, Enter, Esc), the arrow keys in a radio group,
// focus moved by the user, the close box.
#include <QCloseEvent>
#include <QRadioButton>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

void DialogWindow::keyPressEvent(QKeyEvent* e) {
  // Keys no control took (or with no control focused): the window's shortcuts.
  if (auto chord = ChordOf(*e); chord && dlg_.UserShortcut(*chord)) return e->accept();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (e->modifiers() & ~(Qt::KeypadModifier)) break;
      dlg_.UserKey(Key::Enter);
      return e->accept();
    case Qt::Key_Escape:
      dlg_.UserKey(Key::Escape);
      return e->accept();
    default: break;
  }
  QDialog::keyPressEvent(e);
}

void DialogWindow::closeEvent(QCloseEvent* e) {
  if (dlg_.HasEnded() || !dlg_.IsOpen()) return QDialog::closeEvent(e);
  e->ignore();
  dlg_.UserClose();
}

void DialogWindow::reject() {
  if (dlg_.IsOpen()) dlg_.UserClose();
  else QDialog::reject();
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* e) {
  // The window's shortcuts come before a control's own keys, except those the
  // focused control needs (the framework decides which).
  if (TakeFileDrag(e)) return true;
  if (e->type() == QEvent::KeyPress && watched->property("dlgId").isValid()) {
    const auto chord = ChordOf(*static_cast<QKeyEvent*>(e));
    if (chord && dlg_.UserShortcut(*chord)) return true;
  }
  // The arrow keys choose within a radio group (the framework keeps the
  // groups; Qt's buttons would only move the focus).
  if (e->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
    auto* ke = static_cast<QKeyEvent*>(e);
    const int key = ke->key();
    if ((ke->modifiers() & ~Qt::KeypadModifier) == 0 &&
        (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
      setAttribute(Qt::WA_KeyboardFocusChange);  // the button the keys chose shows the focus
      dlg_.UserKey(key == Qt::Key_Up ? Key::Up : key == Qt::Key_Down ? Key::Down
                   : key == Qt::Key_Left ? Key::Left : Key::Right);
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn && !mirroring_) {
    auto* fe = static_cast<QFocusEvent*>(e);
    QVariant id = watched->property("dlgId");
    if (id.isValid() && fe->reason() != Qt::ActiveWindowFocusReason &&
        fe->reason() != Qt::PopupFocusReason && dlg_.FocusId() != id.toInt()) {
      dlg_.UserFocus(id.toInt());
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace dlg::qt
