// What the list window has round its list and buttons: the menu bar (every
// command of the buttons with its shortcut, Undo and Redo named after their
// step, Open Recent, About), the title "<document>[*] - <program>" with the
// modified mark, the status bar (path, record count, selected row, why the
// moves are off under a filter or sort), which
// commands can act, the recent-files list in the settings file, and files
// dropped on the window.
#include <string>
#include <vector>

#include "editor_shell/list_window_dlg.h"
#include "platform/dialog/dialog_host.h"
#include "platform/plat_file.h"

#ifndef EDITORS_VERSION
#define EDITORS_VERSION "unknown"
#endif

namespace {

// A text shown in a menu as it is: '&' doubled, so that it marks no mnemonic.
std::string MenuLiteral(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

// Why Move Up and Move Down are off, while the view is filtered or sorted.
std::string ViewNote(const RecordViewModel& view) {
  if (view.InFileOrder()) return std::string();
  const char* why = view.Filtered() && view.Sorted() ? "filtered and sorted" : view.Filtered() ? "filtered" : "sorted";
  return std::string("Move Up/Down off while ") + why;
}

}  // namespace

std::string FileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FormatRecordCount(int count, const char* noun, const char* plural) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (count < 0) grouped.insert(0, "-");
  const char* word = count == 1 ? noun : plural;
  return word != nullptr && *word != '\0' ? grouped + " " + word : grouped;
}

void CListWindowDlg::AddChrome(dlg::Template& t, const ListWindowProfile& p) {
  using namespace dlg;
  // The menu bar's own mnemonics must not repeat a button's: "&Edit Weapon"
  // has E, so the Edit menu opens with Alt+I.
  t.Menu("&File", {
      MenuCommand(IDC_FILE_NEW, "&New", "Ctrl+N"),
      MenuCommand(IDC_FILE_OPEN, "&Open...", "Ctrl+O"),
      Submenu("Open &Recent", {}, IDC_RECENT_MENU),
      MenuSeparator(),
      MenuCommand(IDC_FILE_SAVE, "&Save", "Ctrl+S"),
      MenuCommand(IDC_FILE_SAVE_AS, "Save &As...", "Ctrl+Shift+S"),
      MenuSeparator(),
      MenuCommand(IDC_EXPORT_CSV, "&Export CSV..."),
      MenuCommand(IDC_IMPORT_CSV, "&Import CSV..."),
      MenuCommand(IDC_COMPARE_WITH, "Co&mpare With..."),
      MenuSeparator(),
      MenuCommand(IDC_CLOSE, "&Close", "Ctrl+W"),
      MenuCommand(IDC_QUIT, "&Quit", "Ctrl+Q"),
  });
  // The record commands keep their buttons' texts and mnemonics.
  t.Menu("Ed&it", {
      MenuCommand(IDC_UNDO, "&Undo", "Ctrl+Z"),
      MenuCommand(IDC_REDO, "&Redo", "Ctrl+Shift+Z, Ctrl+Y"),
      MenuSeparator(),
      MenuCommand(IDC_NEW_RECORD, p.newLabel, "Ctrl+Shift+N, Insert"),
      MenuCommand(IDC_MENU_EDIT_RECORD, p.editLabel, "F2, Ctrl+E"),
      MenuCommand(IDC_MENU_COPY_RECORD, p.copyLabel, "Ctrl+D"),
      MenuCommand(IDC_MENU_DELETE_RECORD, p.deleteLabel, "Delete"),
      MenuCommand(IDC_SET_FIELD, "&Set Field...", "Ctrl+Shift+E"),
      MenuSeparator(),
      MenuCommand(IDC_COPY_ROWS, "Cop&y Rows", "Ctrl+C"),
      MenuCommand(IDC_SELECT_ALL, "Select &All", "Ctrl+A"),
      MenuSeparator(),
      MenuCommand(IDC_MENU_MOVE_UP, "Move U&p", "Ctrl+Up"),
      MenuCommand(IDC_MENU_MOVE_DOWN, "Move Dow&n", "Ctrl+Down"),
      MenuSeparator(),
      MenuCommand(IDC_FIND, "&Find", "Ctrl+F"),
  });
  t.Menu("&View", {MenuCommand(IDC_COLUMNS, "&Columns...")});
  AddCheckPanel(t, p);
  t.Menu("&Help", {MenuCommand(IDC_ABOUT, "&About")});
  t.StatusBar(kStatusFields);
  t.AcceptFiles();
}

