// The list picker's legion lists: the legions of the own faction to expel (mode 5), those holding no
// city whose head may be changed (mode 6) and the head candidates of the chosen legion (mode 7),
// with the secret-order prompts their rows open; the dead on the map whose soul may be ferried back
// (mode 10) and the NPCs nearby whose event may be started (mode 11).
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

#include "common/errors.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "gamebase/city_names.h"
#include "gameui/modal_menu_form.h"
#include "nation/coach_form.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {
namespace coach_legions {

// Loaders turn legions, candidates, nearby NPCs or dead players into rows of Kept, then set the
// mode and bring the window to the front. Choosers take a row number counted from 1 over the whole
// list and return false when the mode is not theirs, so a caller can try another. Ids lie in
// arrays beside Kept, so rows and ids must be stored in the same order. A head change passes
// through two lists: a legion row stores HeadFactionId and asks for candidates, then a candidate
// row stores HeadCandidateId and opens the secret-order prompt.
constexpr char kNoLegion[] = "\xB5L\xADx\xB9\xCE\xA5i\xBF\xEF";                          // 無軍團可選
constexpr char kNoCandidate[] = "\xB5L\xBE" "A\xA6X\xA4H\xBF\xEF";                      // 無適合人選
constexpr char kAskSecretOrder[] = "\xBD\xD0\xBF\xE9\xA4J\xB1z\xB6\xD5\xA4O\xAA\xBA\xB1K\xA5O";  // 請輸入您勢力的密令
constexpr char kExpelCaption[] = "\xC5X\xB3v";                                          // 驅逐
constexpr char kHeadCaption[] = "\xB4\xAB\xADx\xC0Y\xA5\xD8";                           // 換軍頭目
constexpr char kLegionWord[] = "\xADx";                                                 // 軍
// 二..十 for the ordinals 2..10.
constexpr char kOrdinals[] = "\xA4G\xA4T\xA5|\xA4\xAD\xA4\xBB\xA4" "C\xA4K\xA4" "E\xA4Q";
constexpr char kNoTriggerNpc[] = "\xB5L\xA8\xE4\xA5\xA6\xA5i\xA5H\xC4\xB2\xB5o\xAA\xBAnpc";  // 無其它可以觸發的npc
constexpr char kNpcMissing[] = "\xA7\xE4\xA4\xA3\xA8\xEC\xA6\xB9npc";                      // 找不到此npc
// 離NPC超過100素點距離,無法觸發
constexpr char kNpcTooFar[] = "\xC2\xF7NPC\xB6W\xB9L100\xAF\xC0\xC2I\xB6Z\xC2\xF7,\xB5L\xAAk\xC4\xB2\xB5o";
constexpr char kNobodyToRevive[] = "\xAA\xFE\xAA\xF1\xB5L\xB9\xEF\xB6H\xAF\xE0\xB4_\xAC\xA1";  // 附近無對象能復活
constexpr int kTriggerReach = 100;
// These number the modal prompt's modes, not the picker's: 10 here is the head prompt, while the
// picker's mode 10 lists the dead.
constexpr int kExpelPromptMode = 9, kHeadPromptMode = 10;
constexpr std::size_t kCaptionBytes = 12, kHintBytes = 16, kCityBytes = 6, kCandidateText = 16;

// The legion's ordinal as "二".."十", or as a number of at most two digits.
std::string LegionOrdinal(int ordinal) {
  // Each ordinal takes two bytes: 2 reads at offset 0, and 10 at offset 16, the last pair.
  if (ordinal >= 2 && ordinal <= 10) return std::string(kOrdinals + 2 * (ordinal - 2), 2);
  return std::to_string(ordinal % 100);
}

}  // namespace coach_legions

using namespace coach_legions;

