#include <gtest/gtest.h>

#include "common/errors.h"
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

}  // namespace
}  // namespace qel
