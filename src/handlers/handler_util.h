#pragma once
// Small readers and look-ups the server-message handlers share.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "net/msg_fields.h"
#include "render/walk_grid.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

// A 32-bit character number; one with the top bit set is out of range and ends the message.
inline std::uint32_t Rcv_ReadCharNo(std::string& payload) {
  const std::int32_t number = Msg_ReadLong(payload);
  if (number < 0) throw RangeError("character number " + std::to_string(number));
  return static_cast<std::uint32_t>(number);
}

// The same over a message read in place.
inline std::uint32_t Rcv_ReadCharNo(Msg_Fields& in) {
  const std::int32_t number = in.Long();
  if (number < 0) throw RangeError("character number " + std::to_string(number));
  return static_cast<std::uint32_t>(number);
}

// A map position (two words); one off every map (19,200 pixels or more) ends the message.
struct TRcvPosition {
  std::uint16_t X = 0;
  std::uint16_t Y = 0;
};
inline TRcvPosition Rcv_ReadPosition(std::string& payload) {
  TRcvPosition p;
  p.X = Msg_ReadWord(payload);
  p.Y = Msg_ReadWord(payload);
  if (!WalkGrid::InMapPixels(p.X, p.Y))
    throw RangeError("map position " + std::to_string(p.X) + "," + std::to_string(p.Y));
  return p;
}

// The man of a character number on the current map, or null.
inline Tcs_Man* Rcv_FindMan(std::uint32_t number) {
  return g_ManManager ? g_ManManager->ManById(number) : nullptr;
}

inline bool Rcv_IsOwn(std::uint32_t number) { return g_Role && g_Role->CharNo == number; }

// Fields taken whole off the front of the payload, low byte first: a field the payload no longer
// holds ends the message (nothing is read as 0).
inline std::uint32_t Rcv_TakeBytes(std::string& payload, std::size_t n) {
  if (payload.size() < n) throw ReadError("a field is cut short");
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < n; ++k) v |= std::uint32_t{static_cast<std::uint8_t>(payload[k])} << (8 * k);
  payload.erase(0, n);
  return v;
}
inline std::uint8_t Rcv_TakeByte(std::string& payload) { return static_cast<std::uint8_t>(Rcv_TakeBytes(payload, 1)); }
inline std::uint16_t Rcv_TakeWord(std::string& payload) { return static_cast<std::uint16_t>(Rcv_TakeBytes(payload, 2)); }
inline std::uint32_t Rcv_TakeLong(std::string& payload) { return Rcv_TakeBytes(payload, 4); }

// A report on the prompt line (kind 0).
inline void Rcv_Prompt(std::string_view text) {
  PromptLine_Show(text, 0);
}

// A timed notice in the notice box, indented.
inline void Rcv_Notice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

}  // namespace qel
