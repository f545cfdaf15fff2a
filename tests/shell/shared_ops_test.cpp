// Shared interface operations and the steed supply: the hint box's layout and the steed's potions
// during assisted practice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_manager.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gamebase/skin.h"
#include "net/msg_sender.h"
#include "shell/shared_ui.h"
#include "support/fake_clock.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/hint_text.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {
namespace {

// Checks interface helpers and the steed's automatic potions by what they leave behind: a computed
// layout, pixels on a surface, or bytes on a captured link. The hint box is tested first as pure
// arithmetic and then as a drawing. The steed tests share a fixture that installs a role and a
// sender in the globals the code reads, and they run on a fake clock so that the noted time is
// known.
TEST(HintBox, LinesAndPlace) {
  struct Case {
    const char* name;
    int x, y;
    std::string text;
    // Each line after the first raises the box by 15: three lines at 40 start at 40 - 2 * 15 = 10.
    // Two lines at 10 would start at -5, so the top becomes 0 and x moves from 100 to 130.
    int wantX, wantTop;
    std::vector<std::string> lines;
  } cases[] = {
      {"two lines at the right edge and the top", 790, 10, "ab\rcdef", 734, 0, {"ab", "cdef"}},
      {"one line stays", 100, 5, "hint", 100, 5, {"hint"}},
      {"a trailing line end adds no line", 100, 40, "ab\r", 100, 40, {"ab"}},
      {"an empty line between stays", 100, 40, "a\r\rb", 100, 10, {"a", "", "b"}},
      {"the top moves right when not moved left", 100, 10, "a\rb", 130, 0, {"a", "b"}},
      {"empty", 100, 40, "", 0, 0, {}},
      {"longer than 255 bytes", 100, 40, std::string(256, 'a'), 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const THintLayout l = Hint_Layout(c.x, c.y, c.text);
    EXPECT_EQ(l.lines, c.lines);
    // Without lines there is nothing to place, so position is not compared.
    if (c.lines.empty()) continue;
    EXPECT_EQ(l.x, c.wantX);
    EXPECT_EQ(l.top, c.wantTop);
  }
  EXPECT_EQ(Hint_Layout(0, 0, std::string(255, 'a')).lines.size(), 1u);
}

// The hint's letters are yellow on black, over the picture beneath it.
TEST(HintBox, YellowLettersOnABlackBox) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  // The ground differs from both the letters' yellow and the box's black, so each can be found by
  // its colour alone.
  constexpr std::uint16_t kGround = 0x1234;
  ui.dxDraw.Surface().Fill(kGround);
  Ui_DrawHintText(100, 40, test::Ink_Chars(1) + " " + test::Ink_Chars(1));
  const test::InkBox letters = test::Ink_BoxOf(ui.dxDraw.Surface(), 0xFFE0);
  EXPECT_EQ(letters.left, 100);
  EXPECT_EQ(letters.top, 40);
  // Two solid test letters of 16 by 15 pixels; a clipped or overlapped letter would lower the sum.
  EXPECT_EQ(letters.pixels, 2 * 16 * 15);
  // The blank between them is the box's black.
  const test::InkBox box = test::Ink_BoxOf(ui.dxDraw.Surface(), 0);
  EXPECT_GT(box.pixels, 0);
  EXPECT_TRUE(box.Inside(100, 40, 100 + 5 * 8 + 4, 60));
}

class SteedSupplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    role.Bag.resize(4);
    role.BagCount = 4;
    role.Steed.level = 3;
    role.Steed.hpMax = 100;
    // One point below half of 100, the highest value that still calls for a potion.
    role.Steed.hp = 49;
    role.Bag[0].ItemId = 1001;    // no steed potion
    role.Bag[1].ItemId = 28508;   // magic points
    role.Bag[2].ItemId = 28515;   // hit points
    role.Bag[2].Hi = 0;
    role.Bag[2].Lo = 9;
    role.Bag[2].Flags = 0x44;
    role.Bag[3].ItemId = 28502;   // hit points, later slot
    AssistedPracticeOn = true;
    SteedPotionNote = {};
  }
  void TearDown() override { AssistedPracticeOn = false; }

  test::FakeClock clock{5000};
  test::LinkCapture link;
  Tcs_MsgSender sender;
  // The guard is declared after the object it points to, so it is destroyed first and the global
  // never outlives the sender. The role below follows the same order.
  test::ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
};

TEST_F(SteedSupplyTest, TheFirstSlotOfTheKindsPotionsGoesWithACountOfOne) {
  EXPECT_TRUE(AutoSupply_UsePotion(0));
  const std::string m = link.TakeOne();
  // Category 19 sub-code 1, the item record (id, count 0 and 1, the slot's fifth byte), slot 3.
  ASSERT_GE(m.size(), 8u);
  // 63 6F is 28515 with the low byte first. The count sent is 1 although the slot holds 9, and bag
  // index 2 goes out as slot 3.
  EXPECT_EQ(m.substr(0, 8), std::string("\x13\x01\x63\x6F\x00\x01\x44\x03", 8));
  EXPECT_EQ(SteedPotionNote.Flag, 1);
  EXPECT_EQ(SteedPotionNote.Time, 5000u);
  EXPECT_TRUE(AutoSupply_UsePotion(1));
  EXPECT_EQ(static_cast<std::uint8_t>(link.TakeOne()[2]), 28508 & 0xFF);
}

TEST_F(SteedSupplyTest, Refusals) {
  struct Case {
    const char* name;
    void (*setup)(Tcs_Role&);
    int kind;
  } cases[] = {
      {"half the maximum is enough", [](Tcs_Role& r) { r.Steed.hp = 50; }, 0},
      {"practice off", [](Tcs_Role&) { AssistedPracticeOn = false; }, 0},
      {"no war steed", [](Tcs_Role& r) { r.Steed.level = 0; }, 1},
      {"no potion of the kind", [](Tcs_Role& r) { r.Bag[1].ItemId = 0; }, 1},
      {"another kind", [](Tcs_Role&) {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils the shared role or the practice switch, so the fixture is set up afresh for
    // the next one.
    SetUp();
    c.setup(role);
    EXPECT_FALSE(AutoSupply_UsePotion(c.kind));
    EXPECT_TRUE(link.Take().empty());
  }
  SetUp();
  role.Steed.hp = 50;
  AutoSupply_UsePotion(0);
  EXPECT_EQ(SteedPotionNote.Flag, 0);  // nothing noted when nothing is needed
}

TEST(SharedOps, PagesOf25AndTheSkin) {
  // An empty list still has one page, and a new page starts only with the 26th entry.
  for (auto [n, page] : {std::pair{0, 1}, {1, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}}) EXPECT_EQ(Page_Of25(n), page) << n;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> guard(g_GameSets, &sets);
  sets.SetByte(Tcs_GameSets::kInterfaceVariant, 4);
  UiSkin_Apply(1);
  EXPECT_EQ(Ui_SkinSuffix(), "__4");
  sets.SetByte(Tcs_GameSets::kInterfaceVariant, 7);
  UiSkin_Apply(2);
  EXPECT_EQ(Ui_SkinSuffix(), "");
  // The skin choice is a global that the guard does not cover, so it is put back by hand for later
  // tests.
  Ui_SkinChoice = 0;
}

}  // namespace
}  // namespace qel
