#include "warprep/lineup_answers.h"

#include <cstdint>
#include <string_view>

#include "common/byte_io.h"
#include "common/errors.h"
#include "net/msg_sender.h"
#include "ui/short_msg_form.h"
#include "war/war_ctrl.h"
#include "war/combat_cmd_form.h"
#include "war/war_texts.h"
#include "warprep/dispatch_amy_form.h"
#include "warprep/lineup.h"
#include "warprep/war_menu.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace lineup_answers {
namespace {

constexpr std::string_view kSentToBattle =
    "\xA7\xDA\xA4\x77\xB8\x67\xB1\x4E\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xB0\x65\xA5\x58\xA1\x41\xA4\x6A\xAE\x61"
    "\xB7\xC7\xB3\xC6\xB6\x69\xA4\x4A\xBE\xD4\xB3\xF5\x21";  // 我已經將出戰名單送出，大家準備進入戰場!
constexpr std::string_view kLineupSaved =
    "\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xC0\x78\xA6\x73\xA6\xA8\xA5\x5C";   // 出戰名單儲存成功
constexpr std::string_view kTroopOpen = "\x5B\xB2\xC4\x20";               // [第
constexpr std::string_view kTroopClose = "\x20\xB3\xA1\xB6\xA4\x5D\x20";  //  部隊]
constexpr std::string_view kArmyWord = "\xADx";                            // 軍
constexpr std::string_view kSupportSent =
    "\xA4\xE4\xB4\xA9\xA6W\xB3\xE6\xA4w\xA6\xA8\xA5\x5C\xB0" "e\xA5X";  // 支援名單已成功送出
constexpr std::string_view kWarStarted =
    "\xB0\xEA\xBE\xD4\xA4w\xB6i\xA6\xE6\xA1" "A\xB5L\xAAk\xB0" "e\xA5X\xA4\xE4\xB4\xA9\xA7L\xB3\xE6";  // 國戰已進行，無法送出支援兵單
constexpr std::string_view kSupportFailed = "\xA4\xE4\xB4\xA9\xA6W\xB3\xE6\xB0" "e\xA5X\xA5\xA2\xB1\xD1";  // 支援名單送出失敗
constexpr std::string_view kPreviewSaved =
    "\xA7\xDA\xAD\xCC\xAA\xBA\xB3\xA1\xB6\xA4\xB0}\xAE" "e\xA4w\xB8g\xAD\xD7\xA7\xEF\xA7\xB9\xA6\xA8";  // 我們的部隊陣容已經修改完成
constexpr std::string_view kOwnSaved = "\xA7\xDA\xAA\xBA\xB3\xA1\xB6\xA4\xA4w\xB8g\xBDs\xB2\xD5\xA7\xB9\xA6\xA8";  // 我的部隊已經編組完成
constexpr std::string_view kNowLeading = "\xB2{\xA6" "b\xAA\xBA\xB1" "a\xA7L\xB6q\xACO";  // 現在的帶兵量是
constexpr std::string_view kMostLeading = "\xB3\xCC\xA4j\xAA\xBA\xB1" "a\xA7L\xB6q\xACO";  // 最大的帶兵量是

// The answers to a supporter's refusal, by result 1..5: 拒絕支援成功 拒絕支援失敗 無人向你要求支援
// 已編組，無法拒絕 沒有拒絕的權限
constexpr std::string_view kRefusals[5] = {
    "\xA9\xDA\xB5\xB4\xA4\xE4\xB4\xA9\xA6\xA8\xA5\\",
    "\xA9\xDA\xB5\xB4\xA4\xE4\xB4\xA9\xA5\xA2\xB1\xD1",
    "\xB5L\xA4H\xA6V\xA7" "A\xADn\xA8" "D\xA4\xE4\xB4\xA9",
    "\xA4w\xBDs\xB2\xD5\xA1" "A\xB5L\xAAk\xA9\xDA\xB5\xB4",
    "\xA8S\xA6\xB3\xA9\xDA\xB5\xB4\xAA\xBA\xC5v\xAD\xAD"};
constexpr std::string_view kSupportWanted = "\xA4\xE4\xB4\xA9\xA4H\xBC\xC6";  // 支援人數
constexpr std::string_view kPersonsWord = "\xA4H";                               // 人

constexpr int kArmySavedText = 30, kArmyFailedText = 31;

std::string Str8(ByteReader& r) {
  const std::size_t n = r.U8();
  const auto bytes = r.Span(n);
  return std::string(bytes.begin(), bytes.end());
}

// A troop line as the server sends it (22 bytes); its kind comes back to the client's numbering.
TReportedUnit ReadTroop(ByteReader& r) {
  TReportedUnit u;
  u.Number = r.U8();
  u.Kind = War_TroopKindFromWire(r.U8());
  u.Soldiers = r.U16();
  for (TLineupMateriel& m : u.Materiel) {
    m.Kind = r.U16();
    for (std::uint8_t& v : m.Values) v = r.U8();
  }
  return u;
}

// The number of troop lines of a general: four troops at most.
std::size_t TroopCount(ByteReader& r) {
  const std::size_t n = r.U8();
  if (n > 4) throw RangeError("a general with " + std::to_string(n) + " troop lines");
  if (n * kReportedUnitSize > r.Remaining()) throw ReadError("troop lines cut short");
  return n;
}

// Three items of 5 bytes: the troop gem flag is set when one of them is the troop gem.
std::uint8_t ReadItems(ByteReader& r) {
  std::uint8_t gem = 0;
  for (int i = 0; i < 3; ++i) {
    if (r.U16() == 54806) gem = 1;
    r.Skip(3);
  }
  return gem;
}

void Notice1(const std::string& text, int ms) {
  if (g_ShortMsgForm && !text.empty()) g_ShortMsgForm->ShowMessage(text, ms, false);
}
void Notice2(const std::string& text, int ms) {
  if (g_ShortMsgForm2 && !text.empty()) g_ShortMsgForm2->ShowMessage(text, ms, false);
}

std::string OwnName() { return g_Role ? g_Role->Name : std::string(); }

// The reason of a refused save: the line-up text of the error number and its detail. `members`
// names a general by the dispatch window's member list (the main side's save), else by the key.
// The support request's answer (namedDetails off) appends nothing for the details that name a
// troop or a number by a name given in the answer (kinds 6 and 7).
std::string ErrorText(ByteReader& r, bool members, bool namedDetails = true) {
  const int number = r.U8();
  std::string text(War_Text(WarTable::Lineup, number));
  // A player of another militia is named from the player directory; one the client does not
  // know adds no name.
  const auto nameOf = [members](std::uint32_t key) {
    if (members) return g_DispatchAmyForm ? g_DispatchAmyForm->MemberGeneralName(key) : std::string();
    if (!g_PlayerManager) return std::string();
    const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(key));
    return player ? player->Name : std::string();
  };
  switch (r.U8()) {
    case 2:
      text += ":" + std::to_string(r.U32());
      break;
    case 3: {
      const std::string name = nameOf(r.U32());
      if (members) text += ":[" + name + "]";
      else if (!name.empty()) text += ":" + name;
      break;
    }
    case 4: {
      const std::string name = nameOf(r.U32());
      text += (members ? ":[" + name + "]-" : ":" + name + "-") + std::to_string(r.U32());
      break;
    }
    case 5: {
      const std::string name = nameOf(r.U32());
      const int n = r.U8();
      const std::string kind(War_TroopKindName(r.U8()));
      text += (members || name.empty() ? std::string() : ":" + name) + "-" + std::to_string(n) +
              std::string(kArmyWord) + "-" + kind;
      break;
    }
    case 6: {
      const std::string name = Str8(r);
      const std::string troop = std::to_string(r.U8());
      if (namedDetails) text += ":" + name + std::string(kTroopOpen) + troop + std::string(kTroopClose);
      break;
    }
    case 7: {
      const std::string name = Str8(r);
      const std::string number = std::to_string(r.U32());
      if (namedDetails) text += ":" + name + "-" + number;
      break;
    }
    default:
      break;
  }
  return text;
}

