// The steed's common skills (page 2) and commands and battle skills (page 3), as the pages and the
// shortcut codes run them, and the costs the shortcut hints show.
#include "pets/sr_commands.h"

#include "common/game_clock.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/text_tables.h"
#include "gameui/modal_menu_form.h"
#include "items/item_use_gates.h"
#include "maps/big_map.h"
#include "net/msg_sender.h"
#include "options/fly_select_form.h"
#include "panels/item_form2.h"
#include "pets/special_ride.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

using namespace sr_text;

constexpr std::uint8_t kCommandRide = 3;
constexpr int kCommandCursor = 99;

// Null means the steed is not beside the player as an object of its own. Callers then ask
// CommandRiding before they decide that there is no steed to use.
Tmo_SpecialRide* CommandSteedOnMap() {
  Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own ? own->WarSteed : nullptr;
}
bool CommandRiding() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own && own->RideKind == kCommandRide;
}
bool LearningOpen() {
  return g_SRMainForm01 && g_SRMainForm01->ThirdPage && g_SRMainForm01->ThirdPage->Visible;
}
// The steed's attack, assist and battle skills are refused only where neither NPCs nor players may
// be fought.
bool SceneAllowsFights() { return Scene_CanAttackNpcs() || Scene_CanAttackPlayers(); }

void Say(const std::string& text) { PromptLine_Show(text); }

// Skills that switch off with a second use while in effect.
bool IsSwitchable(int n) {
  // UseSkill turns these off when they are already active; an active skill missing from the list
  // is refused.
  static constexpr int kSwitchable[] = {1, 2, 4, 9, 10, 11, 15, 17, 18, 19, 20, 24, 26, 28, 29, 31, 32};
  for (int s : kSwitchable)
    if (s == n) return true;
  return false;
}

bool IsSelfSkill(int n) {
  // Battle skills sent without a target. Skill 9 is absent because RunCommand handles it earlier,
  // without the check for being active.
  static constexpr int kSelf[] = {3, 4, 5, 10, 15, 17, 21, 23, 29, 35, 41, 47, 51, 53, 58, 59};
  for (int s : kSelf)
    if (s == n) return true;
  return false;
}

std::string CommonName(int n) { return std::string(SteedSkillNamesCommon[static_cast<std::size_t>(n - 1)]); }
std::string BattleName(int n) { return std::string(SteedSkillNames[static_cast<std::size_t>(n - 1)]); }

}  // namespace

// The cost rises with the place in the block and falls with the level: skill 7 is third in its
// block, so at level 4 it costs 2 * 3 * 7 = 42. Skill 21 is free.
int SRCommon_SpCost(int n, int level) { return n == 21 ? 0 : 2 * ((n - 1) % 4 + 1) * (11 - level); }

int SRBattle_MpCost(int n, int level) {
  // k runs from 10 at level 1 down to 1 at level 10, so a skill costing 8 * k takes 64 at level 3.
  const int k = 11 - level;
  switch (n) {
    case 3: case 4: case 5: case 9: case 10: case 15: case 17: case 21: case 23: case 29: case 35: case 41:
    case 47: case 51: case 53: case 58: case 59:
      return 4 * k;
    case 2: case 8: case 14: case 20: case 26: case 32: case 38: case 44: case 57: return 8 * k;
    case 16: case 22: case 50: case 52: return 0;
    default: return 2 * k;
  }
}

// Skills of one group share a time stamp, so using one holds up the others of that group. Group 0
// means no waiting time is checked.
int SRBattle_CooldownGroup(int n) {
  switch (n) {
    case 1: case 7: case 13: case 19: case 25: case 31: case 37: case 43: case 49: case 55: return 1;
    case 2: case 8: case 14: case 20: case 26: case 32: case 38: case 44: case 50: case 56: return 2;
    case 11: case 16: case 22: case 27: case 33: case 39: case 45: case 52: case 57: return 3;
    case 28: case 34: case 40: case 46: return 4;
    default: return 0;
  }
}

