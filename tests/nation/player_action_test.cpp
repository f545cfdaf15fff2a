// The player-action window: which of its eight entries a double click offers, by the two players'
// militias and ranks, the team, the bet token and the mounts, one table row a state; and what the
// militia, trade, bet, riding and steed-trade entries send or refuse.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "nation/country_form.h"
#include "nation/man_dbclick_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "ui/static_text.h"
#include "support/prompt_lines.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/team.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace player_action {
namespace {

constexpr std::uint32_t kOwnNo = 10, kOtherNo = 20;

// The bet token in a bag slot.
TBagSlotRec Token() {
  TBagSlotRec slot;
  slot.ItemId = 26074;
  slot.Count = 1;
  return slot;
}

class PlayerActionTest : public ::testing::Test {
 public:
  PlayerActionTest() {
    w.role.CharNo = kOwnNo;
    w.role.MapNo = 101;
    w.role.Level = 30;
    w.role.Bag.assign(1, TBagSlotRec{});
    own = w.men.GetMan(w.men.AddMan(kOwnNo));
    other = w.men.GetMan(w.men.AddMan(kOtherNo));
    w.players.SetPlayer("Other", static_cast<std::int32_t>(kOtherNo));
  }
  ~PlayerActionTest() override { Ti_ManDbclickForm::CloseAndFree(); }
  std::array<bool, 8> Entries() {
    Ti_ManDbclickForm::Open(kOtherNo);
    std::array<bool, 8> out{};
    for (int k = 1; k <= 8; ++k) out[static_cast<std::size_t>(k - 1)] = g_ManDbclickForm && g_ManDbclickForm->EntryEnabled(k);
    return out;
  }
  std::vector<std::string> Sent() { return w.link.Take(); }

