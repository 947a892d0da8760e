// What a window has round its controls: the menu bar with its items' state,
// the status bar's fields, and the title's modified mark.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/dialog_text.h"

namespace dlg {

namespace {

using detail::FoldAscii;

// The title's modified-mark placeholder. ShownCaption turns an unpaired one into '*' or drops it,
// and EscapeTitleMark doubles it so that literal text survives.
constexpr std::string_view kMark = "[*]";

// Calls `f(item, enabledPath)` for every item, depth first; enabledPath is
// false below a disabled submenu.
template <class F>
void Walk(const std::vector<MenuItem>& items, const Dialog& dlg, bool enabledPath, F&& f) {
  for (const MenuItem& m : items) {
    f(m, enabledPath);
    // A submenu with kNoId counts as enabled; otherwise its command state gates everything below
    // it. With File enabled and its Recent submenu disabled, Recent's items get enabledPath false.
    if (m.type == MenuItem::Type::Submenu)
      Walk(m.items, dlg, enabledPath && (m.id == kNoId || dlg.IsCommandEnabled(m.id)), f);
  }
}

// Visits each item depth first, parent before its children, with no enabled state. Edits by id
// therefore reach every item that shares the id.
template <class F>
void WalkMutable(std::vector<MenuItem>& items, F&& f) {
  for (MenuItem& m : items) {
    f(m);
    if (m.type == MenuItem::Type::Submenu) WalkMutable(m.items, f);
  }
}

// Only Command items with keys register shortcuts; submenus are recursed into, and their own keys
// are ignored.
void BindKeys(Template& t, const std::vector<MenuItem>& items) {
  for (const MenuItem& m : items) {
    if (m.type == MenuItem::Type::Command && !m.keys.empty()) t.AddShortcut(m.keys, m.id);
    if (m.type == MenuItem::Type::Submenu) BindKeys(t, m.items);
  }
}

}  // namespace

// ---- Templates ----

MenuItem MenuCommand(int id, std::string markedText, std::string keys) {
  MenuItem m;
  m.id = id;
  // SplitMnemonic fills text and mnemonic, which is an index into text and is negative when there
  // is none (see BuildChrome).
  SplitMnemonic(markedText, m.text, m.mnemonic);
  m.keys = std::move(keys);
  ParseKeyList(m.keys);  // an unreadable chord is a programming error now, not at a key press
  return m;
}

MenuItem MenuSeparator() {
  MenuItem m;
  m.type = MenuItem::Type::Separator;
  return m;
}

MenuItem Submenu(std::string markedText, std::vector<MenuItem> items, int id) {
  MenuItem m;
  m.type = MenuItem::Type::Submenu;
  m.id = id;
  SplitMnemonic(markedText, m.text, m.mnemonic);
  m.items = std::move(items);
  return m;
}

// keys may list several chords, and only the first is shown; the result is empty when the list
// yields no chord.
std::string MenuItem::ShownKeys() const {
  const std::vector<KeyChord> k = ParseKeyList(keys);
  return k.empty() ? std::string() : k.front().Text();
}

Template& Template::Menu(std::string markedText, std::vector<MenuItem> items) {
  menus.push_back(Submenu(std::move(markedText), std::move(items)));
  // Shortcuts are bound once, here, from the items as the template gives them.
  BindKeys(*this, menus.back().items);
  return *this;
}

// ---- Dialog ----

void Dialog::BuildChrome(const std::string& mnemonics) {
  // The bar is copied from the template, so SetMenuText and SetMenuItems change only this dialog's
  // menus. A negative statusFields gives zero fields.
  menus_ = tpl_.menus;
  status_.assign(static_cast<size_t>(std::max(0, tpl_.statusFields)), std::string());
  modified_ = false;
  // Alt+letter opens a menu of the bar: no button may have the same letter.
  for (const MenuItem& m : menus_) {
    if (m.mnemonic < 0) continue;
    // The menu's letter is folded with FoldAscii before it is looked up in the buttons' mnemonics.
    const char c = FoldAscii(m.text.at(static_cast<size_t>(m.mnemonic)));
    if (mnemonics.find(c) != std::string::npos) {
      std::fprintf(stderr, "dialog framework: dialog '%s': mnemonic '%c' of menu '%s' is a button's too\n",
                   tpl_.caption.c_str(), c, m.text.c_str());
      // A clash stops the program while the dialog is being built, after naming the caption,
      // letter and menu on stderr.
      std::abort();
    }
  }
}

// Doubles each literal mark: "a[*]b" becomes "a[*][*]b", which ShownCaption shows again as
// "a[*]b", with no modified star.
std::string Dialog::EscapeTitleMark(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, kMark.size()) == kMark) {
      out += "[*][*]";
      i += kMark.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string Dialog::ShownCaption() const {
  // A run of marks: each pair is one literal "[*]"; an odd one left over is
  // the modified mark.
  std::string out;
  const std::string& c = caption_;
  for (size_t i = 0; i < c.size();) {
    size_t run = 0;
    while (c.compare(i + run * kMark.size(), kMark.size(), kMark) == 0) ++run;
    if (run == 0) {
      out += c[i++];
      continue;
    }
    for (size_t k = 0; k < run / 2; ++k) out += kMark;
    // Trace "Doc[*][*][*]": run is 3, which gives one "[*]" plus '*' when modified. A single mark
    // with modified false simply vanishes.
    if (run % 2 && modified_) out += '*';
    i += run * kMark.size();
  }
  return out;
}

void Dialog::SetModified(bool modified) {
  // An unchanged state sends no mirror.
  if (modified == modified_) return;
  modified_ = modified;
  Mirror(kNoId, Change::Modified);
}

void Dialog::SetStatusText(int field, std::string_view text) {
  // An out-of-range field is ignored silently; StatusText answers such a field with an empty
  // string.
  if (field < 0 || field >= StatusFieldCount()) return;
  status_[static_cast<size_t>(field)].assign(text);
  Mirror(kNoId, Change::StatusText, field);
}

const std::string& Dialog::StatusText(int field) const {
  // A static empty string lets a reference be returned for a bad field.
  static const std::string none;
  return field >= 0 && field < StatusFieldCount() ? status_[static_cast<size_t>(field)] : none;
}

void Dialog::SetMenuText(int id, std::string_view markedText) {
  if (id == kNoId) return;
  std::string text;
  int mnemonic;
  // The marked text is split once; every non-separator item with this id (command or submenu) then
  // gets the same text and mnemonic. The mirror is sent even when nothing matched.
  SplitMnemonic(markedText, text, mnemonic);
  WalkMutable(menus_, [&](MenuItem& m) {
    if (m.id == id && m.type != MenuItem::Type::Separator) {
      m.text = text;
      m.mnemonic = mnemonic;
    }
  });
  Mirror(id, Change::MenuText);
}

std::string Dialog::MenuText(int id) const {
  std::string text;
  bool found = false;
  // The first match in depth-first order wins, whatever its enabled state; kNoId or no match gives
  // an empty string.
  Walk(menus_, *this, true, [&](const MenuItem& m, bool) {
    if (!found && m.id == id && id != kNoId && m.type != MenuItem::Type::Separator) {
      text = m.text;
      found = true;
    }
  });
  return text;
}

void Dialog::SetMenuItems(int submenuId, std::vector<MenuItem> items) {
  bool found = false;
  WalkMutable(menus_, [&](MenuItem& m) {
    // Only the first submenu with this id is replaced, since items is moved from; the mirror is
    // sent only when one was found.
    if (!found && m.id == submenuId && submenuId != kNoId && m.type == MenuItem::Type::Submenu) {
      m.items = std::move(items);
      found = true;
    }
  });
  if (found) Mirror(submenuId, Change::MenuItems);
}

// path holds display texts, one per level from the bar down, and the first match at each level
// wins. The result is null for an empty path or for a name past a non-submenu item.
const MenuItem* Dialog::FindMenuItem(const std::vector<std::string>& path) const {
  const std::vector<MenuItem>* level = &menus_;
  const MenuItem* at = nullptr;
  for (const std::string& name : path) {
    if (!level) return nullptr;
    at = nullptr;
    for (const MenuItem& m : *level)
      if (m.type != MenuItem::Type::Separator && m.text == name) at = at ? at : &m;
    if (!at) return nullptr;
    level = at->type == MenuItem::Type::Submenu ? &at->items : nullptr;
  }
  return at;
}

// The command must be enabled, and at least one Command item with this id must sit under enabled
// submenus only. An item found only under a disabled submenu gives false.
bool Dialog::MenuCanSend(int id) const {
  if (id == kNoId || !IsCommandEnabled(id)) return false;
  bool can = false;
  Walk(menus_, *this, true, [&](const MenuItem& m, bool enabledPath) {
    if (m.type == MenuItem::Type::Command && m.id == id && enabledPath) can = true;
  });
  return can;
}

bool Dialog::UserMenu(int id) {
  if (!IsOpen() || !MenuCanSend(id)) return false;
  // This acts as the user choosing the item, and OnCommand runs before the call returns.
  OnCommand(id);
  return true;
}

bool Dialog::UserDropFiles(const std::vector<std::string>& paths) {
  if (!IsOpen() || !tpl_.acceptFiles || paths.empty()) return false;
  // The paths are stored before the notification so that its handler can read them; an empty drop
  // is refused.
  dropped_ = paths;
  Notified(kNoId, Notify::DropFiles);
  return true;
}

}  // namespace dlg
