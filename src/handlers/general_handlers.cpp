/*
 * Takes in the server's messages about generals: recruiting, talks, skills, wandering generals,
 * search news and departures. Message 74 reaches RcvGeneral, whose first payload byte picks the
 * kind; the helpers then read on from the same Msg_Fields, so the order of the reads is the
 * message layout and must not change. Results end up as notices, rumours, form contents, or the
 * general attached to a man. Two paths send something back: the answer to the keep question and a
 * talk that cannot start. The global forms and managers may be null and are tested before use,
 * while an out-of-range city, position, event number or direction throws RangeError.
 */
#include "handlers/general_handlers.h"

#include <string>

#include "events/event_manager.h"
#include "gamebase/city_names.h"
#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/zoom_map.h"
#include "items/general_gem_form.h"
#include "nation/general_form.h"
#include "nation/weapon_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/npc_message_form.h"
#include "panels/stalk_form2.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "world/loiter_npc_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/suite.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// The texts are Big5 bytes written as escapes, with the readable form in the trailing comment.
// Some characters end in byte 5C, the backslash, so it too must stay an escape.
constexpr const char* kRecruited = "\xAA\x5A\xB1\x4E\xB5\x6E\xA5\xCE\xA6\xA8\xA5\x5C";  // 武將登用成功
constexpr const char* kGeneralLeft = "\xAA\x5A\xB1\x4E\xC2\xF7\xA5\x68";                // 武將離去
constexpr const char* kRecruitedBy = "\xA6\xA8\xA5\x5C\xB5\x6E\xA5\xCE";                // 成功登用
// The literal is split before the d because a hex escape takes in every hex digit that follows;
// unsplit, the d would become part of the escape. The w after A4 is no hex digit and needs no
// split.
constexpr const char* kInvestigated = "\xA4\xB5\xA4\xD1\xA4w\xBD\xD5\xAC" "d\xB9L";  // 今天已調查過
constexpr const char* kHasGeneral = "\xA8\xAD\xC3\xE4\xA4w\xA6\xB3\xAAZ\xB1N";  // 身邊已有武將
constexpr const char* kInvestigateFailed = "\xBD\xD5\xAC" "d\xA5\xA2\xB1\xD1";  // 調查失敗
constexpr const char* kWillServe = "\xB4N\xC5\xFD\xA7\xDA\xAC\xB0\xB1z\xAE\xC4\xB3\xD2\xA7" "a";  // 就讓我為您效勞吧
constexpr const char* kComeBack = "\xA6^\xA5h\xBDm\xBDm\xA6" "A\xA8\xD3\xA7" "a  \xAB\xA2\xAB\xA2\xAB\xA2.........";  // 回去練練再來吧  哈哈哈.........
constexpr const char* kGiftPrefix = "\xC0\xF2\xB1o\xC3\xD8\xC2\xA7[";  // 獲得贈禮[
constexpr const char* kFoundPrefix = "\xBD\xD5\xAC" "d\xA8\xEC[";  // 調查到[
// Starts with the bracket that closes the one opened at the end of kFoundPrefix; the general's
// name goes between them.
constexpr const char* kKeepWithOrder = "]!!\xA6\xFD\xA6]\xB2z\xA9\xC0\xA4\xA3\xA6X\xB5L\xAAk\xB5n\xA5\xCE,\xACO\xA7_\xADn\xA8\xCF\xA5\xCE\xB1N\xADx\xA5O\xAF" "d\xA6\xED\xA5L";  // ]!!但因理念不合無法登用,是否要使用將軍令留住他
constexpr const char* kKeepWithMedal = "]!!\xA6\xFD\xA6]\xB2z\xA9\xC0\xA4\xA3\xA6X\xB5L\xAAk\xB5n\xA5\xCE,\xACO\xA7_\xADn\xA8\xCF\xA5\xCE\xB1s\xBD\xE7\xAA\xF7\xB5P\xAF" "d\xA6\xED\xA5L";  // ]!!但因理念不合無法登用,是否要使用御賜金牌留住他
constexpr const char* kAlreadyTaken = "\xB8\xD3\xAAZ\xB1N\xA4w\xB3Q\xB5n\xA5\xCE";  // 該武將已被登用
constexpr const char* kRecruitFailed = "\xB5n\xA5\xCE\xA5\xA2\xB1\xD1";  // 登用失敗
constexpr const char* kBeingRecruited = "\xAAZ\xB1N\xB3Q\xB5n\xA5\xCE\xA4\xA4";  // 武將被登用中
constexpr const char* kAlreadyRecruiting = "\xA4w\xA6" "b\xB5n\xA5\xCE\xA4\xA4";  // 已在登用中
constexpr const char* kGeneralTooFar = "\xBBP\xAAZ\xB1N\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7";  // 與武將距離太遠
constexpr const char* kGeneralDied = "\xAAZ\xB1N\xA6\xBA\xA4`:\xBD\xD0\xAB" "e\xA9\xB9<\xB3\x5C\xA9\xF7\xAB\xB0-\xA9x\xA6v>\xBB\xE2\xA8\xFA\xAAZ\xB1N";  // 武將死亡:請前往<許昌城-官宅>領取武將
constexpr const char* kMilitiaAt = "\xB8q\xABi\xADx\xA9\xF3";  // 義勇軍於
constexpr const char* kVisited = "\xB1\xB4\xB3X\xA8\xEC";  // 探訪到
constexpr const char* kAppeared = "\xAA\xBA\xA5X\xB2{";  // 的出現
constexpr const char* kNoneFound = "\xB7j\xB4M\xAAZ\xB1N,\xA5\xD8\xAB" "e\xB1\xB4\xB3X\xA4\xA3\xA8\xEC\xA5i\xB5n\xA5\xCE\xA4H\xA4~";  // 搜尋武將,目前探訪不到可登用人才
constexpr const char* kNotLord = "\xAB" "D\xAB\xB0\xA5" "D\xB5L\xAAk\xB7j\xB4M";  // 非城主無法搜尋
constexpr const char* kSearchedThisMonth = "\xA5\xBB\xA4\xEB\xA4w\xB7j\xB4M\xB9L";  // 本月已搜尋過
constexpr const char* kAppearsIn = "\xA5X\xB2{\xA6" "b";  // 出現在
constexpr const char* kInCity = "\xAB\xB0\xA4\xBA";  // 城內
constexpr const char* kNewsOut = "\xA6\xB3\xAE\xF8\xAE\xA7\xB6\xC7\xA5X";  // 有消息傳出
constexpr const char* kChallenge = "\xADY\xA7" "A\xAF\xE0\xA5\xB4\xC4\xB9\xA7\xDA,\xB4N\xAF\xE0\xA6\xA8\xA5\x5C\xB5n\xA5\xCE\xA7\xDA";  // 若你能打贏我,就能成功登用我

