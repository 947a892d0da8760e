// UI scripts: commands that act on the real widgets with key and mouse events,
// run from inside the program's modal loops (see qt_app.h for the language).
// It stays one file: one table of commands over the same few helpers that
// find a widget by control id and send it real events.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_script.h"
#include "platform/qt/qt_test_hooks.h"

namespace dlg::qt {

namespace {

// A backslash takes the next character: "\n" gives a newline, and any other escaped character
// stands for itself, so "\\" gives one backslash. A backslash that ends the string is kept as it
// is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 'n' ? '\n' : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits off the first word of `rest`.
std::string Word(std::string& rest) {
  // Only the first space splits. With two spaces in a row the next word comes out empty. With no
  // space the whole of rest is the word and rest becomes empty.
  size_t i = rest.find(' ');
  std::string w = rest.substr(0, i);
  rest = i == std::string::npos ? std::string() : rest.substr(i + 1);
  return w;
}

// The whole string must be read by strtol in base 10: "12x" and "" both give false and leave v
// untouched.
bool ToInt(const std::string& s, int& v) {
  char* end = nullptr;
  long l = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end) return false;
  v = static_cast<int>(l);
  return true;
}

// Sends the events in the order a real click has: move, focus, press, release, and for a double
// click a further dblclick and release. The guard is checked after every event because a handler,
// such as a button that closes its dialog, may delete w.
void SendMouse(QWidget* w, QPoint pos, bool doubleClick = false) {
  QPointer<QWidget> guard(w);
  QPoint global = w->mapToGlobal(pos);
  QMouseEvent move(QEvent::MouseMove, pos, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  if (!guard) return;
  // A real click gives the focus to the first widget under it that takes
  // focus by clicking (Qt does so only for events from the window system).
  for (QWidget* f = w; f; f = f->isWindow() ? nullptr : f->parentWidget()) {
    // The walk stops at the first enabled widget that takes click focus, even when it already has
    // the focus, and it never goes past the window.
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
      if (!f->hasFocus()) f->setFocus(Qt::MouseFocusReason);
      break;
    }
  }
  if (!guard) return;
  // On the press the pressed button is in the buttons held; on the release it is no longer, hence
  // NoButton.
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

// Where a person clicks a control: on its text for buttons, else its middle.
QPoint ClickPoint(QWidget* w) {
  // Check boxes and radio buttons are hit in the middle of their size hint, clamped to their
  // width, so a wide box is not clicked on its empty right side. For example, width 300 and hint
  // 120 give x 60; push buttons take their centre.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!qobject_cast<QPushButton*>(w)) {
      QSize h = b->sizeHint();
      return QPoint(std::min(w->width(), h.width()) / 2, w->height() / 2);
    }
  }
  return w->rect().center();
}

// The release is skipped when handling the press destroyed the target.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}

// An open popup, such as a menu, takes the keys first. Next comes the application's focus widget,
// but only if it lies in win, then win's own focus widget, and last win itself.
QWidget* KeyTarget(QWidget* win) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;  // an open menu
  QWidget* f = QApplication::focusWidget();
  if (f && (f == win || win->isAncestorOf(f))) return f;
  if (win->focusWidget()) return win->focusWidget();
  return win;
}

// Sends one press and release per code point, with no modifiers even for capitals. Lowercase
// letters get Key_A..Key_Z. Other printable ASCII gets the uppercase character's code, which Qt's
// key codes match, so '5' gives Key_5. Anything else is sent as Key_unknown carrying only its
// text.
void TypeText(QWidget* target, const QString& text) {
  for (char32_t cp : text.toUcs4()) {
    QString s = QString::fromUcs4(&cp, 1);
    int key = Qt::Key_unknown;
    if (cp >= 'a' && cp <= 'z') key = Qt::Key_A + static_cast<int>(cp - 'a');
    else if (cp >= 0x20 && cp < 0x7F) key = static_cast<int>(QChar(cp).toUpper().unicode());
    SendKey(target, key, Qt::NoModifier, s);
  }
}

