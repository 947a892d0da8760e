// UI-script commands on the windows Qt opens for the host: message boxes
// (their text, whether it shows whole, the answer) and file dialogs (a name
// typed, a file type chosen, the files listed, Escape).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

namespace {

// ---- Message boxes ----

// The text the box says: the framework's own text, before Qt's wrapping.
QString BoxText(QMessageBox* box) {
  const QVariant said = box->property("dlgText");
  return said.isValid() ? said.toString() : box->text();
}

Outcome ExpectBox(Call& c) {
  auto* box = qobject_cast<QMessageBox*>(c.window);
  if (!box) return WaitFor("a message box");
  if (BoxText(box) != Q(Unescape(c.rest))) return Fail("the message box says \"" + BoxText(box).toStdString() + "\"");
  return Done();
}

Outcome ExpectBoxReadable(Call& c) {
  // The whole text shows: the box lies on the screen, its label holds every
  // line of it.
  auto* box = qobject_cast<QMessageBox*>(c.window);
  if (!box) return WaitFor("a message box");
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return Fail("the message box has no text label");
  const QRect room = label->contentsRect();
  const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                       Qt::TextWordWrap | Qt::TextExpandTabs, label->text());
  if (need.width() > room.width() || need.height() > room.height() + 1)  // a pixel of rounding at 1.5 times
    return Fail("the box cuts its text: it needs " + std::to_string(need.width()) + "x" +
                std::to_string(need.height()) + " and has " + std::to_string(room.width()) + "x" +
                std::to_string(room.height()));
  if (!box->screen()->availableGeometry().contains(box->frameGeometry())) return Fail("the box is not within the screen");
  return Done();
}

Outcome Answer(Call& c) {
  auto* box = qobject_cast<QMessageBox*>(c.window);
  if (!box) return WaitFor("a message box");
  const std::string& a = c.rest;
  const QMessageBox::StandardButton which = a == "OK"       ? QMessageBox::Ok
                                            : a == "Yes"    ? QMessageBox::Yes
                                            : a == "No"     ? QMessageBox::No
                                            : a == "Cancel" ? QMessageBox::Cancel
                                                            : QMessageBox::NoButton;
  QAbstractButton* b = which != QMessageBox::NoButton ? box->button(which) : nullptr;
  if (!b) return Fail("the message box has no button '" + a + "'");
  SendMouse(b, ClickPoint(b));
  return Done();
}

// ---- File dialogs ----

Outcome PickFile(Call& c) {  // the path typed as the file name, Enter
  auto* fd = qobject_cast<QFileDialog*>(c.window);
  if (!fd) return WaitFor("a file dialog");
  auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!name) return Fail("the file dialog has no file name field");
  SendMouse(name, name->rect().center());
  SendKey(name, Qt::Key_A, Qt::ControlModifier, QString());
  TypeText(name, QString::fromLocal8Bit(Unescape(c.rest).c_str()));
  if (QWidget* popup = QApplication::activePopupWidget())  // the completer's list
    SendKey(popup, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
  SendKey(name, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  return Done();
}

Outcome CancelFile(Call& c) {
  auto* fd = qobject_cast<QFileDialog*>(c.window);
  if (!fd) return WaitFor("a file dialog");
  SendKey(KeyTarget(fd), Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
  return Done();
}

Outcome ChooseFileType(Call& c) {  // in the dialog's "Files of type" list
  auto* fd = qobject_cast<QFileDialog*>(c.window);
  if (!fd) return WaitFor("a file dialog");
  auto* types = fd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!types) return Fail("the file dialog has no list of file types");
  const int index = types->findText(Q(Unescape(c.rest)));
  if (index < 0) return Fail("the file dialog has no file type \"" + c.rest + "\"");
  types->setCurrentIndex(index);  // as a click on the entry does
  emit types->activated(index);
  emit types->textActivated(types->itemText(index));
  return Done();
}

// What the dialog's list shows of its folder: a file listed (which may take
// a moment) or not.
Outcome ExpectFileListed(Call& c) {
  auto* fd = qobject_cast<QFileDialog*>(c.window);
  if (!fd) return WaitFor("a file dialog");
  auto* view = fd->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (!view || !view->model()) return Fail("the file dialog has no list of files");
  const QString name = Q(Unescape(c.rest));
  bool listed = false;
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < view->model()->rowCount(root) && !listed; ++r)
    listed = view->model()->index(r, 0, root).data().toString() == name;
  if (c.command == "expect-file-listed" && !listed) return WaitFor("the file dialog to list " + c.rest);
  if (c.command == "expect-file-unlisted" && listed) return Fail("the file dialog lists " + c.rest);
  return Done();
}

}  // namespace

std::vector<Command> BoxCommands() {
  return {
      {"expect-box", Target::Window, &ExpectBox},
      {"expect-box-readable", Target::Window, &ExpectBoxReadable},
      {"answer", Target::Window, &Answer},
      {"file", Target::Window, &PickFile},
      {"cancel-file", Target::Window, &CancelFile},
      {"file-filter", Target::Window, &ChooseFileType},
      {"expect-file-listed", Target::Window, &ExpectFileListed},
      {"expect-file-unlisted", Target::Window, &ExpectFileListed},
  };
}

}  // namespace dlg::qt
