// The gun edit dialog as a form: its controls, its opening state, its keys,
// its text limits and the light-source box.
#include <map>
#include <set>

#include "gun_dlg_support.h"
#include "tests/platform/dialog/keyboard_names.h"

namespace {

using guntest::GunDialogTest;

struct Field {
  int id;
  const char* label;  // "" for the second and third colour boxes
  bool text;          // a text field (else a number field)
  int limit;          // bytes, text fields only
  int frame;
};

constexpr int kGun = CGunDlg::IDC_GUN_FRAME, kFx = CGunDlg::IDC_EFFECT_FRAME,
              kTracer = CGunDlg::IDC_TRACER_FRAME;

const Field kFields[] = {
    {1011, "Type Name", true, 63, kGun},
    {1012, "Full Name", true, 127, kGun},
    {1013, "Caliber (mm)", false, 0, kGun},
    {1014, "ROF (rpm)", false, 0, kGun},
    {1015, "Muzzle Vel. (m/s)", false, 0, kGun},
    {1016, "Ammo Wt (g)", false, 0, kGun},
    {1017, "Warhead Wt (g)", false, 0, kGun},
    {1018, "Accuracy", false, 0, kGun},
    {1041, "Reliability", false, 0, kGun},
    {1026, "Gun Fire Effect Name", true, 63, kFx},
    {1024, "Gun Fire Sound Name", true, 63, kFx},
    {1028, "Gun Effect Name", true, 63, kFx},
    {1038, "Gun Fire Color ( R - G - B )", false, 0, kFx},
    {1039, "", false, 0, kFx},
    {1040, "", false, 0, kFx},
    {1042, "Max Light Range", false, 0, kFx},
    {1043, "Effect Time", false, 0, kFx},
    {1023, "Tracer Material Name", true, 63, kTracer},
    {1021, "Tracer Size", false, 0, kTracer},
    {1020, "Tracer Length", false, 0, kTracer},
    {1033, "Tracer Dist. Factor", false, 0, kTracer},
    {1022, "Max Visible Dist", false, 0, kTracer},
    {1034, "Max Streak Dist", false, 0, kTracer},
};

TEST(GunDialogForm, TemplateHoldsEveryControlInItsFrame) {
  const dlg::Template t = CGunDlg::MakeTemplate();
  EXPECT_EQ(t.caption, "Edit Gun Data");
  EXPECT_GT(t.widthDu, 0);
  EXPECT_GT(t.heightDu, 0);
  std::map<int, const dlg::ControlTemplate*> byId;
  std::vector<const dlg::ControlTemplate*> frames;
  for (const auto& c : t.controls) {
    if (c.id != dlg::kNoId) {
      EXPECT_TRUE(byId.emplace(c.id, &c).second) << "id " << c.id << " twice";
    }
    if (c.kind == dlg::Kind::GroupBox) frames.push_back(&c);
  }
  ASSERT_EQ(frames.size(), 3u);
  std::set<int> frameIds;
  for (const auto* f : frames) {
    EXPECT_EQ(f->label, "") << "frames have no caption";
    frameIds.insert(f->id);
  }
  EXPECT_EQ(frameIds, (std::set<int>{kGun, kFx, kTracer}));

  for (const Field& f : kFields) {
    SCOPED_TRACE(f.id);
    ASSERT_TRUE(byId.count(f.id));
    const auto& c = *byId[f.id];
    EXPECT_EQ(c.kind, dlg::Kind::Edit);
    EXPECT_EQ(c.label, f.label);
    EXPECT_EQ(c.group, f.frame);
    EXPECT_EQ(c.textLimit, f.limit);
  }
  ASSERT_TRUE(byId.count(1025));
  EXPECT_EQ(byId[1025]->kind, dlg::Kind::CheckBox);
  EXPECT_EQ(byId[1025]->label, "Add Light Source");
  EXPECT_EQ(byId[1025]->group, kFx);

  // The colour reads as one row: R, G, B left to right.
  const auto *r = byId[1038], *g = byId[1039], *b = byId[1040];
  EXPECT_EQ(r->row, g->row);
  EXPECT_EQ(g->row, b->row);
  EXPECT_LT(r->col, g->col);
  EXPECT_LT(g->col, b->col);

  ASSERT_TRUE(byId.count(1010));
  EXPECT_EQ(byId[1010]->kind, dlg::Kind::PushButton);
  EXPECT_EQ(byId[1010]->label, "OK");
  EXPECT_TRUE(byId[1010]->defaultButton);
  ASSERT_TRUE(byId.count(dlg::IDCANCEL));
  EXPECT_EQ(byId[dlg::IDCANCEL]->label, "Cancel");
  EXPECT_FALSE(byId[dlg::IDCANCEL]->defaultButton);
}

TEST_F(GunDialogTest, NewDialogOpensEmptyWithTheFocusOnTypeName) {
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), CGunDlg::IDC_TYPENAME);
    for (const Field& f : kFields) EXPECT_EQ(d.Text(f.id), f.text ? "" : "0") << f.id;
    EXPECT_FALSE(d.Checked(CGunDlg::IDC_ADDLIGHT));
    d.Press(dlg::Key::Escape);
  });
  CGunDlg dialog;
  EXPECT_EQ(dialog.DoModal(), dlg::IDCANCEL);
  EXPECT_TRUE(host.Finished());
}

