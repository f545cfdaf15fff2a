// The line-up rules as a table of line-ups and their refusals, the submission record's bytes, the
// line-up request built from the records, and the saved support-request list.
#include "warprep/lineup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "panels/panel_fixtures.h"
#include "platform/paths.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "war/war_ctrl.h"
#include "war/war_texts.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/lineup_answers.h"
#include "warprep/pre_organize.h"

namespace qel {
namespace {

// The expected texts are spelled out as Big5 bytes, with the characters in the trailing comments,
// and are compared byte for byte, so the encoding of this source file has no influence on the
// result.
constexpr std::string_view kNoData = "\xB5\x4C\xB8\xEA\xAE\xC6\xA5\x69\xB6\xC7";  // 無資料可傳
constexpr std::string_view kLordTwice =
    "\xA4\xD3\xA6\x75\xA7\x67\xA5\x44\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 太守君主重複設定
constexpr std::string_view kCommanderTwice =
    "\xA4\x6A\xB1\x4E\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 大將重複設定
constexpr std::string_view kSupplyTwice = "\xB8\xC9\xB5\xB9\xAD\xAB\xBD\xC6\xB3\x5D\xA9\x77";  // 補給重複設定
constexpr std::string_view kNeedWagon =
    "\xA5\xB2\xB6\xB7\xB0\x74\xB8\x6D\xBD\xFD\xAD\xAB\xA8\xAE";                       // 必須配置輜重車
constexpr std::string_view kWagonsOver = "\xBD\xFD\xAD\xAB\xA8\xAE\xB6\x57\xB9\x4C";  // 輜重車超過
constexpr std::string_view kWagonLimit =
    "\xA5\x78\xA4\x57\xAD\xAD\xA1\x41\xBD\xD0\xB4\xEE\xA4\xD6\xBD\xFD\xAD\xAB\xA8\xAE\xAA\xBA\xB0\x74\xB8"
    "\x6D";  // 台上限，請減少輜重車的配置
constexpr std::string_view kWagonsOnlySupply =
    "\xA5\xB2\xB6\xB7\xAC\x4F\x5B\xB8\xC9\xB5\xB9\xA9\x78\x5D\xA4\x7E\xAF\xE0\xB0\x74\xB8\x6D\xBD\xFD\xAD\xAB"
    "\xA8\xAE\xA1\x41\xBD\xD0\xC5\xDC\xA7\xF3\xBA\xD9\xBF\xD7\xA9\xCE\xA7\x4C\xBA\xD8";  // 必須是[補給官]才能配置輜重車，請變更稱謂或兵種
// Stands before the troop number and kNoSoldiers follows it, so the refusal for troop 2 reads
// kTroopPrefix + "2" + kNoSoldiers.
constexpr std::string_view kTroopPrefix = "\xB2\xC4";  // 第
constexpr std::string_view kNoSoldiers =
    "\xB3\xA1\xB6\xA4\xA8\x53\xA6\xB3\xB0\x74\xB8\x6D\xA7\x4C\xA4\x4F\xA1\x41\xBD\xD0\xA6\x41\xA6\xB8\xBD\x54"
    "\xBB\x7B\xB3\xA1\xB6\xA4\xA4\x48\xBC\xC6";  // 部隊沒有配置兵力，請再次確認部隊人數
constexpr std::string_view kNoTroops = "\xA8\x53\xA6\xB3\xB0\x74\xB8\x6D\xA7\x4C\xA4\x4F";  // 沒有配置兵力
constexpr std::string_view kNoCommander =
    "\xA1\x69\xC4\xB5\x20\xA7\x69\xA1\x6A\x20\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA8\x53\xA6\xB3\x5B\xA4"
    "\x6A\xB1\x4E\x5D\xB1\x4E\xB5\x4C\xAA\x6B\xA5\x58\xBE\xD4\xA1\x41\xBD\xD0\xBF\xEF\xBE\xDC\xBE\x41\xA6\x58"
    "\xAA\xBA\xA4\x48\xA4\x7E\xBE\xE1\xA5\xF4\xA4\x6A\xB1\x4E";  // 【警 告】
                                                                 // 出戰名單中沒有[大將]將無法出戰，請選擇適合的人才擔任大將
constexpr std::string_view kNoStrategist =
    "\xA1\x69\xC4\xB5\x20\xA7\x69\xA1\x6A\x20\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA8\x53\xA6\xB3\x5B\xAD"
    "\x78\xAE\x76\x5D\xB1\x4E\xB5\x4C\xAA\x6B\xA5\x58\xBE\xD4\xA1\x41\xBD\xD0\xBF\xEF\xBE\xDC\xBE\x41\xA6\x58"
    "\xAA\xBA\xA4\x48\xA4\x7E\xBE\xE1\xA5\xF4\xAD\x78\xAE\x76";  // 【警 告】
                                                                 // 出戰名單中沒有[軍師]將無法出戰，請選擇適合的人才擔任軍師
constexpr std::string_view kNoSupply =
    "\xA1\x69\xC4\xB5\x20\xA7\x69\xA1\x6A\x20\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA8\x53\xA6\xB3\x5B\xB8"
    "\xC9\xB5\xB9\x5D\xB1\x4E\xB5\x4C\xAA\x6B\xA5\x58\xBE\xD4\xA1\x41\xBD\xD0\xBF\xEF\xBE\xDC\xBE\x41\xA6\x58"
    "\xAA\xBA\xA4\x48\xA4\x7E\xBE\xE1\xA5\xF4\xB8\xC9\xB5\xB9";  // 【警 告】
                                                                 // 出戰名單中沒有[補給]將無法出戰，請選擇適合的人才擔任補給
constexpr std::string_view kLord = "\xA7\x67\xA5\x44";        // 君主
constexpr std::string_view kCommander = "\xA4\x6A\xB1\x4E";   // 大將
constexpr std::string_view kStrategist = "\xAD\x78\xAE\x76";  // 軍師
constexpr std::string_view kOfficer = "\xB3\xA1\xB1\x4E";     // 部將
constexpr std::string_view kSupply = "\xB8\xC9\xB5\xB9";      // 補給
constexpr std::string_view kGovernor = "\xA4\xD3\xA6\x75";    // 太守
constexpr std::string_view kListDamaged =
    "\xBC\xC8\xA6\x73\xA6\x57\xB3\xE6\xAE\xE6\xA6\xA1\xA6\xB3\xBB\x7E\xA1\x41\xB5\x4C\xAA\x6B\xB6\x7D\xB1"
    "\xD2";                                                  // 暫存名單格式有誤，無法開啟
// The blanks inside kTroopOpen and around kTroopClose belong to the expected text: troop 4 gives
// "[第 4 部隊] ", with a blank at the end.
constexpr std::string_view kTroopOpen = "\x5B\xB2\xC4\x20";  // [第
constexpr std::string_view kTroopClose = "\x20\xB3\xA1\xB6\xA4\x5D\x20";  //  部隊]

// The messages below are joined with +, which needs a std::string operand; a string_view cannot be
// joined that way directly.
std::string Str(std::string_view v) {
  return std::string(v);
}

// A non-zero weaponSeq fills the first materiel slot with that sequence number and kind 21; zero
// leaves both fields zero, which stands for a troop without a weapon.
TLineupUnit Troop(int kind, int soldiers, std::uint8_t weaponSeq = 0) {
  TLineupUnit u;
  u.Kind = static_cast<std::uint8_t>(kind);
  u.Soldiers = soldiers;
  u.Materiel[0] = {weaponSeq, static_cast<std::uint16_t>(weaponSeq ? 21 : 0), {}};
  return u;
}

// One general as the tables write him. The refusals below tie the titles to names: 2 commander, 3
// strategist, 4 officer, 5 supply; 1 and 7 exclude each other under the lord text. The main troop
// counts from 1.
struct Member {
  int title;
  std::vector<TLineupUnit> troops;
  int main = 1;
};

// A line-up of generals 1, 2, 3 ... named A, B, C ...
struct Lineup {
  // The two vectors run in parallel: armies[i] holds the troops of generals[i], so an entry added
  // to or removed from one must be matched in the other.
  std::vector<TLineupGeneral> generals;
  std::vector<TLineupArmy> armies;
};
Lineup Make(const std::vector<Member>& members) {
  Lineup l;
  for (std::size_t i = 0; i < members.size(); ++i) {
    TLineupGeneral g;
    // The first general gets 1000, which is 0x03E8 and shows up in the byte tests as E8 03 00 00;
    // the second gets E9 03 00 00.
    g.GeneralId = static_cast<std::uint32_t>(1000 + i);
    g.Name = std::string(1, static_cast<char>('A' + i));
    g.Title = static_cast<std::uint8_t>(members[i].title);
    g.MainTroop = static_cast<std::uint8_t>(members[i].main);
    l.generals.push_back(g);
    TLineupArmy a;
    // An army has four unit places. Members with fewer troops leave the rest at their defaults,
    // and a fifth troop would be dropped without notice.
    for (std::size_t k = 0; k < members[i].troops.size() && k < 4; ++k) a.Units[k] = members[i].troops[k];
    l.armies.push_back(a);
  }
  return l;
}

// Each refused line-up also shows which rule wins when several are broken. {5, {foot}} alone lacks
// a commander and a strategist too, yet the wagon text is expected, so the checks on a single
// general come before the search for missing titles.
TEST(LineupRules, RefusalsInOrder) {
  // Kind 10 is the one the wagon rules count; kinds 1 and 5 pass as ordinary troops.
  const TLineupUnit foot = Troop(1, 500), wagon = Troop(10, 100), horse = Troop(5, 300);
  // A full main side: lord, commander, strategist and a supply officer with one wagon troop.
  const std::vector<Member> good = {{1, {foot}}, {2, {horse}}, {3, {foot}}, {5, {wagon, foot}}};
  struct Case {
    const char* what;
    std::vector<Member> members;
    int wagonEntries;
    bool supporter;
    std::string message;  // empty: passes
    int ms;
    bool status;
  };
  // The wagon limit is the case's wagonEntries and is printed in the message: two wagon troops
  // against 1 entry give "...超過1台上限...". A general is named by title, position from 1 and name, as
  // in "[2. B]". Refusals for a missing title stay up for 5000 ms, the others for 3000.
  const Case cases[] = {
      {"good", good, 1, false, "", 0, true},
      {"empty", {}, 1, false, Str(kNoData), 3000, false},
      {"second lord", {{1, {foot}}, {7, {foot}}}, 1, false, Str(kLordTwice), 3000, true},
      {"second commander", {{2, {foot}}, {2, {foot}}}, 1, false, Str(kCommanderTwice), 3000, true},
      // The second supply officer is refused before its wagons are looked at.
      {"second supply", {{5, {wagon}}, {5, {}}}, 1, false, Str(kSupplyTwice), 3000, true},
      {"supply without wagons",
       {{5, {foot}}},
       1,
       false,
       Str(kSupply) + " [1. A] " + Str(kNeedWagon),
       3000,
       true},
      {"more wagons than entries",
       {{2, {foot}}, {5, {wagon, wagon}}},
       1,
       false,
       Str(kSupply) + " [2. B] " + Str(kWagonsOver) + "1" + Str(kWagonLimit),
       3000,
       true},
      {"wagons with an officer",
       {{4, {foot, wagon}}},
       1,
       false,
       Str(kOfficer) + " [1. A] " + Str(kWagonsOnlySupply),
       3000,
       true},
      {"troop 2 without soldiers",
       {{3, {foot, Troop(2, 0)}}},
       1,
       false,
       Str(kStrategist) + " [1. A] " + Str(kTroopPrefix) + "2" + Str(kNoSoldiers),
       3000,
       true},
      {"no troops",
       {{2, {foot}}, {4, {}}},
       1,
       false,
       Str(kOfficer) + " [2. B] " + Str(kNoTroops),
       3000,
       false},
      {"no commander", {{3, {foot}}, {5, {wagon}}}, 1, false, Str(kNoCommander), 5000, true},
      {"no strategist", {{2, {foot}}, {5, {wagon}}}, 1, false, Str(kNoStrategist), 5000, true},
      {"no supply officer", {{2, {foot}}, {3, {foot}}}, 1, false, Str(kNoSupply), 5000, true},
      // A supporter's officers need none of the three.
      {"supporter", {{4, {foot}}, {4, {horse}}}, 0, true, "", 0, true},
  };
  for (const Case& c : cases) {
    const Lineup l = Make(c.members);
    // The armies are handed over beside the generals, and the check returns its verdict, text,
    // display time and status-line flag in one result.
    const TLineupCheck check = Lineup_Validate(l.generals, l.armies, c.wagonEntries, c.supporter);
    EXPECT_EQ(check.Passed, c.message.empty()) << c.what;
    EXPECT_EQ(check.Message, c.message) << c.what;
    EXPECT_EQ(check.Ms, c.ms) << c.what;
    // The status-line flag has a meaning just for refusals, so passing cases leave it out of the
    // comparison.
    if (!c.message.empty()) {
      EXPECT_EQ(check.ToStatusLine, c.status) << c.what;
    }
  }
  // Without a supply officer a main side sends no supplies.
  const Lineup noSupply = Make({{2, {foot}}, {3, {foot}}});
  // The same two officers are refused in the table with 1 wagon entry; here there are 0 entries,
  // and the result carries the order to clear the supplies.
  EXPECT_TRUE(Lineup_Validate(noSupply.generals, noSupply.armies, 0, false).ClearSupplies);
}

TEST(LineupRules, SubmissionRecords) {
  // The main troop falls to the first fielded one when its own has no kind; a troop without
  // soldiers (and no kind) is a line of zeros.
  Lineup l = Make({{2, {Troop(0, 0), Troop(6, 700, 3), Troop(0, -5)}, 1}});
  // Only the sequence number 9 is expected in the record below; the kind 101 does not appear in
  // its bytes.
  l.armies[0].Units[1].Materiel[2] = {9, 101, {}};
  // Passing true for the supporter lets a lone commander through, since the three required titles
  // do not apply then.
  const TLineupCheck check = Lineup_Validate(l.generals, l.armies, 0, true);
  ASSERT_TRUE(check.Passed) << check.Message;
  // The result has 50 slots even for one general; the slots behind the last general stay marked as
  // unused.
  ASSERT_EQ(check.Slots.size(), 50u);
  const TLineupSlot& slot = check.Slots[0];
  // The line-up asks for troop 1, which has kind 0, so the choice moves to troop 2, the first one
  // with a kind.
  EXPECT_EQ(slot.MainTroop, 2);
  EXPECT_EQ(check.Slots[1].Used, 0);
  const std::string bytes = slot.Bytes();
  // 107 bytes in this layout: 7 for the general (used 1, id 4, title 1, main troop 1) and 25 for
  // each of the four troops.
  ASSERT_EQ(bytes.size(), kLineupSlotSize);
  std::string expected("\x01\xE8\x03\x00\x00\x02\x02", 7);  // used, id 1000, commander, main troop 2
  expected += std::string(25, '\0');                        // troop 1: none
  // Troop 2 in 25 bytes: kind 6, then 700 = 0x02BC as BC 02 00, then three materiel places of 7
  // bytes, the first starting with 3, the second empty, the third starting with 9.
  expected += std::string("\x06\xBC\x02\x00", 4) + std::string("\x03\x00", 2) + std::string(5, '\0') +
              std::string(7, '\0') + std::string("\x09\x00", 2) + std::string(5, '\0');
  // Troop 3 was given -5 soldiers but has kind 0, so nothing of the negative number reaches the
  // record.
  expected += std::string(50, '\0');  // troops 3 and 4
  EXPECT_EQ(bytes, expected);
}

TEST(LineupRules, SaveLineupSendsTheFieldedTroops) {
  test::Headless h;
  test::LinkCapture link;
  auto ctrl = std::make_unique<Tcs_WarCtrl>();
  Lineup l = Make({{2, {Troop(5, 300, 4), Troop(10, 0)}}, {5, {Troop(10, 50)}}});
  // Shows up as the eighth byte of the second general's record, 01 where the first general has 00.
  l.generals[1].NpcTroop = 1;
  l.armies[1].Units[0].Kind = 10;
  // The supporter flag waives the required titles but not the checks on each general's troops, so
  // this line-up is still refused.
  const TLineupCheck check = Lineup_Validate(l.generals, l.armies, 1, true);
  ASSERT_FALSE(check.Passed);  // the commander may not field wagons
  // Resets the place to a default unit, which counts as not fielded: the first general's record
  // below holds one troop of 13 bytes and nothing for the other three places.
  l.armies[0].Units[1] = {};
  const TLineupCheck good = Lineup_Validate(l.generals, l.armies, 1, true);
  ASSERT_TRUE(good.Passed) << good.Message;
  // The armies and slots come from the passed check and not from the line-up, so a request is
  // built from what the rules have let through.
  ctrl->SaveLineup(1, 5000, 2000, 300, 0, l.generals, good.Armies, good.Slots);
  // Kind 5 travels as 16; the materiel slot carries its sequence number and kind.
  const std::string first = std::string("\x02\x01\xE8\x03\x00\x00\x01\x00\x01", 9) +
                            std::string("\x01\x10\x2C\x01\x04\x15\x00\x00\x00\x00\x00\x00\x00", 13);
  // Kind 10 travels unchanged as 0A, unlike kind 5; 50 soldiers are 32 00, and without a weapon
  // the rest is zero.
  const std::string second = std::string("\x05\x01\xE9\x03\x00\x00\x01\x01\x01", 9) +
                             std::string("\x01\x0A\x32\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13);
  // The first argument 1 becomes command byte 2, followed by the three supply amounts in four
  // bytes each, low byte first: 5000 is 88 13 00 00.
  EXPECT_EQ(link.TakeOne(),
            std::string("e\x03\x02\x88\x13\x00\x00\xD0\x07\x00\x00\x2C\x01\x00\x00", 15) + first + second);
  // With 2 as the first argument the command byte is 3 and no supply amounts are sent. The fifth
  // argument adds one byte when it is 2 and none when it is 0, as the next request shows.
  ctrl->SaveLineup(2, 0, 0, 0, 2, l.generals, good.Armies, good.Slots);
  EXPECT_EQ(link.TakeOne(), std::string("e\x03\x03\x02", 4) + first + second);
  ctrl->SaveLineup(2, 0, 0, 0, 0, l.generals, good.Armies, good.Slots);
  EXPECT_EQ(link.TakeOne(), std::string("e\x03\x03", 3) + first + second);
}

// The reason of a refused line-up: the line-up text of the error number with its detail.
TEST(LineupRules, RefusalReasonsFromBytes) {
  test::RecordingNotice notice2;
  // Line-up refusals are shown through the second notice form, so the recorder replaces
  // g_ShortMsgForm2 and not g_ShortMsgForm.
  test::ScopedGlobal<TShortMsgForm> scope{g_ShortMsgForm2, &notice2};
  // Taken from the game's own table, so the test fixes which entry is used and how the detail is
  // attached, not the wording.
  const std::string lineup6 = Str(War_Text(WarTable::Lineup, 6));
  struct Case {
    // The third byte is the error number and the fourth the form of its detail: 2 is a four-byte
    // number, 6 a name with its length and a troop, 7 a name and a number. The names are separate
    // literals because A and B are hex digits and would be drawn into the \x escape before them;
    // the explicit lengths keep the zero bytes.
    std::string payload;
    std::string status;
  } cases[] = {
      {std::string("\x02\x02\x06\x02\x10\x27\x00\x00", 8), lineup6 + ":10000"},
      {std::string("\x02\x02\x06\x06\x01", 5) + "A" + std::string("\x04", 1),
       lineup6 + ":A" + Str(kTroopOpen) + "4" + Str(kTroopClose)},
      {std::string("\x02\x02\x06\x07\x02", 5) + "Bo" + std::string("\x05\x00\x00\x00", 4), lineup6 + ":Bo-5"},
      {std::string("\x02\x02\x2A\x00", 4), ""},  // a number past the table has no text
  };
  for (const Case& c : cases) {
    // Set beforehand, so that the check after the answer proves the refusal itself withdrew the
    // acceptance.
    LineupSubmission.Accepted = true;
    War_LineupAnswer(c.payload);
    EXPECT_FALSE(LineupSubmission.Accepted);
    EXPECT_EQ(LineupSubmission.StatusLine, c.status);
    // The recorder stores text and display time as "text@ms". A refusal without a text still shows
    // a notice, recorded as just "@3000".
    EXPECT_EQ(notice2.shown.back(), c.status + "@3000");
  }
  // A refused support request names no troop and no number by the names it carries.
  for (const std::string& detail : {std::string("\x06\x01", 2) + "A" + std::string("\x04", 1),
                                    std::string("\x07\x02", 2) + "Bo" + std::string("\x05\x00\x00\x00", 4)}) {
    // The leading 5 marks the answer to a support request; the rest has the layout of the payloads
    // above. The same details that gave ":A[第 4 部隊] " and ":Bo-5" there must leave the bare text
    // here.
    War_LineupAnswer(std::string("\x05\x02\x02\x06", 4) + detail);
    ASSERT_NE(g_DispatchAmyForm, nullptr);
    EXPECT_EQ(g_DispatchAmyForm->StatusLine, lineup6);
    EXPECT_EQ(notice2.shown.back(), lineup6 + "@3000");
  }
  // The submission and the support form are globals that outlive the test, so both are cleared for
  // whatever test runs next.
  LineupSubmission = {};
  DispatchAmy_Free();
}

class PreOrganize : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so data already has its folder although it
  // is declared further down.
  PreOrganize() { Path_SetUserDataFolder(data.Root() + "user/"); }
  // Runs before the members are destroyed, so the path is reset while the temporary folder still
  // exists.
  ~PreOrganize() override { Path_SetUserDataFolder(""); }
  test::TempInstall data;
  test::RecordingNotice notice;
  // Declared after notice and therefore destroyed before it, so the scope ends while the recorder
  // it points to is still alive.
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
};

TEST_F(PreOrganize, RoundTripAndDamagedFileSetAside) {
  EXPECT_EQ(PreOrganize_Read().State, TPreOrganizeList::Status::Missing);
  ASSERT_TRUE(PreOrganize_Write({3, 7, 0x0102}));
  // The file is nothing but the ids, two bytes each with the low byte first, without a count or
  // header: 0x0102 is stored as 02 01.
  EXPECT_EQ(data.Read("user/PreOrganize.sav"), std::string("\x03\x00\x07\x00\x02\x01", 6));
  TPreOrganizeList list = PreOrganize_Read();
  EXPECT_EQ(list.State, TPreOrganizeList::Status::Read);
  EXPECT_EQ(list.Ids, (std::vector<std::uint16_t>{3, 7, 0x0102}));
  ASSERT_TRUE(PreOrganize_Write({}));
  // A saved empty list is told apart from a file that was never written, which reads as Missing.
  EXPECT_EQ(PreOrganize_Read().State, TPreOrganizeList::Status::Empty);
  // 256 ids are the limit for writing as for reading; 257 are refused.
  EXPECT_FALSE(PreOrganize_Write(std::vector<std::uint16_t>(257, 1)));
  EXPECT_TRUE(notice.shown.empty());

  // Half an id at the end, or more than 256 ids: reported, kept as .bad and not trusted.
  for (const std::string& bad : {std::string("\x03\x00\x07", 3), std::string(2 * 257, '\x01')}) {
    data.Write("user/PreOrganize.sav", bad);
    list = PreOrganize_Read();
    EXPECT_EQ(list.State, TPreOrganizeList::Status::Damaged);
    EXPECT_TRUE(list.Ids.empty());
    // The damaged bytes are kept unchanged under the new name, and the second pass replaces the
    // .bad file left by the first.
    EXPECT_EQ(data.Read("user/PreOrganize.sav.bad"), bad);
    EXPECT_FALSE(data.Exists("user/PreOrganize.sav"));
    EXPECT_EQ(notice.shown, std::vector<std::string>{Str(kListDamaged) + "@5000"});
    // Emptied because the comparison above expects exactly one notice in each pass; a notice
    // raised by the read that follows would spoil the next pass.
    notice.shown.clear();
    EXPECT_EQ(PreOrganize_Read().State, TPreOrganizeList::Status::Missing);
  }
}

TEST(PreOrganizeMarks, SavedIdsMarkInListOrder) {
  using Ids = std::vector<std::uint16_t>;
  // Both lists are walked together, and a saved id is compared only once those before it have been
  // found. Here 3 matches, then the walk waits for 7, which is not in the first list, so 9 stays
  // unmarked although it was saved.
  EXPECT_EQ(PreOrganize_Mark(Ids{3, 9}, Ids{3, 7, 9}), (std::vector<bool>{true, false}));
  EXPECT_EQ(PreOrganize_Mark(Ids{1, 3, 5, 9}, Ids{3, 9}), (std::vector<bool>{false, true, false, true}));
  // 9 is compared with the first saved id, 3, and fails; 3 then matches. The 9 is already behind,
  // so the order of the two lists decides the marks.
  EXPECT_EQ(PreOrganize_Mark(Ids{9, 3}, Ids{3, 9}), (std::vector<bool>{false, true}));
  // The result has one mark for each id of the first list, so an empty list gives no marks
  // whatever was saved.
  EXPECT_EQ(PreOrganize_Mark(Ids{}, Ids{3}), std::vector<bool>{});
}

}  // namespace
}  // namespace qel
