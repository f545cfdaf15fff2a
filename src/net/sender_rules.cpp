/*
 * Answers the senders' shared questions from the own character, the man list, the map number and
 * the system clock, holding no state of its own.
 */
#include "net/sender_rules.h"

#include <chrono>

#include "ui/prompt_line.h"
#include "world/man_manager.h"

namespace qel::sender {

bool StaffRefuses() { return g_Role != nullptr && IsGameMasterNumber(g_Role->CharNo); }

bool IsAlliedScene(TMapNumber map) {
  const int city = MapCity(map), sub = MapSubScene(map);
  return city >= 1 && city <= 44 && ((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69));
}

void AppendNearbyMen(TNetMessage& msg) {
  if (!g_Role || !g_ManManager) return;
  for (int i = 0; i < g_ManManager->HighWater; ++i) {
    const Tcs_Man* man = g_ManManager->GetMan(i);
    if (!man) continue;
    // 64-bit differences keep the squares from overflowing. The test is strict: offsets of 600 and
    // 800 pixels give exactly 1,000,000 and are left out.
    const std::int64_t dx = std::int64_t{man->X} - g_Role->PosX, dy = std::int64_t{man->Y} - g_Role->PosY;
    if (dx * dx + dy * dy < 1000000) msg.Long(man->CharId);
  }
}

int CurrentSecond() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60);
}

}  // namespace qel::sender
