// Making templates: the controls of a dialog and the application's icon.
#include "platform/dialog/dialog_template.h"

#include <utility>

#include "platform/dialog/dialog_text.h"
#include "platform/dialog/window_placement.h"

namespace dlg {

namespace {

// A function-local static created on first use; SetApplicationIcon and ApplicationIcon share it.
Icon& AppIcon() {
  static Icon icon;
  return icon;
}

}  // namespace

// Every field not set here keeps its default from ControlTemplate.
static ControlTemplate Make(int id, Kind kind, std::string label) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.label = std::move(label);
  return c;
}

ControlTemplate Label(std::string text) { return Make(kNoId, Kind::Static, std::move(text)); }
ControlTemplate Label(int id, std::string text) { return Make(id, Kind::Static, std::move(text)); }
ControlTemplate GroupBox(int id, std::string caption) {
  return Make(id, Kind::GroupBox, std::move(caption));
}
// A button's text: the '&' before its mnemonic goes, "&&" becomes '&'.
static ControlTemplate MakeButton(int id, Kind kind, std::string marked) {
  ControlTemplate c = Make(id, kind, {});
  // The label and mnemonic come from SplitMnemonic: "Save &As" gives "Save As" with mnemonic 5.
  SplitMnemonic(marked, c.label, c.mnemonic);
  return c;
}

ControlTemplate Button(int id, std::string text) { return MakeButton(id, Kind::PushButton, std::move(text)); }
ControlTemplate CheckBox(int id, std::string text) { return MakeButton(id, Kind::CheckBox, std::move(text)); }
ControlTemplate RadioButton(int id, std::string text) {
  return MakeButton(id, Kind::RadioButton, std::move(text));
}
ControlTemplate Edit(int id, std::string label) { return Make(id, Kind::Edit, std::move(label)); }
ControlTemplate DropDown(int id, std::string label) {
  return Make(id, Kind::DropDown, std::move(label));
}
ControlTemplate ListView(int id) {
  ControlTemplate c = Make(id, Kind::ListView, {});
  // List views stretch by default, so their grid row and column take extra space.
  c.stretch = true;
  return c;
}

// Without a name, any run of trailing colons and spaces is removed from the label: "Name: " gives
// "Name".
std::string ControlTemplate::FieldName() const {
  if (!name.empty()) return name;
  std::string n = label;
  while (!n.empty() && (n.back() == ':' || n.back() == ' ')) n.pop_back();
  return n;
}

Template::Template(std::string cap, int w, int h)
    : caption(std::move(cap)), widthDu(w), heightDu(h) {}

void SetApplicationIcon(const Icon& icon) { AppIcon() = icon; }
const Icon& ApplicationIcon() { return AppIcon(); }

}  // namespace dlg
