#include "editor_shell/list_window_dlg.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "editor_shell/app_engine.h"
#include "editor_shell/application_state.h"
#include "editor_shell/editor_settings.h"
#include "editor_shell/file_dialogs.h"
#include "platform/dialog/dialog_host.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"

namespace {

// The binary data file of a text data file: the name with the extension "dat".
std::string BinaryFileOf(const std::string& path) {
  std::vector<char> binary(PLAT_MAX_PATH, '\0');
  if (!fmgSetFileExtension(path.c_str(), "dat", binary.data(), binary.size())) return std::string();
  return binary.data();
}

}  // namespace

std::string FormatListNumber(double value, int decimals) {
  char buffer[512];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 decimals);
  if (ec != std::errc()) return std::string();
  std::string text(buffer, end);
  // A value that rounds to zero shows no sign: -0 and -0.4 show "0".
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

std::string CommandLinePath(const std::string& startDirectory, const std::string& argument) {
  return (std::filesystem::path(startDirectory) / argument).lexically_normal().string();
}

CListWindowDlg::CListWindowDlg(const ListWindowProfile& profile)
    : dlg::Dialog(MakeTemplate(profile)), profile_(profile), placement_(*this) {
  // After a command (and the dialogs it runs) the keyboard works on the list
  // at once: the focus goes back to it. A command that needs a row does
  // nothing without a selection. The problems panel, the title, status bar
  // and menus then show what the command changed.
  auto thenList = [this](void (CListWindowDlg::*command)(), bool needsRow) {
    return [this, command, needsRow] {
      if (needsRow && m_list.GetSelectedCount() == 0) return;
      (this->*command)();
      RecheckProblems();
      FocusList();
      UpdateChrome();
    };
  };
  MapCommand(IDC_NEW_RECORD, thenList(&CListWindowDlg::OnNewRecord, false));
  const struct {
    int button, menu;
    void (CListWindowDlg::*command)();
  } rowCommands[] = {
      {IDC_EDIT_RECORD, IDC_MENU_EDIT_RECORD, &CListWindowDlg::OnEditSelected},
      {IDC_COPY_RECORD, IDC_MENU_COPY_RECORD, &CListWindowDlg::OnCopyRecord},
      {IDC_DELETE_RECORD, IDC_MENU_DELETE_RECORD, &CListWindowDlg::OnDeleteRecord},
      {IDC_MOVE_UP, IDC_MENU_MOVE_UP, &CListWindowDlg::OnMoveUp},
      {IDC_MOVE_DOWN, IDC_MENU_MOVE_DOWN, &CListWindowDlg::OnMoveDown},
  };
  for (const auto& c : rowCommands) {
    MapCommand(c.button, thenList(c.command, true));
    MapCommand(c.menu, thenList(c.command, true));
  }
  MapCommand(IDC_FILE_NEW, thenList(&CListWindowDlg::OnFileNew, false));
  MapCommand(IDC_FILE_OPEN, thenList(&CListWindowDlg::OnFileOpen, false));
  MapCommand(IDC_FILE_SAVE, thenList(&CListWindowDlg::OnFileSave, false));
  MapCommand(IDC_FILE_SAVE_AS, thenList(&CListWindowDlg::OnFileSaveAs, false));
  MapCommand(IDC_EXPORT_CSV, thenList(&CListWindowDlg::OnExportCsv, false));
  MapCommand(IDC_IMPORT_CSV, thenList(&CListWindowDlg::OnImportCsv, false));
  MapCommand(IDC_UNDO, thenList(&CListWindowDlg::OnUndo, false));
  MapCommand(IDC_REDO, thenList(&CListWindowDlg::OnRedo, false));
  MapCommand(IDC_QUIT, [this] { OnCommand(IDC_CLOSE); });
  MapCommand(IDC_SET_FIELD, thenList(&CListWindowDlg::OnSetFieldCommand, true));
  MapCommand(IDC_COPY_ROWS, [this] { OnCopyRows(); });
  MapCommand(IDC_SELECT_ALL, [this] {
    OnSelectAll();
    UpdateChrome();
  });
  MapCommand(IDC_ABOUT, thenList(&CListWindowDlg::OnAbout, false));
  MapCommand(IDC_RECENT_CLEAR, thenList(&CListWindowDlg::OnClearRecent, false));
  for (int i = 0; i < RecentFiles::kMaximum; ++i) {
    MapCommand(IDC_RECENT_FIRST + i, [this, i] {
      OnOpenRecent(i);
      RecheckProblems();
      FocusList();
      UpdateChrome();
    });
  }
  MapNotify(dlg::kNoId, dlg::Notify::DropFiles, [this] {
    OnDropFiles();
    RecheckProblems();
    FocusList();
    UpdateChrome();
  });
  MapNotify(IDC_LIST, dlg::Notify::Click, [this] {
    SelectionRule();
    UpdateChrome();
  });
  MapNotify(IDC_LIST, dlg::Notify::SetFocus, [this] {
    SelectionRule();
    UpdateChrome();
  });
  MapNotify(IDC_LIST, dlg::Notify::SelChange, [this] { UpdateChrome(); });
  MapNotify(IDC_LIST, dlg::Notify::DoubleClick, [this] { OnListDoubleClick(); });
  MapNotify(IDC_LIST, dlg::Notify::HeaderClick, [this] { OnHeaderClick(); });
  MapNotify(IDC_LIST, dlg::Notify::HeaderMenu, [this] { OnColumns(); });
  MapNotify(IDC_LIST, dlg::Notify::ColumnMoved, [this] { OnColumnMoved(); });
  MapCommand(IDC_COLUMNS, [this] { OnColumns(); });
  MapNotify(IDC_FILTER, dlg::Notify::Change, [this] { OnFilterChanged(); });
  MapNotify(IDC_TYPE_FILTER, dlg::Notify::SelChange, [this] { OnFilterChanged(); });
  MapCommand(IDC_FIND, [this] { OnFind(); });
  MapCommand(IDC_CLEAR_FILTER, [this] { OnClearFilter(); });
  MapCommand(IDC_CHECK, [this] { OnCheck(); });
  MapCommand(IDC_SET_REFERENCED, [this] {
    OnSetReferenced();
    RecheckProblems();
    UpdateChrome();
  });
  // Choosing a problem selects its record; a double-click or Enter opens it.
  MapNotify(IDC_PROBLEMS, dlg::Notify::SelChange, [this] { SelectProblemRecord(); });
  MapNotify(IDC_PROBLEMS, dlg::Notify::Click, [this] { SelectProblemRecord(); });
  MapNotify(IDC_PROBLEMS, dlg::Notify::DoubleClick, [this] { OnEditProblem(); });
  MapCommand(IDC_EDIT_PROBLEM, [this] { OnEditProblem(); });
  MapCommand(IDC_COMPARE_WITH, [this] { OnCompareWith(); });
  MapCommand(IDC_HIDE_PROBLEMS, [this] { OnHideProblems(); });
}

