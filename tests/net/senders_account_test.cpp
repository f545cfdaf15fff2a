// Account, movement, map entry and chat senders.
#include <memory>

#include "common/game_clock.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "net/commute.h"
#include "net/last_reported_target.h"
#include "render/walk_grid.h"
#include "senders_fixture.h"
#include "shell/data_checksum.h"
#include "shell/scene_ctrl.h"
#include "support/temp_install.h"
#include "war/war_man_manager.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/sender_rules.h"

namespace qel::test {
namespace {

// Puts a WalkGrid into g_WalkGrid for each test, so that moves and walk steps have a grid to be
// checked against and a test can block single cells.
class AccountSendersTest : public SendersTest {
 protected:
  WalkGrid grid;
  // Declared after the grid because it holds its address: members are destroyed in reverse order,
  // so the grid outlives the scope.
  ScopedGlobal<WalkGrid> gridScope{g_WalkGrid, &grid};
};

TEST_F(AccountSendersTest, EveryMessageOfTheTable) {
  // Each row holds a label, the call and the messages it must produce; an empty list means the
  // call sends nothing. Numbers wider than a byte go low byte first, so the walk step's 300 (256 +
  // 44) becomes 44, 1 and map load failure "1201" (0x04B1) becomes 0xB1, 4, 0, 0. Code and name
  // texts carry a length byte in front, while private chat text simply runs to the end of the
  // message.
  const SenderCase table[] = {
      {"change codes", [](auto& s) { s.SendChangeCodes("AB", "C", "DEF", ""); },
       {{3, 1, 2, 'A', 'B', 1, 'C', 3, 'D', 'E', 'F', 0}}},
      {"delete role", [](auto& s) { s.SendDeleteRole("PW", "CODE"); }, {{3, 3, 2, 'P', 'W', 4, 'C', 'O', 'D', 'E'}}},
      {"first login codes", [](auto& s) { s.SendFirstLoginCodes("X", "YZ"); }, {{3, 4, 1, 'X', 2, 'Y', 'Z'}}},
      {"return to respawn", [](auto& s) { s.SendReturnToRespawn(); }, {{3, 6}}},
      {"checksum report", [](auto& s) { s.SendChecksumReport(1, "\x01\x02"); }, {{3, 5, 1, 1, 2}}},
      {"create role, choice 3 is figure 12",
       [](auto& s) { s.SendCreateRole("AB", 3, 7, 21, "12345678", "C", 9, 0x0102); },
       {{5, 2, 'A', 'B', 12, 7, 21, '1', '2', '3', '4', '5', '6', '7', '8', 1, 'C', 9, 2, 1}}},
      {"create role, choice 6 unchanged",
       [](auto& s) { s.SendCreateRole("", 6, 1, 1, "ABCDEFGH", "", 0, 0); },
       {{5, 0, 6, 1, 1, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0, 0, 0, 0}}},
      {"move to", [](auto& s) { s.SendMoveTo(0x0203, 0x0405, 2); }, {{4, 1, 3, 2, 5, 4, 2, kSecond}}},
      {"walk step", [](auto& s) { s.SendWalkStep(17, 300, true); }, {{4, 2, 17, 0, 44, 1, kSecond}}},
      {"gateway enter", [](auto& s) { s.SendGatewayEnter(3); }, {{7, 3, 3, Chk(6)}}},
      {"map ready", [](auto& s) { s.SendMapReady(); }, {{7, 4}}},
      {"first map entry", [](auto& s) { s.SendFirstMapEntry(); }, {{37, 11}}},
      {"map load failure", [](auto& s) { s.SendMapLoadFailure("1201"); }, {{37, 16, 1, 0xB1, 4, 0, 0}}},
      {"map load failure, not a number", [](auto& s) { s.SendMapLoadFailure("12a"); }, {}},
      {"scene cell", [](auto& s) { s.SendSceneCell(10, 1); }, {{105, 1, 2, 10, 1}}},
      {"scene cell, a above 10", [](auto& s) { s.SendSceneCell(11, 1); }, {}},
      {"maze cell", [](auto& s) { s.SendMazeCell(1, 10, 3); }, {{105, 1, 3, 1, 10, 3}}},
      {"maze cell, a is 0", [](auto& s) { s.SendMazeCell(0, 1, 1); }, {}},
      {"maze cell, c above 10", [](auto& s) { s.SendMazeCell(1, 1, 11); }, {}},
      {"private chat", [](auto& s) { s.SendPrivateChat(0x01020304, "hi"); }, {{2, 1, 4, 3, 2, 1, 'h', 'i'}}},
      {"chat on another channel", [](auto& s) { s.SendChat(7, "yo"); }, {{2, 7, 'y', 'o'}}},
  };
  RunTable(table);
}

// The source returns 125 and both messages end in 5, which fits the remainder after 60.
TEST_F(AccountSendersTest, WalkReportsTakeTheirSecondFromTheInstalledSource) {
  const sender::SecondSource previous = sender::SetSecondSource([] { return 125; });
  sender.SendWalkStep(17, 300, false);
  sender.SendMoveTo(16, 16, 1);
  // Put back before the checks, because the source is set through a free function and is not part
  // of the fixture; left in place, it could reach later tests.
  sender::SetSecondSource(previous);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Bytes({4, 2, 17, 0, 44, 1, 5}), Bytes({4, 1, 16, 0, 16, 0, 1, 5})}));
}