void Ti_CoachForm::LoadLegions(int kind) {
  if (kind != 1 && kind != 2) return;
  Kept.clear();
  LegionIds = {};
  // Entries are used by index from 2, so the last usable one is size - 1; an empty list gives -1
  // and the loop does not run.
  const int count = std::min<int>(LegionCount, static_cast<int>(LegionList.size()) - 1);
  for (int i = 2; i <= count && Kept.size() < kMaxLegionRows; ++i) {
    const TLegionRec& legion = LegionList[static_cast<std::size_t>(i)];
    const int city = Nation_CityOfMilitia(legion.MilitiaId);
    if (kind == 2 && city != 0) continue;
    // A legion without a city gets six blanks, which keeps the caption's width: ordinal 2 + word 2
    // + gap 2 + city 6 = 12 bytes, the value of kCaptionBytes.
    const std::string place = city != 0 ? Tok_eventManager::PadText(City_Name(city), kCityBytes, false) : std::string(kCityBytes, ' ');
    const std::string caption =
        Tok_eventManager::PadText(LegionOrdinal(legion.Ordinal) + kLegionWord + "  " + place, kCaptionBytes, false);
    Kept.push_back({caption, Tok_eventManager::PadText(legion.Name, kHintBytes, false), legion.MilitiaId});
    // Stored after the push, so the index equals the row number; entry 0 stays unused.
    LegionIds[Kept.size()] = legion.MilitiaId;
  }
  if (Kept.empty()) {
    if (g_MessageForm) g_MessageForm->ShowText(kNoLegion);
    return;
  }
  SetMode(kind == 1 ? kExpelMode : kHeadLegionMode);
  ShowInFront();
}

void Ti_CoachForm::LoadHeadCandidates(const std::string& payload) {
  std::string rest = payload;
  // The reads take their bytes off the front of the copy. A zero flag returns before Kept is
  // touched, so the earlier list stays.
  if (Msg_ReadByte(rest) == 0) {
    if (g_MessageForm) g_MessageForm->ShowText(kNoCandidate);
    return;
  }
  Kept.clear();
  HeadCandidates = {};
  std::vector<std::uint32_t> seen;
  // Five bytes are the 32-bit id and the length byte, so rest[0] exists once the id is read.
  while (rest.size() >= 5) {
    const auto id = static_cast<std::uint32_t>(Msg_ReadLong(rest));
    const std::size_t length = static_cast<std::uint8_t>(rest[0]);
    // Without this check substr would quietly cut the name short.
    if (rest.size() < 1 + length) throw ReadError("head candidate's name runs past the message");
    const std::string name = rest.substr(1, length);
    rest.erase(0, 1 + length);
    // The name is already taken off by now, so passing over a repeated id leaves the next record
    // at the front.
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    Kept.push_back({Tok_eventManager::PadText(name, kCandidateText, false), {}, 0});
    // HeadCandidates has 21 entries with 0 unused: a 21st candidate still gets a row, but no id is
    // stored for it.
    if (Kept.size() < HeadCandidates.size()) HeadCandidates[Kept.size()] = id;
  }
  SetMode(kHeadCandidateMode);
  ShowInFront();
}

bool Ti_CoachForm::ChooseLegionRow(int k) {
  if (Mode != kExpelMode && Mode != kHeadLegionMode && Mode != kHeadCandidateMode) return false;
  // True means the click belongs to this list even though no row was hit.
  if (k < 1 || k > static_cast<int>(Kept.size())) return true;
  if (Mode == kHeadCandidateMode) {
    SetVisible(false);
    // Stored apart from the prompt, because Open is given the prompt's mode and a 0, not the id.
    HeadCandidateId = static_cast<std::size_t>(k) < HeadCandidates.size() ? HeadCandidates[static_cast<std::size_t>(k)] : 0;
    if (g_ModalMenuForm) g_ModalMenuForm->Open(kAskSecretOrder, kHeadPromptMode, 0, kHeadCaption);
    return true;
  }
  const std::uint16_t legion = static_cast<std::size_t>(k) < LegionIds.size() ? LegionIds[static_cast<std::size_t>(k)] : 0;
  if (Mode == kExpelMode) {
    SetVisible(false);
    ExpelTargetId = legion;
    // Mode 5 lists the legions from entry 2 without skipping one, so row 1 is position 2. A filter
    // added to kind 1 in LoadLegions would break this sum.
    ExpelTargetPosition = static_cast<std::uint32_t>(k + 1);
    if (g_ModalMenuForm) g_ModalMenuForm->Open(kAskSecretOrder, kExpelPromptMode, 0, kExpelCaption);
    return true;
  }
  HeadFactionId = 0;
  // Cleared so that a candidate picked for an earlier legion is not paired with the new one.
  HeadCandidateId = 0;
  SetVisible(false);
  HeadFactionId = legion;
  if (legion != 0 && g_MsgSender) g_MsgSender->SendAllianceCmd(10, 1, legion, {}, false);
  return true;
}

