// Keyboard shortcuts of a window: key chords read from and written as text,
// the rule that leaves a focused control the keys it needs, and the commands'
// enabled state that a shortcut obeys.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog.h"

namespace dlg {

namespace {

// Pairs a key's written name with the key; a key may have several names.
struct KeyName {
  const char* name;
  Key key;
};

// The first name of each key is the one Text() writes.
constexpr KeyName kNames[] = {
    {"Enter", Key::Enter},     {"Return", Key::Enter},    {"Esc", Key::Escape},
    {"Escape", Key::Escape},   {"Tab", Key::Tab},         {"Up", Key::Up},
    {"Down", Key::Down},       {"Left", Key::Left},       {"Right", Key::Right},
    {"PgUp", Key::PageUp},     {"PageUp", Key::PageUp},   {"PgDown", Key::PageDown},
    {"PageDown", Key::PageDown}, {"Home", Key::Home},     {"End", Key::End},
    {"Space", Key::Space},     {"Ins", Key::Insert},      {"Insert", Key::Insert},
    {"Del", Key::Delete},      {"Delete", Key::Delete},   {"Backspace", Key::Backspace},
    {"F1", Key::F1},   {"F2", Key::F2},   {"F3", Key::F3},   {"F4", Key::F4},
    {"F5", Key::F5},   {"F6", Key::F6},   {"F7", Key::F7},   {"F8", Key::F8},
    {"F9", Key::F9},   {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
};

// Equal length and equal letters, with ASCII letter case ignored.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Strips only spaces, not tabs.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// Peels off "Modifier+" prefixes one by one, then reads the key. For example, " ctrl + shift+z"
// gives kCtrl, then kShift, then the single character 'z', stored as 'Z'. An unknown modifier or
// empty text gives nullopt. "Shift+Tab" reads as Tab with kShift.
std::optional<KeyChord> KeyChord::Parse(std::string_view text) {
  KeyChord k;
  text = Trim(text);
  while (true) {
    const size_t plus = text.find('+', 1);  // "Ctrl++" is not needed: '+' keys are not named
    if (plus == std::string_view::npos) break;
    std::string_view mod = Trim(text.substr(0, plus));
    if (SameWord(mod, "Ctrl") || SameWord(mod, "Control")) k.mods |= kCtrl;
    else if (SameWord(mod, "Shift")) k.mods |= kShift;
    else if (SameWord(mod, "Alt")) k.mods |= kAlt;
    else return std::nullopt;
    text = Trim(text.substr(plus + 1));
  }
  // A single character must be a letter or a digit; lower-case letters are stored in upper case.
  if (text.size() == 1) {
    char c = text[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    k.key = Key::Char;
    k.ch = c;
    return k;
  }
  for (const KeyName& n : kNames) {
    if (SameWord(text, n.name)) {
      k.key = n.key;
      return k;
    }
  }
  return std::nullopt;
}

// Modifiers are always written in the order Ctrl, Alt, Shift, whatever order they were parsed in.
// A named key is written by its first table name, so Escape becomes "Esc". A key with no name
// leaves only the modifiers.
std::string KeyChord::Text() const {
  std::string s;
  if (mods & kCtrl) s += "Ctrl+";
  if (mods & kAlt) s += "Alt+";
  if (mods & kShift) s += "Shift+";
  if (key == Key::Char) return s + std::string(1, ch);
  if (key == Key::BackTab) return s + "Shift+Tab";
  for (const KeyName& n : kNames)
    if (n.key == key) return s + n.name;
  return s;
}

// Splits on commas and trims each piece. A trailing comma ends the list, but an empty piece
// between two commas fails to parse and aborts.
std::vector<KeyChord> ParseKeyList(std::string_view keys) {
  std::vector<KeyChord> out;
  while (!Trim(keys).empty()) {
    const size_t comma = keys.find(',');
    std::string_view one = Trim(keys.substr(0, comma));
    auto k = KeyChord::Parse(one);
    if (!k) {
      std::fprintf(stderr, "dialog framework: no key chord \"%.*s\"\n", static_cast<int>(one.size()), one.data());
      std::abort();
    }
    out.push_back(*k);
    if (comma == std::string_view::npos) break;
    keys.remove_prefix(comma + 1);
  }
  return out;
}

Template& Template::AddShortcut(std::string_view keys, int command, int onlyInControl) {
  // Adds one shortcut per chord, each with the same command and control.
  for (const KeyChord& k : ParseKeyList(keys)) shortcuts.push_back(ShortcutTemplate{k, command, onlyInControl});
  return *this;
}

// ---- Commands ----

void Dialog::EnableCommand(int id, bool enable) {
  // Disabled commands are recorded even when no control has that id (menu commands). Enabling
  // removes the record.
  if (enable) commandOff_.erase(id);
  else commandOff_[id] = true;
  if (HasItem(id)) Item(id).Enable(enable);
  Mirror(id, Change::CommandState);
}

// A command is off when it is recorded as off, or when a control with its id is disabled; a
// disabled button therefore disables its command.
bool Dialog::IsCommandEnabled(int id) const {
  if (commandOff_.count(id)) return false;
  return !HasItem(id) || Item(id).Enabled();
}

// ---- Keys ----

bool Dialog::ControlNeeds(const Control& c, const KeyChord& k) const {
  // Decides which keys a focused control keeps for itself, so a window shortcut does not take
  // them. An edit keeps plain typing and movement keys, Shift+Insert and the Ctrl editing letters,
  // but not Ctrl+Shift+Y. A multi-select list also keeps Shift+movement and Ctrl+A. Static text
  // and group boxes keep nothing.
  const bool ctrl = (k.mods & kCtrl) != 0, alt = (k.mods & kAlt) != 0;
  const bool moving = k.key == Key::Up || k.key == Key::Down || k.key == Key::Left || k.key == Key::Right ||
                      k.key == Key::Home || k.key == Key::End;
  switch (c.GetKind()) {
    case Kind::Edit:
      if (alt) return false;
      if (!ctrl)
        return k.key == Key::Char || k.key == Key::Space || k.key == Key::Delete || k.key == Key::Backspace ||
               moving || (k.key == Key::Insert && (k.mods & kShift));
      if (k.key == Key::Char)
        return k.ch == 'A' || k.ch == 'C' || k.ch == 'V' || k.ch == 'X' || k.ch == 'Z' ||
               (k.ch == 'Y' && !(k.mods & kShift));
      return k.key == Key::Left || k.key == Key::Right || k.key == Key::Home || k.key == Key::End ||
             k.key == Key::Delete || k.key == Key::Backspace || (k.key == Key::Insert && !(k.mods & kShift));
    case Kind::ListView:
      if (c.List()->MultiSelect() &&
          ((k.mods == kShift && (moving || k.key == Key::PageUp || k.key == Key::PageDown)) ||
           (k.mods == kCtrl && k.key == Key::Char && k.ch == 'A')))
        return true;
      [[fallthrough]];
    case Kind::DropDown:
      return k.mods == 0 && (moving || k.key == Key::PageUp || k.key == Key::PageDown || k.key == Key::Char ||
                             k.key == Key::Space);
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
      return k.mods == 0 && (k.key == Key::Space || moving);
    default:
      return false;
  }
}

// Shortcuts bound to the focused control come first, and the first match wins. Without one, a key
// the control needs is left to it. Shortcuts bound to another control never fire. A match with a
// disabled command is consumed and sends nothing.
bool Dialog::UserShortcut(const KeyChord& keys) {
  if (!IsOpen()) return false;
  const Control* f = focus_ != kNoId ? &Item(focus_) : nullptr;
  const ShortcutTemplate* hit = nullptr;
  if (f) {
    for (const ShortcutTemplate& s : tpl_.shortcuts)
      if (s.control == focus_ && s.keys == keys) hit = hit ? hit : &s;
    if (!hit && ControlNeeds(*f, keys)) return false;
  }
  if (!hit) {
    for (const ShortcutTemplate& s : tpl_.shortcuts)
      if (s.control == kNoId && s.keys == keys) hit = hit ? hit : &s;
  }
  if (!hit) return false;
  const int command = hit->command;
  if (IsCommandEnabled(command)) OnCommand(command);
  return true;
}

// The order: shortcuts, multi-select list keys, Alt+letter mnemonics, Shift+Tab as BackTab. Any
// other modified key or letter is ignored; the remaining plain keys go to UserKey.
bool Dialog::UserPress(const KeyChord& keys) {
  if (!IsOpen()) return false;
  if (UserShortcut(keys)) return true;
  if (focus_ != kNoId && Item(focus_).GetKind() == Kind::ListView && Item(focus_).Enabled() &&
      ListSelectKeys(Item(focus_), keys))
    return true;
  if (keys.mods == kAlt && keys.key == Key::Char) return UserMnemonic(keys.ch);
  if (keys.key == Key::Tab && keys.mods == kShift) return UserKey(Key::BackTab);
  if (keys.mods != 0 || keys.key == Key::Char) return false;
  return UserKey(keys.key);
}

// Only multi-select lists take these keys. Shift+movement extends from the focused row without
// clamping: with the cursor at 4 and a page of 9, Shift+PageDown extends to 13. With no focused
// row, it extends to 0. The key is consumed even when the set stays the same.
bool Dialog::ListSelectKeys(Control& c, const KeyChord& keys) {
  ListCtrl& l = *c.List();
  if (!l.MultiSelect()) return false;
  const std::vector<int> before = l.SelectedRows();
  if (keys.mods == kCtrl && keys.key == Key::Char && keys.ch == 'A') {
    l.SelectAllShown();
  } else if (keys.mods == kShift) {
    const int n = l.ViewCount(), cur = l.ViewRow(l.GetFocused());
    const int page = std::max(1, l.CountPerPage() - 1);
    int t;
    switch (keys.key) {
      case Key::Up: t = cur - 1; break;
      case Key::Down: t = cur + 1; break;
      case Key::PageUp: t = cur - page; break;
      case Key::PageDown: t = cur + page; break;
      case Key::Home: t = 0; break;
      case Key::End: t = n - 1; break;
      default: return false;
    }
    if (cur < 0) t = 0;
    l.ExtendTo(t);
  } else {
    return false;
  }
  if (l.SelectedRows() != before) Notified(c.Id(), Notify::SelChange);
  return true;
}

}  // namespace dlg
