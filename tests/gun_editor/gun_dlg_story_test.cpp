// Stories of New Gun and Edit Gun, driven through the list window and the
// gun edit dialog as a person would.
#include <cmath>

#include "gun_dlg_support.h"

namespace {

using guntest::Bytes;
using guntest::GunDialogTest;
using guntest::GunWindow;
using guntest::MakeGun;
using Row = std::vector<std::string>;
constexpr int kList = GunWindow::IDC_LIST;

TEST_F(GunDialogTest, NewGunStoresGramsAsKilogramsAndShowsThemAgain) {
  GunWindow w;
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_NEWGUN);
    EXPECT_EQ(d.Row(kList, 0), (Row{"M61 Vulcan", "12.7", "1200", "1050"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 0);
    d.DoubleClickRow(kList, 0, 2);
    d.Press(dlg::Key::Escape);
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "M61 Vulcan")
        .Type(CGunDlg::IDC_CALIBER, "12.7")
        .Type(CGunDlg::IDC_ROF, "1200.4")
        .Type(CGunDlg::IDC_MUZZLEVEL, "1050")
        .Type(CGunDlg::IDC_AMMOWT, "25")
        .Type(CGunDlg::IDC_WARHEADWT, "102");
    d.Press(dlg::Key::Enter);
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), CGunDlg::IDC_TYPENAME);
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "M61 Vulcan");
    EXPECT_EQ(d.Text(CGunDlg::IDC_AMMOWT), "25");
    EXPECT_EQ(d.Text(CGunDlg::IDC_WARHEADWT), "102");
    EXPECT_EQ(d.Text(CGunDlg::IDC_ROF), "1200.4");
    d.Click(dlg::IDCANCEL);
  });
  EXPECT_EQ(w.DoModal(), dlg::IDCANCEL);
  EXPECT_TRUE(host.Finished());
  ASSERT_EQ(w.list.Count(), 1);
  const GunData& g = *w.list.At(0);
  EXPECT_EQ(g.AmmoWt, 0.025f);
  EXPECT_EQ(g.WarheadWt, 0.102f);  // the float nearest 0.102, not 102 * 0.001f
  EXPECT_EQ(g.Caliber, 12.7f);
  EXPECT_EQ(g.ROF, 1200.4f);
  EXPECT_FLOAT_EQ(g.FireInterval, 60.0f / 1200.4f);
  EXPECT_EQ(g.Reserved236[0], -1);
  EXPECT_EQ(g.Reserved372[1], -1);
  EXPECT_EQ(w.modified, 1);
}

// Every field typed in the dialog reaches its record field; the derived
// fields follow the very rule the file reader applies.
TEST_F(GunDialogTest, EveryFieldReachesTheRecord) {
  struct Typed {
    int id;
    const char* text;
  };
  const Typed typed[] = {
      {1011, "GSh-30-1"}, {1012, "Gryazev-Shipunov GSh-30-1 30 mm"}, {1013, "30"},
      {1014, "1650"}, {1015, "860"}, {1016, "390.5"}, {1017, "48.125"}, {1018, "0.85"},
      {1041, "0.97"}, {1026, "MuzzleFlashBig"}, {1024, "Gsh30Loop"}, {1028, "GunFx30"},
      {1038, "1"}, {1039, "0.75"}, {1040, "0.125"}, {1042, "45"}, {1043, "0.08"},
      {1023, "TracerOrange"}, {1021, "0.6"}, {1020, "22"}, {1033, "1.5"}, {1022, "3500"},
      {1034, "2200"},
  };
  GunWindow w;
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_NEWGUN);
    d.Click(GunWindow::IDC_EDITGUN);
    d.Close();
  });
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
    for (const Typed& t : typed) d.Type(t.id, t.text);
    d.Tick(CGunDlg::IDC_ADDLIGHT, true);
    d.Click(CGunDlg::IDC_OKBTN);
  });
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
    for (const Typed& t : typed) EXPECT_EQ(d.Text(t.id), t.text) << t.id;
    EXPECT_TRUE(d.Checked(CGunDlg::IDC_ADDLIGHT));
    d.Press(dlg::Key::Escape);
  });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  ASSERT_EQ(w.list.Count(), 1);
  const GunData& g = *w.list.At(0);
  EXPECT_STREQ(g.TypeName, "GSh-30-1");
  EXPECT_STREQ(g.FullName, "Gryazev-Shipunov GSh-30-1 30 mm");
  EXPECT_EQ(g.Caliber, 30.0f);
  EXPECT_EQ(g.ROF, 1650.0f);
  EXPECT_EQ(g.MuzzleVel, 860.0f);
  EXPECT_EQ(g.AmmoWt, 0.3905f);
  EXPECT_EQ(g.WarheadWt, 0.048125f);
  EXPECT_EQ(g.Accuracy, 0.85f);
  EXPECT_EQ(g.Reliability, 0.97f);
  EXPECT_STREQ(g.GunFireEffect, "MuzzleFlashBig");
  EXPECT_STREQ(g.GunFireSound, "Gsh30Loop");
  EXPECT_STREQ(g.EffectClassName, "GunFx30");
  EXPECT_EQ(g.AddLight, 1);
  EXPECT_EQ(g.FireColor[0], 1.0f);
  EXPECT_EQ(g.FireColor[1], 0.75f);
  EXPECT_EQ(g.FireColor[2], 0.125f);
  EXPECT_EQ(g.MaxLightRange, 45.0f);
  EXPECT_EQ(g.EffectTime, 0.08f);
  EXPECT_STREQ(g.TracerTexture, "TracerOrange");
  EXPECT_EQ(g.TracerSize, 0.6f);
  EXPECT_EQ(g.TracerLength, 22.0f);
  EXPECT_EQ(g.TracerDistFactor, 1.5f);
  EXPECT_EQ(g.MaxVisibleDist, 3500.0f);
  EXPECT_EQ(g.MaxStreakVisibleDist, 2200.0f);
  GunData finished = g;
  FinishGunData(&finished);
  finished.Reserved468 = 0;
  EXPECT_EQ(Bytes(finished), Bytes(g));
}

