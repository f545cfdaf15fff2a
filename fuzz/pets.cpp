// The pet tables and the pet, riding and war-steed messages. Each input fills the pet tables from
// its first part (as the two table files hold them, a short file included) and then feeds the
// client's dispatcher messages of codes 35, 25 and 75, each under the per-message guard, with the
// characters' tick after each: the pet window, the attribute form and the steed's pages they open
// are driven with what the messages leave. Exceptions of bad data are the expected outcome;
// nothing may crash, leak or read out of bounds.
//
// Input: a byte n and n x 52 bytes of data records, a byte m and m x 270 bytes of description
// entries (each part cut short where the input ends), then messages of a code choice byte (mod 3:
// 35, 25, 75), a 16-bit length (low byte first) and that many payload bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "fuzz_client.h"
#include "handlers/msg_rcv_ctrl.h"
#include "pets/pet_data.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "pets/sr_forms.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

using namespace qel;

namespace {

// Takes up to count records of a size off the front; the part of a record the input lacks reads
// as a short record, which the readers refuse.
template <typename Read>
std::size_t FillTable(const std::uint8_t* data, std::size_t size, std::size_t at, std::size_t recordSize, Read read) {
  if (at >= size) return at;
  const std::size_t count = std::min<std::size_t>(data[at++], kPetEntries);
  for (std::size_t i = 0; i < count && at < size; ++i) {
    const std::size_t n = std::min(recordSize, size - at);
    try {
      read(i, std::string_view(reinterpret_cast<const char*>(data + at), n));
    } catch (const std::exception&) {
      // A short record is refused.
    }
    at += n;
  }
  return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool grids = (MapGrids_Create(), true);
  (void)grids;
  static Tcs_MsgRcvCtrl dispatcher;
  static fuzz::QuietBoxes boxes;
  static const bool quiet = (MessageBox_SetSink(&boxes), true);
  (void)quiet;
  boxes.Reset();
  GameRandom::Seed(fuzz::Process::kRandomSeed);
  Pet_ClearTables();
  std::size_t at = FillTable(data, size, 0, TPetData::kSize, [](std::size_t i, std::string_view bytes) {
    PetDataTable[i] = Pet_FromFileBytes(bytes);
  });
  at = FillTable(data, size, at, TPetInfoRec::kSize, [](std::size_t i, std::string_view bytes) {
    PetInfoTable[i] = PetInfo_FromFileBytes(bytes);
  });
  Tcs_Role role;
  role.MapNo = 4615;
  role.Money = 100000;
  Tcs_ManManager men;
  Tcs_NpcManager npcs;
  Tcs_PlayerManager players;
  CArrayNpc npcMovers;
  CArrayRole manMovers;
  CArrayPet petMovers;
  CArraySR steedMovers;
  g_ArrayNpc = &npcMovers;
  g_ArrayRole = &manMovers;
  g_ArrayPet = &petMovers;
  g_ArraySR = &steedMovers;
  g_Role = &role;
  g_ManManager = &men;
  g_NpcManager = &npcs;
  g_PlayerManager = &players;
  role.SetCharNo(7000);
  static constexpr std::int32_t kCodes[] = {35, 25, 75};
  while (at + 3 <= size) {
    const std::int32_t code = kCodes[data[at] % 3];
    const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    std::string payload(reinterpret_cast<const char*>(data + at + 3), length);
    at += 3 + length;
    try {
      dispatcher.Dispatch(code, std::move(payload));
      // The windows the messages opened are used as a player would.
      if (g_PetsHandle && g_SegaForm) {
        g_SegaForm->SyncScrolls();
        g_SegaForm->DoBtnItem_right_Click();
        g_SegaForm->OkClick();
      }
      if (g_AddPointForm) {
        for (int i = 0; i < 5; ++i) g_AddPointForm->AddOne(i);
        g_AddPointForm->OkClick();
      }
    } catch (const std::exception&) {
      // One message's failure ends only that message.
    }
    men.UpdateAll();
    npcs.UpdateAll();
  }
  PetsHandle_FreeAll();
  SRForms_FreeAll();
  men.ClearMen();
  npcs.Clear();
  Pet_ClearTables();
  g_PlayerManager = nullptr;
  g_NpcManager = nullptr;
  g_ManManager = nullptr;
  g_Role = nullptr;
  g_ArraySR = nullptr;
  g_ArrayPet = nullptr;
  g_ArrayRole = nullptr;
  g_ArrayNpc = nullptr;
  return 0;
}