TEST_F(GunDialogTest, EnterIsOkAndEscapeIsCancelFromAnyField) {
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "M61").Type(CGunDlg::IDC_TRACERSIZE, "0.5");
    d.Press(dlg::Key::Enter);
    EXPECT_FALSE(d.IsOpen());
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    d.Type(CGunDlg::IDC_CALIBER, "30");
    d.Press(dlg::Key::Escape);
    EXPECT_FALSE(d.IsOpen());
  });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) { d.Click(CGunDlg::IDC_OKBTN); });
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) { d.Close(); });
  CGunDlg dialog;
  EXPECT_EQ(dialog.DoModal(), dlg::IDOK);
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
    auto snapshot = [&] {
      std::map<int, std::pair<std::string, bool>> s;
      for (const auto& c : d.Get().Controls())
        if (c->Id() != dlg::kNoId && c->Id() != CGunDlg::IDC_ADDLIGHT)
          s[c->Id()] = {c->Text(), c->Enabled()};
      return s;
    };
    d.Type(CGunDlg::IDC_COLOR_R, "0.25").Type(CGunDlg::IDC_LIGHTRANGE, "40");
    const auto before = snapshot();
    for (bool on : {true, false, true}) {
      d.Tick(CGunDlg::IDC_ADDLIGHT, on);
      EXPECT_EQ(d.Checked(CGunDlg::IDC_ADDLIGHT), on);
      EXPECT_EQ(snapshot(), before);
      for (int id : {CGunDlg::IDC_COLOR_R, CGunDlg::IDC_COLOR_G, CGunDlg::IDC_COLOR_B,
                     CGunDlg::IDC_LIGHTRANGE, CGunDlg::IDC_EFFECTTIME})
        EXPECT_TRUE(d.Enabled(id)) << id;
    }
    d.Type(CGunDlg::IDC_COLOR_B, "1").Type(CGunDlg::IDC_TYPENAME, "M61");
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
  const std::string ascii(200, 'x');
  std::string accented;
  for (int i = 0; i < 100; ++i) accented += "\xC3\xA9";  // é, two bytes each
  host.OnDialog("Edit Gun Data", [&](dlg::DialogDriver& d) {
    for (const Field& f : kFields) {
      if (!f.text) continue;
      SCOPED_TRACE(f.id);
      d.Type(f.id, ascii);
      EXPECT_EQ(d.Text(f.id), ascii.substr(0, f.limit));
      d.Type(f.id, accented);
      EXPECT_EQ(d.Text(f.id), accented.substr(0, f.limit - 1));  // odd limits: one byte short
    }
    d.Type(CGunDlg::IDC_TYPENAME, "M61");
    d.TypeMore(CGunDlg::IDC_TYPENAME, ascii);
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "M61" + ascii.substr(0, 60));
    d.Press(dlg::Key::Enter);
  });
  CGunDlg dialog;
  ASSERT_EQ(dialog.DoModal(), dlg::IDOK);
  GunData g = guntest::MakeGun("");
  GunDialogToRecord(g, dialog);
  EXPECT_EQ(std::string(g.TypeName), "M61" + ascii.substr(0, 60));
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
  std::memcpy(g.TracerTexture, "Leuchtspur \xE4\xF6\xFC", 14);  // Latin-1 bytes
  host.OnDialog("Edit Gun Data", [](dlg::DialogDriver& d) {
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), std::string(63, 'T'));
    EXPECT_EQ(d.Text(CGunDlg::IDC_FULLNAME), std::string(127, 'F'));
    EXPECT_EQ(d.Text(CGunDlg::IDC_EFFECTCLASS), std::string(63, 'E'));
    d.Type(CGunDlg::IDC_CALIBER, "23");
    d.Click(CGunDlg::IDC_OKBTN);
    EXPECT_FALSE(d.IsOpen());
  });
  CGunDlg dialog;
  GunRecordToDialog(dialog, g);
  ASSERT_EQ(dialog.DoModal(), dlg::IDOK);
  GunData out = g;
  GunDialogToRecord(out, dialog);
  EXPECT_EQ(std::string(out.TypeName, 64), std::string(63, 'T') + '\0');
  EXPECT_EQ(std::string(out.FullName, 128), std::string(127, 'F') + '\0');
  EXPECT_EQ(std::string(out.EffectClassName, 64), std::string(63, 'E') + '\0');
  EXPECT_EQ(std::string(out.TracerTexture), "Leuchtspur \xE4\xF6\xFC");
  EXPECT_EQ(out.Caliber, 23.0f);
  EXPECT_TRUE(host.Finished());
}

}  // namespace

TEST(GunKeyboardNames, EveryButtonHasAMnemonicAndEveryFieldAName) {
  CBolttraceDlg main;
  ExpectKeyboardNames(main);
  CGunDlg gun;
  ExpectKeyboardNames(gun);
  EXPECT_EQ(main.ItemText(CListWindowDlg::IDC_NEW_RECORD), "New Gun");
  EXPECT_EQ(gun.ItemText(dlg::IDCANCEL), "Cancel");
}