void AskHorses() {
  if (g_MsgSender) g_MsgSender->SendWarSupplyCmd(12);
}

void OpenUnlessShown(TSe_DispatchAmyForm& w) {
  if (!w.Visible) w.OpenLineup();
}

// Sub 1: the line-up of a war (sub-subs 1 and 2) or whether the dispatch button shows (3).
void ReadLineup(ByteReader& r, TSe_DispatchAmyForm& w) {
  const int subSub = r.U8();
  if (subSub == 3) {
    w.SetDispatchAllowed(r.U8() != 0);
    return;
  }
  if (subSub != 1 && subSub != 2) return;
  const std::string faction = Str8(r), lord = Str8(r);
  const std::string governor = subSub == 1 ? Str8(r) : std::string();
  const int role = r.U8();
  const int city = r.U8();
  r.U8();  // the server's own byte
  const std::uint8_t limit = r.U8();
  const std::uint8_t second = role == 5 ? r.U8() : 0;
  std::int32_t available[3], assigned[3];
  for (std::int32_t& v : available) v = r.I32();
  for (std::int32_t& v : assigned) v = r.I32();
  const std::int32_t soldiers = r.I32();
  const std::uint16_t officers = r.U16(), talents = r.U16();
  const std::size_t count = r.U8();
  if (count > kLineupPlaces) throw RangeError("a line-up of " + std::to_string(count) + " generals");
  w.ReferenceOpening = 0;
  w.ResetLists(role, city);
  w.SetWarInfo(faction, lord, governor, available[0], available[1], available[2], soldiers, officers, talents, limit);
  w.SetSupplies(assigned[0], assigned[1], assigned[2]);
  w.SetGeneralCount(count);
  switch (role) {
    case 3: w.SetSupportLimits(limit, 0); break;
    case 4: w.SetSupportLimits(0, limit); break;
    case 5: w.SetSupportLimits(limit, second); break;
    default: w.SetSupportLimits(0, 0); break;
  }
  for (std::size_t i = 0; i < count; ++i) {
    TLineupGeneral g;
    g.Title = r.U8();
    g.ServerByte = r.U8();
    g.GeneralId = r.U32();
    if (subSub == 1 && g.GeneralId == 0) continue;
    g.Name = Str8(r);
    g.JobCode = static_cast<std::uint8_t>(r.U8() % 10);
    g.Level = r.U8();
    g.Capacity = r.U16();
    g.MainTroop = r.U8();
    g.NpcGeneralId = r.U16();
    g.NpcTroop = r.U8();
    g.TroopGem = ReadItems(r);
    const std::size_t lines = TroopCount(r);
    const bool npc = g.NpcTroop == 1;
    w.AddGeneral(i, std::move(g));
    for (std::size_t k = 0; k < lines; ++k) {
      const TReportedUnit u = ReadTroop(r);
      if (npc && u.Number == 4) break;
      w.SetGeneralUnit(i, u);
    }
  }
  AskHorses();
  OpenUnlessShown(w);
}

