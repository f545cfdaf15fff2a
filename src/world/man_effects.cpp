// Effects started on a man: they follow him, last their animation and end by their type.
#include "world/fresh_manager.h"
#include "world/man.h"

namespace qel {

namespace {
// The frame pace of the effects started on men.
constexpr std::uint8_t kManEffectFrameMs = 130;
}  // namespace

int Tcs_Man::StartEffectGetSlot(std::int32_t effect, std::uint8_t drawVariant, std::uint8_t type) {
  if (effect <= 0 || !g_FreshManager) return -1;
  return g_FreshManager->StartEffect(effect, this, nullptr, 0, type, 0, 0, kManEffectFrameMs, drawVariant, 0, 1);
}

}  // namespace qel
