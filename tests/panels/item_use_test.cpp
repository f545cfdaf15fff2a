// Using an item of the bag: the refusals in the one order they are tried (each row of the table is
// the first refusal that applies, with every earlier one out of the way), and the double click on
// a bag cell that runs them before the use goes out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "items/item_use_gates.h"
#include "pets/pet_data.h"
#include "pets/sr_forms.h"
#include "panels/bag_fixture.h"
#include "support/practice_items.h"
#include "support/practice_steeds.h"
#include "world/fresh_manager.h"

namespace qel::item_use_chain {
namespace {

constexpr const char* kCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE\xAA\xAB\xAB~";  // 無法使用物品
constexpr const char* kChooseItem = "\xBD\xD0\xC2I\xBF\xEF\xAB\xFC\xA9w\xAA\xBA\xAA\xAB\xAB~";  // 請點選指定的物品
constexpr const char* kExpNotFull = "\xA5\xBC\xA6s\xBA\xA1\xB8g\xC5\xE7\xAD\xC8\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 未存滿經驗值無法使用
// The split before 50 keeps the digits out of the escape: \xC550 would be read as one hex number.
// The splits before the letters A to F and a to f have the same reason.
constexpr const char* kLevel50 = "\xAD\xAD\xB5\xA5\xAF\xC5" "50\xA5H\xA4W";  // 限等級50以上
constexpr const char* kNotHere = "\xA6\xB9\xA6" "a\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 此地無法使用
constexpr const char* kPlaceCannot = "\xA6\xB9\xA6" "a\xC2I\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 此地點無法使用
constexpr const char* kStateCannot = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 目前狀態無法使用
constexpr const char* kNoStamina = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA5l\xB3\xEA";  // 體力不足，無法召喚
constexpr const char* kInRace = "\xA4\xF1\xC1\xC9\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 比賽中無法使用
constexpr const char* kNoCharges = "\xA4w\xB5L\xA6\xB8\xBC\xC6\xA5i\xA5H\xA8\xCF\xA5\xCE";  // 已無次數可以使用
constexpr const char* kNoPet = "\xA7" "A\xA8S\xA6\xB3\xC3" "d\xAA\xAB";  // 你沒有寵物
constexpr const char* kPetDizzy = "\xC3" "d\xAA\xAB\xC0Y\xB7w\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 寵物頭暈中無法使用
constexpr const char* kPetAngry = "\xA5\xCD\xAE\xF0\xA4" "F,\xA4\xA3\xB7Q\xB2z\xA7" "A";  // 生氣了,不想理你
constexpr const char* kNoSteed = "\xA8\xAD\xC3\xE4\xA8S\xA6\xB3\xBE\xD4\xC3M";  // 身邊沒有戰騎
constexpr const char* kLowerMultiplier =
    "\xA5\xBF\xA8\xCF\xA5\xCE\xB0\xAA\xAD\xBF\xBC\xC6\xAA\xAB\xAB~\xA4\xA4,\xB5L\xAAk\xA6" "A\xA8\xCF\xA5\xCE\xA7"
    "C\xAD\xBF\xBC\xC6";  // 正使用高倍數物品中,無法再使用低倍數

using K = ItemUseRefusal::Kind;

// A row changes Base through set and names the refusal expected. The text is compared exactly:
// kLine and kNotice rows carry one, while kStop, kPass and kAsk rows expect it to be empty.
struct Row {
  const char* name;
  std::function<void(ItemUseState&)> set;
  K kind;
  std::string text;
};

// A living character of level 100 on an ordinary map (city 12, sub-scene 0) with a medicine.
ItemUseState Base() {
  ItemUseState s;
  s.ItemId = 31001;
  s.Hp = 100;
  s.Sp = 100;
  s.Level = 100;
  s.MapNo = 1200;
  s.SlotByte2 = 5;
  return s;
}

// Order is proved by rows that break two rules at once and expect the earlier one. A dice table
// with a busy figure gives the line and not the silent stop, so the table comes first; a busy
// figure using 65144 stops silently, so that item's own refusal comes later. Stamina 49 on map
// 1230 gives the stamina notice, and 50 there gets as far as the place notice. A new gate needs
// such a row against its neighbours.
TEST(ItemUseChain, EachRowIsTheFirstRefusalThatApplies) {
  const Row rows[] = {
      {"plain medicine passes", [](ItemUseState&) {}, K::kPass, ""},
      {"blank cell before all", [](ItemUseState& s) { s.Blank = true; s.Dead = true; }, K::kStop, ""},
      {"dead stops silently", [](ItemUseState& s) { s.Dead = true; s.CanOpenItemWindow = false; }, K::kStop, ""},
      {"dead revival item goes on to its own test", [](ItemUseState& s) { s.Dead = true; s.ItemId = 65030; },
       K::kPass, ""},
      {"alive revival item", [](ItemUseState& s) { s.ItemId = 65030; }, K::kLine, kCannotUse},
      {"window slot taken", [](ItemUseState& s) { s.CanOpenItemWindow = false; s.SceneType = 7; }, K::kLine,
       kCannotUse},
      {"dice table", [](ItemUseState& s) { s.SceneType = 7; s.ManBusy = true; }, K::kLine, kCannotUse},
      {"busy figure", [](ItemUseState& s) { s.ManBusy = true; s.ItemId = 65144; }, K::kStop, ""},
      {"resting", [](ItemUseState& s) { s.RestingState = 2; }, K::kStop, ""},
      {"designation cursor", [](ItemUseState& s) { s.DesignationCursor = true; s.ItemId = 65144; }, K::kLine,
       kChooseItem},
      {"designation cursor lets its items through", [](ItemUseState& s) { s.DesignationCursor = true; s.ItemId = 65313; },
       K::kPass, ""},
      {"65144 never", [](ItemUseState& s) { s.ItemId = 65144; }, K::kLine, kCannotUse},
      {"unfilled experience", [](ItemUseState& s) { s.ItemId = 30005; s.Level = 1; }, K::kLine, kExpNotFull},
      {"experience item below 50", [](ItemUseState& s) { s.ItemId = 30006; s.Level = 49; }, K::kLine, kLevel50},
      {"map 5155 refuses the teleport before the place", [](ItemUseState& s) { s.ItemId = 65008; s.MapNo = 5155;
         // HeldPose would give a notice with kStateCannot, so the kNotHere line shows that the map
         // test is earlier.
         s.HeldPose = true; }, K::kLine, kNotHere},
      {"held pose before the place", [](ItemUseState& s) { s.ItemId = 65008; s.HeldPose = true; s.MapNo = 1217; },
       K::kNotice, kStateCannot},
      {"teleport refused in sub-scene 17", [](ItemUseState& s) { s.ItemId = 65008; s.MapNo = 1217; }, K::kNotice,
       kPlaceCannot},
      {"special map allows what the list refuses",
       [](ItemUseState& s) {
         s.ItemId = 65008;
         s.MapNo = 1217;
         // Returning true makes the callback's flag decide in place of the usual list: map 1217
         // refuses 65008 two rows up, and with the flag true it passes.
         s.SpecialMap = [](int map, int k, bool& flag) { flag = true; return map == 1217 && k == 1; };
       },
       K::kPass, ""},
      {"special map with its flag clear refuses",
       [](ItemUseState& s) {
         s.ItemId = 65008;
         // The map is Base's 1200 here. The callback claims it with the flag false, which gives
         // the same notice as a refused place.
         s.SpecialMap = [](int, int k, bool& flag) { flag = false; return k == 1; };
       },
       K::kNotice, kPlaceCannot},
      {"summon with stamina 49", [](ItemUseState& s) { s.ItemId = 51914; s.Sp = 49; s.MapNo = 1230; }, K::kNotice,
       kNoStamina},
      {"summon with stamina 50 in sub-scene 30", [](ItemUseState& s) { s.ItemId = 51914; s.Sp = 50; s.MapNo = 1230; },
       K::kNotice, kPlaceCannot},
      {"summon in sub-scene 0", [](ItemUseState& s) { s.ItemId = 51914; s.Sp = 50; }, K::kPass, ""},
      {"steed item in the race", [](ItemUseState& s) { s.ItemClass = 223; s.MapNo = 5110; }, K::kNotice, kInRace},
      {"charges used up after the place", [](ItemUseState& s) { s.ItemId = 65238; s.SlotByte2 = 0; }, K::kNotice,
       kNoCharges},
      {"pet item without a pet", [](ItemUseState& s) { s.ItemClass = 201; s.ItemId = 31300; }, K::kLine, kNoPet},
      {"dizzy pet takes only its cures",
       [](ItemUseState& s) { s.ItemClass = 201; s.ItemId = 31204; s.HasPet = true; s.PetAilment = 1; s.PetMood = 9; },
       K::kLine, kPetDizzy},
      {"dizzy pet cured",
       [](ItemUseState& s) { s.ItemClass = 201; s.ItemId = 31218; s.HasPet = true; s.PetAilment = 1; s.PetMood = 9; },
       K::kPass, ""},
      {"angry pet refuses other pet items",
       [](ItemUseState& s) { s.ItemClass = 203; s.ItemId = 31300; s.HasPet = true; s.PetMood = 5; s.PetName = "Pony"; },
       K::kLine, std::string("Pony") + kPetAngry},
      {"angry pet still takes class 204 from the bag",
       [](ItemUseState& s) { s.ItemClass = 204; s.ItemId = 31300; s.HasPet = true; s.PetMood = 5; s.PetName = "Pony"; },
       K::kPass, ""},
      {"steed item without a steed", [](ItemUseState& s) { s.ItemClass = 223; }, K::kLine, kNoSteed},
      {"lower multiplier refused", [](ItemUseState& s) { s.ItemId = 57030; s.EffectActive[1] = true;
         // The running value 3 is the same in three rows: 57030 counts as lower and is refused,
         // 65258 as equal and passes, 65260 as higher and has to be asked about.
         s.EffectValue[1] = 3; }, K::kLine, kLowerMultiplier},
      {"equal multiplier used", [](ItemUseState& s) { s.ItemId = 65258; s.EffectActive[1] = true;
         s.EffectValue[1] = 3; }, K::kPass, ""},
      {"higher multiplier asks", [](ItemUseState& s) { s.ItemId = 65260; s.EffectActive[1] = true;
         s.EffectValue[1] = 3; }, K::kAsk, ""},
      {"multiplier level test before the comparison", [](ItemUseState& s) { s.ItemId = 65258; s.Level = 49;
         // With 5 running, 65258 would also be refused as the lower one, since it equals 3. The
         // level line shows that the level is tested first.
         s.EffectActive[1] = true; s.EffectValue[1] = 5; }, K::kLine, kLevel50},
  };
  for (const Row& row : rows) {
    ItemUseState s = Base();
    row.set(s);
    const ItemUseRefusal r = ItemUse_FirstRefusal(s);
    EXPECT_EQ(r.kind, row.kind) << row.name;
    EXPECT_EQ(r.text, row.text) << row.name;
  }
}

TEST(ItemUseChain, DesignationRefusalRestoresTheDefaultCursor) {
  ItemUseState s = Base();
  s.DesignationCursor = true;
  // The wish to restore the cursor travels in the result, beside kind and text, for the caller to
  // carry out.
  EXPECT_TRUE(ItemUse_FirstRefusal(s).defaultCursor);
}

// Runs the gates through the bag window: a double click on a grid cell takes the character and the
// bag from w and ends as a request in w.link, a line in the prompt, or nothing at all.
class BagUse : public ::testing::Test {
 protected:
  test::BagWorld w;
  void UseCell(int row, int column) {
    // The grid is refreshed first so that the cells show what Fill put in the bag. Rows and
    // columns count from 0 but bag positions from 1: cell 0, 0 sends position 1.
    w.bag.RefreshGrid();
    w.bag.GridPicture(row, column)->DoDblClick();
  }
};

TEST_F(BagUse, DoubleClickSendsThePlainUseOfOnePieceOfAStack) {
  w.role.Hp = 10;
  w.Fill({{31001, 0, 7, 7, 9, 2}});
  UseCell(0, 0);
  const std::string sent = w.link.TakeOne();
  ASSERT_GE(sent.size(), 8u);
  // The length 7 is given because the literal holds zero bytes; without it the string would end
  // after four. 0x13 is message 19, and 19 79 is 0x7919, or 31001, low byte first. The slot holds
  // 7 and the request 1.
  EXPECT_EQ(sent.substr(0, 7), std::string("\x13\x01\x19\x79\x00\x01\x00", 7));  // one piece of item 31001
  EXPECT_EQ(static_cast<unsigned char>(sent[7]), 1u);                           // bag position 1
}

TEST_F(BagUse, RefusedDoubleClickShowsItsLineAndSendsNothing) {
  w.role.Hp = 10;
  w.Fill({{65144, 1, 1, 1, 9}});
  UseCell(0, 0);
  EXPECT_EQ(w.LastPrompt(), kCannotUse);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(BagUse, DeadCharacterAndEmptyCellSendNothing) {
  w.Fill({{31001, 0, 7, 7, 9, 2}});
  w.role.State = 16;
  UseCell(0, 0);
  UseCell(0, 3);
  EXPECT_TRUE(w.link.Take().empty());
  // Death stops the use without a line, so the prompt must be empty too; that tells a silent stop
  // from a refusal with text.
  EXPECT_EQ(w.LastPrompt(), "");
}

// The gates judge the character as it stands: its rest, its drink, its pet.
TEST_F(BagUse, TheGatesReadTheCharactersOwnState) {
  constexpr const char* kDrunk = "\xA7\xDA\xB3\xDC\xBEK\xC5o!";  // 我喝醉囉!
  constexpr const char* kAngry = "\xA5\xCD\xAE\xF0\xA4" "F,\xA4\xA3\xB7Q\xB2z\xA7" "A";  // 生氣了,不想理你
  // OwnPet is global. The destructor puts the old value back when the test ends, so the pet set up
  // here does not reach other tests.
  struct PetKeeper {
    TPetData saved = OwnPet;
    ~PetKeeper() { OwnPet = saved; }
  } keep;
  w.role.Hp = 10;
  w.role.MapNo = 100;
  w.Fill({{31001, 0, 7, 7, 9, 2}, {53023, 0, 1, 1, 9, 2}, {31101, 0, 5, 5, 9, 2, 0, 201}});
  w.role.WorkMode = 2;  // resting: nothing at all
  UseCell(0, 0);
  EXPECT_TRUE(w.link.Take().empty());
  // The rest has to end first: it stops the use silently and would hide the drunk line.
  w.role.WorkMode = 0;
  w.role.DrunkUntil[0] = 5000;
  UseCell(0, 1);
  EXPECT_EQ(w.LastPrompt(), kDrunk);
  EXPECT_TRUE(w.link.Take().empty());

  // Starting from an empty record leaves the pet without an ailment, so its mood decides: 5 is
  // refused with the pet's name before the line, and 80 passes.
  OwnPet = {};
  OwnPet.key = 3;
  OwnPet.nickname = "Pony";
  OwnPet.mood = 5;
  UseCell(0, 2);
  EXPECT_EQ(w.LastPrompt(), std::string("Pony") + kAngry);
  EXPECT_TRUE(w.link.Take().empty());
  OwnPet.mood = 80;  // a happy pet takes its food
  // Without this the angry line would still be the last prompt and the check for an empty one
  // would fail.
  w.prompt.Lines.clear();
  UseCell(0, 2);
  EXPECT_EQ(w.LastPrompt(), "");
  EXPECT_FALSE(w.link.Take().empty());
}

// A steed item wants the steed at its owner's side as the steed's own record says (its first
// byte); the confirmed use plays the steed item's effect on the own character.
TEST_F(BagUse, SteedItemsWantTheSteedThatItsRecordPutsAtTheSide) {
  Tcs_MsgRcvCtrl rcv;
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  struct Pages {
    ~Pages() { SRForms_FreeAll(); }
  } pages;
  // The steed arrives as message 75 through the receiver and not by setting fields of the role, so
  // the test also covers the step from the record to what the gate reads.
  const auto steedRecord = [&](std::uint8_t atSide) {
    test::SteedRecordSpec steed = test::PracticeSteeds::DemoSteed();
    steed.atSide = atSide;
    rcv.Dispatch(75, test::World_OwnSteed(steed).payload);
  };
  w.role.Hp = 10;
  w.items.Add(56412, 223, 219);
  w.Fill({{56412, 0, 1, 1, 9, 2, 0, 223}});
  w.role.Bag[0].Effects[0].Kind = 219;  // the table's first effect, copied with the item

  steedRecord(0);
  UseCell(0, 0);
  EXPECT_EQ(w.LastPrompt(), kNoSteed);
  EXPECT_TRUE(w.link.Take().empty());

  steedRecord(1);
  w.prompt.Lines.clear();
  UseCell(0, 0);
  EXPECT_EQ(w.LastPrompt(), "");
  const std::string sent = w.link.TakeOne();
  ASSERT_GE(sent.size(), 8u);
  EXPECT_EQ(sent.substr(0, 4), std::string("\x13\x01\x5C\xDC", 4));
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(sent[i]); };
  // The confirmation repeats bytes 4 to 7 of the request, the last three record bytes and the bag
  // position, so it confirms the very item that was sent.
  rcv.Dispatch(20, test::World_UseConfirmed(56412, at(4), at(5), at(6), at(7)).payload);
  EXPECT_EQ(effects.Count, 1);
}

}  // namespace
}  // namespace qel::item_use_chain