// Serves recruited generals, own (kind 3) and other players' (kind 2). The false sets them apart
// from the challenger of kind 9, which is created with true.
void AttachGeneral(Tcs_Man& man, std::uint16_t id) {
  man.CreateGeneral(id, false, GenNpc_Figure(id), GenNpc_Name(id));
}

// A general leaves its man (kinds 4 and 20).
void GeneralLeaves(std::uint32_t number) {
  // For another player's man only the general is freed; role values, notice and form belong to the
  // own character and are touched for the own man alone.
  Tcs_Man* man = Rcv_FindMan(number);
  if (!man) return;
  if (man->IsOwn() && g_Role) {
    // The general's state goes with it: its five talent codes (ten bytes), the two follower values
    // and the mode.
    g_Role->FollowerEffects = {};
    g_Role->Attr59A = 0;
    g_Role->Attr59B = 0;
    g_Role->GeneralMode = 3;
    // Only a general that still had days of service says goodbye.
    if (man->General && man->General->DaysLeft > 0) Rcv_Notice(kGeneralLeft, 0);
    // The form is given an empty record in place of the one kind 6 loads, and its settings are
    // reset, so that it does not go on showing the general that left.
    if (g_GeneralForm) {
      g_GeneralForm->LoadGeneral({});
      g_GeneralForm->ResetSettings();
    }
  }
  // Freed last, because the goodbye test above still reads DaysLeft from the general.
  man->FreeGeneral();
}

