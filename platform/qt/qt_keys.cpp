// Key chords between Qt's key events and the framework's KeyChord, both ways:
// windows read the user's keys as chords, UI scripts send chords as keys.
#include <QKeyEvent>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

// Pairs one Qt key code with the framework's Key. kKeys is searched in order both ways, so where
// one side repeats, the first matching entry wins.
struct KeyPair {
  int qt;
  Key key;
};

// Qt::Key_Return and Qt::Key_Enter both read as Key::Enter, but QtKeyOf stops at the first match,
// so Enter always goes out as Qt::Key_Return. Letters and digits are not listed: both functions
// compute them from Qt's code ranges.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Return, Key::Enter},   {Qt::Key_Enter, Key::Enter},       {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Tab, Key::Tab},        {Qt::Key_Backtab, Key::BackTab},   {Qt::Key_Up, Key::Up},
    {Qt::Key_Down, Key::Down},      {Qt::Key_Left, Key::Left},         {Qt::Key_Right, Key::Right},
    {Qt::Key_PageUp, Key::PageUp},  {Qt::Key_PageDown, Key::PageDown}, {Qt::Key_Home, Key::Home},
    {Qt::Key_End, Key::End},        {Qt::Key_Space, Key::Space},       {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},  {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_F1, Key::F1},   {Qt::Key_F2, Key::F2},   {Qt::Key_F3, Key::F3},   {Qt::Key_F4, Key::F4},
    {Qt::Key_F5, Key::F5},   {Qt::Key_F6, Key::F6},   {Qt::Key_F7, Key::F7},   {Qt::Key_F8, Key::F8},
    {Qt::Key_F9, Key::F9},   {Qt::Key_F10, Key::F10}, {Qt::Key_F11, Key::F11}, {Qt::Key_F12, Key::F12},
};

}  // namespace

std::optional<KeyChord> ChordOf(const QKeyEvent& e) {
  // Without the keypad flag, keypad digits and keypad Enter read the same as the main keys.
  const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
  // The chord has no bit for Meta or group switch, so such presses give no chord rather than a
  // chord without them.
  if (m & (Qt::MetaModifier | Qt::GroupSwitchModifier)) return std::nullopt;
  KeyChord k;
  if (m & Qt::ControlModifier) k.mods |= kCtrl;
  if (m & Qt::ShiftModifier) k.mods |= kShift;
  if (m & Qt::AltModifier) k.mods |= kAlt;
  const int q = e.key();
  // Qt reports a letter by its uppercase key code whatever Shift does, so ch is always 'A'..'Z'.
  // For example, Ctrl+Shift+c gives Key_C, ch 'C' and mods Ctrl|Shift.
  if (q >= Qt::Key_A && q <= Qt::Key_Z) {
    k.ch = static_cast<char>('A' + (q - Qt::Key_A));
    return k;
  }
  if (q >= Qt::Key_0 && q <= Qt::Key_9) {
    k.ch = static_cast<char>('0' + (q - Qt::Key_0));
    return k;
  }
  for (const KeyPair& p : kKeys) {
    if (p.qt == q) {
      k.key = p.key;
      if (k.key == Key::BackTab) {  // Shift+Tab arrives as Backtab
        k.key = Key::Tab;
        k.mods |= kShift;
      }
      return k;
    }
  }
  // A key that is not a letter, a digit or a listed key gives no chord.
  return std::nullopt;
}

// Fills the parts of a QKeyEvent for a chord. It returns false only when k.key is in no kKeys
// entry.
bool QtKeyOf(const KeyChord& k, int& key, Qt::KeyboardModifiers& mods, QString& text) {
  mods = Qt::NoModifier;
  if (k.mods & kCtrl) mods |= Qt::ControlModifier;
  if (k.mods & kShift) mods |= Qt::ShiftModifier;
  if (k.mods & kAlt) mods |= Qt::AltModifier;
  text.clear();
  if (k.key == Key::Char) {
    // Any ch outside 'A'..'Z' is taken as a digit: '7' gives Qt::Key_0 + 7.
    key = k.ch >= 'A' && k.ch <= 'Z' ? Qt::Key_A + (k.ch - 'A') : Qt::Key_0 + (k.ch - '0');
    // Text goes only with no modifiers or Shift alone: a plain 'A' types "a" and Shift+A types
    // "A". With Ctrl or Alt the text stays empty, as for a shortcut.
    if (k.mods == 0) text = QString(QChar(k.ch).toLower());
    else if (k.mods == kShift) text = QString(QChar(k.ch));
    return true;
  }
  for (const KeyPair& p : kKeys) {
    if (p.key != k.key) continue;
    key = p.qt;
    // Shift+Tab goes out as Backtab with Shift still set, the reverse of what ChordOf reads.
    if (key == Qt::Key_Tab && (k.mods & kShift)) key = Qt::Key_Backtab;
    if ((k.mods & (kCtrl | kAlt)) == 0) {
      text = key == Qt::Key_Return ? QStringLiteral("\r")
           : key == Qt::Key_Space  ? QStringLiteral(" ")
           : key == Qt::Key_Tab    ? QStringLiteral("\t")
           : key == Qt::Key_Escape ? QString(QChar(0x1B))
                                   : QString();
    }
    return true;
  }
  return false;
}

}  // namespace dlg::qt
