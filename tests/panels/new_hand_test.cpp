// The new-player guide: its two files, the hints chosen for a map and for the area the own
// character stands in, the arrows chosen for the map and the nearest area, and the hint window that
// a map entry opens and the close button switches off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_clock.h"
#include "minigames/betting_form.h"
#include "panels/new_hand.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/button.h"
#include "world/guide_marks.h"
#include "world/role.h"

namespace qel::test {
namespace new_hand_cases {

std::string Word(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string Short(const std::string& text, std::size_t width) {
  std::string field(width, '\0');
  field[0] = static_cast<char>(text.size());
  field.replace(1, text.size(), text);
  return field;
}

struct Area {
  int left = -1, right = -1, top = -1, bottom = -1;
};

std::string Hint(int first, int last, Area a, int sub, const std::string& text) {
  return Word(0) + Word(first) + Word(last) + Word(a.left) + Word(a.right) + Word(a.top) + Word(a.bottom) + Word(sub) +
         Word(0) + Short(text, 103);
}

std::string Arrow(int first, int last, Area a, int sub, int x, int y, int group, const std::string& label) {
  return Word(0) + Word(first) + Word(last) + Word(a.left) + Word(a.right) + Word(a.top) + Word(a.bottom) + Word(sub) +
         Word(x) + Word(y) + Word(group) + Short(label, 11);
}

struct GuideWorld {
  GuideWorld() {
    g_NewHand = TNewHandState{};
    g_GuideMarks = TGuideMarks{};
    g_GuideMarks.On = true;
    GameClock::Set(100000);
  }
  ~GuideWorld() {
    TB_ok_new_hand_Form::Free();
    g_NewHand = TNewHandState{};
    g_GuideMarks = TGuideMarks{};
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> texts;
    for (int i : g_NewHand.Listed) texts.push_back(g_NewHand.Hints[static_cast<std::size_t>(i)].Text);
    return texts;
  }
  std::string HintAt(int x, int y) {
    NewHand_SelectHints(2, 0, x, y);
    return g_NewHand.HintText;
  }
  HeadlessUi ui;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
};

TEST(NewHand, RecordsAreListedByMapRangeAndSubScene) {
  GuideWorld w;
  g_NewHand.Hints = NewHand_ParseHints(Hint(500, 599, {}, -1, "city") + Hint(500, 599, {}, 3, "inn") +
                                       Hint(-1, -1, {}, -1, "elsewhere") + Hint(100, 199, {}, -1, "other"));
  ASSERT_EQ(g_NewHand.Hints.size(), 4u);
  struct Case {
    int map;
    std::vector<std::string> listed;
  } cases[] = {
      {503, {"city", "inn", "elsewhere"}},
      {500, {"city", "elsewhere"}},
      {150, {"elsewhere", "other"}},
  };
  for (const Case& c : cases) {
    NewHand_SelectHints(1, c.map, 0, 0);
    EXPECT_EQ(w.Listed(), c.listed) << c.map;
    EXPECT_FALSE(g_NewHand.AreaMode);
  }
}

TEST(NewHand, AreaHintsFollowTheNearestCornerAndTakeTurnsFromEntering) {
  GuideWorld w;
  const Area near{0, 100, 0, 100}, far{50, 200, 50, 200};
  g_NewHand.Hints = NewHand_ParseHints(Hint(500, 500, {}, -1, "anywhere") + Hint(500, 500, near, -1, "b1") +
                                       Hint(500, 500, {}, -1, "anywhere2") + Hint(500, 500, near, -1, "b2") +
                                       Hint(500, 500, far, -1, "d") + Hint(500, 500, near, -1, "b3"));
  NewHand_SelectHints(1, 500, 0, 0);
  ASSERT_TRUE(g_NewHand.AreaMode);
  // A record without area between two of one area keeps the group; the area met again opens another.
  EXPECT_EQ(g_NewHand.GroupCount, 3);
  EXPECT_EQ(w.HintAt(900, 900), "anywhere");
  // Both areas hold (60, 60): the far area's corner is nearer.
  EXPECT_EQ(w.HintAt(60, 60), "d");
  // Inside the first area only: its texts from its first, every 5 s.
  EXPECT_EQ(w.HintAt(10, 10), "b1");
  GameClock::Set(105000);
  EXPECT_EQ(w.HintAt(10, 10), "b2");
  GameClock::Set(110000);
  EXPECT_EQ(w.HintAt(10, 10), "b1");
  // Leaving every area keeps the last choice.
  EXPECT_EQ(w.HintAt(900, 900), "b1");
}

TEST(NewHand, ArrowsOfTheMapAndTheNearestAreaReachTheDrawing) {
  GuideWorld w;
  g_NewHand.Arrows = NewHand_ParseArrows(
      Arrow(500, 500, {}, -1, 10, 20, 0, "gate") + Arrow(500, 500, {}, -1, 1, 1, 2, "never") +
      Arrow(-1, -1, {}, -1, 1, 1, 0, "nowhere") + Arrow(500, 500, {0, 100, 0, 100}, -1, 300, 300, 1, "a") +
      Arrow(500, 500, {50, 200, 50, 200}, -1, 400, 400, 1, "b") + Arrow(500, 500, {50, 300, 50, 300}, -1, 500, 500, 1, "c"));
  NewHand_SelectArrows(1, 500, 0, 0, 0);
  ASSERT_EQ(g_GuideMarks.Rows[0].Candidates.size(), 1u);
  EXPECT_EQ(g_GuideMarks.Rows[0].Candidates[0].Name, "gate");
  EXPECT_FALSE(g_GuideMarks.Rows[0].NearestMode);
  EXPECT_TRUE(g_GuideMarks.Rows[1].NearestMode);
  EXPECT_TRUE(g_GuideMarks.Rows[1].Shown().empty());
  // (60, 60) lies in all three; the two areas sharing the nearest corner are shown together.
  NewHand_SelectArrows(2, 500, 60, 1, 60);
  ASSERT_EQ(g_GuideMarks.Rows[1].Shown().size(), 2u);
  EXPECT_EQ(g_GuideMarks.Rows[1].Shown()[0].Name, "b");
  EXPECT_EQ(g_GuideMarks.Rows[1].Shown()[1].Name, "c");
  NewHand_SelectArrows(2, 500, 900, 1, 900);
  EXPECT_TRUE(g_GuideMarks.Rows[1].Shown().empty());
}

TEST(NewHand, AMapWithoutArrowsPointsAtTheNearestGateOnItsFirstTick) {
  GuideWorld w;
  g_NewHandPlaceName = [](std::int32_t map) { return "place" + std::to_string(map); };
  NewHand_Tick(500, 1000, 1000, {{3000, 1000, 600}, {1500, 1200, 700}, {1400, 1000, 800}});
  EXPECT_TRUE(g_GuideMarks.FreeTargetSet);
  EXPECT_EQ(g_GuideMarks.FreeTarget.X, 1400);
  EXPECT_EQ(g_GuideMarks.FreeTarget.Name, "place800");
  // Not again until the next map entry; a gate beyond 1,000 pixels is no target.
  g_GuideMarks.FreeTargetSet = false;
  NewHand_Tick(500, 1000, 1000, {{1400, 1000, 800}});
  EXPECT_FALSE(g_GuideMarks.FreeTargetSet);
  NewHand_OnMapEnter();
  NewHand_Tick(500, 1000, 1000, {{2001, 1000, 800}});
  EXPECT_FALSE(g_GuideMarks.FreeTargetSet);
  g_NewHandPlaceName = nullptr;
}

TEST(NewHand, TheHintWindowOpensOnAMapWithHintsUntilItsCloseButton) {
  GuideWorld w;
  g_NewHand.Hints = NewHand_ParseHints(Hint(500, 500, {}, -1, "first") + Hint(500, 500, {}, -1, "second"));
  g_NewHand.GuideOn = 1;
  w.role.MapNo = 500;
  NewHand_OnMapEnter();
  ASSERT_NE(g_ok_new_hand_Form, nullptr);
  EXPECT_TRUE(g_ok_new_hand_Form->Visible);
  g_ok_new_hand_Form->Update(w.ui.handler);
  EXPECT_EQ(g_NewHand.HintText, "first");
  EXPECT_TRUE(g_ok_new_hand_Form->CloseButton->Visible);
  // The dice table takes the bubble away while it is open.
  {
    Tk_BettingForm table;
    ScopedGlobal<Tk_BettingForm> tableScope{g_BettingForm, &table};
    table.Visible = true;
    g_ok_new_hand_Form->Update(w.ui.handler);
    EXPECT_FALSE(g_ok_new_hand_Form->CloseButton->Visible);
  }
  w.role.MapNo = 600;
  NewHand_OnMapEnter();
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
  w.role.MapNo = 500;
  NewHand_OnMapEnter();
  ASSERT_NE(g_ok_new_hand_Form, nullptr);
  g_ok_new_hand_Form->CloseButton->OnClick();
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
  EXPECT_EQ(g_NewHand.GuideOn, 0);
  NewHand_OnMapEnter();
  EXPECT_EQ(g_ok_new_hand_Form, nullptr);
}

TEST(NewHand, ATextLongerThanItsFieldIsCutToIt) {
  std::string record = Hint(1, 1, {}, -1, "x");
  record[18] = static_cast<char>(200);
  const auto hints = NewHand_ParseHints(record + std::string(50, 'z'));
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].Text.size(), 102u);
}

}  // namespace new_hand_cases
}  // namespace qel::test