TEST_F(GunDialogTest, NewGunWithAnExistingNameInAnotherCaseIsRefused) {
  GunWindow w;
  w.Add(MakeGun("M61 Vulcan"));
  w.Add(MakeGun("GAU-8"));
  const std::string before0 = Bytes(*w.list.At(0));
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.ClickRow(kList, 1);
    d.Click(GunWindow::IDC_NEWGUN);
    EXPECT_EQ(d.List(kList).GetItemCount(), 2);
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    d.Press(dlg::Key::Escape);
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "m61 VULCAN").Type(CGunDlg::IDC_CALIBER, "30");
    d.Press(dlg::Key::Enter);
  });
  host.ExpectBox("Gun Type m61 VULCAN already exists!", dlg::IDOK);
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].caption, "ERROR!");
  EXPECT_EQ(host.Boxes()[0].owner, &w);
  EXPECT_EQ(w.list.Count(), 2);
  EXPECT_EQ(Bytes(*w.list.At(0)), before0);
  EXPECT_EQ(w.modified, 0);
}

// Only the whole name counts: a name that merely starts like another is new.
TEST_F(GunDialogTest, NewGunWithALongerNameIsAdded) {
  GunWindow w;
  w.Add(MakeGun("M61"));
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_NEWGUN);
    EXPECT_EQ(d.Row(kList, 1)[0], "M61A1");
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    d.Close();
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "M61A1").Press(dlg::Key::Enter);
  });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(w.list.Count(), 2);
  EXPECT_EQ(w.list.CursorIndex(), 1);
}

TEST_F(GunDialogTest, EditGunMayRenameToAnExistingName) {
  GunWindow w;
  w.Add(MakeGun("M61 Vulcan"));
  w.Add(MakeGun("GAU-8", 30, 3900, 1070));
  w.Add(MakeGun("ADEN"));
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.ClickRow(kList, 1);
    d.Click(GunWindow::IDC_EDITGUN);
    EXPECT_EQ(d.Row(kList, 1), (Row{"M61 Vulcan", "30.0", "3900", "1070"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    EXPECT_EQ(d.List(kList).GetItemCount(), 3);
    d.Close();
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "GAU-8");
    d.Type(CGunDlg::IDC_TYPENAME, "M61 Vulcan").Press(dlg::Key::Enter);
  });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_STREQ(w.list.At(0)->TypeName, "M61 Vulcan");
  EXPECT_STREQ(w.list.At(1)->TypeName, "M61 Vulcan");
  EXPECT_STREQ(w.list.At(2)->TypeName, "ADEN");
  EXPECT_EQ(w.modified, 1);
}

// No rate of fire and no muzzle velocity: the derived values are infinite,
// the gun is added all the same, and no message is shown.
TEST_F(GunDialogTest, ZeroRateAndVelocityGiveInfiniteDerivedValues) {
  GunWindow w;
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_NEWGUN);
    EXPECT_EQ(d.Row(kList, 0), (Row{"Dummy", "0.0", "0", "0"}));
    d.Close();
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "Dummy").Press(dlg::Key::Enter);
  });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_TRUE(host.Boxes().empty());
  ASSERT_EQ(w.list.Count(), 1);
  EXPECT_TRUE(std::isinf(w.list.At(0)->FireInterval));
  EXPECT_TRUE(std::isinf(w.list.At(0)->InverseMuzzleVel));
  EXPECT_EQ(w.modified, 1);
}