void CListWindowDlg::UpdateChrome() {
  if (!IsOpen()) return;
  const ListDocument& doc = Doc();
  // The title the prompts use stays the document's; the window adds the
  // mark and the program.
  SetCaption(EscapeTitleMark(doc.Title()) + "[*] - " + profile_.program);
  SetModified(doc.IsModified());

  const int count = m_list.GetItemCount();
  const int row = m_list.GetSelectedCount() != 0 ? m_list.GetSelectedRow() : -1;
  SetStatusText(kStatusPath, doc.HasFile() ? doc.FilePath() : "not saved");
  const std::string total = FormatRecordCount(doc.Count(), profile_.recordNoun, profile_.recordNounPlural);
  // A filtered view says how many rows it shows: "12 of 1,234 weapons shown".
  SetStatusText(kStatusCount, view_.Filtered()
                                  ? FormatRecordCount(m_list.Ctrl().ViewCount(), "", "") + " of " + total + " shown"
                                  : total);
  SetStatusText(kStatusView, ViewNote(view_));
  // One row: its number; several: "3 of 120 weapons selected" (of all records).
  const int selected = m_list.GetSelectedCount();
  SetStatusText(kStatusRow, selected > 1 ? FormatRecordCount(selected, "", "") + " of " + total + " selected"
                            : row >= 0   ? "row " + std::to_string(row + 1)
                                         : std::string());
  SetStatusText(kStatusCheck, checkStatus_);
  SetStatusText(kStatusReferenced, ReferencedStatus());

  // A menu command (and its keys) is offered only when it can act; the
  // buttons keep their state.
  const bool hasRow = row >= 0;
  EnableCommand(IDC_MENU_EDIT_RECORD, hasRow);
  EnableCommand(IDC_MENU_COPY_RECORD, hasRow);
  EnableCommand(IDC_MENU_DELETE_RECORD, hasRow);
  EnableCommand(IDC_SET_FIELD, hasRow);
  EnableCommand(IDC_COPY_ROWS, hasRow);
  // The moves work in file order on one row: off while the view is filtered
  // or sorted (the status bar says so) and with several rows selected.
  const bool canMove = hasRow && selected == 1 && view_.InFileOrder();
  EnableCommand(IDC_MENU_MOVE_UP, canMove && row > 0);
  EnableCommand(IDC_MENU_MOVE_DOWN, canMove && row + 1 < count);
  EnableCommand(IDC_UNDO, doc.CanUndo());
  EnableCommand(IDC_REDO, doc.CanRedo());
  SetMenuText(IDC_UNDO, doc.CanUndo() ? "&Undo " + MenuLiteral(doc.UndoName()) : "&Undo");
  SetMenuText(IDC_REDO, doc.CanRedo() ? "&Redo " + MenuLiteral(doc.RedoName()) : "&Redo");
  EnableCommand(IDC_RECENT_MENU, !recent_.Paths().empty());
  EnableCommand(IDC_EXPORT_CSV, count > 0);
}

// ---- recent files ----

std::string CListWindowDlg::SettingsPath() const {
  std::string name = profile_.settingsFile;
  if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) name.erase(0, 2);
  return startDirectory_ + "/" + name;
}

std::string CListWindowDlg::DialogDirectory() const {
  PlatFileStatus status;
  const std::string& target = Doc().TargetDirectory();
  if (!target.empty() && platStat(target.c_str(), &status) == 0 && status.isDirectory) return target;
  return startDirectory_;
}

void CListWindowDlg::ShowRecentMenu() {
  std::vector<dlg::MenuItem> items;
  const std::vector<std::string>& paths = recent_.Paths();
  for (size_t i = 0; i < paths.size(); ++i) {
    // "&1 /home/me/weapons.ini" ... "1&0 ...": the digit is its mnemonic.
    const std::string number = std::to_string(i + 1);
    const std::string marked = number.size() == 1 ? "&" + number : number.substr(0, 1) + "&" + number.substr(1);
    items.push_back(dlg::MenuCommand(IDC_RECENT_FIRST + static_cast<int>(i), marked + " " + MenuLiteral(paths[i])));
  }
  if (!items.empty()) items.push_back(dlg::MenuSeparator());
  items.push_back(dlg::MenuCommand(IDC_RECENT_CLEAR, "&Clear Menu"));
  SetMenuItems(IDC_RECENT_MENU, std::move(items));
}

void CListWindowDlg::RememberFile(const std::string& path) {
  recent_.Add(path);
  recent_.Save(SettingsPath().c_str());
  ShowRecentMenu();
}

void CListWindowDlg::OnOpenRecent(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.Paths().size())) return;
  const std::string path = recent_.Paths()[static_cast<size_t>(index)];
  PlatFileStatus status;
  if (platStat(path.c_str(), &status) != 0 || status.isDirectory) {
    // Known before anything is asked: a file that is gone leaves the list.
    recent_.Remove(path);
    recent_.Save(SettingsPath().c_str());
    ShowRecentMenu();
    ShowBox(profile_.program, path + " no longer exists. It has been removed from the Open Recent menu.");
    return;
  }
  if (!SaveChangesFlow()) return;
  OpenFile(path, FileNameOf(path));
}

void CListWindowDlg::OnClearRecent() {
  recent_.Clear();
  recent_.Save(SettingsPath().c_str());
  ShowRecentMenu();
}

// ---- drops and About ----

void CListWindowDlg::OnDropFiles() {
  const std::vector<std::string> files = DroppedFiles();
  if (files.empty()) return;
  // One document at a time: the first file dropped, through Open's flow.
  if (!SaveChangesFlow()) return;
  OpenFile(files.front(), FileNameOf(files.front()));
}

void CListWindowDlg::OnAbout() {
  std::string text = std::string(profile_.program) + "\nVersion " + EDITORS_VERSION;
  const std::string toolkit = dlg::CurrentHost().ToolkitVersion();
  if (!toolkit.empty()) text += "\n" + toolkit;
  text += "\n" + std::string(profile_.maker);
  dlg::MessageBox(this, text, std::string("About ") + profile_.program, dlg::MB_OK);
}
