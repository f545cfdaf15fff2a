/*
 * Answers the server's GM messages: RcvGm strips the kind byte off the payload and either reports
 * at once or passes the rest to a list builder. The builders walk the remaining bytes with a
 * Msg_Fields reader, add text lines to the report window's memo and then push its titles; the
 * militia and keyword lists are also saved to a file. Short results go to the prompt line or the
 * notice box instead. The window, talk bar, input form and managers are shared globals; RcvGm and
 * its helpers test the last three for null before use.
 */
#include "handlers/gm_handlers.h"

#include <string>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "options/gm_form.h"
#include "options/information_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/prompt_line.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"

namespace qel {
namespace gm_rcv {
namespace {

// The texts are Big5 bytes written as hex escapes. A literal is split wherever the next plain
// character is itself a hex digit, because an escape takes in every hex digit that follows: "\xB1"
// and "b" joined in one literal would be read as the single escape B1b. Keep the splits when
// editing.
constexpr const char* kMuted = "\xB1z\xA4w\xB8g\xB3Q\xB8T\xA8\xA5";       // 您已經被禁言
constexpr const char* kUnmuted = "\xB1z\xA4w\xB8g\xB3Q\xB8\xD1\xA8\xA5";  // 您已經被解言
constexpr const char* kAccount =
    "\xB1"
    "b\xB8\xB9:";                                                         // 帳號:
constexpr const char* kName = "\xA6W\xBA\xD9:";                           // 名稱:
constexpr const char* kReason = "\xAD\xEC\xA6]:";                         // 原因:
constexpr const char* kTimeLeft = "\xB3\xD1\xBEl\xAE\xC9\xB6\xA1:";       // 剩餘時間:
constexpr const char* kDays = "\xA4\xD1";                                 // 天
constexpr const char* kLockedCount = "\xB3Q\xC2\xEA\xC1`\xA4H\xBC\xC6:";  // 被鎖總人數:
constexpr const char* kPeople = "\xA4H";                                  // 人
constexpr const char* kHours = "\xAE\xC9";                                // 時
constexpr const char* kMinutes = "\xA4\xC0";                              // 分
constexpr const char* kJailedCount = "\xB3Q\xC3\xF6\xC1`\xA4H\xBC\xC6:";  // 被關總人數:
constexpr const char* kShowAddress =
    "\xC5\xE3\xA5\xDC\xAA\xB1\xAE"
    "aIP";  // 顯示玩家IP
constexpr const char* kPlayerAccount =
    "\xAA\xB1\xAE"
    "a\xB1"
    "b\xB8\xB9:";  // 玩家帳號:
constexpr const char* kPlayerAddress =
    "\xAA\xB1\xAE"
    "aIP:";  // 玩家IP:
constexpr const char* kShowAccount =
    "\xC5\xE3\xA5\xDC\xAA\xB1\xAE"
    "a\xB1"
    "b\xB8\xB9";                                                                // 顯示玩家帳號
constexpr const char* kRenamed = "\xA7\xF3\xA7\xEF\xA9m\xA6W\xA6\xA8\xA5\x5C";  // 更改姓名成功
constexpr const char* kBadName =
    "\xB1z\xA9\xD2\xBF\xE9\xA4J\xAA\xBA\xA9m\xA6W\xA4\xA3\xA6X\xAAk";  // 您所輸入的姓名不合法
constexpr const char* kSentBack =
    "\xA7"
    "A\xA4w\xA6\xA8\xA5\x5C\xAA\xBA\xB1N";  // 你已成功的將
constexpr const char* kToRebirth =
    "\xB0"
    "e\xA6^\xAD\xAB\xA5\xCD\xC2I";                  // 送回重生點
constexpr const char* kLock = "\xC2\xEA";           // 鎖
constexpr const char* kDone = "\xA6\xA8\xA5\x5C";   // 成功
constexpr const char* kUnlock = "\xB8\xD1";         // 解
constexpr const char* kMilitiaMark = " \xB8q:";     //  義:
constexpr const char* kNameMark = " \xA9m:";        //  姓:
constexpr const char* kLevel = "\xB5\xA5\xAF\xC5";  // 等級
constexpr const char* kKeywordTitle =
    "22.\xC3\xF6\xC1\xE4\xA6r\xAC"
    "d\xB1"
    "b\xB8\xB9";  // 22.關鍵字查帳號
constexpr const char* kFloodMuted =
    "\xAC~\xC0W\xB3Q\xB8T\xA8\xA5"
    "15\xA4\xC0\xC4\xC1";  // 洗頻被禁言15分鐘
constexpr const char* kGmFloodMuted =
    "\xAC~GM\xC0W\xB9"
    "D\xB3Q\xB8T\xA8\xA5"
    "15\xA4\xC0\xC4\xC1";  // 洗GM頻道被禁言15分鐘
constexpr const char* kMuteLeft = "\xB8T\xA8\xA5\xB3\xD1\xBEl\xAE\xC9\xB6\xA1";  // 禁言剩餘時間
constexpr const char* kNoGeneral = "\xB5L\xA6\xB9\xB5n\xA5\xCE\xAAZ\xB1N";       // 無此登用武將
constexpr const char* kGeneralName = "\xA6W:";                                   // 名:
constexpr const char* kGeneralMap = "\xB3\xF5\xB4\xBA:";                         // 場景:
constexpr const char* kGeneralPlayer =
    "\xB5n\xA5\xCE\xAA\xB1\xAE"
    "a\xBDs\xB8\xB9:";  // 登用玩家編號:
constexpr const char* kGeneralsTitle =
    "29.\xAC"
    "d\xB5n\xA5\xCE\xAAZ\xB1N";  // 29.查登用武將
// Indexed by the wire's reason less one, so the order is fixed: reason 1 takes the first text and
// reason 4 the last.
constexpr const char* kJailReasons[] = {"\xAD\xEC\xA6]:GM", "\xAD\xEC\xA6]:\xA8\xC6\xA5\xF3",
                                        "\xAD\xEC\xA6]:\xA8t\xB2\xCE"
                                        "3",
                                        "\xAD\xEC\xA6]:\xA8t\xB2\xCE"
                                        "4"};
// Pushed as titles one by one in this order: the heading first, then the three numbered column
// names.
constexpr const char* kChiefTitles[] = {"<<\xB8q\xABi\xADx\xC0Y\xA5\xD8>>",
                                        "1.\xC0Y\xA5\xD8\xB1"
                                        "b\xB8\xB9",
                                        "2.\xB8q\xABi\xADx\xA6W\xBA\xD9", "3.\xC0Y\xA5\xD8\xA9m\xA6W"};

// The record lists read their fields as every message does: a record cut short reads what is
// left (zeros, a shorter text), so the window always gets its whole list, its title and its file
// rather than stopping halfway through.
std::uint32_t ListLong(Msg_Fields& in) {
  // The cast keeps the bits, so a number with the top bit set is listed as a large positive one
  // (-1 shows as 4294967295). Rcv_ReadCharNo would throw on it and end the list.
  return static_cast<std::uint32_t>(in.Long());
}

std::string U32(std::uint32_t v) {
  return std::to_string(v);
}

// The mute state set here lives only in the talk bar's mark; without a talk bar the change is
// dropped, while the caller still shows its text.
void SetMute(std::uint8_t on) {
  if (g_TalkBar) g_TalkBar->MuteMark = on;
}

TB_InformationForm& Report() {
  return TB_InformationForm::Open();
}

// The answers of kinds 5 and 6 don't repeat what was asked, so the other half of their report is
// read back from the input box when the answer arrives. It is empty when there is no input form.
std::string TypedInGmBox() {
  return g_InputForm ? g_InputForm->Editor->GetText() : std::string();
}

// Kinds 3 and 4 share one record layout: account, name, reason byte, time. The flag changes how
// the reason and the time are worded, since the jailed list counts time in minutes and the locked
// list in days.
void LockedList(std::string& payload, bool jailed) {
  Msg_Fields in{payload};
  // A word ahead of the records is read and dropped; without this step every field after it would
  // be two bytes out. The total in the title is counted from the records themselves.
  in.Word();
  TB_InformationForm& report = Report();
  int count = 0;
  while (!in.Empty()) {
    const std::uint32_t account = ListLong(in);
    const std::string name = in.Str(1);
    const std::uint8_t reason = in.Byte();
    const std::uint32_t time = ListLong(in);
    report.Memo->AddLine(kAccount + U32(account));
    report.Memo->AddLine(kName + name);
    // The range test guards the index into the four texts; any other reason, or any reason in the
    // locked list, is shown as its number.
    if (jailed && reason >= 1 && reason <= 4)
      report.Memo->AddLine(kJailReasons[reason - 1]);
    else
      report.Memo->AddLine(kReason + std::to_string(reason));
    // 1575 minutes gives 1575 / 1440 = 1 day, 135 / 60 = 2 hours and 1575 % 60 = 15 minutes. The
    // minutes can be taken from the whole time because a day is a whole number of hours.
    if (jailed)
      report.Memo->AddLine(kTimeLeft + U32(time / 1440) + kDays + U32(time % 1440 / 60) + kHours +
                           U32(time % 60) + kMinutes);
    else
      report.Memo->AddLine(kTimeLeft + U32(time) + kDays);
    report.Memo->AddLine("");
    ++count;
  }
  // The title carries the total, so it can only be built after the loop. The brackets are needed:
  // they choose the prefix first and then join the number to it.
  report.Titles.push_back((jailed ? kJailedCount : kLockedCount) + std::to_string(count) + kPeople);
}

// The wire gives militia name, account, chief's name, but the line puts the account first, so all
// three are read into locals before the line is built.
void MilitiaChiefs(std::string& payload) {
  TB_InformationForm& report = Report();
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::string militia = in.Str(1);
    const std::uint32_t account = ListLong(in);
    const std::string chief = in.Str(1);
    report.Memo->AddLine(U32(account) + kMilitiaMark + militia + kNameMark + chief);
    report.Memo->AddLine("");
  }
  for (const char* title : kChiefTitles) report.Titles.push_back(title);
  // Saved after the loop so that the file holds every record. The keyword search saves under the
  // same name.
  TB_GMForm::SaveMemoToFile(*report.Memo, "gm_use.txt");
}

void KeywordSearch(std::string& payload) {
  Msg_Fields in{payload};
  // A leading text is read and not used; it has to be passed over for the first record to start at
  // its account number.
  in.Str(1);
  TB_InformationForm& report = Report();
  while (!in.Empty()) {
    const std::uint32_t account = ListLong(in);
    const std::string name = in.Str(1);
    const std::uint8_t level = in.Byte();
    report.Memo->AddLine(U32(account) + "/" + kNameMark + name + "/" + kLevel + std::to_string(level));
    report.Memo->AddLine("");
  }
  report.Titles.push_back(kKeywordTitle);
  TB_GMForm::SaveMemoToFile(*report.Memo, "gm_use.txt");
}

// The second byte tells the outcome: 2 means nobody was found and opens no report, 1 is followed
// by the records, and other values are ignored.
void Generals(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  if (kind == 2) return Rcv_Notice(kNoGeneral, 0);
  if (kind != 1) return;
  TB_InformationForm& report = Report();
  // Each statement takes a single field, which keeps the reads in wire order: name, map, x, y,
  // player. Two reads joined by + in one expression could run in either order.
  for (Msg_Fields in{payload}; !in.Empty();) {
    report.Memo->AddLine(kGeneralName + in.Str(1));
    report.Memo->AddLine(kGeneralMap + std::to_string(in.Word()));
    report.Memo->AddLine("X:" + std::to_string(in.Word()));
    report.Memo->AddLine("Y:" + std::to_string(in.Word()));
    report.Memo->AddLine(kGeneralPlayer + U32(ListLong(in)));
    report.Memo->AddLine("");
  }
  report.Titles.push_back(kGeneralsTitle);
}

}  // namespace

// Every case starts from a payload whose kind byte is already gone. Kinds without a case are
// dropped silently.
void RcvGm(std::string& payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      SetMute(1);
      return PromptLine_Show(kMuted, 1);
    case 2:
      SetMute(0);
      return PromptLine_Show(kUnmuted, 1);
    case 3:
    case 4:
      // Kind 3 is the locked list and kind 4 the jailed one.
      return LockedList(payload, kind == 4);
    case 5: {
      const std::string address = Msg_ReadStr(payload, 1);
      TB_InformationForm& report = Report();
      report.Titles.push_back(kShowAddress);
      report.Memo->SetText(kPlayerAccount + TypedInGmBox() + "\r" + kPlayerAddress + address, 0);
      return;
    }
    case 6: {
      const std::uint32_t account = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      std::string typed = TypedInGmBox();
      // The fixed texts joined to it are Big5, so a name typed on a simplified Chinese system is
      // converted first; otherwise one string would mix two encodings.
      if (Locale_IsSimplifiedChinese()) typed = Big5_FromGB(typed);
      TB_InformationForm& report = Report();
      report.Titles.push_back(kShowAccount);
      report.Memo->SetText(kName + typed + "\r" + kAccount + U32(account), 0);
      return;
    }
    case 7: {
      // The check must come before the split, since substr throws its own error when the start
      // lies past the end. A payload of exactly the record size passes and leaves an empty
      // trailer.
      if (payload.size() < TB_InformationForm::kRecordSize)
        throw ReadError("player report shorter than its record");
      const std::string record = payload.substr(0, TB_InformationForm::kRecordSize);
      const std::string trailer = payload.substr(TB_InformationForm::kRecordSize);
      Report().FillReport(record, trailer);
      return;
    }
    case 8: {
      const std::uint8_t result = Msg_ReadByte(payload);
      if (result == 1)
        PromptLine_Show(kRenamed, 1);
      else if (result == 2)
        PromptLine_Show(kBadName, 1);
      return;
    }
    case 9: {
      const std::uint32_t number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      // The name stays empty when the number belongs to no known player; the message is still
      // shown, just without a name.
      std::string name;
      if (g_PlayerManager)
        if (const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number)))
          name = player->Name;
      const std::string text = kSentBack + name + kToRebirth;
      PromptLine_Show(text, 1);
      return Rcv_Notice(text, 0);
    }
    case 10:
      return MilitiaChiefs(payload);
    case 11: {
      const std::uint8_t which = Msg_ReadByte(payload);
      const std::uint32_t number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (which == 1)
        PromptLine_Show(kLock + U32(number) + kDone, 1);
      else if (which == 2)
        PromptLine_Show(kUnlock + U32(number) + kDone, 1);
      return;
    }
    case 12:
      return KeywordSearch(payload);
    case 13: {
      // All three words are read before the look-up. A key that matches no NPC here leaves
      // everything as it was.
      const std::uint16_t key = Msg_ReadWord(payload);
      const std::uint16_t x = Msg_ReadWord(payload);
      const std::uint16_t y = Msg_ReadWord(payload);
      if (Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr) npc->PlaceAt(x, y);
      return;
    }
    case 17: {
      const std::uint8_t which = Msg_ReadByte(payload);
      if (which == 1) {
        if (g_STalkForm2) g_STalkForm2->AddGmLine("a", 5);
      } else if (which == 2 || which == 3) {
        // Both flood notices also set the mute mark, as kind 1 does; only the wording differs.
        SetMute(1);
        Rcv_Notice(which == 2 ? kFloodMuted : kGmFloodMuted, 0);
      } else if (which == 4) {
        // The minutes left come as one byte, so at most 255 can be shown. This only reports and
        // leaves the mute mark alone.
        Rcv_Notice(kMuteLeft + std::to_string(Msg_ReadByte(payload)) + kMinutes, 0);
      }
      return;
    }
    case 18:
      return Generals(payload);
    default:
      return;
  }
}

}  // namespace gm_rcv

// One registration covers all kinds, because RcvGm tells them apart itself; a new kind needs only
// a new case there.
void InstallGmHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(44, gm_rcv::RcvGm);
}

}  // namespace qel
