// UI-script commands on one control of a dialog, by its id: typing into a
// field, clicking, choosing a drop-down entry or an offered completion, and
// what the control shows (text, check, enabled, focus, visible).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

namespace {

Outcome TypeInto(Call& c) {  // type: select all first; append: at the end
  auto* e = qobject_cast<QLineEdit*>(c.widget);
  if (!e) return Fail("control " + c.idText + " is no field");
  if (!e->isEnabled()) return Fail("field " + c.idText + " is disabled");
  // The click puts the focus into the field first, since SendMouse moves focus to the first widget
  // under the click that takes focus by clicking, as a person's click would.
  SendMouse(e, e->rect().center());
  // "type" selects all with Ctrl+A so that the typed text replaces the old. Typing empty text
  // sends no keys at all, so Backspace clears the selection instead: "type 5" over "12" leaves
  // "5", and "type" with no text leaves "".
  if (c.command == "type") {
    SendKey(e, Qt::Key_A, Qt::ControlModifier, QString());
    if (c.text.empty()) SendKey(e, Qt::Key_Backspace, Qt::NoModifier, QString());
  } else {
    // "append" moves the cursor after the existing text, so "append 3" over "12" leaves "123".
    SendKey(e, Qt::Key_End, Qt::NoModifier, QString());
  }
  TypeText(e, Q(c.text));
  return Done();
}

Outcome Click(Call& c) {
  // A disabled control fails here instead of silently swallowing the click. ClickPoint aims at a
  // check box's or radio button's text rather than the empty space beside it.
  if (!c.widget->isEnabled()) return Fail("control " + c.idText + " is disabled");
  SendMouse(c.widget, ClickPoint(c.widget));
  return Done();
}

Outcome Choose(Call& c) {  // open the drop-down and click the entry
  auto* cb = qobject_cast<QComboBox*>(c.widget);
  if (!cb) return Fail("control " + c.idText + " is no drop-down list");
  if (!cb->isEnabled()) return Fail("drop-down " + c.idText + " is disabled");
  // The entry is looked up before the list opens, so an unknown entry fails without side effects.
  // The match is exact, so the text must equal the entry as the drop-down shows it.
  const int index = cb->findText(Q(c.text), Qt::MatchExactly);
  if (index < 0) return Fail("drop-down " + c.idText + " has no entry \"" + c.text + "\"");
  SendMouse(cb, cb->rect().center());  // opens the list
  QAbstractItemView* view = cb->view();
  // If the click did not open the popup, there is no entry to click.
  if (!view->isVisible()) return Fail("drop-down " + c.idText + " did not open");
  // The entry's row is the index found above, in the combo box's model column. Scrolling first
  // puts its visualRect inside the viewport, so the click lands on it.
  const QModelIndex mi = cb->model()->index(index, cb->modelColumn());
  view->scrollTo(mi);
  SendMouse(view->viewport(), view->visualRect(mi).center());
  // The list may ignore a release that comes very soon after it opened;
  // the click has made the entry current, and Enter takes it.
  if (view->isVisible()) {
    if (view->currentIndex() != mi) return Fail("the entry \"" + c.text + "\" did not become current");
    SendKey(view, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  }
  // This runs on both paths: after a taken click, or after Enter, the combo box's current index
  // must be the chosen one.
  if (cb->currentIndex() != index) return Fail("choosing \"" + c.text + "\" did not take");
  return Done();
}

Outcome PickCompletion(Call& c) {  // the field's completer offers the text: click it
  auto* e = qobject_cast<QLineEdit*>(c.widget);
  QCompleter* completer = e ? e->completer() : nullptr;
  if (!completer) return Fail("control " + c.idText + " offers no completions");
  QAbstractItemView* popup = completer->popup();
  // The popup may not be open yet, so this returns a wait outcome naming what is missing instead
  // of failing.
  if (!popup || !popup->isVisible()) return WaitFor("the completions of control " + c.idText + " to show");
  // Rows are compared by their column-0 text, exactly. The first equal row is clicked, and only if
  // no row matches does the command fail.
  for (int r = 0; r < popup->model()->rowCount(); ++r) {
    const QModelIndex i = popup->model()->index(r, 0);
    if (i.data().toString() != Q(c.text)) continue;
    popup->scrollTo(i);
    SendMouse(popup->viewport(), popup->visualRect(i).center());
    return Done();
  }
  return Fail("control " + c.idText + " does not offer \"" + c.text + "\"");
}

Outcome ExpectText(Call& c) {
  const std::string shown = WidgetText(c.widget);
  if (shown != c.text) return Fail("control " + c.idText + " shows \"" + shown + "\"");
  return Done();
}

Outcome ExpectEntry(Call& c) {
  auto* cb = qobject_cast<QComboBox*>(c.widget);
  if (!cb) return Fail("control " + c.idText + " is no drop-down list");
  if (cb->currentText() != Q(c.text))
    return Fail("drop-down " + c.idText + " shows \"" + cb->currentText().toStdString() + "\"");
  return Done();
}

// "<0|1>": the control is (not) in this state.
Outcome ExpectState(Call& c, bool is, const char* state) {
  // "1" wants the state and any other text wants its absence. For example, "0" on an enabled
  // control gives "control 7 is enabled".
  if (is != (c.text == "1")) return Fail("control " + c.idText + (is ? " is " : " is not ") + state);
  return Done();
}

Outcome ExpectChecked(Call& c) {
  auto* b = qobject_cast<QAbstractButton*>(c.widget);
  // A control that is no button counts as unchecked.
  return ExpectState(c, b && b->isChecked(), "checked");
}

Outcome ExpectEnabled(Call& c) { return ExpectState(c, c.widget->isEnabled(), "enabled"); }

Outcome ExpectVisible(Call& c) {
  const bool want = c.text == "1";
  // The message states what the control actually is: "hidden" when "1" was wanted, "shown" when
  // "0" was.
  if (c.widget->isVisible() != want) return Fail("control " + c.idText + (want ? " is hidden" : " is shown"));
  return Done();
}

Outcome ExpectFocus(Call& c) {
  QWidget* f = FocusedWidget(c.window);
  if (f == c.widget) return Done();
  // The focused widget is named by its dlgId property when it has one, else as "another widget".
  const QVariant fid = f ? f->property("dlgId") : QVariant();
  return Fail("the focus is on " +
              (fid.isValid() ? "control " + std::to_string(fid.toInt()) : std::string("another widget")));
}

}  // namespace

// "type" and "append" share TypeInto, which tells them apart by the command name in the call.
std::vector<Command> ControlCommands() {
  return {
      {"type", Target::Control, &TypeInto},
      {"append", Target::Control, &TypeInto},
      {"click", Target::Control, &Click},
      {"choose", Target::Control, &Choose},
      {"pick-completion", Target::Control, &PickCompletion},
      {"expect-text", Target::Control, &ExpectText},
      {"expect-entry", Target::Control, &ExpectEntry},
      {"expect-checked", Target::Control, &ExpectChecked},
      {"expect-enabled", Target::Control, &ExpectEnabled},
      {"expect-visible", Target::Control, &ExpectVisible},
      {"expect-focus", Target::Control, &ExpectFocus},
  };
}

}  // namespace dlg::qt