  HeadlessUi ui;
  WorldScope w;
  Tcs_Man* own = nullptr;
  Tcs_Man* other = nullptr;
  TSe_Team team;
  ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  Ti_CountryForm country;
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  Tk_RunningForm running;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
};

// 組隊 跟隨 招募 拉攏 安全交易 對賭 邀請上馬 戰騎交易, by the state the case sets.
TEST_F(PlayerActionTest, TheEntriesFollowTheTwoPlayersStates) {
  struct Case {
    const char* name;
    std::function<void(PlayerActionTest&)> set;
    std::array<bool, 8> entries;
  };
  const auto militia = [](int ownMilitia, int rank, int theirs) {
    return [=](PlayerActionTest& t) {
      t.w.role.MilitiaNo = static_cast<std::uint16_t>(ownMilitia);
      t.w.role.MilitiaPost = static_cast<std::uint8_t>(rank);
      t.other->MilitiaNo = static_cast<std::uint16_t>(theirs);
    };
  };
  const std::vector<Case> cases = {
      {"no militia on either side", militia(0, 0, 0), {1, 1, 0, 0, 1, 0, 0, 1}},
      {"a head and a player without militia", militia(4, 1, 0), {1, 1, 1, 0, 1, 0, 0, 1}},
      {"a head and a member of another", militia(4, 1, 9), {1, 1, 0, 1, 1, 0, 0, 1}},
      {"rank 9 and a member of another", militia(4, 9, 9), {1, 1, 0, 1, 1, 0, 0, 1}},
      {"rank 5 and a player without militia", militia(4, 5, 0), {1, 1, 1, 0, 1, 0, 0, 1}},
      {"the same militia", militia(4, 1, 4), {1, 1, 0, 0, 1, 0, 0, 1}},
      {"rank 13", militia(4, 13, 0), {1, 1, 0, 0, 1, 0, 0, 1}},
      {"a full team of one's own",
       [](PlayerActionTest& t) {
         t.team.LeaderNo = static_cast<std::int32_t>(kOwnNo);
         for (int i = 0; i < 6; ++i) t.team.AddMember(100 + i, 10);
       },
       {0, 1, 0, 0, 1, 0, 0, 1}},
      {"the bet token carried", [](PlayerActionTest& t) { t.w.role.Bag[0] = Token(); }, {1, 1, 0, 0, 1, 1, 0, 1}},
      {"the token, but the other works",
       [](PlayerActionTest& t) {
         t.w.role.Bag[0] = Token();
         t.other->IsWorking = 1;
       },
       {1, 1, 0, 0, 1, 0, 0, 1}},
      {"on a horse beside one on foot", [](PlayerActionTest& t) { t.own->RideKind = 1; }, {1, 1, 0, 0, 1, 0, 1, 1}},
      {"on the war steed", [](PlayerActionTest& t) { t.own->RideKind = 3; }, {1, 1, 0, 0, 1, 0, 0, 1}},
      {"on a horse beside a rider",
       [](PlayerActionTest& t) {
         t.own->RideKind = 1;
         t.other->RideKind = 1;
       },
       {1, 1, 0, 0, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    w.role.MilitiaNo = 0;
    w.role.MilitiaPost = 0;
    w.role.Bag[0] = {};
    other->MilitiaNo = 0;
    other->IsWorking = 0;
    own->RideKind = other->RideKind = 0;
    team.ClearMembers();
    team.LeaderNo = 0;
    c.set(*this);
    std::array<bool, 8> expected{};
    for (std::size_t k = 0; k < 8; ++k) expected[k] = c.entries[k];
    EXPECT_EQ(Entries(), expected) << c.name;
  }
  // A head's greyed 拉攏 keeps the enabled entries' shadow; another rank's is shadowed as greyed.
  for (const auto& [rank, style] : {std::pair{1, 2}, std::pair{5, 4}}) {
    militia(4, rank, 0)(*this);
    Entries();
    ASSERT_NE(g_ManDbclickForm, nullptr);
    EXPECT_FALSE(g_ManDbclickForm->EntryEnabled(4)) << rank;
    EXPECT_EQ(g_ManDbclickForm->Entries[3]->ShadowStyle, style) << rank;
  }
}

// A greyed entry is seen, in grey, where it stands in the list; an offered one in its light ink.
TEST_F(PlayerActionTest, GreyedEntriesShowInGrey) {
  InkFont font(ui.dxDraw);
  Entries();  // no militia, no token, on foot: 招募, 拉攏, 對賭 and 邀請上馬 are greyed
  ASSERT_NE(g_ManDbclickForm, nullptr);
  Ti_ManDbclickForm& m = *g_ManDbclickForm;
  m.Left = m.Top = 100;
  const std::uint16_t grey = GetSettings().greyedEntryColour;
  for (int k : {1, 3}) {
    ui.dxDraw.Surface().Fill(0x2104);
    m.Entries[static_cast<std::size_t>(k - 1)]->Draw();
    const InkBox ink = Ink_BoxOf(ui.dxDraw.Surface(), k == 3 ? grey : std::uint16_t{0xFFFA});
    EXPECT_EQ(ink.pixels, 2 * 16 * 15) << k;
    EXPECT_EQ(ink.top, m.Top + 10 + 16 * (k - 1)) << k;
  }
}

// The entries' requests, and the steed trade's refusals by the own state.
TEST_F(PlayerActionTest, TheEntriesSendTheirRequestsOrSayWhyNot) {
  Sent();
  struct Case {
    int entry;
    std::function<void(PlayerActionTest&)> set;
    std::vector<std::string> sent;
  };
  const std::string target = {static_cast<char>(kOtherNo), 0, 0, 0};
  const std::vector<Case> cases = {
      {3, [](PlayerActionTest&) {}, {std::string{11, 7} + target}},
      {4, [](PlayerActionTest&) {}, {std::string{11, 56} + target}},
      {5, [](PlayerActionTest&) {}, {std::string{9, 1} + target}},
      {5, [](PlayerActionTest& t) { t.w.role.MapNo = 140; }, {}},  // a market sub-scene
      {6, [](PlayerActionTest&) {}, {}},                             // no token
      {6, [](PlayerActionTest& t) { t.w.role.Bag[0] = Token(); }, {std::string{44, 1, 1} + target}},
      {7, [](PlayerActionTest& t) { t.own->RideKind = 1; }, {std::string{23, 3, 1} + target}},
      {7, [](PlayerActionTest&) {}, {}},  // on foot: the notice instead
  };
  for (const Case& c : cases) {
    w.role.MapNo = 101;
    w.role.Bag[0] = {};
    own->RideKind = 0;
    c.set(*this);
    Ti_ManDbclickForm::Open(kOtherNo);
    ASSERT_NE(g_ManDbclickForm, nullptr);
    g_ManDbclickForm->DoAction(c.entry);
    std::vector<std::string> sent;
    for (const std::string& m : Sent())
      if (!m.empty() && m[0] != 17) sent.push_back(m);
    EXPECT_EQ(sent, c.sent) << "entry " << c.entry;
  }
  EXPECT_EQ(country.LureTarget, w.players.FindPlayerById(kOtherNo));

  // A level-10 character with a loyal steed is refused, with no offer.
  w.role.Level = 10;
  w.role.Steed.level = 5;
  w.role.Steed.loyalty = 9;
  Ti_ManDbclickForm::Open(kOtherNo);
  g_ManDbclickForm->DoAction(8);
  EXPECT_EQ(TakePromptLines(running).size(), 1u);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace player_action
}  // namespace qel::test
