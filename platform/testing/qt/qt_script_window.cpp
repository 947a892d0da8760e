// UI-script commands on the active window as a whole: its title, keys sent
// to it, moving, sizing and maximising it, a picture of it, and what it has
// round its controls: the menu bar, the status bar, files dropped on it.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

namespace {

// ---- The window ----

Outcome WaitTitle(Call& c) {
  // A title that does not match yet is no failure: WaitFor makes the script runner try this line
  // again on later ticks until the title matches or its 10 s run out.
  const std::string caption = Unescape(c.rest);
  return c.window->windowTitle() == Q(caption) ? Done() : WaitFor("the window '" + caption + "'");
}

// Unlike "wait", a different title fails at once, and the message gives the title the window has.
Outcome ExpectCaption(Call& c) {
  if (c.window->windowTitle() != Q(Unescape(c.rest)))
    return Fail("the window's title is '" + c.window->windowTitle().toStdString() + "'");
  return Done();
}

Outcome ExpectTitle(Call& c) {  // the title the window system shows (modified mark applied)
  QWidget* win = c.window;
  // The native window's title can differ from the widget's, as the mark for a modified document
  // shows only there; before a native window exists, the widget's own title is compared.
  const QString shown = win->windowHandle() ? win->windowHandle()->title() : win->windowTitle();
  if (shown != Q(Unescape(c.rest))) return Fail("the window shows the title '" + shown.toStdString() + "'");
  return Done();
}

Outcome PressKey(Call& c) {
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
  // KeyByName turns a key name into the key code, its modifiers and the text it types; an unknown
  // name fails the line.
  if (!KeyByName(c.rest, key, mods, text)) return Fail("no key named '" + c.rest + "'");
  SendKey(KeyTarget(c.window), key, mods, text);
  return Done();
}

Outcome Close(Call& c) {
  c.window->close();
  return Done();
}

Outcome MoveOrResize(Call& c) {
  int a, b;
  // Word takes the first word off c.rest, so what is left of c.rest is read as the second number;
  // "move 10 20" moves the window to 10,20.
  const std::string first = Word(c.rest);
  if (!ToInt(first, a) || !ToInt(c.rest, b)) return Fail("needs two numbers");
  // One handler serves both commands, and the command word picks between moving and resizing.
  if (c.command == "move") c.window->move(a, b);
  else c.window->resize(a, b);
  return Done();
}

Outcome Maximize(Call& c) {
  c.window->showMaximized();
  return Done();
}

Outcome Restore(Call& c) {
  c.window->showNormal();
  return Done();
}

Outcome WaitMaximized(Call& c) {
  // Only "1" waits for a maximised window; any other argument waits for a normal one.
  if (c.window->isMaximized() != (c.rest == "1")) return WaitFor(c.rest == "1" ? "a maximised window" : "a normal window");
  return Done();
}

Outcome WaitFramed(Call& c) {  // the window manager has put its frame round the window
  // Frame and client geometry stay equal until the window manager has added its title bar and
  // borders.
  if (c.window->frameGeometry() == c.window->geometry()) return WaitFor("the window manager's frame");
  return Done();
}

Outcome WaitFrame(Call& c) {  // the frame (title bar and borders included) at x y, of w x h when given
  std::vector<int> v;
  // Each Word call takes one more word off c.rest, and the loop ends when none is left.
  for (std::string w = Word(c.rest); !w.empty(); w = Word(c.rest)) {
    int n;
    if (!ToInt(w, n)) return Fail("needs numbers");
    v.push_back(n);
  }
  // Two numbers check the position only, and four check the size too; "wait-frame 0 0 640 480"
  // needs the frame at 0,0 and 640x480.
  if (v.size() != 2 && v.size() != 4) return Fail("needs x y [w h]");
  const QRect f = c.window->frameGeometry();
  // The position is always compared, and the size only when four numbers were given.
  if (f.left() == v[0] && f.top() == v[1] && (v.size() == 2 || (f.width() == v[2] && f.height() == v[3])))
    return Done();
  auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  return WaitFor("the frame at " + std::to_string(v[0]) + "," + std::to_string(v[1]) +
                 (v.size() == 4 ? " " + size(v[2], v[3]) : "") + " (it is at " + std::to_string(f.left()) + "," +
                 std::to_string(f.top()) + " " + size(f.width(), f.height()) + ")");
}

Outcome Screenshot(Call& c) {
  // grab renders the widget into a picture, and a file that cannot be written fails the line.
  if (!c.window->grab().save(QString::fromLocal8Bit(c.rest.c_str()), "PNG")) return Fail("cannot save " + c.rest);
  return Done();
}

// ---- Menus, status bar, drops ----

// A menu's action by the text it shows (without mnemonic mark and keys).
QAction* ActionByText(const QList<QAction*>& actions, const std::string& text) {
  // The text before a tab is compared, which drops the shortcut shown after it, and separators are
  // skipped; with duplicate texts the first action wins.
  for (QAction* a : actions)
    if (!a->isSeparator() && ShownButtonText(a->text().section(QLatin1Char('\t'), 0, 0)) == Q(text)) return a;
  return nullptr;
}

// Null when no popup is open or when the popup is not a menu.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

Outcome OpenMenuBarMenu(Call& c) {
  // Only a DialogWindow has a menu bar to look in; any other window fails the line.
  auto* dw = dynamic_cast<DialogWindow*>(c.window);
  QMenuBar* bar = dw ? dw->MenuBar() : nullptr;
  if (!bar) return Fail("the window has no menu bar");
  QAction* a = ActionByText(bar->actions(), Unescape(c.rest));
  if (!a) return Fail("the menu bar has no menu \"" + c.rest + "\"");
  // A click at the middle of the menu's title in the bar opens it; "menu-item" then waits for the
  // popup to appear.
  SendMouse(bar, bar->actionGeometry(a).center());
  return Done();
}

Outcome ChooseMenuItem(Call& c) {
  QMenu* menu = OpenMenu();
  // Waiting rather than failing, since the menu opens only after the click from a previous line
  // has been handled.
  if (!menu) return WaitFor("an open menu");
  const std::string text = Unescape(c.rest);
  QAction* a = ActionByText(menu->actions(), text);
  // An open menu without the item fails at once; waiting would not make the item appear.
  if (!a) return Fail("the open menu has no item \"" + text + "\"");
  if (!a->isEnabled()) return Fail("the menu item \"" + text + "\" is disabled");
  SendMouse(menu, menu->actionGeometry(a).center());
  return Done();
}

Outcome ExpectMenuItem(Call& c) {  // "<text> <0|1>"
  QMenu* menu = OpenMenu();
  if (!menu) return WaitFor("an open menu");
  std::string text = Unescape(c.rest);
  // The last space splits the argument: "Save As 1" gives the text "Save As" and expects it
  // enabled, and any value other than "1" expects it disabled.
  const size_t sp = text.rfind(' ');
  if (sp == std::string::npos) return Fail("expect-menu-item needs <text> <0|1>");
  const bool enabled = text.substr(sp + 1) == "1";
  text.resize(sp);
  QAction* a = ActionByText(menu->actions(), text);
  if (!a) return Fail("the open menu has no item \"" + text + "\"");
  if (a->isEnabled() != enabled)
    return Fail("the menu item \"" + text + "\" is " + (a->isEnabled() ? "enabled" : "disabled"));
  return Done();
}

Outcome ExpectMenuKeys(Call& c) {  // "<text>\t<keys>" as the open menu shows it
  QMenu* menu = OpenMenu();
  if (!menu) return WaitFor("an open menu");
  const std::string want = Unescape(c.rest);
  // With no tab, the whole argument is the item's text, and the line fails further down because no
  // keys were given.
  const size_t tab = want.find('\t');
  const std::string text = want.substr(0, tab);
  QAction* a = ActionByText(menu->actions(), text);
  if (!a) return Fail("the open menu has no item \"" + text + "\"");
  // Everything after the action text's first tab is the shortcut the menu shows.
  const QString keys = a->text().section(QLatin1Char('\t'), 1);
  if (tab == std::string::npos || keys != Q(want.substr(tab + 1)))
    return Fail("the menu item \"" + text + "\" shows the keys \"" + keys.toStdString() + "\"");
  return Done();
}

Outcome ExpectStatus(Call& c) {  // "<field> <text>"
  auto* dw = dynamic_cast<DialogWindow*>(c.window);
  int field;
  // The first word is the field index and the rest is the text; "expect-status 0 Ready" checks
  // field 0.
  if (!ToInt(Word(c.rest), field)) return Fail("expect-status needs <field> <text>");
  // A window that is not a DialogWindow, or an index outside its fields, fails the line.
  if (!dw || field < 0 || field >= static_cast<int>(dw->StatusFields().size()))
    return Fail("the window has no status field " + std::to_string(field));
  const QString shown = dw->StatusFields()[field]->text();
  if (shown != Q(Unescape(c.rest)))
    return Fail("status field " + std::to_string(field) + " shows \"" + shown.toStdString() + "\"");
  return Done();
}

Outcome Drop(Call& c) {  // "<path>" or "<path>\n<path>": dragged from a file manager onto the window's middle
  // The drag events go to the native window, so the line waits until that window exists.
  QWindow* h = c.window->windowHandle();
  if (!h) return WaitFor("the window's native window");
  QMimeData data;
  QList<QUrl> urls;
  // Paths are split at newlines, and empty parts are skipped.
  for (const QString& p : Q(Unescape(c.rest)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    urls.push_back(QUrl::fromLocalFile(p));
  data.setUrls(urls);
  data.setText(urls.isEmpty() ? QString() : urls.front().toLocalFile());  // as file managers offer it
  // The middle of the window, in the window's own coordinates.
  const QPointF at = QPointF(c.window->rect().center());
  // Enter and move are sent before the drop, as in a real drag; only the move event's acceptance
  // decides whether the drop is sent.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h, &enter);
  QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h, &move);
  if (!move.isAccepted()) return Fail("the window does not take the dropped files");
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h, &drop);
  return Done();
}

}  // namespace

// Maps each command word to its handler; every entry works on the window, and "move" and "resize"
// share one handler.
std::vector<Command> WindowCommands() {
  return {
      {"wait", Target::Window, &WaitTitle},
      {"expect-caption", Target::Window, &ExpectCaption},
      {"expect-title", Target::Window, &ExpectTitle},
      {"key", Target::Window, &PressKey},
      {"close", Target::Window, &Close},
      {"move", Target::Window, &MoveOrResize},
      {"resize", Target::Window, &MoveOrResize},
      {"maximize", Target::Window, &Maximize},
      {"restore", Target::Window, &Restore},
      {"wait-maximized", Target::Window, &WaitMaximized},
      {"wait-framed", Target::Window, &WaitFramed},
      {"wait-frame", Target::Window, &WaitFrame},
      {"screenshot", Target::Window, &Screenshot},
      {"menu", Target::Window, &OpenMenuBarMenu},
      {"menu-item", Target::Window, &ChooseMenuItem},
      {"expect-menu-item", Target::Window, &ExpectMenuItem},
      {"expect-menu-keys", Target::Window, &ExpectMenuKeys},
      {"expect-status", Target::Window, &ExpectStatus},
      {"drop", Target::Window, &Drop},
  };
}

}  // namespace dlg::qt
