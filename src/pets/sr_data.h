#pragma once
// The war-steed record as the steed message carries it. The steed subsystem owns its layout; until
// it reads the whole record, the record keeps the message's bytes and the values the movement, window
// and supply rules already ask for.
#include <cstdint>
#include <string>

namespace qel {

struct Tmo_SRData {
  std::string Raw;           // the record's bytes as received
  std::uint16_t Level = 0;   // 0 = no war steed
  std::uint8_t Kind = 0;
  std::uint8_t Flying = 0;   // 1 while the steed flies
  std::uint16_t Hp = 0;      // the steed's hit and magic points with their maxima
  std::uint16_t MaxHp = 0;
  std::uint16_t Mp = 0;
  std::uint16_t MaxMp = 0;
  std::uint8_t PkSwitch = 0;  // the steed may attack players while it is set
};

}  // namespace qel