// The time depends on the steed's kind, not on the skill. A kind outside 1 to 10 gives 0, which
// makes no skill wait.
std::uint32_t SRBattle_Cooldown(int kind) {
  static constexpr std::uint32_t kMs[] = {4000, 5000, 2000, 8000, 6000, 7000, 6000, 7000, 7000, 6000};
  return kind >= 1 && kind <= 10 ? kMs[kind - 1] : 0;
}

// Takes a shortcut code, not a command number. Without a role the levels count as 0, and a code
// outside the known ranges gives an empty text.
std::string SRCommand_HintText(int code) {
  const Tmo_SRData* r = g_Role ? &g_Role->Steed : nullptr;
  const auto level = [r](int n) { return r ? r->SkillLevel(n) : 0; };
  if (code >= 801 && code <= 830) {
    if (code == 821) return "SP 0";
    return "SP " + std::to_string(2 * ((code - 801) % 4 + 1) * (11 - level(code - 800)));
  }
  // Codes 371 and 372 stand for common skills 31 and 32, third and fourth in their block: 2 * 3 *
  // (11 - level) is 66 - 6 * level.
  if (code == 371) return "SP " + std::to_string(66 - 6 * level(31));
  if (code == 372) return "SP " + std::to_string(88 - 8 * level(32));
  if (code == 340) return "Level " + std::to_string(r ? r->level : 0);
  if (code >= 831 && code <= 835) {
    return std::string(kSteed) + std::string(SteedCommandNames[static_cast<std::size_t>(code - 831)]);
  }
  if (code == 836) {
    const Tmo_SpecialRide* steed = CommandSteedOnMap();
    return steed && steed->FarFollow ? kFarOn : kFarOff;
  }
  if (code == 837) return kPetPk;
  if (code >= 841 && code <= 899) {
    // The remainder gives the slot, but the sixth comes out as 0: code 846 gives 6 % 6 = 0 and has
    // to be read as slot 6.
    int slot = (code - 840) % 6;
    if (slot == 0) slot = 6;
    const int l = r ? r->BattleLevel(slot) : 0;
    const int k = 11 - l;
    switch (code) {
      case 846: case 852: case 858: case 864: case 870: case 876: case 882: case 888: case 894:
        return "Level " + std::to_string(l);
      case 842: case 848: case 854: case 860: case 866: case 872: case 878: case 884: case 890: case 897: case 899:
        return "MP " + std::to_string(8 * k);
      case 843: case 844: case 845: case 849: case 850: case 855: case 857: case 861: case 863: case 869: case 875:
      case 881: case 887: case 891: case 893: case 898:
        return "MP " + std::to_string(4 * k);
      case 892: return kAllMp;
      case 862: return "MP " + std::to_string(SRBattle_MpCost(22, l));
      default: return "MP " + std::to_string(2 * k);
    }
  }
  return {};
}

// ---- Page 2: the common skills ----

