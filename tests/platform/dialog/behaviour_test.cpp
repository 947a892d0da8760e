/*
 * Exercises the dialog framework through a test host that plays queued steps, each answering the
 * next dialog, message box or file dialog in the order they open. Most tests drive CSampleDlg with
 * keys, clicks and selections, then check what DoModal returns and what its data exchange stored.
 * Others cover mnemonic parsing, the shared placement memory with its screen fitting, and the
 * host's own rules. RecordingHost gathers script mistakes as failures the test can inspect, and
 * with no host at all every window gets its cautious default.
 */
#include <gtest/gtest.h>

#include "platform/dialog/dialog_host.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "sample_dialog.h"
#include "test_support.h"

using namespace dlg;
using S = CSampleDlg;

// With OK as the default button, Enter closes with IDOK and the typed name is stored.
TEST(Keys, EnterPressesTheDefaultButton) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) { d.Type(S::IDC_NAME, "abc").Press(Key::Enter); });
  S s(/*okIsDefault=*/true);
  EXPECT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_name, "abc");
}

TEST(Keys, EnterWithoutDefaultButtonSendsIdokWhichTheDialogSwallows) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    d.Type(S::IDC_NAME, "abc").Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    d.Click(S::IDC_OKBTN);  // the OK button has its own id and still closes
  });
  S s(/*okIsDefault=*/false);
  EXPECT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_name, "abc");
}

// The focused button outranks the default one, so Enter here cancels.
TEST(Keys, EnterOnAFocusedButtonPressesThatButton) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) { d.Focus(IDCANCEL).Press(Key::Enter); });
  S s(true);
  EXPECT_EQ(s.DoModal(), IDCANCEL);
}

// Way 0 uses Escape and way 1 the close box; both return IDCANCEL without storing the typed name.
TEST(Keys, EscapeAndCloseBoxCancel) {
  for (int way = 0; way < 2; ++way) {
    GTestHost host;
    host.OnDialog("", [way](DialogDriver& d) {
      d.Type(S::IDC_NAME, "abc");
      if (way == 0) d.Press(Key::Escape);
      else d.Close();
    });
    S s(true);
    EXPECT_EQ(s.DoModal(), IDCANCEL);
    EXPECT_EQ(s.m_name, "");
    EXPECT_EQ(s.m_destroyed, 1);  // the destroy hook runs however it ends
  }
}

// The year field is disabled, so Tab goes from ammo to light. Space ticks light, which enables
// range, so the next Tab stops there. Two BackTabs skip year again on the way back to ammo.
TEST(Keys, TabSkipsDisabledControlsAndSpaceTicks) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    d.Focus(S::IDC_AMMO).Press(Key::Tab);
    EXPECT_EQ(d.FocusId(), S::IDC_LIGHT);  // the year field is disabled
    d.Press(Key::Space);
    EXPECT_TRUE(d.Checked(S::IDC_LIGHT));
    EXPECT_TRUE(d.Enabled(S::IDC_RANGE));
    d.Press(Key::Tab);
    EXPECT_EQ(d.FocusId(), S::IDC_RANGE);
    d.Press(Key::BackTab).Press(Key::BackTab);
    EXPECT_EQ(d.FocusId(), S::IDC_AMMO);
    d.Press(Key::Escape);
  });
  S s;
  s.DoModal();
}

// RecordingHost records typing into a disabled control as a failure naming control 1026, the range
// field typed into here; the 42.5 going in comes back unchanged.
TEST(Enabling, DisabledFieldsRefuseInputButKeepExchangingTheirValues) {
  RecordingHost host;
  host.OnDialog("", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(S::IDC_RANGE));
    d.Type(S::IDC_RANGE, "5");  // a person cannot type here
    d.Click(S::IDC_OKBTN);
  });
  S s;
  s.m_range = 42.5f;
  ASSERT_EQ(s.DoModal(), IDOK);
  ASSERT_EQ(host.Failures().size(), 1u);
  EXPECT_NE(host.Failures()[0].find("cannot type into control 1026"), std::string::npos);
  EXPECT_EQ(s.m_range, 42.5f);
}

// Ticking light enables range and untagging it disables it again; kind "Small" enables year and
// "None" disables it.
TEST(Enabling, ClickAndSelectionDriveTheRules) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(S::IDC_RANGE));
    EXPECT_FALSE(d.Enabled(S::IDC_YEAR));
    d.Click(S::IDC_LIGHT);
    EXPECT_TRUE(d.Enabled(S::IDC_RANGE));
    d.Choose(S::IDC_KIND, "Small");
    EXPECT_TRUE(d.Enabled(S::IDC_YEAR));
    d.Type(S::IDC_YEAR, "1999").Focus(S::IDC_YEAR);
    d.Choose(S::IDC_KIND, "None");  // disabling the focused field moves the focus on
    EXPECT_FALSE(d.Enabled(S::IDC_YEAR));
    EXPECT_NE(d.FocusId(), S::IDC_YEAR);
    d.Click(S::IDC_LIGHT);
    EXPECT_FALSE(d.Enabled(S::IDC_RANGE));
    d.Click(S::IDC_OKBTN);
  });
  S s;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_year, 1999);  // a disabled field still stores what it holds
  // Light was clicked twice, so it ends unticked.
  EXPECT_EQ(s.m_light, 0);
}

