/*
 * Runs dialogs, message boxes and file dialogs without a screen, for tests. A TestHost installs
 * itself as the current host on construction and restores the previous host on destruction. Tests
 * queue steps in the order the windows will appear; each RunModal, ShowMessageBox or ChooseFile
 * pops the front step, checks its kind and runs it with a driver. DialogDriver turns test actions
 * into the dialog's User calls, and any refused action reaches Fail, which records, prints and
 * aborts.
 */
#include "platform/testing/dialog/test_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog_text.h"

namespace dlg {

namespace {

// Turns a step kind, passed as an int by Next, into the words used in failure messages; any value
// above 1 reads as a file dialog.
const char* KindName(int k) {
  switch (k) {
    case 0: return "a dialog";
    case 1: return "a message box";
    default: return "a file dialog";
  }
}

// True only when the answer is one of the buttons of the style's button set; for instance MB_YESNO
// with IDCANCEL fails. Unrecognised button sets accept no answer.
bool AnswerFits(unsigned style, int answer) {
  switch (style & MB_BUTTONMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default: return false;
  }
}

// The answer used when a step gives none or one that does not fit: Cancel wherever it is offered
// or the set is unknown, No for yes/no, and OK for OK alone.
int SafeAnswer(unsigned style) {
  switch (style & MB_BUTTONMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}

}  // namespace

// ---- DialogDriver ----

bool DialogDriver::Act(bool ok, const std::string& what) {
  // The message names the dialog's caption and the attempted action; callers return early whenever
  // this yields false.
  if (!ok) host_.Fail("dialog '" + dlg_.Caption() + "': cannot " + what);
  return ok;
}

DialogDriver& DialogDriver::Type(int id, std::string_view text) {
  std::string what = "type into control " + std::to_string(id);
  // Focus is given first, as a user clicks before typing, and only an edit control accepts the
  // text.
  if (!Act(dlg_.UserFocus(id) && dlg_.HasItem(id) && dlg_.Item(id).GetKind() == Kind::Edit, what))
    return *this;
  // Select all and type: the first key replaces the selection.
  if (!dlg_.ItemText(id).empty() && !text.empty()) {
    if (!Act(dlg_.UserType(id, ""), what)) return *this;
  }
  Act(dlg_.UserType(id, text), what);
  return *this;
}

DialogDriver& DialogDriver::TypeMore(int id, std::string_view text) {
  std::string what = "type into control " + std::to_string(id);
  if (!Act(dlg_.UserFocus(id) && dlg_.Item(id).GetKind() == Kind::Edit, what)) return *this;
  // Appends to the edit's text as ShownUtf8 gives it, so "ab" plus "c" is sent whole as "abc".
  Act(dlg_.UserType(id, ShownUtf8(dlg_.ItemText(id)) + std::string(text)), what);
  return *this;
}

// Each round drops one character from the end, as a Backspace would, and sends the remaining text.
// It stops early once the edit is empty or a change is refused.
DialogDriver& DialogDriver::Erase(int id, int chars) {
  std::string what = "erase in control " + std::to_string(id);
  if (!Act(dlg_.UserFocus(id) && dlg_.Item(id).GetKind() == Kind::Edit, what)) return *this;
  for (int i = 0; i < chars; ++i) {
    std::string shown = ShownUtf8(dlg_.ItemText(id));
    if (shown.empty()) break;
    size_t n = shown.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(shown[n]) & 0xC0) == 0x80) --n;
    shown.resize(n);
    if (!Act(dlg_.UserType(id, shown), what)) break;
  }
  return *this;
}

DialogDriver& DialogDriver::Click(int id) {
  Act(dlg_.UserClick(id), "click control " + std::to_string(id));
  return *this;
}

DialogDriver& DialogDriver::Tick(int id, bool on) {
  if (!Act(dlg_.HasItem(id), "tick control " + std::to_string(id))) return *this;
  // Clicks only when the state differs, so ticking a box that is already checked does nothing.
  if (Checked(id) != on) Click(id);
  return *this;
}

DialogDriver& DialogDriver::Choose(int id, std::string_view entry) {
  std::string what = "choose \"" + std::string(entry) + "\" in control " + std::to_string(id);
  if (!Act(dlg_.HasItem(id) && dlg_.Item(id).GetKind() == Kind::DropDown, what)) return *this;
  // FindEntry gives a negative index when no entry matches, which fails without any UserChoose
  // being sent.
  int index = dlg_.Item(id).FindEntry(entry);
  Act(index >= 0 && dlg_.UserChoose(id, index), what);
  return *this;
}

