#include "handlers/general_handlers.h"

#include <string>

#include "gamebase/npc_tables.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/zoom_map.h"
#include "items/general_gem_form.h"
#include "nation/general_form.h"
#include "net/msg_fields.h"
#include "ui/short_msg_form.h"
#include "world/loiter_npc_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/suite.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr const char* kRecruited = "\xAA\x5A\xB1\x4E\xB5\x6E\xA5\xCE\xA6\xA8\xA5\x5C";  // 武將登用成功
constexpr const char* kGeneralLeft = "\xAA\x5A\xB1\x4E\xC2\xF7\xA5\x68";                // 武將離去
constexpr const char* kRecruitedBy = "\xA6\xA8\xA5\x5C\xB5\x6E\xA5\xCE";                // 成功登用

void AttachGeneral(Tcs_Man& man, std::uint16_t id) {
  man.CreateGeneral(id, false, GenNpc_Figure(id), GenNpc_Name(id));
}

// A general leaves its man (kinds 4 and 20).
void GeneralLeaves(std::uint32_t number) {
  Tcs_Man* man = Rcv_FindMan(number);
  if (!man) return;
  if (man->IsOwn() && g_Role) {
    g_Role->GeneralMode = 3;
    if (man->General) Rcv_Notice(kGeneralLeft, 0);
    if (g_GeneralForm) g_GeneralForm->ResetSettings();
  }
  man->FreeGeneral();
}

void Loiterers(Msg_Fields& in) {
  const std::uint8_t sub = in.Byte();
  if (!g_LoiterNpcManager) return;
  if (sub == 4) {
    const int count = in.Byte();
    for (int i = 0; i < count && !in.Empty(); ++i) {
      const std::uint16_t id = in.Word(), x = in.Word(), y = in.Word();
      if (!WalkGrid::InMapPixels(x, y)) throw RangeError("loiterer position " + std::to_string(x) + "," + std::to_string(y));
      g_LoiterNpcManager->AddLoiterer(id, x, y);
    }
  } else if (sub == 5) {
    const int count = in.Byte();
    for (int i = 0; i < count && !in.Empty(); ++i) g_LoiterNpcManager->RemoveLoiterer(in.Word());
  }
}

// Kind 15: the answers to the general's skills.
void GeneralSkill(Msg_Fields& in) {
  constexpr const char* kNoGeneral = "\xB5L\xB5n\xA5\xCE\xAAZ\xB1N";            // 無登用武將
  constexpr const char* kNoSuchSkill = "\xAAZ\xB1N\xB5L\xA6\xB9\xAFS\xA7\xDE";  // 武將無此特技
  // 該日可使用次數已用完
  constexpr const char* kUsedUp = "\xB8\xD3\xA4\xE9\xA5i\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6\xA4w\xA5\xCE\xA7\xB9";
  constexpr const char* kFailed = "\xA8\xCF\xA5\xCE\xA5\xA2\xB1\xD1";                  // 使用失敗
  constexpr const char* kNotHere = "\xA6\xB9\xA6""a\xC2I\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 此地點無法使用
  // 我祈求上天不讓你的歷練消失 / 減少
  constexpr const char* kKeepAll = "\xA7\xDA\xAC\xE8\xA8""D\xA4W\xA4\xD1\xA4\xA3\xC5\xFD\xA7""A\xAA\xBA\xBE\xFA\xBDm\xAE\xF8\xA5\xA2";
  constexpr const char* kKeepSome = "\xA7\xDA\xAC\xE8\xA8""D\xA4W\xA4\xD1\xA4\xA3\xC5\xFD\xA7""A\xAA\xBA\xBE\xFA\xBDm\xB4\xEE\xA4\xD6";
  const std::uint8_t skill = in.Byte();
  switch (skill) {
    case 27: {
      const std::uint8_t r = in.Byte();
      if (r >= 1 && r <= 3) Rcv_Prompt(r == 1 ? kNoGeneral : r == 2 ? kNoSuchSkill : kUsedUp);
      break;
    }
    case 30: {
      // The general's map skill: the overview of a city's main scene (1), of its outskirts (2) or of
      // anywhere (3).
      const std::uint8_t place = in.Byte(), r = in.Byte();
      if (r != 1) {
        if (r >= 2 && r <= 4) Rcv_Prompt(r == 2 ? kFailed : r == 3 ? kNoGeneral : kNoSuchSkill);
        break;
      }
      const int map = g_Role ? static_cast<int>(g_Role->MapNo) : 0, city = map / 100, sub = map % 100;
      const bool cityMap = city >= 1 && city <= 44;
      if ((place == 1 && cityMap && sub == 0) || (place == 2 && cityMap && sub >= 51 && sub <= 60) || place == 3) {
        if (g_ZoomMap) g_ZoomMap->SetVisible(true);
      } else if (place == 1 || place == 2) {
        Rcv_Prompt(kNotHere);
      }
      break;
    }
    case 40:
    case 47: {
      const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (own && own->General) Rcv_Notice(own->General->Name + ": " + (skill == 40 ? kKeepAll : kKeepSome), 0);
      break;
    }
    default:
      break;
  }
}

// Sub-code 11: the own treasure is emptied; another player's recruitment is told.
void TreasureOrRecruit(Msg_Fields& in) {
  const std::uint32_t number = Rcv_ReadCharNo(in);
  if (Rcv_IsOwn(number)) {
    std::string none;
    if (g_GemGeneralForm) g_GemGeneralForm->SetGems(3, 0, none);
    return;
  }
  const std::uint16_t id = in.Word();
  if (!g_PlayerManager) return;
  const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
  if (player) Rcv_Notice("<" + player->Name + ">" + kRecruitedBy + "[" + GenNpc_Name(id) + "]", 2000);
}

void RcvGeneral(std::string& payload) {
  Msg_Fields in{payload};
  const std::uint8_t kind = in.Byte();
  switch (kind) {
    case 2: {
      const std::uint32_t number = Rcv_ReadCharNo(in);
      const std::uint16_t id = in.Word();
      if (Tcs_Man* man = Rcv_FindMan(number); man && !Rcv_IsOwn(number)) AttachGeneral(*man, id);
      break;
    }
    case 3: {
      const std::uint16_t id = in.Word();
      Rcv_Notice(kRecruited, 0);
      Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (own) {
        AttachGeneral(*own, id);
        if (g_GeneralForm) g_GeneralForm->ResetSettings();
      }
      break;
    }
    case 4:
    case 20: {
      const std::uint32_t number = Rcv_ReadCharNo(in);
      in.Word();
      if (Rcv_IsOwn(number) && g_GeneralForm) g_GeneralForm->LoadGeneral({});
      GeneralLeaves(number);
      break;
    }
    case 6: {
      // The own general's record.
      in.Keep(payload);
      if (g_GeneralForm) g_GeneralForm->LoadGeneral(payload);
      break;
    }
    case 15:
      GeneralSkill(in);
      break;
    case 11:
      TreasureOrRecruit(in);
      break;
    case 16:
      Loiterers(in);
      break;
    case 19: {
      in.Keep(payload);
      GeneralGem_Answer(payload);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void InstallGeneralHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(74, RcvGeneral); }

}  // namespace qel
