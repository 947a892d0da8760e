// The file dialogs' size: they open at the size the user last left one of
// them at, kept in the program's section of the settings file; a dialog left
// at the size it opened at writes nothing. And a dialog says what it is for.
#include <gtest/gtest.h>

#include <string>

#include "editor_shell/file_dialogs.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

using namespace shelltest;

class FileDialogSizeTest : public ListWindowTest {};

constexpr char kFilter[] = "Gun Data Files (*.ini)\0*.ini\0";

TEST_F(FileDialogSizeTest, TheSizeTheUserLeftADialogAtIsKeptForTheNextOne) {
  const std::string settings = Start("Bolttrace.ini");
  const std::string before = CrLf({"[Bolttrace]", "PositionX=3", ""});
  WriteBytes(settings, before);
  dlg::GTestHost host;
  PrepareFileDialogs(nullptr, settings, "Bolttrace");
  std::string path, name;

  host.OnFileDialog([](dlg::FileDialogDriver& d) {
    EXPECT_EQ(d.request.title, "Set Gun File");
    ASSERT_NE(d.request.size, nullptr);
    EXPECT_EQ(d.request.size->width, 0);  // nothing kept yet: the host's own size
    d.Cancel();
  });
  EXPECT_EQ(RunOpenDialog(nullptr, path, name, kFilter, "Set Gun File"), 0);
  EXPECT_EQ(ReadBytes(settings), before);  // left as it opened: nothing written

  host.OnFileDialog([](dlg::FileDialogDriver& d) {
    EXPECT_EQ(d.request.title, "");  // Open, as the host names it
    *d.request.size = {900, 600};     // the user made it larger
    d.Cancel();
  });
  RunOpenDialog(nullptr, path, name, kFilter);
  EXPECT_EQ(ReadBytes(settings),
            CrLf({"[Bolttrace]", "PositionX=3", "FileDialogWidth=900", "FileDialogHeight=600", ""}));

  // The next run: Save As opens at that size too.
  PrepareFileDialogs(nullptr, settings, "Bolttrace");
  host.OnFileDialog([](dlg::FileDialogDriver& d) {
    ASSERT_NE(d.request.size, nullptr);
    EXPECT_EQ(d.request.size->width, 900);
    EXPECT_EQ(d.request.size->height, 600);
    d.Cancel();
  });
  RunSaveDialog(nullptr, path, name, kFilter, "ini");
  EXPECT_TRUE(host.Finished());
}

}  // namespace