bool KeyByName(const std::string& name, int& key, Qt::KeyboardModifiers& mods, QString& text) {
  static const struct { const char* name; int key; } keys[] = {
      {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
      {"Backtab", Qt::Key_Backtab}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down},
      {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
      {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}, {"Home", Qt::Key_Home},
      {"End", Qt::Key_End}, {"Space", Qt::Key_Space}, {"Backspace", Qt::Key_Backspace},
      {"Delete", Qt::Key_Delete},
  };
  // "Alt+O": the letter with the Alt key, as a mnemonic is pressed.
  if (name.size() == 5 && name.rfind("Alt+", 0) == 0 && std::isalpha(static_cast<unsigned char>(name[4]))) {
    // 'o' and 'O' both give Key_O. The text stays empty so the press acts as a mnemonic and types
    // nothing.
    key = Qt::Key_A + (std::toupper(static_cast<unsigned char>(name[4])) - 'A');
    mods = Qt::AltModifier;
    text = QString();
    return true;
  }
  // Any other chord: "Ctrl+Shift+Z", "F2", "Ctrl+Up".
  const bool named = std::any_of(std::begin(keys), std::end(keys), [&](auto& k) { return name == k.name; });
  if (!named) {
    auto chord = KeyChord::Parse(name);
    return chord && QtKeyOf(*chord, key, mods, text);
  }
  for (auto& k : keys) {
    if (name == k.name) {
      key = k.key;
      // Backtab carries Shift, as Qt's own Shift+Tab does.
      mods = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
      // Only the keys that type a character carry text, the same four as in QtKeyOf.
      text = key == Qt::Key_Return ? QStringLiteral("\r")
           : key == Qt::Key_Space  ? QStringLiteral(" ")
           : key == Qt::Key_Tab    ? QStringLiteral("\t")
           : key == Qt::Key_Escape ? QString(QChar(0x1B))
                                   : QString();
      return true;
    }
  }
  return false;
}

// Picks the text by the first matching widget class: a button's text goes through ShownButtonText.
// Any other widget gives "", so expect-text with no text matches it.
std::string WidgetText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return ShownButtonText(b->text()).toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

// For a message box the "dlgText" property, when set, is shown in place of the box's own text.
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

// A menu's action by the text it shows (without mnemonic mark and keys).
QAction* ActionByText(const QList<QAction*>& actions, const std::string& text) {
  // Only the part before a tab is compared, so the shortcut column does not count. Separators are
  // skipped, and the first matching action wins.
  for (QAction* a : actions)
    if (!a->isSeparator() && ShownButtonText(a->text().section(QLatin1Char('\t'), 0, 0)) == Q(text)) return a;
  return nullptr;
}

// Commands on the parts of a window round its controls: menus, status bar,
// title, drops. False when `cmd` is none of them.
bool WindowPartCommand(const std::string& cmd, const std::string& rest, QWidget* win, Outcome& out) {
  // Both helpers set out and return true, so each branch's `return fail(...)` also reports the
  // command as handled. out starts as Done for the branches that succeed.
  auto wait = [&](std::string why) { out = Outcome{Outcome::Wait, std::move(why)}; return true; };
  auto fail = [&](std::string why) { out = Outcome{Outcome::Error, std::move(why)}; return true; };
  out = Outcome{Outcome::Done, {}};
  auto* dw = dynamic_cast<DialogWindow*>(win);
  if (cmd == "menu") {
    QMenuBar* bar = dw ? dw->MenuBar() : nullptr;
    if (!bar) return fail("the window has no menu bar");
    QAction* a = ActionByText(bar->actions(), Unescape(rest));
    if (!a) return fail("the menu bar has no menu \"" + rest + "\"");
    // The click opens the menu as the active popup, which menu-item then finds.
    SendMouse(bar, bar->actionGeometry(a).center());
    return true;
  }
  if (cmd == "menu-item" || cmd == "expect-menu-item") {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Waiting rather than failing lets a menu that is still opening show up on a later try.
    if (!menu) return wait("an open menu");
    std::string text = Unescape(rest);
    int want = -1;
    if (cmd == "expect-menu-item") {  // "<text> <0|1>"
      const size_t sp = text.rfind(' ');
      if (sp == std::string::npos) return fail("expect-menu-item needs <text> <0|1>");
      // Only "1" sets want to 1; any other last word counts as 0. For example, "Save 1" checks
      // that the item "Save" is enabled.
      want = text.substr(sp + 1) == "1";
      text.resize(sp);
    }
    QAction* a = ActionByText(menu->actions(), text);
    if (!a) return fail("the open menu has no item \"" + text + "\"");
    // With an expected state the item is only checked, never clicked.
    if (want >= 0) {
      if (a->isEnabled() != (want == 1)) return fail("the menu item \"" + text + "\" is " + (a->isEnabled() ? "enabled" : "disabled"));
      return true;
    }
    if (!a->isEnabled()) return fail("the menu item \"" + text + "\" is disabled");
    SendMouse(menu, menu->actionGeometry(a).center());
    return true;
  }
  if (cmd == "expect-menu-keys") {  // "<text>\t<keys>" as the open menu shows it
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return wait("an open menu");
    const std::string want = Unescape(rest);
    const std::string text = want.substr(0, want.find('\t'));
    QAction* a = ActionByText(menu->actions(), text);
    if (!a) return fail("the open menu has no item \"" + text + "\"");
    // Takes everything after the first tab of the action's text, which is the keys the menu shows.
    const QString keys = a->text().section(QLatin1Char('\t'), 1);
    // A want with no tab always fails, naming the keys the item does show.
    if (want.find('\t') == std::string::npos || keys != Q(want.substr(want.find('\t') + 1)))
      return fail("the menu item \"" + text + "\" shows the keys \"" + keys.toStdString() + "\"");
    return true;
  }
  if (cmd == "expect-status") {  // "<field> <text>"
    std::string r = rest;
    int field;
    // Word consumes the field number from r; the rest, unescaped, is the expected text.
    if (!ToInt(Word(r), field)) return fail("expect-status needs <field> <text>");
    if (!dw || field < 0 || field >= static_cast<int>(dw->StatusFields().size()))
      return fail("the window has no status field " + std::to_string(field));
    const QString shown = dw->StatusFields()[field]->text();
    if (shown != Q(Unescape(r))) return fail("status field " + std::to_string(field) + " shows \"" + shown.toStdString() + "\"");
    return true;
  }
  if (cmd == "expect-title") {  // the title the window system shows (modified mark applied)
    const QString shown = win->windowHandle() ? win->windowHandle()->title() : win->windowTitle();
    if (shown != Q(Unescape(rest))) return fail("the window shows the title '" + shown.toStdString() + "'");
    return true;
  }
  if (cmd == "drop") {  // "<path>" or "<path>\n<path>": dragged from a file manager onto the window's middle
    QWindow* h = win->windowHandle();
    if (!h) return wait("the window's native window");
    // The events refer to data by pointer; sendEvent delivers them at once, so deleting data after
    // the last one is in time.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : Q(Unescape(rest)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) urls.push_back(QUrl::fromLocalFile(p));
    data->setUrls(urls);
    data->setText(urls.isEmpty() ? QString() : urls.front().toLocalFile());  // as file managers offer it
    const QPointF at = QPointF(win->rect().center());
    // The events go to the native QWindow, as a drop from the window system does, and Qt passes
    // them on to the widget under the point.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h, &move);
    // As with a real drag, the drop is sent only when the move was accepted; otherwise the command
    // fails.
    const bool taken = move.isAccepted();
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    if (taken) QApplication::sendEvent(h, &drop);
    delete data;
    if (!taken) return fail("the window does not take the dropped files");
    return true;
  }
  // Not a window-part command: Execute goes on to the commands on a control.
  return false;
}

// The window a command acts on: the innermost modal window, else the main
// window (which runs as a window of its own, not a modal one).
QWidget* ScriptWindow() {
  // A modal window runs a nested loop and takes the input, so it comes before the main window.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return InnermostWindow();
}

}  // namespace

