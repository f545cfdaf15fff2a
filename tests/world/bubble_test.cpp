#include <gtest/gtest.h>

#include "gamebase/shell_globals.h"
#include "nation/nation_tables.h"
#include "world/gate_way_manager.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

TEST(BubbleTest, CodesPickAGroupEntryOrReplayTheLastEmotion) {
  test::WorldScope w;
  Tcs_Man& man = *w.men.GetMan(w.men.AddMan(9));
  struct Case {
    int code;
    const char* emotion;  // the emotion code after the bubble; its emotion runs when it changed
    bool started;
  } cases[] = {{57, "chnl203", true},  {50, "chnl203", false}, {58 + 4, "chnl203", false},
               {212, "chnl203", true}, {8, "chnl118", true},   {9, "chnl118", false}};
  for (const Case& c : cases) {
    man.EmotionOn = 0;
    Man_ShowBubble(9, c.code, 1);
    EXPECT_EQ(man.EmotionCode, c.emotion) << c.code;
    EXPECT_EQ(man.EmotionOn, c.started ? 1 : 0) << c.code;
  }
  // An emotion already running is left alone; so is a number not on the map.
  man.EmotionCode = "x";
  man.EmotionOn = 1;
  Man_ShowBubble(9, 57, 1);
  EXPECT_EQ(man.EmotionCode, "x");
  Man_ShowBubble(10, 57, 1);
  // An NPC takes the emotion name.
  Tcs_Npc& npc = *w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 0x0203, w.role.MapNo, 10, 10, 0, 0));
  Man_ShowBubble(0x0203, 101, 0);
  EXPECT_EQ(npc.EmotionName, "chnl136");
  EXPECT_EQ(npc.EmotionOn, 1);
  EXPECT_EQ(npc.EmotionPictures.size(), 8u);
}

TEST(BubbleTest, NoEmotionStartsWhileTheDisplayCannotDraw) {
  test::WorldScope w;
  Tcs_Man& man = *w.men.GetMan(w.men.AddMan(9));
  Shell().DisplayCanDraw = false;
  Man_ShowBubble(9, 57, 1);
  Shell().DisplayCanDraw = true;
  EXPECT_EQ(man.EmotionOn, 0);
}

TEST(GateWayTest, TheHoverNameStaysOnTheScreen) {
  struct Case {
    int mx, my, length;
    Twb_Point at;
  } cases[] = {{10, 100, 4, {40, 82}},       // left edge: beside the mouse
               {400, 20, 4, {398, 58}},      // top: below the mouse
               {400, 590, 4, {398, 580}},    // bottom
               {790, 300, 10, {700, 282}}};  // right: held inside the screen
  for (const Case& c : cases)
    EXPECT_EQ(GateWay_LabelPoint(c.mx, c.my, c.length), c.at) << c.mx << "," << c.my;
}

// From a camp gate (sub-scene 48) only a few scenes may be entered: the hall (61) but not a
// scene the gate does not lead to.
TEST(GateWayTest, ADestinationThatMayNotBeEnteredIsNotShown) {
  test::WorldScope w;
  Tcs_GateWayManager gates;
  Nation_ResetTables();
  w.role.MapNo = 2648;
  for (const std::uint16_t map : {2661, 2607}) {
    gates.HoverMap = map;
    gates.Update();
    EXPECT_EQ(gates.HoverMap, map == 2661 ? 2661 : 0) << map;
  }
}

}  // namespace
}  // namespace qel