// Turns a city number from a message into its name. Numbers 1 to 43 pass; 0 or 44, for example,
// throws before City_Name is called, which ends the handling of that message.
std::string CityOf(int city) {
  if (city < 1 || city > 43) throw RangeError("general search in city " + std::to_string(city));
  return City_Name(city);
}

// Kind 16 sub-kinds 1..3: a militia's search for generals and the news of where generals appeared.
void GeneralSearch(int sub, Msg_Fields& in) {
  if (sub == 1) {
    const std::string militia = in.Str(1);
    const std::string city = CityOf(in.Byte());
    const int count = in.Byte();
    std::string text = "[" + militia + "]" + kMilitiaAt + "<" + city + ">";
    // A search without result ends here: the notice is shown for 8000 instead of 5000, and nothing
    // is added to the rumours.
    if (count == 0) return Rcv_Notice(text + kNoneFound, 8000);
    text += kVisited;
    // Each found general takes one word from the message, so two of them give "[A][B]" straight
    // after the words for "visited".
    for (int i = 0; i < count; ++i) text += "[" + GenNpc_Name(in.Word()) + "]";
    text += kAppeared;
    Rcv_Notice(text, 5000);
    if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, 0);
    return;
  }
  if (sub == 2) {
    // Only reasons 1 and 2 have a text; any other value is passed over in silence.
    const int reason = in.Byte();
    if (reason == 1) Rcv_Notice(kNotLord, 8000);
    if (reason == 2) Rcv_Notice(kSearchedThisMonth, 8000);
    return;
  }
  if (sub == 3) {
    std::string text;
    const int cities = in.Byte();
    // Nested lists: each city brings its own count and that many general ids. The ids come after
    // the city, yet the names are put before it, so the city name has to be held until the inner
    // loop is done.
    for (int c = 0; c < cities; ++c) {
      const std::string city = CityOf(in.Byte());
      const int count = in.Byte();
      for (int i = 0; i < count; ++i) text += "[" + GenNpc_Name(in.Word()) + "]";
      text += std::string(kAppearsIn) + "<" + city + ">" + kInCity;
    }
    // The lead goes in front of the finished list, once for all cities; with no cities the lead
    // alone is shown.
    text = kNewsOut + text;
    Rcv_Notice(text, 5000);
    if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, 0);
  }
}

// The answer to the question whether a general who refused is kept: by a general's order (caller
// value 0) or an imperial gold medal (1).
void AnswerKeepGeneral(bool yes, int value) {
  // The value comes back from the question box unchanged, and anything but 0 or 1 sends nothing.
  if (!g_MsgSender || (value != 0 && value != 1)) return;
  // The first argument tells which item was asked about, the second the choice. Yes to the medal
  // sends 10 and 1; no to the order sends 7 and 2.
  g_MsgSender->SendGeneralKeepAnswer(value == 0 ? 7 : 10, yes ? 1 : 2);
}

// Kind 14 calls this with value 0 and kind 18 with 1. The value selects the wording and also
// travels through the question box to AnswerKeepGeneral, so both ends must agree on its meaning.
void AskKeepGeneral(Msg_Fields& in, int value) {
  const int sub = in.Byte();
  if (sub == 1) {
    const std::uint16_t id = in.Word();
    if (g_OKCancelForm)
      g_OKCancelForm->Ask(value, kFoundPrefix + GenNpc_Name(id) + (value == 0 ? kKeepWithOrder : kKeepWithMedal),
                          [](bool yes, int v) { AnswerKeepGeneral(yes, v); });
  } else if (sub == 2 && in.Byte() == 1) {
    Rcv_Notice(kAlreadyTaken, 0);
  }
}

