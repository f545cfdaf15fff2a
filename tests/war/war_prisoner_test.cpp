// The prisoner window: the two modes read from the server's bytes, the options' areas, the choices
// sent for the generals and the list that empties as each is decided.
#include <gtest/gtest.h>

#include <string>

#include "support/practice_war.h"
#include "ui/i_combo_box.h"
#include "war/prisoner_from.h"
#include "war_fixture.h"

namespace qel {
namespace {

using War = test::PracticeWar;

// The request of a choice: 101, 4, 6, mode + 1, kind, id, option.
std::string ChoiceSent(std::uint8_t mode, std::uint8_t kind, std::uint32_t id, std::uint8_t option) {
  std::string s("e\x04\x06", 3);
  s += static_cast<char>(mode), s += static_cast<char>(kind);
  for (int i = 0; i < 4; ++i) s += static_cast<char>((id >> (8 * i)) & 0xFF);
  s += static_cast<char>(option);
  return s;
}

struct PrisonerScope : Commander {
  ScopedGlobal<TJ_PrisonerFrom> g6{g_PrisonerFrom, nullptr};
  TJ_PrisonerFrom& Window() { return *g_PrisonerFrom; }
  // A press at a point of the window.
  void Press(int x, int y) { Window().DoLeftButtonDown(0, Window().Left + x, Window().Top + y); }
};

TEST(WarPrisonerTest, ASingleCaptureIsReleasedOrKeptWithOneChoice) {
  PrisonerScope s;
  s.ctrl->HandleWarMessage(War::Prisoners(1, {2}).payload);
  TJ_PrisonerFrom* made = g_PrisonerFrom;
  ASSERT_NE(made, nullptr);
  TJ_PrisonerFrom& w = s.Window();
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Mode, 0);
  EXPECT_EQ(w.Left, 160);
  EXPECT_EQ(w.Top, 211);
  ASSERT_NE(w.Shown(), nullptr);
  EXPECT_EQ(w.Shown()->Id, War::kGeneralId + 2);
  EXPECT_EQ(w.Shown()->Level, 30);
  // Between or beside the options nothing is sent and the window stays.
  s.Press(210, 120);
  s.Press(310, 120);
  EXPECT_TRUE(s.link.Take().empty());
  EXPECT_TRUE(w.Visible);
  // y = 133 lies in the second option.
  s.Press(230, 133);
  EXPECT_EQ(s.link.TakeOne(), ChoiceSent(1, War::kEnemyKind, War::kGeneralId + 2, 2));
  EXPECT_FALSE(w.Visible);
  // A second message fills the same window; a post the capture does not know shows as an officer.
  std::string payload = War::Prisoners(1, {1}).payload;
  payload[payload.size() - 3] = 6;  // the post
  s.ctrl->HandleWarMessage(payload);
  EXPECT_EQ(g_PrisonerFrom, made);
  w.DrawTexts();
  EXPECT_EQ(w.Shown()->Post, 4);
  s.Press(230, 120);
  EXPECT_EQ(s.link.TakeOne(), ChoiceSent(1, War::kEnemyKind, War::kGeneralId + 1, 1));
}

TEST(WarPrisonerTest, TheListAfterTheBattleEmptiesAsEachGeneralIsDecided) {
  PrisonerScope s;
  s.ctrl->HandleWarMessage(War::Prisoners(2, {1, 3, 4}).payload);
  TJ_PrisonerFrom& w = s.Window();
  EXPECT_EQ(w.Mode, 1);
  ASSERT_NE(w.List, nullptr);
  EXPECT_EQ(w.List->Items.size(), 3u);
  // The second option's area is narrower in the list: 274 is beside it.
  s.Press(280, 140);
  EXPECT_TRUE(s.link.Take().empty());
  // The second general selected and imprisoned: the first remaining one is selected.
  w.List->SelectItem(2);
  s.Press(230, 140);
  EXPECT_EQ(s.link.TakeOne(), ChoiceSent(2, War::kEnemyKind, War::kGeneralId + 3, 2));
  ASSERT_EQ(w.Prisoners.size(), 2u);
  EXPECT_EQ(w.List->Items.size(), 2u);
  EXPECT_EQ(w.List->Selected, 1);
  EXPECT_EQ(w.Shown()->Id, War::kGeneralId + 1);
  // A selection that names no general held sends nothing and changes nothing.
  w.List->Selected = 5;
  s.Press(230, 120);
  EXPECT_TRUE(s.link.Take().empty());
  EXPECT_EQ(w.Prisoners.size(), 2u);
  w.List->SelectItem(1);
  s.Press(230, 120);
  s.Press(230, 120);
  EXPECT_EQ(s.link.Take(), (std::vector<std::string>{ChoiceSent(2, War::kEnemyKind, War::kGeneralId + 1, 1),
                                                     ChoiceSent(2, War::kEnemyKind, War::kGeneralId + 4, 1)}));
  EXPECT_FALSE(w.Visible);
  s.Press(230, 120);
  EXPECT_TRUE(s.link.Take().empty());
}

TEST(WarPrisonerTest, ModeBytesEmptyAndOverlongPayloads) {
  PrisonerScope s;
  // Only mode byte 1 is the single capture.
  for (int mode : {0, 2, 3, 255}) {
    s.ctrl->HandleWarMessage(std::string("\x04\x06", 2) + static_cast<char>(mode));
    EXPECT_EQ(s.Window().Mode, 1) << mode;
  }
  // The mode byte alone: one empty general, whose choice carries kind 0 and id 0.
  ASSERT_EQ(s.Window().Prisoners.size(), 1u);
  s.Press(230, 120);
  EXPECT_EQ(s.link.TakeOne(), ChoiceSent(2, 0, 0, 1));
  // More generals than the count's byte holds: the first 255 are taken.
  std::string many("\x04\x06\x02", 3);
  for (int i = 0; i < 300; ++i) many += std::string(17, static_cast<char>(1));
  s.ctrl->HandleWarMessage(many);
  EXPECT_EQ(s.Window().Prisoners.size(), TJ_PrisonerFrom::kMaxPrisoners);
}

}  // namespace
}  // namespace qel