void Tmo_SRMainForm02::UseSkill(int n) {
  if (!g_Role || n < 1 || n > Tmo_SRData::kSkills) return;
  Tmo_SRData& r = g_Role->Steed;
  const bool beside = CommandSteedOnMap() != nullptr;
  const bool riding = CommandRiding();
  if (!beside && !riding) return Say(kNoSteedToUse);
  // While the player is dead just skills 10, 11 and 12 get past this point.
  if (g_Role->State == Tcs_Role::kStateDead && n != 10 && n != 11 && n != 12) return Say(kNotNow + CommonName(n));
  if (beside && n == 31 && r.kind == 10) return Say(kCraneOnly);
  if (beside && r.SkillLevel(n) == 0) return Say(kNotLearned + CommonName(n) + ">");
  if (LearningOpen()) return Say(kCloseLearning);
  // Stands before the SP test, so a skill can be switched off with no SP left. The leading 3 asks
  // to switch off, where 2 asks to use.
  if (r.SkillActive(n)) {
    if (!IsSwitchable(n)) return Say(kAlreadyOn);
    if (g_MsgSender) g_MsgSender->SendWarMountSkill(3, n, {});
    return;
  }
  if (SRCommon_SpCost(n, r.SkillLevel(n)) > r.sp) return Say(kNoSp);
  // Some skills are held back by the same block as an item, so each passes that item's number.
  const auto blocked = [](std::uint16_t item) { return ItemUse_IsUseBlocked(item); };
  switch (n) {
    case 3:
    case 6:
    case 7:
      // The choosers these open send the request themselves.
      if (blocked(n == 3 ? 65020 : n == 6 ? 65036 : 65008)) return;
      // The skill on a friend: the bag window's friend list, with no item pending. Decided: the
      // one list of the bag window's summons, which leaves empty entries out, rather than a list
      // of its own that would keep an empty line for an empty entry before the last name.
      if (n == 6 && g_ItemForm2) g_ItemForm2->AskFriendName(TItemRec5{}, 0);
      // The cave flight: the cave chooser in its war-steed mode.
      if (n == 3) Tk_FlySelectForm::Open(1);
      // The flight: the world map picks the city to fly to.
      if (n == 7) TB_BigMap::OpenForFlight();
      Close();
      return;
    // The bag is not used through the common request at the end: its contents are asked for and
    // page 5 is shown instead.
    case 21:
      Close();
      if (g_MsgSender) g_MsgSender->SendWarMountItem(1, {});
      SRForms_ShowPage(5);
      return;
    case 1: {
      const int map = g_Role->MapNo;
      // Accepts whole hundreds from 100 to 4400, so map 300 passes and 301 does not. Maps 1 to 11
      // are let in by the next test.
      const bool cityMain = map % 100 == 0 && map / 100 >= 1 && map / 100 <= 44;
      if (!cityMain && !(map >= 1 && map <= 11)) return Say(kNoPlaceFor + CommonName(1));
      break;
    }
    case 4:
      if (g_Role->State != 0 && g_Role->State != 15) return Say(kNotNow + CommonName(4));
      if (g_Role->Offender) return Say(kYellowNoHide);
      break;
    case 5: if (blocked(65012)) return; break;
    case 9: if (blocked(65040)) return; break;
    case 22: if (blocked(65031)) return; break;
    case 23: if (blocked(65049)) return; break;
    case 12:
      if (g_Role->State != Tcs_Role::kStateDead) return Say(kNotDead);
      break;
    case 24:
      if (r.loyalty <= 49) return Say(kLowLoyalty);
      break;
    case 27:
      if (!(g_Role->MapNo % 100 == 0 && g_Role->MapNo < 4500)) {
        if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoPlaceUse, 1000, true);
        return;
      }
      if (!Ui_CanOpenWindow(44)) return Say(kOtherWindow);
      break;
    case 31:
      // A steed in walking mode is first asked to run, and then the skill's own request still
      // follows below.
      if (r.moveMode == 1 && g_MsgSender) g_MsgSender->SendWarMountSkill(1, 2, {});
      break;
    default: break;
  }
  if (g_MsgSender) g_MsgSender->SendWarMountSkill(2, n, {});
}

// ---- Page 3: commands and battle skills ----

void Tmo_SRMainForm03::ResetCommand() {
  if (g_Role) g_Role->SteedCommand.PendingSteedSkill = 0;
  // The shape is compared first so that a cursor set for another purpose is left alone.
  if (g_Cursor && g_Cursor->Shape == kCommandCursor) g_Cursor->SetShape(0);
}