TEST_F(AccountSendersTest, LoginSendsTheChecksumReportFirstThenTheLogin) {
  TempInstall install;
  install.Write("dat/EVT1.MRG", std::string("\x01\x02", 2));  // mode 1: 1 * 1 + 2 * 2
  sender.SendLogin(123456, "pw", BuildDataChecksumReport(1));
  // Take also reports the login that is still queued, and does not remove it: the main queue still
  // holds one message at the end of the test.
  auto sent = link.Take();
  ASSERT_EQ(sent.size(), 2u);
  // The weighted sum 1 + 4 = 5 follows the mode byte as four bytes, low byte first; the other 20
  // bytes stay zero.
  std::string report = Bytes({3, 5, 1, 5, 0, 0, 0}) + std::string(20, '\0');
  EXPECT_EQ(sent[0], report);
  // 123456 is 0x0001E240, hence 0x40, 0xE2, 1, 0, followed by the password behind its length byte.
  EXPECT_EQ(sent[1], Bytes({1, 0x40, 0xE2, 1, 0, 2, 'p', 'w', 0x93, 0}));
  // The report is immediate and leaves at once; the login waits for the pump.
  EXPECT_EQ(link.commute().MainQueue().size(), 1u);
}

TEST_F(AccountSendersTest, WalkGridBlocksMovesIntoCellsHoldingOneOrFour) {
  grid.SetCell(2, 3, 1);
  grid.SetCell(4, 3, 4);
  grid.SetCell(5, 3, 2);
  // Marker values that an accepted move would overwrite, so the checks after the refused moves can
  // tell that nothing was touched.
  LastReportedTargetX = 7;
  role.PosX = 500;
  role.ConfirmedPos.X = 1;

  // Targets are pixels and a cell is 16 wide: x = 47 is the last pixel of cell 2, so the whole
  // cell blocks and not just its corner.
  sender.SendMoveTo(2 * 16 + 15, 3 * 16, 1);
  sender.SendMoveTo(4 * 16, 3 * 16 + 8, 1);
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(LastReportedTargetX, 7);
  EXPECT_EQ(role.ConfirmedPos.X, 1);

  // Cell value 2 does not block. An accepted move records its target in pixels (5 * 16 = 80, 3 *
  // 16 = 48) and copies the role's current position, 500, into ConfirmedPos.
  sender.SendMoveTo(5 * 16, 3 * 16, 1);
  EXPECT_EQ(link.Take().size(), 1u);
  EXPECT_EQ(LastReportedTargetX, 80);
  EXPECT_EQ(LastReportedTargetY, 48);
  EXPECT_EQ(role.ConfirmedPos.X, 500);

  // The last argument switches the grid check on: the same blocked cell is refused with true and
  // sent with false. The result tells whether the step was sent.
  EXPECT_FALSE(sender.SendWalkStep(2 * 16, 3 * 16, true));
  EXPECT_TRUE(link.Take().empty());
  EXPECT_TRUE(sender.SendWalkStep(2 * 16, 3 * 16, false));
  EXPECT_EQ(link.Take().size(), 1u);
}

// Valid pixels run from 0 to 19199, which is 1200 cells of 16. The range is enforced even when the
// walk step's grid check is off.
TEST_F(AccountSendersTest, WalkTargetsOffTheGridRaiseAndSendNothing) {
  EXPECT_THROW(sender.SendMoveTo(19200, 0, 1), RangeError);
  EXPECT_THROW(sender.SendWalkStep(0, 19200, false), RangeError);
  EXPECT_THROW(sender.SendWalkStep(-1, 0, false), RangeError);
  EXPECT_TRUE(sender.SendWalkStep(19199, 19199, true));
  EXPECT_EQ(link.Take().size(), 1u);
}

