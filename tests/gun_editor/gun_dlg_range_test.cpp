// The colour of a gun's fire keeps to 0 ... 1 in the file: the dialog
// refuses a component outside that range where it is typed, naming the
// field and the component, and takes every value inside it.
#include <gtest/gtest.h>

#include "tests/gun_editor/gun_dlg_support.h"

namespace {

using namespace guntest;

TEST_F(GunDialogTest, ColourComponentsOutsideZeroToOneAreRefused) {
  const struct {
    int id;
    const char* typed;
    const char* message;
  } cases[] = {
      {CGunDlg::IDC_COLOR_R, "2", "Gun Fire Color ( R - G - B ), Red: enter a number from 0 to 1."},
      {CGunDlg::IDC_COLOR_G, "1.0001", "Gun Fire Color ( R - G - B ), Green: enter a number from 0 to 1."},
      {CGunDlg::IDC_COLOR_B, "-1", "Gun Fire Color ( R - G - B ), Blue: enter a number from 0 to 1."},
      {CGunDlg::IDC_COLOR_B, "-0.000001", "Gun Fire Color ( R - G - B ), Blue: enter a number from 0 to 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
      d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20").Type(c.id, c.typed).Press(dlg::Key::Enter);
      EXPECT_TRUE(d.IsOpen());
      EXPECT_EQ(d.FocusId(), c.id);
      d.Type(c.id, "1").Press(dlg::Key::Enter);  // mended: taken
      EXPECT_FALSE(d.IsOpen());
    });
    host.ExpectBox(c.message, dlg::IDOK);
    CGunDlg dialog;
    EXPECT_EQ(dialog.DoModal(), dlg::IDOK);
    EXPECT_TRUE(host.Finished());
  }
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20").Type(CGunDlg::IDC_COLOR_R, "0").Type(CGunDlg::IDC_COLOR_G, "0.5");
    d.Type(CGunDlg::IDC_COLOR_B, "1").Press(dlg::Key::Enter);
  });
  CGunDlg dialog;
  ASSERT_EQ(dialog.DoModal(), dlg::IDOK);
  EXPECT_EQ(dialog.Record().FireColor[0], 0.0f);
  EXPECT_EQ(dialog.Record().FireColor[1], 0.5f);
  EXPECT_EQ(dialog.Record().FireColor[2], 1.0f);
  EXPECT_TRUE(host.Finished());
}

}  // namespace
