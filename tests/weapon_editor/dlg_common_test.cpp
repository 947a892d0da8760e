// The frame every edit dialog shares, through the bomb and missile dialogs:
// keys, text limits, the duplicate-name check, the Mission Data rule and
// range, the enabling click, the attachment boxes, the availability lists,
// Cancel and the placement memory.
#include <cstring>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using B = CBombDlg;
using M = CMissileDlg;
using namespace dlgtest;

// Each opening of a dialog takes the next script that host.OnDialog queued for its caption, so the
// order of queued scripts must match the order of the Edit and New calls that follow them.
constexpr const char* kBomb = "Edit Bomb Data";
constexpr const char* kMissile = "Edit Missile Data";

class EditFrameTest : public DialogStory {
 protected:
  // Sections are numbered from 1 in the order of `names`, so row i of the window holds names[i];
  // the tests rely on this when they edit rows 0 and 1 by index.
  void OpenBombs(const std::vector<std::string>& names) {
    std::string text;
    int n = 1;
    for (const std::string& name : names) text += Section(n++, BombKeys(name));
    OpenText(text);
  }
  // Edit of `row` with the step, then OK.
  void EditBombWith(int row, const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(kBomb, [&](DialogDriver& d) {
      step(d);
      d.Click(B::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    // EditBomb takes both the document id and the record pointer of the same row; rows, ids and
    // records share one index.
    EditBomb(window, window.document.IdAt(row), window.Record(row));
    EXPECT_TRUE(host.Finished());
  }
};

// The bomb dialog has no default button, so Enter never closes it wherever the focus is; Escape,
// the close box and Cancel all leave the record bytes, the modified flag and the row text as they
// were.
TEST_F(EditFrameTest, EnterDoesNothingOkClosesEscapeAndTheCloseBoxCancel) {
  OpenBombs({"Hammer B-1"});
  WeaponData* r = window.Record(0);
  const WeaponData& before = Snapshot(r);
  // Escape after typing: nothing changes.
  host.OnDialog(kBomb, [](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), B::IDC_TYPE_NAME);
    d.Type(B::IDC_TYPE_NAME, "Hammer B-2").Type(B::IDC_MASS, "447");
    d.Press(dlg::Key::Enter);  // no default button: ignored
    EXPECT_TRUE(d.IsOpen());
    d.Focus(B::IDC_MASS).Press(dlg::Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    d.Press(dlg::Key::Escape);
    EXPECT_FALSE(d.IsOpen());
  });
  // The close box and the Cancel button: the same.
  host.OnDialog(kBomb, [](DialogDriver& d) { d.Type(B::IDC_LENGTH, "9").Close(); });
  host.OnDialog(kBomb, [](DialogDriver& d) { d.Type(B::IDC_LENGTH, "9").Click(dlg::IDCANCEL); });
  // Three openings, one for each queued script in turn: Escape, then the close box, then Cancel.
  for (int i = 0; i < 3; ++i) EditBomb(window, window.document.IdAt(0), r);
  ASSERT_TRUE(host.Finished());
  EXPECT_TRUE(SameBytes(*r, before));
  EXPECT_FALSE(window.modified);
  EXPECT_EQ(window.rows[0].name, "Hammer B-1");

  // The missile dialog too: Enter ignored, OK stores.
  OpenText(Section(1, MissileKeys()));
  host.OnDialog(kMissile, [](DialogDriver& d) {
    d.Type(M::IDC_TYPE_NAME, "Kestrel AM-3P").Press(dlg::Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    d.Click(M::IDC_OK_BUTTON);
  });
  // Enter left the dialog open; OK then stores the typed name and marks the window modified.
  EditMissile(window, window.document.IdAt(0), window.Record(0));
  ASSERT_TRUE(host.Finished());
  EXPECT_STREQ(window.Record(0)->TypeName, "Kestrel AM-3P");
  EXPECT_TRUE(window.modified);

  // New, then Cancel: no record, no row.
  host.OnDialog(kBomb, [](DialogDriver& d) { d.Type(B::IDC_TYPE_NAME, "Hammer B-3").Click(dlg::IDCANCEL); });
  // The missile edit above set modified; it is cleared so the check below shows that Cancel on New
  // does not set it again.
  window.modified = false;
  NewBomb(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.Records().Count(), 1);
  EXPECT_FALSE(window.modified);
}

// A typed text is cut to what its record field holds, less the terminator, and a multi-byte UTF-8
// character that would cross that limit is dropped whole, never split.
TEST_F(EditFrameTest, TextFieldsTakeWhatTheirRecordFieldsHoldNeverCuttingACharacter) {
  const std::string a70(70, 'a');
  const std::string full(140, 'f');
  const std::string accented = std::string(62, 'n') + "\xC3\xA9";  // 62 + a 2-byte character
  host.OnDialog(kBomb, [&](DialogDriver& d) {
    d.Type(B::IDC_TYPE_NAME, a70).Type(B::IDC_FULL_NAME, full).Type(B::IDC_MODEL_NAME, accented);
    d.Type(B::IDC_NATION_NAME, std::string(61, 'u') + "\xE2\x82\xAC");  // 61 + a 3-byte character
    d.Type(B::IDC_EFFECT_CLASS_NAME, std::string(60, 'e') + "\xC3\xA9\xC3\xA9");
    // These fields keep 63 bytes: 70 'a' become 63 and 140 'f' become 127 in the longer full name
    // field; 62 'n' plus a 2-byte character make 64, so the character goes; 61 + 3 make 64, so the
    // euro sign goes; 60 + 2 fit in 62, but the second 2-byte character would end at 64 and goes.
    EXPECT_EQ(d.Text(B::IDC_TYPE_NAME), std::string(63, 'a'));
    EXPECT_EQ(d.Text(B::IDC_FULL_NAME), std::string(127, 'f'));
    EXPECT_EQ(d.Text(B::IDC_MODEL_NAME), std::string(62, 'n'));
    EXPECT_EQ(d.Text(B::IDC_NATION_NAME), std::string(61, 'u'));
    EXPECT_EQ(d.Text(B::IDC_EFFECT_CLASS_NAME), std::string(60, 'e') + "\xC3\xA9");
    d.Click(B::IDC_OK_BUTTON);
  });
  NewBomb(window);
  ASSERT_TRUE(host.Finished());
  // No file was opened, so the new bomb is the only record and is row 0.
  const WeaponData* r = window.Record(0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::string(r->TypeName), std::string(63, 'a'));
  EXPECT_EQ(std::string(r->FullName), std::string(127, 'f'));
  EXPECT_EQ(std::string(r->ModelName), std::string(62, 'n'));
  EXPECT_EQ(std::string(r->NationName), std::string(61, 'u'));
  EXPECT_EQ(std::string(r->EffectClassName), std::string(60, 'e') + "\xC3\xA9");

  // What is checked is what is stored: a longer name whose first 63
  // characters are taken is refused.
  host.OnDialog(kBomb, [&](DialogDriver& d) { d.Type(B::IDC_TYPE_NAME, a70 + "b").Click(B::IDC_OK_BUTTON); });
  // The name is cut to its first 63 'a' before the duplicate check, so it equals the row stored
  // above; the box shows the cut name and the row count stays 1.
  host.ExpectBox("Weapon Name " + std::string(63, 'a') + " already exists!", dlg::IDOK);
  NewBomb(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.RowCount(), 1);
}

// StoreFixedText zero-fills every byte after the text. A 16-byte field keeps at most 15 bytes of
// text plus the terminator and never splits a multi-byte character.
TEST_F(EditFrameTest, StoredTextsLeaveNoOldBytesBehindTheirEnd) {
  char field[16];
  std::memset(field, 'x', sizeof field);
  StoreFixedText(field, "abc");
  EXPECT_EQ(std::string(field, sizeof field), std::string("abc") + std::string(13, '\0'));
  StoreFixedText(field, std::string(14, 'k') + "\xC3\xA9");  // the character would need byte 16
  EXPECT_EQ(std::string(field), std::string(14, 'k'));
  // 13 'k' plus a 2-byte character is 15 bytes, which leaves byte 16 for the terminator, so the
  // character is kept.
  StoreFixedText(field, std::string(13, 'k') + "\xC3\xA9");
  EXPECT_EQ(std::string(field), std::string(13, 'k') + "\xC3\xA9");

  // Through the dialog: a shorter name overwrites the whole field.
  OpenBombs({"A rather long bomb name"});
  // The 23-byte old name must not leave a tail behind "Short"; the loop below checks every byte
  // from index 5 to the end of the field.
  EditBombWith(0, [](DialogDriver& d) { d.Type(B::IDC_TYPE_NAME, "Short"); });
  const WeaponData* r = window.Record(0);
  EXPECT_STREQ(r->TypeName, "Short");
  for (size_t i = 5; i < sizeof r->TypeName; ++i) EXPECT_EQ(r->TypeName[i], 0) << i;
  EXPECT_EQ(window.rows[0].name, "Short");
}

// On New the name check ignores letter case and dialog kind, so a missile named like a bomb row is
// refused; Edit runs no name check at all.
TEST_F(EditFrameTest, NewRefusesANameInAnyLetterCaseAndEditAcceptsAnyName) {
  OpenBombs({"Hammer B-1", "Hammer B-2"});
  const WeaponData& first = Snapshot(window.Record(0));
  // After OK on a duplicate name the box is shown and the dialog closes; no record or row is added
  // and the selection stays on row 0.
  host.OnDialog(kMissile, [](DialogDriver& d) {
    d.Type(M::IDC_TYPE_NAME, "hAmmer B-2").Type(M::IDC_MASS, "1").Click(M::IDC_OK_BUTTON);
    EXPECT_FALSE(d.IsOpen());
  });
  // The box quotes the name in the case it was typed, not in the case of the row it matched.
  host.OnMessageBox([](dlg::MessageBoxDriver& b) {
    EXPECT_EQ(b.text, "Weapon Name hAmmer B-2 already exists!");
    EXPECT_EQ(b.caption, "ERROR!");
    EXPECT_EQ(b.style, dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
    b.Answer(dlg::IDOK);
  });
  NewMissile(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.RowCount(), 2);
  EXPECT_EQ(window.Records().Count(), 2);
  EXPECT_FALSE(window.modified);
  EXPECT_EQ(window.selected, 0);

  // Edit row 1 to the name of row 0: accepted, the row rebuilt in place.
  EditBombWith(1, [](DialogDriver& d) { d.Type(B::IDC_TYPE_NAME, "HAMMER B-1"); });
  // Row 1 is replaced where it stands and becomes selected, its type column is rebuilt, and row
  // 0's bytes are untouched.
  EXPECT_EQ(window.RowCount(), 2);
  EXPECT_EQ(window.rows[0].name, "Hammer B-1");
  EXPECT_EQ(window.rows[1].name, "HAMMER B-1");
  EXPECT_EQ(window.rows[1].type, "Bomb");
  EXPECT_EQ(window.selected, 1);
  EXPECT_TRUE(window.modified);
  EXPECT_TRUE(SameBytes(*window.Record(0), first));

  // A name that differs from every row is appended at the end and selected.
  host.OnDialog(kBomb, [](DialogDriver& d) { d.Type(B::IDC_TYPE_NAME, "Hammer B-3").Click(B::IDC_OK_BUTTON); });
  NewBomb(window);
  ASSERT_TRUE(host.Finished());
  ASSERT_EQ(window.RowCount(), 3);
  EXPECT_EQ(window.rows[2].name, "Hammer B-3");
  EXPECT_EQ(window.selected, 2);
  EXPECT_STREQ(window.Records().At(2)->TypeName, "Hammer B-3");
}

// The disabled fields keep what they hold, and OK stores it: a store that
// is no longer exported keeps its export values for when it is again.
TEST_F(EditFrameTest, ExportedEnablesItsTwoFieldsWhichKeepTheirValuesWhileDisabled) {
  OpenBombs({"Hammer B-1"});  // exported since 1965, "Very Common"
  // Unchecking Exported disables the two export fields but leaves their text, including the 1970
  // typed just before; two more clicks change nothing. Availability is not tied to the box.
  EditBombWith(0, [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(B::IDC_EXPORTED));
    EXPECT_TRUE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    EXPECT_TRUE(d.Enabled(B::IDC_EXPORT_AVAILABILITY));
    d.Type(B::IDC_EXPORT_START_YEAR, "1970");
    d.Click(B::IDC_EXPORTED);
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_AVAILABILITY));
    EXPECT_TRUE(d.Enabled(B::IDC_AVAILABILITY));
    EXPECT_EQ(d.Text(B::IDC_EXPORT_START_YEAR), "1970");
    d.Click(B::IDC_EXPORTED).Click(B::IDC_EXPORTED);
    EXPECT_EQ(d.Text(B::IDC_EXPORT_START_YEAR), "1970");
  });
  // OK stores Exported as 0 together with the disabled fields: the typed year and the file's index
  // 3.
  const WeaponData* r = window.Record(0);
  EXPECT_EQ(r->Exported, 0);
  EXPECT_EQ(r->ExportStartYear, 1970);
  EXPECT_EQ(r->ExportAvailability, 3);
  // On reopening, the unchecked box loads its fields disabled but still showing the stored values;
  // checking it and choosing "Rare" stores index 1.
  EditBombWith(0, [](DialogDriver& d) {
    EXPECT_FALSE(d.Checked(B::IDC_EXPORTED));
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_AVAILABILITY));
    EXPECT_EQ(d.Text(B::IDC_EXPORT_START_YEAR), "1970");
    d.Click(B::IDC_EXPORTED);
    EXPECT_TRUE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    EXPECT_TRUE(d.Enabled(B::IDC_EXPORT_AVAILABILITY));
    d.Choose(B::IDC_EXPORT_AVAILABILITY, "Rare");
  });
  EXPECT_EQ(r->Exported, 1);
  EXPECT_EQ(r->ExportStartYear, 1970);
  EXPECT_EQ(r->ExportAvailability, 1);
}

