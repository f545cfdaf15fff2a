#pragma once
// Small falling pictures over the map: snowflakes in five sizes that drift from side to side and
// change their picture as they land, and arrow volleys flying down-left across the screen.
#include <array>
#include <cstdint>
#include <memory>

#include "common/object.h"

namespace qel {

// One particle.
class Tk_youki : public TObject {
 public:
  std::uint8_t Size = 1;  // snowflake size 1..5, or arrow picture 1..6
  std::uint8_t SwingCount = 0;
  std::uint8_t SwingBase = 0;
  std::uint8_t SwingDir = 0;
  std::array<std::int32_t, 4> Pictures{-1, -1, -1, -1};
  std::int32_t Current = -1;
  std::uint8_t Speed = 1;
  std::uint32_t StepTime = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t EndY = 0;
  std::uint8_t ParticleMode = 0;  // 0 snow, 1 arrow

  // Moves the particle once its 100 ms have passed; a snowflake picks its picture every tick.
  void Step(std::uint32_t now);
};

class Tk_YoukiManager : public TObject {
 public:
  static constexpr int kSlots = 200;

  void SetEnabled(int mode);
  // Snow (0) starts where the map allows it; arrows (1) start at once.
  void Start(int mode);
  void Stop();
  void Clear();
  void Tick();
  // Draws every particle into the work picture while running; false when not running.
  bool Draw();

  // New particles of a size (snow) or picture number (arrows).
  std::unique_ptr<Tk_youki> NewSnowflake(int size) const;
  std::unique_ptr<Tk_youki> NewArrow(int number) const;

  std::array<std::unique_ptr<Tk_youki>, kSlots> Slots;
  std::uint8_t Running = 0;
  std::uint8_t Enabled = 0;
  std::uint32_t LastSpawn = 0;
  std::uint32_t SpawnDelay = 0;
  std::uint8_t Mode = 0;
  std::int32_t Used = 0;
  std::int32_t Live = 0;

 private:
  void Spawn(std::uint32_t now);
};

// Null until the game stage or the server makes it.
inline Tk_YoukiManager* g_YoukiManager = nullptr;

// The server's date may enable snow before the game stage exists: the manager is then made here,
// installed, and held until the game stage takes it over as its own (or until the program ends).
Tk_YoukiManager& Youki_MakeEarly();
// The manager made early, handed to its new owner; null when none waits.
std::unique_ptr<Tk_YoukiManager> Youki_TakeEarly();

}  // namespace qel
