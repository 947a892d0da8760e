// The gun edit dialog as a form: its opening state, its keys, its text
// limits and the light-source box.
#include <map>

#include "gun_dlg_support.h"
#include "tests/platform/dialog/keyboard_names.h"

namespace {

using guntest::GunDialogTest;

// The dialog's fields: text fields take what their record field holds.
struct Field {
  // Control id in CGunDlg that the row describes; failure messages use it, through `<< f.id` and
  // SCOPED_TRACE, to name the field that went wrong.
  int id;
  bool text;  // a text field (else a number field)
  // Longest text, in bytes, that the field keeps. Typed text is cut to this length, or one byte
  // shorter when the cut would split a character. Number fields carry 0 here, and the loops skip
  // it for them.
  int limit;  // bytes, text fields only
};

// The text limits are one byte below the record's char arrays.
// LoadedLongNamesShowWholeAndAreNotRefused reads TypeName as 64 bytes: 63 'T' and a terminating
// zero.
const Field kFields[] = {
    {CGunDlg::IDC_TYPENAME, true, 63},       {CGunDlg::IDC_FULLNAME, true, 127},
    {CGunDlg::IDC_CALIBER, false, 0},        {CGunDlg::IDC_ROF, false, 0},
    {CGunDlg::IDC_MUZZLEVEL, false, 0},      {CGunDlg::IDC_AMMOWT, false, 0},
    {CGunDlg::IDC_WARHEADWT, false, 0},      {CGunDlg::IDC_ACCURACY, false, 0},
    {CGunDlg::IDC_RELIABILITY, false, 0},    {CGunDlg::IDC_FIREEFFECT, true, 63},
    {CGunDlg::IDC_FIRESOUND, true, 63},      {CGunDlg::IDC_EFFECTCLASS, true, 63},
    {CGunDlg::IDC_COLOR_R, false, 0},        {CGunDlg::IDC_COLOR_G, false, 0},
    {CGunDlg::IDC_COLOR_B, false, 0},        {CGunDlg::IDC_LIGHTRANGE, false, 0},
    {CGunDlg::IDC_EFFECTTIME, false, 0},     {CGunDlg::IDC_TRACERTEXTURE, true, 63},
    {CGunDlg::IDC_TRACERSIZE, false, 0},     {CGunDlg::IDC_TRACERLENGTH, false, 0},
    {CGunDlg::IDC_TRACERDISTFACTOR, false, 0}, {CGunDlg::IDC_MAXVISIBLEDIST, false, 0},
    {CGunDlg::IDC_MAXSTREAKDIST, false, 0},
};

// The script queued with OnDialog runs when DoModal opens the dialog. Finished then confirms that
// every queued script was used.
TEST_F(GunDialogTest, NewDialogOpensEmptyWithTheFocusOnTypeName) {
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), CGunDlg::IDC_TYPENAME);
    // A fresh dialog shows empty text fields and "0" in every number field.
    for (const Field& f : kFields) EXPECT_EQ(d.Text(f.id), f.text ? "" : "0") << f.id;
    EXPECT_FALSE(d.Checked(CGunDlg::IDC_ADDLIGHT));
    d.Press(dlg::Key::Escape);
  });
  CGunDlg dialog;
  EXPECT_EQ(dialog.DoModal(), dlg::IDCANCEL);
  EXPECT_TRUE(host.Finished());
}

