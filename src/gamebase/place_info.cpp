#include "gamebase/place_info.h"

#include <array>

#include "common/errors.h"
#include "net/msg_sender.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kInfoKinds = 22;

// The city last asked about, by kind (0 = none yet).
std::array<int, kInfoKinds>& LastCity() {
  static std::array<int, kInfoKinds> last{};
  return last;
}

bool AsksTaxOffice(int kind) {
  return kind == 1 || (kind >= 4 && kind <= 8) || kind == 11 || kind == 12 || (kind >= 19 && kind <= 21);
}

}  // namespace

bool Map_HasWeather(std::uint16_t map) {
  const int city = MapCity(map), sub = MapSubScene(map);
  if (map < 50 || (city >= 45 && city <= 47)) return false;
  return sub == 0 || sub == 22 || sub == 23 || sub == 38 || sub == 48;
}

void City_RequestInfo(int kind) {
  if (kind < 0 || kind >= kInfoKinds) throw RangeError("city information kind " + std::to_string(kind));
  if (!g_Role || g_Role->MapNo == 0) return;
  const int city = MapCity(g_Role->MapNo);
  int& last = LastCity()[static_cast<std::size_t>(kind)];
  // The cities without a castle have no castle activities to ask for.
  const bool noCastle = kind == 0 && (city == 19 || city == 26 || city == 29);
  const bool ask = !noCastle && (city < 1 || city > 44 || city != last);
  last = city;
  if (!ask || !g_MsgSender) return;
  if (kind == 0) {
    g_MsgSender->SendCastleActivity(0, std::array<std::uint8_t, 11>{});
  } else if (AsksTaxOffice(kind)) {
    g_MsgSender->SendTaxCmd(3, kind, {});
  }
}

void City_ForgetRequests() { LastCity().fill(0); }

}  // namespace qel
