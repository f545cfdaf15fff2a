#include <gtest/gtest.h>

#include "common/errors.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "panels/running_form.h"
#include "support/prompt_lines.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

std::string Entry(std::int32_t number, const std::string& name) {
  std::string s;
  for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>(static_cast<std::uint32_t>(number) >> (8 * k)));
  s.push_back(static_cast<char>(name.size()));
  return s + name;
}

TEST(PlayerDirectoryTest, OnlineListAndAppearListFillOneDirectory) {
  test::WorldScope w;
  w.role.SpouseNo = 12;
  std::string list = Entry(11, "Ann") + Entry(12, "Bo") + Entry(11, "Anna") + Entry(13, "SeventeenLetters!x");
  w.players.ApplyOnlineList(list);
  ASSERT_EQ(w.players.Count(), 3);
  EXPECT_EQ(w.players.GetPlayer(w.players.FindPlayerById(11))->Name, "Anna");  // listed twice: renamed
  EXPECT_EQ(w.players.GetPlayer(w.players.FindPlayerById(13))->Name, "SeventeenLetters");
  EXPECT_EQ(w.role.SpouseOnline, 1);
  EXPECT_EQ(w.players.FindPlayerByName("anna"), -1);
  // The appear list renews the same entry by number.
  w.players.SetPlayer("Annie", 11);
  EXPECT_EQ(w.players.Count(), 3);
  EXPECT_EQ(w.players.GetPlayer(w.players.FindPlayerById(11))->Name, "Annie");
  // Leaving ends the spouse's online mark and the following of him.
  w.role.FollowedMan = 12;
  w.players.RemovePlayer(12);
  EXPECT_EQ(w.players.FindPlayerById(12), -1);
  EXPECT_EQ(w.role.SpouseOnline, 0);
  EXPECT_EQ(w.role.FollowedMan, -1);
  // A bad entry stops the list; what came before it stays.
  std::string bad = Entry(20, "Cy") + Entry(-5, "Neg");
  EXPECT_THROW(w.players.ApplyOnlineList(bad), RangeError);
  EXPECT_GE(w.players.FindPlayerById(20), 0);
}

TEST(PlayerDirectoryTest, AFullDirectoryRefusesBothWays) {
  test::WorldScope w;
  for (int n = 1; n <= Tcs_PlayerManager::kMaxPlayers; ++n) w.players.AddPlayer(n);
  std::string list = Entry(1, "One") + Entry(5000, "Late");
  EXPECT_THROW(w.players.ApplyOnlineList(list), RangeError);
  EXPECT_THROW(w.players.SetPlayer("Later", 5001), RangeError);
  EXPECT_EQ(w.players.Count(), Tcs_PlayerManager::kMaxPlayers);
  EXPECT_EQ(w.players.GetPlayer(0)->Name, "One");
  EXPECT_EQ(w.players.FindPlayerById(5000), -1);
}

TEST(PlayerDirectoryTest, DeparturesLeaveHolesThatTheNextPlayerFills) {
  test::WorldScope w;
  for (int n : {1, 2, 3, 4}) w.players.AddPlayer(n);
  w.players.RemovePlayer(2);
  EXPECT_EQ(w.players.Count(), 3);
  EXPECT_EQ(w.players.HighWater(), 4);
  EXPECT_EQ(w.players.GetPlayer(1), nullptr);
  EXPECT_EQ(w.players.AddPlayer(5), 1);
  // The top slot going lowers the mark past every hole below it.
  w.players.RemovePlayer(5);
  w.players.RemovePlayer(3);
  w.players.RemovePlayer(4);
  EXPECT_EQ(w.players.HighWater(), 1);
  EXPECT_EQ(w.players.Count(), 1);
  EXPECT_EQ(w.players.AddPlayer(6), 1);
}

// Spouse and contacts coming online are told only once the first complete list after the own
// record has come; the contact tables' online bytes follow every arrival and departure.
TEST(PlayerDirectoryTest, OnlineNoticesRunAfterTheLoginList) {
  test::WorldScope w;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ContactTables::SetName(sets, kContactFriends, 0, "Ann");
  ContactTables::SetName(sets, kContactSworn, 0, "Bo");
  ContactTables::SetName(sets, kContactBlacklist, 0, "Cy");
  ContactTables::SetName(sets, kContactBlacklist, 1, "Bo");
  w.role.SpouseNo = 14;
  // Before the own record and in the login list: silent.
  std::string login = Entry(11, "Ann");
  w.players.ApplyOnlineList(login);
  EXPECT_EQ(w.players.NoticeState, Tcs_PlayerManager::kNoticesOff);
  w.players.OwnRecordArrived();
  login = Entry(13, "Cy");
  w.players.ApplyOnlineList(login);
  EXPECT_EQ(w.players.NoticeState, Tcs_PlayerManager::kNoticesRunning);
  EXPECT_TRUE(test::TakePromptLines(running).empty());
  EXPECT_EQ(ContactTables::Online(sets, kContactFriends, 0), 1);
  EXPECT_EQ(ContactTables::Online(sets, kContactBlacklist, 0), 1);
  // Later arrivals are told; a staff number never changes the lists.
  std::string later = Entry(12, "Bo") + Entry(14, "Dee");
  w.players.ApplyOnlineList(later);
  EXPECT_EQ(test::TakePromptLines(running),
            (std::vector<std::string>{"\xB1\x7A\xAA\xBA\xAB\xF4\xA7\xE2" "Bo" "\xA6\x5E\xA8\xD3\xC2\x50",
                                      "\xA7\x41\xAA\xBA\xA5t\xA4@\xA5\x62\xA4W\xBDu\xC2P"}));
  EXPECT_EQ(ContactTables::Online(sets, kContactSworn, 0), 1);
  EXPECT_EQ(ContactTables::Online(sets, kContactBlacklist, 1), 1);
  w.players.RemovePlayer(12);
  w.players.RemovePlayer(11);
  EXPECT_EQ(ContactTables::Online(sets, kContactSworn, 0), 0);
  EXPECT_EQ(ContactTables::Online(sets, kContactBlacklist, 1), 0);
  EXPECT_EQ(ContactTables::Online(sets, kContactFriends, 0), 0);
  std::string staff = Entry(300, "Ann");
  w.players.ApplyOnlineList(staff);
  EXPECT_EQ(ContactTables::Online(sets, kContactFriends, 0), 0);
  EXPECT_TRUE(test::TakePromptLines(running).empty());
}

}  // namespace
}  // namespace qel
