/*
 * Applies incoming riding messages to the own role record and to the character's object on the
 * map, two holders of riding state that are updated separately because either may be absent.
 * RcvRide takes a sub-code off the front of the payload and hands the rest to a reader that
 * consumes its fields in turn, so the order of the reads is the layout of the message. Getting on
 * and getting off both end by hiding or restoring a transformation. A shared ride begins with a
 * question to the player, whose answer returns through AnswerRideInvite, and later messages tie or
 * untie the pair.
 */
#include "handlers/ride_handlers.h"

#include <array>

#include "events/event_manager.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/my_status_form.h"
#include "panels/running_form.h"
#include "render/role.h"
#include "world/man.h"
#include "world/player_manager.h"

namespace qel {

namespace {

// 已騎上坐騎...
constexpr const char* kRideOn = "\xA4w\xC3M\xA4W\xA7\xA4\xC3M...";
// 邀請你一起共乘
constexpr const char* kInvites = "\xC1\xDC\xBD\xD0\xA7" "A\xA4@\xB0_\xA6@\xAD\xBC";
// 拒絕與你共乘
constexpr const char* kRideRefuses = "\xA9\xDA\xB5\xB4\xBBP\xA7" "A\xA6@\xAD\xBC";
// 未乘坐座騎無法共乘
constexpr const char* kShare1 = "\xA5\xBC\xAD\xBC\xA7\xA4\xAEy\xC3M\xB5L\xAAk\xA6@\xAD\xBC";
// 對方目前共乘中
constexpr const char* kShare2 = "\xB9\xEF\xA4\xE8\xA5\xD8\xAB" "e\xA6@\xAD\xBC\xA4\xA4";
// 重覆要求共乘
constexpr const char* kShare3 = "\xAD\xAB\xC2\xD0\xADn\xA8" "D\xA6@\xAD\xBC";
// 目前狀態無法共乘
constexpr const char* kShare4 = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA6@\xAD\xBC";
// 無此玩家
constexpr const char* kShare5 = "\xB5L\xA6\xB9\xAA\xB1\xAE" "a";
// 玩家不在線上
constexpr const char* kShare6 = "\xAA\xB1\xAE" "a\xA4\xA3\xA6" "b\xBDu\xA4W";
// 裝肖咧，對方沒邀你共乘啦
constexpr const char* kShare7 = "\xB8\xCB\xA8v\xAB\xA8\xA1" "A\xB9\xEF\xA4\xE8\xA8S\xC1\xDC\xA7" "A\xA6@\xAD\xBC\xB0\xD5";
// 不在同場景，無法共乘
constexpr const char* kShare8 = "\xA4\xA3\xA6" "b\xA6P\xB3\xF5\xB4\xBA\xA1" "A\xB5L\xAAk\xA6@\xAD\xBC";
// 雙方距離太遠
constexpr const char* kShare9 = "\xC2\xF9\xA4\xE8\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7";
// 安交中，無法共乘
constexpr const char* kShare10 = "\xA6w\xA5\xE6\xA4\xA4\xA1" "A\xB5L\xAAk\xA6@\xAD\xBC";
// 黃人狀態無法共乘
constexpr const char* kShare11 = "\xB6\xC0\xA4H\xAA\xAC\xBA" "A\xB5L\xAAk\xA6@\xAD\xBC";

// Stored both as the role's Riding and as the man's RideKind; Dismounts puts 0 in both.
constexpr std::uint8_t kRideHorse = 1;
constexpr int kRideEffectA = 1132, kRideEffectB = 1136;

void TakeOffWeapons() {
  if (g_ItemForm2) g_ItemForm2->TakeOffWeaponSets();
}

}  // namespace

// CostumeValue and NpcLook are only read here, so they keep the figure throughout the ride. With
// CostumeValue 120, getting on writes 0 to Costume and getting off writes 120 back.
void Ride_TransformationOnMount(std::uint32_t number, Tcs_Man* man, bool mounting) {
  if (Rcv_IsOwn(number) && g_Role->CostumeValue != 0) {
    const auto figure = static_cast<std::uint16_t>(mounting ? 0 : g_Role->CostumeValue);
    g_Role->Costume = figure;
    if (g_OwnMover) g_OwnMover->SpriteCode = figure;
  }
  if (!man || man->NpcLook == 0) return;
  const std::int32_t figure = mounting ? 0 : man->NpcLook;
  man->BodyPic = figure;
  // The own sprite is left to the block above, which takes its figure from the role record and not
  // from NpcLook.
  if (CRole* mover = man->Mover(); mover && !Rcv_IsOwn(number)) mover->SpriteCode = figure;
}

namespace {

void Mounts(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint16_t pet = Msg_ReadWord(payload);
  const std::uint8_t speed = Msg_ReadByte(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  if (Rcv_IsOwn(number)) {
    g_Role->SetCurrentPet(pet);
    g_Role->Riding = kRideHorse;
    g_Role->Speed = speed;
    // Without an own man on the map the role's direction stays as it was.
    if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) g_Role->Direction = own->GetMountDirection();
  }
  if (man) {
    man->HorseCode = pet;
    man->RideKind = kRideHorse;
    man->SetDirection(man->GetMountDirection());
    man->Speed = speed;
    man->SyncMoverLook();
    man->ShowPet();
  }
  Ride_TransformationOnMount(number, man, true);
}

// The weapon sets come off while Riding still holds its mounted value. HorseCode stays as Mounts
// set it; only RideKind tells that the man is on foot.
void Dismounts(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint8_t speed = Msg_ReadByte(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  if (Rcv_IsOwn(number)) {
    TakeOffWeapons();
    if (g_MyStatusForm) {
      g_MyStatusForm->RemoveEffectIcon(kRideEffectA);
      g_MyStatusForm->RemoveEffectIcon(kRideEffectB);
    }
    g_Role->Riding = 0;
    g_Role->Speed = speed;
  }
  if (man) {
    man->RideKind = 0;
    man->Speed = static_cast<std::int32_t>(speed);
    man->SyncMoverLook();
    man->ShowPet();
  }
  Ride_TransformationOnMount(number, man, false);
}

void SetManShare(std::uint32_t number, std::uint8_t role, std::int32_t partner) {
  if (Tcs_Man* man = Rcv_FindMan(number)) man->SetRideShare(role, partner);
}

// The pair of a shared ride; mode 0 with partner 0 ends it.
void SharePair(std::uint32_t carrier, std::uint32_t passenger, bool starts) {
  // Each side stores its part and the other's number. When carrier 500 takes passenger 700, 500
  // gets (1, 700) and 700 gets (2, 500); at the end both get (0, 0).
  const std::uint8_t carry = starts ? 1 : 0, ride = starts ? 2 : 0;
  const auto partnerOf = [starts](std::uint32_t n) { return starts ? static_cast<std::int32_t>(n) : 0; };
  if (Rcv_IsOwn(carrier)) g_Role->SetRideShare(carry, partnerOf(passenger));
  else if (Rcv_IsOwn(passenger)) g_Role->SetRideShare(ride, partnerOf(carrier));
  SetManShare(carrier, carry, partnerOf(passenger));
  SetManShare(passenger, ride, partnerOf(carrier));
}

void Share(std::string& payload) {
  static constexpr std::array<const char*, 11> kReasons = {kShare1, kShare2, kShare3, kShare4,  kShare5, kShare6,
                                                           kShare7, kShare8, kShare9, kShare10, kShare11};
  const std::uint8_t mode = Msg_ReadByte(payload);
  switch (mode) {
    case 1: {
      const std::uint32_t inviter = Rcv_ReadCharNo(payload);
      if (g_EventManager && g_EventManager->IsBusy() && g_MsgSender) g_MsgSender->SendRideShare(2, inviter, 2);
      // The question shows the inviter's name, so it is asked only when the player list yields an
      // entry.
      const int i = g_PlayerManager ? g_PlayerManager->FindPlayerById(inviter) : -1;
      const Tcs_Player* p = g_PlayerManager ? g_PlayerManager->GetPlayer(i) : nullptr;
      if (p && g_RunningForm)
        g_RunningForm->AskWithValue("<" + p->Name + ">" + kInvites, static_cast<std::int32_t>(inviter), AnswerRideInvite, 0);
      break;
    }
    case 2:
    case 4: {
      // Declarators are initialised from left to right, so the carrier is read first; swapping the
      // two names would swap the parts of the pair.
      const std::uint32_t carrier = Rcv_ReadCharNo(payload), passenger = Rcv_ReadCharNo(payload);
      SharePair(carrier, passenger, mode == 2);
      break;
    }
    // The rest of the payload is the name itself, without a length byte.
    case 3: Rcv_Prompt("<" + payload + ">" + kRideRefuses); break;
    case 5: {
      const int reason = Msg_ReadByte(payload);
      // Reasons count from 1: reason 1 takes kReasons[0] and reason 11 the last text, while 0 or
      // 12 throws before the array is indexed.
      if (reason < 1 || reason > static_cast<int>(kReasons.size())) throw RangeError("ride share reason " + std::to_string(reason));
      Rcv_Prompt(kReasons[static_cast<std::size_t>(reason - 1)]);
      break;
    }
    default: break;
  }
}

}  // namespace

void AnswerRideInvite(bool yes, std::int32_t inviter) {
  if (g_MsgSender) g_MsgSender->SendRideShare(2, inviter, yes ? 1 : 2);
}

void RcvRide(std::string& payload) {
  // The readers below use g_Role without testing it, so this check has to come before the
  // dispatch.
  if (!g_Role) return;
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1:
      // Sub-code 1 sets the current pet and prompts, but leaves Riding and Speed to sub-code 2.
      TakeOffWeapons();
      g_Role->SetCurrentPet(Msg_ReadWord(payload));
      Rcv_Prompt(kRideOn);
      break;
    case 2: Mounts(payload); break;
    case 3: Dismounts(payload); break;
    case 4: Share(payload); break;
    default: break;
  }
}

void InstallRideHandlers(Tcs_MsgRcvCtrl& dispatcher) { dispatcher.SetHandler(25, RcvRide); }

}  // namespace qel