// Sub 4: the member generals the page of choices lists.
void ReadGeneralList(ByteReader& r, TSe_DispatchAmyForm& w) {
  const std::size_t n = r.U16();
  if (!w.SetMemberCount(n)) return;
  w.ResetMemberUnits();
  for (std::size_t i = 0; i < n; ++i) {
    TLineupGeneral g;
    g.ServerByte = r.U8();
    g.GeneralId = r.U32();
    g.Name = Str8(r);
    if (g.Name.size() > 64) g.Name.resize(64);
    g.RankCode = r.U8();
    g.JobCode = r.U8();
    g.Level = r.U8();
    g.Capacity = r.U16();
    g.NpcGeneralId = r.U16();
    g.NpcTroop = r.U8();
    g.TroopGem = ReadItems(r);
    g.Title = 0;
    g.MainTroop = 0;
    const bool npc = g.NpcTroop == 1;
    w.AddMemberGeneral(g);
    const std::size_t lines = TroopCount(r);
    for (std::size_t k = 0; k < lines; ++k) {
      TReportedUnit u = ReadTroop(r);
      if (npc && u.Number == 4) break;
      if (u.Kind == 10) u = {};
      w.SetMemberUnit(i, u);
    }
    w.TrimMemberUnits(i);
  }
  w.MarkChosenMembers();
  w.ShowMemberRows(0);
}

