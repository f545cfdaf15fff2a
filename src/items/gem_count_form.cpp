#include "items/gem_count_form.h"

#include "items/bag_changed_flag.h"

namespace qel {

void Tok_GemCountForm::OpenForPlayer(int mode, const std::string& playerName) {
  if (FusionPending) return;
  FusionMode = mode;
  PlayerName = playerName;
  BagChangedFlag = 0;  // the crafting windows watch the bag from the moment they open
  SetVisible(true);
}

}  // namespace qel