CListWindowDlg::~CListWindowDlg() = default;

dlg::Template CListWindowDlg::MakeTemplate(const ListWindowProfile& p) {
  using namespace dlg;
  // The list fills the left column under the two labels; the buttons stand
  // in three frames on the right: list commands, moves, document commands.
  // The frames keep their natural heights, one under the other.
  Template t(p.program, 370, 236);
  t.MainWindow();
  t.StackColumns();
  t.Add(Label(IDC_PROGRAM_LABEL, p.program).At(0, 0));
  t.Add(Label(IDC_MAKER_LABEL, p.maker).At(0, 1).AlignText(Align::Right));
  // The filter box (and the type drop-down) stand above the list, beside the
  // top of the first frame. The list spans the rows below; extra height goes
  // to its first row and to its last, under the frames: the list takes it.
  t.Add(GroupBox(IDC_FIND_FRAME, "").At(1, 0));
  t.Add(Edit(IDC_FILTER, "Find:").In(IDC_FIND_FRAME).At(0, 0).Width(p.typeChoiceCount > 0 ? 100 : 230).Named("Find"));
  if (p.typeChoiceCount > 0) t.Add(DropDown(IDC_TYPE_FILTER, "Type:").In(IDC_FIND_FRAME).At(0, 2).Width(70));
  t.Add(ListView(IDC_LIST).At(2, 0).Span(4, 1).Width(275).Height(176));
  t.Add(Label("").At(5, 0).Stretch());
  t.Add(GroupBox(IDC_RECORD_FRAME, "").At(1, 1).Span(2, 1));
  t.Add(Button(IDC_NEW_RECORD, p.newLabel).In(IDC_RECORD_FRAME).At(0, 0));
  t.Add(Button(IDC_EDIT_RECORD, p.editLabel).In(IDC_RECORD_FRAME).At(1, 0));
  t.Add(Button(IDC_COPY_RECORD, p.copyLabel).In(IDC_RECORD_FRAME).At(2, 0));
  t.Add(Button(IDC_DELETE_RECORD, p.deleteLabel).In(IDC_RECORD_FRAME).At(3, 0));
  t.Add(GroupBox(IDC_MOVE_FRAME, "").At(3, 1));
  t.Add(Button(IDC_MOVE_UP, "Move &Up").In(IDC_MOVE_FRAME).At(0, 0));
  t.Add(Button(IDC_MOVE_DOWN, "&Move Down").In(IDC_MOVE_FRAME).At(1, 0));
  t.Add(GroupBox(IDC_FILE_FRAME, "").At(4, 1));
  t.Add(Button(IDC_FILE_NEW, "&New").In(IDC_FILE_FRAME).At(0, 0));
  t.Add(Button(IDC_FILE_OPEN, "&Open").In(IDC_FILE_FRAME).At(1, 0));
  t.Add(Button(IDC_FILE_SAVE, "&Save").In(IDC_FILE_FRAME).At(2, 0));
  t.Add(Button(IDC_FILE_SAVE_AS, "Save &As").In(IDC_FILE_FRAME).At(3, 0));
  t.Add(Button(IDC_CLOSE, "C&lose").In(IDC_FILE_FRAME).At(4, 0));
  // The menus bind every command's keys, Undo's and Redo's included.
  AddChrome(t, p);
  t.AddShortcut("Esc", IDC_CLEAR_FILTER, IDC_FILTER);
  return t;
}