// Sub 7: the own army (sub-sub 1) or the answer to its save (2).
void OnArmyAnswer(ByteReader& r, TSe_DispatchAmyForm& w) {
  const int subSub = r.U8();
  if (subSub == 1) {
    const std::uint8_t npc = r.U8();
    const std::uint16_t capacity = r.U16();
    const std::size_t count = r.U8();
    if (count > 4) throw RangeError("an army of " + std::to_string(count) + " troop lines");
    const bool query = DispatchAmy_CapacityQuery != 0;
    if (!query && g_Role) {
      TLineupGeneral g;
      g.Title = 1;
      g.NpcTroop = npc;
      g.MainTroop = 1;
      g.Capacity = capacity;
      g.Level = g_Role->Level;
      g.JobCode = static_cast<std::uint8_t>(g_Role->Kind % 10);
      g.Name = g_Role->Name;
      g.GeneralId = g_Role->CharNo;
      g.ServerByte = 1;
      if (w.Lineup.empty()) w.SetGeneralCount(1);
      w.AddGeneral(0, std::move(g));
    }
    std::int32_t sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const TReportedUnit u = ReadTroop(r);
      sum += u.Soldiers;
      if (u.Kind == 10 || (npc == 1 && u.Number == 4)) break;
      if (!query) w.SetOwnUnit(u);
    }
    if (query) {
      DispatchAmy_CapacityQuery = 0;
      Notice1(std::string(kNowLeading) + std::to_string(sum) + "\r" + std::string(kMostLeading) + std::to_string(capacity),
              5000);
      return;
    }
    w.TrimOwnUnits();
    w.ShowLineupRows(0);
    return;
  }
  if (subSub != 2) return;
  const int result = r.U8();
  if (result == 1) {
    if (g_MsgSender && DispatchAmy_Mode == 2) g_MsgSender->SendChat(5, kPreviewSaved);
    if (g_MsgSender && DispatchAmy_Mode == 3) g_MsgSender->SendChat(5, kOwnSaved);
    Notice1(std::string(War_Text(WarTable::Lineup, kArmySavedText)), 3000);
    w.CloseForm();
    return;
  }
  if (result != 2) return;
  const int number = r.U8();
  std::string text = War_TextInRange(WarTable::Lineup, number) ? std::string(War_Text(WarTable::Lineup, number))
                                                              : std::string(War_Text(WarTable::Lineup, kArmyFailedText));
  switch (r.U8()) {
    case 2: text += ":" + std::to_string(r.U32()); break;
    case 3: text += ":" + OwnName(); break;
    case 4: text += ":" + OwnName() + "-" + std::to_string(r.U32()); break;
    case 5: text = std::string(kTroopOpen) + std::to_string(r.U8()) + std::string(kTroopClose) + text; break;
    default: break;
  }
  Notice1(text, 3000);
  w.SetStatusLine(text);
}

// The answer to a sent support list (the supporter's save, or a support request): result 1 tells
// the rest or that the list went out, and true; another result the reason, or the war being under
// way (3) or the failure when none is given.
bool SupportSendAnswer(int result, ByteReader& r, TSe_DispatchAmyForm& w, bool supportPage) {
  if (result == 1) {
    const auto rest = r.Span(r.Remaining());
    const std::string text(rest.begin(), rest.end());
    Notice1(text.empty() ? std::string(kSupportSent) : text, 3000);
    return true;
  }
  if (r.AtEnd()) {
    Notice1(std::string(result == 3 ? kWarStarted : kSupportFailed), 3000);
    return false;
  }
  const std::string text = ErrorText(r, false, !supportPage);
  w.SetStatusLine(text);
  Notice2(text, 3000);
  return false;
}

// Sub 2: the main side's save; sub 3: the supporter's.
void OnSaveAnswer(int sub, ByteReader& r, TSe_DispatchAmyForm& w) {
  const int result = r.U8();
  if (sub == 2) {
    if (result == 1) {
      if (g_MsgSender) g_MsgSender->SendChat(5, kSentToBattle);
      Notice2(std::string(kLineupSaved), 2000);
      LineupSubmission.Accepted = true;
      LineupSubmission.StatusLine.clear();
      w.LineupSaved();
    } else if (result == 2) {
      LineupSubmission.Accepted = false;
      LineupSubmission.StatusLine = ErrorText(r, true);
      w.SetStatusLine(LineupSubmission.StatusLine);
      if (g_ShortMsgForm2) g_ShortMsgForm2->ShowMessage(LineupSubmission.StatusLine, 3000, false);
    }
    return;
  }
  if (SupportSendAnswer(result, r, w, false)) w.CloseForm();
}

