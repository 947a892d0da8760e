#include <gtest/gtest.h>

#include "qt_support.h"
#include "tests/platform_dialog/list_sample.h"
#include "tests/platform_dialog/sample_dialog.h"

using namespace dlg;

namespace {

// Every label, button and box shows its whole text; fields get their
// minimum size; everything lies inside the window.
void ExpectNothingClipped(const Dialog& d) {
  Rect win = qt::WindowGeometry(d);
  auto reports = qt::InspectWindow(d);
  ASSERT_FALSE(reports.empty());
  for (const auto& r : reports) {
    if (!r.visible) continue;
    std::string what = r.kind + " " + std::to_string(r.id) + " \"" + r.text + "\"";
    EXPECT_GE(r.geometry.Width(), r.hintWidth) << what;
    EXPECT_GE(r.geometry.Height(), r.hintHeight) << what;
    EXPECT_GE(r.geometry.left, 0) << what;
    EXPECT_GE(r.geometry.top, 0) << what;
    EXPECT_LE(r.geometry.right, win.Width()) << what;
    EXPECT_LE(r.geometry.bottom, win.Height()) << what;
  }
}

void Shot(const Dialog& d, const std::string& name) {
  std::string p = ShotPath(name);
  if (!p.empty()) EXPECT_TRUE(qt::GrabWindow(d, p));
}

}  // namespace

TEST(QtLook, SampleDialogAtDefaultFont) {
  QtApp();
  qt::OnNextShown([](Dialog& d) {
    ExpectNothingClipped(d);
    Shot(d, "sample_default.png");
    qt::RunScriptCommand("key Escape");
  });
  CSampleDlg s;
  s.m_fullName = "A rather long full name of the store";
  s.DoModal();
}

TEST(QtLook, SampleDialogAt14Points) {
  QtApp();
  qt::Application::SetFontPointSize(14);
  Rect size;
  qt::OnNextShown([&](Dialog& d) {
    size = qt::WindowGeometry(d);
    ExpectNothingClipped(d);
    Shot(d, "sample_14pt.png");
    qt::RunScriptCommand("key Escape");
  });
  CSampleDlg s;
  s.DoModal();
  // 240 x 160 dialog units at a 14-point font: far larger than at 8 points.
  EXPECT_GT(size.Width(), 240 * 2);
}

TEST(QtLook, ListWindowGivesTheListTheExtraSpace) {
  QtApp();
  Rect before, after;
  qt::OnNextShown([&](Dialog& d) {
    auto list = [&] {
      for (auto& r : qt::InspectWindow(d))
        if (r.kind == "list") return r.geometry;
      return Rect{};
    };
    d.List(CListSampleDlg::IDC_LIST).SelectRow(1);
    ExpectNothingClipped(d);
    Shot(d, "list_default.png");
    before = list();
    Rect w = qt::WindowGeometry(d);
    qt::RunScriptCommand("resize " + std::to_string(w.Width() + 200) + " " +
                         std::to_string(w.Height() + 150));
    after = list();
    Shot(d, "list_grown.png");
    qt::RunScriptCommand("key Escape");
  });
  CListSampleDlg w;
  w.DoModal();
  EXPECT_EQ(after.Width(), before.Width() + 200);
  EXPECT_EQ(after.Height(), before.Height() + 150);
}