DialogDriver& DialogDriver::Choose(int id, int index) {
  Act(dlg_.UserChoose(id, index),
      "choose entry " + std::to_string(index) + " in control " + std::to_string(id));
  return *this;
}

DialogDriver& DialogDriver::Focus(int id) {
  Act(dlg_.UserFocus(id), "focus control " + std::to_string(id));
  return *this;
}

DialogDriver& DialogDriver::Press(Key key) {
  // A closed dialog is reported as a failure, and the key is sent only while the dialog is open.
  Act(dlg_.IsOpen(), "press a key");
  if (dlg_.IsOpen()) dlg_.UserKey(key);
  return *this;
}

DialogDriver& DialogDriver::Alt(char letter) {
  Act(dlg_.UserMnemonic(letter), std::string("press Alt+") + letter + " (no enabled button has that mnemonic)");
  return *this;
}

DialogDriver& DialogDriver::Keys(std::string_view chord) {
  auto k = KeyChord::Parse(chord);
  if (!Act(k.has_value() && dlg_.IsOpen(), "press " + std::string(chord))) return *this;
  dlg_.UserPress(*k);
  return *this;
}

DialogDriver& DialogDriver::ChooseMenu(const std::vector<std::string>& path) {
  std::string what = "choose the menu item";
  for (const std::string& p : path) what += " > " + p;
  const MenuItem* m = dlg_.FindMenuItem(path);
  // The item must exist, be a command, and have every level of its path enabled.
  if (!Act(m && m->type == MenuItem::Type::Command && MenuEnabled(path), what)) return *this;
  Act(dlg_.UserMenu(m->id), what);
  return *this;
}

DialogDriver& DialogDriver::ChooseMenu(int command) {
  Act(dlg_.UserMenu(command), "choose the menu item of command " + std::to_string(command));
  return *this;
}

DialogDriver& DialogDriver::DropFiles(const std::vector<std::string>& paths) {
  Act(dlg_.UserDropFiles(paths), "drop files on the window");
  return *this;
}

DialogDriver& DialogDriver::ClickHeader(int listId, int col) {
  Act(dlg_.UserHeaderClick(listId, col), "click header " + std::to_string(col) + " of list " + std::to_string(listId));
  return *this;
}

DialogDriver& DialogDriver::PickCompletion(int id, std::string_view text) {
  const std::string what = "pick the completion \"" + std::string(text) + "\" of control " + std::to_string(id);
  if (!Act(dlg_.HasItem(id), what)) return *this;
  const auto& offered = dlg_.Item(id).Completions();
  if (!Act(std::find(offered.begin(), offered.end(), text) != offered.end(), what)) return *this;
  Act(dlg_.UserFocus(id) && dlg_.UserType(id, text), what);
  return *this;
}

std::vector<std::string> DialogDriver::ShownColumn(int listId, int col) const {
  const ListCtrl& l = List(listId);
  std::vector<std::string> out;
  // Walks the rows in view order, mapping each to its model row, so the result follows the list as
  // it is shown.
  for (int v = 0; v < l.ViewCount(); ++v) out.push_back(l.GetItemText(l.ModelRow(v), col));
  return out;
}

// Every prefix of the path must resolve to an item, and each item that carries an id must have its
// command enabled; items with kNoId pass. For {"File","Save"}, "File" is checked, then "File >
// Save". An empty path is false.
bool DialogDriver::MenuEnabled(const std::vector<std::string>& path) const {
  for (size_t n = 1; n <= path.size(); ++n) {
    const MenuItem* m = dlg_.FindMenuItem(std::vector<std::string>(path.begin(), path.begin() + n));
    if (!m || (m->id != kNoId && !dlg_.IsCommandEnabled(m->id))) return false;
  }
  return !path.empty();
}

DialogDriver& DialogDriver::ClickRow(int listId, int row, int col) {
  Act(dlg_.UserListClick(listId, row, col),
      "click row " + std::to_string(row) + " of list " + std::to_string(listId));
  return *this;
}

DialogDriver& DialogDriver::ClickRowWith(std::string_view mods, int listId, int row) {
  unsigned m = 0;
  // Modifiers are found by substring, so "Ctrl+Shift" sets both and any other words are ignored.
  // The click lands on column 0.
  if (mods.find("Shift") != std::string_view::npos) m |= kShift;
  if (mods.find("Ctrl") != std::string_view::npos) m |= kCtrl;
  Act(dlg_.UserListClick(listId, row, 0, m),
      std::string(mods) + "+click row " + std::to_string(row) + " of list " + std::to_string(listId));
  return *this;
}

