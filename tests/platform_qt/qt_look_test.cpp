/*
 * Checks the layout of real Qt dialogs on the offscreen screen. Controls must keep at least their
 * size hints and lie inside the window, and a larger font must grow the window. Resizing must give
 * the extra space to the list, a dialog taller than the screen must scroll its body while its
 * footer buttons stay visible, and a PNG icon must reach the frame. Each test registers an
 * OnNextShown callback that inspects the shown window and then ends its modal loop with a script
 * command, so DoModal returns. Screenshots are written only when ShotPath gives a path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qt_support.h"
#include "tests/platform_dialog/test_support.h"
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
    // Hidden controls are skipped, and their geometry is not checked.
    if (!r.visible) continue;
    std::string what = r.kind + " " + std::to_string(r.id) + " \"" + r.text + "\"";
    EXPECT_GE(r.geometry.Width(), r.hintWidth) << what;
    EXPECT_GE(r.geometry.Height(), r.hintHeight) << what;
    EXPECT_GE(r.geometry.left, 0) << what;
    EXPECT_GE(r.geometry.top, 0) << what;
    // Child geometry is compared against the window's width and height, so it is taken relative to
    // the window.
    EXPECT_LE(r.geometry.right, win.Width()) << what;
    EXPECT_LE(r.geometry.bottom, win.Height()) << what;
  }
}

void Shot(const Dialog& d, const std::string& name) {
  std::string p = ShotPath(name);
  // ShotPath is empty when EDITORS_SCREENSHOT_DIR is unset or empty, and then no screenshot is
  // taken.
  if (!p.empty()) {
    EXPECT_TRUE(qt::GrabWindow(d, p));
  }
}

}  // namespace

TEST(QtLook, SampleDialogAtDefaultFont) {
  QtApp();
  qt::OnNextShown([](Dialog& d) {
    ExpectNothingClipped(d);
    Shot(d, "sample_default.png");
    // The Escape key is what ends the DoModal below.
    qt::RunScriptCommand("key Escape");
  });
  CSampleDlg s;
  s.m_fullName = "A rather long full name of the store";
  s.DoModal();
}

TEST(QtLook, SampleDialogAt14Points) {
  QtApp();
  // The font size is set before the dialog is built. The application is one per process and the
  // tests run one process each, so this size stays within this test.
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
    // Returns the geometry of the first control reported as "list", or an empty Rect when there is
    // none.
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
    // Grows the window by 200 x 150. The test then expects the list to take the whole increase in
    // both directions.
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

namespace {

// A dialog with more rows than fit on the screen at a large font.
class CTallDlg : public Dialog {
 public:
  CTallDlg() : Dialog(Make()) {}
  static Template Make() {
    Template t("Tall Dialog", 300, 200);
    for (int g = 0; g < 4; ++g) {
      // Four group boxes in a 2 x 2 grid: g / 2 gives the row and g % 2 the column. Group 3 (g =
      // 2), for example, sits at row 1, column 0.
      t.Add(GroupBox(900 + g, "Group " + std::to_string(g + 1)).At(g / 2, g % 2));
      // Ids are 1000 + g * 20 + i, so the 12th field of group 4 is 1000 + 60 + 11 = 1071, the
      // field the test types into.
      for (int i = 0; i < 20; ++i)
        t.Add(Edit(1000 + g * 20 + i, "Field number " + std::to_string(i + 1)).In(900 + g).At(i, 0));
    }
    t.Add(Button(IDOK, "OK").Default().Footer());
    t.Add(Button(IDCANCEL, "Cancel").Footer());
    return t;
  }
};

}  // namespace

TEST(QtLook, TallDialogScrollsItsGroupsButNotItsButtons) {
  QtApp();
  qt::Application::SetFontPointSize(14);
  qt::OnNextShown([](Dialog& d) {
    qt::WindowReport f = qt::InspectFrame(d);
    EXPECT_EQ(f.screen.Height(), 1200);
    EXPECT_LE(f.geometry.Height(), f.screen.Height());
    // The frame must fit on the screen while its 80 fields are reached by scrolling the body.
    EXPECT_TRUE(f.bodyScrolls);
    for (const auto& r : qt::InspectWindow(d)) {
      if (r.kind != "button") continue;
      EXPECT_GE(r.geometry.top, 0) << r.text;
      EXPECT_LE(r.geometry.bottom, f.geometry.Height()) << r.text;  // still visible
      EXPECT_GE(r.geometry.Width(), r.hintWidth) << r.text;
    }
    Shot(d, "tall_14pt.png");
    EXPECT_EQ(qt::RunScriptCommand("type 1071 far down"), "");  // reachable by scrolling
    // Control 1 ends the dialog. The test then expects IDOK back and the typed text kept in field
    // 1071.
    EXPECT_EQ(qt::RunScriptCommand("click 1"), "");
  });
  CTallDlg t;
  EXPECT_EQ(t.DoModal(), IDOK);
  EXPECT_EQ(t.ItemText(1071), "far down");
}

TEST(QtLook, WindowIconFromPngFiles) {
  QtApp();
  // A 1 x 1 PNG, written to a file of this test.
  static const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F,
      0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
      0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
      0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // Each flag starts at the value that makes its check fail, so a callback that never ran is
  // noticed.
  bool withIcon = false, without = true;
  qt::OnNextShown([&](Dialog& d) {
    without = qt::InspectFrame(d).hasIcon;
    qt::RunScriptCommand("key Escape");
  });
  {
    CSampleDlg s;
    s.DoModal();
  }
  std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/icon16.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png), sizeof png);
  Icon icon;
  icon.pngFiles.push_back(dir + "/icon16.png");
  // The icon is set only after the first dialog, so only the second dialog can show it.
  SetApplicationIcon(icon);
  qt::OnNextShown([&](Dialog& d) {
    withIcon = qt::InspectFrame(d).hasIcon;
    qt::RunScriptCommand("key Escape");
  });
  CSampleDlg s;
  s.DoModal();
  EXPECT_FALSE(without);
  EXPECT_TRUE(withIcon);
  std::filesystem::remove_all(dir);
}