// The first opening in a run is centred; every later one opens where the
// previous one was closed, whether it was confirmed or cancelled.
TEST_F(GunDialogTest, DialogReopensWhereItWasClosed) {
  GunWindow w;
  w.Add(MakeGun("M61"));
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_EDITGUN);
    d.Click(GunWindow::IDC_EDITGUN);
    d.Click(GunWindow::IDC_NEWGUN);
    d.Close();
  });
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
    const dlg::Rect r = d.Placement().normal;
    const dlg::Rect s = host.Screen();
    EXPECT_NEAR((r.left + r.right) / 2, (s.left + s.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (s.top + s.bottom) / 2, 1);
    d.MoveTo(100, 60).Press(dlg::Key::Enter);
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 100);
    EXPECT_EQ(d.Placement().normal.top, 60);
    d.MoveTo(300, 200).Press(dlg::Key::Escape);
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 300);
    EXPECT_EQ(d.Placement().normal.top, 200);
    d.Press(dlg::Key::Escape);
  });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
}

// A field that holds no number keeps the dialog open with a message and the
// focus on it; the record is untouched until OK succeeds.
TEST_F(GunDialogTest, BadNumberKeepsTheDialogOpen) {
  struct Bad {
    int id;
    const char* text;
  };
  const Bad bad[] = {
      {CGunDlg::IDC_CALIBER, "12,7"},  {CGunDlg::IDC_AMMOWT, "abc"},
      {CGunDlg::IDC_COLOR_G, ""},      {CGunDlg::IDC_MAXSTREAKDIST, "1e99"},
      {CGunDlg::IDC_ROF, "1200 rpm"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    dlg::GTestHost local;
    GunWindow w;
    w.Add(MakeGun("M61"));
    const std::string before = Bytes(*w.list.At(0));
    local.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
      d.Click(GunWindow::IDC_EDITGUN);
      EXPECT_EQ(Bytes(*w.list.At(0)), before);
      EXPECT_EQ(w.modified, 0);
      d.Close();
    });
    local.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
      d.Type(CGunDlg::IDC_TYPENAME, "Renamed").Type(b.id, b.text);
      d.Focus(CGunDlg::IDC_TYPENAME).Press(dlg::Key::Enter);
      EXPECT_TRUE(d.IsOpen());
      EXPECT_EQ(d.FocusId(), b.id);
      EXPECT_STREQ(w.list.At(0)->TypeName, "M61");
      d.Press(dlg::Key::Escape);
    });
    local.ExpectBox("Enter a number.", dlg::IDOK);
    w.DoModal();
    EXPECT_TRUE(local.Finished());
  }
}

// After a refused OK the user mends the field and OK goes through.
TEST_F(GunDialogTest, MendedNumberIsStored) {
  GunWindow w;
  w.Add(MakeGun("M61"));
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.DoubleClickRow(kList, 0);
    d.Close();
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_WARHEADWT, "1O0").Click(CGunDlg::IDC_OKBTN);
    ASSERT_TRUE(d.IsOpen());
    d.Type(CGunDlg::IDC_WARHEADWT, "100").Click(CGunDlg::IDC_OKBTN);
  });
  host.ExpectBox("Enter a number.", dlg::IDOK);
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(w.list.At(0)->WarheadWt, 0.1f);
  EXPECT_FLOAT_EQ(w.list.At(0)->ExplosiveScale, std::pow(840.0f, 0.25f));
  EXPECT_EQ(w.modified, 1);
}

TEST_F(GunDialogTest, CancelChangesNothing) {
  GunWindow w;
  GunData g = MakeGun("M61", 20, 6000, 1050);
  g.AmmoWt = 0.102f;
  g.AddLight = 1;
  w.Add(g);
  const std::string before = Bytes(*w.list.At(0));
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_EDITGUN);  // Cancel button
    d.Click(GunWindow::IDC_EDITGUN);  // Esc
    d.Click(GunWindow::IDC_EDITGUN);  // close box
    d.Click(GunWindow::IDC_NEWGUN);   // a new gun cancelled
    EXPECT_EQ(d.Row(kList, 0), (Row{"M61", "20.0", "6000", "1050"}));
    EXPECT_EQ(d.List(kList).GetItemCount(), 1);
    d.Close();
  });
  auto change = [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "Other")
        .Type(CGunDlg::IDC_AMMOWT, "5")
        .Type(CGunDlg::IDC_COLOR_R, "0.5")
        .Tick(CGunDlg::IDC_ADDLIGHT, false);
  };
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) { change(d); d.Click(dlg::IDCANCEL); });
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) { change(d); d.Press(dlg::Key::Escape); });
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) { change(d); d.Close(); });
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) { change(d); d.Click(dlg::IDCANCEL); });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(w.list.Count(), 1);
  EXPECT_EQ(Bytes(*w.list.At(0)), before);
  EXPECT_EQ(w.modified, 0);
}

