/*
 * Checks the basic round trip: the name field has focus first, typed and chosen values survive OK,
 * and the combo and radio group come back as indexes.
 */
#include <gtest/gtest.h>

#include "platform/testing/dialog/test_host_gtest.h"
#include "sample_dialog.h"

using namespace dlg;
using S = CSampleDlg;

TEST(DialogBasic, TypedValuesComeBackThroughOk) {
  GTestHost host;
  host.OnDialog("Edit Sample Data", [](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), S::IDC_NAME);
    d.Type(S::IDC_NAME, "Bolt C-2").Type(S::IDC_MASS, "12.5");
    d.Choose(S::IDC_KIND, "Large").Type(S::IDC_YEAR, "1975");
    d.Click(S::IDC_RADIO_C).Click(S::IDC_OKBTN);
  });
  S s;
  EXPECT_EQ(s.DoModal(), IDOK);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(s.m_name, "Bolt C-2");
  EXPECT_EQ(s.m_mass, 12.5f);
  EXPECT_EQ(s.m_year, 1975);
  EXPECT_EQ(s.m_kind, 2);
  EXPECT_EQ(s.m_radio, 2);
}
