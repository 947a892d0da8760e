// The list window's Check command and its problems panel: Tools > Check (F7)
// checks the open document (document_check.h) against the other document set
// with Tools > Set Gun File... (kept in the settings file), lists the problems
// below the list (severity, record, key, message) and counts them in the
// status bar. A double-click on a problem selects its record in the list,
// clearing a filter that hides it; Enter there opens its edit dialog.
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

}  // namespace

void CListWindowDlg::AddCheckPanel(dlg::Template& t, const ListWindowProfile& p) {
  using namespace dlg;
  // Below the list and the frames, across the window; hidden until the first
  // Check, so that the window looks as it always did until then.
  t.Add(ListView(IDC_PROBLEMS).At(6, 0).Span(1, 2).Height(70).Hidden());
  t.AddShortcut("Enter", IDC_EDIT_PROBLEM, IDC_PROBLEMS);
  std::vector<MenuItem> tools = {MenuCommand(IDC_CHECK, "&Check", "F7")};
  if (p.referenced != nullptr && p.referencedMenu != nullptr)
    tools.push_back(MenuCommand(IDC_SET_REFERENCED, p.referencedMenu));
  t.Menu("&Tools", std::move(tools));
}

void CListWindowDlg::PrepareCheckPanel() {
  dlg::ListCtrl& list = List(IDC_PROBLEMS);
  list.InsertColumn(0, "Severity", dlg::Align::Left, 55);
  list.InsertColumn(1, "Record", dlg::Align::Left, 90);
  list.InsertColumn(2, "Key", dlg::Align::Left, 100);
  list.InsertColumn(3, "Message", dlg::Align::Left, 400);
  LoadReferencedSetting();
}

// ---- the other document ----

void CListWindowDlg::LoadReferencedSetting() {
  referencedPath_.clear();
  if (profile_.referenced == nullptr) return;
  OptionIniFile ini;
  ini.iniOpen(SettingsPath().c_str(), 0, 0);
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
  if (!RunOpenDialog(this, path, name, profile_.referencedFilter)) return;
  if (!PathFits(path)) return;
  referencedPath_ = path;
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

void CListWindowDlg::OnCheck() {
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
  CheckReport report;
  CheckDocument(options, &report);

  checkStatus_ = ProblemCount(report) + unread;
  problems_ = std::move(report.problems);
  problemRecords_.clear();
  dlg::ListCtrl& list = List(IDC_PROBLEMS);
  list.SetRedraw(false);
  list.DeleteAllItems();
  for (size_t i = 0; i < problems_.size(); ++i) {
    const CheckProblem& p = problems_[i];
    const RecordId id = p.record >= 0 ? Doc().IdAt(p.record) : kNoRecord;
    problemRecords_.push_back(id);
    // The record as the list names it; a section that holds none by its name.
    std::string record = id != kNoRecord ? m_list.Ctrl().GetItemText(p.record, 0) : p.section;
    if (record.empty()) record = p.section;
    std::string message = p.message;
    if (p.line > 0) message += " (" + p.file + ":" + std::to_string(p.line) + ")";
    const int row = static_cast<int>(i);
    list.InsertItem(row, CheckSeverityName(p.severity));
    list.SetItemText(row, 1, record);
    list.SetItemText(row, 2, p.key);
    list.SetItemText(row, 3, message);
  }
  list.SetRedraw(true);
  ShowItem(IDC_PROBLEMS, true);
  if (!problems_.empty()) list.SelectRow(0);
  SetFocusTo(problems_.empty() ? IDC_LIST : IDC_PROBLEMS);
  UpdateChrome();
}

bool CListWindowDlg::SelectProblemRecord() {
  const int chosen = List(IDC_PROBLEMS).GetSelected();
  if (chosen < 0 || chosen >= static_cast<int>(problemRecords_.size())) return false;
  const int row = Doc().RowOf(problemRecords_[static_cast<size_t>(chosen)]);
  if (row < 0) return false;  // a problem of no record, or a record since deleted
  if (m_list.Ctrl().ViewRow(row) < 0) {
    // A filter hides the record: cleared, so that the record shows.
    SetItemText(IDC_FILTER, "");
    if (HasItem(IDC_TYPE_FILTER)) SetSelection(IDC_TYPE_FILTER, 0);
    OnFilterChanged();
  }
  m_list.SelectRow(row);
  UpdateChrome();
  return true;
}

void CListWindowDlg::OnEditProblem() {
  if (!SelectProblemRecord()) return;
  OnEditRecord();
  UpdateChrome();
}
