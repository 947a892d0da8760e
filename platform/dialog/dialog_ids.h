// The dialog framework's fixed numbers: the commands every dialog knows
// (OK, Cancel and the answers of message boxes), message-box styles, and
// the notifications a control sends its dialog.
#pragma once

namespace dlg {

inline constexpr int IDOK = 1;       // the Enter key's OK command (when no button is default)
inline constexpr int IDCANCEL = 2;   // Cancel button, Esc, the window's close box
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int kNoId = -1;     // controls nobody addresses (labels); may repeat

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_BUTTONMASK = 0xF;
inline constexpr unsigned MB_ICONMASK = 0xF0;

enum class Notify {
  Click,        // list view: a click (after the selection changed)
  DoubleClick,  // list view: a double-click (after the first click's work)
  SetFocus,     // any control got the keyboard focus
  KillFocus,    // any control lost it
  SelChange,    // drop-down or list view: the user changed the selection
  Change,       // edit field: the user changed the text
  HeaderClick,  // list view: a click on a column header (ListCtrl::ClickedColumn)
  DropFiles,    // the window (id kNoId): files were dropped on it (Dialog::DroppedFiles)
  HeaderMenu,   // list view: a right-click on its header (ListCtrl::ClickedColumn; -1: past the columns)
  ColumnMoved,  // list view: a header dragged to another place (ListCtrl::MovedColumn)
};

}  // namespace dlg
