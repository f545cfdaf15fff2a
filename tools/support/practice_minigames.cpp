#include "support/practice_minigames.h"

#include "support/demo_small_games.h"

namespace qel::test {

std::vector<std::pair<std::string, Bytes>> PracticeMiniGames_InstallFiles() {
  std::vector<std::pair<std::string, Bytes>> files = BallDuelFiles_Demo();
  files.insert(files.end(), {{"pic/SmallGame.mrg", SmallGameArchive_Demo()}, {"pic/backgrounds.mrg", BackgroundsArchive_Demo()},
          {"pic/minigames01.mrg", MiniGameWindowArchive_Demo()}});
  return files;
}

}  // namespace qel::test
