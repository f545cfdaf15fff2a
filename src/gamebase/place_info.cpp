#include "gamebase/place_info.h"

#include <array>

#include "net/msg_sender.h"
#include "world/role.h"

namespace qel {

namespace {

// Kinds 0..22 have an entry; kinds 0..21 are asked for.
constexpr int kInfoKinds = 23;
constexpr int kAskedKinds = 22;

// The city last asked about, by kind (0 = none yet).
std::array<int, kInfoKinds>& LastCity() {
  static std::array<int, kInfoKinds> last{};
  return last;
}

// The owner militia of the city of the castle activities asked now and of the one asked before.
struct TCastleOwners {
  std::uint16_t now = 0, before = 0;
};
TCastleOwners& CastleOwners() {
  static TCastleOwners owners;
  return owners;
}

bool NoCastle(int city) { return city == 19 || city == 26 || city == 29; }

void CityOwner(int city, std::uint16_t& owner, std::uint16_t& recordCity) {
  owner = recordCity = 0;
  if (g_CastleCityHooks.owner) g_CastleCityHooks.owner(city, owner, recordCity);
}

// Kind 0: asked again in the same city when its owner changed since the last time.
bool AskCastleActivities(int city, int last) {
  bool ask = true;
  TCastleOwners& o = CastleOwners();
  std::uint16_t owner = 0, recordCity = 0;
  if (city >= 1 && city <= 44) {
    if (NoCastle(city)) {
      CityInfo_ClearCastleCache();
      ask = false;
    }
    if (city <= 43) {
      CityOwner(city, owner, recordCity);
      o.now = owner;
    }
    if (city == last) ask = false;
    if (city <= 43 && !NoCastle(city) && recordCity == city) {
      o.now = owner;
      if (!ask && o.now != o.before) {
        CityInfo_ClearCastleCache();
        ask = true;
      }
    }
  }
  if (city >= 1 && city <= 43 && !NoCastle(city)) {
    CityOwner(city, owner, recordCity);
    o.before = owner;
  }
  return ask;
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
  // Other kinds ask nothing.
  if (kind < 0 || kind >= kAskedKinds) return;
  if (!g_Role || g_Role->MapNo == 0) return;
  const int city = MapCity(g_Role->MapNo);
  int& last = LastCity()[static_cast<std::size_t>(kind)];
  const bool ask = kind == 0 ? AskCastleActivities(city, last) : (city < 1 || city > 44 || city != last);
  last = city;
  if (!ask || !g_MsgSender) return;
  if (kind == 0) {
    g_MsgSender->SendCastleActivity(0, std::array<std::uint8_t, 11>{});
  } else if (AsksTaxOffice(kind)) {
    g_MsgSender->SendTaxCmd(3, kind, {});
  }
}

void City_ForgetRequests() {
  LastCity().fill(0);
  CastleOwners() = {};
}

void City_ForgetRequest(int kind) {
  if (kind >= 0 && kind < kAskedKinds) LastCity()[static_cast<std::size_t>(kind)] = 0;
}

void CityInfo_ClearCastleCache() {
  if (g_CastleCityHooks.clearCaches) g_CastleCityHooks.clearCaches();
}

}  // namespace qel
