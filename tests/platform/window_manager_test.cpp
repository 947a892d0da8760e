/*
 * Tests the headless window manager that platWindowManager returns when no backend is installed.
 * Covered are installing and removing a backend, window position, show state, focus and the active
 * window, a cursor show count, per-control enabled flags, recorded message boxes with a
 * replaceable answer chooser, and a message queue filtered by window. The fixture resets the
 * shared manager before and after each test.
 */
#include "platform/window_manager.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { wm_.Reset(); }
  void TearDown() override { wm_.Reset(); }
  // A reference to the process-wide headless manager, the same object platWindowManager returns by
  // default.
  HeadlessWindowManager& wm_ = platHeadlessWindowManager();
  int window_ = 0;
  // Any non-null pointer serves as a window handle here; the address of window_ is used as one.
  PlatWindow w_ = &window_;
};

TEST_F(HeadlessTest, HeadlessIsTheDefaultAndABackendCanBeInstalled) {
  EXPECT_EQ(&platWindowManager(), &wm_);
  HeadlessWindowManager other;
  platSetWindowManager(&other);
  EXPECT_EQ(&platWindowManager(), &other);
  // Installing nullptr brings back the headless default.
  platSetWindowManager(nullptr);
  EXPECT_EQ(&platWindowManager(), &wm_);
  EXPECT_NE(platGetInstance(), nullptr);
}

TEST_F(HeadlessTest, WindowStateIsKept) {
  // Left 10, top 20, width 300 and height 200 give right 310 and bottom 220. The true argument
  // sets topmost, and SHOWWINDOW records SW_SHOWNORMAL.
  wm_.SetWindowPos(w_, true, 10, 20, 300, 200, PLAT_SWP_SHOWWINDOW);
  PlatRect r;
  ASSERT_TRUE(wm_.GetWindowRect(w_, &r));
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 310);
  EXPECT_EQ(r.bottom, 220);
  EXPECT_TRUE(wm_.Window(w_).topmost);
  EXPECT_EQ(wm_.Window(w_).showCommand, PLAT_SW_SHOWNORMAL);
  wm_.ShowWindow(w_, PLAT_SW_MINIMIZE);
  EXPECT_EQ(wm_.Window(w_).showCommand, PLAT_SW_MINIMIZE);
  wm_.SetFocus(w_);
  wm_.SetActiveWindow(w_);
  EXPECT_EQ(wm_.Focus(), w_);
  EXPECT_EQ(wm_.ActiveWindow(), w_);
}

TEST_F(HeadlessTest, CursorCountAndControls) {
  // Each call returns the new count: a hide subtracts one and a show adds one, so the count goes
  // 0, -1, -2, -1.
  EXPECT_EQ(wm_.ShowCursor(false), -1);
  EXPECT_EQ(wm_.ShowCursor(false), -2);
  EXPECT_EQ(wm_.ShowCursor(true), -1);
  EXPECT_EQ(wm_.GetCursor(), platDefaultCursor());
  EXPECT_EQ(wm_.SetCursor(nullptr), nullptr);
  EXPECT_TRUE(wm_.IsControlEnabled(w_, 1001));
  wm_.EnableControl(w_, 1001, false);
  EXPECT_FALSE(wm_.IsControlEnabled(w_, 1001));
  // Controls start enabled, and disabling 1001 leaves 1002 enabled.
  EXPECT_TRUE(wm_.IsControlEnabled(w_, 1002));
}

TEST_F(HeadlessTest, MessageBoxesAreRecordedAndAnswered) {
  EXPECT_EQ(wm_.MessageBox(w_, "text", "ERROR!", PLAT_MB_OK | PLAT_MB_ICONEXCLAMATION), PLAT_IDOK);
  // With no chooser set, the OK box answers OK and the yes/no/cancel box answers Yes. The chooser
  // installed next makes the answer No.
  EXPECT_EQ(wm_.MessageBox(w_, "Save?", "Bolttrace", PLAT_MB_YESNOCANCEL), PLAT_IDYES);
  wm_.SetBoxChooser([](const HeadlessWindowManager::BoxRecord&) { return PLAT_IDNO; });
  EXPECT_EQ(wm_.MessageBox(w_, "Save?", "Bolttrace", PLAT_MB_YESNOCANCEL), PLAT_IDNO);
  auto boxes = wm_.Boxes();
  // All three boxes are recorded, whatever answered them.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "text");
  EXPECT_EQ(boxes[0].caption, "ERROR!");
  EXPECT_EQ(boxes[0].type, PLAT_MB_OK | PLAT_MB_ICONEXCLAMATION);
}

TEST_F(HeadlessTest, QueueFiltersByWindowAndGetWaitsForAMessage) {
  int otherWindow = 0;
  PlatMessage msg;
  EXPECT_FALSE(wm_.PeekMessage(w_, &msg));
  wm_.PostMessage({&otherWindow, PLAT_WM_USER, 1, 0});
  wm_.PostMessage({w_, PLAT_WM_USER, 2, 0});
  ASSERT_TRUE(wm_.PeekMessage(w_, &msg));
  EXPECT_EQ(msg.wParam, 2u);
  // A peek removes the message it returns, so the second peek on w_ finds nothing. The null-window
  // peek then takes the message posted to the other window.
  EXPECT_FALSE(wm_.PeekMessage(w_, &msg));
  ASSERT_TRUE(wm_.PeekMessage(nullptr, &msg));
  EXPECT_EQ(msg.wParam, 1u);

  std::thread poster([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    wm_.PostQuitMessage(3);
  });
  // The quit is posted from another thread after 20 ms, so GetMessage has to wait. It returns 0
  // for the quit and carries the exit code 3 in wParam.
  EXPECT_EQ(wm_.GetMessage(w_, &msg), 0);  // blocks until the quit arrives
  EXPECT_EQ(msg.message, PLAT_WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  poster.join();
}

}  // namespace
