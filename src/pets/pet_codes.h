#pragma once
// The figure numbers of pets and war steeds made from their codes.
#include <cstdint>
#include <string>

namespace qel {

// The pet code with "19" written before it ("190" before a code below 100), read as a number.
inline std::int32_t Code_Prefix19(std::uint16_t code) {
  return std::stoi((code < 100 ? "190" : "19") + std::to_string(code));
}
inline std::int32_t Code_Add57991(std::int32_t code) {
  return code + 57991;
}
inline std::int32_t Word_ToInt(std::uint16_t code) {
  return code;
}

}  // namespace qel
