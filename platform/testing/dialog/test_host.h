// The headless host for tests. It hands each dialog, message box and file
// dialog, in the order they appear, to the next queued step; a step acts as a
// person would: types into fields, clicks, chooses entries, ticks boxes,
// selects and double-clicks list rows, presses Enter or Esc and shortcuts
// ("Ctrl+Z"), chooses menu items, clicks column headers, picks completions,
// drops files, answers boxes, picks files or cancels. It sees what a person
// sees: texts, the shown title, status fields, menu items and their state,
// the rows a list shows in its view order.
//
//   dlg::GTestHost host;                       // installs itself, test_host_gtest.h
//   host.OnDialog("Stowmaster", [&](dlg::DialogDriver& d) {
//     d.Click(1007);                           // Open: the file dialog comes next
//     EXPECT_EQ(d.List(1000).GetItemCount(), 3);
//     d.Press(dlg::Key::Escape);               // close
//   });
//   host.PickFile(dir + "/weapons.ini");
//   mainDlg.DoModal();
//   EXPECT_TRUE(host.Finished());              // every step was used
//
// A step that leaves its window open (a dialog not ended, a box not answered)
// is a failure; the host then cancels the window so the run goes on. A window
// that finds no queued step, or a step of another kind, is a failure too.
// Every action a person could not do (typing into a disabled field, clicking
// a control that is not there) is a failure.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_host.h"

namespace dlg {

class TestHost;

// One open dialog, as a person sees and works it.
class DialogDriver {
 public:
  DialogDriver(TestHost& host, Dialog& dlg) : host_(host), dlg_(dlg) {}

  Dialog& Get() { return dlg_; }
  const std::string& Caption() const { return dlg_.Caption(); }
  bool IsOpen() const { return dlg_.IsOpen(); }

  // Acting. Each returns *this so steps can chain.
  DialogDriver& Type(int id, std::string_view text);      // click into the field, select all, type
  DialogDriver& TypeMore(int id, std::string_view text);  // click into the field, type at its end
  DialogDriver& Erase(int id, int chars);                 // Backspace `chars` times at the end
  DialogDriver& Click(int id);                            // button, check box, radio button
  DialogDriver& Tick(int id, bool on);                    // click a check box unless already so
  DialogDriver& Choose(int id, std::string_view entry);   // drop-down entry by its text
  DialogDriver& Choose(int id, int index);
  DialogDriver& Focus(int id);                            // click into / tab to
  DialogDriver& Press(Key key);                           // to the focused control
  DialogDriver& Alt(char letter);                         // a button's mnemonic
  // A chord to the focused control: "Ctrl+Z", "Ctrl+Shift+Z", "Delete", "F2"
  // (a shortcut takes it unless the control needs it). A chord nothing takes
  // is no failure: a person may press any key.
  DialogDriver& Keys(std::string_view chord);
  // Opens the menus along the path of shown texts and chooses the last
  // ({"Edit", "Undo Delete Hammer B-1"}); or the menu item that sends this command.
  DialogDriver& ChooseMenu(const std::vector<std::string>& path);
  DialogDriver& ChooseMenu(int command);
  DialogDriver& DropFiles(const std::vector<std::string>& paths);  // dragged from a file manager
  DialogDriver& ClickHeader(int listId, int col);                  // a column header of a list
  DialogDriver& PickCompletion(int id, std::string_view text);     // type, then pick the offered text
  DialogDriver& ClickRow(int listId, int row, int col = 0);  // row -1: empty space
  // A click with modifier keys held: "Shift", "Ctrl" (or "Ctrl+Shift").
  DialogDriver& ClickRowWith(std::string_view mods, int listId, int row);
  DialogDriver& DoubleClickRow(int listId, int row, int col = 0);
  DialogDriver& RightClickHeader(int listId, int col);
  DialogDriver& DragHeader(int listId, int from, int to);  // a header dropped at column `to`
  DialogDriver& Close();                                  // the window's close box
  DialogDriver& MoveTo(int x, int y);                     // drag the window
  DialogDriver& ResizeTo(int width, int height);
  DialogDriver& SetShow(ShowState show);                  // minimise, maximise, restore

