// Weapon sets: switching with its guard and riding rules, taking off, emptying a set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "panels/panel_fixtures.h"
#include "support/fake_clock.h"
#include "support/item_table.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel::test {
namespace {

struct WeaponHarness {
  WeaponHarness() {
    role.Bag.resize(4);
    for (int n = 1; n <= 3; ++n) {
      TBagSlotRec& slot = role.Bag[static_cast<std::size_t>(n - 1)];
      slot.ItemId = static_cast<std::uint16_t>(700 + n);
      slot.Hi = 9;
      slot.Lo = 10;
      slot.Count = 1;
      sets.SetWeaponSet(n, {static_cast<std::uint16_t>(700 + n), static_cast<std::uint16_t>(n), 0, 9});
      items.Add(static_cast<std::uint16_t>(700 + n)).classPermissions = {0xFF, 0xFF, 0xFF};
    }
    role.Kind = 11;
  }
  // The messages sent since the last call as "category/sub-code item-id slot-or-position".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : link.Take()) {
      auto b = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(m[i])); };
      std::string s = std::to_string(b(0)) + "/" + std::to_string(b(1)) + " " + std::to_string(b(2) | b(3) << 8);
      s += " " + std::to_string(b(7));  // the take-off's slot, the put-on's bag position
      out.push_back(s);
    }
    return out;
  }
  // The server's answer to a put-on marks the set worn.
  void ServerMarks(int n) { bag.WeaponSetActive[static_cast<std::size_t>(n - 1)] = 1; }

  FakeClock clock{100000};
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  ItemTable items;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  Tk_ItemForm2 bag;
};

TEST(WeaponSetsTest, SwitchingHonoursTheFiveSecondGuard) {
  WeaponHarness h;
  h.bag.SwitchWeaponSet(1);  // the first switch is never held back
  EXPECT_EQ(h.Sent(), (std::vector<std::string>{"19/2 701 1"}));
  h.ServerMarks(1);
  h.bag.SwitchWeaponSet(1);  // already worn
  h.clock.Advance(1000);
  h.bag.SwitchWeaponSet(2);  // within five seconds
  EXPECT_TRUE(h.Sent().empty());
  h.clock.Advance(5000);
  h.bag.SwitchWeaponSet(2);
  EXPECT_EQ(h.Sent(), (std::vector<std::string>{"19/5 701 8", "19/2 702 2"}));
  EXPECT_EQ(h.bag.WeaponSetActive[0], 0);
  EXPECT_EQ(h.sets.WeaponSet(1).Worn, 0);
  h.bag.SwitchWeaponSet(0);
  h.bag.SwitchWeaponSet(4);
  EXPECT_TRUE(h.Sent().empty());
}

TEST(WeaponSetsTest, RidingRulesAndEmptySetsStillTakeTheWornSetOff) {
  WeaponHarness h;
  h.ServerMarks(1);
  h.role.Riding = 1;  // on a horse only mount weapons may be worn
  h.bag.SwitchWeaponSet(2);
  EXPECT_EQ(h.Sent(), (std::vector<std::string>{"19/5 701 8"}));
  EXPECT_TRUE(h.notice.shown.empty());

  // On the way to mount the war steed a mount weapon is refused with a notice.
  WeaponHarness s;
  s.role.Bag[1].Class = 205;
  s.role.RideSteedOnArrival = 1;
  s.bag.SwitchWeaponSet(2);
  EXPECT_TRUE(s.Sent().empty());
  EXPECT_EQ(s.notice.shown.size(), 1u);
  // A weapon the own class may not use: the worn set comes off, nothing is put on.
  WeaponHarness k;
  k.ServerMarks(1);
  ObjData_Table().records[static_cast<std::size_t>(ObjData_IndexOf(702))].classPermissions = {0, 0, 0};
  k.bag.SwitchWeaponSet(2);
  EXPECT_EQ(k.Sent(), (std::vector<std::string>{"19/5 701 8"}));

  WeaponHarness g;
  g.ServerMarks(1);
  g.sets.SetWeaponSet(3, {0, 2, 0, 0});  // empty set with a stale position
  g.bag.SwitchWeaponSet(3);
  EXPECT_EQ(g.Sent(), (std::vector<std::string>{"19/5 701 8"}));
}

TEST(WeaponSetsTest, TakingOffAndEmptyingASet) {
  WeaponHarness h;
  h.ServerMarks(2);
  h.role.State = Tcs_Role::kStateDead;
  h.bag.TakeOffWeaponSets();
  EXPECT_TRUE(h.Sent().empty());
  h.role.State = 0;
  h.bag.TakeOffWeaponSets();
  EXPECT_EQ(h.Sent(), (std::vector<std::string>{"19/5 702 8"}));
  h.bag.TakeOffWeaponSets();
  EXPECT_TRUE(h.Sent().empty());

  h.ServerMarks(3);
  Tk_WeaponImage* picture = h.bag.WeaponPicture(3);
  h.bag.OnWeaponSetDropped(picture, h.bag.Thumb);  // dropped on another control
  EXPECT_TRUE(h.Sent().empty());
  h.bag.OnWeaponSetDropped(picture, h.bag.GridPicture(1, 1));
  EXPECT_EQ(h.Sent(), (std::vector<std::string>{"19/5 703 8"}));
  EXPECT_EQ(h.sets.WeaponSet(3).ItemId, 0);
  EXPECT_EQ(h.sets.WeaponSet(3).Position, 0);
}

}  // namespace
}  // namespace qel::test