void Tmo_SRMainForm03::RunCommand(int n) {
  if (!g_Role) return;
  Tmo_SpecialRide* steed = CommandSteedOnMap();
  const bool riding = CommandRiding();
  // While riding there is no steed object. Commands 104 and 106 must stop here, as 106 goes on to
  // use the pointer.
  if (!steed) {
    if (!riding) return Say(kNoSteedToUse);
    if (n == 104 || n == 106) return;
  }
  if (LearningOpen()) return Say(kCloseLearning);
  Tmo_SRData& r = g_Role->Steed;
  TSteedCommand& c = g_Role->SteedCommand;
  switch (n) {
    case 101:
    case 102:
      if (n == 101 && r.Flies()) return Say(kFlyNoWalk);
      if (!riding) return Say(kNotRiding);
      // The mode is the command less 100, so 101 is mode 1, walking, and 102 is mode 2, running.
      if (n - 100 == r.moveMode) return Say(n == 101 ? kAlreadyWalk : kAlreadyRun);
      if (g_MsgSender) g_MsgSender->SendWarMountSkill(1, n - 100, {});
      return Say(std::string(kModeHead) + std::string(SteedCommandNames[static_cast<std::size_t>(n - 101)]) + kModeTail);
    case 103:
      if (!SceneAllowsFights()) return Say(kNoAttackScene);
      if (g_Cursor) g_Cursor->SetShape(g_Cursor->Shape == kCommandCursor ? 0 : kCommandCursor);
      return;
    case 104:
      if (!SceneAllowsFights()) return Say(kNoAttackScene);
      // Flipped before the message is built, so the text tells the new state.
      c.SteedFollowsTarget = c.SteedFollowsTarget ? 0 : 1;
      return Say(std::string(kSteed) + (c.SteedFollowsTarget ? kStart : kStop) + std::string(SteedCommandNames[3]));
    case 105:
      Say(std::string(SteedCommandNames[4]) + kSteed);
      if (steed) {
        steed->CancelSkills();
      } else {
        g_Role->StopSteedCommand();
      }
      return;
    case 106:
      steed->FarFollow = steed->FarFollow ? 0 : 1;
      // The role keeps a copy of the setting, and the two must change together.
      g_Role->SteedFarFollow = steed->FarFollow;
      return;
    case 107:
      if (g_ModalMenuForm) g_ModalMenuForm->Open(kPetPk, 24, 0, {});
      return;
    default: break;
  }
  if (n < 1 || n > 60) return;
  if (!SceneAllowsFights()) return Say(kNoSkillScene);
  // A kind owns six numbers in a row: kind 3 may use 13 to 18.
  if (n < (r.kind - 1) * 6 + 1 || n > r.kind * 6) return Say(kWrongKind);
  // The sixth skill of a kind is not used by command, so a press ends here without a message.
  if (n % 6 == 0) return;
  const int slot = (n - 1) % 6 + 1;
  const int level = r.BattleLevel(slot);
  if (level == 0) return Say(kNotLearned + BattleName(n) + ">");
  if (const int group = SRBattle_CooldownGroup(n)) {
    const std::uint32_t stamp = r.CooldownStamp(group);
    // A stamp of 0 means no wait is running. Otherwise kind 1, for example, must let 4000 ms pass.
    if (stamp != 0 && GameClock::Now() - stamp < SRBattle_Cooldown(r.kind)) return Say(kLater + BattleName(n) + ">");
  }
  // Skill 52 has a listed cost of 0, so the comparison alone would let it through with no MP at
  // all.
  const bool short52 = n == 52 && r.mp == 0;
  // The potion does not carry the skill on: the call ends here either way, and just the message
  // differs.
  if (short52 || SRBattle_MpCost(n, level) > r.mp) return Say(AutoSupply_UsePotion(1) ? kAutoPotion : kNoMp);
  if (n == 9) {
    if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(9, 0, 0, 0, 0);
    return;
  }
  if (IsSelfSkill(n)) {
    if (r.BattleActive(slot)) return Say(kAlreadyOn);
    if (g_MsgSender) g_MsgSender->SendWarMountSkillOn(n, 0, 0, 0, 0);
    return;
  }
  // The remaining skills go to the steed when it is on the map and to the role while it is ridden.
  if (steed) {
    steed->UseSkill(n);
  } else {
    g_Role->SteedSkill(n);
  }
}

}  // namespace qel