// Kind 7: a general's talk event, or the investigation fails.
void GeneralTalk(Msg_Fields& in) {
  const std::int32_t eventNo = in.Long();
  if (eventNo < 0) throw RangeError("a negative general event");
  const std::uint16_t id = in.Word();
  // Every refusal goes through here, so the server gets answer 2 whenever the talk is not started
  // and the player sees the failure notice. A negative event number throws earlier and sends no
  // answer.
  const auto fail = [] {
    if (g_MsgSender) g_MsgSender->SendGeneralAnswer(2);
    Rcv_Notice(kInvestigateFailed, 0);
  };
  if (GenNpc_FindById(id) < 0 || !g_EventManager) return fail();
  // The talk shows the general's name and face, even when it must wait.
  g_EventManager->generalName = GenNpc_Name(id);
  // Name and figure are stored before RunEvent, so they are in place when the talk starts.
  g_EventManager->generalFigure = GenNpc_TalkValue(id);
  // A busy manager is not given the event for later: the talk is refused like one with an unknown
  // general.
  if (g_EventManager->IsBusy()) return fail();
  g_EventManager->RunEvent(eventNo, 0, 5);
}

void Loiterers(Msg_Fields& in) {
  const std::uint8_t sub = in.Byte();
  // Search news is handled before the manager is tested, since it needs only notices and rumours
  // and must still appear when no loiterer manager exists.
  if (sub >= 1 && sub <= 3) return GeneralSearch(sub, in);
  if (!g_LoiterNpcManager) return;
  if (sub == 4) {
    const int count = in.Byte();
    // Stops at the count or at the end of the data, whichever comes first, so a count larger than
    // the list does no harm.
    for (int i = 0; i < count && !in.Empty(); ++i) {
      // Separate declarators are evaluated left to right, which fixes the order id, x, y. Moving
      // the reads into the arguments of one call would lose that, as argument order is
      // unspecified.
      const std::uint16_t id = in.Word(), x = in.Word(), y = in.Word();
      // A position off the map throws and drops the rest of the list; loiterers added earlier in
      // the loop stay.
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
  // The skill number decides how many bytes follow: one for 27, two for 30, none for 40 and 47.
  // Unknown skills are ignored.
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
      // Result 1 means the skill worked; 2 to 4 choose a refusal text and any other value says
      // nothing. The overview opens on 1 alone.
      if (r != 1) {
        if (r >= 2 && r <= 4) Rcv_Prompt(r == 2 ? kFailed : r == 3 ? kNoGeneral : kNoSuchSkill);
        break;
      }
      // The map number holds the city in its hundreds and the scene in the last two digits: 1253
      // is city 12, scene 53, which suits place 2, while 1200 suits place 1. Without a role the
      // map counts as 0, which is no city, so only place 3 can open the overview.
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
  // The character number decides the meaning of the message. For the own character no general id
  // is read; for others the id follows and leads to a notice.
  if (Rcv_IsOwn(number)) {
    std::string none;
    if (g_GemGeneralForm) g_GemGeneralForm->SetGems(3, 0, none);
    return;
  }
  const std::uint16_t id = in.Word();
  if (!g_PlayerManager) return;
  const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
  // A player who is not known here gives no notice, as there would be no name to show.
  if (player) Rcv_Notice("<" + player->Name + ">" + kRecruitedBy + "[" + GenNpc_Name(id) + "]", 2000);
}

void RcvGeneral(std::string& payload) {
  Msg_Fields in{payload};
  const std::uint8_t kind = in.Byte();
  switch (kind) {
    case 2: {
      const std::uint32_t number = Rcv_ReadCharNo(in);
      const std::uint16_t id = in.Word();
      // The own character is left out because its recruitment arrives as kind 3, which also gives
      // the notice and resets the form.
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
      // Settled before GeneralLeaves runs; it limits the death message to an own man that is
      // present.
      const bool own = Rcv_IsOwn(number) && Rcv_FindMan(number);
      GeneralLeaves(number);
      // Kind 20 is a departure by death. It comes on top of what GeneralLeaves does, so a general
      // with days left brings the goodbye notice first and then this one, which is also kept as a
      // rumour and a talk line.
      if (kind == 20 && own) {
        Rcv_Notice(kGeneralDied, 0);
        if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(kGeneralDied, 1);
        if (g_STalkForm2) g_STalkForm2->AddNoticeLine(14, kGeneralDied, true);
      }
      break;
    }
    case 5:
      // The list window's generals mode, which builds no rows of its own.
      in.Keep(payload);
      if (g_WeaponForm) g_WeaponForm->Open(2, payload);
      break;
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
    case 1: {
      static constexpr const char* kResults[] = {kInvestigated, kHasGeneral, kInvestigateFailed};
      // Results count from 1 and the table from 0, so 3 picks kInvestigateFailed. The range test
      // has to stay in step with the table's length.
      if (const int r = in.Byte(); r >= 1 && r <= 3) Rcv_Notice(kResults[r - 1], 0);
      break;
    }
    case 7:
      GeneralTalk(in);
      break;
    case 9: {
      // A general challenges the own character where the server puts it.
      const std::uint16_t id = in.Word();
      const std::int32_t direction = in.Long();
      // The direction arrives as a signed long but must fit 0 to 65535. The check comes before the
      // general is created, so a bad message changes nothing.
      if (direction < 0 || direction > 65535) throw RangeError("a general's direction");
      const std::uint16_t x = in.Word(), y = in.Word();
      Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (!own) break;
      // The challenger hangs on the own man just like a recruited general; the true marks the
      // difference, and its place comes from the message.
      own->CreateGeneral(id, true, GenNpc_Figure(id), GenNpc_Name(id));
      if (own->General) {
        own->General->PlaceAt(x, y, direction);
        own->General->SetSpeech(kChallenge);
      }
      break;
    }
    case 10: {
      const int result = in.Byte();
      const std::uint16_t id = in.Word();
      if (result == 1) Rcv_Notice(GenNpc_Name(id) + ": " + kWillServe, 0);
      if (result == 2) Rcv_Notice(GenNpc_Name(id) + ": " + kComeBack, 0);
      break;
    }
    case 12:
      Rcv_Notice(kGiftPrefix + ObjData_GetName(in.Word()) + "]", 0);
      break;
    case 13: {
      const std::uint16_t key = in.Word(), days = in.Word();
      const int index = g_ManManager ? g_ManManager->FindManBySuiteKey(key) : -1;
      Tcs_Man* man = index >= 0 ? g_ManManager->GetMan(index) : nullptr;
      // The key may belong to any man, but the days concern the own general alone, so other men
      // are passed over.
      if (!man || !man->IsOwn()) break;
      // The days are stored twice, on the general and in the form, and must be set together.
      // GeneralLeaves reads the general's copy to decide on the goodbye.
      if (man->General) man->General->DaysLeft = days;
      if (g_GeneralForm) g_GeneralForm->DaysLeft = days;
      break;
    }
    case 14:
      AskKeepGeneral(in, 0);
      break;
    case 18:
      AskKeepGeneral(in, 1);
      break;
    case 17: {
      static constexpr const char* kReasons[] = {kRecruitFailed, kBeingRecruited, kHasGeneral,
                                                 kAlreadyRecruiting, kGeneralTooFar};
      const int flag = in.Byte(), reason = in.Byte();
      // A reason is shown only with flag 1. Reasons run from 1 to 5, so 3 gives kHasGeneral, the
      // text that kind 1 shows for result 2.
      if (flag == 1 && reason >= 1 && reason <= 5) Rcv_Notice(kReasons[reason - 1], 8000);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Must be called before message 74 can reach RcvGeneral, which is private to this source and has
// no other way in.
void InstallGeneralHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(74, RcvGeneral); }

}  // namespace qel