DialogDriver& DialogDriver::RightClickHeader(int listId, int col) {
  Act(dlg_.UserHeaderMenu(listId, col), "right-click header " + std::to_string(col) + " of list " + std::to_string(listId));
  return *this;
}

DialogDriver& DialogDriver::DragHeader(int listId, int from, int to) {
  Act(dlg_.UserMoveColumn(listId, from, to), "drag header " + std::to_string(from) + " to " + std::to_string(to) +
                                                 " of list " + std::to_string(listId));
  return *this;
}

DialogDriver& DialogDriver::DoubleClickRow(int listId, int row, int col) {
  std::string what = "double-click row " + std::to_string(row) + " of list " + std::to_string(listId);
  if (!Act(dlg_.UserListClick(listId, row, col), what)) return *this;
  // The double click follows a single click, as a mouse gives one; when that first click closed
  // the dialog, the double click is skipped without failing.
  if (dlg_.IsOpen()) Act(dlg_.UserListDoubleClick(listId, row, col), what);
  return *this;
}

DialogDriver& DialogDriver::Close() {
  Act(dlg_.UserClose(), "close the window");
  return *this;
}

DialogDriver& DialogDriver::MoveTo(int x, int y) {
  if (!Act(dlg_.IsOpen(), "move the window")) return *this;
  WindowPlacement wp = dlg_.GetPlacement();
  int w = wp.normal.Width(), h = wp.normal.Height();
  // Keeps the normal rectangle's size: {10,10,410,310} moved to (50,60) becomes {50,60,450,360},
  // shown normal.
  wp.normal = Rect{x, y, x + w, y + h};
  wp.show = ShowState::Normal;
  dlg_.UserMoved(wp);
  return *this;
}

DialogDriver& DialogDriver::ResizeTo(int width, int height) {
  if (!Act(dlg_.IsOpen(), "resize the window")) return *this;
  WindowPlacement wp = dlg_.GetPlacement();
  // Keeps the top-left corner and sets the right and bottom edges from it.
  wp.normal.right = wp.normal.left + width;
  wp.normal.bottom = wp.normal.top + height;
  wp.show = ShowState::Normal;
  dlg_.UserMoved(wp);
  return *this;
}

DialogDriver& DialogDriver::SetShow(ShowState show) {
  if (!Act(dlg_.IsOpen(), "change the window's show state"))
    return *this;
  WindowPlacement wp = dlg_.GetPlacement();
  wp.show = show;
  dlg_.UserMoved(wp);
  return *this;
}

std::string DialogDriver::SelectedEntry(int id) const {
  const Control& c = dlg_.Item(id);
  // A negative selection yields an empty string.
  return c.Selection() >= 0 ? c.Entry(c.Selection()) : std::string();
}

// ---- TestHost ----

TestHost::TestHost() {
  // The host in place before this one is remembered so that the destructor can restore it.
  previous_ = &CurrentHost();
  SetHost(this);
}

// Clears the host instead of restoring it when the remembered host is this one.
TestHost::~TestHost() { SetHost(previous_ == this ? nullptr : previous_); }

void TestHost::Fail(const std::string& message) {
  RecordFailure(message);
  std::fprintf(stderr, "dialog test host: %s\n", message.c_str());
  // The test process ends at its first failure, after the message has been recorded and printed.
  std::abort();
}

TestHost& TestHost::OnDialog(std::string caption, std::function<void(DialogDriver&)> step) {
  // Each step fills only the callback field that matches its kind.
  Step s{StepKind::Dialog, std::move(caption), std::move(step), {}, {}};
  steps_.push_back(std::move(s));
  return *this;
}

TestHost& TestHost::OnMessageBox(std::function<void(MessageBoxDriver&)> step) {
  Step s{StepKind::Box, {}, {}, std::move(step), {}};
  steps_.push_back(std::move(s));
  return *this;
}

TestHost& TestHost::ExpectBox(std::string text, int answer) {
  return OnMessageBox([this, text, answer](MessageBoxDriver& b) {
    // The text is compared exactly; on a match the box is answered with the given answer.
    if (b.text != text) Fail("expected the message box \"" + text + "\", got \"" + b.text + "\"");
    b.Answer(answer);
  });
}