// Without a selection Edit Gun does nothing: no dialog opens.
TEST_F(GunDialogTest, EditGunWithoutSelectionDoesNothing) {
  GunWindow w;
  host.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
    d.Click(GunWindow::IDC_EDITGUN);
    d.Close();
  });
  w.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Transcript(), (std::vector<std::string>{"dialog: Guns"}));
  EXPECT_EQ(w.modified, 0);
}

// OK without touching anything gives back the very same record: the longest
// names, a copy's name, bytes that are not UTF-8, digits beyond the six a
// field shows, and weights that grams times 0.001 would not give back.
TEST_F(GunDialogTest, UntouchedEditLeavesTheRecordByteIdentical) {
  std::vector<GunData> records;
  {
    GunData g = MakeGun("", 12.7f, 1200.4f, 1030);
    std::memset(g.TypeName, 'N', 63);
    std::memset(g.FullName, 'F', 127);
    g.AmmoWt = 0.102f;
    g.WarheadWt = 0.0254321f;
    g.Accuracy = 0.123456789f;
    g.Reliability = 0.999999f;
    g.FireColor[0] = 1.0f / 3;
    g.FireColor[1] = 0.1f;
    g.FireColor[2] = 2.0f / 3;
    g.MaxLightRange = 123456.789f;
    g.EffectTime = 1e-7f;
    g.AddLight = 1;
    std::memset(g.GunFireEffect, 'e', 63);
    std::memset(g.GunFireSound, 's', 63);
    std::memset(g.EffectClassName, 'c', 63);
    std::memset(g.TracerTexture, 't', 63);
    g.TracerSize = 0.3f;
    g.TracerLength = 17.77777f;
    g.TracerDistFactor = 3.14159265f;
    g.MaxVisibleDist = 5000.001f;
    g.MaxStreakVisibleDist = 2999.9999f;
    FinishGunData(&g);
    records.push_back(g);
  }
  {
    GunData source = MakeGun("ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");  // 31 characters
    source.AmmoWt = 0.0001f;
    source.WarheadWt = 0.333333f;
    FinishGunData(&source);
    GunData* copy = CopyGunData(&source);
    records.push_back(*copy);
    DestroyGunData(copy);
  }
  {
    GunData g = MakeGun("Kanone \xE4\xF6\xFC", 0, 0, 0);  // Latin-1 bytes; no rate, no speed
    std::snprintf(g.FullName, sizeof g.FullName, "%s", "\xE6\x97\xA5\xE6\x9C\xAC 20mm");
    std::memset(g.TracerTexture, 0, sizeof g.TracerTexture);
    for (int i = 0; i < 21; ++i) std::memcpy(g.TracerTexture + 3 * i, "\xE6\x97\xA5", 3);
    g.AmmoWt = 0.00800230075f;  // kg -> g -> kg does not come back even in double
    g.WarheadWt = 0.00800329447f;
    FinishGunData(&g);
    records.push_back(g);
  }
  for (const GunData& g : records) {
    SCOPED_TRACE(g.TypeName);
    dlg::GTestHost local;
    CGunDlg::s_placement = dlg::PlacementMemory{};
    GunWindow w;
    w.Add(g);
    local.OnDialog(GunWindow::kCaption, [&](dlg::DialogDriver& d) {
      d.Click(GunWindow::IDC_EDITGUN);
      d.Close();
    });
    local.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
      d.Tick(CGunDlg::IDC_ADDLIGHT, !d.Checked(CGunDlg::IDC_ADDLIGHT));  // ticked and back
      d.Tick(CGunDlg::IDC_ADDLIGHT, !d.Checked(CGunDlg::IDC_ADDLIGHT));
      d.Focus(CGunDlg::IDC_AMMOWT).Press(dlg::Key::Enter);
    });
    w.DoModal();
    EXPECT_TRUE(local.Finished());
    ASSERT_EQ(w.list.Count(), 1);
    EXPECT_EQ(Bytes(*w.list.At(0)), Bytes(g));
    EXPECT_EQ(w.modified, 1);  // a confirmed edit marks the document changed
  }
}

}  // namespace