// Year, quantity and export year must fit a signed 16-bit number: 40000 and 32768 are above 32767,
// -32769 is below -32768, and 2147483647 fits an int but not 16 bits. "12a" is not a whole number,
// so its message names no range.
TEST_F(EditFrameTest, MissionDataNumbersOutsideSixteenBitsAreRefused) {
  OpenBombs({"Hammer B-1"});
  const WeaponData& before = Snapshot(window.Record(0));
  struct Case {
    int id;
    const char* typed;
    const char* message;
  } cases[] = {
      {B::IDC_START_YEAR, "40000", "Start Year: enter a whole number from -32768 to 32767."},
      {B::IDC_END_YEAR, "-32769", "End Year: enter a whole number from -32768 to 32767."},
      {B::IDC_BASE_QUANTITY, "32768", "Base Quantity: enter a whole number from -32768 to 32767."},
      {B::IDC_EXPORT_START_YEAR, "2147483647", "Export Start Year: enter a whole number from -32768 to 32767."},
      {B::IDC_BASE_QUANTITY, "12a", "Base Quantity: enter a whole number."},
  };
  // For each case OK leaves the dialog open with focus on the bad field, the box is answered, and
  // Escape then leaves the record bytes as the snapshot holds them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.OnDialog(kBomb, [&](DialogDriver& d) {
      d.Type(c.id, c.typed).Click(B::IDC_OK_BUTTON);
      EXPECT_TRUE(d.IsOpen());
      EXPECT_EQ(d.FocusId(), c.id);
      d.Press(dlg::Key::Escape);
    });
    host.ExpectBox(c.message, dlg::IDOK);
    EditBomb(window, window.document.IdAt(0), window.Record(0));
    ASSERT_TRUE(host.Finished());
    EXPECT_TRUE(SameBytes(*window.Record(0), before));
  }
  // The ends of the range are taken.
  EditBombWith(0, [](DialogDriver& d) { d.Type(B::IDC_START_YEAR, "-32768").Type(B::IDC_BASE_QUANTITY, "32767"); });
  // Both ends of the range are stored exactly.
  EXPECT_EQ(window.Record(0)->StartYear, -32768);
  EXPECT_EQ(window.Record(0)->BaseQuantity, 32767);
}