TEST_F(AccountSendersTest, ChatReachesTheMenWithinAThousandPixels) {
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menScope{g_ManManager, &men};
  role.PosX = 5000;
  role.PosY = 5000;
  // Returns the number rather than the slot, since RemoveMan and CharNo are given numbers here.
  auto add = [&](std::int32_t number, std::int32_t x, std::int32_t y) {
    Tcs_Man* m = men.GetMan(men.AddMan(number));
    m->X = x, m->Y = y;
    return number;
  };
  add(0x11, 5000 + 999, 5000);  // inside
  const int gone = add(0x22, 5000, 5000);
  role.CharNo = add(1000, 5000, 5000);  // the own figure counts too
  add(0x33, 5000 + 600, 5000 + 800);  // exactly 1,000 away: outside
  add(0x44, 5000 - 706, 5000 - 706);  // 998.4 away: inside
  men.RemoveMan(gone);                // a free slot is skipped

  sender.SendChat(2, "A");
  // Receivers follow the text as four-byte numbers in the order the men were added; 1000 is
  // 0x03E8, hence 0xE8, 3, 0, 0.
  EXPECT_EQ(One(), Bytes({2, 2, 1, 'A', 0x11, 0, 0, 0, 0xE8, 3, 0, 0, 0x44, 0, 0, 0}));

  sender.SendEmote(157, 1, 0, sender::NearbyMen());
  EXPECT_EQ(One(), Bytes({12, 157, 1, 0, 0, 0, 0, 0x11, 0, 0, 0, 0xE8, 3, 0, 0, 0x44, 0, 0, 0}));

  // Nobody near, not even the own figure: the text alone.
  Tcs_ManManager empty;
  // CharNo is still 1000, but the own figure is listed only when the man manager holds it.
  ScopedGlobal<Tcs_ManManager> emptyScope{g_ManManager, &empty};
  sender.SendChat(2, "A");
  EXPECT_EQ(One(), Bytes({2, 2, 1, 'A'}));
}

TEST_F(AccountSendersTest, WarChatReachesTheWarRoster) {
  Tcs_SceneCtrl scene;
  // The scene type makes channel 2 take its receivers from the war roster instead of from
  // distance.
  scene.SceneType = Tcs_SceneCtrl::kSceneWar;
  ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  Tcs_WarManManager war;
  ScopedGlobal<Tcs_WarManManager> warScope{g_WarManManager, &war};
  // Player commanders in slot order (kind 14 is no player), then the other armies' ids, a cleared
  // entry included.
  war.Put(1, 11, 7);
  war.Put(50, 14, 8);
  war.Put(102, 21, 9);
  war.AddId(10);
  war.AddId(11);
  // Clearing keeps the entry's place, so it goes out as four zero bytes after 10.
  war.ClearId(11);
  EXPECT_THROW(war.Slot(103), RangeError);

  sender.SendChat(2, "W");
  // The own number, 1000, leads the list although it was never put into the roster.
  EXPECT_EQ(One(), Bytes({2, 2, 1, 'W', 0xE8, 3, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AccountSendersTest, FriendChatNamesMarkedOnlineFriendsWhoAreNoGameMasters) {
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tcs_PlayerManager players;
  ScopedGlobal<Tcs_PlayerManager> playersScope{g_PlayerManager, &players};
  players.SetPlayer("ann", 2000);
  players.SetPlayer("gm", 81);
  players.SetPlayer("bob", 501);
  players.SetPlayer("cy", 2001);
  // Only ann and bob pass. The number 81 rules out gm, the first cy has no channel mark, dan is
  // unknown to the player manager, and the second cy is offline.
  const struct {
    const char* name;
    std::uint8_t channel, online;
  } friends[] = {{"ann", 1, 1}, {"gm", 1, 1}, {"bob", 1, 1}, {"cy", 0, 1}, {"dan", 1, 1}, {"cy", 1, 0}};
  int slot = 0;
  for (const auto& f : friends) {
    ContactTables::SetName(sets, kContactFriends, slot, f.name);
    ContactTables::SetFlag(sets, kContactFriends, slot, f.channel);
    // The slot advances only here, after all three writes for the same friend.
    ContactTables::SetOnline(sets, kContactFriends, slot++, f.online);
  }
  // A friend after the first empty slot is not listed.
  ContactTables::SetName(sets, kContactFriends, slot + 1, "eve");
  // The slot is 6 after the loop, so eve sits in 7 behind an empty 6. She meets every other
  // condition, which leaves the gap as the only reason she is missing.
  ContactTables::SetFlag(sets, kContactFriends, slot + 1, 1);
  ContactTables::SetOnline(sets, kContactFriends, slot + 1, 1);
  players.SetPlayer("eve", 2002);

  sender.SendChat(14, "T");
  EXPECT_EQ(One(), Bytes({2, 14, 1, 'T', 3, 'a', 'n', 'n', 3, 'b', 'o', 'b'}));
}

TEST_F(AccountSendersTest, KeepAliveReplyCarriesTheTickClock) {
  GameClock::Set(0x01020304);
  sender.SendKeepAliveReply();
  EXPECT_EQ(One(), Bytes({42, 1, 4, 3, 2, 1}));
}

// Each call breaks one limit: 256 characters exceed a one-byte length, "short" has five characters
// where the other calls pass eight, and 65536 is one more than two bytes hold.
TEST_F(AccountSendersTest, OverlongTextsAndFieldsAreRefusedWhole) {
  EXPECT_THROW(sender.SendChat(2, std::string(256, 'x')), RangeError);
  EXPECT_THROW(sender.SendCreateRole("A", 0, 1, 1, "short", "B", 0, 0), RangeError);
  EXPECT_THROW(sender.SendCreateRole("A", 0, 1, 1, "12345678", "B", 0, 65536), RangeError);
  EXPECT_TRUE(link.Take().empty());
}

}  // namespace
}  // namespace qel::test