void CListWindowDlg::ShowBox(const std::string& caption, const std::string& text) {
  dlg::MessageBox(this, text, caption, dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
}

void CListWindowDlg::ShowMessage(const char* caption, const char* text) {
  ShowBox(caption != nullptr ? caption : "", text != nullptr ? text : "");
}

bool CListWindowDlg::OnInitDialog() {
  dlg::Dialog::OnInitDialog();
  if (!profile_.icon.Empty()) SetIcon(profile_.icon);

  g_hMainWnd = static_cast<dlg::Dialog*>(this);
  appSetMainWindow();

  placement_.Read();
  prompt_.Prepare(this, profile_.program);

  m_list.Attach(List(IDC_LIST));
  m_list.Ctrl().SetMultiSelect(true);
  m_list.Ctrl().SetHeaderClicks(true);
  m_list.Ctrl().SetHeaderMenu(true);
  m_list.Ctrl().SetColumnsMovable(true);
  if (HasItem(IDC_TYPE_FILTER)) {
    AddEntry(IDC_TYPE_FILTER, "All");
    for (int i = 0; i < profile_.typeChoiceCount; ++i) AddEntry(IDC_TYPE_FILTER, profile_.typeChoices[i].label);
    SetSelection(IDC_TYPE_FILTER, 0);
  }

  // The program never changes its current directory: names are taken from
  // the start directory, and each document's includes from its own folder.
  startDirectory_ = appGetApplicationState()->GetStartDirectory();
  if (startDirectory_.empty()) startDirectory_ = ".";
  PrepareFileDialogs(this, SettingsPath(), profile_.program, [this] { return DialogDirectory(); });
  recent_.Load(SettingsPath().c_str());
  ShowRecentMenu();
  PrepareCheckPanel();
  EditorSettings settings;
  const std::string settingsPath = SettingsPath();
  LoadEditorSettings(EditorSettingsFile{settingsPath.c_str(), profile_.program}, startDirectory_.c_str(), &settings);
  Doc().SetTargetDirectory(settings.targetDirectory);
  placement_.Restore(settings.x, settings.y, settings.width, settings.height, settings.maximized);
  // The columns chosen (`Columns`), else the profile's four; their widths.
  columnKeys_.clear();
  for (const ListColumnHeading& column : profile_.columns) columnKeys_.push_back(ProfileColumnKey(column));
  if (settings.hasColumns) {
    SetShownColumns(settings.columns);
  }
  ShowColumnHeaders(settings.columnWidths);

  NewDocument();
  // The keyboard works on the list from the start, not in the filter box.
  SetFocusTo(IDC_LIST);

  if (!commandLineFile_.empty()) {
    const std::string path = CommandLinePath(startDirectory_, commandLineFile_);
    OpenFile(path, FileNameOf(path));
  }
  UpdateChrome();
  return false;  // the focus is set
}

void CListWindowDlg::OnCommand(int id) {
  if (id == dlg::IDOK) return;  // the Enter key: the window stays open
  if (id == dlg::IDCANCEL) {    // Close, Quit, Esc, the close box
    if (!SaveChangesFlow()) {
      UpdateChrome();
      return;
    }
    EndDialog(dlg::IDCANCEL);
    return;
  }
  dlg::Dialog::OnCommand(id);
}

void CListWindowDlg::OnDestroy() {
  EditorSettings settings;
  settings.targetDirectory = Doc().TargetDirectory();
  placement_.GetPosition(&settings.x, &settings.y);
  const dlg::WindowPlacement& placed = placement_.Record();
  settings.width = placed.normal.Width();
  settings.height = placed.normal.Height();
  settings.maximized = placed.show == dlg::ShowState::Maximized;
  for (int c = 0; c < m_list.Ctrl().ColumnCount(); ++c) settings.columnWidths.push_back(m_list.Ctrl().GetColumn(c).width);
  if (columnsChosen_) {
    settings.hasColumns = true;
    settings.columns = columnKeys_;
  }
  const std::string settingsPath = SettingsPath();
  SaveEditorSettings(EditorSettingsFile{settingsPath.c_str(), profile_.program}, settings);
  Doc().DestroyRecords();
  if (g_hMainWnd == static_cast<dlg::Dialog*>(this)) g_hMainWnd = nullptr;
}

// ---- document ----

void CListWindowDlg::NewDocument() {
  Doc().NewDocument();
  NoteFileBound();
  ApplyView();
  UpdateChrome();
}

bool CListWindowDlg::PathFits(const std::string& path) {
  if (path.size() < PLAT_MAX_PATH) return true;
  ShowBox("ERROR!", "The path " + path + " is too long!");
  return false;
}

void CListWindowDlg::BindToFile(const std::string& path, const std::string& name) {
  Doc().BindToFile(path, name);
  Doc().MarkSaved();
  NoteFileBound();
  RememberFile(path);
  UpdateChrome();
}

RecordId CListWindowDlg::SelectedId() const {
  return m_list.GetSelectedCount() ? Doc().IdAt(m_list.GetSelectedRow()) : kNoRecord;
}

bool CListWindowDlg::OpenFile(const std::string& path, const std::string& name) {
  if (!PathFits(path)) return false;
  // Its includes are looked for in its folder (the read says where).
  DocumentReadNotes notes;
  // The rows go in as one change, shown once when they are all there.
  List(IDC_LIST).SetRedraw(false);
  const bool read = Doc().Read(path.c_str(), &notes);
  List(IDC_LIST).SetRedraw(true);
  if (!read) {
    ShowBox("ERROR!", !notes.refusal.empty() ? notes.refusal : "Unable to open " + NoteName(path) + " for reading!");
    return false;
  }
  BindToFile(path, name);
  ApplyView();
  m_list.SelectRow(m_list.Ctrl().ModelRow(0));
  const std::string warning = DocumentNotesWarning(notes, NoteName(name));
  if (!warning.empty()) ShowBox("Warning", warning);
  return true;
}

bool CListWindowDlg::MayReplaceBinaryFile(const std::string& path) {
  // The file dialog asked about the text file; the binary file beside it may
  // belong to another document. Only the document's own needs no question.
  const std::string binary = BinaryFileOf(path);
  PlatFileStatus there, own;
  if (binary.empty() || platStat(binary.c_str(), &there) != 0 || there.isDirectory) return true;
  if (HasFile() && platStat(BinaryFileOf(FilePath()).c_str(), &own) == 0 && own.device == there.device &&
      own.inode == there.inode) {
    return true;
  }
  // Named as the file that stands there (an S.DAT that the save would replace for s.ini).
  std::string found;
  const std::string& standing = platResolveExisting(binary.c_str(), &found) ? found : binary;
  const size_t cut = standing.find_last_of("/\\");
  const std::string name = cut == std::string::npos ? standing : standing.substr(cut + 1);
  return dlg::MessageBox(this, NoteName(name) + " already exists. Do you want to replace it?", "Save As",
                         dlg::MB_YESNO | dlg::MB_ICONEXCLAMATION) == dlg::IDYES;
}

bool CListWindowDlg::SaveAsFlow(const std::string& initialName) {
  std::string path = initialName, name;
  if (!RunSaveDialog(this, path, name, profile_.filter, profile_.defaultExtension)) return false;
  if (!PathFits(path)) return false;
  if (!MayReplaceBinaryFile(path)) return false;
  if (!Doc().Write(path.c_str(), this)) return false;
  BindToFile(path, name);
  return true;
}

bool CListWindowDlg::SaveChangesFlow() {
  switch (prompt_.Ask(Title().c_str(), IsModified())) {
    case dlg::IDCANCEL:
      return false;
    case dlg::IDYES:
      if (HasFile()) {
        if (!Doc().Write(FilePath().c_str(), this)) return false;
        Doc().MarkSaved();
        NoteFileBound();
        return true;
      }
      return SaveAsFlow(std::string());
    default:
      return true;
  }
}

void CListWindowDlg::OnFileNew() {
  if (!SaveChangesFlow()) return;
  NewDocument();
}

void CListWindowDlg::OnFileOpen() {
  if (!SaveChangesFlow()) return;
  std::string path = HasFile() ? Title() : std::string(), name;
  if (!RunOpenDialog(this, path, name, profile_.filter)) return;
  OpenFile(path, name);
}

void CListWindowDlg::OnFileSave() {
  if (!HasFile()) {
    SaveAsFlow(std::string());
    return;
  }
  if (Doc().Write(FilePath().c_str(), this)) {
    Doc().MarkSaved();
    NoteFileBound();
  }
}

void CListWindowDlg::OnFileSaveAs() { SaveAsFlow(HasFile() ? Title() : std::string()); }

// ---- list ----

// Each acts on the selected records by their identities; the document
// selects the rows that show the result. Delete asks nothing: Undo brings
// them back. Of several records, one step: "Delete 3 weapons".
void CListWindowDlg::OnCopyRecord() {
  const std::vector<int> rows = SelectedRecordRows();
  if (rows.size() <= 1) {
    Doc().CopyRecord(SelectedId());
    return;
  }
  m_list.Ctrl().SetRedraw(false);
  Doc().CopyRecords(Doc().IdsAt(rows), "Copy " + CountOfRecords(static_cast<int>(rows.size())));
  m_list.Ctrl().SetRedraw(true);
}

void CListWindowDlg::OnDeleteRecord() {
  const std::vector<int> rows = SelectedRecordRows();
  if (rows.size() <= 1) {
    Doc().DeleteRecord(SelectedId());
    return;
  }
  m_list.Ctrl().SetRedraw(false);
  Doc().DeleteRecords(Doc().IdsAt(rows), "Delete " + CountOfRecords(static_cast<int>(rows.size())));
  m_list.Ctrl().SetRedraw(true);
}

// The moves act on one row only.
void CListWindowDlg::OnMoveUp() {
  if (m_list.GetSelectedCount() == 1) Doc().MoveRecord(SelectedId(), -1);
}

void CListWindowDlg::OnMoveDown() {
  if (m_list.GetSelectedCount() == 1) Doc().MoveRecord(SelectedId(), +1);
}

void CListWindowDlg::OnEditSelected() {
  if (m_list.GetSelectedCount() > 1) OnSetField(SelectedRecordRows());
  else OnEditRecord();
}

void CListWindowDlg::OnSetFieldCommand() {
  const std::vector<int> rows = SelectedRecordRows();
  if (!rows.empty()) OnSetField(rows);
}

std::vector<int> CListWindowDlg::SelectedRecordRows() const {
  if (!m_list.IsAttached()) return {};
  std::vector<int> rows;
  for (int row : m_list.Ctrl().SelectedRows())
    if (m_list.Ctrl().ViewRow(row) >= 0) rows.push_back(row);
  return rows;
}

std::string CListWindowDlg::CountOfRecords(int count) const {
  return FormatRecordCount(count, profile_.recordNoun, profile_.recordNounPlural);
}

namespace {
// A cell as one spreadsheet cell: tabs and line breaks would split it.
std::string CellText(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}
}  // namespace

std::string CListWindowDlg::SelectedRowsText() const {
  if (!m_list.IsAttached()) return {};
  const dlg::ListCtrl& list = m_list.Ctrl();
  std::string text;
  auto line = [&text](const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) text += (c > 0 ? "\t" : "") + CellText(cells[c]);
    text += '\n';
  };
  std::vector<std::string> header;
  for (int c = 0; c < list.ColumnCount(); ++c) header.push_back(list.GetColumn(c).caption);
  line(header);
  for (int v = 0; v < list.ViewCount(); ++v) {
    const int row = list.ModelRow(v);
    if (list.GetItemState(row, dlg::ListCtrl::kSelected)) line(list.GetRow(row));
  }
  return text;
}