TEST_F(EditFrameTest, ARuleClickTakesEveryValueFirstAndKeepsABadFieldEnabled) {
  OpenBombs({"Hammer B-1"});  // exported, "Laser Guided"
  host.OnDialog(kBomb, [](DialogDriver& d) {
    // A bad number elsewhere: the message, the focus on it, then the rule.
    d.Type(B::IDC_MASS, "heavy").Click(B::IDC_EXPORTED);
    EXPECT_EQ(d.FocusId(), B::IDC_MASS);
    EXPECT_FALSE(d.Checked(B::IDC_EXPORTED));
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    d.Type(B::IDC_MASS, "250");
    // A bad value in a field the rule would disable: it stays enabled.
    d.Click(B::IDC_EXPORTED).Type(B::IDC_EXPORT_START_YEAR, "40000").Click(B::IDC_EXPORTED);
    EXPECT_EQ(d.FocusId(), B::IDC_EXPORT_START_YEAR);
    EXPECT_TRUE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_AVAILABILITY));
    // With a valid year, checking and unchecking again disables the year as usual.
    d.Type(B::IDC_EXPORT_START_YEAR, "1999").Click(B::IDC_EXPORTED).Click(B::IDC_EXPORTED);
    EXPECT_FALSE(d.Enabled(B::IDC_EXPORT_START_YEAR));
    // The same for the guidance list.
    d.Type(B::IDC_ACCURACY, "abc").Choose(B::IDC_GUIDANCE_TYPE, "None");
    EXPECT_EQ(d.FocusId(), B::IDC_ACCURACY);
    EXPECT_TRUE(d.Enabled(B::IDC_ACCURACY));
    EXPECT_FALSE(d.Enabled(B::IDC_MAX_TURN_RATE));
    d.Type(B::IDC_ACCURACY, "0.25").Choose(B::IDC_GUIDANCE_TYPE, "None");  // already chosen: nothing
    EXPECT_TRUE(d.Enabled(B::IDC_ACCURACY));
    // Choosing another entry and then "None" again runs the rule, so accuracy is now disabled.
    d.Choose(B::IDC_GUIDANCE_TYPE, "Laser Guided").Choose(B::IDC_GUIDANCE_TYPE, "None");
    EXPECT_FALSE(d.Enabled(B::IDC_ACCURACY));
    d.Click(B::IDC_OK_BUTTON);
    EXPECT_FALSE(d.IsOpen());
  });
  // The three boxes are expected in the order the script raises them.
  host.ExpectBox("Mass (kg): enter a number.", dlg::IDOK);
  host.ExpectBox("Export Start Year: enter a whole number from -32768 to 32767.", dlg::IDOK);
  host.ExpectBox("Accuracy: enter a number.", dlg::IDOK);
  EditBomb(window, window.document.IdAt(0), window.Record(0));
  ASSERT_TRUE(host.Finished());
  const WeaponData* r = window.Record(0);
  EXPECT_EQ(r->Mass, 250.0f);
  EXPECT_EQ(r->Exported, 0);
  EXPECT_EQ(r->ExportStartYear, 1999);  // typed while enabled, kept while disabled
  EXPECT_EQ(r->Guided.Accuracy, 0.25f);
  // "None" is stored as guidance type 0.
  EXPECT_EQ(r->Guided.GuidanceType, 0);
}

