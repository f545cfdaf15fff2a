// The demo figures drawn into their sprite archives. The drawing is a pixel loop per frame of every
// figure, so this file is compiled with optimisation in every build (CMakeLists.txt): the test
// programs make these files once each, and the window gallery's install makes them too.
#include "demo_sprites.h"
#include "support/demo_work_figures.h"

namespace qel::demo {

std::vector<std::pair<std::string, Bytes>> MakeDemoSpriteFiles() {
  using namespace sprites;
  std::vector<std::pair<std::string, Bytes>> files;
  test::MrgWriter role;
  for (int cls = 1; cls <= 6; ++cls)
    for (int action = 1; action <= 4; ++action) {
      // Layer codes: group 1, class, action, slot, item; the body is item 300, the clothes and
      // hair of figure kind A are the default look values A x 1000 (item A x 100).
      const int base = 1000000 + cls * 100000 + action * 10000;
      role.Add("cp\\" + std::to_string(base + 1000 + 300) + ".cp", PlayerEntry(Piece::Body, cls, 1, action));
      for (int kind = 1; kind <= 4; ++kind) {
        role.Add("cp\\" + std::to_string(base + 3000 + kind * 100) + ".cp", PlayerEntry(Piece::Clothes, cls, kind, action));
        role.Add("cp\\" + std::to_string(base + 4000 + kind * 100) + ".cp", PlayerEntry(Piece::Hair, cls, kind, action));
      }
    }
  // Riding: the rider on a horse (group 2) with its action digits 3, 2, 3, 1 for actions 1..4 and
  // item 100 or 200 by figure kind; the rider on the steed (group 4, item 101).
  AddMountEntries(role);
  for (int cls = 1; cls <= 6; ++cls) {
    for (int riderAction = 1; riderAction <= 3; ++riderAction)
      for (int item : {100, 200})
        role.Add("cp\\" + std::to_string(2001000 + cls * 100000 + riderAction * 10000 + item) + ".cp",
                 RiderEntry(cls, riderAction));
    for (int action = 1; action <= 4; ++action)
      role.Add("cp\\" + std::to_string(4001101 + cls * 100000 + action * 10000) + ".cp", RiderEntry(cls, action));
  }
  files.emplace_back("role/role01.mrg", role.Build());
  files.emplace_back("role/hpal2.pal", HorsePaletteFile());

  test::MrgWriter npc;
  const char* letters[3] = {"w", "a", "s"};
  for (int which = 0; which < 3; ++which)
    for (int action = 1; action <= 3; ++action)
      npc.Add("cp\\" + std::to_string(kDemoMonsterCodes[which]) + letters[action - 1] + ".cp",
              CreatureEntry(which, action));
  npc.Add("cp\\91004w.cp", ShadowEntry(14, 5));
  npc.Add("cp\\91003w.cp", ShadowEntry(12, 4.5));
  npc.Add("cp\\91002w.cp", ShadowEntry(10, 4));
  AddMountShadowAndBoxEntries(npc);
  DemoWorkFigures_Add(npc);
  files.emplace_back("role/npc01.mrg", npc.Build());

  test::MrgWriter effect;
  const char* effectLetters[3] = {"s", "f", "e"};
  for (int action = 1; action <= 3; ++action)
    effect.Add("cp\\" + std::to_string(kDemoEffectCode) + effectLetters[action - 1] + ".cp", EffectEntry(action));
  // The bursts of a hit and of a death (drawn in their burst action).
  for (int code : kDemoBurstCodes) effect.Add("cp\\" + std::to_string(code) + "e.cp", EffectEntry(3));
  files.emplace_back("role/effect01.mrg", effect.Build());

  // The war units of troop kinds 1..4 at the three size classes (codes 70000 + class x 1000 +
  // troop kind), walking, attacking and standing.
  test::MrgWriter war;
  const char* warLetters[3] = {"w", "a", "s"};
  for (int level = 1; level <= 3; ++level)
    for (int kind = 1; kind <= 4; ++kind)
      for (int action = 1; action <= 3; ++action)
        war.Add("cp\\" + std::to_string(70000 + level * 1000 + kind) + warLetters[action - 1] + ".cp",
                WarSquadEntry(level, action));
  files.emplace_back("role/warnpc01.mrg", war.Build());
  files.emplace_back("role/warnpc.pal", WarNpcPaletteFile());
  return files;
}

std::vector<std::pair<std::string, Bytes>> DemoSpriteFiles() {
  static const std::vector<std::pair<std::string, Bytes>> made = MakeDemoSpriteFiles();
  return made;
}

}  // namespace qel::demo
