/*
 * Checks what happens when a general leaves its man: leave packets go through the combat world,
 * and the tests look at the notice, the role's fields and the record written to the save folder.
 * Only the own general's leave, by owner id or by general key, may change any of these. The record
 * is 30 bytes, with its multi-byte numbers low byte first. The last test feeds the reader whole
 * and damaged records through the same save path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "handlers/combat_fixture.h"
#include "support/temp_install.h"
#include "support/prompt_lines.h"
#include "ui/short_msg_form.h"
#include "world/general_leave.h"
#include "world/suite.h"

namespace qel {
namespace {

// Appends every message instead of keeping the last, so a notice shown twice fails the equality
// checks. Duration and indent flag follow the text, as in "|0|i".
struct LeaveNoticeBox : TShortMsgForm {
  void ShowMessage(const std::string& text, int durationMs, bool indent) override {
    shown += text + "|" + std::to_string(durationMs) + (indent ? "|i" : "");
  }
  std::string shown;
};

constexpr const char* kFarewellNoName =
    "\xA5\x69\xBC\xA6\xAA\xBA<>\xA7\x74\xB5\xDB\xB2\x5C\xC0\x71\xC0\x71\xAA\xBA\xC2\xF7\xA5\x68|0|i";

// The own character (7000) with general 4300, another player (8200) with general 4400.
class GeneralLeaveTest : public ::testing::Test {
 protected:
  // The role's mode and both attributes start non-zero so that a leave visibly changes them (1 to
  // 3, 5 and 6 to 0). The window's HP values differ from the general's, so a record filled from
  // the wrong source is caught.
  GeneralLeaveTest() {
    own = c.w.men.GetOwnMan();
    other = &c.AddMan(8200, 700, 700);
    own->CreateGeneral(4300, false, 1, "Gen");
    other->CreateGeneral(4400, false, 1, "Other");
    own->General->MaxHp = 900;
    own->General->Hp = 650;
    own->General->Mode = 2;
    c.w.role.GeneralMode = 1;
    c.w.role.Attr59A = 5;
    c.w.role.Attr59B = 6;
    c.w.role.Bag.resize(4);
    c.w.role.BagCount = 4;
    // The third entry is set too, yet bytes 4 to 7 are expected as 1, 0, 0, 0: only the first
    // entry may reach the record.
    window.Feeding = {1, 0, 1};
    window.MaxHp = 880;
    window.Hp = 640;
  }
  // A missing file and an empty one both read as "".
  std::string Saved() const { return install.Exists("Save/dnpcd.dat") ? install.Read("Save/dnpcd.dat") : ""; }

  test::TempInstall install;
  test::CombatWorld c;
  LeaveNoticeBox notice;
  // Each scope is declared after the object it installs, so it is destroyed first, while that
  // object still exists.
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  TGeneralWindowValues window;
  test::ScopedGlobal<TGeneralWindowValues> windowScope{g_GeneralWindowValues, &window};
  Tcs_Man* own = nullptr;
  Tcs_Man* other = nullptr;
};

TEST_F(GeneralLeaveTest, TheOwnGeneralLeavesItsRecordInTheSaveFolder) {
  // The food sits in the last of the four slots, so a scan that stops one short would write 0 at
  // byte 12.
  c.w.role.Bag[3].ItemId = 29903;
  c.w.role.Bag[3].Count = 2;
  c.w.role.GeneralFeeding = 1;
  c.w.role.GeneralFeedingTime = 0x01020304;
  c.w.clock.Set(0x0A0B0C0D);
  c.Send(55, test::CombatWire().b(3).l(test::CombatWorld::kOwn).w(4300).str());
  // The length must be given: the literal contains zero bytes and would otherwise end after five.
  const std::string expected("\x84\x03\x8A\x02"          // general max HP 900, HP 650
                             "\x01\x00\x00\x00"          // HP feeding on
                             "\x02\x00\x00\x00"          // mode 2
                             "\x01"                      // HP food in the bag
                             "\x70\x03\x80\x02"          // window max HP 880, HP 640
                             "\xCC\x10\x00\x00"          // code 4300
                             "\x01"                      // feeding
                             "\x04\x03\x02\x01"          // feeding time
                             "\x0D\x0C\x0B\x0A",         // write time
                             30);
  EXPECT_EQ(Saved(), expected);
  EXPECT_EQ(notice.shown, kFarewellNoName);
  EXPECT_EQ(c.w.role.GeneralMode, 3);
  EXPECT_EQ(c.w.role.Attr59A, 0);
  EXPECT_EQ(c.w.role.Attr59B, 0);
  EXPECT_EQ(own->General, nullptr);
  EXPECT_NE(other->General, nullptr);

  // A second leave (by the general's key) replaces the record; feeding clear zeroes bytes 21..29,
  // and food of the second range is not HP food of the first.
  own->CreateGeneral(4301, false, 1, "Gen2");
  own->General->MaxHp = own->General->Hp = 100;
  own->General->Mode = 6;
  c.w.role.Bag[3].ItemId = 29916;
  c.w.role.GeneralFeeding = 0;
  c.Send(55, test::CombatWire().b(2).w(4301).str());
  const std::string second = Saved();
  // Stops the test here on a short record, since substr(21) throws when fewer than 21 bytes exist.
  ASSERT_EQ(second.size(), 30u);
  EXPECT_EQ(second.substr(0, 4), std::string("\x64\x00\x64\x00", 4));
  EXPECT_EQ(second[8], 6);
  EXPECT_EQ(second[12], 0);
  EXPECT_EQ(second.substr(17, 4), std::string("\xCD\x10\x00\x00", 4));
  // The clock and the feeding time still hold their earlier non-zero values, so these zeros come
  // from the cleared feeding flag.
  EXPECT_EQ(second.substr(21), std::string(9, '\0'));
}

TEST_F(GeneralLeaveTest, LeavesThatAreNotTheOwnGeneralsChangeNothing) {
  struct Case {
    const char* what;
    std::string payload;
    bool challenger;
  };
  const std::vector<Case> cases = {
      {"another player's general", test::CombatWire().b(3).l(8200).w(4400).str(), false},
      {"a man not in view", test::CombatWire().b(3).l(9999).w(4300).str(), false},
      {"an unknown key", test::CombatWire().b(2).w(4999).str(), false},
      {"the own challenger", test::CombatWire().b(3).l(test::CombatWorld::kOwn).w(4300).str(), true},
  };
  // The cases share one world, and each needs the own general still in place from the one before.
  for (const Case& k : cases) {
    own->General->IsChallenger = k.challenger ? 1 : 0;
    c.Send(55, k.payload);
    EXPECT_EQ(Saved(), "") << k.what;
    EXPECT_EQ(notice.shown, "") << k.what;
    EXPECT_EQ(c.w.role.GeneralMode, 1) << k.what;
    EXPECT_EQ(c.w.role.Attr59A, 5) << k.what;
  }
}

// 70000 exceeds 65535, the most a two-byte HP field holds. The notice and mode 3 come before the
// throw; the write and the general's removal would come after it, so the general is still there.
TEST_F(GeneralLeaveTest, AnHpBeyondSixteenBitsEndsTheLeaveBeforeWriting) {
  own->General->Hp = 70000;
  EXPECT_THROW(c.w.men.GeneralLeaves(c.w.men.FindManById(test::CombatWorld::kOwn), 4300), RangeError);
  EXPECT_EQ(Saved(), "");
  EXPECT_EQ(notice.shown, kFarewellNoName);
  EXPECT_EQ(c.w.role.GeneralMode, 3);
  EXPECT_EQ(own->General->Hp, 70000);
}

TEST(GeneralLeaveRecordTest, AShortOrCorruptFileIsIgnoredWithANotice) {
  test::TempInstall install;
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  GeneralLeaveRecord rec;
  rec.GeneralMode = 4;
  rec.GeneralCode = 4300;
  rec.Feeding = 1;
  const std::string good = GeneralLeave_Encode(rec);
  ASSERT_EQ(good.size(), GeneralLeaveRecord::kSize);
  // Changes one byte of the good record: 8 is the mode's low byte, 12 the food flag, 21 the
  // feeding flag.
  auto with = [&](std::size_t at, char v) { std::string s = good; s[at] = v; return s; };
  struct Case {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"a whole record", good, true},
      {"empty", "", false},
      {"one byte short", good.substr(0, 29), false},
      {"one byte long", good + "x", false},
      {"mode 7", with(8, 7), false},
      {"food flag 2", with(12, 2), false},
      {"feeding flag 2", with(21, 2), false},
  };
  for (const Case& k : cases) {
    install.Write("Save/dnpcd.dat", k.bytes);
    const auto read = GeneralLeave_ReadSaved();
    EXPECT_EQ(read.has_value(), k.valid) << k.what;
    EXPECT_EQ(test::TakePromptLines(running).size(), k.valid ? 0u : 1u) << k.what;
    if (read) {
      // Encoding the result again compares all 30 bytes at once.
      EXPECT_EQ(GeneralLeave_Encode(*read), good) << k.what;
    }
  }
}

}  // namespace
}  // namespace qel
