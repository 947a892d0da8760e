// What a dialog is made from: its template of numbered controls laid out in
// grids, its menu bar, shortcuts and status bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog_ids.h"
#include "platform/dialog/dialog_keys.h"

namespace dlg {

enum class Kind { Static, GroupBox, PushButton, CheckBox, RadioButton, Edit, DropDown, ListView };
enum class Align { Left, Center, Right };

inline constexpr int kTopLevel = 0;   // `group` of a control placed in the dialog's own grid
inline constexpr int kFooter = -2;    // `group` of the bottom button row (never scrolls)

// One control. A button's text may mark its mnemonic with '&' ("Save &As":
// Alt+A presses it; "&&" stands for one '&'): the label holds the text without
// the marks and `mnemonic` the index of the underlined character. Mnemonics
// are unique within a dialog.
//
// Layout is a grid: a control sits at (row, col) of the grid of
// its group box, or of the dialog's own grid when it is in no group box.
// An Edit or DropDown with a label takes two cells: the label at (row, col) and
// the field at (row, col + 1). Footer controls sit in one row at the bottom,
// right-aligned, in template order; when the dialog is taller than its screen
// everything but the footer scrolls.
struct ControlTemplate {
  int id = kNoId;
  Kind kind = Kind::Static;
  std::string label;       // static text, button text, group caption, or a field's label
  std::string name;        // a field's name in messages (empty: its label)
  int mnemonic = -1;       // index in `label` of the button's underlined character (-1: none)
  int group = kTopLevel;   // id of the group box that holds it, kTopLevel or kFooter
  int row = 0, col = 0, rowSpan = 1, colSpan = 1;
  int textLimit = 0;       // Edit: most bytes of UTF-8 the user can enter (0: none)
  bool defaultButton = false;  // PushButton: the Enter key presses it
  bool groupStart = false;     // RadioButton: first of a group (for Radio exchange)
  bool stretch = false;        // its grid row and column take extra space (list views)
  int widthDu = 0, heightDu = 0;  // minimum size in dialog units (0: natural)
  Align align = Align::Left;   // Static text alignment
  bool disabled = false;       // starts disabled
  bool hidden = false;         // starts hidden

  ControlTemplate& In(int groupId) { group = groupId; return *this; }
  ControlTemplate& At(int r, int c) { row = r; col = c; return *this; }
  ControlTemplate& Span(int rows, int cols) { rowSpan = rows; colSpan = cols; return *this; }
  ControlTemplate& Limit(int bytes) { textLimit = bytes; return *this; }
  ControlTemplate& Default() { defaultButton = true; return *this; }
  ControlTemplate& GroupStart() { groupStart = true; return *this; }
  ControlTemplate& Stretch() { stretch = true; return *this; }
  ControlTemplate& Width(int du) { widthDu = du; return *this; }
  ControlTemplate& Height(int du) { heightDu = du; return *this; }
  ControlTemplate& AlignText(Align a) { align = a; return *this; }
  ControlTemplate& Footer() { group = kFooter; return *this; }
  ControlTemplate& Disabled() { disabled = true; return *this; }
  ControlTemplate& Hidden() { hidden = true; return *this; }
  ControlTemplate& Named(std::string n) { name = std::move(n); return *this; }
  // What messages call the field: its name, else its label without a
  // trailing colon.
  std::string FieldName() const;
};

ControlTemplate Label(std::string text);                 // static text without id
ControlTemplate Label(int id, std::string text);         // static text the program changes
ControlTemplate GroupBox(int id, std::string caption);   // caption may be empty (a frame)
ControlTemplate Button(int id, std::string text);       // text with its '&' mnemonic mark
ControlTemplate CheckBox(int id, std::string text);     // the same
ControlTemplate RadioButton(int id, std::string text);  // the same
ControlTemplate Edit(int id, std::string label = {});
ControlTemplate DropDown(int id, std::string label = {});
ControlTemplate ListView(int id);                        // report view, single selection

// One entry of a menu bar: a command, a separator or a submenu. `text` is
// without the '&' mark of its mnemonic, as with buttons; `keys` are a
// command's shortcuts ("Ctrl+Shift+Z, Ctrl+Y"): the first is shown beside the
// text, all send the command (as Template::AddShortcut). A menu's items keep
// their state in the dialog (text; enabled through the command's state), and
// a submenu with an id may have its items replaced while the window is open
// (Open Recent); the keys of such items are only shown.
struct MenuItem {
  enum class Type { Command, Separator, Submenu };
  Type type = Type::Command;
  int id = kNoId;          // Command: the command it sends; Submenu: its id (kNoId: fixed)
  std::string text;        // shown text without the mnemonic mark
  int mnemonic = -1;       // index in `text` of the underlined character (-1: none)
  std::string keys;        // Command: its shortcuts
  std::vector<MenuItem> items;  // Submenu: its items
  std::string ShownKeys() const;  // the first shortcut as a menu shows it ("Ctrl+Shift+Z"), or ""
};
MenuItem MenuCommand(int id, std::string markedText, std::string keys = {});
MenuItem MenuSeparator();
MenuItem Submenu(std::string markedText, std::vector<MenuItem> items, int id = kNoId);

struct Template {
  std::string caption;
  int widthDu = 0, heightDu = 0;  // initial size in dialog units
  bool mainWindow = false;        // minimise and maximise boxes; a main window
  std::vector<ControlTemplate> controls;
  std::vector<ShortcutTemplate> shortcuts;
  std::vector<MenuItem> menus;    // the menu bar's menus (submenus), left to right
  int statusFields = 0;           // a status bar with this many text fields (0: none)
  bool acceptFiles = false;       // files may be dropped on the window
  // The group boxes of one column (spanning one column) stand one under the
  // other at their own heights, whatever the rows of the other columns: the
  // rows only order them.
  bool stackColumns = false;

  Template() = default;
  Template(std::string caption, int widthDu, int heightDu);
  Template& Add(ControlTemplate c) { controls.push_back(std::move(c)); return *this; }
  Template& MainWindow() { mainWindow = true; return *this; }
  // "Ctrl+Z" sends `command`; several chords may be given, separated by ", "
  // ("Ctrl+Shift+Z, Ctrl+Y"). An unreadable chord is a programming error.
  Template& AddShortcut(std::string_view keys, int command, int onlyInControl = kNoId);
  // A menu of the menu bar ("&File"); its commands' keys become shortcuts.
  Template& Menu(std::string markedText, std::vector<MenuItem> items);
  // A status bar at the bottom: the first field takes the room the others leave.
  Template& StatusBar(int fields) { statusFields = fields; return *this; }
  Template& AcceptFiles() { acceptFiles = true; return *this; }
  Template& StackColumns() { stackColumns = true; return *this; }
};

}  // namespace dlg