// A missile that names no group reads back with all of bits 24-31 set; its four boxes show
// checked, and OK rebuilds only bits 24-27 from them, so bits 28-31 are cleared: 0xFF000000
// becomes 0x0F000000.
TEST_F(EditFrameTest, AttachmentBoxesAreBitsTwentyFourToTwentySeven) {
  // No group named: fit for every group (bits 24-31); OK keeps the four.
  OpenText(Section(1, MissileKeys("Heron AM-5", "")));
  ASSERT_EQ(window.Record(0)->WeaponFlags & 0xFF000000u, 0xFF000000u);
  host.OnDialog(kMissile, [](DialogDriver& d) {
    for (int id : {M::IDC_NATO, M::IDC_WARSAW_PACT, M::IDC_USAF, M::IDC_USN}) EXPECT_TRUE(d.Checked(id));
    d.Click(M::IDC_OK_BUTTON);
  });
  EditMissile(window, window.document.IdAt(0), window.Record(0));
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.Record(0)->WeaponFlags & 0xFF000000u, 0x0F000000u);

  struct Case {
    int id;
    uint32_t bit;
  } cases[] = {{B::IDC_NATO, 0x1000000}, {B::IDC_WARSAW_PACT, 0x2000000}, {B::IDC_USAF, 0x4000000},
               {B::IDC_USN, 0x8000000}};
  // Each new bomb ticks one box: NATO gives 0x01000000, Warsaw Pact 0x02000000, USAF 0x04000000,
  // USN 0x08000000. Its name carries the bit in decimal, such as "Bomb 16777216", so New never
  // meets a duplicate.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    host.OnDialog(kBomb, [&](DialogDriver& d) {
      d.Type(B::IDC_TYPE_NAME, "Bomb " + std::to_string(c.bit)).Tick(c.id, true).Click(B::IDC_OK_BUTTON);
    });
    NewBomb(window);
    ASSERT_TRUE(host.Finished());
    // Last() is the bomb just added; since only its one bit is set, a new bomb starts with the
    // other three boxes unticked.
    EXPECT_EQ(window.Records().Last()->WeaponFlags & 0xFF000000u, c.bit);
  }
}

