#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_io.h"
#include "handlers/msg_rcv_ctrl.h"
#include "render/walk_grid.h"
#include "nation/nation_tables.h"
#include "panels/my_status_form.h"
#include "pets/special_ride.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "support/nation_scope.h"
#include "support/scoped_global.h"
#include "world/fresh_manager.h"
#include "world/suite.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

// One appear-list entry; the fields a test does not name stay zero.
struct Entry {
  std::int32_t number = 0;
  std::uint16_t x = 0, y = 0;
  std::string name = "P";
  std::uint8_t rideKind = 0;
  std::uint8_t titleKind = 0;
  std::string titleData = "";  // the bytes of the title data
  std::uint8_t rideShare = 0;
  std::int32_t partner = 0;
  std::uint8_t steedKind = 0, steedLook = 0;
  std::uint16_t horseCode = 0, militia = 0, aura = 0, general = 0;
  std::uint8_t moverEffect = 0;
  std::uint8_t speed = 12;

  std::string Bytes() const {
    ByteWriter w;
    auto text = [&](const std::string& t) { w.U8(static_cast<std::uint8_t>(t.size())), w.Append(t); };
    w.I32(number);
    w.U16(x), w.U16(y), w.U8(3);
    text(name);
    w.U8(25), w.U8(0), w.U16(0), w.U8(speed);
    for (int i = 0; i < 8; ++i) w.U8(2);
    text("nick");
    w.U16(0), w.U16(0), w.U8(rideKind), w.U16(horseCode), w.U16(militia), w.U16(0), w.U8(titleKind);
    w.Append(titleData);
    w.U8(2), w.U8(0), w.U8(0), w.U16(54014), w.U16(aura), w.U16(general);
    text("");
    w.U8(1), w.U16(0), w.U8(moverEffect), w.U8(rideShare), w.I32(partner), w.U8(steedKind), w.U8(steedLook), w.U8(0);
    text("");
    w.I16(7);
    return w.TakeString();
  }
};

class AppearTest : public ::testing::Test {
 protected:
  AppearTest() { w.role.CharNo = 1; }
  void Appear(const std::string& list) { rcv.Dispatch(6, std::string(1, '\x02') + list); }
  Tcs_Man* Man(std::uint32_t n) { return w.men.GetMan(w.men.FindManById(n)); }

