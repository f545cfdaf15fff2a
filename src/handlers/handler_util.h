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

// A report on the prompt line (kind 0).
inline void Rcv_Prompt(std::string_view text) {
  PromptLine_Show(text, 0);
}

// A timed notice in the notice box, indented.
inline void Rcv_Notice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

}  // namespace qel
