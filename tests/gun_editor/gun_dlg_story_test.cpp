// Stories of New Gun and Edit Gun, driven through the gun list window and the
// gun edit dialog as a person would.
#include <cmath>

#include "gun_dlg_support.h"

namespace {

using namespace guntest;
using dlg::DialogDriver;
using dlg::Key;
using Row = std::vector<std::string>;

TEST_F(GunStory, NewGunStoresGramsAsKilogramsAndShowsThemAgain) {
  // Each click that opens the gun dialog runs the next queued kEdit script before Click returns,
  // so the checks after it see the finished dialog's result.
  host.OnDialog(kMain, [&](DialogDriver& d) {
    d.Click(kNewGun);
    // A row shows name, caliber, ROF and muzzle velocity. ROF 1200.4 is shown as "1200", with no
    // decimals.
    EXPECT_EQ(d.Row(kList, 0), (Row{"Cannon C-20 Whirlwind", "12.7", "1200", "1050"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 0);
    EXPECT_TRUE(window.IsModified());
    ASSERT_EQ(window.Records().Count(), 1);
    const GunData& g = *window.Records().At(0);
    // The grams typed in the dialog, 25 and 102, are stored as kilograms.
    EXPECT_EQ(g.AmmoWt, 0.025f);
    EXPECT_EQ(g.WarheadWt, 0.102f);  // the float nearest 0.102, not 102 * 0.001f
    EXPECT_EQ(g.Caliber, 12.7f);
    EXPECT_EQ(g.ROF, 1200.4f);
    // The interval between shots is 60 / ROF: 60 / 1200.4 ≈ 0.04998.
    EXPECT_FLOAT_EQ(g.FireInterval, 60.0f / 1200.4f);
    // A new record gets -1 in these reserved slots.
    EXPECT_EQ(g.Reserved236[0], -1);
    EXPECT_EQ(g.Reserved372[1], -1);
    // Double-clicking column 2 opens Edit Gun just as column 0 does. This uses the third queued
    // script.
    d.DoubleClickRow(kList, 0, 2);  // anywhere across the row
    d.Press(Key::Escape);
  });
  host.OnDialog(kEdit, [](DialogDriver& d) {
    // The name is needed: an empty Type Name is refused.
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20 Whirlwind")
        .Type(CGunDlg::IDC_CALIBER, "12.7")
        .Type(CGunDlg::IDC_ROF, "1200.4")
        .Type(CGunDlg::IDC_MUZZLEVEL, "1050")
        .Type(CGunDlg::IDC_AMMOWT, "25")
        .Type(CGunDlg::IDC_WARHEADWT, "102");
    d.Press(Key::Enter);
  });
  // On reopening, the weights show again in grams ("25", "102") and ROF keeps its decimal.
  host.OnDialog(kEdit, [](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), CGunDlg::IDC_TYPENAME);
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "Cannon C-20 Whirlwind");
    EXPECT_EQ(d.Text(CGunDlg::IDC_AMMOWT), "25");
    EXPECT_EQ(d.Text(CGunDlg::IDC_WARHEADWT), "102");
    EXPECT_EQ(d.Text(CGunDlg::IDC_ROF), "1200.4");
    d.Click(dlg::IDCANCEL);
  });
  // The list has no file behind it, so the prompt names Untitled. Answering No discards the new
  // gun.
  host.ExpectBox("Save changes to Untitled?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// Every field typed in the dialog reaches its record field; the derived
// fields follow the very rule the file reader applies.
TEST_F(GunStory, EveryFieldReachesTheRecord) {
  struct Typed {
    int id;
    const char* text;
  };
  // Raw control ids, each with its text. The record checks below go by the texts, and the loop at
  // the second edit checks that every id shows its text again.
  const Typed typed[] = {
      {1011, "Cannon K-30-1"}, {1012, "Varta Works Cannon K-30-1 30 mm"}, {1013, "30"},
      {1014, "1650"}, {1015, "860"}, {1016, "390.5"}, {1017, "48.125"}, {1018, "0.85"},
      {1041, "0.97"}, {1026, "MuzzleFlashBig"}, {1024, "Gsh30Loop"}, {1028, "GunFx30"},
      {1038, "1"}, {1039, "0.75"}, {1040, "0.125"}, {1042, "45"}, {1043, "0.08"},
      {1023, "TracerOrange"}, {1021, "0.6"}, {1020, "22"}, {1033, "1.5"}, {1022, "3500"},
      {1034, "2200"},
  };
  host.OnDialog(kMain, [&](DialogDriver& d) {
    // New Gun opens the dialog, and the script at the first kEdit fills every field before Click
    // returns.
    d.Click(kNewGun);
    ASSERT_EQ(window.Records().Count(), 1);
    const GunData& g = *window.Records().At(0);
    EXPECT_STREQ(g.TypeName, "Cannon K-30-1");
    EXPECT_STREQ(g.FullName, "Varta Works Cannon K-30-1 30 mm");
    EXPECT_EQ(g.Caliber, 30.0f);
    EXPECT_EQ(g.ROF, 1650.0f);
    EXPECT_EQ(g.MuzzleVel, 860.0f);
    // 390.5 g is stored as 0.3905 kg and 48.125 g as 0.048125 kg.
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
    // FinishGunData is run again on a copy. The bytes must not change, so the derived fields the
    // dialog set match that rule. Zeroing Reserved468 on the copy means the new record must hold
    // zero there too.
    GunData finished = g;
    FinishGunData(&finished);
    finished.Reserved468 = 0;
    EXPECT_EQ(Bytes(finished), Bytes(g));
    d.Click(kEditGun);
    d.Press(Key::Escape);
  });
  host.OnDialog(kEdit, [&](DialogDriver& d) {
    // Every field is typed first; AddLight is then ticked explicitly.
    for (const auto& t : typed) d.Type(t.id, t.text);
    d.Tick(CGunDlg::IDC_ADDLIGHT, true);
    d.Click(CGunDlg::IDC_OKBTN);
  });
  host.OnDialog(kEdit, [&](DialogDriver& d) {
    // Each control must show exactly the text typed. So values such as "48.125" survive the trip
    // through kilograms and the formatting back.
    for (const auto& t : typed) EXPECT_EQ(d.Text(t.id), t.text) << t.id;
    EXPECT_TRUE(d.Checked(CGunDlg::IDC_ADDLIGHT));
    d.Press(Key::Escape);
  });
  host.ExpectBox("Save changes to Untitled?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// Letter case is ignored for every letter of a name, by Unicode's simple
// case folding: accented and Greek capitals, the capital sharp s.
TEST_F(GunStory, NewGunNamesDifferingOnlyInCaseOfAnyLetterAreRefused) {
  const std::string path = WriteGuns({MakeGun("Bombe \xC3\x89"), MakeGun("\xCE\xA3\xCE\x9A\xCE\x9F\xCE\xA0\xCE\x9F\xCE\xA3"),
             MakeGun("Kanone \xE1\xBA\x9E")});
  struct Case {
    const char* typed;
    bool refused;
  };
  // `refused` marks a name that matches an existing one once letter case is ignored. Those cases
  // show the duplicate box and add nothing.
  const Case cases[] = {
      {"bombe \xC3\xA9", true},                             // "bombe é" = "Bombe É"
      {"\xCF\x83\xCE\xBA\xCE\xBF\xCF\x80\xCE\xBF\xCF\x82", true},  // "σκοπος" with final sigma = "ΣΚΟΠΟΣ"
      {"KANONE \xC3\x9F", true},                            // "ß" is the folding of "ẞ"
      {"bombe e", false},                                     // another letter
      {"Kanone ss", false},                                   // simple folding keeps "ß" one letter
  };
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    // One New Gun click per case. The file's 3 guns plus the 2 accepted names give 5 records.
    for (size_t i = 0; i < std::size(cases); ++i) d.Click(kNewGun);
    EXPECT_EQ(window.Records().Count(), 5);
    d.Press(Key::Escape);
  });
  host.PickFile(path);
  for (const Case& c : cases) {
    const std::string typed = c.typed;
    // `typed` is captured by value because the script runs later, during window.DoModal, after
    // this loop has ended.
    host.OnDialog(kEdit, [typed](DialogDriver& d) {
      d.Type(CGunDlg::IDC_TYPENAME, typed);
      d.Press(Key::Enter);
    });
    // Only refused names produce a box, and its text repeats the name exactly as typed.
    if (c.refused) host.ExpectBox("Gun Type " + typed + " already exists!", dlg::IDOK);
  }
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST_F(GunStory, NewGunWithAnExistingNameInAnotherCaseIsRefused) {
  const std::string path = WriteGuns({MakeGun("Cannon C-20 Whirlwind"), MakeGun("Cannon C-30")});
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    // A byte snapshot of the first record shows that the refused New Gun touched no existing
    // record.
    const std::string before = Bytes(*window.Records().At(0));
    d.ClickRow(kList, 1);
    d.Click(kNewGun);
    EXPECT_EQ(d.List(kList).GetItemCount(), 2);
    // The selection stays on row 1, where it was before New Gun was clicked.
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    EXPECT_EQ(window.Records().Count(), 2);
    EXPECT_EQ(Bytes(*window.Records().At(0)), before);
    EXPECT_FALSE(window.IsModified());
    d.Press(Key::Escape);
  });
  host.PickFile(path);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "cannon c-20 WHIRLWIND").Type(CGunDlg::IDC_CALIBER, "30");
    d.Press(Key::Enter);
  });
  host.ExpectBox("Gun Type cannon c-20 WHIRLWIND already exists!", dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  // The error box is the only box. The list was never modified, so closing the window asks
  // nothing. The box carries the caption "ERROR!" and is owned by the list window.
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].caption, "ERROR!");
  EXPECT_EQ(host.Boxes()[0].owner, &window);
}

