#include "support/practice_folk.h"

#include "support/demo_map.h"
#include "support/practice_pets.h"
#include "support/practice_world.h"

namespace qel::test {

WorldMessage World_Emote(std::uint8_t code, std::uint8_t kind, std::uint32_t actor, std::uint32_t target) {
  ByteWriter o;
  o.U8(code);
  o.U8(kind);
  o.U32(actor);
  o.U32(target);
  return {folk_code::kEmote, o.TakeString()};
}

WorldMessage World_ManState(std::uint32_t number, std::uint8_t state) {
  ByteWriter o;
  o.U8(7);
  o.U32(number);
  o.U8(state);
  return {world_code::kOwnStatus, o.TakeString()};
}

void PracticeFolk::Placed(int client, std::uint32_t now) {
  if (shows_.count(client) != 0) return;
  // The first showing is due kFirstShow after the first map load.
  shows_[client] = {now + kFirstShow - kPeriod, 3};
}

std::string PracticeFolk::Receive(int client, const std::string& message, std::uint32_t now) {
  const auto chat = World_ReadChat(message);
  if (!chat || chat->text != kWord) return {};
  const auto it = shows_.find(client);
  if (it == shows_.end()) return {};
  it->second = {now, 0};
  Play(client, it->second, now);
  return "the villagers go about their day";
}

void PracticeFolk::Step(std::uint32_t now) {
  for (auto& [client, s] : shows_) {
    // A showing that fell due starts now: the periods a player spent elsewhere are not made up
    // for one after the other.
    if (s.scene == 3 && static_cast<std::int32_t>(now - (s.start + kPeriod)) >= 0) s = {now, 0};
    Play(client, s, now);
  }
}

void PracticeFolk::Play(int client, Show& s, std::uint32_t now) {
  const auto& folk = world_.Villagers();
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (folk.size() < 2 || !p) return;
  // Away from the village the player sees none of it: the showing is over for him.
  if (p->map != DemoMapInfo::kMapNumber) return void(s.scene = 3);
  const std::uint32_t afu = folk[0].number, xiaocui = folk[1].number;
  using namespace folk_code;
  const std::uint32_t t = now - s.start;
  if (s.scene == 0) {
    Send(client, World_Emote(kLaugh, 0, afu, 0));
    Send(client, World_ManState(afu, kFarming));
    Send(client, World_ManState(xiaocui, kReading));
    Send(client, World_Emote(kHappy, 0, xiaocui, 0));
    s.scene = 1;
  }
  if (s.scene == 1 && t >= kRideAt) {
    Send(client, World_ManState(afu, kIdle));
    Send(client, World_ManState(xiaocui, kIdle));
    Send(client, World_PetRides(afu, PracticePets::kPonyKey, PracticePets::kRideSpeed));
    s.scene = 2;
  }
  if (s.scene == 2 && t >= kEndAt) {
    Send(client, World_PetDismounts(afu, PracticePets::kFootSpeed));
    s.scene = 3;
  }
}

}  // namespace qel::test
