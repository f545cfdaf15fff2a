// Senders of the login road and the account, walking, gateways and map entry, the keep-alive
// answer and chat.
#include <charconv>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "net/msg_sender.h"
#include "net/net_message.h"
#include "net/sender_rules.h"
#include "render/walk_grid.h"
#include "shell/data_checksum.h"
#include "shell/contact_tables.h"
#include "shell/game_sets.h"
#include "shell/scene_ctrl.h"
#include "war/war_man_manager.h"
#include "net/last_reported_target.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// Walk targets lie on the 1,200 x 1,200-cell grid: 0..19,199 pixels.
constexpr std::int64_t kMapPixels = std::int64_t{WalkGrid::kCells} * WalkGrid::kCellPixels;

// True when the point's walk cell blocks; RangeError for a point off the grid.
bool CellBlocked(std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= kMapPixels || y >= kMapPixels) throw RangeError("walk target off the map");
  return g_WalkGrid != nullptr && g_WalkGrid->IsBlockedAt(static_cast<int>(x), static_cast<int>(y));
}

void AppendWarReceivers(TNetMessage& msg) {
  if (g_Role) msg.SignedLong(g_Role->CharNo);
  if (!g_WarManManager) return;
  for (int n = 1; n <= Tcs_WarManManager::kSlots; ++n) {
    const TWarManSlot& slot = g_WarManManager->Slot(n);
    if (slot.Present) msg.SignedLong(slot.CharacterNumber);
  }
  for (std::int32_t number : g_WarManManager->ExtraReceivers) msg.SignedLong(number);
}

// Friends that are marked and online, known to the player directory and no game master.
void AppendFriendNames(TNetMessage& msg) {
  if (!g_GameSets || !g_PlayerManager) return;
  const Tcs_GameSets& sets = *g_GameSets;
  const int count = ContactTables::Count(sets, kContactFriends);
  for (int i = 0; i < count; ++i) {
    if (!ContactTables::Flag(sets, kContactFriends, i) || !ContactTables::Online(sets, kContactFriends, i)) continue;
    const std::string name = ContactTables::Name(sets, kContactFriends, i);
    const int index = g_PlayerManager->IndexOfName(name);
    if (index < 0 || IsGameMasterNumber(g_PlayerManager->CharacterNumberAt(index))) continue;
    msg.Str8(name);
  }
}

}  // namespace

void Tcs_MsgSender::SendLogin(std::int64_t account, std::string_view password) {
  SendChecksumReport(1, BuildDataChecksumReport(1));
  TNetMessage(1).Long(account).Str8(password).Word(GetSettings().linkStartKey).SendSecret();
}

void Tcs_MsgSender::SendChecksumReport(int kind, std::string_view report) {
  TNetMessage(3, 5).Byte(kind).Raw(report).Send();
}

void Tcs_MsgSender::SendChangeCodes(std::string_view oldPassword, std::string_view oldCode,
                                    std::string_view newPassword, std::string_view newCode) {
  TNetMessage(3, 1).Str8(oldPassword).Str8(oldCode).Str8(newPassword).Str8(newCode).SendSecret();
}

void Tcs_MsgSender::SendDeleteRole(std::string_view password, std::string_view code) {
  TNetMessage(3, 3).Str8(password).Str8(code).SendSecret();
}

void Tcs_MsgSender::SendFirstLoginCodes(std::string_view password, std::string_view code) {
  TNetMessage(3, 4).Str8(password).Str8(code).SendSecret();
}

void Tcs_MsgSender::SendClockReply() { TNetMessage(42, 1).Long(GameClock::Now()).Send(); }

void Tcs_MsgSender::SendReturnToRespawn() { TNetMessage(3, 6).Send(); }

void Tcs_MsgSender::SendCreateRole(std::string_view firstName, int figureChoice, int birthMonth, int birthDay,
                                   std::string_view figureRecord, std::string_view secondName, int choiceByte,
                                   std::int64_t personality) {
  static constexpr int kFigureCodes[] = {11, 13, 15, 12, 14, 16};
  if (figureRecord.size() != 8) throw RangeError("figure record of " + std::to_string(figureRecord.size()) + " bytes");
  const int figure = figureChoice >= 0 && figureChoice <= 5 ? kFigureCodes[figureChoice] : figureChoice;
  // No sub-code: the byte after the category is the length of the first name.
  TNetMessage msg(5);
  msg.Str8(firstName).Byte(figure).Byte(birthMonth).Byte(birthDay).Raw(figureRecord);
  msg.Str8(secondName).Byte(choiceByte).Word(personality);
  msg.Send();
}

void Tcs_MsgSender::SendMoveTo(std::int64_t x, std::int64_t y, int mode) {
  if (CellBlocked(x, y)) return;
  TNetMessage(4, 1).Word(x).Word(y).Byte(mode).Byte(sender::CurrentSecond()).Send();
  LastReportedTargetX = static_cast<std::int32_t>(x);
  LastReportedTargetY = static_cast<std::int32_t>(y);
  if (g_Role) g_Role->NoteReportedPosition();
}

bool Tcs_MsgSender::SendWalkStep(std::int64_t x, std::int64_t y, bool check) {
  const bool blocked = CellBlocked(x, y);
  if (check && blocked) return false;
  TNetMessage(4, 2).Word(x).Word(y).Byte(sender::CurrentSecond()).Send();
  if (g_Role) g_Role->NoteReportedPosition();
  return true;
}

void Tcs_MsgSender::SendGatewayEnter(int exit) { TNetMessage(7, 3).Byte(exit).Check(6).Send(); }

void Tcs_MsgSender::SendMapReady() { TNetMessage(7, 4).Send(); }

void Tcs_MsgSender::SendFirstMapEntry() { TNetMessage(37, 11).Send(); }

void Tcs_MsgSender::SendMapLoadFailure(std::string_view mapName) {
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(mapName.data(), mapName.data() + mapName.size(), number);
  if (mapName.empty() || ec != std::errc() || end != mapName.data() + mapName.size()) return;
  TNetMessage(37, 16, 1).SignedLong(number).Send();
}

void Tcs_MsgSender::SendSceneCell(int a, int b) {
  if (a > 10 || b > 10) return;
  TNetMessage(105, 1, 2).Byte(a).Byte(b).Send();
}

void Tcs_MsgSender::SendMazeCell(int a, int b, int c) {
  if (a == 0 || a > 10 || b > 10 || c > 10) return;
  TNetMessage(105, 1, 3).Byte(a).Byte(b).Byte(c).Send();
}

void Tcs_MsgSender::SendKeepAliveReply() { TNetMessage(42, 1).Long(GameClock::Now()).Send(); }

void Tcs_MsgSender::SendPrivateChat(std::int64_t receiver, std::string_view text) {
  TNetMessage(2, 1).Long(receiver).Raw(text).Send();
}

void Tcs_MsgSender::SendChat(int channel, std::string_view text) {
  TNetMessage msg(2, checked_cast<std::uint8_t>(channel));
  if (channel == 2) {
    msg.Str8(text);
    if (g_SceneCtrl && g_SceneCtrl->SceneType == Tcs_SceneCtrl::kSceneWar) {
      AppendWarReceivers(msg);
    } else {
      sender::AppendNearbyMen(msg);
    }
  } else if (channel == 14) {
    msg.Str8(text);
    AppendFriendNames(msg);
  } else {
    msg.Raw(text);
  }
  msg.Send();
}

}  // namespace qel