// The four queued scripts are used by the four DoModal calls in order: Enter gives IDOK, Escape
// IDCANCEL, the OK button IDOK and the close box IDCANCEL. The same dialog object serves all four
// calls.
TEST_F(GunDialogTest, EnterIsOkAndEscapeIsCancelFromAnyField) {
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    // Type returns the driver, so the calls chain. The tracer size is typed last, so Enter is
    // pressed from a number field.
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20").Type(CGunDlg::IDC_TRACERSIZE, "0.5");
    d.Press(dlg::Key::Enter);
    EXPECT_FALSE(d.IsOpen());
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    // The typed caliber is dropped, because Escape closes the dialog without taking anything.
    d.Type(CGunDlg::IDC_CALIBER, "30");
    d.Press(dlg::Key::Escape);
    EXPECT_FALSE(d.IsOpen());
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) { d.Click(CGunDlg::IDC_OKBTN); });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) { d.Close(); });
  CGunDlg dialog;
  EXPECT_EQ(dialog.DoModal(), dlg::IDOK);
  // Only the first, confirmed, opening wrote to the record. The "0.5" typed there arrives as
  // exactly 0.5f.
  EXPECT_EQ(dialog.Record().TracerSize, 0.5f);
  EXPECT_EQ(dialog.DoModal(), dlg::IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), dlg::IDOK);
  EXPECT_EQ(dialog.DoModal(), dlg::IDCANCEL);
  EXPECT_TRUE(host.Finished());
}

// Ticking the light source leaves every other control as it was: same text,
// still enabled, and every light and colour box takes input either way.
TEST_F(GunDialogTest, AddLightSourceChangesNoOtherControl) {
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    // The map is keyed by control id. Controls with kNoId are left out so they do not overwrite
    // one another under one key. The checkbox is left out because its state is meant to change.
    auto snapshot = [&] {
      std::map<int, std::pair<std::string, bool>> s;
      for (const auto& c : d.Get().Controls())
        if (c->Id() != dlg::kNoId && c->Id() != CGunDlg::IDC_ADDLIGHT)
          s[c->Id()] = {c->Text(), c->Enabled()};
      return s;
    };
    // Values other than the defaults are typed first, so the snapshot compares real input and not
    // zeros alone.
    d.Type(CGunDlg::IDC_COLOR_R, "0.25").Type(CGunDlg::IDC_LIGHTRANGE, "40");
    const auto before = snapshot();
    // Ticking on, off and on again tests both directions and leaves the box ticked, so the record
    // later gets AddLight 1.
    for (bool on : {true, false, true}) {
      d.Tick(CGunDlg::IDC_ADDLIGHT, on);
      EXPECT_EQ(d.Checked(CGunDlg::IDC_ADDLIGHT), on);
      EXPECT_EQ(snapshot(), before);
      for (int id : {CGunDlg::IDC_COLOR_R, CGunDlg::IDC_COLOR_G, CGunDlg::IDC_COLOR_B,
                     CGunDlg::IDC_LIGHTRANGE, CGunDlg::IDC_EFFECTTIME})
        EXPECT_TRUE(d.Enabled(id)) << id;
    }
    // Typing into a colour box after the ticks shows it still takes input. A name is typed as
    // well, which OK needs.
    d.Type(CGunDlg::IDC_COLOR_B, "1").Type(CGunDlg::IDC_TYPENAME, "Cannon C-20");
    d.Press(dlg::Key::Enter);
  });
  CGunDlg dialog;
  ASSERT_EQ(dialog.DoModal(), dlg::IDOK);
  EXPECT_EQ(dialog.Record().AddLight, 1);
  EXPECT_EQ(dialog.Record().FireColor[0], 0.25f);
  EXPECT_EQ(dialog.Record().FireColor[2], 1.0f);
  EXPECT_EQ(dialog.Record().MaxLightRange, 40.0f);
  EXPECT_TRUE(host.Finished());
}

