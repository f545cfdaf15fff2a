// The stratagem answers of the battle (group 4, sub-group 3): after the answer code and the
// selector, the result line (selector 1), the fires placed and put out, and the tactic blocks
// laid and lifted; sub-group 7, the city structures' states.
#include <exception>
#include <string>

#include "net/msg_fields.h"
#include "war/war_city_objects.h"
#include "war/war_ctrl.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_fires.h"
#include "war/war_tactic_blocks.h"

namespace qel {

void Tcs_WarCtrl::OnStratagemAnswer(std::string p) {
  try {
    const std::uint8_t code = Msg_ReadByte(p);
    const std::uint8_t selector = Msg_ReadByte(p);
    if (selector == 1 && code != 9) {
      StratagemResultLine(code, p);
    } else if (code == 1 && selector == 3) {
      // Fires placed: set flag, kind, id, x, y for each entry the payload holds whole.
      while (p.size() >= 8) {
        const std::uint8_t top = Msg_ReadByte(p), kind = Msg_ReadByte(p);
        const std::uint16_t id = Msg_ReadWord(p), x = Msg_ReadWord(p), y = Msg_ReadWord(p);
        // A kind that no fire has is refused: it could never be drawn.
        if (kind < 1 || kind > 4) continue;
        if (top)
          Fires->AddTopFire(id, x, y, kind);
        else
          Fires->AddFire(id, x, y, kind);
      }
    } else if (code == 1 && selector == 5) {
      while (p.size() >= 2) {
        const std::uint16_t id = Msg_ReadWord(p);
        Fires->RemoveFire(id);
        Fires->RemoveTopFire(id);
      }
    } else if (code == 9 && selector == 1) {
      // Tactic blocks laid: id, kind, three values not used, x, y.
      while (p.size() >= 13) {
        const std::uint16_t id = Msg_ReadWord(p);
        const std::uint8_t kind = Msg_ReadByte(p);
        Msg_ReadByte(p);
        Msg_ReadLong(p);
        Msg_ReadByte(p);
        const std::uint16_t x = Msg_ReadWord(p), y = Msg_ReadWord(p);
        Blocks->AddBlock(id, kind, x, y);
      }
    } else if (code == 9 && selector == 2) {
      Blocks->RemoveBlock(Msg_ReadWord(p));
    } else if (code != 9) {
      StratagemEffectAnswer(code, selector, std::move(p));
    }
  } catch (const std::exception&) {
  }
}

void Tcs_WarCtrl::OnStructureAnswer(std::string p) {
  const std::uint8_t selector = Msg_ReadByte(p);
  if (selector == 1 || selector == 2) {
    // The count is bounded by the entries the payload carries whole.
    const std::size_t entry = selector == 1 ? 10 : 2;
    const int count = Msg_ReadByte(p);
    for (int i = 0; i < count && p.size() >= entry; ++i) {
      const std::uint8_t type = Msg_ReadByte(p);
      if (selector == 2) {
        // A state no structure has is not taken.
        const std::uint8_t state = Msg_ReadByte(p);
        if (state <= 3) CityObjs->SetStateOnly(type, state);
        continue;
      }
      const std::uint32_t upper = static_cast<std::uint32_t>(Msg_ReadLong(p));
      const std::uint32_t lower = static_cast<std::uint32_t>(Msg_ReadLong(p));
      const std::uint8_t state = Msg_ReadByte(p);
      // A state no structure has is not taken.
      if (state <= 3) CityObjs->SetState(type, upper, state, lower);
    }
  } else if (selector == 3) {
    const std::uint8_t kind = Msg_ReadByte(p);
    const std::uint32_t owner = static_cast<std::uint32_t>(Msg_ReadLong(p));
    const std::uint8_t slot = Msg_ReadByte(p);
    Msg_ReadWord(p);
    Msg_ReadWord(p);
    const std::uint16_t number = Msg_ReadWord(p);
    if (g_WarRole && owner == g_WarRole->Id && War_KindIsPlayer(kind)) {
      g_WarRole->ShowUnitNumber(slot, number, 2, 0, false);
    } else if (g_WarManManager) {
      if (Tcs_WarMan* man = g_WarManManager->Man(kind, owner))
        if (Tcs_WarUnit* unit = man->Unit(slot)) unit->ShowNumber(number, 2, 0, false);
    }
  }
}

}  // namespace qel