TestHost& TestHost::OnFileDialog(std::function<void(FileDialogDriver&)> step) {
  Step s{StepKind::File, {}, {}, {}, std::move(step)};
  steps_.push_back(std::move(s));
  return *this;
}

TestHost& TestHost::PickFile(std::string path) {
  return OnFileDialog([path](FileDialogDriver& f) { f.Pick(path); });
}

TestHost& TestHost::CancelFile() {
  return OnFileDialog([](FileDialogDriver& f) { f.Cancel(); });
}

// Takes the front step only when its kind matches; an empty queue or a step of another kind fails.
bool TestHost::Next(StepKind kind, const std::string& what, Step& out) {
  if (steps_.empty()) {
    Fail("no step queued for " + what);
    return false;
  }
  if (steps_.front().kind != kind) {
    Fail("expected " + std::string(KindName(static_cast<int>(steps_.front().kind))) + ", got " +
         what);
    return false;
  }
  out = std::move(steps_.front());
  steps_.pop_front();
  return true;
}

int TestHost::RunModal(Dialog& dlg) {
  transcript_.push_back("dialog: " + dlg.GetTemplate().caption);
  // The platform's place for a new window: centred on the screen.
  const Template& t = dlg.GetTemplate();
  BaseUnits bu;
  // The size comes from the template's dialog units times default base units, centred on screen_:
  // a 400×300 dialog on a 1920×1080 screen at (0,0) is placed at (760,390).
  int w = static_cast<int>(std::lround(t.widthDu * bu.x));
  int h = static_cast<int>(std::lround(t.heightDu * bu.y));
  int x = screen_.left + (screen_.Width() - w) / 2, y = screen_.top + (screen_.Height() - h) / 2;
  dlg.UserMoved(WindowPlacement{Rect{x, y, x + w, y + h}, ShowState::Normal});
  // When HostBegin refuses, no step is consumed, but HostEnd still runs and the result is
  // returned.
  if (dlg.HostBegin(nullptr)) {
    Step s;
    std::string what = "the dialog '" + dlg.Caption() + "'";
    if (Next(StepKind::Dialog, what, s)) {
      // An empty caption matches any dialog; otherwise it may name either the template's caption
      // or the caption shown now.
      if (!s.caption.empty() && s.caption != t.caption && s.caption != dlg.Caption())
        Fail("expected the dialog '" + s.caption + "', got '" + dlg.Caption() + "'");
      DialogDriver d(*this, dlg);
      s.dialog(d);
      // A step must close its dialog; one still open is a failure.
      if (dlg.IsOpen()) Fail("the dialog '" + dlg.Caption() + "' is still open after its step");
    }
    // A dialog still open at this point ends with IDCANCEL.
    if (dlg.IsOpen()) dlg.EndDialog(IDCANCEL);
  }
  dlg.HostEnd();
  return dlg.Result();
}

int TestHost::ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                             unsigned style) {
  transcript_.push_back("box: " + text);
  MessageBoxDriver b;
  b.owner = owner;
  b.text = text;
  b.caption = caption;
  b.style = style;
  Step s;
  if (Next(StepKind::Box, "the message box \"" + text + "\"", s)) {
    s.box(b);
    // An answer of 0 means the step never answered the box.
    if (b.answer == 0) Fail("the message box \"" + text + "\" was not answered");
    else if (!AnswerFits(style, b.answer))
      Fail("the message box \"" + text + "\" has no button for answer " + std::to_string(b.answer));
  }
  // A missing or unfitting answer is replaced by SafeAnswer, so a Yes/No/Cancel box left
  // unanswered returns IDCANCEL. The box is recorded in boxes_ with the answer actually returned.
  if (b.answer == 0 || !AnswerFits(style, b.answer)) b.answer = SafeAnswer(style);
  boxes_.push_back(b);
  return b.answer;
}

bool TestHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
  transcript_.push_back((request.save ? "save: " : "open: ") + request.initialDir);
  FileDialogDriver f;
  f.request = request;
  Step s;
  if (Next(StepKind::File, request.save ? "the Save As dialog" : "the Open dialog", s)) {
    s.file(f);
    // answered covers both picking and cancelling; only confirmed sets the path, which is
    // otherwise left untouched.
    if (!f.answered) Fail("the file dialog was neither answered nor cancelled");
  }
  if (!f.confirmed) return false;
  path = f.chosen;
  return true;
}

}  // namespace dlg