// Only the whole name counts: a name that merely starts like another is new.
TEST_F(GunStory, NewGunWithALongerNameIsAddedAtTheEnd) {
  const std::string path = WriteGuns({MakeGun("Cannon C-20"), MakeGun("Cannon R-30")});
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    d.Click(kNewGun);
    // "Cannon C-20A" begins with the existing "Cannon C-20" but is accepted as new. It is appended
    // as row 2, selected, and becomes the cursor record.
    EXPECT_EQ(d.Row(kList, 2)[0], "Cannon C-20A");
    EXPECT_EQ(d.List(kList).GetSelected(), 2);
    EXPECT_EQ(window.Records().Count(), 3);
    EXPECT_EQ(window.Records().CursorIndex(), 2);
    EXPECT_TRUE(window.IsModified());
    d.Close();
  });
  host.PickFile(path);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20A").Press(Key::Enter);
  });
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST_F(GunStory, EditGunMayRenameToAnExistingName) {
  const std::string path =
      WriteGuns({MakeGun("Cannon C-20 Whirlwind"), MakeGun("Cannon C-30", 30, 3900, 1070), MakeGun("Cannon R-30")});
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    d.ClickRow(kList, 1);
    d.Click(kEditGun);
    // The renamed row keeps its own numbers from MakeGun(…, 30, 3900, 1070). The caliber is shown
    // with one decimal.
    EXPECT_EQ(d.Row(kList, 1), (Row{"Cannon C-20 Whirlwind", "30.0", "3900", "1070"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    EXPECT_EQ(d.List(kList).GetItemCount(), 3);
    EXPECT_STREQ(window.Records().At(0)->TypeName, "Cannon C-20 Whirlwind");
    // Two records now share one name. Edit Gun does not check for duplicates, as New Gun does.
    EXPECT_STREQ(window.Records().At(1)->TypeName, "Cannon C-20 Whirlwind");
    EXPECT_STREQ(window.Records().At(2)->TypeName, "Cannon R-30");
    EXPECT_TRUE(window.IsModified());
    d.Close();
  });
  host.PickFile(path);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "Cannon C-30");
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20 Whirlwind").Press(Key::Enter);
  });
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Boxes().size(), 1u);  // only the prompt: no duplicate message
}

