// A weapon needs a name: New and Edit refuse an empty "Type" and one of
// blanks only with "Enter a name.", keep the dialog open with the focus on
// "Type", and take the name once one is typed.
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/fuel_tank_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using namespace dlgtest;

class WeaponNameTest : public DialogStory {};

TEST_F(WeaponNameTest, NewAndEditRefuseAnEmptyOrBlankName) {
  const int typeId = CWeaponEditDlg::IDC_TYPE_NAME, ok = CWeaponEditDlg::IDC_OK_BUTTON;
  // New bomb: OK at once, then blanks, then a name.
  host.OnDialog("Edit Bomb Data", [&](DialogDriver& d) {
    d.Click(CWeaponEditDlg::IDC_EXPORTED);  // a box that applies a rule asks for no name
    d.Click(ok);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), typeId);
    d.Type(typeId, " \t ").Click(ok);
    EXPECT_TRUE(d.IsOpen());
    d.Type(typeId, "Hammer B-1").Click(ok);
    EXPECT_FALSE(d.IsOpen());
  });
  host.ExpectBox("Enter a name.", dlg::IDOK);
  host.ExpectBox("Enter a name.", dlg::IDOK);
  NewBomb(window);
  ASSERT_TRUE(host.Finished());
  ASSERT_EQ(window.rows.size(), 1u);
  EXPECT_EQ(window.rows[0].name, "Hammer B-1");

  // A second blank name is not a duplicate of the first: it never gets there.
  host.OnDialog("Edit Fuel Tank Data", [&](DialogDriver& d) {
    d.Type(typeId, "   ").Click(ok);
    EXPECT_TRUE(d.IsOpen());
    d.Press(dlg::Key::Escape);
  });
  host.ExpectBox("Enter a name.", dlg::IDOK);
  NewFuelTank(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.rows.size(), 1u);

  // Edit: clearing the name is refused; Cancel leaves the record as it was.
  host.OnDialog("Edit Bomb Data", [&](DialogDriver& d) {
    d.Type(typeId, "").Click(ok);
    EXPECT_TRUE(d.IsOpen());
    d.Click(dlg::IDCANCEL);
  });
  host.ExpectBox("Enter a name.", dlg::IDOK);
  EditBomb(window, window.document.IdAt(0), window.Record(0));
  ASSERT_TRUE(host.Finished());
  EXPECT_STREQ(window.Record(0)->TypeName, "Hammer B-1");
  EXPECT_EQ(host.Boxes().back().caption, "Edit Bomb Data");
}

}  // namespace