// The group's index is zero-based: 1 checks button B on opening, and C is stored as 2.
TEST(Radio, ClickChecksOneOfItsGroup) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(S::IDC_RADIO_B));
    d.Click(S::IDC_RADIO_C);
    EXPECT_FALSE(d.Checked(S::IDC_RADIO_B));
    EXPECT_TRUE(d.Checked(S::IDC_RADIO_C));
    d.Click(S::IDC_RADIO_C);  // clicking again keeps it checked
    EXPECT_TRUE(d.Checked(S::IDC_RADIO_C));
    d.Click(S::IDC_OKBTN);
  });
  S s;
  s.m_radio = 1;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_radio, 2);
}

// Tab enters the group at its checked button. Each arrow key moves the focus and checks that
// button together, wrapping from C to A. The next Tab leaves the group entirely.
TEST(Radio, ArrowKeysChooseRoundTheGroupWhichIsOneTabStop) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    d.Focus(S::IDC_KIND).Press(Key::Tab);
    EXPECT_EQ(d.FocusId(), S::IDC_RADIO_B);  // the checked button is the group's stop
    const struct {
      Key key;
      int checked;
    } steps[] = {{Key::Down, S::IDC_RADIO_C}, {Key::Down, S::IDC_RADIO_A},  // round at the end
                 {Key::Up, S::IDC_RADIO_C},   {Key::Left, S::IDC_RADIO_B},
                 {Key::Right, S::IDC_RADIO_C}};
    for (const auto& s : steps) {
      d.Press(s.key);
      EXPECT_EQ(d.FocusId(), s.checked);
      for (int id : {S::IDC_RADIO_A, S::IDC_RADIO_B, S::IDC_RADIO_C}) EXPECT_EQ(d.Checked(id), id == s.checked);
    }
    d.Press(Key::Tab);
    EXPECT_EQ(d.FocusId(), S::IDC_OKBTN);  // out of the group
    d.Press(Key::BackTab);
    EXPECT_EQ(d.FocusId(), S::IDC_RADIO_C);
    d.Press(Key::BackTab);
    EXPECT_EQ(d.FocusId(), S::IDC_KIND);
    d.Click(S::IDC_OKBTN);
  });
  S s;
  s.m_radio = 1;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_radio, 2);
}

namespace {

// Three buttons with mnemonics; each press is counted.
class CMnemonicDlg : public Dialog {
 public:
  // How often each mapped command ran.
  int opened = 0, saved = 0;
  CMnemonicDlg() : Dialog(Make()) {
    MapCommand(1001, [this] { ++opened; });
    MapCommand(1002, [this] { ++saved; });
  }
  // "&" marks the mnemonic letter. Save As is disabled, so its Alt+A does nothing.
  static Template Make() {
    Template t("Mnemonics", 100, 50);
    t.Add(Edit(1000, "Name"));
    t.Add(Button(1001, "&Open").Footer());
    t.Add(Button(1002, "Save &As").Footer().Disabled());
    t.Add(Button(IDCANCEL, "&Cancel").Footer());
    return t;
  }
};

}  // namespace

// The mnemonic is the index of the marked letter in the shown label, so "Fish && &Chips" gives
// "Fish & Chips" with C at index 7. "&&" shows one ampersand and makes no mnemonic, and a trailing
// "&" stays as text.
TEST(Mnemonics, MarkedLetterPressesItsButtonAndTheTextShowsNoMark) {
  const struct {
    const char* marked;
    const char* text;
    int mnemonic;
  } cases[] = {{"&Open", "Open", 0},          {"Save &As", "Save As", 5},     {"C&lose", "Close", 1},
               {"Fish && &Chips", "Fish & Chips", 7}, {"R&&D", "R&D", -1}, {"Plain", "Plain", -1},
               {"Trailing&", "Trailing&", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Button(1, c.marked).label, c.text) << c.marked;
    EXPECT_EQ(Button(1, c.marked).mnemonic, c.mnemonic) << c.marked;
    EXPECT_EQ(CheckBox(1, c.marked).mnemonic, c.mnemonic) << c.marked;
  }
  GTestHost host;
  host.OnDialog("Mnemonics", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(1001), "Open");
    // Alt with 'o' and with 'O' both press Open, so opened ends at 2.
    d.Type(1000, "x").Alt('o').Alt('O');
    EXPECT_FALSE(d.Get().UserMnemonic('a'));  // its button is disabled
    EXPECT_FALSE(d.Get().UserMnemonic('z'));  // no such mnemonic
    // Alt+C presses Cancel, which ends DoModal with IDCANCEL.
    d.Alt('c');
  });
  CMnemonicDlg m;
  EXPECT_EQ(m.DoModal(), IDCANCEL);
  EXPECT_EQ(m.opened, 2);
  EXPECT_EQ(m.saved, 0);
  EXPECT_TRUE(host.Finished());
}