  test::GridsScope grids;
  test::WorldScope w;
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(AppearTest, EntriesCreateAndRefreshMen) {
  Appear(Entry{.number = 5000, .x = 300, .y = 400, .name = "Bo"}.Bytes() +
         Entry{.number = 5001, .rideKind = 1, .rideShare = 3, .partner = 5000, .steedKind = 3, .steedLook = 4}.Bytes());
  ASSERT_EQ(w.men.Count, 2);
  Tcs_Man& bo = *Man(5000);
  EXPECT_EQ(bo.X, 300);
  EXPECT_EQ(bo.AppearY, 400);
  EXPECT_EQ(bo.Name, "Bo");
  EXPECT_EQ(bo.LookUnits, 5);
  EXPECT_EQ(bo.Speed, 12);
  EXPECT_EQ(bo.Nickname, "nick");
  EXPECT_EQ(bo.PetFlag, 1);
  EXPECT_EQ(bo.CostumeLook, 5001);
  EXPECT_EQ(bo.PkMarker, 1);
  EXPECT_EQ(bo.Merit, 7);
  EXPECT_EQ(bo.HasteOn, 1);
  EXPECT_EQ(w.players.FindPlayerById(5000), 0);
  // Ride kind 1 with a war steed rides the steed; ride-share byte 3 is role 2.
  const Tcs_Man& rider = *Man(5001);
  EXPECT_EQ(rider.RideKind, 3);
  EXPECT_EQ(rider.SteedCode, 304);
  EXPECT_EQ(rider.RideShareRole, 2);
  EXPECT_EQ(rider.RideSharePartner, 5000);
  // A known number is refreshed in place.
  Appear(Entry{.number = 5000, .x = 310, .y = 400, .name = "Bo"}.Bytes());
  EXPECT_EQ(w.men.Count, 2);
  EXPECT_EQ(&bo, Man(5000));
  EXPECT_EQ(bo.X, 310);
}

TEST_F(AppearTest, TheOwnHasteMarkAndIconFollowTheListedSpeed) {
  TSe_MyStatusForm status;
  test::ScopedGlobal<TSe_MyStatusForm> statusScope{g_MyStatusForm, &status};
  TRoleSkillMarks& marks = w.role.SkillMarks;
  struct Step {
    std::uint8_t speed, rideKind;
    std::uint8_t mark;
    std::int32_t state1, state4;
    std::vector<int> icons;
  } steps[] = {
      {12, 0, 1, 1, 0, {1101}},  // hasted on foot: the mark and the icon of speeds up to 15
      {18, 0, 1, 1, 0, {1101}},  // still hasted: the mark is set already, nothing more
      {8, 1, 1, 1, 0, {1101}},   // on a horse the haste is not looked at
      {8, 0, 0, 0, 0, {}},       // no haste: both states and icons go, the mark is cleared
      {16, 0, 1, 0, 1, {1104}},  // above 15: the pill's icon
  };
  for (const Step& s : steps) {
    Appear(Entry{.number = 1, .rideKind = s.rideKind, .speed = s.speed}.Bytes());
    EXPECT_EQ(marks.HasteMark, s.mark) << int{s.speed};
    EXPECT_EQ(marks.MagicStates[1], s.state1) << int{s.speed};
    EXPECT_EQ(marks.MagicStates[4], s.state4) << int{s.speed};
    EXPECT_EQ(status.IconCodes(), s.icons) << int{s.speed};
  }
  // Another man's new speed recomputes his haste.
  Appear(Entry{.number = 5000}.Bytes());
  ASSERT_EQ(Man(5000)->HasteOn, 1);
  ByteWriter speed;
  speed.U8(28), speed.I32(5000), speed.U8(9);
  rcv.Dispatch(6, speed.TakeString());
  EXPECT_EQ(Man(5000)->HasteOn, 0);
  EXPECT_EQ(marks.HasteMark, 1);
}

TEST_F(AppearTest, StaffNumbersNeedAGmName) {
  Appear(Entry{.number = 300, .name = "GM07"}.Bytes() + Entry{.number = 301, .name = "GMx7"}.Bytes());
  EXPECT_NE(Man(300), nullptr);
  EXPECT_EQ(Man(301), nullptr);
}

TEST_F(AppearTest, TitlesByKind) {
  struct Case {
    std::uint8_t kind;
    std::string data;
    std::string title;
    std::uint32_t colour;
  } cases[] = {
      {2, std::string("\x01\x64", 2), "\xB9\x41\xAF\xD1\xA4j\xA9v\xAEv", 0xFE04},  // level 100
      {2, std::string("\x01\x65", 2), "\xB9\x41\xAF\xD1\xA4j\xA9v\xAEv", 0xDBE4},  // level 101
      {6, std::string("\x0C", 1), "", 0xF980},
      {4, std::string("\x02", 1), "\xA5q\xB0\xA8", 0xFFFF},
      {9, std::string("\x03", 1), "(3)", 0},
  };
  for (const Case& c : cases) {
    Appear(Entry{.number = 5000, .titleKind = c.kind, .titleData = c.data}.Bytes());
    EXPECT_EQ(Man(5000)->Title, c.title) << int{c.kind};
    EXPECT_EQ(Man(5000)->TitleColour, c.colour) << int{c.kind};
  }
  EXPECT_EQ(Man(5000)->TeamNo, 3);
}

TEST_F(AppearTest, TheOwnEntryMovesTheOwnCharacterOffABlockedCell) {
  grids.Fill(0, 0, 40, 40);
  Appear(Entry{.number = 1, .x = 320, .y = 320, .rideKind = 1, .rideShare = 3, .partner = 9}.Bytes());
  Tcs_Man* own = w.men.GetOwnMan();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(g_WalkGrid->IsBlockedAt(w.role.PosX, w.role.PosY));
  EXPECT_EQ(own->X, w.role.PosX);
  EXPECT_EQ(w.role.Riding, 1);
  EXPECT_EQ(w.role.RideShareRole, 2);
  EXPECT_EQ(w.role.FollowedMan, -1);
  // The corrected point is reported first by the next walk.
  EXPECT_EQ(w.men.PendingReport, 1);
  EXPECT_EQ(w.men.PendingReportX, w.role.PosX);
}

// A value outside its table ends the list at that entry: the entries before it stay, the later
// ones are not applied. A short last entry reads its missing fields as 0.
TEST_F(AppearTest, ABadEntryEndsTheListAndTheEarlierEntriesStay) {
  const std::string good = Entry{.number = 5000}.Bytes();
  const std::string later = Entry{.number = 5009}.Bytes();
  struct Case {
    const char* what;
    std::string bad;
  } cases[] = {
      {"negative number", Entry{.number = -5}.Bytes()},
      {"negative partner", Entry{.number = 5002, .partner = -1}.Bytes()},
      {"skill above 11", Entry{.number = 5003, .titleKind = 2, .titleData = std::string("\x0C\x01", 2)}.Bytes()},
      {"title above 60", Entry{.number = 5004, .titleKind = 7, .titleData = std::string("\x3D", 1)}.Bytes()},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(Appear(good + c.bad + later), RangeError) << c.what;
    EXPECT_GE(w.men.FindManById(5000), 0) << c.what;
    EXPECT_EQ(w.men.FindManById(5009), -1) << c.what;
    w.men.RemoveMan(5000);
    w.men.RemoveMan(5002);
    w.men.RemoveMan(5003);
    w.men.RemoveMan(5004);
  }
  // Cut before its speed: the man is added with the rest read as 0.
  const std::string cut = Entry{.number = 5001, .speed = 12}.Bytes();
  Appear(good + cut.substr(0, 15));
  ASSERT_GE(w.men.FindManById(5001), 0);
  EXPECT_EQ(Man(5001)->Speed, 0);
  // More new men than the table has room for: those that fit are added.
  for (std::uint32_t n = 10; n < 10 + Tcs_ManManager::kSlots - 3; ++n) w.men.AddMan(n);
  EXPECT_THROW(Appear(Entry{.number = 6000}.Bytes() + Entry{.number = 6001}.Bytes()), RangeError);
  EXPECT_GE(w.men.FindManById(6000), 0);
  EXPECT_EQ(w.men.FindManById(6001), -1);
}

// Militia 7 heads a faction of two, militia 8 heads a faction of one but holds a city, militia 9
// has neither.
void SetNation() {
  test::NationScope::Faction(3, {7, 70});
  test::NationScope::Faction(4, {8});
  test::NationScope::Owner(12, 8);
}

TEST_F(AppearTest, MilitiaHeadsAndOfficialTitles) {
  test::NationScope nation;
  SetNation();
  const std::string head("\x01", 1);
  Appear(Entry{.number = 5000, .titleKind = 4, .titleData = head, .militia = 7}.Bytes() +
         Entry{.number = 5001, .titleKind = 4, .titleData = head, .militia = 8}.Bytes() +
         Entry{.number = 5002, .titleKind = 4, .titleData = head, .militia = 9}.Bytes() +
         Entry{.number = 5003, .titleKind = 7, .titleData = std::string("\x3C", 1)}.Bytes() +
         Entry{.number = 5004, .titleKind = 7, .titleData = std::string("\x00", 1)}.Bytes());
  EXPECT_EQ(Man(5000)->Title, "\xA7g\xA5\x44");  // 君主
  EXPECT_EQ(Man(5001)->Title, "\xA4\xD3\xA6u");  // 太守
  EXPECT_EQ(Man(5002)->Title, "\xC0Y\xA5\xD8");  // 頭目
  EXPECT_EQ(Man(5003)->Title, "\xA4j\xB1N\xADx");  // 大將軍, the last title
  EXPECT_EQ(Man(5004)->Title, "\xB5L\xC0Y\xBB\xCE");  // 無頭銜
  // The faction data changes: militia 8's faction grows, and only post-1 titles are recomputed.
  test::NationScope::Faction(4, {8, 80});
  Man(5003)->TitleValue = 1;
  w.men.AssignRulerTitles();
  EXPECT_EQ(Man(5001)->Title, "\xA7g\xA5\x44");
  EXPECT_EQ(Man(5002)->Title, "\xC0Y\xA5\xD8");
  EXPECT_EQ(Man(5003)->Title, "\xA4j\xB1N\xADx");
}

TEST_F(AppearTest, AuraPetSteedAndMoverEffect) {
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  w.role.MapNo = 100;  // a map where pets and steeds are allowed
  Appear(Entry{.number = 5000, .steedKind = 2, .steedLook = 5, .horseCode = 1234, .aura = 51512, .general = 77}.Bytes() +
         Entry{.number = 1, .moverEffect = 3}.Bytes() + Entry{.number = 5002, .moverEffect = 0}.Bytes());
  Tcs_Man& bo = *Man(5000);
  ASSERT_GE(bo.AuraEffect, 0);
  ASSERT_NE(effects.At(bo.AuraEffect), nullptr);
  EXPECT_EQ(effects.At(bo.AuraEffect)->EffectId, 41019);
  EXPECT_EQ(effects.At(bo.AuraEffect)->Owner, &bo);
  ASSERT_NE(bo.Pet, nullptr);
  EXPECT_EQ(bo.Pet->Kind, 1);
  EXPECT_EQ(bo.Pet->Code, 191234);
  EXPECT_EQ(bo.Pet->Figure, 123);
  EXPECT_EQ(bo.Pet->LookVariant, 4);
  ASSERT_NE(bo.WarSteed, nullptr);
  EXPECT_EQ(bo.WarSteed->Figure, 57991 + 25);
  EXPECT_EQ(mover.EffectSprite, 42007);
  ASSERT_NE(bo.General, nullptr);
  EXPECT_EQ(bo.General->Kind, 7);
  EXPECT_EQ(bo.General->Code, 77);
  // A refresh keeps the running aura; riding the horse and the steed frees both companions.
  const int aura = bo.AuraEffect;
  Appear(Entry{.number = 5000, .rideKind = 1, .horseCode = 1234, .aura = 51512}.Bytes() +
         Entry{.number = 5001, .rideKind = 1, .steedKind = 2, .steedLook = 5, .horseCode = 1234}.Bytes());
  EXPECT_EQ(bo.AuraEffect, aura);
  EXPECT_EQ(bo.Pet, nullptr);
  EXPECT_EQ(Man(5001)->RideKind, 3);
  EXPECT_EQ(Man(5001)->WarSteed, nullptr);
}

TEST_F(AppearTest, SideListSetsSidesAndIsRefusedWhole) {
  Appear(Entry{.number = 1}.Bytes() + Entry{.number = 5000, .name = "Bo"}.Bytes() +
         Entry{.number = 5001, .name = "Cy"}.Bytes());
  auto side = [](std::int32_t number, std::uint16_t figure, std::uint8_t s, const std::string& name) {
    ByteWriter b;
    b.I32(number), b.U16(figure), b.U8(s), b.U8(static_cast<std::uint8_t>(name.size())), b.Append(name);
    return b.TakeString();
  };
  rcv.Dispatch(60, side(1, 61001, 1, "A") + side(5000, 61002, 2, "B") + side(5001, 61003, 5, "C") +
                       side(7777, 1, 1, "absent"));
  EXPECT_EQ(w.role.OwnEventSide, 1);
  EXPECT_EQ(w.men.GetOwnMan()->Title, "\xB0Q\xA5\xEF\xADx: ");  // 討伐軍:
  EXPECT_EQ(w.men.GetOwnMan()->TitleColour, 31u);
  EXPECT_EQ(w.men.GetOwnMan()->Name, "A");
  EXPECT_EQ(Man(5000)->TitleColour, 0xF800u);
  EXPECT_EQ(Man(5000)->Name, "B");
  EXPECT_EQ(Man(5000)->BodyPic, 61002);
  EXPECT_EQ(Man(5001)->Title, "C");
  EXPECT_EQ(Man(5001)->Name, "Cy");
  EXPECT_EQ(Man(5001)->TitleColour, 0xA800u);
  // A negative number ends the list; the entries applied before it stay applied.
  EXPECT_ANY_THROW(rcv.Dispatch(60, side(5000, 5, 1, "X") + side(-1, 5, 1, "Y") + side(5001, 5, 1, "Z")));
  EXPECT_EQ(Man(5000)->Name, "X");
  EXPECT_EQ(Man(5001)->Title, "C");
}

}  // namespace
}  // namespace qel
