// The windows a stage owns: made into an owner and a global, freed with the global cleared, and a
// window a host lends taken instead of a new one and let go of, not freed, at the stage's end.
#include <gtest/gtest.h>

#include "support/ui_fixtures.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"

namespace qel::test {
namespace {

// A window with a control in it, counting how many are alive.
class CountedWindow : public TestWindow {
 public:
  CountedWindow() : TestWindow(nullptr, "w", 0, 0, 50, 50) {
    ++Alive;
    Field = new TestControl(this, nullptr, "field", 5, 5, 10, 10);
  }
  ~CountedWindow() override { --Alive; }
  TestControl* Field = nullptr;
  static inline int Alive = 0;
};
CountedWindow* g_CountedWindow = nullptr;

// The host's window: lent as it is, counting the lendings and the lettings go.
struct Host {
  static CountedWindow* Lend() {
    ++lendings;
    return window;
  }
  static void LetGo(CountedWindow& w) {
    ++lettingsGo;
    letGoOf = &w;
  }
  static inline CountedWindow* window = nullptr;
  static inline int lendings = 0;
  static inline int lettingsGo = 0;
  static inline CountedWindow* letGoOf = nullptr;
};

class OwnedFormTest : public ::testing::Test {
 protected:
  OwnedFormTest() { g_MenuHandler = &handler; }
  ~OwnedFormTest() override {
    FormLender<CountedWindow>::lend = nullptr;
    FormLender<CountedWindow>::lent = nullptr;
    FormLender<CountedWindow>::letGo = nullptr;
    g_CountedWindow = nullptr;
    g_MenuHandler = nullptr;
  }
  Twb_MenuHandler handler;
  std::unique_ptr<CountedWindow> owner;
};

TEST_F(OwnedFormTest, WithoutALenderTheStageMakesAndFreesItsOwn) {
  const int before = CountedWindow::Alive;
  OwnedForm_CreateManaged(owner, g_CountedWindow);
  ASSERT_NE(g_CountedWindow, nullptr);
  EXPECT_EQ(g_CountedWindow, owner.get());
  EXPECT_GE(handler.ZOrder.IndexOf(g_CountedWindow), 0);
  EXPECT_EQ(CountedWindow::Alive, before + 1);
  OwnedForm_FreeManaged(owner, g_CountedWindow);
  EXPECT_EQ(g_CountedWindow, nullptr);
  EXPECT_EQ(CountedWindow::Alive, before);
  EXPECT_EQ(handler.WindowCount, 0);
}

TEST_F(OwnedFormTest, ALentWindowIsShownThenForgottenAndKeptAtTheStagesEnd) {
  CountedWindow kept;
  Host::window = &kept;
  Host::lendings = 0;
  Host::lettingsGo = 0;
  FormLender<CountedWindow>::lend = &Host::Lend;
  FormLender<CountedWindow>::letGo = &Host::LetGo;
  const int alive = CountedWindow::Alive;
  for (int stage = 0; stage < 2; ++stage) {
    OwnedForm_CreateManaged(owner, g_CountedWindow);
    EXPECT_EQ(owner, nullptr);
    ASSERT_EQ(g_CountedWindow, &kept);
    EXPECT_GE(handler.ZOrder.IndexOf(&kept), 0);
    // A second making while it is lent makes nothing and lends nothing.
    OwnedForm_CreateManaged(owner, g_CountedWindow);
    EXPECT_EQ(Host::lendings, stage + 1);
    // The window manager holds the window's control; letting go forgets it as freeing would.
    handler.SetFocus(kept.Field, true);
    handler.UnderMouse = kept.Field;
    ASSERT_EQ(handler.FocusedControl, kept.Field);
    EXPECT_EQ(Host::lettingsGo, stage);
    OwnedForm_FreeManaged(owner, g_CountedWindow);
    EXPECT_EQ(Host::lettingsGo, stage + 1);
    EXPECT_EQ(Host::letGoOf, &kept);
    EXPECT_EQ(g_CountedWindow, nullptr);
    EXPECT_EQ(FormLender<CountedWindow>::lent, nullptr);
    EXPECT_LT(handler.ZOrder.IndexOf(&kept), 0);
    EXPECT_EQ(handler.FocusedControl, nullptr);
    EXPECT_EQ(handler.UnderMouse, nullptr);
    EXPECT_EQ(CountedWindow::Alive, alive);
    EXPECT_EQ(kept.Children.Count(), 1);
  }
  // A lender that has none to give: the stage makes its own.
  Host::window = nullptr;
  OwnedForm_Create(owner, g_CountedWindow);
  EXPECT_EQ(g_CountedWindow, owner.get());
  OwnedForm_Free(owner, g_CountedWindow);
  EXPECT_EQ(g_CountedWindow, nullptr);
  // The host's hook is for the lent window only: freeing the stage's own does not call it.
  EXPECT_EQ(Host::lettingsGo, 2);
}

}  // namespace
}  // namespace qel::test