// Indexes 0 to 3 select the matching entry of the four; 4, -1 and 300 select nothing, and OK then
// stores -1 in both fields.
TEST_F(EditFrameTest, AvailabilityListsMapTheirFourEntriesBothWays) {
  const std::vector<std::string> levels = {"Very Rare", "Rare", "Common", "Very Common"};
  struct Case {
    const char* inFile;
    int selected;
    int16_t stored;
  } cases[] = {{"0", 0, 0}, {"1", 1, 1}, {"2", 2, 2}, {"3", 3, 3}, {"4", -1, -1}, {"-1", -1, -1}, {"300", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inFile);
    std::vector<std::string> keys = BombKeys("Hammer B-1");
    for (std::string& k : keys) {
      // rfind from position 0 tests the prefix only, so "Availability=" does not match the
      // "ExportAvailability=" key.
      if (k.rfind("Availability=", 0) == 0) k = std::string("Availability=") + c.inFile;
      if (k.rfind("ExportAvailability=", 0) == 0) k = std::string("ExportAvailability=") + c.inFile;
    }
    OpenText(Section(1, keys));
    EditBombWith(0, [&](DialogDriver& d) {
      EXPECT_EQ(d.Entries(B::IDC_AVAILABILITY), levels);
      EXPECT_EQ(d.Entries(B::IDC_EXPORT_AVAILABILITY), levels);
      EXPECT_EQ(d.Selection(B::IDC_AVAILABILITY), c.selected);
      EXPECT_EQ(d.Selection(B::IDC_EXPORT_AVAILABILITY), c.selected);
    });
    EXPECT_EQ(window.Record(0)->Availability, c.stored);
    EXPECT_EQ(window.Record(0)->ExportAvailability, c.stored);
  }
  // Choosing sets the index; a new record untouched stores "Very Rare".
  EditBombWith(0, [](DialogDriver& d) {
    // Exported is ticked first so the export list is enabled before an entry is chosen from it.
    d.Choose(B::IDC_AVAILABILITY, "Common").Tick(B::IDC_EXPORTED, true).Choose(B::IDC_EXPORT_AVAILABILITY, "Rare");
  });
  EXPECT_EQ(window.Record(0)->Availability, 2);
  EXPECT_EQ(window.Record(0)->ExportAvailability, 1);
  host.OnDialog(kMissile, [](DialogDriver& d) { d.Type(M::IDC_TYPE_NAME, "New").Click(M::IDC_OK_BUTTON); });
  NewMissile(window);
  ASSERT_TRUE(host.Finished());
  // The new missile is appended as row 1; its lists were never touched, so both store 0.
  EXPECT_EQ(window.Record(1)->Availability, 0);
  EXPECT_EQ(window.Record(1)->ExportAvailability, 0);
}

