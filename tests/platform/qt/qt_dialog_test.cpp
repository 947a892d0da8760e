#include <gtest/gtest.h>

#include <cstring>

#include "qt_support.h"
#include "tests/platform/dialog/list_sample.h"
#include "tests/platform/dialog/sample_dialog.h"

using namespace dlg;
using S = CSampleDlg;

namespace {

void Ui(const char* line) {
  std::string err = qt::RunScriptCommand(line);
  EXPECT_EQ(err, "") << line;
}

}  // namespace

TEST(QtDialog, ProgramSetTextIsNoUserChangeAndComesBackExactly) {
  QtApp();
  const std::string raw = "Na\xFFme";
  qt::OnNextShown([](Dialog& d) {
    Ui("expect-text 1013 1234.57");
    Ui("expect-focus 1011");
    Ui("click 1010");
  });
  S s;
  s.m_mass = 1234.5678f;
  s.m_fullName = raw;
  s.m_ammoG = 102.0f;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_mass, 1234.5678f);
  EXPECT_EQ(s.m_fullName, raw);
  for (int id : {S::IDC_NAME, S::IDC_FULLNAME, S::IDC_MASS, S::IDC_AMMO, S::IDC_YEAR})
    EXPECT_FALSE(s.IsUserChanged(id)) << id;
}

TEST(QtDialog, TypedKeysAreUserChangesWithinTheLimit) {
  QtApp();
  qt::OnNextShown([](Dialog& d) {
    Ui("type 1011 abcdefg\xC3\xA9");  // limit 8 bytes: é does not fit
    Ui("expect-text 1011 abcdefg");
    Ui("type 1013 2.5");
    Ui("append 1012 \xE2\x82\xAC");
    Ui("choose 1030 Large");
    Ui("type 1020 1999");
    Ui("click 1042");
    Ui("key Enter");  // OK is the default button
  });
  S s;
  s.m_fullName = "Na\xFFme";
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_name, "abcdefg");
  EXPECT_EQ(s.m_mass, 2.5f);
  EXPECT_EQ(s.m_fullName, "Na\xEF\xBF\xBDme\xE2\x82\xAC");
  EXPECT_EQ(s.m_year, 1999);
  EXPECT_EQ(s.m_kind, 2);
  EXPECT_EQ(s.m_radio, 2);
  EXPECT_TRUE(s.IsUserChanged(S::IDC_NAME));
  EXPECT_FALSE(s.IsUserChanged(S::IDC_AMMO));
}

TEST(QtDialog, ChoosingTheEntryAlreadyChosenDoesNothing) {
  QtApp();
  int rulesBefore = 0, rulesAfter = 0;
  qt::OnNextShown([&](Dialog& d) {
    Ui("expect-entry 1030 Small");
    rulesBefore = static_cast<S&>(d).m_rules;
    Ui("choose 1030 Small");  // would run the rules (and their validation)
    rulesAfter = static_cast<S&>(d).m_rules;
    Ui("choose 1030 Large");
    Ui("click 1010");
  });
  S s;
  s.m_kind = 1;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(rulesAfter, rulesBefore);
  EXPECT_EQ(s.m_rules, rulesBefore + 1);  // a new entry does run them
  EXPECT_EQ(s.m_kind, 2);
}

TEST(QtDialog, ReopensWhereItClosed) {
  QtApp();
  S::s_place = PlacementMemory{};
  Rect first, moved, second;
  qt::OnNextShown([&](Dialog& d) {
    first = qt::WindowGeometry(d);
    Ui("move 100 120");
    moved = qt::WindowGeometry(d);
    Ui("key Escape");
  });
  S a;
  a.DoModal();
  qt::OnNextShown([&](Dialog& d) {
    second = qt::WindowGeometry(d);
    Ui("key Escape");
  });
  S b;
  b.DoModal();
  // Centred on the screen the first time.
  EXPECT_NEAR(first.left + first.Width() / 2, kScreenWidth / 2, 2);
  EXPECT_NEAR(moved.left, 100, 10);  // the frame's corner went to (100, 120)
  EXPECT_EQ(second, moved);
}
