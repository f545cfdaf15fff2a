#include "handlers/map_handlers.h"

#include <bit>
#include <cstring>
#include <string>

#include "common/errors.h"
#include "handlers/betting_handlers.h"
#include "handlers/map_notices.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/treasure_box_handlers.h"
#include "maps/ensign_handle.h"
#include "maps/map_inquiry.h"
#include "maps/maze_client.h"
#include "nation/award_forms.h"
#include "net/msg_fields.h"
#include "trade/bank_forms.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/world_stage.h"

namespace qel {

namespace {

constexpr const char* kMazeErrors[] = {
    "\xB0g\xAE""c\xA5N\xB8\xB9\xBF\xF9\xBB~",                        // 迷宮代號錯誤
    "\xB0g\xAE""c\xBC\xD3\xBCh\xBF\xF9\xBB~",                        // 迷宮樓層錯誤
    "\xB6i\xA5X\xC2I\xBDs\xB8\xB9\xBF\xF9\xBB~",                     // 進出點編號錯誤
    "\xAA\xB1\xAE""a\xA6\xEC\xB8m\xA4\xA3\xA6""b\xB6i\xA5X\xC2I\xA4W",  // 玩家位置不在進出點上
};

// The date stamps: whole records of a byte and an 8-byte date-time; the last record read wins.
void ReadDateStamps(std::string& payload) {
  const int count = Msg_ReadByte(payload);
  for (int i = 0; i < count && payload.size() >= 9; ++i) {
    Msg_ReadByte(payload);
    std::uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(payload[b])) << (8 * b);
    payload.erase(0, 8);
    if (g_MazeClient) g_MazeClient->DateStamp = std::bit_cast<double>(bits);
  }
}

}  // namespace

void Rcv_Maze(std::string& payload) {
  if (const int sub = Msg_ReadByte(payload); sub != 1) return Rcv_MapNotice(sub, payload);
  switch (Msg_ReadByte(payload)) {
    case 1:
      ReadDateStamps(payload);
      break;
    case 2:
      // The layout is kept whatever map the character stands on, and that map is entered again:
      // a maze map builds from it at once, any other map keeps it for the maze entered next.
      if (!g_MazeClient || !g_Role) return;
      g_MazeClient->PendingMessage = std::move(payload);
      payload.clear();
      if (World_MapEntry) World_MapEntry(g_Role->MapNo);
      break;
    case 3: {
      const int error = Msg_ReadByte(payload);
      if (error >= 1 && error <= 4 && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kMazeErrors[error - 1], 0, true);
      break;
    }
    default:
      break;
  }
}

namespace orders_text {
constexpr char kBagFull[] = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4w\xBA\xA1";  // 身上物品已滿
constexpr char kOrdersShort[] = "\xA9x\xA5O\xBC\xC6\xA5\xD8\xA4\xA3\xA8\xAC";  // 官令數目不足
constexpr char kNoDisaster[] = "\xB2{\xA6" "b\xA8S\xA6\xB3\xA4\xD1\xA8" "a";  // 現在沒有天災
constexpr char kToolBroken[] = "\xA4u\xA8\xE3\xB7l\xB7\xB4";  // 工具損毀
constexpr char kReliefDone[] = "\xA4w\xA7\xB9\xA6\xA8\xA5\xBB\xA6\xB8\xB1\xCF\xA8" "a\xB6i\xAB\xD7";  // 已完成本次救災進度
constexpr char kCannotReturn[] = "\xB5L\xAAk\xC3\xBA\xA6^\xA9x\xA5O";  // 無法繳回官令
constexpr char kNoReliefOrder[] = "\xA8\xC3\xA5\xBC\xB1\xB5\xC0\xF2\xA5\xBB\xAB\xB0\xAA\xBA\xB1\xCF\xA8" "a\xA9x\xA5O";  // 並未接獲本城的救災官令
}  // namespace orders_text

// The own character's work animation stops.
static void Orders_StopOwnWork() {
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->SetWorking(false);
}

// Code 41: the official orders of disaster relief, and the cities' disasters and weather.
void Rcv_CityInquiry(std::string& payload) {
  using namespace orders_text;
  const int sub = Msg_ReadByte(payload);
  const auto box = [](const char* text) {
    if (g_MessageForm) g_MessageForm->ShowText(text);
  };
  switch (sub) {
    case 1: {
      static constexpr const char* kReasons[4] = {nullptr, kBagFull, kOrdersShort, kNoDisaster};
      const int reason = Msg_ReadByte(payload);
      if (reason >= 1 && reason <= 3) box(kReasons[reason]);
      return;
    }
    case 2:
      if (g_OfficialForm) g_OfficialForm->Open();
      return;
    case 3:
      if (Msg_ReadByte(payload) == 1) {
        Orders_StopOwnWork();
        PromptLine_Show(kToolBroken, 0);
      }
      return;
    case 4:
      // The relief is done: the work stops and its target point is forgotten.
      Orders_StopOwnWork();
      Work_RecordSite(true, 0, 0);
      PromptLine_Show(kReliefDone, 0);
      return;
    case 5: {
      // The disasters of the cities are also kept for the relief orders (at most 256 cities).
      static constexpr std::uint8_t kDisasterKinds[8] = {0, 7, 4, 13, 8, 12, 14, 6};
      CityDisasterList.clear();
      for (std::size_t at = 0; at + 1 < payload.size() && CityDisasterList.size() < 256; at += 2) {
        const auto city = static_cast<std::uint8_t>(payload[at]);
        const auto code = static_cast<std::uint8_t>(payload[at + 1]);
        CityDisasterList.push_back({static_cast<std::uint16_t>(city * 100), code < 8 ? kDisasterKinds[code] : std::uint8_t{0}});
      }
      return Inquiry_ReadAnswer(sub, payload);
    }
    case 6: return Inquiry_ReadAnswer(sub, payload);
    case 7: {
      const int result = Msg_ReadByte(payload);
      if (result == 1 && g_OfficialForm) {
        g_OfficialForm->SetMode(2);
        g_OfficialForm->Open();
      }
      if (result == 2) box(kCannotReturn);
      return;
    }
    case 8: return box(kNoReliefOrder);
    default: return;
  }
}

void InstallMapHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(41, Rcv_CityInquiry);
  ctrl.SetHandler(42, [](std::string& payload) {
    if (g_EnsignHandle) g_EnsignHandle->HandleMessage(payload);
  });
  ctrl.SetHandler(105, Rcv_Maze);
  ctrl.SetHandler(59, Rcv_TreasureBox);
  ctrl.SetHandler(70, Rcv_Betting);
}

}  // namespace qel
