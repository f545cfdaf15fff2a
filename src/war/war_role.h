#pragma once
// The war commander and the war map's hot-key requests.
#include <array>
#include <cstdint>
#include <string>

#include "common/object.h"

namespace qel {

class Tcs_WarUnit;

class Tcs_WarRole : public TObject {
 public:
  // True when a city building lies at the map point.
  virtual bool CityObjAt(int mapX, int mapY) const { return false; }

  std::uint8_t Active = 0;
  std::uint8_t CommandState = 0;
  std::uint8_t Faction = 0;
  // The commander's own unit slots 1..4 (entries 0..3), its side code (side = code div 10; side 0
  // sees both sides' targets) and whether the war map's view follows its focus point.
  std::array<Tcs_WarUnit*, 4> OwnUnits{};
  std::uint8_t SideCode = 0;
  std::uint8_t ViewFollow = 0;
  // The commander's cursor shape, taken in the war scene when nothing lies under the mouse.
  int CursorShape = 0;
};

inline Tcs_WarRole* g_WarRole = nullptr;

class Tcs_WarCtrl : public TObject {
 public:
  // Alt+F12: war request 101, 3, 7, 1, and the wait cursor until the answer.
  virtual void SendHotkeyWarRequest();
  // Shift+F12: request 103, 3, 1 (the work-object query).
  virtual void SendHotkeyBattleRequest();
  // True when the war map took the key.
  virtual bool OnKeyDown(std::uint16_t key, int shift) { return false; }
  virtual bool OnKeyUp(std::uint16_t key, int shift) { return false; }
  // Every nation-war message (code 101, its first byte the war group) and the entry into a war
  // map (code 14, sub-code 2): filled by the war engine's work, until then they read nothing.
  virtual void RcvWarMessage(std::string& payload) {}
  virtual void RcvEnterWarMap(std::string& payload) {}

  // The two sides' targets, side 1 first.
  struct Target {
    std::uint8_t Flag = 0;
    std::uint32_t X = 0, Y = 0;  // map pixels
  };
  std::array<Target, 2> Targets{};
};

inline Tcs_WarCtrl* g_WarCtrl = nullptr;

}  // namespace qel
