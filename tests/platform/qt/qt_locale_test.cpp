// Numbers never follow the user's locale: Qt sets the process locale from the
// environment, and the backend puts LC_NUMERIC back to "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dialog/dialog_text.h"
#include "qt_support.h"
#include "tests/platform/dialog/sample_dialog.h"

using namespace dlg;
using S = CSampleDlg;

namespace {

// Makes de_DE.UTF-8 available (with localedef when missing); false when it
// still cannot be set.
bool HaveGermanLocale() {
  // Ask a child process first: this process must not try the locale before
  // it exists (the C library keeps the locale archive it saw first).
  if (std::system("locale -a 2>/dev/null | grep -qix 'de_DE.utf-\\?8'") != 0)
    std::system("localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1");
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace

TEST(QtLocale, DecimalCommaLocaleChangesNoNumber) {
  ASSERT_TRUE(HaveGermanLocale()) << "the de_DE.UTF-8 locale cannot be set";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", 0.5);
  ASSERT_STREQ(buf, "0,5") << "the locale really has a decimal comma";
  std::setlocale(LC_ALL, "C");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  QtApp();  // Qt takes the environment's locale here
  EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)).find("de_DE"), std::string::npos);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  std::snprintf(buf, sizeof buf, "%.1f", 0.5);
  EXPECT_STREQ(buf, "0.5");
  EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
  qt::OnNextShown([](Dialog&) {
    Do("expect-text", S::IDC_MASS, "0.125");
    Do("type", S::IDC_AMMO, "1.5e3");
    Do("click", S::IDC_OKBTN);
  });
  S s;
  s.m_mass = 0.125f;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_ammoG, 1500.0f);
  EXPECT_EQ(FormatReal(1234.5678), "1234.57");
  EXPECT_EQ(ParseReal("0,5"), std::nullopt);
}
