// The new-player guide: the hints chosen for a map and an area and taking turns, the arrows chosen
// for a position, the guide switched on by the level, and the hint window's lines and close button.
#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "panels/new_hand.h"
#include "support/demo_guide.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "world/guide_marks.h"
#include "world/role.h"

namespace qel::test {
namespace new_hand_cases {

constexpr std::int16_t kMap = 140;

struct GuideWorld {
  GuideWorld() {
    NewHand_Reset();
    GameClock::Set(100000);
    role.MapNo = kMap;
    role.Level = 5;
  }
  ~GuideWorld() { NewHand_Reset(); }
  void Install(const std::vector<GuideHint>& hints, const std::vector<GuideArrow>& arrows) {
    install.Write("dat/evthand1.dat", GuideHintFile(hints));
    install.Write("dat/evthand2.dat", GuideArrowFile(arrows));
  }
  std::string HintAt(int x, int y) { return NewHand_HintText(x, y); }

  HeadlessUi ui;
  // After the window manager's own install, so that this one is the program folder.
  TempInstall install;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
};

GuideHint Hint(std::int16_t first, std::int16_t last, std::string text, std::int16_t left = -1, std::int16_t right = -1,
               std::int16_t sub = -1) {
  // The areas here are squares: top = left, bottom = right.
  return GuideHint{first, last, left, right, left, right, sub, std::move(text)};
}

TEST(NewHandTest, HintsAreGroupedByAreaAndTakeTurnsEveryFiveSeconds) {
  GuideWorld w;
  w.Install({Hint(-1, -1, "every"), Hint(kMap, kMap, "A"), Hint(kMap, kMap, "B1", 100, 300),
             Hint(kMap, kMap, "B2", 100, 300), Hint(kMap, kMap, "C", 200, 400), Hint(100, 199, "D", -1, -1, 41),
             Hint(kMap, kMap, "E", 100, 300)},
            {});
  NewHand_Init();
  const TNewHandState& g = g_NewHand;
  // The sub-scene of "D" is not the map's; "every" stands on every map outside its range.
  EXPECT_EQ(g.Listed, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 6}));
  ASSERT_EQ(g.AreaMode, 1);
  ASSERT_EQ(g.GroupCount, 3);  // the same area again after another opens a group of its own
  EXPECT_EQ(g.Groups[1].First, 3);
  EXPECT_EQ(g.Groups[1].Last, 4);
  EXPECT_EQ(g.Groups[3].First, 6);
  EXPECT_EQ(g.MapHasHints, 1);
  ASSERT_NE(g_ok_new_hand_Form, nullptr);

  struct Step {
    std::uint32_t advance;
    int x, y;
    const char* hint;
  };
  const Step steps[] = {
      {0, 50, 50, "every"},     // outside every area: the area-less hints
      {4999, 50, 50, "every"},  //
      {1, 50, 50, "A"},         // five seconds on, the next
      {0, 250, 250, "C"},       // two areas: the nearer top-left corner wins, its first text at once
      {0, 150, 150, "B1"},      // equal corners (groups 1 and 3): the first group
      {5000, 150, 150, "B2"},   //
      {5000, 150, 150, "B1"},   //
      {0, 1000, 1000, "B1"},    // outside again: the chosen group stays
  };
  for (const Step& s : steps) {
    GameClock::Set(GameClock::Now() + s.advance);
    EXPECT_EQ(w.HintAt(s.x, s.y), s.hint) << s.x << "," << s.y;
  }

  // A map of no area hints: the listed texts in turn, counted from the map's own start.
  w.role.MapNo = 150;
  NewHand_OnMapEnter();
  EXPECT_EQ(g.Listed, (std::vector<std::uint16_t>{0}));
  EXPECT_EQ(w.HintAt(0, 0), "every");
}

