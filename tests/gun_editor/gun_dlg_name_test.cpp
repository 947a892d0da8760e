// A gun needs a name: New Gun and Edit Gun refuse an empty "Type Name" and
// one of blanks only with "Enter a name.", so no nameless row can appear.
#include <gtest/gtest.h>

#include "tests/gun_editor/gun_dlg_support.h"

namespace {

using namespace guntest;
using dlg::DialogDriver;
using dlg::Key;

TEST_F(GunStory, NewAndEditRefuseAnEmptyOrBlankName) {
  const std::string path = WriteGuns({MakeGun("Cannon C-20")});
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    d.Click(kNewGun);
    d.Click(kNewGun);
    EXPECT_EQ(window.Records().Count(), 3);  // Cannon C-20, Cannon C-30, Cannon C-21
    d.ClickRow(kList, 0);
    d.Click(kEditGun);
    EXPECT_STREQ(window.Records().At(0)->TypeName, "Cannon C-20");
    d.Press(Key::Escape);
  });
  host.PickFile(path);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    d.Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), CGunDlg::IDC_TYPENAME);
    d.Type(CGunDlg::IDC_TYPENAME, "  ").Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-30").Press(Key::Enter);
  });
  host.ExpectBox("Enter a name.", dlg::IDOK);
  host.ExpectBox("Enter a name.", dlg::IDOK);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, " ").Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-21").Press(Key::Enter);
  });
  host.ExpectBox("Enter a name.", dlg::IDOK);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "").Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    d.Press(Key::Escape);
  });
  host.ExpectBox("Enter a name.", dlg::IDOK);
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
