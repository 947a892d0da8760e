// The list window's File > Compare With...: another document of the kind
// chosen in the Open dialog, and the changes from it to the open document
// (document_diff.h) listed in the problems panel, one a row (the change,
// its record, its key, what changed and where). Choosing a change selects its
// record in the list; a double-click or Enter selects it and puts the focus
// on the list. While the panel shows the changes, every command compares
// again; Check or Hide Problems ends the comparison.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor_shell/file_dialogs.h"
#include "editor_shell/list_window_dlg.h"

namespace {

const char* ChangeName(DiffChange::Kind kind) {
  switch (kind) {
    case DiffChange::kAdded: return "added";
    case DiffChange::kRemoved: return "removed";
    case DiffChange::kChanged: return "changed";
    case DiffChange::kMoved: return "moved";
    case DiffChange::kForm: return "form";
  }
  return "";
}

std::string Place(const DiffPlace& at) { return at.line > 0 ? at.file + ":" + std::to_string(at.line) : std::string(); }

// What the message column says of a change: the values and where they are.
std::string ChangeMessage(const DiffChange& c) {
  switch (c.kind) {
    case DiffChange::kAdded: {
      const std::string at = Place(c.newAt);
      return "added" + (c.typeLabel.empty() ? std::string() : " (" + c.typeLabel + ")") +
             (at.empty() ? std::string() : " (" + at + ")");
    }
    case DiffChange::kRemoved: {
      const std::string at = Place(c.oldAt);
      return "removed" + (at.empty() ? std::string() : " (" + at + ")");
    }
    case DiffChange::kForm:
    case DiffChange::kChanged: {
      std::string where = Place(c.oldAt);
      const std::string n = Place(c.newAt);
      if (!n.empty()) where += (where.empty() ? "" : ", ") + n;
      return c.oldText + " -> " + c.newText + (where.empty() ? std::string() : " (" + where + ")");
    }
    case DiffChange::kMoved:
      return "moved from " + std::to_string(c.from) + " to " + std::to_string(c.to);
  }
  return std::string();
}

}  // namespace

void CListWindowDlg::OnCompareWith() {
  std::string path = comparePath_.empty() ? std::string() : FileNameOf(comparePath_), name;
  if (!RunOpenDialog(this, path, name, profile_.filter, "Compare With")) return;
  if (!PathFits(path)) return;
  CompareWith(path);
}

void CListWindowDlg::CompareWith(const std::string& path) {
  comparePath_ = path;
  FillChanges();
  if (comparePath_.empty()) return;  // not read: the box said why
  ShowItem(IDC_PROBLEMS, true);
  EnableCommand(IDC_HIDE_PROBLEMS, true);
  if (!changes_.empty()) {
    List(IDC_PROBLEMS).SelectRow(0);
    SelectProblemRecord();
  }
  SetFocusTo(changes_.empty() ? IDC_LIST : IDC_PROBLEMS);
  UpdateChrome();
}

void CListWindowDlg::FillChanges() {
  problemsStale_ = false;
  const std::string other = FileNameOf(comparePath_);
  std::string failure;
  std::vector<DiffChange> changes;
  if (!DiffWith(comparePath_, other, &changes, &failure)) {
    ShowBox(profile_.program, "Unable to compare with " + other + ": " + failure);
    comparePath_.clear();
    changes_.clear();
    OnHideProblems();
    return;
  }
  changes_ = std::move(changes);
  // The open document's record n is row n: each change but a removal names one.
  problems_.clear();
  problemRecords_.clear();
  for (const DiffChange& c : changes_) {
    int row = -1;
    if (c.kind != DiffChange::kRemoved) {
      const std::string& section = c.newAt.section;
      const size_t digits = section.find_first_of("0123456789");
      if (digits != std::string::npos) row = std::atoi(section.c_str() + digits) - 1;
    }
    problemRecords_.push_back(row >= 0 && row < Doc().Count() ? Doc().IdAt(row) : kNoRecord);
  }
  checkStatus_ = (changes_.empty() ? std::string("No changes") :
                  std::to_string(changes_.size()) + (changes_.size() == 1 ? " change" : " changes")) +
                 " from " + other;

  dlg::ListCtrl& list = List(IDC_PROBLEMS);
  const int chosen = list.GetSelected();
  list.SetRedraw(false);
  list.DeleteAllItems();
  for (size_t i = 0; i < changes_.size(); ++i) {
    const DiffChange& c = changes_[i];
    const int row = static_cast<int>(i);
    list.InsertItem(row, ChangeName(c.kind));
    list.SetItemText(row, 1, c.record);
    list.SetItemText(row, 2, c.key);
    list.SetItemText(row, 3, ChangeMessage(c));
  }
  list.SetRedraw(true);
  if (chosen >= 0 && !changes_.empty()) list.SelectRow(std::min(chosen, static_cast<int>(changes_.size()) - 1));
}
