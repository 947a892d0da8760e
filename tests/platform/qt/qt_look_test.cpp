/*
 * Checks the Qt layout of dialogs built from templates, at the default font and at 14 points. No
 * visible control may be smaller than its size hint or stick out of the window, and a dialog that
 * fits opens at exactly its template size. A dialog too tall scrolls its groups while its buttons
 * stay visible, and one too wide narrows its text fields before it scrolls sideways. A resizable
 * list window hands its growth to the list. Each test queues checks with qt::OnNextShown, which
 * must end the modal loop by a key or click, then asserts on what the callback collected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "qt_support.h"
#include "tests/platform/dialog/test_support.h"
#include "tests/platform/dialog/list_sample.h"
#include "tests/platform/dialog/sample_dialog.h"
#include "tests/support/temp_dir.h"

using namespace dlg;

namespace {

// Every label, button and box shows its whole text; fields get their
// minimum size; everything lies inside the window.
void ExpectNothingClipped(const Dialog& d) {
  // Widget rectangles are compared against the window's own width and height, so they are measured
  // relative to the window, not the screen.
  Rect win = qt::WindowGeometry(d);
  auto reports = qt::InspectWindow(d);
  // An empty report list would let the loop pass without checking anything, so it fails outright.
  ASSERT_FALSE(reports.empty());
  for (const auto& r : reports) {
    // Hidden widgets are skipped, since their geometry says nothing about clipping.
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

// The window's client area lies on the screen's available area.
void ExpectOnScreen(const qt::WindowReport& f) {
  EXPECT_GE(f.geometry.left, f.screen.left);
  EXPECT_GE(f.geometry.top, f.screen.top);
  EXPECT_LE(f.geometry.right, f.screen.right);
  EXPECT_LE(f.geometry.bottom, f.screen.bottom);
}

// An empty path from ShotPath means no screenshot is wanted and nothing happens. Otherwise a
// failed grab counts as a test failure.
void Shot(const Dialog& d, const std::string& name) {
  std::string p = ShotPath(name);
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
    // Returns the rectangle of the first report of kind list, or an empty Rect when there is none.
    auto list = [&] {
      for (auto& r : qt::InspectWindow(d))
        if (r.kind == "list") return r.geometry;
      return Rect{};
    };
    d.List(CListSampleDlg::IDC_LIST).SelectRow(1);
    EXPECT_TRUE(qt::InspectFrame(d).resizable);  // the main window
    ExpectNothingClipped(d);
    Shot(d, "list_default.png");
    before = list();
    Rect w = qt::WindowGeometry(d);
    // Grows the window by 200 x 150 pixels, and the checks below require the list to take all of
    // that growth in both directions.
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
  // Field ids step by 20 per group, since each group has 20 rows (0 to 19). For example, Field(3,
  // 11) is 1000 + 60 + 11 = 1071.
  static int Field(int group, int row) { return 1000 + group * 20 + row; }
  static Template Make() {
    Template t("Tall Dialog", 300, 200);
    for (int g = 0; g < 4; ++g) {
      // The four groups form a 2 x 2 grid: g / 2 is the row and g % 2 the column, so group 3 sits
      // at (1, 1).
      t.Add(GroupBox(900 + g, "Group " + std::to_string(g + 1)).At(g / 2, g % 2));
      for (int i = 0; i < 20; ++i)
        t.Add(Edit(Field(g, i), "Field number " + std::to_string(i + 1)).In(900 + g).At(i, 0));
    }
    // The test expects these buttons to stay inside the frame while the groups scroll.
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
    EXPECT_EQ(f.screen.Height(), kScreenHeight);
    ExpectOnScreen(f);
    EXPECT_TRUE(f.scrollsDown);
    EXPECT_FALSE(f.scrollsSideways);
    for (const auto& r : qt::InspectWindow(d)) {
      if (r.kind != "button") continue;
      EXPECT_GE(r.geometry.top, 0) << r.text;
      EXPECT_LE(r.geometry.bottom, f.geometry.Height()) << r.text;  // still visible
      EXPECT_GE(r.geometry.Width(), r.hintWidth) << r.text;
    }
    EXPECT_FALSE(f.resizable);  // a modal dialog: no maximise for the window manager to offer
    Shot(d, "tall_14pt.png");
    // Row 11 of the last group lies below the visible area at 14 points, yet typing into it must
    // still reach the field.
    Do("type", CTallDlg::Field(3, 11), "far down");  // reachable by scrolling
    Do("click", IDOK);
  });
  CTallDlg t;
  EXPECT_EQ(t.DoModal(), IDOK);
  EXPECT_EQ(t.ItemText(CTallDlg::Field(3, 11)), "far down");
}

namespace {

// Groups side by side, as the wide edit dialogs have them: a long text field
// and a number field in each, both with template widths.
class CWideDlg : public Dialog {
 public:
  // Widths in dialog units: the template is 700 wide, each text field asks for 240 and each number
  // field for 55.
  static constexpr int kWidthDu = 700, kTextDu = 240, kNumberDu = 55;
  // Name ids are even (1000 + 2g) and range ids odd (1001 + 2g), and the width check relies on
  // that parity. Fuze ids start at 1100, above every name or range id for up to 50 groups.
  static int Name(int g) { return 1000 + 2 * g; }
  static int Range(int g) { return 1001 + 2 * g; }
  static int Fuze(int g) { return 1100 + g; }
  // `fuzeEntry`: the first group gets a drop-down, filled with this entry
  // when the dialog opens, and the dialog reopens where it closed.
  explicit CWideDlg(int groups, std::string fuzeEntry = "")
      : Dialog(Make(groups, !fuzeEntry.empty())), fuzeEntry_(std::move(fuzeEntry)) {}
  // Groups sit side by side in row 0, column g. Only group 0 gets the drop-down, and only when
  // fuzes is true.
  static Template Make(int groups, bool fuzes) {
    Template t("Wide Dialog", kWidthDu, 120);
    for (int g = 0; g < groups; ++g) {
      t.Add(GroupBox(900 + g, "Stage " + std::to_string(g + 1)).At(0, g));
      t.Add(Edit(Name(g), "Effect Name").In(900 + g).At(0, 0).Width(kTextDu));
      t.Add(Edit(Range(g), "Range (km)").In(900 + g).At(1, 0).Width(kNumberDu));
      if (fuzes && g == 0) t.Add(DropDown(Fuze(g), "Fuze").In(900 + g).At(2, 0));
    }
    t.Add(Button(IDOK, "OK").Default().Footer());
    t.Add(Button(IDCANCEL, "Cancel").Footer());
    return t;
  }
  // Shared by every CWideDlg instance, so a later opening can restore where an earlier one closed.
  // It is only saved and restored when a fuze entry was given.
  static inline PlacementMemory s_place;

 protected:
  // The base class runs first so the drop-down exists before the entry is added and selected. The
  // placement is restored after filling, so the restored window must still fit the filled-in
  // entry.
  bool OnInitDialog() override {
    bool r = Dialog::OnInitDialog();
    if (fuzeEntry_.empty()) return r;
    AddEntry(Fuze(0), fuzeEntry_);
    SetSelection(Fuze(0), 0);
    s_place.Restore(*this);
    return r;
  }
  void OnDestroy() override {
    // Records the window's last geometry, but only for the drop-down variant, for the next opening
    // to restore.
    if (!fuzeEntry_.empty()) s_place.Save(*this);
  }

 private:
  std::string fuzeEntry_;
};

// A six-digit real, which every field has room for.
constexpr char kSixDigitReal[] = "-0.123457";

}  // namespace

TEST(QtLook, WideDialogOpensWithinTheScreenAndScrollsSidewaysOnlyWhenItMust) {
  QtApp();
  qt::Application::SetFontPointSize(14);
  struct Case {
    int groups;
    bool sideways;  // even the least widths do not fit side by side
  };
  // Three groups fit once the text fields narrow. Nine do not fit even at their least widths, so
  // only that case must scroll sideways.
  for (Case c : {Case{3, false}, Case{9, true}}) {
    SCOPED_TRACE(c.groups);
    qt::WindowReport f;
    std::vector<qt::WidgetReport> widgets;
    // The last group's range field is the rightmost control, so typing into it proves the far edge
    // can be reached.
    const int last = CWideDlg::Range(c.groups - 1);
    qt::OnNextShown([&](Dialog& d) {
      for (int g = 0; g < c.groups; ++g) {
        d.SetItemText(CWideDlg::Name(g), kSixDigitReal);
        d.SetItemText(CWideDlg::Range(g), kSixDigitReal);
      }
      f = qt::InspectFrame(d);
      widgets = qt::InspectWindow(d);
      if (!c.sideways) ExpectNothingClipped(d);
      Shot(d, "wide_" + std::to_string(c.groups) + "_14pt.png");
      Do("type", last, "12.5");
      Do("click", IDOK);
    });
    CWideDlg w(c.groups);
    EXPECT_EQ(w.DoModal(), IDOK);
    EXPECT_EQ(w.ItemText(last), "12.5");  // reachable
    // The template, and the fields' template widths side by side, are wider
    // than the screen.
    ASSERT_GT(CWideDlg::kWidthDu * f.unitX, kScreenWidth);
    // Both preconditions are asserted so the case really has too-wide content. f.unitX converts
    // dialog units to pixels at the current font.
    ASSERT_GT(c.groups * CWideDlg::kTextDu * f.unitX, kScreenWidth);
    ExpectOnScreen(f);
    EXPECT_FALSE(f.scrollsDown);
    EXPECT_EQ(f.scrollsSideways, c.sideways);
    int fields = 0;
    for (const auto& r : widgets) {
      std::string what = r.kind + " " + std::to_string(r.id);
      if (r.kind == "label") {
        EXPECT_GE(r.geometry.Width(), r.hintWidth) << what << " " << r.text;
      }
      if (r.kind != "field") continue;
      ++fields;
      // Each field is at least as wide as its text, so -0.123457 shows whole.
      EXPECT_GE(r.geometry.Width(), r.textWidth) << what;  // a whole real number shows
      // Even ids are name fields, which must end narrower than their 240-unit template width.
      if (r.id % 2 == 0) {  // the text fields yielded
        EXPECT_LT(r.geometry.Width(), CWideDlg::kTextDu * f.unitX) << what;
      }
    }
    // Two fields per group, the name and the range field.
    EXPECT_EQ(fields, 2 * c.groups);
  }
}

// The first opening starts from cleared placement memory and saves on close, and the second
// restores that geometry. Both must show the long drop-down entry unclipped, on screen and without
// a scrolling body.
TEST(QtLook, WideDialogReopenedWhereItClosedFitsWhatItsOpeningFilledIn) {
  QtApp();
  qt::Application::SetFontPointSize(14);
  // Wider than the text fields yield to before it is filled in: the other
  // groups' fields must yield further.
  const std::string entry =
      "High Explosive Incendiary Semi-Armour-Piercing with Tracer and Self-Destruct";
  CWideDlg::s_place = PlacementMemory{};
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    qt::WindowReport f;
    qt::OnNextShown([&](Dialog& d) {
      f = qt::InspectFrame(d);
      ExpectNothingClipped(d);
      int lists = 0;
      for (const auto& r : qt::InspectWindow(d)) {
        if (r.kind != "drop-down") continue;
        ++lists;
        EXPECT_EQ(r.text, entry);
      }
      EXPECT_EQ(lists, 1);
      Shot(d, "wide_lists_" + std::to_string(opening) + ".png");
      qt::RunScriptCommand("key Escape");
    });
    CWideDlg w(3, entry);
    w.DoModal();
    // After each close the memory holds a placement, so the second opening is a restore.
    EXPECT_FALSE(CWideDlg::s_place.FirstOpening());
    ExpectOnScreen(f);
    EXPECT_FALSE(f.bodyScrolls);
  }
}

namespace {

class CSmallDlg : public Dialog {
 public:
  CSmallDlg() : Dialog(Make()) {}
  static Template Make() {
    Template t("Small Dialog", 300, 150);
    t.Add(GroupBox(900, "Store").At(0, 0));
    t.Add(Edit(1000, "Name").In(900).At(0, 0).Width(120));
    t.Add(Edit(1001, "Mass (kg)").In(900).At(1, 0));
    t.Add(CheckBox(1002, "Streamlined").In(900).At(2, 1));
    t.Add(Button(IDOK, "OK").Default().Footer());
    t.Add(Button(IDCANCEL, "Cancel").Footer());
    return t;
  }
};

}  // namespace

// The window must match the template exactly, with the 300 x 150 dialog units scaled by the unit
// size and rounded. For example, a unitX of 1.5 gives a width of lround(450.0) = 450.
TEST(QtLook, DialogThatFitsOpensAtExactlyItsTemplateSize) {
  QtApp();
  for (double points : {0.0, 14.0}) {  // 0: the application's own font
    SCOPED_TRACE(points);
    if (points > 0) qt::Application::SetFontPointSize(points);
    qt::WindowReport f;
    qt::OnNextShown([&](Dialog& d) {
      f = qt::InspectFrame(d);
      ExpectNothingClipped(d);
      qt::RunScriptCommand("key Escape");
    });
    CSmallDlg s;
    s.DoModal();
    EXPECT_EQ(f.geometry.Width(), std::lround(300 * f.unitX));
    EXPECT_EQ(f.geometry.Height(), std::lround(150 * f.unitY));
    EXPECT_FALSE(f.bodyScrolls);
  }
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
  // without starts true and withIcon false, so each check fails if its callback never ran.
  bool withIcon = false, without = true;
  qt::OnNextShown([&](Dialog& d) {
    without = qt::InspectFrame(d).hasIcon;
    qt::RunScriptCommand("key Escape");
  });
  {
    CSampleDlg s;
    s.DoModal();
  }
  TempDir temp("dialog_test");
  std::string dir = temp.path();
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/icon16.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png), sizeof png);
  Icon icon;
  icon.pngFiles.push_back(dir + "/icon16.png");
  // Every dialog opened after this call should carry the icon loaded from the PNG file.
  SetApplicationIcon(icon);
  qt::OnNextShown([&](Dialog& d) {
    withIcon = qt::InspectFrame(d).hasIcon;
    qt::RunScriptCommand("key Escape");
  });
  CSampleDlg s;
  s.DoModal();
  EXPECT_FALSE(without);
  EXPECT_TRUE(withIcon);
}
