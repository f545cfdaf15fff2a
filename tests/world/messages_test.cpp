#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "gamebase/game_sets.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "ui/short_msg_form.h"
#include "render/role.h"
#include "world/man.h"
#include "world/man_own.h"
#include "world/world_fixture.h"
#include "world/world_stage.h"

namespace qel {
namespace {

using test::ItemSpec;

constexpr std::uint16_t kRecordSword = 100;
constexpr std::uint16_t kRecordPotion = 300;

// A full character record of 1,241 bytes with the fields the tests read.
std::string Record(std::uint32_t charNo, std::uint16_t map, std::size_t size = 1241) {
  ByteWriter w;
  w.Zeros(1242);
  std::string r = w.TakeString();
  auto put16 = [&](std::size_t at, std::uint16_t v) { r[at] = static_cast<char>(v & 0xFF), r[at + 1] = static_cast<char>(v >> 8); };
  auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
  put16(0, 1000);
  put16(2, 2000);
  put16(4, map);
  put32(10, charNo);
  r[14] = 25;
  r[15] = 2, r[16] = 'A', r[17] = 'b';
  put32(53, 123456);
  put16(73, 50);
  put16(75, 100);
  put16(84, 10);
  put16(86, 500);
  put16(89 + 7 * 5, kRecordSword);  // the weapon, position 8
  r[89 + 7 * 5 + 2] = 30;
  put16(172, kRecordPotion);
  put16(177, kRecordSword);
  r[177 + 2] = 30;
  put16(922, 5);
  r[982 + 1] = 0x02;  // flag bit 9
  r[1234] = 12;
  r[1240] = 7;
  return r.substr(0, size);
}

class MessagesTest : public ::testing::Test {
 protected:
  MessagesTest() {
    w.role.BagCapacity = 20;
    World_MapEntry = [this](std::uint16_t map) { entered.push_back(map); };
  }
  ~MessagesTest() override { World_MapEntry = nullptr; }
  // Dispatches an own-status message (code 6) of a sub-code.
  void OwnStatus(int sub, const std::string& body) { rcv.Dispatch(6, std::string(1, static_cast<char>(sub)) + body); }
  std::string Prompts() {
    std::string all;
    for (const TPromptLine& l : running.Lines) all += l.Text + "|";
    running.Lines.clear();
    return all;
  }