// The check ignores case: "&Open" and "&open all" clash, and the clash is fatal when the dialog is
// built.
TEST(MnemonicsDeathTest, TwoButtonsWithOneMnemonicAreAMistake) {
  Template t("Clash", 100, 50);
  t.Add(Button(1, "&Open").Footer());
  t.Add(Button(2, "&open all").Footer());
  EXPECT_DEATH({ Dialog d(t); }, "mnemonic 'o' used twice");
}

// m_kind 1 selects "Small". Choosing entry 2 and escaping still leaves 2 in m_kind, because the
// destroy hook reads the selection whatever the ending.
TEST(Lifecycle, DestroyHookSeesTheLastSelection) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedEntry(S::IDC_KIND), "Small");
    EXPECT_EQ(d.Entries(S::IDC_KIND).size(), 3u);
    d.Choose(S::IDC_KIND, 2).Press(Key::Escape);
  });
  S s;
  s.m_kind = 1;
  EXPECT_EQ(s.DoModal(), IDCANCEL);
  EXPECT_EQ(s.m_kind, 2);
  EXPECT_EQ(s.m_destroyed, 1);
}

// The same object runs twice; the second run sees an empty name field not marked as changed by the
// user.
TEST(Lifecycle, EachRunStartsFromFreshControls) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) { d.Type(S::IDC_NAME, "a").Close(); });
  host.OnDialog("", [](DialogDriver& d) {
    EXPECT_EQ(d.Entries(S::IDC_KIND).size(), 3u);
    EXPECT_EQ(d.Text(S::IDC_NAME), "");
    EXPECT_FALSE(d.Get().IsUserChanged(S::IDC_NAME));
    d.Close();
  });
  S s;
  s.DoModal();
  s.DoModal();
  EXPECT_TRUE(host.Finished());
}

// s_place is static, so a, b and c share one memory. Resetting it first makes the first opening
// centred; even a cancelled run stores where it was moved.
TEST(Placement, FirstOpeningCentredLaterOnesWhereTheLastClosed) {
  S::s_place = PlacementMemory{};
  GTestHost host;
  WindowPlacement first;
  host.OnDialog("", [&](DialogDriver& d) {
    first = d.Placement();
    d.MoveTo(40, 30).Press(Key::Escape);  // cancelled: still remembered
  });
  host.OnDialog("", [&](DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 40);
    EXPECT_EQ(d.Placement().normal.top, 30);
    EXPECT_EQ(d.Placement().normal.Width(), first.normal.Width());
    d.SetShow(ShowState::Maximized).Click(S::IDC_OKBTN);
  });
  host.OnDialog("", [&](DialogDriver& d) {
    EXPECT_EQ(d.Placement().show, ShowState::Maximized);
    EXPECT_EQ(d.Placement().normal.left, 40);  // the normal rectangle survives maximising
    d.Close();
  });
  S a, b, c;
  a.DoModal();
  b.DoModal();
  c.DoModal();
  // Centred on the host's 1920 x 1080 screen, 240 x 160 units at 1.5 x 1.625 pixels.
  EXPECT_EQ(first.normal.Width(), 360);
  EXPECT_EQ(first.normal.Height(), 260);
  // (1920 - 360) / 2 = 780 and (1080 - 260) / 2 = 410.
  EXPECT_EQ(first.normal.left, (1920 - 360) / 2);
  EXPECT_EQ(first.normal.top, (1080 - 260) / 2);
  EXPECT_TRUE(host.Finished());
}

