/*
 * Collects the archives and data files of the mini-games into one list of install paths and bytes,
 * built on first use and shared by later callers.
 */
#include "support/practice_minigames.h"

#include "support/demo_small_games.h"
#include "support/practice_dice.h"
#include "support/practice_lottery.h"

namespace qel::test {

namespace {

std::vector<std::pair<std::string, Bytes>> MakeInstallFiles() {
  std::vector<std::pair<std::string, Bytes>> files = BallDuelFiles_Demo();
  files.insert(files.end(), {{"pic/SmallGame.mrg", SmallGameArchive_Demo()}, {"pic/backgrounds.mrg", BackgroundsArchive_Demo()},
          {"pic/minigames01.mrg", MiniGameWindowArchive_Demo()}, {"dat/MaryGame.xtx", PracticeLottery_PrizeFile()},
          {"dat/MaryHelp.dat", PracticeLottery_HelpFile()}, {"pic/betting.mrg", BettingArchive_Demo()},
          {"pic/minigames02.mrg", BettingWindowArchive_Demo()}});
  // The dice files bring their own paths and follow the rest.
  for (auto& file : PracticeDice_InstallFiles()) files.push_back(std::move(file));
  return files;
}

}  // namespace

const std::vector<std::pair<std::string, Bytes>>& PracticeMiniGames_InstallFiles() {
  // The static keeps the returned reference valid until the program ends.
  static const std::vector<std::pair<std::string, Bytes>> made = MakeInstallFiles();
  return made;
}

}  // namespace qel::test