// No rate of fire and no muzzle velocity: the derived values are infinite,
// the gun is added all the same, and no message is shown.
TEST_F(GunStory, ZeroRateAndVelocityGiveInfiniteDerivedValues) {
  // This gun has a name and nothing else.
  host.OnDialog(kMain, [&](DialogDriver& d) {
    d.Click(kNewGun);
    EXPECT_EQ(d.Row(kList, 0), (Row{"Dummy", "0.0", "0", "0"}));
    ASSERT_EQ(window.Records().Count(), 1);
    // With ROF and muzzle velocity at 0, the derived values divide by zero and become infinite.
    // The gun is still added, and no box appears.
    EXPECT_TRUE(std::isinf(window.Records().At(0)->FireInterval));
    EXPECT_TRUE(std::isinf(window.Records().At(0)->InverseMuzzleVel));
    EXPECT_TRUE(host.Boxes().empty());
    d.Close();
  });
  host.OnDialog(kEdit, [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "Dummy").Press(Key::Enter);
  });
  host.ExpectBox("Save changes to Untitled?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// The first opening in a run is centred; every later one opens where the
// previous one was closed, whether it was confirmed or cancelled.
TEST_F(GunStory, DialogReopensWhereItWasClosed) {
  const std::string path = WriteGuns({MakeGun("Cannon C-20")});
  // The main script opens the gun dialog three times, through Edit, a double-click and New. Each
  // opening uses the next kEdit script.
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    d.Click(kEditGun);
    d.DoubleClickRow(kList, 0);
    d.Click(kNewGun);
    d.Close();
  });
  host.PickFile(path);
  host.OnDialog(kEdit, [&](DialogDriver& d) {
    const dlg::Rect r = d.Placement().normal;
    const dlg::Rect s = host.Screen();
    // The first opening is centred: the midpoints of the dialog and the screen agree within 1
    // pixel, allowing for integer halving.
    EXPECT_NEAR((r.left + r.right) / 2, (s.left + s.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (s.top + s.bottom) / 2, 1);
    d.MoveTo(100, 60).Press(Key::Enter);
  });
  host.OnDialog(kEdit, [](DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 100);
    EXPECT_EQ(d.Placement().normal.top, 60);
    // The second opening appears where the first was confirmed. It is then moved and cancelled,
    // and the third opening shows that the cancelled position is kept as well.
    d.MoveTo(300, 200).Press(Key::Escape);
  });
  host.OnDialog(kEdit, [](DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 300);
    EXPECT_EQ(d.Placement().normal.top, 200);
    d.Press(Key::Escape);
  });
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// A field that holds no number keeps the dialog open with a message and the
// focus on it; the record is untouched until OK succeeds.
TEST_F(GunStory, BadNumberKeepsTheDialogOpen) {
  struct Bad {
    int id;
    const char* text;
    const char* message;
  };
  // A comma used as the decimal point gets a hint that spells out the corrected number. The blanks
  // around " 0,35 " do not appear in it. "1,000.5" has a comma in another role and gets the plain
  // message. "1e99" is refused as well, although it is written as a number.
  const Bad bad[] = {
      {CGunDlg::IDC_CALIBER, "12,7", "Caliber (mm): enter a number with a decimal point: 12.7, not 12,7."},
      {CGunDlg::IDC_AMMOWT, "abc", "Ammo Wt (g): enter a number."},
      {CGunDlg::IDC_COLOR_G, "", "Gun Fire Color (G): enter a number."},
      {CGunDlg::IDC_MAXSTREAKDIST, "1e99", "Max Streak Dist: enter a number."},
      {CGunDlg::IDC_ROF, "1200 rpm", "ROF (rpm): enter a number."},
      {CGunDlg::IDC_TRACERSIZE, " 0,35 ", "Tracer Size: enter a number with a decimal point: 0.35, not 0,35."},
      {CGunDlg::IDC_EFFECTTIME, "1,000.5", "Effect Time: enter a number."},  // no decimal comma
  };
  const std::string path = WriteGuns({MakeGun("Cannon C-20")});
  std::string before;
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    before = Bytes(*window.Records().At(0));
    // One Edit click per bad case. Each click uses one queued script and one message box.
    for (size_t i = 0; i < std::size(bad); ++i) d.Click(kEditGun);
    EXPECT_EQ(Bytes(*window.Records().At(0)), before);
    EXPECT_FALSE(window.IsModified());
    d.Close();
  });
  host.PickFile(path);
  for (const Bad& b : bad) {
    host.OnDialog(kEdit, [&](DialogDriver& d) {
      SCOPED_TRACE(b.text);
      d.Type(CGunDlg::IDC_TYPENAME, "Renamed").Type(b.id, b.text);
      // The focus is moved to Type Name before Enter. So the later check shows that the dialog
      // itself moved the focus to the bad field.
      d.Focus(CGunDlg::IDC_TYPENAME).Press(Key::Enter);
      EXPECT_TRUE(d.IsOpen());
      EXPECT_EQ(d.FocusId(), b.id);
      // After the refusal nothing has reached the record, not even the valid "Renamed".
      EXPECT_EQ(Bytes(*window.Records().At(0)), before);
      d.Press(Key::Escape);
    });
    host.ExpectBox(b.message, dlg::IDOK);
  }
  // The record never changed, so closing the window shows no save prompt.
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// After a refused OK the user mends the field and OK goes through.
TEST_F(GunStory, MendedNumberIsStored) {
  const std::string path = WriteGuns({MakeGun("Cannon C-20")});
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    d.DoubleClickRow(kList, 0);
    EXPECT_EQ(window.Records().At(0)->WarheadWt, 0.1f);
    // The derived ExplosiveScale is checked along with the mended weight. 100 g is stored as 0.1
    // kg.
    EXPECT_FLOAT_EQ(window.Records().At(0)->ExplosiveScale, std::pow(840.0f, 0.25f));
    EXPECT_TRUE(window.IsModified());
    d.Close();
  });
  host.PickFile(path);
  host.OnDialog(kEdit, [](DialogDriver& d) {
    // "1O0" has a letter O and is refused. The dialog stays open, so the mended value can be typed
    // into the same dialog.
    d.Type(CGunDlg::IDC_WARHEADWT, "1O0").Click(CGunDlg::IDC_OKBTN);
    ASSERT_TRUE(d.IsOpen());
    d.Type(CGunDlg::IDC_WARHEADWT, "100").Click(CGunDlg::IDC_OKBTN);
  });
  host.ExpectBox("Warhead Wt (g): enter a number.", dlg::IDOK);
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST_F(GunStory, CancelChangesNothing) {
  GunData g = MakeGun("Cannon C-20", 20, 6000, 1050);
  g.AmmoWt = 0.102f;
  g.AddLight = 1;
  // The record has AddLight 1, so unticking it in `change` is a real change.
  const std::string path = WriteGuns({g});
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    const std::string before = Bytes(*window.Records().At(0));
    // Each comment names how the matching queued script closes the dialog.
    d.Click(kEditGun);  // Cancel button
    d.Click(kEditGun);  // Esc
    d.Click(kEditGun);  // close box
    d.Click(kNewGun);   // a new gun cancelled
    EXPECT_EQ(d.Row(kList, 0), (Row{"Cannon C-20", "20.0", "6000", "1050"}));
    EXPECT_EQ(d.List(kList).GetItemCount(), 1);
    EXPECT_EQ(window.Records().Count(), 1);
    EXPECT_EQ(Bytes(*window.Records().At(0)), before);
    EXPECT_FALSE(window.IsModified());
    d.Close();
  });
  host.PickFile(path);
  // The change touches a text field, a weight, a colour and the checkbox, so none of these may
  // leak through a cancel.
  auto change = [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "Other")
        .Type(CGunDlg::IDC_AMMOWT, "5")
        .Type(CGunDlg::IDC_COLOR_R, "0.5")
        .Tick(CGunDlg::IDC_ADDLIGHT, false);
  };
  host.OnDialog(kEdit, [&](DialogDriver& d) { change(d); d.Click(dlg::IDCANCEL); });
  host.OnDialog(kEdit, [&](DialogDriver& d) { change(d); d.Press(Key::Escape); });
  host.OnDialog(kEdit, [&](DialogDriver& d) { change(d); d.Close(); });
  host.OnDialog(kEdit, [&](DialogDriver& d) { change(d); d.Click(dlg::IDCANCEL); });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// Without a selection Edit Gun does nothing: no dialog opens.