// A rectangle partly on a screen is kept. One off every screen is moved the least way onto the
// nearest: 4000..4600 slides left until its right edge is at 3286, giving 2686..3286. One larger
// than the screen it covers most takes that screen's whole rectangle. An empty screen list leaves
// the rectangle unchanged.
TEST(Placement, APlaceOnNoScreenComesOntoTheNearestOne) {
  // A laptop screen and a monitor to its right, a little lower.
  const std::vector<Rect> screens = {{0, 0, 1366, 738}, {1366, 100, 3286, 1180}};
  struct Case {
    Rect r, shown;
  };
  const Case cases[] = {
      {{100, 100, 700, 500}, {100, 100, 700, 500}},        // on the first
      {{2000, 500, 2600, 900}, {2000, 500, 2600, 900}},    // on the second
      {{1300, 50, 1900, 450}, {1300, 50, 1900, 450}},      // across both, grabbed on the first
      {{1400, 20, 2000, 420}, {1400, 100, 2000, 500}},     // above the second: down onto it
      {{4000, 600, 4600, 1000}, {2686, 600, 3286, 1000}},  // the monitor was further right
      {{-900, 300, -300, 700}, {0, 300, 600, 700}},
      {{500, 900, 1100, 1300}, {500, 338, 1100, 738}},     // below the first
      {{-50, -50, 2950, 1950}, {1366, 100, 3286, 1180}},   // larger than the screen it covers most
  };
  for (const Case& c : cases) EXPECT_EQ(FitOntoScreens(c.r, screens), c.shown) << c.r.left << "," << c.r.top;
  EXPECT_EQ(FitOntoScreens(Rect{-900, 300, -300, 700}, {}), (Rect{-900, 300, -300, 700}));  // no display
}

// Steps are used in queue order: the first ExpectBox, then the handler that checks caption and
// style, then the second ExpectBox. The transcript keeps one entry per box.
TEST(MessageBoxes, AnswersComeBackAndAreRecorded) {
  GTestHost host;
  host.ExpectBox("Save changes to a.ini?", IDYES);
  host.OnMessageBox([](MessageBoxDriver& b) {
    EXPECT_EQ(b.caption, "ERROR!");
    EXPECT_EQ(b.style, MB_OK | MB_ICONEXCLAMATION);
    b.Answer(IDOK);
  });
  host.ExpectBox("Save changes to b.ini?", IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Save changes to a.ini?", "Stowmaster",
                       MB_YESNOCANCEL | MB_ICONEXCLAMATION), IDYES);
  EXPECT_EQ(MessageBox(nullptr, "Gun Type X already exists!", "ERROR!", MB_OK | MB_ICONEXCLAMATION),
            IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Save changes to b.ini?", "Stowmaster", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Transcript().size(), 3u);
}

// Five failures: Yes on an OK box, a box left unanswered, a dialog left open, a caption that does
// not match, and a box with no step queued. Unanswered boxes get IDOK or IDCANCEL by their style.
TEST(TestHostRules, MistakesInTheScriptAreFailures) {
  RecordingHost host;
  host.OnMessageBox([](MessageBoxDriver& b) { b.Answer(IDYES); });  // no Yes on an OK box
  host.OnMessageBox([](MessageBoxDriver&) {});                       // never answered
  host.OnDialog("", [](DialogDriver& d) { d.Type(S::IDC_NAME, "x"); });  // left open
  host.OnDialog("Another Caption", [](DialogDriver& d) { d.Close(); });
  EXPECT_EQ(MessageBox(nullptr, "one", "c", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "two", "c", MB_YESNOCANCEL), IDCANCEL);
  S s;
  EXPECT_EQ(s.DoModal(), IDCANCEL);
  EXPECT_EQ(s.DoModal(), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "three", "c", MB_OK), IDOK);  // nothing queued
  ASSERT_EQ(host.Failures().size(), 5u);
  EXPECT_NE(host.Failures()[2].find("still open"), std::string::npos);
  EXPECT_NE(host.Failures()[3].find("Another Caption"), std::string::npos);
  EXPECT_NE(host.Failures()[4].find("no step"), std::string::npos);
}

// A box arriving while a dialog step is queued is a failure, gets IDNO, and leaves that step for
// the DoModal that follows.
TEST(TestHostRules, WindowOfAnotherKindLeavesTheStepQueued) {
  RecordingHost host;
  host.OnDialog("", [](DialogDriver& d) { d.Close(); });
  EXPECT_EQ(MessageBox(nullptr, "surprise", "c", MB_YESNO), IDNO);
  S s;
  EXPECT_EQ(s.DoModal(), IDCANCEL);
  EXPECT_EQ(host.Failures().size(), 1u);
  EXPECT_EQ(host.PendingSteps(), 0u);
}

// With no host, the dialog cancels after running its destroy hook, boxes answer OK or Cancel, and
// the file dialog reports no choice.
TEST(NoHost, DialogsCancelAndBoxesGiveTheSafeAnswer) {
  S s;
  EXPECT_EQ(s.DoModal(), IDCANCEL);
  EXPECT_EQ(s.m_destroyed, 1);
  EXPECT_EQ(MessageBox(nullptr, "note", "c", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "ask", "c", MB_YESNOCANCEL), IDCANCEL);
  std::string path;
  EXPECT_FALSE(RunFileDialog(FileDialogRequest{}, path));
}
