/*
 * Routes server messages: a code indexes a table of std::function handlers, and the payload goes
 * to the entry found there. The table is built on the first ordinary construction by a temporary
 * dispatcher, which runs the install function of each handler group, and is then shared between
 * dispatchers through a shared_ptr. SetHandler copies a shared table before changing it, so one
 * dispatcher's change leaves the installed table and the other dispatchers alone. IsDroppedCode
 * guards the table index in Dispatch, SetHandler and HasHandler.
 */
#include "handlers/msg_rcv_ctrl.h"

#include "common/errors.h"
#include "handlers/action_handlers.h"
#include "handlers/auction_handlers.h"
#include "handlers/gm_handlers.h"
#include "handlers/interior_handlers.h"
#include "handlers/chat_handlers.h"
#include "handlers/event_handlers.h"
#include "handlers/general_handlers.h"
#include "handlers/item_use_handlers.h"
#include "handlers/list_board_handlers.h"
#include "handlers/login_answers.h"
#include "handlers/map_handlers.h"
#include "handlers/militia_handlers.h"
#include "handlers/alliance_war_handlers.h"
#include "handlers/militia_production_handlers.h"
#include "handlers/militia_property_handlers.h"
#include "handlers/movement.h"
#include "handlers/npc_handlers.h"
#include "handlers/own_status.h"
#include "handlers/pet_handlers.h"
#include "handlers/ride_handlers.h"
#include "handlers/skill_effects.h"
#include "handlers/service_handlers.h"
#include "handlers/trade_handlers.h"
#include "handlers/work_handlers.h"
#include "handlers/war_steed.h"
#include "handlers/emote_weather_handlers.h"
#include "handlers/world_handlers.h"
#include "war/war_role.h"

namespace qel {

Tcs_MsgRcvCtrl* g_MsgRcvCtrl = nullptr;

Tcs_MsgRcvCtrl::Tcs_MsgRcvCtrl() : handlers_(InstalledTable()) {}

// Needed to build the shared table: the public constructor asks InstalledTable for it and would
// re-enter the initialization of the static there from within that same initialization.
Tcs_MsgRcvCtrl::Tcs_MsgRcvCtrl(Installing) : handlers_(std::make_shared<Table>()) {}

const std::shared_ptr<Tcs_MsgRcvCtrl::Table>& Tcs_MsgRcvCtrl::InstalledTable() {
  static const std::shared_ptr<Table> installed = [] {
    Tcs_MsgRcvCtrl dispatcher{Installing{}};
    dispatcher.InstallHandlers();
    // A member is not moved implicitly on return. The explicit move leaves the static as the sole
    // owner, and the temporary dispatcher dies with an empty pointer.
    return std::move(dispatcher.handlers_);
  }();
  return installed;
}

bool Tcs_MsgRcvCtrl::IsDroppedCode(std::int32_t code) {
  // As unsigned, -1 becomes 4294967295, so the one comparison with kMaxCode turns away negative
  // codes too.
  const auto c = static_cast<std::uint32_t>(code);
  if (c > kMaxCode) return true;
  return c == 0 || c == 56 || c == 57 || (c >= 63 && c <= 69) || (c >= 79 && c <= 100);
}

void Tcs_MsgRcvCtrl::SetHandler(std::int32_t code, Handler handler) {
  if (IsDroppedCode(code)) throw RangeError("message code " + std::to_string(code) + " has no handler");
  // The static in InstalledTable holds one reference, so a dispatcher still on the shared table
  // sees a count of at least 2 and copies. While InstallHandlers fills the table the count is 1
  // and entries go in directly.
  if (handlers_.use_count() > 1) handlers_ = std::make_shared<Table>(*handlers_);
  (*handlers_)[static_cast<std::uint32_t>(code)] = std::move(handler);
}

bool Tcs_MsgRcvCtrl::HasHandler(std::int32_t code) const {
  return !IsDroppedCode(code) && static_cast<bool>((*handlers_)[static_cast<std::uint32_t>(code)]);
}

void Tcs_MsgRcvCtrl::Dispatch(std::int32_t code, std::string payload) {
  if (IsDroppedCode(code)) return;
  auto& handler = (*handlers_)[static_cast<std::uint32_t>(code)];
  // Calling an empty std::function would throw std::bad_function_call.
  if (handler) handler(payload);
}

void Tcs_MsgRcvCtrl::InstallHandlers() {
  // Each handler group adds its line here as it is built, e.g.
  //   InstallLoginHandlers(*this);   // codes 1, 3, 4, 5, 46, 102
  InstallLoginHandlers(*this);
  InstallOwnStatusHandlers(*this);  // code 6
  InstallWorldHandlers(*this);     // codes 49, 60, 76
  InstallEmoteWeatherHandlers(*this);  // codes 13, 39, 47, 61, 106
  InstallMovementHandlers(*this);  // codes 7, 14
  InstallActionHandlers(*this);    // code 8
  InstallNpcHandlers(*this);       // codes 50 to 55
  InstallChatHandlers(*this);      // codes 2, 18, 19, 22, 23, 24, 37, 58, 72
  InstallSkillEffectHandlers(*this);  // code 62
  InstallItemUseHandlers(*this);   // code 20: item use, and the ground items' sub-codes
  InstallWarSteedHandlers(*this);     // code 75
  InstallPetHandlers(*this);          // code 35
  InstallRideHandlers(*this);         // code 25
  InstallMapHandlers(*this);       // codes 42, 59, 70, 105 and 41 (the inquiry's answers)
  InstallEventHandlers(*this);        // codes 30, 40 and 103
  InstallTradeHandlers(*this);     // codes 10, 15, 16
  InstallAuctionHandlers(*this);   // code 11
  InstallWorkHandlers(*this);      // code 9
  InstallGmHandlers(*this);        // code 44
  InstallInteriorHandlers(*this);  // codes 26 and 77
  InstallListBoardHandlers(*this);  // code 38
  InstallServiceHandlers(*this);   // codes 21, 27, 29, 31, 32
  InstallGeneralHandlers(*this);   // code 74
  InstallMilitiaProductionHandlers(*this);  // code 71
  InstallAllianceWarHandlers(*this);  // code 107
  InstallMilitiaPropertyHandlers(*this);  // codes 34, 36 and 43
  InstallMilitiaHandlers(*this);   // codes 12, 33 and 104 (the faction data)
  // The nation-war messages belong to the war controller.
  SetHandler(101, [](std::string& payload) {
    // The pointer is read for each message, not captured, because the table is filled once and
    // outlives the moment of installing. While it is null, code 101 has no effect.
    if (g_WarCtrl) g_WarCtrl->HandleWarMessage(payload);
  });
}

}  // namespace qel