  // Seeing.
  std::string Text(int id) const { return dlg_.ItemText(id); }
  bool Checked(int id) const { return dlg_.GetCheck(id) != 0; }
  bool Enabled(int id) const { return dlg_.IsItemEnabled(id); }
  bool Visible(int id) const { return dlg_.IsItemVisible(id); }
  const std::vector<std::string>& Completions(int id) const { return dlg_.Item(id).Completions(); }
  // The texts of column `col` as the list shows them, top to bottom.
  std::vector<std::string> ShownColumn(int listId, int col = 0) const;
  bool CommandEnabled(int id) const { return dlg_.IsCommandEnabled(id); }
  int Selection(int id) const { return dlg_.GetSelection(id); }
  std::string SelectedEntry(int id) const;  // empty when none
  const std::vector<std::string>& Entries(int id) const { return dlg_.Item(id).Entries(); }
  int FocusId() const { return dlg_.FocusId(); }
  const ListCtrl& List(int id) const { return const_cast<Dialog&>(dlg_).List(id); }
  std::vector<std::string> Row(int listId, int row) const { return List(listId).GetRow(row); }
  WindowPlacement Placement() const { return dlg_.GetPlacement(); }
  std::string Title() const { return dlg_.ShownCaption(); }      // with the modified mark shown or not
  std::string Status(int field) const { return dlg_.StatusText(field); }
  const MenuItem* MenuAt(const std::vector<std::string>& path) const { return dlg_.FindMenuItem(path); }
  // The item at the path is there and can be chosen (it and its submenus enabled).
  bool MenuEnabled(const std::vector<std::string>& path) const;

 private:
  bool Act(bool ok, const std::string& what);
  TestHost& host_;
  Dialog& dlg_;
};

struct MessageBoxDriver {
  Dialog* owner = nullptr;
  std::string text, caption;
  unsigned style = 0;
  int answer = 0;  // 0 until answered
  void Answer(int id) { answer = id; }
};

struct FileDialogDriver {
  FileDialogRequest request;
  std::string chosen;
  bool answered = false, confirmed = false;
  void Pick(std::string path) { chosen = std::move(path); answered = confirmed = true; }
  void Cancel() { answered = true; confirmed = false; }
};

class TestHost : public Host {
 public:
  TestHost();            // becomes the current host
  ~TestHost() override;  // puts the previous host back

  // Queue steps, in the order their windows will appear. An empty caption
  // matches any dialog.
  TestHost& OnDialog(std::string caption, std::function<void(DialogDriver&)> step);
  TestHost& OnMessageBox(std::function<void(MessageBoxDriver&)> step);
  TestHost& ExpectBox(std::string text, int answer);  // the box must show exactly this text
  TestHost& OnFileDialog(std::function<void(FileDialogDriver&)> step);
  TestHost& PickFile(std::string path);
  TestHost& CancelFile();

  // True when every queued step ran and nothing failed.
  bool Finished() const { return steps_.empty() && failures_.empty(); }
  size_t PendingSteps() const { return steps_.size(); }
  const std::vector<std::string>& Failures() const { return failures_; }
  // What the program last put on the clipboard.
  const std::string& Clipboard() const { return clipboard_; }
  // Every window that appeared, in order: "dialog: <caption>", "box: <text>",
  // "open: <initial dir>", "save: <initial dir>".
  const std::vector<std::string>& Transcript() const { return transcript_; }
  // Every message box shown, answered or not.
  const std::vector<MessageBoxDriver>& Boxes() const { return boxes_; }

  // Default: prints the message to stderr and aborts. GTestHost reports it to
  // GoogleTest and goes on.
  virtual void Fail(const std::string& message);

 protected:
  void RecordFailure(const std::string& message) { failures_.push_back(message); }

 public:

  // Host.
  int RunModal(Dialog& dlg) override;
  int ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                     unsigned style) override;
  bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
  std::vector<Rect> ScreenAreas() override { return {screen_}; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }

  // The virtual screen new windows are centred on.
  Rect Screen() const { return screen_; }
  void SetScreen(const Rect& r) { screen_ = r; }

 private:
  enum class StepKind { Dialog, Box, File };
  struct Step {
    StepKind kind;
    std::string caption;
    std::function<void(DialogDriver&)> dialog;
    std::function<void(MessageBoxDriver&)> box;
    std::function<void(FileDialogDriver&)> file;
  };
  bool Next(StepKind kind, const std::string& what, Step& out);

  Host* previous_ = nullptr;
  std::deque<Step> steps_;
  std::vector<std::string> failures_;
  std::string clipboard_;
  std::vector<std::string> transcript_;
  std::vector<MessageBoxDriver> boxes_;
  Rect screen_{0, 0, 1920, 1080};
};

}  // namespace dlg
