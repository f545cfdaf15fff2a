/*
 * Keeps the map's treasure boxes in step with the server: one answer replaces the whole list, the
 * other settles a single attempt to open a box. Both work on the shared g_BoxManage, and while it
 * is absent the payload is left unread. An opening finds its box by position, so the list must
 * have been loaded first.
 */
#include "handlers/treasure_box_handlers.h"

#include "common/errors.h"
#include "gamebase/text_tables.h"
#include "handlers/handler_util.h"
#include "net/msg_fields.h"
#include "world/now_box.h"

namespace qel {

namespace {

constexpr const char* kNoSuchBox = "\xA6\xB9\xB3\xF5\xB4\xBA\xB5L\xA6\xB9\xC4_\xBD" "c";  // 此場景無此寶箱

constexpr std::size_t kBoxRecordBytes = 6;

// The map's boxes: records {x, y, lock byte, look byte} to the end. A lock or look byte other than
// 1 or 2 keeps the previous record's value. The whole list is checked before the old one goes.
void ReadBoxList(std::string& payload) {
  // Two boxes make 12 bytes; a payload of 13 is refused here, before any record is read.
  if (payload.size() % kBoxRecordBytes != 0)
    throw RangeError("treasure box list of " + std::to_string(payload.size()) + " bytes");
  if (payload.size() / kBoxRecordBytes > TB_BoxManage::kMaxBoxes)
    throw RangeError("treasure box list of " + std::to_string(payload.size() / kBoxRecordBytes) + " boxes");
  g_BoxManage->Clear();
  Msg_Fields in{payload};
  // Declared outside the loop so that a value carries on to the next record; a first record with
  // lock byte 0 is added as unlocked.
  std::uint8_t locked = 0;
  std::uint16_t look = 0;
  while (!in.Empty()) {
    const std::uint16_t x = in.Word(), y = in.Word();
    const std::uint8_t lockByte = in.Byte(), lookByte = in.Byte();
    if (lockByte == 1 || lockByte == 2) locked = lockByte == 1 ? 1 : 0;
    if (lookByte == 1 || lookByte == 2) look = lookByte == 1 ? TB_NowBox::kClosedLook2 : TB_NowBox::kClosedLook1;
    g_BoxManage->AddBox(x, y, locked, look);
  }
  payload.clear();
}

void ReadBoxOpened(std::string& payload) {
  if (!g_BoxManage->HoldsBoxes()) return;
  const std::uint32_t opener = Rcv_ReadCharNo(payload);
  const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
  const std::uint16_t result = Msg_ReadWord(payload);
  const int index = g_BoxManage->FindAt(x, y);
  TB_NowBox* box = g_BoxManage->At(index);
  if (!box) return Rcv_Prompt(kNoSuchBox);
  const bool ownLocked = Rcv_IsOwn(opener) && box->Locked == 1;
  // Result 0 is a failed attempt and leaves the box as it was.
  if (result == 0) {
    if (ownLocked) Rcv_Prompt(SpecialSkillFailed(kSkillUnlock));
    return;
  }
  if (ownLocked) Rcv_Prompt(SpecialSkillSucceeded(kSkillUnlock));
  g_BoxManage->MarkOpened(index);
}

}  // namespace

void Rcv_TreasureBox(std::string& payload) {
  if (!g_BoxManage) return;
  switch (Msg_ReadByte(payload)) {
    case 1: return ReadBoxList(payload);
    case 2: return ReadBoxOpened(payload);
    default: return;
  }
}

}  // namespace qel