TEST(NewHandTest, ArrowsOfTheNearestAreaAreSelectedTogether) {
  GuideWorld w;
  const std::string head = "\xA7\xF8\xAA\xF8";
  w.Install({}, {GuideArrow{kMap, kMap, -1, -1, -1, -1, -1, 500, 500, 0, head},
                 GuideArrow{kMap, kMap, 0, 100, 0, 100, -1, 50, 50, 1, ""},
                 GuideArrow{kMap, kMap, 0, 100, 0, 100, -1, 60, 60, 1, ""},
                 GuideArrow{kMap, kMap, 10, 200, 10, 200, -1, 70, 70, 1, ""},
                 GuideArrow{kMap, kMap, -1, -1, -1, -1, -1, 80, 80, 2, "never"},
                 GuideArrow{-1, -1, -1, -1, -1, -1, -1, 90, 90, 0, "never"}});
  NewHand_Init();
  const TNewHandState& g = g_NewHand;
  EXPECT_EQ(g.ArrowGroups[0].Records, (std::vector<std::uint16_t>{0}));
  EXPECT_EQ(g.ArrowGroups[0].HasArea, 0);
  EXPECT_EQ(g.ArrowGroups[1].Records, (std::vector<std::uint16_t>{1, 2, 3}));
  EXPECT_EQ(g.ArrowGroups[1].HasArea, 1);
  // The drawing sees group 0 whole, and group 1 only as selected.
  ASSERT_EQ(g_GuideMarks.Rows[0].Shown().size(), 1u);
  EXPECT_EQ(g_GuideMarks.Rows[0].Shown()[0].Name, head);
  EXPECT_TRUE(g_GuideMarks.Rows[1].Shown().empty());

  struct Case {
    int x, y;
    std::vector<std::uint16_t> selected;
  };
  // The nearest containing area's distance chooses; every record at that distance is taken, even
  // one whose own area does not hold the point.
  const Case cases[] = {{50, 50, {3}}, {2, 2, {1, 2}}, {5, 5, {1, 2, 3}}, {500, 500, {}}};
  for (const Case& c : cases) {
    NewHand_SelectArrows(2, kMap, c.x, 1, c.y);
    EXPECT_EQ(g.ArrowGroups[1].Selected, c.selected) << c.x;
    EXPECT_EQ(g_GuideMarks.Rows[1].Shown().size(), c.selected.size());
  }
  NewHand_SelectArrows(2, kMap, 5, 2, 5);  // no third group: nothing happens
  NewHand_SetSingleTarget(300, 400, "gate");
  EXPECT_TRUE(g_GuideMarks.FreeTargetSet);
  NewHand_OnMapEnter();  // a map entry forgets the single target and asks for a new selection
  EXPECT_FALSE(g_GuideMarks.FreeTargetSet);
  EXPECT_EQ(g.Reselected, 0);
}

TEST(NewHandTest, AnOlderCharacterGetsArrowsButNoHints) {
  GuideWorld w;
  w.Install({Hint(kMap, kMap, "A")}, {GuideArrow{kMap, kMap, -1, -1, -1, -1, -1, 500, 500, 0, "x"}});
  w.role.Level = 11;
  NewHand_Init();
  EXPECT_EQ(g_NewHand.SwitchedOn, 0);
  EXPECT_EQ(g_NewHand.NewPlayer, 0);
  EXPECT_TRUE(g_NewHand.Hints.empty());
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
  EXPECT_EQ(g_NewHand.ArrowGroups[0].Records.size(), 1u);
}

TEST(NewHandTest, TheBubbleCutsThreeLinesHidesUnderATalkAndItsCloseButtonEndsTheGuide) {
  GuideWorld w;
  std::string full;
  for (int i = 0; i < 51; ++i) full += "\xA4\x40";  // 一 x 51: 102 bytes
  w.Install({Hint(kMap, kMap, full), Hint(kMap + 1, kMap + 1, "short")}, {});
  NewHand_Init();
  ASSERT_NE(g_ok_new_hand_Form, nullptr);
  TB_ok_new_hand_Form& bubble = *g_ok_new_hand_Form;
  EXPECT_EQ(bubble.Left, 238);
  EXPECT_EQ(bubble.Top, 5);
  bubble.Update(w.ui.handler);
  for (const std::string& line : bubble.ShownLines) EXPECT_EQ(line.size(), 34u);
  EXPECT_TRUE(bubble.CloseButton->Visible);

  Tok_NpcTalkForm talk;
  talk.SetVisible(true);
  {
    ScopedGlobal<Tok_NpcTalkForm> talkGuard{g_NpcTalkForm, &talk};
    bubble.Update(w.ui.handler);
    EXPECT_FALSE(bubble.CloseButton->Visible);
    EXPECT_EQ(bubble.ShownLines[0], "");
  }

  w.role.MapNo = kMap + 1;
  NewHand_OnMapEnter();
  ASSERT_NE(g_ok_new_hand_Form, nullptr);
  g_ok_new_hand_Form->Update(w.ui.handler);
  EXPECT_EQ(g_ok_new_hand_Form->ShownLines[0], "short");
  EXPECT_EQ(g_ok_new_hand_Form->ShownLines[1], "");

  g_ok_new_hand_Form->CloseClicked();
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
  EXPECT_EQ(g_NewHand.SwitchedOn, 0);
  w.role.MapNo = kMap;
  NewHand_OnMapEnter();  // the guide stays off for the program run
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
  EXPECT_EQ(g_NewHand.MapHasHints, 1);
}

TEST(NewHandTest, FilesAreReadWholeRecordsWithBoundedTexts) {
  Bytes hints = GuideHintFile({Hint(kMap, kMap, "abc")});
  hints[18] = 200;  // a length beyond the field reads the field only
  hints.resize(hints.size() + 60);  // a partial record is not read
  const auto read = NewHand_ReadHints(std::string(hints.begin(), hints.end()));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Text.size(), 102u);
  EXPECT_THROW(NewHand_ReadHints(std::string(65536 * kNewHandHintSize, '\0')), RangeError);
  EXPECT_EQ(NewHand_ReadArrows(std::string(65536 * kNewHandArrowSize, '\0')).size(), 0u);  // the 16-bit count
}

}  // namespace new_hand_cases
}  // namespace qel::test