void CListWindowDlg::OnCopyRows() {
  if (m_list.GetSelectedCount() == 0) return;
  dlg::CurrentHost().SetClipboardText(SelectedRowsText());
}

void CListWindowDlg::OnSelectAll() {
  if (!m_list.IsAttached()) return;
  m_list.Ctrl().SelectAllShown();
  SetFocusTo(IDC_LIST);
}

// A step on many records is shown once, when all of it is done.
void CListWindowDlg::OnUndo() {
  const UndoStep* step = Doc().Steps().NextUndo();
  const bool many = step != nullptr && step->change == UndoStep::Change::Group && m_list.IsAttached();
  if (many) m_list.Ctrl().SetRedraw(false);
  Doc().Undo();
  if (many) m_list.Ctrl().SetRedraw(true);
}

void CListWindowDlg::OnRedo() {
  const UndoStep* step = Doc().Steps().NextRedo();
  const bool many = step != nullptr && step->change == UndoStep::Change::Group && m_list.IsAttached();
  if (many) m_list.Ctrl().SetRedraw(false);
  Doc().Redo();
  if (many) m_list.Ctrl().SetRedraw(true);
}

void CListWindowDlg::SelectionRule() {
  if (m_list.GetSelectedCount() == 0) m_list.SelectRow(m_list.Ctrl().ModelRow(m_list.Ctrl().ViewCount() - 1));
  else if (m_list.GetSelectedCount() == 1) m_list.SelectRow(m_list.GetSelectedRow());
}

void CListWindowDlg::FocusList() {
  if (!IsOpen()) return;
  const int row = m_list.GetSelectedRow();
  if (m_list.GetSelectedCount() > 1) m_list.Ctrl().EnsureVisible(m_list.Ctrl().GetFocused());
  else if (row >= 0) m_list.SelectRow(row);  // and scrolled into view
  SetFocusTo(IDC_LIST);                 // the selection rule runs as the list takes the focus
}

void CListWindowDlg::OnListDoubleClick() {
  if (m_list.GetSelectedCount() != 0) OnEditSelected();
  RecheckProblems();
  SelectionRule();
  UpdateChrome();
}