// Runs one script line. Done means it acted. Wait means it did nothing yet and may be retried.
// Error stops the script. Commands on the window come first, then WindowPartCommand's, then those
// of the form "<cmd> <id> <args>" on a dialog control.
Outcome Execute(const std::string& line) {
  std::string rest = line;
  std::string cmd = Word(rest);
  QWidget* win = ScriptWindow();
  auto wait = [](std::string why) { return Outcome{Outcome::Wait, std::move(why)}; };
  auto fail = [](std::string why) { return Outcome{Outcome::Error, std::move(why)}; };
  const Outcome done{Outcome::Done, {}};

  // Checked before the window test, so sleep works with no window shown.
  if (cmd == "sleep") return done;  // the runner does the waiting
  if (!win || !win->isVisible()) return wait("a window");
  if (!win->isActiveWindow()) {  // keys go to the active window
    win->activateWindow();
    // The statics keep the time of the first request for this window across calls; a different
    // window starts the clock again.
    static QElapsedTimer asked;
    static QWidget* askedFor = nullptr;
    if (askedFor != win || !asked.isValid()) {
      askedFor = win;
      asked.start();
    }
    // Our dialogs become active at once; a box that Qt opens itself may not
    // under every platform plugin: it gets its events all the same.
    if (dynamic_cast<DialogWindow*>(win) && asked.elapsed() < 2000)
      return wait("the window " + Describe(win) + " to become active");
  }

  // A wrong title waits for the right window to come up, whereas expect-caption fails at once.
  if (cmd == "wait") {
    std::string caption = Unescape(rest);
    if (win->windowTitle() != Q(caption)) return wait("the window '" + caption + "'");
    return done;
  }
  if (cmd == "expect-caption") {
    if (win->windowTitle() != Q(Unescape(rest)))
      return fail("the window's title is '" + win->windowTitle().toStdString() + "'");
    return done;
  }
  if (cmd == "key") {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    if (!KeyByName(rest, key, mods, text)) return fail("no key named '" + rest + "'");
    SendKey(KeyTarget(win), key, mods, text);
    return done;
  }
  if (cmd == "close") {
    win->close();
    return done;
  }
  if (cmd == "move" || cmd == "resize") {
    int a, b;
    std::string sa = Word(rest);
    // The second number is all of what follows the first, so "move 10 20 30" fails.
    if (!ToInt(sa, a) || !ToInt(rest, b)) return fail("needs two numbers");
    if (cmd == "move") win->move(a, b);
    else win->resize(a, b);
    return done;
  }
  if (cmd == "maximize") {
    win->showMaximized();
    return done;
  }
  if (cmd == "restore") {
    win->showNormal();
    return done;
  }
  if (cmd == "wait-maximized") {
    // Only "1" asks for a maximised window; anything else asks for a normal one.
    if (win->isMaximized() != (rest == "1")) return wait(rest == "1" ? "a maximised window" : "a normal window");
    return done;
  }
  if (cmd == "wait-framed") {
    // The window manager has put its frame round the window.
    if (win->frameGeometry() == win->geometry()) return wait("the window manager's frame");
    return done;
  }
  if (cmd == "wait-frame") {
    // The frame (title bar and borders included) at x y, of w x h when given.
    std::vector<int> v;
    // The loop ends at the first empty word, so words after a doubled space are not read.
    for (std::string w = Word(rest); !w.empty(); w = Word(rest)) {
      int n;
      if (!ToInt(w, n)) return fail("needs numbers");
      v.push_back(n);
    }
    if (v.size() != 2 && v.size() != 4) return fail("needs x y [w h]");
    const QRect f = win->frameGeometry();
    if (f.left() != v[0] || f.top() != v[1] || (v.size() == 4 && (f.width() != v[2] || f.height() != v[3])))
      return wait("the frame at " + std::to_string(v[0]) + "," + std::to_string(v[1]) +
                  (v.size() == 4 ? " " + std::to_string(v[2]) + "x" + std::to_string(v[3]) : "") + " (it is at " +
                  std::to_string(f.left()) + "," + std::to_string(f.top()) + " " + std::to_string(f.width()) + "x" +
                  std::to_string(f.height()) + ")");
    return done;
  }
  if (cmd == "screenshot") {
    // The path is taken in the local 8-bit encoding, and the image is always written as PNG.
    if (!win->grab().save(QString::fromLocal8Bit(rest.c_str()), "PNG"))
      return fail("cannot save " + rest);
    return done;
  }
  if (cmd == "expect-box-readable") {
    // The whole text shows: the box lies on the screen, its label holds
    // every line of it.
    auto* box = qobject_cast<QMessageBox*>(win);
    if (!box) return wait("a message box");
    // The label is found by the object name Qt gives a message box's text label.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return fail("the message box has no text label");
    const QRect room = label->contentsRect();
    // With width fixed at the label's room and an unbounded height, the text wraps as the label
    // wraps it, and the height is what all its lines need.
    const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, label->text());
    if (need.width() > room.width() || need.height() > room.height() + 1)  // a pixel of rounding at 1.5 times
      return fail("the box cuts its text: it needs " + std::to_string(need.width()) + "x" +
                  std::to_string(need.height()) + " and has " + std::to_string(room.width()) + "x" +
                  std::to_string(room.height()));
    // The frame must lie within the screen's available area, the screen less its panels.
    const QRect a = box->screen()->availableGeometry(), f = box->frameGeometry();
    if (!a.contains(f)) return fail("the box is not within the screen");
    return done;
  }
  if (cmd == "expect-box" || cmd == "answer") {
    auto* box = qobject_cast<QMessageBox*>(win);
    if (!box) return wait("a message box");
    const QVariant said = box->property("dlgText");
    const QString text = said.isValid() ? said.toString() : box->text();
    if (cmd == "expect-box") {
      std::string want = Unescape(rest);
      if (text != Q(want)) return fail("the message box says \"" + text.toStdString() + "\"");
      return done;
    }
    // Only these four names map to a button; any other name gives NoButton and fails below.
    QMessageBox::StandardButton sb = rest == "OK"      ? QMessageBox::Ok
                                     : rest == "Yes"    ? QMessageBox::Yes
                                     : rest == "No"     ? QMessageBox::No
                                     : rest == "Cancel" ? QMessageBox::Cancel
                                                        : QMessageBox::NoButton;
    QAbstractButton* b = sb != QMessageBox::NoButton ? box->button(sb) : nullptr;
    if (!b) return fail("the message box has no button '" + rest + "'");
    // The button is clicked with the mouse, so the box closes through its own handling.
    SendMouse(b, ClickPoint(b));
    return done;
  }
  if (cmd == "file-filter" || cmd == "expect-file-listed" || cmd == "expect-file-unlisted") {
    auto* fd = qobject_cast<QFileDialog*>(win);
    if (!fd) return wait("a file dialog");
    const QString text = Q(Unescape(rest));
    if (cmd == "file-filter") {
      // Choose the filter in the dialog's "Files of type" list.
      auto* types = fd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      if (!types) return fail("the file dialog has no list of file types");
      const int index = types->findText(text);
      if (index < 0) return fail("the file dialog has no file type \"" + rest + "\"");
      types->setCurrentIndex(index);  // as a click on the entry does
      // setCurrentIndex emits only the index-change signals; the activation signals a click also
      // sends are emitted here by hand.
      emit types->activated(index);
      emit types->textActivated(types->itemText(index));
      return done;
    }
    // What the dialog's list shows of its folder.
    auto* view = fd->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view || !view->model()) return fail("the file dialog has no list of files");
    bool listed = false;
    const QModelIndex root = view->rootIndex();
    // Scans the first column under the view's root, stopping at the first row whose text matches.
    for (int r = 0; r < view->model()->rowCount(root) && !listed; ++r)
      listed = view->model()->index(r, 0, root).data().toString() == text;
    // A missing file waits, since the list may still be filling in, but a file that should be gone
    // fails at once.
    if (cmd == "expect-file-listed" && !listed) return wait("the file dialog to list " + rest);
    if (cmd == "expect-file-unlisted" && listed) return fail("the file dialog lists " + rest);
    return done;
  }
  if (cmd == "file" || cmd == "cancel-file") {
    auto* fd = qobject_cast<QFileDialog*>(win);
    if (!fd) return wait("a file dialog");
    if (cmd == "cancel-file") {
      SendKey(KeyTarget(fd), Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
      return done;
    }
    auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return fail("the file dialog has no file name field");
    // The click gives the field focus, Ctrl+A selects its text, and the typed name replaces it.
    SendMouse(name, name->rect().center());
    SendKey(name, Qt::Key_A, Qt::ControlModifier, QString());
    TypeText(name, QString::fromLocal8Bit(Unescape(rest).c_str()));
    if (QWidget* popup = QApplication::activePopupWidget())  // the completer's list
      SendKey(popup, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
    // Return accepts the typed name in the dialog.
    SendKey(name, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    return done;
  }

  if (cmd == "expect-tab-order") {
    // Tab from the focus, once per id: each press must land on that control.
    auto* dw = dynamic_cast<DialogWindow*>(win);
    if (!dw) return wait("a dialog");
    std::string ids = rest;
    int presses = 0;
    while (!ids.empty()) {
      std::string idText = Word(ids);
      int id;
      // Each id is checked just before its Tab press, so a bad id fails only after the earlier
      // presses have been sent.
      if (!ToInt(idText, id) || !dw->Widget(id)) return fail("'" + idText + "' is no control of this dialog");
      SendKey(KeyTarget(win), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
      ++presses;
      // Falls back to the window's focus widget when the application reports none.
      QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : win->focusWidget();
      if (f != dw->Widget(id)) {
        QVariant fid = f ? f->property("dlgId") : QVariant();
        return fail("Tab " + std::to_string(presses) + " went to " +
                    (fid.isValid() ? "control " + std::to_string(fid.toInt())
                                   : std::string(f ? "a widget that is no control (" +
                                                          std::string(f->metaObject()->className()) + ")"
                                                   : "nothing")) +
                    ", not to control " + idText);
      }
    }
    return done;
  }

  if (cmd == "expect-tab-cycle") {
    // Tab from the focus round to it again: every stop must be one of the
    // dialog's Tab stops, each once, in the dialog's order.
    auto* dw = dynamic_cast<DialogWindow*>(win);
    if (!dw) return wait("a dialog");
    Dialog& d = dw->GetDialog();
    auto idOf = [](QWidget* w) {
      QVariant v = w ? w->property("dlgId") : QVariant();
      return v.isValid() ? v.toInt() : kNoId;
    };
    auto focused = [&] { return QApplication::focusWidget() ? QApplication::focusWidget() : win->focusWidget(); };
    // The cycle starts from the focused control; focus on anything that is not a control fails.
    const int start = idOf(focused());
    if (start == kNoId) return fail("the focus is on no control");
    std::vector<int> want;
    for (const auto& c : d.Controls())
      if (d.IsTabStop(c->Id())) want.push_back(c->Id());
    auto at = std::find(want.begin(), want.end(), start);
    if (at == want.end()) return fail("the focus is on control " + std::to_string(start) + ", which is no Tab stop");
    // Orders the expected stops as Tab visits them, ending back at the start. For example, stops 1
    // 2 3 4 with the focus on 2 give 3 4 1 2.
    std::rotate(want.begin(), at + 1, want.end());
    auto list = [](const std::vector<int>& ids) {
      std::string s;
      for (int id : ids) s += (s.empty() ? "" : " ") + (id == kNoId ? std::string("?") : std::to_string(id));
      return s;
    };
    std::vector<int> got;
    // At most one press more than the stops, so a cycle that never gets back to the start ends;
    // the longer list then fails the comparison.
    while (got.size() <= want.size()) {
      SendKey(KeyTarget(win), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
      QWidget* f = focused();
      got.push_back(idOf(f));
      if (got.back() == kNoId)
        return fail("Tab " + std::to_string(got.size()) + " went to a widget that is no control (" +
                    (f ? f->metaObject()->className() : "none") + ")");
      // f is not null here, since a null widget gives kNoId and has already failed.
      if (!f->isVisible()) return fail("Tab went to control " + std::to_string(got.back()) + ", which is hidden");
      if (got.back() == start) break;
    }
    if (got != want) return fail("Tab went through " + list(got) + ", not " + list(want));
    return done;
  }

  if (cmd == "expect-good-layout") {
    // The active dialog at its width: it scrolls sideways only when even its
    // least widths do not fit the screen; otherwise every control and label
    // lies whole within the body's width. Every field has room for a
    // six-digit real; fields of one grid column (of a group, or of group
    // boxes stacked to line up) share one left edge and one width, no wider
    // than the widest thing that column must hold.
    auto* dw = dynamic_cast<DialogWindow*>(win);
    if (!dw) return wait("a dialog");
    auto* body = dw->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
    if (!body) return fail("the dialog has no body");
    const int least = dw->LeastWidth();
    // Sideways scrolling is accepted only when the least width exceeds the dialog's width and the
    // dialog already takes the screen's width, within a pixel.
    if (body->horizontalScrollBar()->isVisible()) {
      if (least <= dw->width()) return fail("it scrolls sideways though its least width " + std::to_string(least) +
                                            " fits its width " + std::to_string(dw->width()));
      if (dw->width() < dw->RoomOnScreen().width() - 1)
        return fail("it scrolls sideways at " + std::to_string(dw->width()) + " pixels while the screen has room for " +
                    std::to_string(dw->RoomOnScreen().width()));
    }
    // The viewport's edges are in dialog coordinates, the same as the controls' positions below.
    const int viewLeft = body->viewport()->mapTo(dw, QPoint(0, 0)).x();
    const int viewRight = viewLeft + body->viewport()->width();
    struct Cell {
      QWidget* widget;
      QGridLayout* grid;
      int col;
    };
    std::vector<Cell> fields;
    for (const auto& c : dw->GetDialog().Controls()) {
      if (c->Id() == kNoId) continue;
      for (QWidget* w : {dw->Widget(c->Id()), static_cast<QWidget*>(dw->LabelOf(c->Id()))}) {
        // Only visible widgets inside the scrolling body are checked at the sides, and only while
        // it shows no horizontal scroll bar.
        if (!w || !w->isVisible() || !body->widget()->isAncestorOf(w)) continue;
        const int left = w->mapTo(dw, QPoint(0, 0)).x();
        if (!body->horizontalScrollBar()->isVisible() && (left < viewLeft || left + w->width() > viewRight))
          return fail("control " + std::to_string(c->Id()) + " is cut off at the side");
      }
      auto* f = dynamic_cast<FieldEdit*>(dw->Widget(c->Id()));
      if (!f) continue;
      // A pixel of slack allows for rounding of scaled widths.
      if (f->width() + 1 < f->WidthFor(QString::fromLatin1(kSixDigitReal)))
        return fail("field " + std::to_string(c->Id()) + " is " + std::to_string(f->width()) +
                    " pixels wide, too narrow for a six-digit real");
      // Only fields placed in a grid and spanning one column take part in the column checks.
      auto* grid = qobject_cast<QGridLayout*>(f->parentWidget()->layout());
      const int index = grid ? grid->indexOf(f) : -1;
      if (index < 0) continue;
      int r, col, rs, cs;
      grid->getItemPosition(index, &r, &col, &rs, &cs);
      if (cs == 1) fields.push_back({f, grid, col});
    }
    // A grid that is in none of the dialog's stacks forms a stack of its own.
    auto stackOf = [&](QGridLayout* g) {
      for (const auto& s : dw->Stacks())
        if (std::find(s.begin(), s.end(), g) != s.end()) return s;
      return std::vector<QGridLayout*>{g};
    };
    for (const Cell& a : fields) {
      const std::vector<QGridLayout*> stack = stackOf(a.grid);
      int widest = 0;  // what the column must hold
      for (QGridLayout* g : stack) {
        for (int i = 0; i < g->count(); ++i) {
          int r, col, rs, cs;
          g->getItemPosition(i, &r, &col, &rs, &cs);
          QWidget* w = g->itemAt(i)->widget();
          // The column must hold the widest single-column widget in it, across every grid of the
          // stack, each at its size hint but no less than its minimum size.
          if (w && col == a.col && cs == 1) widest = std::max(widest, w->sizeHint().expandedTo(w->minimumSize()).width());
        }
      }
      const int id = a.widget->property("dlgId").toInt();
      if (a.widget->width() > widest + 1)
        return fail("field " + std::to_string(id) + " is " + std::to_string(a.widget->width()) +
                    " pixels wide where its column needs " + std::to_string(widest));
      // Every other field in the same column of the same stack must share a's left edge and width
      // exactly.
      for (const Cell& b : fields) {
        if (b.col != a.col || std::find(stack.begin(), stack.end(), b.grid) == stack.end()) continue;
        const int la = a.widget->mapTo(dw, QPoint(0, 0)).x(), lb = b.widget->mapTo(dw, QPoint(0, 0)).x();
        if (la != lb || a.widget->width() != b.widget->width())
          return fail("fields " + std::to_string(id) + " and " + b.widget->property("dlgId").toString().toStdString() +
                      " of one column differ: " + std::to_string(la) + "+" + std::to_string(a.widget->width()) +
                      " and " + std::to_string(lb) + "+" + std::to_string(b.widget->width()));
      }
    }
    return done;
  }
  if (cmd == "expect-fits") {
    // The size the active dialog needs to show everything (its layout's
    // least size hint) lies within the screen's room for it, and its body
    // shows no scroll bar either way.
    auto* dw = dynamic_cast<DialogWindow*>(win);
    if (!dw) return wait("a dialog");
    auto* body = dw->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
    // The layout's total minimum size is compared with the room the dialog has on the screen.
    const QSize hint = dw->layout()->totalMinimumSize(), room = dw->RoomOnScreen();
    auto text = [](QSize z) { return std::to_string(z.width()) + "x" + std::to_string(z.height()); };
    if (hint.width() > room.width() || hint.height() > room.height())
      return fail("it needs " + text(hint) + " where the screen has room for " + text(room));
    // A dialog with no body skips the scroll-bar test.
    if (body && (body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible()))
      return fail(std::string("it scrolls ") + (body->horizontalScrollBar()->isVisible() ? "sideways" : "down") +
                  " at " + text(dw->size()));
    return done;
  }
  if (cmd == "expect-all-shown") {
    // Every control and label lies whole in the window, and those of the
    // scrolling body whole in its visible part: nothing is cut off or hidden
    // behind a scroll bar.
    auto* dw = dynamic_cast<DialogWindow*>(win);
    if (!dw) return wait("a dialog");
    auto* body = dw->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
    // The body's visible part in dialog coordinates; with no body the whole dialog is the room.
    const QRect view = body ? QRect(body->viewport()->mapTo(dw, QPoint(0, 0)), body->viewport()->size()) : dw->rect();
    for (const auto& c : dw->GetDialog().Controls()) {
      if (c->Id() == kNoId) continue;
      for (QWidget* w : {dw->Widget(c->Id()), static_cast<QWidget*>(dw->LabelOf(c->Id()))}) {
        if (!w || !w->isVisible()) continue;
        const QRect r(w->mapTo(dw, QPoint(0, 0)), w->size());
        // Widgets inside the body must lie in its visible part; the others only in the dialog.
        const QRect room = body && body->widget()->isAncestorOf(w) ? view : dw->rect();
        if (!room.contains(r))
          return fail("control " + std::to_string(c->Id()) + " is cut off: it lies at " + std::to_string(r.left()) +
                      "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
                      std::to_string(r.height()) + " in " + std::to_string(room.width()) + "x" +
                      std::to_string(room.height()));
      }
    }
    return done;
  }

  if (Outcome o; WindowPartCommand(cmd, rest, win, o)) return o;
  // The rest act on a control of one of our dialogs.
  auto* dw = dynamic_cast<DialogWindow*>(win);
  // The first word must be a number, or the line fails. An id with no control waits, since its
  // dialog may not be open yet.
  std::string idText = Word(rest);
  int id;
  if (!ToInt(idText, id)) return fail("'" + idText + "' is no control id");
  if (!dw || !dw->Widget(id)) return wait("a dialog with control " + idText);
  QWidget* w = dw->Widget(id);
  // For most commands the text is everything after the id, unescaped.
  std::string text = Unescape(rest);

  if (cmd == "type" || cmd == "append") {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return fail("control " + idText + " is no field");
    if (!e->isEnabled()) return fail("field " + idText + " is disabled");
    SendMouse(e, e->rect().center());
    if (cmd == "type") {
      SendKey(e, Qt::Key_A, Qt::ControlModifier, QString());
      // Ctrl+A leaves the old text selected, and typed text replaces it. With nothing to type,
      // Backspace removes the selection so the field ends up empty.
      if (text.empty()) SendKey(e, Qt::Key_Backspace, Qt::NoModifier, QString());
    } else {
      // End puts the cursor after the existing text, so append adds at the end.
      SendKey(e, Qt::Key_End, Qt::NoModifier, QString());
    }
    TypeText(e, Q(text));
    return done;
  }
  if (cmd == "click") {
    if (!w->isEnabled()) return fail("control " + idText + " is disabled");
    SendMouse(w, ClickPoint(w));
    return done;
  }
  if (cmd == "choose") {
    auto* cb = qobject_cast<QComboBox*>(w);
    if (!cb) return fail("control " + idText + " is no drop-down list");
    if (!cb->isEnabled()) return fail("drop-down " + idText + " is disabled");
    // Only an entry whose whole text matches is chosen.
    int index = cb->findText(Q(text), Qt::MatchExactly);
    if (index < 0) return fail("drop-down " + idText + " has no entry \"" + text + "\"");
    SendMouse(cb, cb->rect().center());  // opens the list
    QAbstractItemView* view = cb->view();
    if (!view->isVisible()) return fail("drop-down " + idText + " did not open");
    QModelIndex mi = cb->model()->index(index, cb->modelColumn());
    view->scrollTo(mi);
    SendMouse(view->viewport(), view->visualRect(mi).center());
    // The list may ignore a release that comes very soon after it opened;
    // the click has made the entry current, and Enter takes it.
    if (view->isVisible()) {
      if (view->currentIndex() != mi) return fail("the entry \"" + text + "\" did not become current");
      SendKey(view, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    // Checked after both the click and any Enter, so a choice that did not reach the combo box
    // fails.
    if (cb->currentIndex() != index) return fail("choosing \"" + text + "\" did not take");
    return done;
  }
  if (cmd == "expect-list-border") {
    // The list's frame shows round its rows: on its left, right and bottom
    // sides a pixel of the outer two is clearly darker than both the rows'
    // and the window's background.
    auto* t = dynamic_cast<ListTree*>(w);
    if (!t) return fail("control " + idText + " is no list view");
    const QImage img = t->grab().toImage();
    // A border pixel must be more than 24 lighter steps darker than the darker of the two
    // backgrounds. For example, lightness 255 and 239 set the limit at 215.
    const int light = std::min(t->palette().color(QPalette::Base).lightness(),
                               t->palette().color(QPalette::Window).lightness()) - 24;
    auto line = [&](QPoint a, QPoint inward) {
      return QColor(img.pixel(a)).lightness() < light || QColor(img.pixel(a + inward)).lightness() < light;
    };
    // Each side is tested at its middle on the outer two pixels; the top side is not tested.
    const int x = img.width() / 2, y = img.height() / 2;
    const struct {
      const char* side;
      QPoint at;
      QPoint inward;
    } edges[] = {{"left", {0, y}, {1, 0}}, {"right", {img.width() - 1, y}, {-1, 0}},
                 {"bottom", {x, img.height() - 1}, {0, -1}}};
    for (const auto& e : edges)
      if (!line(e.at, e.inward)) return fail(std::string("the list has no border on its ") + e.side + " side");
    return done;
  }
  if (cmd == "expect-columns-fill") {
    auto* t = dynamic_cast<ListTree*>(w);
    if (!t) return fail("control " + idText + " is no list view");
    // The header's length is the total width of the columns, so it must reach the viewport's
    // width.
    if (t->header()->length() < t->viewport()->width())
      return fail("the columns of list " + idText + " end " +
                  std::to_string(t->viewport()->width() - t->header()->length()) + " pixels short of its right edge");
    return done;
  }
  if (cmd == "expect-tooltip") {
    // Hovering over a cell: its tooltip shows this text ("" for none).
    auto* t = dynamic_cast<ListTree*>(w);
    if (!t) return fail("control " + idText + " is no list view");
    int row, col;
    std::string rs = Word(rest), cs = Word(rest);
    // The row must lie within the model; the column is not checked here.
    if (!ToInt(rs, row) || !ToInt(cs, col) || row < 0 || row >= t->Model().rowCount()) return fail("needs a row and a column");
    const std::string want = Unescape(rest);
    const QModelIndex mi = t->Model().index(row, col);
    t->scrollTo(mi);
    const QPoint at = t->visualRect(mi).center();
    // CutTextAt gives the text the list would show as a tooltip, or an empty string when the
    // cell's text fits.
    const QString tip = t->CutTextAt(at);
    if (tip != Q(want)) return fail("the tooltip of cell " + rs + "," + cs + " is \"" + tip.toStdString() + "\"");
    if (!want.empty()) {  // and it does show
      // Sends the help event a hover sends to the viewport, then checks that QToolTip really shows
      // the text.
      QHelpEvent help(QEvent::ToolTip, at, t->viewport()->mapToGlobal(at));
      QApplication::sendEvent(t->viewport(), &help);
      const bool shown = QToolTip::isVisible() && QToolTip::text() == tip;
      QToolTip::hideText();
      if (!shown) return fail("no tooltip shows over cell " + rs + "," + cs);
    }
    return done;
  }
  if (cmd == "resize-column" || cmd == "expect-column-width") {
    // As dragging the column's right edge in the list's header does.
    auto* t = dynamic_cast<ListTree*>(w);
    int col, px;
    std::string colText = Word(rest);
    if (!t) return fail("control " + idText + " is no list view");
    if (!ToInt(colText, col) || !ToInt(rest, px) || col < 0 || col >= t->header()->count())
      return fail("needs a column and a width");
    // resizeSection emits sectionResized, which the list turns into a framework width as a user's
    // drag does. The check allows a pixel for the rounding of stored widths.
    if (cmd == "resize-column") t->header()->resizeSection(col, px);
    else if (std::abs(t->header()->sectionSize(col) - px) > 1)  // widths are kept in dialog pixels: rounding
      return fail("column " + colText + " of list " + idText + " is " + std::to_string(t->header()->sectionSize(col)) +
                  " pixels wide");
    return done;
  }
  if (cmd == "click-row" || cmd == "dblclick-row") {
    auto* t = dynamic_cast<ListTree*>(w);
    if (!t) return fail("control " + idText + " is no list view");
    int row, col = 0;
    std::string rowText = Word(rest);
    // The column is optional and defaults to 0; the click lands 4 pixels inside its left edge.
    if (!ToInt(rowText, row) || (!rest.empty() && !ToInt(rest, col))) return fail("needs a row");
    int rows = t->Model().rowCount();
    QPoint p;
    int x = t->header()->sectionViewportPosition(std::max(0, col)) + 4;
    // A negative row clicks the empty space 4 pixels below the last row. It fails when that point
    // lies outside the viewport.
    if (row < 0) {
      int y = rows > 0 ? t->visualRect(t->Model().index(rows - 1, 0)).bottom() + 4 : 4;
      if (y >= t->viewport()->height()) return fail("list " + idText + " has no space below its rows");
      p = QPoint(x, y);
    } else {
      if (row >= rows) return fail("list " + idText + " has " + std::to_string(rows) + " rows");
      QModelIndex mi = t->Model().index(row, 0);
      // Scrolling first puts the row's rectangle inside the viewport before it is clicked.
      t->scrollTo(mi);
      p = QPoint(x, t->visualRect(mi).center().y());
    }
    SendMouse(t->viewport(), p, cmd == "dblclick-row");
    return done;
  }
  if (cmd == "click-header" || cmd == "expect-sort") {
    auto* t = dynamic_cast<ListTree*>(w);
    if (!t) return fail("control " + idText + " is no list view");
    std::string r = rest;
    int col;
    if (!ToInt(Word(r), col)) return fail(cmd + " needs a column");
    QHeaderView* h = t->header();
    if (cmd == "click-header") {
      if (col < 0 || col >= h->count()) return fail("list " + idText + " has no column " + std::to_string(col));
      // Clicks the middle of the section in the header's viewport, where the sectionClicked signal
      // comes from.
      SendMouse(h->viewport(), QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
      return done;
    }
    // expect-sort <id> <col> <up|down>, or -1 for none
    const bool shown = h->isSortIndicatorShown() && h->sortIndicatorSection() >= 0;
    // A column of -1 expects no indicator. Otherwise "up" means ascending, and any other word
    // means descending.
    if (col < 0) return shown ? fail("list " + idText + " shows a sort indicator") : done;
    const std::string way = Word(r);
    const bool up = h->sortIndicatorOrder() == Qt::AscendingOrder;
    if (!shown || h->sortIndicatorSection() != col || (way == "up") != up)
      return fail("list " + idText + " shows the sort indicator " +
                  (shown ? std::to_string(h->sortIndicatorSection()) + (up ? " up" : " down") : std::string("nowhere")));
    return done;
  }
  if (cmd == "expect-visible") {
    // Only "1" expects the control shown.
    const bool want = text == "1";
    if (w->isVisible() != want) return fail("control " + idText + (want ? " is hidden" : " is shown"));
    return done;
  }
  if (cmd == "pick-completion") {  // the field's completer offers <text>: click it
    auto* e = qobject_cast<QLineEdit*>(w);
    QCompleter* c = e ? e->completer() : nullptr;
    if (!c) return fail("control " + idText + " offers no completions");
    QAbstractItemView* popup = c->popup();
    // Waits while the popup is closed, since it may still open.
    if (!popup || !popup->isVisible()) return wait("the completions of control " + idText + " to show");
    for (int r = 0; r < popup->model()->rowCount(); ++r) {
      const QModelIndex i = popup->model()->index(r, 0);
      if (i.data().toString() != Q(text)) continue;
      popup->scrollTo(i);
      SendMouse(popup->viewport(), popup->visualRect(i).center());
      return done;
    }
    return fail("control " + idText + " does not offer \"" + text + "\"");
  }
  if (cmd == "expect-text") {
    std::string shown = WidgetText(w);
    if (shown != text) return fail("control " + idText + " shows \"" + shown + "\"");
    return done;
  }
  if (cmd == "expect-checked" || cmd == "expect-enabled") {
    bool want = text == "1";
    // For a widget that is not a button, expect-checked reads it as unchecked.
    bool is = cmd == "expect-enabled" ? w->isEnabled()
              : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->isChecked()
                                                  : false;
    if (is != want)
      return fail("control " + idText + (is ? " is " : " is not ") +
                  (cmd == "expect-enabled" ? "enabled" : "checked"));
    return done;
  }
  if (cmd == "expect-focus") {
    // Falls back to the window's focus widget when the application reports none.
    QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : win->focusWidget();
    if (f != w) {
      QVariant fid = f ? f->property("dlgId") : QVariant();
      return fail("the focus is on " + (fid.isValid() ? "control " + std::to_string(fid.toInt())
                                                      : std::string("another widget")));
    }
    return done;
  }
  if (cmd == "expect-entry") {
    auto* cb = qobject_cast<QComboBox*>(w);
    if (!cb) return fail("control " + idText + " is no drop-down list");
    if (cb->currentText() != Q(text))
      return fail("drop-down " + idText + " shows \"" + cb->currentText().toStdString() + "\"");
    return done;
  }
  if (cmd == "expect-rows" || cmd == "expect-cell" || cmd == "expect-selected") {
    auto* t = dynamic_cast<ListTree*>(w);
    if (!t) return fail("control " + idText + " is no list view");
    if (cmd == "expect-rows") {
      int n;
      if (!ToInt(text, n)) return fail("needs a number");
      if (t->Model().rowCount() != n)
        return fail("list " + idText + " has " + std::to_string(t->Model().rowCount()) + " rows");
      return done;
    }
    if (cmd == "expect-selected") {
      int n;
      if (!ToInt(text, n)) return fail("needs a row");
      auto rows = t->selectionModel()->selectedRows();
      // The first row the selection model lists, or -1 when none is selected.
      int sel = rows.isEmpty() ? -1 : rows.first().row();
      if (sel != n) return fail("list " + idText + " has row " + std::to_string(sel) + " selected");
      return done;
    }
    int r, c;
    std::string rs = Word(rest), cs = Word(rest);
    if (!ToInt(rs, r) || !ToInt(cs, c)) return fail("needs a row and a column");
    std::string want = Unescape(rest);
    // Row and column are view positions. A cell outside the model gives an invalid index and reads
    // as empty text.
    QString shown = t->Model().data(t->Model().index(r, c), Qt::DisplayRole).toString();
    if (shown != Q(want))
      return fail("cell " + rs + "," + cs + " shows \"" + shown.toStdString() + "\"");
    return done;
  }
  return fail("unknown command '" + cmd + "'");
}

// Gives "" when the command acted. A wait gives "not there:" and the active window; an error gives
// its message alone.
std::string RunScriptCommand(const std::string& line) {
  Outcome o = Execute(line);
  if (o.state == Outcome::Done) return {};
  return (o.state == Outcome::Wait ? "not there: " : "") + o.message +
         (o.state == Outcome::Wait ? "; the active window is " + Describe(ScriptWindow())
                                   : std::string());
}

// ---- The runner ----

ScriptRunner::ScriptRunner(const std::string& path) {
  // An unreadable script ends the process at once with code 3, through _Exit, which runs no
  // cleanup.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ui-script: cannot read %s\n", path.c_str());
    std::fflush(stderr);
    std::_Exit(3);
  }
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    ++n;
    // Lines written with CRLF lose their carriage return.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    size_t b = l.find_first_not_of(" \t");
    // Blank lines and lines starting with '#' are skipped. Leading blanks are dropped, and each
    // kept line keeps its file line number for messages.
    if (b == std::string::npos || l[b] == '#') continue;
    lines_.push_back({n, l.substr(b)});
  }
  const char* trace = std::getenv("EDITORS_UI_SCRIPT_TRACE");
  // Tracing is on only when the variable starts with '1'.
  trace_ = trace && *trace == '1';
  const char* grace = std::getenv("EDITORS_UI_SCRIPT_GRACE");
  // The grace is given in seconds and defaults to 20 s. A value atoi cannot read counts as 0.
  graceMs_ = grace ? std::atoi(grace) * 1000 : 20000;
  // Ticks every 10 ms; each tick only schedules a step.
  timer_ = new QTimer;
  timer_->setInterval(10);
  QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
  timer_->start();
  // A script with no commands finishes at once, starting the grace period.
  if (lines_.empty()) Finished();
}

ScriptRunner::~ScriptRunner() { delete timer_; }

bool ScriptRunner::Complete() const { return next_ >= lines_.size(); }

// Any failure ends the process at once with code 3, after printing the line and the reason.
void ScriptRunner::Fail(const Line& l, const std::string& why) {
  std::fprintf(stderr, "ui-script: line %d: %s: %s\n", l.number, l.text.c_str(), why.c_str());
  std::fflush(stderr);
  std::_Exit(3);
}

// Runs once. It stops the ticks, and the program must then exit by itself within the grace period,
// or the process ends with code 4.
void ScriptRunner::Finished() {
  if (finished_) return;
  finished_ = true;
  if (trace_) std::fprintf(stderr, "ui-script: done\n");
  timer_->stop();
  QTimer::singleShot(graceMs_, [] {
    std::fprintf(stderr, "ui-script: the program still runs after its script ended\n");
    std::fflush(stderr);
    std::_Exit(4);
  });
}

void ScriptRunner::Tick() {
  // A timer does not fire again while its own handler runs, and a command's
  // click may open a nested modal loop: each command runs from a timer of
  // its own, so the ticks go on inside nested loops.
  if (Complete() || scheduled_) return;
  // Keeps at most one step pending, so ticks that fire while a step waits do not queue more.
  scheduled_ = true;
  QTimer::singleShot(0, [this] {
    scheduled_ = false;
    Step();
  });
}

void ScriptRunner::Step() {
  if (Complete()) return;
  // A command still on the stack (its click opened a nested modal loop) lets
  // the next one run only in a window that was not active when it started:
  // the new modal window it is waiting for.
  QWidget* active = ScriptWindow();
  // running_ holds the active window of each command still on the stack; in that same window the
  // next line does not run.
  for (const auto& w : running_) {
    if (w == active) {
      // With tracing on, only every 200th idle check is reported, to keep the output short.
      if (trace_ && ++idle_ % 200 == 0)
        std::fprintf(stderr, "ui-script: waiting while %s is busy\n", Describe(active).c_str());
      return;
    }
  }
  const size_t index = next_;
  const Line l = lines_[index];
  // The clock restarts only when a new line first comes up, so waits and sleeps count from its
  // first try.
  if (waiting_ != index) {
    waiting_ = index;
    started_.start();
  }
  // "sleep 500" waits 500 ms from the line's first try; a bare "sleep" reads as 0. Execute then
  // returns Done for it.
  if (l.text.rfind("sleep", 0) == 0) {
    if (started_.elapsed() < std::atoi(l.text.c_str() + 5)) return;
  }
  // The line is consumed before it acts, so that nested modal loops go on
  // with the next one; a command that must wait has done nothing.
  ++next_;
  // Recorded before Execute so that a nested loop the command opens sees this window as busy.
  running_.push_back(active);
  Outcome o = Execute(l.text);
  running_.pop_back();
  if (o.state == Outcome::Wait) {
    // A waiting command puts its line back to try again; after 10 s from its first try the script
    // fails.
    next_ = index;
    if (started_.elapsed() > 10000)
      Fail(l, "waited 10 s for " + o.message + "; the active window is " + Describe(active));
    return;
  }
  // An error ends the process through Fail, so the lines below run only for a command that acted.
  if (o.state == Outcome::Error) Fail(l, o.message);
  if (trace_) std::fprintf(stderr, "ui-script: line %d done: %s\n", l.number, l.text.c_str());
  // The last command having acted, Finished starts the wait for the program to exit.
  if (Complete()) Finished();
}

}  // namespace dlg::qt