TEST_F(GunStory, EditGunOnAnEmptyListDoesNothing) {
  host.OnDialog(kMain, [&](DialogDriver& d) {
    d.Click(kEditGun);
    // Row -1 is a double-click on no row.
    d.DoubleClickRow(kList, -1);
    EXPECT_FALSE(window.IsModified());
    d.Close();
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  // The transcript lists each dialog that opened. Only the main window appears, so neither click
  // opened the gun dialog.
  EXPECT_EQ(host.Transcript(), (std::vector<std::string>{"dialog: Bolttrace"}));
}

// OK without touching anything gives back the very same record, for records
// read from a file: the longest names, a copy's name, bytes that are not
// UTF-8, digits beyond the six a field shows, and weights that grams times
// 0.001 would not give back (a confirmed dialog changes only what was changed).
TEST_F(GunStory, UntouchedEditLeavesTheRecordByteIdentical) {
  // Each name fills its field to the limit.
  const std::string longName(63, 'N'), longFull(127, 'F');
  std::string kanji;
  // 21 characters of three bytes make 63 bytes, the most the texture field takes.
  for (int i = 0; i < 21; ++i) kanji += "\xE6\x97\xA5";  // 63 bytes of UTF-8
  // Three ini sections, their values written with more digits than the dialog shows, so a
  // confirmed dialog must not rewrite them from its displayed text.
  const std::string text = shelltest::CrLf({
      "[GunData001]",
      "TypeName=" + longName,
      "FullName=" + longFull,
      "Caliber=12.7",
      "ROF=1200.4",
      "MuzzleVel=1030",
      "AmmoWt=0.102",
      "WarheadWt=0.0254321",
      "Reliability=0.999999",
      "Accuracy=0.123456789",
      "AddLight=TRUE",
      "MaxLightRange=123456.789",
      "FireColor=0.333333333,0.1,0.666666667",
      "GunFireEffect=" + std::string(63, 'e'),
      "GunFireSound=" + std::string(63, 's'),
      "EffectClassName=" + std::string(63, 'c'),
      "EffectTime=0.0000001",
      "TracerTexture=" + kanji,
      "TracerSize=0.3",
      "TracerDistFactor=3.14159265",
      "TracerLength=17.77777",
      "MaxVisibleDist=5000.001",
      "MaxStreakVisibleDist=2999.9999",
      "[GunData002]",
      "TypeName=ABCDEFGHIJKLMNOPQRSTUVWXYZabcde",  // 31 characters, copied below
      "AmmoWt=0.00800230075",  // kg -> g -> kg does not come back even in double
      "WarheadWt=0.00800329447",
      "[GunData003]",
      "TypeName=Kanone \xE4\xF6\xFC",  // Latin-1 bytes; no rate, no speed
      "FullName=\xE6\x97\xA5\xE6\x9C\xAC 20mm",
      "WarheadWt=123.456789",
  });
  const std::string path = WriteGunText(text);
  std::vector<std::string> before;
  host.OnDialog(kMain, [&](DialogDriver& d) {
    Open(d);
    ASSERT_EQ(window.Records().Count(), 3);
    d.ClickRow(kList, 1);
    // Copying record 1 appends "Copy of " and the 31-character name: 39 characters.
    d.Click(CListWindowDlg::IDC_COPY_RECORD);
    ASSERT_EQ(window.Records().Count(), 4);
    EXPECT_STREQ(window.Records().At(3)->TypeName, "Copy of ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
    // The bytes of all four records are taken after the copy and before any edit.
    for (int i = 0; i < 4; ++i) before.push_back(Bytes(*window.Records().At(i)));
    EXPECT_EQ(window.Records().At(0)->EffectTime, 0.0000001f);  // beyond the six decimals of the file
    // Each record is edited in turn and confirmed with no change. Its bytes must then match the
    // snapshot.
    for (int i = 0; i < 4; ++i) {
      d.ClickRow(kList, i);
      d.Click(kEditGun);
      EXPECT_EQ(Bytes(*window.Records().At(i)), before[i]) << "gun " << i;
    }
    d.Close();
  });
  host.PickFile(path);
  for (int i = 0; i < 4; ++i) {
    host.OnDialog(kEdit, [](DialogDriver& d) {
      // Ticking the box twice runs its handler while leaving its loaded state as it was.
      d.Tick(CGunDlg::IDC_ADDLIGHT, !d.Checked(CGunDlg::IDC_ADDLIGHT));  // ticked and back
      d.Tick(CGunDlg::IDC_ADDLIGHT, !d.Checked(CGunDlg::IDC_ADDLIGHT));
      d.Focus(CGunDlg::IDC_AMMOWT).Press(Key::Enter);
    });
  }
  // The prompt comes from the copy, because the untouched edits leave every record's bytes as they
  // were.
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