// Each text field takes what its record field holds, counted in bytes, and
// never keeps part of a character.
TEST_F(GunDialogTest, TextFieldsTakeWhatTheRecordHolds) {
  // 200 bytes of ASCII is longer than every limit (63 and 127).
  const std::string ascii(200, 'x');
  std::string accented;
  // 100 two-byte characters also make 200 bytes.
  for (int i = 0; i < 100; ++i) accented += "\xC3\xA9";  // é, two bytes each
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
    for (const Field& f : kFields) {
      if (!f.text) continue;
      SCOPED_TRACE(f.id);
      d.Type(f.id, ascii);
      EXPECT_EQ(d.Text(f.id), ascii.substr(0, f.limit));
      d.Type(f.id, accented);
      // With limit 63, the cut at byte 63 would fall inside a character, so 62 bytes (31 é) are
      // kept.
      EXPECT_EQ(d.Text(f.id), accented.substr(0, f.limit - 1));  // odd limits: one byte short
    }
    d.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20");
    // TypeMore appends where Type replaces. "Cannon C-20" is 11 bytes, so 52 of the x's fit under
    // the 63-byte limit.
    d.TypeMore(CGunDlg::IDC_TYPENAME, ascii);
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "Cannon C-20" + ascii.substr(0, 52));
    d.Press(dlg::Key::Enter);
  });
  CGunDlg dialog;
  ASSERT_EQ(dialog.DoModal(), dlg::IDOK);
  // A blank record receives the confirmed dialog's text through GunDialogToRecord.
  GunData g = guntest::MakeGun("");
  GunDialogToRecord(g, dialog);
  EXPECT_EQ(std::string(g.TypeName), "Cannon C-20" + ascii.substr(0, 52));
  // Each field keeps its last input. FullName and EffectClassName last got the accented text: 126
  // and 62 bytes.
  EXPECT_EQ(std::string(g.FullName), accented.substr(0, 126));
  EXPECT_EQ(std::string(g.EffectClassName), accented.substr(0, 62));
  EXPECT_TRUE(host.Finished());
}

// A record's longest names show whole and come back whole on OK, also when
// their bytes are not UTF-8 (the active code page's own text).
TEST_F(GunDialogTest, LoadedLongNamesShowWholeAndAreNotRefused) {
  GunData g = guntest::MakeGun("");
  std::memset(g.TypeName, 'T', 63);
  std::memset(g.FullName, 'F', 127);
  std::memset(g.EffectClassName, 'E', 63);
  // 14 bytes go in: the 11 bytes of "Leuchtspur " and three single-byte Latin-1 letters that are
  // not valid UTF-8.
  std::memcpy(g.TracerTexture, "Leuchtspur \xE4\xF6\xFC", 14);  // Latin-1 bytes
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), std::string(63, 'T'));
    EXPECT_EQ(d.Text(CGunDlg::IDC_FULLNAME), std::string(127, 'F'));
    EXPECT_EQ(d.Text(CGunDlg::IDC_EFFECTCLASS), std::string(63, 'E'));
    // A single change is made, so the loaded names must survive a confirmed OK in which they were
    // not touched.
    d.Type(CGunDlg::IDC_CALIBER, "23");
    d.Click(CGunDlg::IDC_OKBTN);
    EXPECT_FALSE(d.IsOpen());
  });
  CGunDlg dialog;
  GunRecordToDialog(dialog, g);
  ASSERT_EQ(dialog.DoModal(), dlg::IDOK);
  GunData out = g;
  GunDialogToRecord(out, dialog);
  // Reading all 64 bytes checks the 63 characters and the zero after them.
  EXPECT_EQ(std::string(out.TypeName, 64), std::string(63, 'T') + '\0');
  EXPECT_EQ(std::string(out.FullName, 128), std::string(127, 'F') + '\0');
  EXPECT_EQ(std::string(out.EffectClassName, 64), std::string(63, 'E') + '\0');
  EXPECT_EQ(std::string(out.TracerTexture), "Leuchtspur \xE4\xF6\xFC");
  EXPECT_EQ(out.Caliber, 23.0f);
  EXPECT_TRUE(host.Finished());
}

}  // namespace

// ExpectKeyboardNames is run on both the list window and the gun dialog. Two labels are then
// checked directly.
TEST(GunKeyboardNames, EveryButtonHasAMnemonicAndEveryFieldAName) {
  CBolttraceDlg main;
  ExpectKeyboardNames(main);
  CGunDlg gun;
  ExpectKeyboardNames(gun);
  EXPECT_EQ(main.ItemText(CListWindowDlg::IDC_NEW_RECORD), "New Gun");
  EXPECT_EQ(gun.ItemText(dlg::IDCANCEL), "Cancel");
}
