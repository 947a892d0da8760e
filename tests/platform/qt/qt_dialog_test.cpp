/*
 * Drives the sample dialog through real Qt windows, with scripted commands run from the
 * OnNextShown callback, then checks what DoModal wrote back into the dialog's members. It checks
 * that program-set text counts as no user change and returns byte for byte, and that typed text
 * keeps to a field's byte limit. It also checks that choosing the entry already chosen runs no
 * rules, and that the shared placement memory reopens a window where it closed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qt_support.h"
#include "tests/platform/dialog/list_sample.h"
#include "tests/platform/dialog/sample_dialog.h"

using namespace dlg;
using S = CSampleDlg;

// Mass shows rounded as 1234.57, but since nothing was typed the member keeps 1234.5678 exactly,
// and the name with its invalid byte comes back unchanged.
TEST(QtDialog, ProgramSetTextIsNoUserChangeAndComesBackExactly) {
  QtApp();
  const std::string raw = "Na\xFFme";
  qt::OnNextShown([](Dialog& d) {
    Do("expect-text", S::IDC_MASS, "1234.57");
    Do("expect-focus", S::IDC_NAME);
    Do("click", S::IDC_OKBTN);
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
    Do("type", S::IDC_NAME, "abcdefg\xC3\xA9");  // limit 8 bytes: é does not fit
    Do("expect-text", S::IDC_NAME, "abcdefg");
    Do("type", S::IDC_MASS, "2.5");
    Do("append", S::IDC_FULLNAME, "\xE2\x82\xAC");
    Do("choose", S::IDC_KIND, "Large");
    Do("type", S::IDC_YEAR, "1999");
    Do("click", S::IDC_RADIO_C);
    Do("key Enter");  // OK is the default button
  });
  S s;
  s.m_fullName = "Na\xFFme";
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_name, "abcdefg");
  EXPECT_EQ(s.m_mass, 2.5f);
  // The full-name field was edited by appending, so its invalid byte comes back as the replacement
  // character, followed by the appended euro sign.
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
    Do("expect-entry", S::IDC_KIND, "Small");
    rulesBefore = static_cast<S&>(d).m_rules;
    Do("choose", S::IDC_KIND, "Small");  // would run the rules (and their validation)
    rulesAfter = static_cast<S&>(d).m_rules;
    Do("choose", S::IDC_KIND, "Large");
    Do("click", S::IDC_OKBTN);
  });
  S s;
  s.m_kind = 1;
  ASSERT_EQ(s.DoModal(), IDOK);
  // Re-choosing Small left the rule count unchanged, and switching to Large ran the rules exactly
  // once.
  EXPECT_EQ(rulesAfter, rulesBefore);
  EXPECT_EQ(s.m_rules, rulesBefore + 1);  // a new entry does run them
  EXPECT_EQ(s.m_kind, 2);
}

TEST(QtDialog, ReopensWhereItClosed) {
  QtApp();
  // Clears the shared placement memory so the first dialog really opens for the first time, and so
  // is centred.
  S::s_place = PlacementMemory{};
  Rect first, moved, second;
  qt::OnNextShown([&](Dialog& d) {
    first = qt::WindowGeometry(d);
    Do("move 100 120");
    moved = qt::WindowGeometry(d);
    Do("key Escape");
  });
  S a;
  a.DoModal();
  qt::OnNextShown([&](Dialog& d) {
    second = qt::WindowGeometry(d);
    Do("key Escape");
  });
  S b;
  b.DoModal();
  // Centred on the screen the first time.
  EXPECT_NEAR(first.left + first.Width() / 2, kScreenWidth / 2, 2);
  EXPECT_NEAR(moved.left, 100, 10);  // the frame's corner went to (100, 120)
  // The second dialog opens at exactly the geometry the first had when it closed.
  EXPECT_EQ(second, moved);
}
