// File > Export CSV... and File > Import CSV... of the list window: the
// records as a spreadsheet table and a table back into them, through the
// same export and import as the batch mode (document/record_csv*.h). The
// export takes the selected rows when several are selected, else the rows a
// filter shows, else every record, and its dialog's title says which. The
// import asks for the table, then whether empty cells clear values and
// whether records the table does not name go; it is one undo step ("Import
// 42 changes from balance.csv"), and a table with faults changes nothing and
// lists every fault in the problems panel.
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "document/csv_table.h"
#include "editor_shell/file_dialogs.h"
#include "editor_shell/list_window_dlg.h"
#include "engine/files/document_save.h"
#include "engine/files/pending_file.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/plat_file.h"

namespace {

constexpr char kCsvFilter[] = "CSV Files (*.csv)\0*.csv\0All Files (*.*)\0*.*\0";

std::vector<dlg::FileFilter> CsvFilters() {
  return {{"CSV Files (*.csv)", "*.csv"}, {"All Files (*.*)", "*.*"}};
}

// The import's options: two check boxes.
class CImportCsvDlg : public dlg::Dialog {
 public:
  enum : int { IDC_WHAT = 1300, IDC_EMPTY_CLEARS = 1301, IDC_DELETE_MISSING = 1302, IDC_OK_BUTTON = 1303 };
  explicit CImportCsvDlg(const std::string& what) : dlg::Dialog(MakeTemplate(what)) {
    MapCommand(IDC_OK_BUTTON, [this] {
      options.emptyClears = GetCheck(IDC_EMPTY_CLEARS) != 0;
      options.deleteMissing = GetCheck(IDC_DELETE_MISSING) != 0;
      OnOK();
    });
  }
  CsvImportOptions options;

 private:
  static dlg::Template MakeTemplate(const std::string& what) {
    using namespace dlg;
    Template t("Import CSV", 220, 70);
    t.Add(Label(IDC_WHAT, what).At(0, 0));
    t.Add(CheckBox(IDC_EMPTY_CLEARS, "&Empty cells clear texts and token lists").At(1, 0));
    t.Add(CheckBox(IDC_DELETE_MISSING, "&Delete records the table does not name").At(2, 0));
    t.Add(Button(IDC_OK_BUTTON, "&OK").Default().Footer());
    t.Add(Button(IDCANCEL, "&Cancel").Footer());
    return t;
  }
};

// The table's name for the default file name: the document's, "csv" for its extension.
std::string TableName(const std::string& title) {
  const size_t dot = title.find_last_of('.');
  return (dot == std::string::npos || dot == 0 ? title : title.substr(0, dot)) + ".csv";
}

}  // namespace

std::vector<int> CListWindowDlg::SelectedRows() { return SelectedRecordRows(); }

void CListWindowDlg::OnExportCsv() {
  ListDocument& doc = Doc();
  // Which rows: several selected, else those a filter shows, else all.
  std::vector<int> rows = SelectedRows();
  std::string which;
  bool all = false;
  auto count = [&](size_t n) {
    return FormatRecordCount(static_cast<int>(n), profile_.recordNoun, profile_.recordNounPlural);
  };
  if (rows.size() > 1) {
    which = "the selected " + count(rows.size());
  } else if (view_.Filtered()) {
    rows = view_.ViewOrder();
    which = "the " + count(rows.size()) + " shown";
  } else {
    all = true;
    which = "all " + count(static_cast<size_t>(doc.Count()));
  }
  std::sort(rows.begin(), rows.end());  // file order

  dlg::FileDialogRequest request;
  request.save = true;
  request.owner = this;
  request.title = "Export CSV: " + which;
  request.initialDir = DialogDirectory();
  request.initialName = TableName(doc.Title());
  request.filters = CsvFilters();
  request.defaultExt = "csv";
  std::string path;
  if (!dlg::RunFileDialog(request, path) || !PathFits(path)) return;
  const std::string table = doc.ExportCsv(all ? nullptr : &rows);
  PendingFile file;
  if (!file.Begin(path.c_str()) || !file.Write(table.data(), table.size()) || !file.Finish() || !file.Commit())
    ShowBox("ERROR!", DocumentWriteErrorText(FileNameOf(path).c_str(), errno));
}

void CListWindowDlg::OnImportCsv() {
  ListDocument& doc = Doc();
  std::string path, name;
  if (!RunOpenDialog(this, path, name, kCsvFilter, "Import CSV") || !PathFits(path)) return;
  CImportCsvDlg options("Import " + name + " into " + doc.Title() + ".");
  if (options.DoModal() != dlg::IDOK) return;

  std::string bytes;
  const int fd = platOpen(path.c_str(), PLAT_OPEN_READ_REGULAR);
  bool read = fd >= 0;
  if (read) {
    char buffer[1 << 16];
    long got = 0;
    while ((got = platRead(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
    read = got == 0;
    platClose(fd);
  }
  if (!read) {
    ShowBox("ERROR!", "Unable to read " + name + ".");
    return;
  }
  CsvTable table;
  CsvImportPlan plan;
  CsvImportError fault;
  if (!ReadCsv(bytes, &table, &fault.line, &fault.column, &fault.message, /*keepEmptyCells=*/false)) plan.errors.push_back(fault);
  else plan = doc.PlanCsvImport(table, options.options);
  if (!plan.errors.empty()) {
    // Every fault in the problems panel, as the batch mode prints them; the document stays as it was.
    std::vector<CheckProblem> problems;
    for (const CsvImportError& e : plan.errors) {
      CheckProblem p;
      p.file = name;
      p.line = e.line;
      p.key = e.key;
      p.section = name + ":" + std::to_string(e.line) + ":" + std::to_string(e.column);
      p.message = e.message;
      problems.push_back(std::move(p));
    }
    const std::string count = std::to_string(problems.size()) + (problems.size() == 1 ? " fault" : " faults");
    ShowProblems(std::move(problems), {}, "Not imported: " + count + " in " + name);
    return;
  }
  if (plan.Changes() == 0) {
    ShowBox(profile_.program, name + " changes nothing in " + doc.Title() + ".");
    return;
  }
  const int changes = plan.Changes();
  if (!doc.ApplyCsvImport(plan, "Import " + std::to_string(changes) + (changes == 1 ? " change" : " changes") +
                                    " from " + name))
    ShowBox("ERROR!", "Not enough memory to import " + name + ".");
}
