// The list window's Check command and its problems panel: Tools > Check (F7)
// checks the open document (document_check.h) against the other document set
// with Tools > Set Gun File... (kept in the settings file), lists the problems
// below the list (severity, record, key, message) and counts them in the
// status bar. Choosing a problem (a click, the arrow keys) selects its record
// in the list; a double-click or Enter opens its edit dialog. While the panel
// shows, every command checks the document again, so that it never lists a
// problem that an edit, an undo or a redo has mended; Esc in the panel or
// Tools > Hide Problems closes it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_shell/file_dialogs.h"
#include "editor_shell/list_window_dlg.h"
#include "editor_shell/settings_text.h"
#include "engine/files/option_ini_file.h"
#include "platform/plat_file.h"

namespace {

std::string Counted(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// "No problems", "3 problems" (the panel tells errors from warnings; the
// status bar has little room).
std::string ProblemCount(const CheckReport& report) {
  if (report.problems.empty()) return "No problems";
  return Counted(static_cast<int>(report.problems.size()), "problem");
}

// Problems of the file as it was read that no change to the records mends:
// what the read dropped or could not take in. While the document differs
// from its file they are listed from the file, marked, until a save or an
// open.
bool FromTheFileAsRead(CheckCode code) {
  switch (code) {
    case CHECK_SECTION_GAP:
    case CHECK_SECTION_TYPE:
    case CHECK_SECTION_FOREIGN:
    case CHECK_INCLUDE_MISSING:
    case CHECK_DUPLICATE_DROPPED:
    case CHECK_KEY_AFTER_DIRECTIVE:
    case CHECK_KEY_BEFORE_SECTION:
    case CHECK_SAVE_INTERRUPTED:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CListWindowDlg::AddCheckPanel(dlg::Template& t, const ListWindowProfile& p) {
  using namespace dlg;
  // Below the list and the frames, across the window; hidden until the first
  // Check, so that the window looks as it always did until then.
  // It keeps its height: the list above takes the room when the window grows.
  ControlTemplate panel = ListView(IDC_PROBLEMS).At(6, 0).Span(1, 2).Height(70).Hidden();
  panel.stretch = false;
  t.Add(panel);
  t.AddShortcut("Enter", IDC_EDIT_PROBLEM, IDC_PROBLEMS);
  t.AddShortcut("Esc", IDC_HIDE_PROBLEMS, IDC_PROBLEMS);
  std::vector<MenuItem> tools = {MenuCommand(IDC_CHECK, "&Check", "F7"), MenuCommand(IDC_HIDE_PROBLEMS, "&Hide Problems")};
  if (p.referenced != nullptr && p.referencedMenu != nullptr)
    tools.push_back(MenuCommand(IDC_SET_REFERENCED, p.referencedMenu));
  t.Menu("&Tools", std::move(tools));
}

void CListWindowDlg::PrepareCheckPanel() {
  dlg::ListCtrl& list = List(IDC_PROBLEMS);
  list.SetWholeRowHits(true);  // a click anywhere across a problem chooses it
  list.InsertColumn(0, "Severity", dlg::Align::Left, 55);
  list.InsertColumn(1, "Record", dlg::Align::Left, 90);
  list.InsertColumn(2, "Key", dlg::Align::Left, 100);
  // The last column takes the rest of the width: a long message is cut, with
  // its whole text as the tooltip, rather than scrolling the panel sideways.
  list.InsertColumn(3, "Message", dlg::Align::Left, 120);
  EnableCommand(IDC_HIDE_PROBLEMS, false);
  LoadReferencedSetting();
}

// ---- the other document ----

void CListWindowDlg::LoadReferencedSetting() {
  referencedPath_.clear();
  if (profile_.referenced == nullptr) return;
  OptionIniFile ini;
  ReadSettings(ini, SettingsPath().c_str());
  char value[PLAT_MAX_PATH];
  ini.iniGetString(profile_.program, profile_.referenced->settingsKey, "", value, sizeof value, INI_CASE_KEEP);
  ini.iniClose();
  if (value[0] == '\0') return;
  // As the batch check reads it: relative to the start directory, or absolute.
  std::filesystem::path path(value);
  if (path.is_relative()) path = std::filesystem::path(startDirectory_) / path;
  referencedPath_ = path.lexically_normal().string();
}

void CListWindowDlg::OnSetReferenced() {
  if (profile_.referenced == nullptr) return;
  std::string path = referencedPath_.empty() ? std::string() : FileNameOf(referencedPath_), name;
  // The dialog says what it is for: the menu item's text ("Set Gun File").
  std::string title;
  for (const char* c = profile_.referencedMenu; c != nullptr && *c != '\0'; ++c)
    if (*c != '&') title += *c;
  while (!title.empty() && title.back() == '.') title.pop_back();
  if (!RunOpenDialog(this, path, name, profile_.referencedFilter, title.c_str())) return;
  if (!PathFits(path)) return;
  referencedPath_ = path;
  problemsStale_ = true;
  SettingsText text;
  const std::string settings = SettingsPath();
  if (text.Load(settings)) text.Set(profile_.program, profile_.referenced->settingsKey, referencedPath_);
  if (!text.Save())
    ShowBox("Warning", "Unable to write " + settings + ": the " + profile_.referencedLabel +
                           " is set for this session only.");
}

std::vector<std::string> CListWindowDlg::ReadReferencedNames() const {
  if (profile_.referenced == nullptr || profile_.referenced->readNames == nullptr || referencedPath_.empty()) return {};
  CheckNameSet names;
  std::string failure;
  if (!profile_.referenced->readNames(referencedPath_.c_str(), FileNameOf(referencedPath_), &names, &failure))
    return {};
  return names.Names();
}

std::string CListWindowDlg::ReferencedStatus() const {
  if (profile_.referenced == nullptr || profile_.referencedLabel == nullptr) return std::string();
  // The file's name only: the status bar is shared with the document's path.
  return std::string(profile_.referencedLabel) + ": " + (referencedPath_.empty() ? "none" : FileNameOf(referencedPath_));
}

// ---- Check ----

void CListWindowDlg::NoteFileBound() {
  problemsStale_ = true;
  fileRecords_.clear();
  for (int row = 0; row < Doc().Count(); ++row) fileRecords_.push_back(Doc().IdAt(row));
  fileProblems_.clear();
  fileProblemRecords_.clear();
  fileProblemsFound_ = false;
}

void CListWindowDlg::FillProblems() {
  problemsStale_ = false;
  if (!comparePath_.empty()) {
    FillChanges();
    return;
  }
  CheckNameSet names;
  DocumentCheckOptions options;
  options.fileName = HasFile() ? Title() : std::string();
  std::string unread;
  if (profile_.referenced != nullptr && profile_.referenced->readNames != nullptr && !referencedPath_.empty()) {
    std::string failure;
    if (profile_.referenced->readNames(referencedPath_.c_str(), FileNameOf(referencedPath_), &names, &failure))
      options.external = &names;
    else
      unread = "; " + FileNameOf(referencedPath_) + " not read: " + failure;
  }
  // The document unchanged since it was read or saved is checked as its
  // file, with lines and what the reader limits or drops; otherwise its
  // records as a save would write them.
  CheckReport report;
  const bool asFile = HasFile() && !IsModified() && CheckFile(options, &report);
  if (!asFile) CheckRecords(options, &report);
  problems_ = std::move(report.problems);
  problemRecords_.clear();
  for (const CheckProblem& p : problems_) problemRecords_.push_back(p.record >= 0 ? Doc().IdAt(p.record) : kNoRecord);
  const size_t asOpenedFrom = problems_.size();
  if (HasFile() && !asFile) {
    if (!fileProblemsFound_) {
      fileProblemsFound_ = true;
      CheckReport file;
      if (CheckFile(options, &file)) {
        for (CheckProblem& p : file.problems) {
          if (!FromTheFileAsRead(p.code)) continue;
          fileProblemRecords_.push_back(p.record >= 0 && p.record < static_cast<int>(fileRecords_.size())
                                            ? fileRecords_[static_cast<size_t>(p.record)]
                                            : kNoRecord);
          fileProblems_.push_back(std::move(p));
        }
      }
    }
    problems_.insert(problems_.end(), fileProblems_.begin(), fileProblems_.end());
    problemRecords_.insert(problemRecords_.end(), fileProblemRecords_.begin(), fileProblemRecords_.end());
  }
  report.problems = problems_;
  checkStatus_ = ProblemCount(report) + unread;
  ShowProblemRows(asOpenedFrom);
}

void CListWindowDlg::ShowProblemRows(size_t asOpenedFrom) {
  dlg::ListCtrl& list = List(IDC_PROBLEMS);
  const int chosen = list.GetSelected();
  list.SetRedraw(false);
  list.DeleteAllItems();
  for (size_t i = 0; i < problems_.size(); ++i) {
    const CheckProblem& p = problems_[i];
    const int recordRow = Doc().RowOf(problemRecords_[i]);
    // The record as the list names it; a section that holds none by its name.
    std::string record = recordRow >= 0 ? m_list.Ctrl().GetItemText(recordRow, 0) : p.section;
    if (record.empty()) record = p.section;
    std::string where = p.line > 0 ? p.file + ":" + std::to_string(p.line) : std::string();
    if (i >= asOpenedFrom) where += std::string(where.empty() ? "" : ", ") + "in the file as opened";
    const std::string message = where.empty() ? p.message : p.message + " (" + where + ")";
    const int row = static_cast<int>(i);
    list.InsertItem(row, CheckSeverityName(p.severity));
    list.SetItemText(row, 1, record);
    list.SetItemText(row, 2, p.key);
    list.SetItemText(row, 3, message);
  }
  list.SetRedraw(true);
  if (chosen >= 0 && !problems_.empty()) list.SelectRow(std::min(chosen, static_cast<int>(problems_.size()) - 1));
}

void CListWindowDlg::OnCheck() {
  comparePath_.clear();
  changes_.clear();
  FillProblems();
  ShowProblemPanel();
}

void CListWindowDlg::ShowProblems(std::vector<CheckProblem> problems, std::vector<RecordId> records,
                                  std::string status) {
  problems_ = std::move(problems);
  problemRecords_ = std::move(records);
  problemRecords_.resize(problems_.size(), kNoRecord);
  checkStatus_ = std::move(status);
  problemsStale_ = false;
  List(IDC_PROBLEMS).SelectRow(-1);
  ShowProblemRows(problems_.size());
  ShowProblemPanel();
}

void CListWindowDlg::ShowProblemPanel() {
  ShowItem(IDC_PROBLEMS, true);
  EnableCommand(IDC_HIDE_PROBLEMS, true);
  // The first problem chosen, its record selected: F7 then Enter opens it.
  if (!problems_.empty()) {
    List(IDC_PROBLEMS).SelectRow(0);
    SelectProblemRecord();
  }
  SetFocusTo(problems_.empty() ? IDC_LIST : IDC_PROBLEMS);
  UpdateChrome();
}

void CListWindowDlg::RecheckProblems() {
  // Only what changed the records or their file is checked again: a large
  // document's check takes a moment.
  if (problemsStale_ && IsOpen() && IsItemVisible(IDC_PROBLEMS)) FillProblems();
}

void CListWindowDlg::OnHideProblems() {
  if (!IsItemVisible(IDC_PROBLEMS)) return;
  ShowItem(IDC_PROBLEMS, false);
  EnableCommand(IDC_HIDE_PROBLEMS, false);
  checkStatus_.clear();
  comparePath_.clear();
  changes_.clear();
  FocusList();
  UpdateChrome();
}

bool CListWindowDlg::SelectProblemRecord() {
  const int chosen = List(IDC_PROBLEMS).GetSelected();
  if (chosen < 0 || chosen >= static_cast<int>(problemRecords_.size())) return false;
  const RecordId id = problemRecords_[static_cast<size_t>(chosen)];
  const int row = Doc().RowOf(id);
  if (row < 0) return false;  // a problem of no record, or a record since deleted
  if (m_list.Ctrl().ViewRow(row) < 0) {
    // The filter stays; the record it hides shows, as a new record does,
    // until the filter changes.
    view_.Pin(id);
    ApplyView();
  }
  m_list.SelectRow(row);  // and scrolled into view
  UpdateChrome();
  return true;
}

void CListWindowDlg::OnEditProblem() {
  if (!comparePath_.empty()) {
    // A change: its record selected, the focus on the list.
    if (SelectProblemRecord()) FocusList();
    return;
  }
  if (!SelectProblemRecord()) return;
  OnEditRecord();
  RecheckProblems();
  UpdateChrome();
}