TEST_F(EditFrameTest, EachDialogKindRemembersWhereItLastClosedForTheRun) {
  // The memory lasts for the run: this needs a fresh process, as ctest gives each test.
  if (!CBombDlg::Placement().FirstOpening() || !CMissileDlg::Placement().FirstOpening())
    GTEST_SKIP() << "a dialog was opened earlier in this process";
  // Each dialog class keeps its own placement for the run, and both Cancel and OK save where the
  // dialog was when it closed.
  OpenText(Section(1, BombKeys("Hammer B-1")) + Section(2, MissileKeys("Kestrel AM-3L")));
  dlg::WindowPlacement platformPlace;
  host.OnDialog(kBomb, [&](DialogDriver& d) {
    platformPlace = d.Placement();
    d.MoveTo(40, 30).Click(dlg::IDCANCEL);
  });
  // Only the origin moves; the width stays the platform's.
  host.OnDialog(kBomb, [&](DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 40);
    EXPECT_EQ(d.Placement().normal.top, 30);
    EXPECT_EQ(d.Placement().normal.Width(), platformPlace.normal.Width());
    d.MoveTo(70, 80).Click(B::IDC_OK_BUTTON);
  });
  host.OnDialog(kMissile, [&](DialogDriver& d) {
    // Another kind: where the platform puts it.
    EXPECT_NE(d.Placement().normal.left, 70);
    EXPECT_NE(d.Placement().normal.left, 40);
    d.Click(dlg::IDCANCEL);
  });
  host.OnDialog(kBomb, [&](DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 70);
    EXPECT_EQ(d.Placement().normal.top, 80);
    d.Click(dlg::IDCANCEL);
  });
  // Four openings take the scripts in order: bomb, bomb, missile, bomb.
  EditBomb(window, window.document.IdAt(0), window.Record(0));
  EditBomb(window, window.document.IdAt(0), window.Record(0));
  EditMissile(window, window.document.IdAt(1), window.Record(1));
  EditBomb(window, window.document.IdAt(0), window.Record(0));
  ASSERT_TRUE(host.Finished());
  // The first opening is centered horizontally: with a width of 600, left is (1920 - 600) / 2 =
  // 660.
  EXPECT_EQ(platformPlace.normal.left, (1920 - platformPlace.normal.Width()) / 2);
  // Saved() holds the last closing of the bomb dialog, the OK at 70.
  EXPECT_EQ(CBombDlg::Placement().Saved().normal.left, 70);
}

}  // namespace
