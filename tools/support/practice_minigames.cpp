#include "support/practice_minigames.h"

#include "support/demo_small_games.h"

namespace qel::test {

std::vector<std::pair<std::string, Bytes>> PracticeMiniGames_InstallFiles() {
  return {{"Pic/SmallGame.mrg", SmallGameArchive_Demo()}, {"pic/backgrounds.mrg", BackgroundsArchive_Demo()},
          {"pic/minigames01.mrg", MiniGameWindowArchive_Demo()}};
}

}  // namespace qel::test