// Sub 5: the support list (1), a request's answer (2), a refusal's answer (3) and the candidates
// of the saved request list (4).
void OnSupportAnswer(ByteReader& r, TSe_DispatchAmyForm& w) {
  const int subSub = r.U8();
  switch (subSub) {
    case 1: {
      const int limit = r.U8();
      const std::size_t count = r.U16();
      // A row takes at least 7 bytes: more rows than the payload can hold are refused.
      if (count * 7 > r.Remaining()) throw RangeError("a support list of " + std::to_string(count) + " militias");
      int asked = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t kind = r.U8();
        const std::uint16_t id = r.U16();
        const std::string name = Str8(r);
        const std::uint8_t city = r.U8(), requested = r.U8(), wanted = r.U8();
        if (id == 0 || city == 0) continue;
        w.AddSupportMilitia(kind, id, name, city, requested, wanted);
        asked += wanted;
      }
      w.SetMaxSupport(limit);
      if (asked > 0) w.MarkSupportSent(w.SentTotal);
      w.ShowRequestRows(0);
      return;
    }
    case 2:
      SupportSendAnswer(r.U8(), r, w, true);  // the window stays open
      return;
    case 3: {
      const int result = r.U8();
      if (result >= 1 && result <= 5) Notice2(std::string(kRefusals[result - 1]), 6000);
      return;
    }
    case 4: {
      const int result = r.U8();
      if (result == 2) {
        const int n = r.U8();
        if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kSupportWanted) + " " + std::to_string(n) + " " +
                                                            std::string(kPersonsWord), 0, false);
        return;
      }
      if (result != 1) return;
      r.U8();
      const std::size_t count = r.U16();
      if (count * 5 > r.Remaining()) throw RangeError("a candidate list of " + std::to_string(count) + " militias");
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t kind = r.U8();
        const std::uint16_t id = r.U16();
        const std::string name = Str8(r);
        const std::uint8_t city = r.U8();
        if (id != 0 && city != 0) w.AddCandidate(kind, id, city, name);
      }
      w.ShowRequestRows(0);
      return;
    }
    default:
      return;
  }
}

// Sub 6: a preview (mode 2) or personal (mode 3) opening.
void ReferenceOpening(ByteReader& r, TSe_DispatchAmyForm& w) {
  r.U8();
  const std::int32_t funds = r.I32(), rations = r.I32(), medicine = r.I32(), soldiers = r.I32();
  w.ReferenceOpening = 1;
  if (DispatchAmy_Mode == 2) w.ResetLists(6, 0);
  if (DispatchAmy_Mode == 3) w.ResetLists(7, 0);
  w.SetWarInfo({}, {}, {}, funds, rations, medicine, soldiers, 0, 0, 0);
  AskHorses();
  OpenUnlessShown(w);
}

}  // namespace
}  // namespace lineup_answers

void War_LineupAnswer(std::string payload) {
  using namespace lineup_answers;
  TSe_DispatchAmyForm& w = DispatchAmy_Create();
  ByteReader r(payload);
  try {
    const int sub = r.U8();
    switch (sub) {
      case 1: ReadLineup(r, w); break;
      case 2:
      case 3: OnSaveAnswer(sub, r, w); break;
      case 4:
        if (DispatchAmy_Mode == 1 || DispatchAmy_Mode == 2) ReadGeneralList(r, w);
        break;
      case 5: OnSupportAnswer(r, w); break;
      case 6: ReferenceOpening(r, w); break;
      case 7: OnArmyAnswer(r, w); break;
      case 8:
        if (r.U8() == 1) w.Locked = r.U8() != 0 ? 1 : 0;
        break;
      default: break;
    }
  } catch (const std::exception&) {
    // A line-up answer that does not hold together fills nothing more.
  }
}

}  // namespace qel
