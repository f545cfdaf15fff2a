// The game shell's file parsers on arbitrary contents: the item table, the NPC and general-NPC
// tables, the war battle file, the settings file, the coin-award record, the hand-off record, the
// lottery prize file and LZSS streams. Damaged input may be refused; nothing may crash, hang or read out of bounds.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "gamebase/game_sets.h"
#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "media/lzss_block.h"
#include "minigames/mary_table.h"
#include "shell/battle_file.h"
#include "shell/game_par.h"
#include "shell/handoff.h"
#include "warprep/pre_organize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  const std::span<const std::uint8_t> input(data, size);

  static ObjDataTable items;
  items.Parse(input);

  static NpcTable npcs;
  NpcTable_Parse(npcs, input, 1);
  NpcTable_FindById(npcs, size > 0 ? data[0] : 0, npcs.count);

  GenNpc_LoadBytes(input);
  GenNpc_Label(size % 2, size > 4 ? data[4] : 1);

  try {
    CZo_BattleFile battles;
    battles.LoadBytes(input);
  } catch (const std::exception&) {
  }

  Tcs_GameSets sets;
  sets.LoadFromBytes(input);

  BrandedCoinEvents coins;
  coins.LoadBytes(input);
  coins.SaveBytes();

  std::array<std::uint8_t, THandoffRecord::kSize> raw{};
  std::copy_n(input.begin(), std::min(input.size(), raw.size()), raw.begin());
  THandoffRecord record(raw);
  record.Password();
  record.ServerAddress();

  const std::vector<TMaryPrizeRec> prizes = MaryTable_Parse(input);
  if (!prizes.empty()) {
    TMaryPrizeRec picked;
    Mary_PickWeighted(prizes, static_cast<int>(prizes.size()) - 1, picked);
  }

  const TPreOrganizeList saved = PreOrganize_Parse(input);
  std::vector<std::uint16_t> listed(saved.Ids.rbegin(), saved.Ids.rend());
  PreOrganize_Mark(listed, saved.Ids);

  std::vector<std::uint8_t> out(size > 0 ? (data[0] * 64u + 1) : 1);
  Lzss_Decode(input, out);
  return 0;
}