  test::ItemTableScope items{{.id = 1}, {.id = kRecordSword, .weight = 5, .classByte = '1', .useKind = 8},
                             {.id = kRecordPotion, .weight = 2}};
  test::WorldScope w;
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tcs_MsgRcvCtrl rcv;
  std::vector<std::uint16_t> entered;
};

TEST_F(MessagesTest, FullRecordFillsTheCharacterAndItsBag) {
  OwnStatus(1, Record(77, 101));
  const Tcs_Role& r = w.role;
  EXPECT_EQ(r.PosX, 1000);
  EXPECT_EQ(r.ConfirmedPos, (TRolePoint{1000, 2000}));
  EXPECT_EQ(r.CharNo, 77u);
  EXPECT_EQ(r.KindTier, 2);
  EXPECT_EQ(r.KindClass, 5);
  EXPECT_EQ(r.Name, "Ab");
  EXPECT_EQ(r.Money, 123456);
  EXPECT_EQ(r.MaxHp, 100);
  EXPECT_EQ(r.MilitiaNo, 5);
  EXPECT_TRUE(r.TestFlag(9));
  EXPECT_EQ(r.Level, 12);
  EXPECT_EQ(r.Residence, 7);
  // The bag is built from the list (the worn sword marked) and sorted by item id; the weights
  // are the record's.
  ASSERT_EQ(r.BagCount, 2);
  EXPECT_EQ(r.Bag[0].ItemId, kRecordSword);
  EXPECT_EQ(r.Bag[0].Worn, 1);
  EXPECT_EQ(r.Bag[1].ItemId, kRecordPotion);
  EXPECT_EQ(r.Load, 10);
  // The own man appears and the new map is entered; the same map again is not.
  ASSERT_NE(w.men.GetOwnMan(), nullptr);
  EXPECT_EQ(w.men.GetOwnMan()->X, 1000);
  EXPECT_EQ(entered, std::vector<std::uint16_t>{101});
  OwnStatus(1, Record(77, 101));
  EXPECT_EQ(entered.size(), 1u);
  // A maze map asks for its layout instead.
  w.link.Take();
  OwnStatus(1, Record(77, 4937));
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{test::Msg({105, 1, 2, 4, 8})});
}

TEST_F(MessagesTest, RecordFieldsMissingAtTheEndReadAsZeroAndExtraBytesAreIgnored) {
  struct Case {
    std::size_t size;
    int level, residence;
  };
  for (const Case& c : {Case{1240, 12, 0}, Case{1242, 12, 7}, Case{1300, 12, 7}, Case{1230, 0, 0}}) {
    std::string record = Record(77, 101, std::min<std::size_t>(c.size, 1242));
    record.resize(c.size, '\x55');
    w.role.Residence = 9;
    OwnStatus(1, record);
    EXPECT_EQ(w.role.CharNo, 77u) << c.size;
    EXPECT_EQ(w.role.Money, 123456) << c.size;
    EXPECT_EQ(w.role.Level, c.level) << c.size;
    EXPECT_EQ(w.role.Residence, c.residence) << c.size;
  }
}

TEST_F(MessagesTest, AttributeUpdates) {
  w.role.Reputation = 61000;
  OwnStatus(4, test::Msg({6, 0x60, 0xEA, 0, 0, 0}));  // 60,000
  EXPECT_EQ(Prompts(), "\xA6W\xC1n\xAD\xB0\xA7\x43" "1000|");
  // The next player level reports the experience gained, once.
  w.role.Experience = 100;
  OwnStatus(4, test::Msg({55, 1, 150, 0, 0, 0}));
  EXPECT_NE(Prompts().find("50|"), std::string::npos);
  OwnStatus(4, test::Msg({55, 1, 200, 0, 0, 0}));
  EXPECT_EQ(Prompts(), "");
  // Political experience in sub-scene 5 rises without a prompt.
  w.role.MapNo = 105;
  OwnStatus(4, test::Msg({13, 0, 9, 0}));
  EXPECT_EQ(w.role.PoliticsExp, 9);
  EXPECT_EQ(Prompts(), "");
  // Code 1 moves the character but does not enter the map.
  OwnStatus(4, test::Msg({1, 0x10, 0, 0x20, 0, 0x65, 0}));
  EXPECT_EQ(w.role.PosY, 0x20);
  EXPECT_EQ(w.role.MapNo, 101);
  EXPECT_TRUE(entered.empty());
  // Flags: bit 9 is bit 1 of byte 1.
  OwnStatus(4, test::Msg({47, 9, 0, 1}));
  EXPECT_EQ(w.role.Flags[1], 0x02);
}

TEST_F(MessagesTest, AttributeBytesMissingReadAsZeroAndExtraBytesAreIgnored) {
  OwnStatus(4, test::Msg({9, 1, 2, 3}));  // money: the fourth byte reads as 0
  EXPECT_EQ(w.role.Money, 0x030201);
  OwnStatus(4, test::Msg({9, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(w.role.Money, 0x04030201);
  OwnStatus(4, test::Msg({27}));  // militia number: both bytes missing
  EXPECT_EQ(w.role.MilitiaNo, 0);
  // A name takes the bytes that came, never the zeros after them.
  OwnStatus(4, test::Msg({5, 10, 'X', 'y'}));
  EXPECT_EQ(w.role.Name, "Xy");
}

TEST_F(MessagesTest, DamagedAttributeUpdatesChangeNothing) {
  w.role.Money = 5;
  EXPECT_EQ(w.role.Money, 5);
  EXPECT_THROW(OwnStatus(4, test::Msg({47, 0, 4, 1})), RangeError);  // flag bit 1,024
  EXPECT_EQ(w.role.Flags, (std::array<std::uint8_t, 128>{}));
  EXPECT_THROW(OwnStatus(4, test::Msg({41, 0xFF, 0xFF, 0xFF, 0xFF, 1})), RangeError);  // negative spouse
  EXPECT_EQ(w.role.SpouseFlag, 0);
  OwnStatus(4, test::Msg({45, 9, 1, 0, 1}));  // pair 9: abandoned
  EXPECT_EQ(w.role.RecordPairs, (std::array<TRecordPair, 9>{}));
}

TEST_F(MessagesTest, OfficialRankNotices) {
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  w.role.MilitiaNo = 3;
  struct Case {
    int oldRank, newRank;
    const char* text;
  } cases[] = {{0, 9, "\xA7\x41\xA4\xC9\xAC\xB0\xA4\x45\xAB~"},
               {3, 2, "\xA7\x41\xA4\xC9\xAC\xB0\xA4G\xAB~"},
               {3, 4, "\xA7\x41\xAD\xB0\xAC\xB0\xA5|\xAB~"}};
  for (const Case& c : cases) {
    w.role.OfficeRank = static_cast<std::uint8_t>(c.oldRank);
    notice.Lines.clear();
    OwnStatus(4, test::Msg({34, c.newRank}));
    std::string shown;
    for (const std::string& l : notice.Lines) shown += l;
    EXPECT_EQ(shown, c.text) << c.newRank;
    EXPECT_EQ(w.role.OfficeRank, c.newRank);
  }
}

TEST(MoralValueTest, ClassesByThousands) {
  test::WorldScope w;
  const std::pair<int, int> cases[] = {{1000, 4}, {1001, 5}, {-1001, 3}, {8001, 6}, {-16001, 1}, {32000, 1}};  // out of the classes: the class stays
  w.role.Alignment = 6;
  for (auto [v, alignment] : cases) {
    w.role.SetMoralValue(static_cast<std::int16_t>(v));
    EXPECT_EQ(w.role.Alignment, alignment) << v;
  }
  // The own man on the map takes the value: his name colours with it.
  w.role.CharNo = 1;
  Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
  w.role.SetMoralValue(-1001);
  EXPECT_EQ(own.NameClass, 3);
  EXPECT_EQ(w.role.NameColour, 62675);
}

TEST_F(MessagesTest, TheFirstRecordSendsTheStartOfGameRequestsAndMayResetTheSettings) {
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  sets.SetByte(SetsLayout::kResetLevel, 7);  // the settings were saved at level 7
  sets.SetByte(SetsLayout::kUpgradeOption, 0);
  sets.Shortcuts[3][4] = 0;  // no command on any page
  // The blacklist: a starred entry, an unstarred one, then the free entry that ends it.
  const std::string starred = std::string("\x03") + "Foe", plain = std::string("\x02") + "No";
  for (std::size_t i = 0; i < starred.size(); ++i) sets.SetByte(SetsLayout::kBlacklist + i, static_cast<std::uint8_t>(starred[i]));
  sets.SetByte(SetsLayout::kBlacklist + 17, 1);
  sets.SetByte(SetsLayout::kBlacklist + 18, 1);  // online
  for (std::size_t i = 0; i < plain.size(); ++i) sets.SetByte(SetsLayout::kBlacklist + 19 + i, static_cast<std::uint8_t>(plain[i]));
  FirstOwnRecordSeen = false;
  std::string record = Record(77, 101);
  record[1234] = 3;  // level 3
  OwnStatus(1, record);
  ASSERT_NE(w.role.MilitiaNo, 0);  // a militia member also asks for the merge state and the members
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{test::Msg({103, 5, 1, 1}), test::Msg({104, 1, 1}),
                                                     test::Msg({11, 74}), test::Msg({104, 1, 2})}));
  EXPECT_EQ(sets.Byte(SetsLayout::kResetLevel), 3);  // reset: the level of the reset
  EXPECT_EQ(sets.Byte(SetsLayout::kUpgradeOption), 3);
  EXPECT_EQ(sets.Int32(SetsLayout::kOwnStateTable), -1);
  EXPECT_EQ(sets.Shortcuts[0][0], 210);
  EXPECT_EQ(sets.Shortcuts[0][9], 901);
  EXPECT_EQ(sets.Shortcuts[3][4], -1);
  EXPECT_EQ(own.BlockList, (std::vector<std::string>{"Foe"}));
  EXPECT_EQ(sets.Byte(SetsLayout::kBlacklist + 18), 0);
  // A later record sends nothing more and leaves the settings alone.
  sets.SetByte(SetsLayout::kUpgradeOption, 9);
  OwnStatus(1, record);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(sets.Byte(SetsLayout::kUpgradeOption), 9);
}

// The own speed reaches the walking figure at once; a job skill report while at work restarts
// the work's progress clock.
TEST_F(MessagesTest, SpeedMovesTheFigureAndAJobReportRestartsTheWorkClock) {
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  Tcs_Man& own = *w.men.GetMan(w.men.AddMan(w.role.CharNo = 7));
  own.MoverSlot = Tcs_Man::kOwnMover;
  OwnStatus(4, test::Msg({42, 6}));
  EXPECT_EQ(w.role.Speed, 6);
  EXPECT_EQ(own.Speed, 6);
  EXPECT_EQ(mover.Speed, 6);

  WorkStartTime = 0;
  w.clock.Advance(9000);
  OwnStatus(4, test::Msg({25, 3, 2, 10, 0, 0, 0, 1}));  // not at work: the clock stays
  EXPECT_EQ(WorkStartTime, 0u);
  own.WorkKind = 3;
  OwnStatus(4, test::Msg({25, 3, 2, 20, 0, 0, 0, 1}));
  EXPECT_EQ(WorkStartTime, GameClock::Now());
  EXPECT_EQ(w.role.JobSkills[3].Experience, 20);
}

TEST_F(MessagesTest, AssignedWorkNoticeNamesTheWork) {
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  OwnStatus(4, test::Msg({51, 2}));
  ASSERT_EQ(notice.Lines.size(), 1u);
  EXPECT_EQ(notice.Lines[0], "\xC0Y\xA5\xD8\xA4w\xAB\xFC\xAC\xA3" "\xAE\xBD\xC2\xB3" "\xA4u\xA7@\xB5\xB9\xA7\x41");
  EXPECT_EQ(w.role.AssignedWork, 2);
}

}  // namespace
}  // namespace qel
