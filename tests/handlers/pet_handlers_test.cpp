// The pet message (code 35) and the riding message (code 25) from byte fixtures: the own pet's
// record and its changes, the lists that open the pet window, the pets beside their owners, and
// getting on and off the pony.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/errors.h"
#include "handlers/combat_fixture.h"
#include "handlers/pet_handlers.h"
#include "handlers/ride_handlers.h"
#include "net/msg_sender.h"
#include "pets/horse_form.h"
#include "pets/pet_data.h"
#include "pets/pet_texts.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "support/practice_pets.h"
#include "support/practice_world.h"
#include "support/temp_install.h"
#include "ui/short_msg_form.h"
#include "world/suite.h"

namespace qel {
namespace {

using test::CombatWire;
using test::Msg;

class PetHandlersTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kOwn = test::CombatWorld::kOwn;
  static constexpr std::uint32_t kBo = 7100;
  // The practice pony and a foal of the practice pet tables.
  static constexpr std::uint16_t kPony = test::PracticePets::kPonyKey;
  static constexpr std::uint16_t kFoal = 18;
  PetHandlersTest() {
    Pet_ClearTables();
    install.Write("dat/Pets.Pdat", test::PetDataFile(test::PracticePets_Records()));
    install.Write("dat/pets.PInfo", test::PetInfoFile(test::PracticePets_Breeds()));
    own = c.w.men.GetOwnMan();
    c.w.role.MapNo = test::PracticePets::kRanchMap;
    c.w.link.Take();
  }
  ~PetHandlersTest() override {
    PetsHandle_FreeAll();
    Pet_ClearTables();
  }
  void Pets(const std::string& payload) { c.Send(35, payload); }
  std::string Prompts() const {
    std::string all;
    for (const TPromptLine& l : c.running.Lines) all += l.Text.substr(0, l.Length) + "|";
    return all;
  }

