#include "items/gem_count_form.h"

#include "world/bag_slot.h"

namespace qel {

void Tok_GemCountForm::OpenForPlayer(int mode, const std::string& playerName) {
  if (FusionPending) return;
  FusionMode = mode;
  PlayerName = playerName;
  BagChanged = false;  // the crafting windows watch the bag from the moment they open
  SetVisible(true);
}

}  // namespace qel
