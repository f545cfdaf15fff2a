// The war-steed message's skills (code 75, 1/6..1/11) and the steeds' fights on the map (6/1..6/10).
#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "events/general_news_form.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/movement_rules.h"
#include "handlers/handler_util.h"
#include "handlers/war_steed.h"
#include "handlers/war_steed_texts.h"
#include "maps/zoom_map.h"
#include "net/msg_fields.h"
#include "panels/my_status_form.h"
#include "pets/special_ride.h"
#include "pets/sr_texts.h"
#include "pets/sr_forms.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "ui/menu_handler.h"
#include "world/act_toward.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/npc_manager.h"

namespace qel {

namespace {

constexpr std::int32_t kRangeX = 400, kRangeY = 300;
constexpr int kScoutSkill = 27;

bool IsLasting(int skill) {
  for (int n : steed_text::kLastingSkills)
    if (n == skill) return true;
  return false;
}

int ReadSkill(std::string& payload) {
  const int skill = Msg_ReadByte(payload);
  if (skill < 1 || skill > 32) throw RangeError("steed skill " + std::to_string(skill));
  return skill;
}

std::string SkillName(int skill) { return sr_text::kCommonSkillNames[static_cast<std::size_t>(skill - 1)]; }

bool InView(const Tcs_Man& man) {
  return g_Role && std::abs(man.X - g_Role->PosX) <= kRangeX && std::abs(man.Y - g_Role->PosY) <= kRangeY;
}

void Effect(Tcs_Man* man, std::int32_t effect, std::uint8_t option) {
  if (man && g_ManManager) g_ManManager->StartEffectOnMan(man->CharId, effect, option, 0);
}

// The scouting skill: the own figure stops where the server last had it and the city information
// board opens, when the board's window slot may open.
void SteedScout() {
  if (!Ui_CanOpenWindow(TK_GeneralNewsform::kWindowSlot)) return Rcv_Prompt(steed_text::kNoOtherWindow);
  g_Role->ClearTarget();
  if (g_OwnMover) g_OwnMover->SetPos({g_Role->ConfirmedPos.X, g_Role->ConfirmedPos.Y}, g_OwnMover->Direction, 0);
  TK_GeneralNewsform::ShowBoard();
}

// 1/6: a steed skill starts.
void SkillStarts(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int skill = ReadSkill(payload);
  const bool own = Rcv_IsOwn(owner);
  if (own) {
    std::string text = steed_text::kSkillStart + SkillName(skill);
    if (skill == 26) {
      text += steed_text::kHpUp;
    } else if (skill == 30) {
      text += steed_text::kMoveUp;
    } else {
      text += ">";
    }
    Rcv_Prompt(text);
    if (IsLasting(skill)) {
      g_Role->Steed.SkillActive(skill) = 1;
      if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(SteedSkill_Icon(skill));
    }
    if (skill == kScoutSkill) SteedScout();
  }
  Tcs_Man* man = Rcv_FindMan(owner);
  if (!man || skill >= 30) return;
  const bool near = InView(*man);
  switch (skill) {
    case 1:
    case 2:
    case 4:
      if (own) g_Role->Steed.SkillActive(skill) = 1;
      if (near) Effect(man, skill == 1 ? 41019 : skill == 2 ? 41018 : 41028, skill == 4 ? 10 : 5);
      break;
    case 5:
    case 8:
      if (own) SRForms_HidePage(2);
      if (near) Effect(man, 43016, 10);
      break;
    case 17:
      if (own) g_Role->Steed.SkillActive(skill) = 1;
      Effect(man, 41023, 5);
      break;
    case 24:
      if (near) Effect(man, 41017, 5);
      break;
    case 25:
      Effect(man, 41019, 5);
      break;
    case 29:
      if (own) g_Role->LightValue = 9;
      break;
    default: {
      static constexpr std::pair<int, std::int32_t> kEffects[] = {{10, 41026}, {11, 41021}, {13, 70129},
                                                                  {14, 70132}, {15, 41022}, {16, 80030},
                                                                  {18, 41024}, {19, 41027}, {20, 41025}};
      for (const auto& [n, effect] : kEffects)
        if (n == skill && near) Effect(man, effect, 5);
    }
  }
}

// 1/7: a steed skill ends.
void SkillEnds(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int skill = ReadSkill(payload);
  if (!Rcv_IsOwn(owner)) return;
  if (IsLasting(skill) && g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(SteedSkill_Icon(skill));
  g_Role->Steed.SkillActive(skill) = 0;
  Rcv_Prompt(steed_text::kSkillEnd + SkillName(skill) + ">");
  if (skill == 4) {
    if (g_ManManager) g_ManManager->SetManHidden(owner, 0);
    if (Tcs_Man* own = Rcv_FindMan(owner); own && own->WarSteed) own->WarSteed->SetInvisible(false);
  } else if (skill == 26) {
    Rcv_Prompt(steed_text::kGooseEnd);
  } else if (skill == 29) {
    g_Role->LightValue = 0;
  }
}

// 1/8: a battle skill is used; the owner hears its name.
void BattleSkill(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int slot = Msg_ReadByte(payload);
  const int targetKind = Msg_ReadByte(payload);
  if (targetKind == 1 || targetKind == 2) Msg_ReadLong(payload);
  Tcs_Man* man = Rcv_FindMan(owner);
  if (man && !InView(*man)) return;
  const int kind = man ? man->SteedKind : (Rcv_IsOwn(owner) ? g_Role->Steed.kind : 0);
  const int entry = (kind - 1) * 6 + slot;
  if (entry < 1 || entry > 60 || slot < 1 || slot > 6) throw RangeError("battle skill " + std::to_string(entry));
  if (Rcv_IsOwn(owner)) Rcv_Prompt(steed_text::kSkillStart + std::string(sr_text::kBattleSkillNames[static_cast<std::size_t>(entry - 1)]) + ">");
}

// 1/9: the steeds' attack motions.
void AttackMotions(std::string& payload) {
  for (int n = Msg_ReadByte(payload); n > 0; --n) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    Tcs_Man* man = Rcv_FindMan(number);
    for (int m = Msg_ReadByte(payload); m > 0; --m) {
      if (Msg_ReadByte(payload) != 1) continue;
      const std::uint8_t pose = Msg_ReadByte(payload);
      CRole* sprite = man && man->WarSteed ? man->WarSteed->Sprite() : nullptr;
      if (!sprite) continue;
      const int kind = man->SteedKind;
      const std::int32_t effect = kind >= 1 && kind <= 6 ? 81000 + 10 * kind
                                  : kind == 7            ? 81271
                                  : kind == 8            ? 81272
                                  : kind == 9            ? 81319
                                  : kind == 10           ? 81320
                                                         : 81271;
      if (g_ManManager) g_ManManager->ApplyEffectToMan(number, effect, 0);
      sprite->SetAction(pose);
    }
  }
}

// 1/11: a battle buff of the own steed ends.
void BuffEnds(std::string& payload) {
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  const int code = Msg_ReadByte(payload);
  if (!Rcv_IsOwn(owner)) return;
  Tmo_SRData& r = g_Role->Steed;
  struct Row {
    int code, flag, nameEntry, state;
  };
  // Names by battle-skill entry ((kind - 1) * 6 + n).
  static constexpr Row kRows[] = {{4, 5, 35, 15}, {9, 3, 3, 1},   {11, 5, 5, 0},  {12, 4, 10, 0},
                                  {13, 3, 15, 0}, {14, 5, 17, 0}, {15, 3, 21, 0}, {19, 5, 0, 0}};
  int flag = 0, entry = 0, state = 0;
  for (const Row& row : kRows)
    if (row.code == code) flag = row.flag, entry = row.nameEntry, state = row.state;
  if (code == 10) flag = 4, entry = r.kind == 10 ? 58 : 4;
  if (code == 16) flag = 5, entry = r.kind == 10 ? 59 : 23;
  if (code == 17) flag = r.kind == 9 ? 3 : 5, entry = r.kind == 7 ? 41 : r.kind == 9 ? 53 : 29;
  if (code == 18) flag = 5, entry = r.kind == 9 ? 51 : 47, state = r.kind == 9 ? 14 : 13;
  if (flag == 0) return;
  r.BattleActive(flag) = 0;
  Rcv_Prompt(entry == 0 ? std::string(steed_text::kBuffGone)
                        : "<" + std::string(sr_text::kBattleSkillNames[static_cast<std::size_t>(entry - 1)]) + ">" + steed_text::kBuffGone);
  if (state) WarSteed_State(2, state);
}

// ---- Group 6: the steeds' fights ----

void SetFightState(Tcs_Man& man, int state) {
  man.SteedFightStates[static_cast<std::size_t>(state)] = 2;
  if (man.WarSteed) man.WarSteed->ActionFlags[static_cast<std::size_t>(state)] = 2;
}

void Fight(int sub, std::string& payload) {
  if (sub == 3) {
    const std::uint16_t key = Msg_ReadWord(payload);
    const std::int32_t nx = Msg_ReadWord(payload), ny = Msg_ReadWord(payload);
    const std::uint32_t target = Rcv_ReadCharNo(payload);
    const std::int32_t tx = Msg_ReadWord(payload), ty = Msg_ReadWord(payload);
    Tcs_Man* man = Rcv_FindMan(target);
    if (!g_NpcManager) return;
    if (man && man->WarSteed) {
      g_NpcManager->NpcAttacksSteed(g_ManManager->FindManById(target), key, nx, ny, tx, ty);
      if (!man->IsOwn()) man->WarSteed->PlaceAt(tx, ty);
    } else {
      g_NpcManager->NpcAttacks(key, target, tx, ty, nx, ny);
    }
    return;
  }
  if (sub == 10) {
    static constexpr int kStates[] = {3, 2, 4, 7, 9, 11, 5, 8, 12, 10, 6};
    const int code = Msg_ReadByte(payload);
    if (code < 1 || code > 11) throw RangeError("steed state code " + std::to_string(code));
    WarSteed_State(2, kStates[code - 1]);
    return;
  }
  if (sub == 7) {
    const int mode = Msg_ReadByte(payload);
    if (mode != 1 && mode != 2) return;
    std::string peek = payload;
    Tcs_Man* man = Rcv_FindMan(Rcv_ReadCharNo(peek));
    if (man && man->WarSteed) {
      man->WarSteed->ShowSkillResult(payload, mode);
    } else if (g_Role) {
      g_Role->ApplySteedAction(payload, mode);
    }
    return;
  }
  if (sub == 8) {
    const std::uint32_t attacker = Rcv_ReadCharNo(payload);
    const std::int32_t ax = Msg_ReadWord(payload), ay = Msg_ReadWord(payload);
    const std::uint32_t victim = Rcv_ReadCharNo(payload);
    const std::int32_t vx = Msg_ReadWord(payload), vy = Msg_ReadWord(payload);
    if (Rcv_IsOwn(victim)) Role_FollowCarrier(static_cast<std::int32_t>(attacker), 1);
    if (g_Role && (Rcv_IsOwn(attacker) || Rcv_IsOwn(victim))) g_Role->SteedCommand.CommandStamp2 = GameClock::Now();
    if (Rcv_IsOwn(victim)) g_Role->RememberAttacker(static_cast<std::int32_t>(attacker));
    if (Rcv_IsOwn(attacker)) {
      g_Role->SteedCommand.CommandFlag = 0;
      g_Role->SteedCommand.CommandStamp = 0;
    }
    Tcs_Man* a = Rcv_FindMan(attacker);
    Tcs_Man* v = Rcv_FindMan(victim);
    if (a && v) {
      const int state = v->WarSteed ? Tmo_SpecialRide::kSteedState : Tmo_SpecialRide::kManState;
      SetFightState(*a, state);
      if (a->IsOwn() && !a->WarSteed) (state == Tmo_SpecialRide::kSteedState ? g_Role->SteedCommand.SteedTargetMark : g_Role->SteedCommand.ManTargetMark) = 2;
    }
    if (a && a->WarSteed && !a->IsOwn()) a->WarSteed->PlaceAt(ax, ay);
    if (v && v->WarSteed && !v->IsOwn()) v->WarSteed->PlaceAt(vx, vy);
    Act_ManToMan(static_cast<std::int32_t>(attacker), static_cast<std::int32_t>(victim), 0);
    return;
  }
  const std::uint32_t owner = Rcv_ReadCharNo(payload);
  Tcs_Man* man = Rcv_FindMan(owner);
  if (!man) return;
  Tmo_SpecialRide* steed = man->WarSteed;
  const bool own = man->IsOwn();
  switch (sub) {
    case 1: {
      if (own && g_Role) {
        g_Role->SteedCommand.CommandFlag = 0;
        g_Role->SteedCommand.CommandStamp = 0;
      }
      if (steed) {
        steed->StartNpcAttack(payload);
        steed->ActionFlags[Tmo_SpecialRide::kNpcState] = 2;
      } else {
        Msg_ReadWord(payload);
        Msg_ReadWord(payload);
        Msg_ReadWord(payload);
        const std::int32_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
        man->SteedFightStates[Tmo_SpecialRide::kNpcState] = 2;
        Man_SetFollowTarget(2, static_cast<std::int32_t>(owner), 0, x, y);
        Act_RoleToPointQuiet(static_cast<std::int32_t>(owner), x, y, 0, true, 1);
        if (own && g_Role) g_Role->SteedCommand.NpcTargetMark = 2;
      }
      break;
    }
    case 2:
      if (steed) {
        steed->StopAndReturn();
      } else if (own) {
        g_Role->ResetSteedCommand();
      } else {
        if (g_ManManager) g_ManManager->StopMan(owner);
        man->SteedFightStates = {};
      }
      break;
    case 4:
      if (steed) {
        steed->ShowMiss();
      } else {
        man->ShowMiss();
      }
      break;
    case 5: {
      const std::uint16_t damage = Msg_ReadWord(payload);
      const std::uint16_t hp = Msg_ReadWord(payload);
      Msg_ReadWord(payload);
      if (steed) {
        steed->ShowDamage(damage, hp);
      } else {
        man->ShowSteedHit(static_cast<std::int16_t>(damage));
      }
      if (own && g_Role) {
        g_Role->Steed.hp = hp;
        SRForms_Refresh();
      }
      if (!payload.empty()) {
        const int kind = Msg_ReadByte(payload);
        if (kind == 4) {
          const auto attacker = static_cast<std::int32_t>(Rcv_ReadCharNo(payload));
          if (g_Role && (own || Rcv_IsOwn(static_cast<std::uint32_t>(attacker))))
            g_Role->SteedCommand.CommandStamp2 = GameClock::Now();
          if (own) g_Role->RememberAttacker(attacker);
          Act_ManToMan(attacker, static_cast<std::int32_t>(owner), 0);
        } else if (kind == 2) {
          const std::uint16_t key = Msg_ReadWord(payload);
          const std::int32_t x = steed ? steed->X : man->X, y = steed ? steed->Y : man->Y;
          Act_NpcToPoint(key, x, y, 0, true, 1);
          Npc_CheckRideAccess(key, static_cast<std::int32_t>(owner));
        } else if (kind == 1) {
          Act_RoleToPoint(static_cast<std::int32_t>(Rcv_ReadCharNo(payload)), steed ? steed->X : man->X,
                          steed ? steed->Y : man->Y, 0, true, 1);
        }
      }
      if (own) AutoSupply_UsePotion(0);
      break;
    }
    case 6:
      if (steed) {
        steed->CancelSkills();
      } else if (own) {
        g_Role->StopSteedCommand();
      }
      break;
    case 9: {
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) {
        const std::uint16_t key = Msg_ReadWord(payload);
        if (steed) {
          steed->FaceNpc(key);
        } else {
          Act_RoleToNpc(static_cast<std::int32_t>(owner), key, 0, true, 1);
        }
        if (Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr) npc->ShowMiss();
      } else if (kind == 2 || kind == 3) {
        const std::uint32_t target = Rcv_ReadCharNo(payload);
        if (Tcs_Man* t = Rcv_FindMan(target)) {
          if (t->WarSteed) {
            t->WarSteed->ShowMiss();
          } else {
            t->ShowMiss();
          }
        }
        Act_ManToMan(static_cast<std::int32_t>(owner), static_cast<std::int32_t>(target), 1);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

int SteedSkill_Icon(int skill) { return skill <= 30 ? 800 + skill : 340 + skill; }

void WarSteed_SkillsAndFights(int group, int sub, std::string& payload) {
  if (group == 6) {
    Fight(sub, payload);
    return;
  }
  const bool overviewFollows = (sub == 6 || sub == 7) && g_ZoomMap && g_Role;
  const auto effects = overviewFollows ? g_Role->Steed.skillActive : decltype(g_Role->Steed.skillActive){};
  switch (sub) {
    case 6: SkillStarts(payload); break;
    case 7: SkillEnds(payload); break;
    case 8: BattleSkill(payload); break;
    case 9: AttackMotions(payload); break;
    case 11: BuffEnds(payload); break;
    default: break;
  }
  // An effect of the own steed started or ended: the overview shows where its rules now let it.
  if (overviewFollows && g_ZoomMap && effects != g_Role->Steed.skillActive) g_ZoomMap->SetVisible(g_ZoomMap->CanShow());
}

}  // namespace qel
