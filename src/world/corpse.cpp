/*
 * Leaves a picture on the ground where a man or an NPC died and takes it away after its lifetime.
 * AddCorpse copies picture and point into the corpse, so drawing never goes back to the source,
 * which may vanish first; ForgetObject then clears the pointer to it. QueueDraw ages the corpses
 * by the game clock and queues the remaining ones, and Draw paints one into the work picture.
 * Slots count from 1, so entry 0 stays empty.
 */
#include "world/corpse.h"

#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "render/up_obj.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/npc_readers.h"
#include "world/overlay_draw.h"

namespace qel {

namespace {
struct CorpseKindPicture {
  const char* name;
  std::int32_t left, top;
};
// Indexed by corpse kind minus 1: kind 7 is entry 6, "cps001", placed 69 left of and 39 above the
// NPC's point.
constexpr CorpseKindPicture kCorpseKindPictures[8] = {
    {"bst001", -91, -99}, {"bst001b", -91, -99}, {"bst002", -78, -99}, {"bst002b", -78, -99},
    {"bst003", -85, -89}, {"bst003b", -85, -89}, {"cps001", -69, -39}, {"cps002", -86, -66}};
}  // namespace

Tcs_Npc::CorpsePicture Tcs_Npc::GetCorpsePicture() const {
  const int kind = Kind >= 1 && Kind <= 3 ? NpcTable_GetCorpseKind(TableNumber(), Kind) : 0;
  if (kind < 1 || kind > 8) return {};
  const CorpseKindPicture& p = kCorpseKindPictures[kind - 1];
  Twb_CachePicDB* cache = CachePicDB();
  const int id = cache ? cache->FindPicId(p.name) : -1;
  return {id >= 0 ? id : -1, p.left, p.top};
}

void Tcs_Corpse::Draw(std::int32_t viewX, std::int32_t viewY) const {
  if (PictureId == -1) return;
  Twb_CachePicDB* cache = CachePicDB();
  if (cache && WorkPic) cache->DrawPicToPic(PictureId, *WorkPic, X - viewX, Y - viewY, true, kOverlayKey);
}

Tcs_CorpseManager::Tcs_CorpseManager() = default;
Tcs_CorpseManager::~Tcs_CorpseManager() = default;

int Tcs_CorpseManager::AllocSlot() {
  for (int i = 1; i <= Count && i <= kSlots; ++i)
    if (!Corpses[static_cast<std::size_t>(i)]) return i;
  // With slots 1 to 5 taken the count becomes 6 and slot 6 is handed out; from 300 it reaches 301,
  // wraps, and slot 1 is returned although occupied.
  ++Count;
  if (Count > kSlots) Count = 1;
  return Count;
}

void Tcs_CorpseManager::AddCorpse(TObject* source) {
  auto corpse = std::make_unique<Tcs_Corpse>();
  corpse->Source = source;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(source)) {
    const std::string name = "cps00" + std::to_string(1 + GameRandom::Below(2));
    Twb_CachePicDB* cache = CachePicDB();
    const int id = cache ? cache->FindPicId(name) : -1;
    corpse->PictureId = id >= 0 ? id : -1;
    corpse->X = man->X;
    corpse->Y = man->Y;
  } else if (const auto* npc = dynamic_cast<const Tcs_Npc*>(source)) {
    const Tcs_Npc::CorpsePicture pic = npc->GetCorpsePicture();
    corpse->PictureId = pic.id;
    corpse->X = npc->X + pic.left;
    corpse->Y = npc->Y + pic.top;
  } else {
    return;
  }
  corpse->CreatedAt = GameClock::Now();
  // Asked for only once the source is known to be a man or an NPC, so another object neither moves
  // the count nor displaces a corpse.
  const int slot = AllocSlot();
  Corpses[static_cast<std::size_t>(slot)] = std::move(corpse);
}

void Tcs_CorpseManager::QueueDraw() {
  const std::uint32_t now = GameClock::Now();
  for (int i = 1; i <= Count && i <= kSlots; ++i) {
    std::unique_ptr<Tcs_Corpse>& c = Corpses[static_cast<std::size_t>(i)];
    if (!c) continue;
    // The unsigned difference stays right when the clock wraps. At exactly Lifetime the corpse is
    // still drawn.
    if (now - c->CreatedAt > Lifetime) {
      c.reset();
      continue;
    }
    if (g_UpObj) g_UpObj->AddSort_Kind1004(c.get());
  }
}

void Tcs_CorpseManager::Clear() {
  // Every slot, also those beyond a count that wrapped: no corpse of the map left behind may show
  // on the next one when the count comes round to its slot.
  for (auto& c : Corpses) c.reset();
  Count = 1;
}

void Tcs_CorpseManager::ForgetObject(const TObject* object) {
  for (auto& c : Corpses)
    if (c && c->Source == object) c->Source = nullptr;
}

const Tcs_Corpse* Tcs_CorpseManager::At(int slot) const {
  if (slot < 1 || slot > kSlots) return nullptr;
  return Corpses[static_cast<std::size_t>(slot)].get();
}

}  // namespace qel
