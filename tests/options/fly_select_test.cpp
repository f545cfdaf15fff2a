// The cave chooser: the map numbers of the cave table, the request of each mode, the floor cleared
// by a new cave, the list under the mouse, and the window closing at the own character's death.
#include <gtest/gtest.h>

#include <string>

#include "options/fly_select_form.h"
#include "shell/own_request_scope.h"
#include "support/headless_ui.h"

namespace qel::test {
namespace {

class FlySelect : public ::testing::Test, protected OwnRequestScope {
 protected:
  FlySelect() { role.CharNo = 1011; }
  ~FlySelect() override { FlySelect_Free(); }
  std::string Sent() {
    std::string out;
    for (const std::string& m : link.Take()) {
      for (unsigned char c : m) out += std::to_string(c) + " ";
      out += ";";
    }
    return out;
  }
  HeadlessUi ui;
};

TEST_F(FlySelect, PlacesAndTheRequestOfEachMode) {
  struct Case {
    int mode;  // 1 item, 2 flight, 3 war steed
    int cave;
    int floor;
    const char* sent;
  };
  const Case cases[] = {
      {2, 1, 3, "72 6 13 5 8 ;"},                 // 2053
      {2, 14, 5, "72 6 13 27 13 ;"},              // 3355
      {2, 18, 1, "72 6 13 185 20 ;"},             // 5305
      {2, 23, 1, "72 6 13 220 19 ;"},             // 5084
      {3, 13, 1, "73 4 2 3 10 0 ;"},              // the ferry: always 10
      {1, 12, 5, "19 11 28 254 0 1 0 6 131 4 ;"},  // 1155 with item 65052 from slot 6
  };
  for (const Case& c : cases) {
    if (c.mode == 1)
      Tk_FlySelectForm::OpenForItem(TItemRec5{65052, 0, 1, 0}, 6);
    else
      Tk_FlySelectForm::Open(c.mode == 3 ? 1 : 13);
    Tk_FlySelectForm& f = *g_FlySelectForm;
    f.ChooseCave(c.cave);
    f.ChooseFloor(c.floor);
    f.Ok();
    EXPECT_EQ(g_FlySelectForm, nullptr) << c.cave;
    EXPECT_EQ(Sent(), c.sent) << c.cave << " " << c.floor;
  }
  EXPECT_EQ(Tk_FlySelectForm::FloorsOf(15), (std::vector<std::string>{"\xB2\xC4\xA4@\xB0\xCF"}));  // 第一區
  EXPECT_EQ(Tk_FlySelectForm::FloorsOf(5).size(), 5u);
  EXPECT_EQ(Tk_FlySelectForm::FloorsOf(1).back(), "\xA6" "a\xA4U\xA4Q\xBCh");  // 地下十層
  EXPECT_TRUE(Tk_FlySelectForm::FloorsOf(24).empty());
}

TEST_F(FlySelect, ChoicesListsAndModes) {
  Tk_FlySelectForm::OpenForItem(TItemRec5{65020, 0, 1, 0}, 2);
  Tk_FlySelectForm& f = *g_FlySelectForm;
  // No floor list without a cave; OK without a floor does nothing.
  f.FloorDropClicked();
  EXPECT_FALSE(f.FloorListOpen);
  // The open cave list reaches from screen y 116 to 586 and takes the mouse over it.
  f.CaveDropClicked();
  EXPECT_EQ(f.OpenListRect.top, 116);
  EXPECT_EQ(f.OpenListRect.bottom, 586);
  ui.Move(f.Left + 130, 116 + 5 + 20 * 16 + 10);  // row 17
  ui.Frame();
  EXPECT_EQ(f.HoveredCave, 17);
  EXPECT_EQ(ui.handler.UnderMouse, &f);
  f.DoLeftButtonDown(0, ui.handler.MouseX, ui.handler.MouseY);
  EXPECT_EQ(f.ChosenCave, 17);
  EXPECT_FALSE(f.CaveListOpen);
  f.ChooseFloor(1);
  EXPECT_EQ(f.FloorText, "\xB2\xC4\xA4@\xB0\xCF");
  // A new cave clears the floor.
  f.ChooseCave(2);
  EXPECT_EQ(f.ChosenFloor, 0);
  f.Ok();
  EXPECT_EQ(Sent(), "");
  // Opening for flight while open for the item keeps the choices.
  f.ChooseFloor(4);
  Tk_FlySelectForm::Open(13);
  EXPECT_EQ(g_FlySelectForm, &f);
  EXPECT_EQ(f.Mode, Tk_FlySelectForm::kFlightMode);
  EXPECT_EQ(f.ChosenFloor, 4);
  // Death closes it at the next frame without a request.
  role.State = 16;
  ui.Frame();
  EXPECT_EQ(g_FlySelectForm, nullptr);
  EXPECT_EQ(Sent(), "");
}

}  // namespace
}  // namespace qel::test