std::string Coach_NearbyNpcList() {
  std::string text;
  // Emptied before the early return, so keys of an earlier list do not outlive it.
  TalkTargetKeys.fill(0);
  TalkTargetCount = 0;
  if (!g_NpcManager || !g_Role || !g_EventManager) return text;
  for (int slot = 0; slot < Tcs_NpcManager::kSlots; ++slot) {
    const Tcs_Npc* npc = g_NpcManager->GetNpc(slot);
    if (!npc) continue;
    // The reach is a square, not a circle: 100 off on both axes still counts, 101 on one does not.
    if (std::abs(npc->X - g_Role->PosX) > kTriggerReach || std::abs(npc->Y - g_Role->PosY) > kTriggerReach) continue;
    // Monsters and table NPCs have no event record of their own: only a key of the event table
    // whose record names an event the own character may start now is a talk target.
    const auto key = static_cast<std::int32_t>(npc->Key);
    const TNpcEventRec* rec = key > 0 && key <= Evt_NpcRecordCount() ? Evt_NpcRecord(key) : nullptr;
    if (!rec || rec->eventNo == 0 || g_EventManager->IsEventAvailable(rec->eventNo) <= 0) continue;
    if (TalkTargetCount >= static_cast<int>(Ti_CoachForm::kMaxTriggerNpcs)) continue;
    // Key and name are added together; row n relies on being entry n - 1.
    TalkTargetKeys[static_cast<std::size_t>(TalkTargetCount++)] = key;
    text += Tok_eventManager::PadText(npc->GetName(), kCandidateText, false);
  }
  return text;
}

void Ti_CoachForm::ShowTriggerNpcs() {
  const std::string names = Coach_NearbyNpcList();
  if (names.empty()) return PromptLine_Show(kNoTriggerNpc);
  Kept.clear();
  // The joined text is cut every 16 bytes, so 48 bytes make three rows; this needs the same width
  // as the padding in Coach_NearbyNpcList.
  for (std::size_t at = 0; at < names.size(); at += kCandidateText) Kept.push_back({names.substr(at, kCandidateText), {}, 0});
  SetMode(kTriggerMode);
  ShowInFront();
}

bool Ti_CoachForm::ChooseTriggerRow(int k) {
  if (Mode != kTriggerMode) return false;
  // The bound is the size of the key table, not of Kept: a row past the last finds key 0 and ends
  // in the not-found notice.
  if (k < 1 || k > static_cast<int>(kMaxTriggerNpcs)) return true;
  const std::int32_t key = TalkTargetKeys[static_cast<std::size_t>(k - 1)];
  Tcs_Npc* npc = g_NpcManager && key > 0 ? g_NpcManager->NpcByKey(static_cast<std::uint32_t>(key)) : nullptr;
  if (!npc) {
    PromptLine_Show(kNpcMissing);
    return true;
  }
  // Measured again because either side may have moved since the list was built. Both refusals
  // leave the window open.
  if (g_Role && (std::abs(npc->X - g_Role->PosX) > kTriggerReach || std::abs(npc->Y - g_Role->PosY) > kTriggerReach)) {
    PromptLine_Show(kNpcTooFar);
    return true;
  }
  npc->OpenTalk();
  SetVisible(false);
  return true;
}

void Ti_CoachForm::ShowReviveTargets() {
  // Only on a loaded map: the own man stands on it.
  if (!g_ManManager || !g_ManManager->GetOwnMan()) return;
  const std::string names = g_ManManager->ListDeadPlayerNames();
  if (names.empty()) return PromptLine_Show(kNobodyToRevive);
  Kept.clear();
  // Relies on ListDeadPlayerNames giving each name exactly 16 bytes, as the NPC list does.
  for (std::size_t at = 0; at < names.size(); at += kCandidateText) Kept.push_back({names.substr(at, kCandidateText), {}, 0});
  SetMode(kReviveMode);
  ShowInFront();
}

bool Ti_CoachForm::ChooseReviveRow(int k) {
  if (Mode != kReviveMode) return false;
  if (k < 1 || k > static_cast<int>(Kept.size())) return true;
  std::string name = Kept[static_cast<std::size_t>(k - 1)].Text;
  const std::size_t first = name.find_first_not_of(' ');
  // The row text is padded, so the blanks are trimmed before the lookup; a row of blanks gives an
  // empty name.
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (g_ManManager) g_ManManager->FerrySoulByName(name);
  SetVisible(false);
  return true;
}

void CoachForm_LegionListArrived(int mode) {
  // The value is the kind of LoadLegions, 1 or 2, not a picker mode; other values are ignored
  // there.
  if (g_CoachForm) g_CoachForm->LoadLegions(mode);
}

}  // namespace qel
