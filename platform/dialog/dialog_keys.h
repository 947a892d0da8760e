// Keys as the dialog framework names them: single keys, chords with their
// modifiers ("Ctrl+Shift+Z") read from and written as text, and a window's
// shortcuts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog_ids.h"

namespace dlg {

enum class Key {
  Enter, Escape, Tab, BackTab, Up, Down, Left, Right, PageUp, PageDown, Home, End, Space,
  Insert, Delete, Backspace, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Char,  // a letter or digit: KeyChord::ch
};

// Modifier keys of a KeyChord.
inline constexpr unsigned kCtrl = 0x1;
inline constexpr unsigned kShift = 0x2;
inline constexpr unsigned kAlt = 0x4;

// One key with its modifiers, as a shortcut names it: "Ctrl+Shift+Z",
// "Insert", "F2", "Ctrl+Up", "Esc".
struct KeyChord {
  Key key = Key::Char;
  char ch = 0;          // Key::Char: 'A'-'Z' or '0'-'9'
  unsigned mods = 0;    // kCtrl | kShift | kAlt
  bool operator==(const KeyChord&) const = default;
  // Modifiers first, joined by '+'; letter case and "Control"/"Ctrl",
  // "Esc"/"Escape", "Del"/"Delete", "Ins"/"Insert" alike. Empty when no key.
  static std::optional<KeyChord> Parse(std::string_view text);
  std::string Text() const;  // "Ctrl+Shift+Z"
};

// A window's shortcut: the chord sends `command` as a click on a button with
// that id would. With `control` set it acts only while that control has the
// focus (Esc in a filter field), and before the window's own shortcuts.
struct ShortcutTemplate {
  KeyChord keys;
  int command = kNoId;
  int control = kNoId;
};

// The chords of a list "Ctrl+Shift+Z, Ctrl+Y" (aborts on an unreadable one).
std::vector<KeyChord> ParseKeyList(std::string_view keys);

}  // namespace dlg