  test::TempInstall install;
  test::CombatWorld c;
  CArrayPet petMovers;
  test::ScopedGlobal<CArrayPet> petMoversScope{g_ArrayPet, &petMovers};
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_Man* own = nullptr;
};

TEST_F(PetHandlersTest, TheOwnRecordFollowsTheFullAndSingleFieldMessages) {
  test::PetRecordSpec pony = test::PracticePets::DemoPony();
  pony.nickname.clear();  // an empty nickname takes the breed name
  Pets(Msg({3}) + test::PetRecordWireBytes(pony));
  EXPECT_EQ(OwnPet.key, kPony);
  EXPECT_EQ(OwnPet.nickname, test::PracticePets_Breeds().front().name);
  EXPECT_EQ(c.w.role.CurrentPet, kPony);
  EXPECT_EQ(own->HorseCode, kPony);
  // Entries apply in order: the mood twice leaves the last; growth is 32 bits, age 16; code 26
  // carries a byte and the nickname; an unknown code is read and changes nothing.
  Pets(CombatWire().b(16).b(21).b(3).b(21).b(22).b(6).l(70000).b(3).w(400).b(26).b(0).b(4).str() + "Snow" +
       CombatWire().b(40).b(9).str());
  EXPECT_EQ(OwnPet.mood, 22);
  EXPECT_EQ(OwnPet.growth, 70000u);
  EXPECT_EQ(OwnPet.age, 400);
  EXPECT_EQ(OwnPet.nickname, "Snow");
  EXPECT_EQ(notice.Duration, 5000);
  // A feeding answer that ends early ends the message and changes nothing.
  const TPetData before = OwnPet;
  std::string shortFeed = Msg({5, 1, 90, 80});
  EXPECT_THROW(RcvPets(shortFeed), RangeError);
  EXPECT_EQ(OwnPet, before);
  // The foal grows up: key 12 becomes 312, key 105 becomes 705.
  for (auto [from, to] : {std::pair{12, 312}, std::pair{105, 705}}) {
    OwnPet.key = static_cast<std::uint16_t>(from);
    OwnPet.stageSex = 100;
    Pets(Msg({21}));
    EXPECT_EQ(OwnPet.key, to);
    EXPECT_EQ(OwnPet.stageSex, 101);
    EXPECT_EQ(c.w.role.CurrentPet, to);
  }
  // A gift of a key outside the table is refused and leaves the record.
  OwnPet = before;
  std::string gift = CombatWire().b(2).w(999).str();
  EXPECT_THROW(RcvPets(gift), RangeError);
  EXPECT_EQ(OwnPet, before);
}

TEST_F(PetHandlersTest, ThePonyFollowsOnAPetMapAndIsSentAway) {
  Pets(Msg({3}) + test::PetRecordWireBytes(test::PracticePets::DemoPony()));
  Pets(test::World_PetComesOut(kOwn, kPony, 2).payload);
  ASSERT_NE(own->Pet, nullptr);
  EXPECT_EQ(own->Pet->Code, 19128);
  EXPECT_EQ(own->Pet->Name, "");  // the follower carries no name
  EXPECT_EQ(own->PetFlag, 1);
  // The own pet goes away: it wanders off, the record is empty, and it is gone 6 s later.
  c.w.clock.Set(50000);
  Pets(Msg({24}));
  EXPECT_TRUE(own->IsPetWandering());
  EXPECT_TRUE(OwnPet.Empty());
  c.w.clock.Set(56001);
  own->UpdateFollowers(56001);
  EXPECT_EQ(own->Pet, nullptr);
  // Another player's pet comes out and is put away; nothing comes out where pets are not allowed.
  Tcs_Man& bo = c.AddMan(kBo, 1200, 1000);
  Pets(test::World_PetComesOut(kBo, 45, 0).payload);
  ASSERT_NE(bo.Pet, nullptr);
  EXPECT_EQ(bo.Pet->Code, 19045);
  Pets(test::World_PetPutAway(kBo, 9).payload);
  EXPECT_EQ(bo.Pet, nullptr);
  EXPECT_EQ(bo.Speed, 9);
  c.w.role.MapNo = 140;
  Pets(test::World_PetComesOut(kBo, 45, 0).payload);
  EXPECT_EQ(bo.Pet, nullptr);
}

// On the practice ranch every player sees every pony that is out, named: the one already there
// when a player comes, and the newcomer's own when it comes out.
TEST_F(PetHandlersTest, OnThePracticeRanchEachPonyComesOutNamedForEverybody) {
  test::PracticeWorld world;
  for (int client : {1, 2}) {
    world.Join(client);
    world.Receive(client, std::string("\x07\x04", 2), 1000);
  }
  for (int client : {1, 2}) {
    world.Receive(client, std::string("\x02\x07", 2) + test::PracticePets::kRanchWord, 1100);
    world.Receive(client, std::string("\x07\x04", 2), 1200);
  }
  const std::uint32_t first = world.FindPlayer(1)->number, second = world.FindPlayer(2)->number;
  // What each player heard of the other's pony, dispatched as the client reads it.
  std::map<int, std::vector<std::string>> heard;
  for (auto& [client, m] : world.TakeOutbox())
    if (m.code == test::pet_code::kPets && (m.payload[0] == 15 || m.payload[0] == 38)) heard[client].push_back(m.payload);
  Tcs_Man& other = c.AddMan(first, 1200, 1000);
  for (const std::string& payload : heard[2])
    if (payload.find(Tcs_MsgSender::LongToStr(first)) == 1) Pets(payload);
  ASSERT_NE(other.Pet, nullptr);
  EXPECT_EQ(other.Pet->Code, 19128);
  EXPECT_EQ(other.PetName, test::PracticePets::DemoPony().nickname);
  EXPECT_TRUE(std::any_of(heard[1].begin(), heard[1].end(), [&](const std::string& payload) {
    return payload[0] == 15 && payload.find(Tcs_MsgSender::LongToStr(second)) == 1;
  }));
}

TEST_F(PetHandlersTest, ListsOpenThePetWindowAndItsButtonsAsk) {
  c.w.role.Money = 5000;
  Pets(CombatWire().b(1).w(kPony).l(3000).w(kFoal).l(800).str());
  ASSERT_NE(g_SegaForm, nullptr);
  ASSERT_NE(g_PetsHandle, nullptr);
  EXPECT_EQ(g_PetsHandle->mode, TPetsHandle::kBuy);
  EXPECT_EQ(g_SegaForm->PriceLabel->Caption, "3000");
  EXPECT_EQ(g_SegaForm->MoneyLabel->Caption, "5000");
  EXPECT_EQ(g_SegaForm->Figure, kPony);
  // The list modes close through cancel: the close button is the care mode's.
  EXPECT_FALSE(g_SegaForm->CloseButton->Visible);
  EXPECT_TRUE(g_SegaForm->CancelButton->Visible);
  g_SegaForm->DoBtnItem_right_Click();
  EXPECT_EQ(g_PetsHandle->shownPet.key, kFoal);
  EXPECT_EQ(g_SegaForm->PriceLabel->Caption, "800");
  g_SegaForm->OkClick();
  EXPECT_EQ(c.w.link.TakeOne(), Msg({33, 2, kFoal, 0}));
  EXPECT_EQ(g_PetsHandle, nullptr);
  EXPECT_EQ(g_SegaForm, nullptr);
  // An empty boarded list is a notice; a list whose second record ends early keeps the first.
  Pets(Msg({12}));
  EXPECT_EQ(g_PetsHandle, nullptr);
  ASSERT_FALSE(notice.Lines.empty());
  test::PetRecordSpec boarded = test::PracticePets::DemoPony();
  const std::string entry = CombatWire().b(7).l(100).str() + test::PetRecordWireBytes(boarded);
  Pets(Msg({12}) + entry + entry.substr(0, 20));
  ASSERT_NE(g_PetsHandle, nullptr);
  EXPECT_EQ(g_PetsHandle->mode, TPetsHandle::kClaimPet);
  EXPECT_EQ(g_PetsHandle->count, 1);
  g_SegaForm->OkClick();
  const std::string claim = c.w.link.TakeOne();
  EXPECT_EQ(claim.substr(0, 5), Msg({33, 11, 7, kPony, 0}));
  // The claim is answered: the shown record becomes the own pet.
  Pets(Msg({13, 0}));
  EXPECT_EQ(OwnPet.key, kPony);
}

TEST_F(PetHandlersTest, GettingOnAndOffThePonyTakesAndGivesBackItsFollower) {
  Pets(Msg({3}) + test::PetRecordWireBytes(test::PracticePets::DemoPony()));
  Pets(test::World_PetComesOut(kOwn, kPony, 2).payload);
  ASSERT_NE(own->Pet, nullptr);
  c.Send(25, test::World_PetRides(kOwn, kPony, 14).payload);
  EXPECT_EQ(c.w.role.Riding, 1);
  EXPECT_EQ(c.w.role.Speed, 14);
  EXPECT_EQ(own->RideKind, 1);
  EXPECT_EQ(own->Pet, nullptr);
  c.Send(25, test::World_PetDismounts(kOwn, 8).payload);
  EXPECT_EQ(c.w.role.Riding, 0);
  EXPECT_EQ(own->RideKind, 0);
  ASSERT_NE(own->Pet, nullptr);
  EXPECT_EQ(own->Pet->Code, 19128);
  // A shared ride's refusal reason is told; one outside its list ends the message.
  c.Send(25, Msg({4, 5, 9}));
  EXPECT_NE(Prompts().find("\xC2\xF9\xA4\xE8"), std::string::npos);  // 雙方距離太遠
  std::string badReason = Msg({4, 5, 12});
  EXPECT_THROW(RcvRide(badReason), RangeError);
}

// A rider is drawn with the normal figure: getting on a horse or the war steed hides a transformation,
// getting off shows it again; a character without one keeps its drawn figure.
TEST_F(PetHandlersTest, RidingHidesATransformationUntilTheRiderGetsOff) {
  Tcs_Man& bo = c.AddMan(kBo, 1100, 1000);
  struct Ride {
    const char* name;
    std::string on, off;
  };
  const Ride rides[] = {
      {"horse", test::World_PetRides(kOwn, kPony, 14).payload, test::World_PetDismounts(kOwn, 8).payload},
      {"war steed", CombatWire().b(2).b(1).l(kOwn).b(12).str(), CombatWire().b(2).b(2).l(kOwn).b(8).b(0).b(0).b(0).str()},
  };
  for (const Ride& r : rides) {
    const int code = std::string(r.name) == "horse" ? 25 : 75;
    c.w.role.CostumeValue = 3001;
    c.w.role.Costume = 3001;
    c.ownMover.SpriteCode = 3001;
    c.Send(code, r.on);
    EXPECT_EQ(c.w.role.Costume, 0) << r.name;
    EXPECT_EQ(c.ownMover.SpriteCode, 0) << r.name;
    c.Send(code, r.off);
    EXPECT_EQ(c.w.role.Costume, 3001) << r.name;
    EXPECT_EQ(c.ownMover.SpriteCode, 3001) << r.name;
  }
  // Another character, transformed, on a horse and off again; then one without a transformation.
  bo.NpcLook = 3002;
  bo.BodyPic = 3002;
  c.Send(25, test::World_PetRides(kBo, kPony, 14).payload);
  EXPECT_EQ(bo.BodyPic, 0);
  EXPECT_EQ(bo.Mover()->SpriteCode, 0);
  c.Send(25, test::World_PetDismounts(kBo, 8).payload);
  EXPECT_EQ(bo.BodyPic, 3002);
  EXPECT_EQ(bo.Mover()->SpriteCode, 3002);
  bo.NpcLook = 0;
  bo.BodyPic = 55;
  c.Send(25, test::World_PetRides(kBo, kPony, 14).payload);
  EXPECT_EQ(bo.BodyPic, 55);
}

// The ranch's answers go to the prompt line; a foal's points open the point window with its word.
TEST_F(PetHandlersTest, TheRanchAnswersOnThePromptLine) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string{31, 1}, pet_text::kNoMare},
      {std::string{31, 2}, pet_text::kNotRipe},
      {std::string{32, 1}, pet_text::kNoFoal},
      {std::string{33, 1}, pet_text::kBreed1},
      {std::string{32, 3, 25, 0, 3, 0}, pet_text::kFoalPoints},
  };
  for (const auto& [payload, text] : cases) {
    c.running.Lines.clear();
    Pets(payload);
    EXPECT_EQ(Prompts(), text + "|") << static_cast<int>(payload[0]);
  }
  EXPECT_NE(g_AddPointForm, nullptr);
  EXPECT_EQ(FoalMode, 1);
  HorseForm_FreeFoalForm();
  FoalMode = 0;
}

}  // namespace
}  // namespace qel
