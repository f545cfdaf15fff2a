#include "render/map_load.h"

#include <charconv>
#include <string>

#include "common/errors.h"
#include "common/trace.h"
#include "media/damaged_files.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "net/msg_sender.h"
#include "render/grd_spell.h"
#include "render/map_size.h"
#include "render/render_hooks.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "render/zo_collide.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"

namespace qel {

namespace {

std::int32_t HeaderI32(const MapEntryHeader& h, std::size_t offset) {
  const auto* b = &h.Bytes[offset];
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

struct SeasonRow {
  std::uint16_t map;
  std::uint8_t from, to, layer, variant;
};
constexpr SeasonRow kSeasonRows[] = {{1, 11, 4, 2, 2},   {100, 11, 4, 2, 2}, {138, 11, 4, 2, 2}, {148, 11, 4, 2, 2},
                                     {200, 11, 4, 2, 2}, {238, 11, 4, 2, 2}, {248, 11, 4, 2, 2}, {300, 11, 4, 2, 2},
                                     {338, 11, 4, 2, 2}, {348, 11, 4, 2, 2}};

bool MonthIn(std::uint8_t month, std::uint8_t from, std::uint8_t to) {
  return from <= to ? month >= from && month <= to : month >= from || month <= to;
}

TMapObjects* Objects() {
  if (!g_MapObjects) throw RangeError("map objects not made");
  return g_MapObjects;
}

// The ground and the up-objects of an entry whose header has been read and checked.
void ReadEntryBody(TMapObjects& set, Twb_MrgFile& archive, int entry, const MapEntryHeader& header) {
  CGrdSpell& ground = *set.Ground;
  CUpObj& upObj = *set.UpObj;
  const std::int32_t width = header.Width(), height = header.Height();
  switch (header.Version()) {
    case 1:
      ground.ReadGroundV1(archive, entry);
      upObj.LoadFromMap(archive, entry);
      break;
    case 2:
      ground.ReadGroundV2(archive, entry, width, height);
      upObj.LoadFromMap(archive, entry);
      break;
    case 3:
      ground.LayerCountValue = 1;
      ground.SetLayerCount(1);
      ground.ReadGroundV3(archive, entry, width, height, header.CellLimit());
      upObj.LoadFromMap(archive, entry);
      break;
    default: {
      const std::int32_t layers = header.LayerCount();
      ground.LayerCountValue = layers;
      Map_State().V4Spare = header.Spare();
      ground.SetLayerCount(layers);
      ground.ReadGroundV4(archive, entry, width, height, header.CellLimit(), layers);
      upObj.LoadFromMapV4(archive, entry);
      break;
    }
  }
}

// After a damaged entry has replaced part of the ground: the ground and objects of the map that
// was running are read again from its own entry (the grids were not touched yet). A failure here
// leaves what there is.
void RestoreRunningMap(TMapObjects& set) {
  const TMapState& state = Map_State();
  if (state.LastLoadedName.empty()) return;
  try {
    set.Loader->BeginMrgBmp("Map\\");
    Twb_MrgFile* archive = set.Loader->GetMrgNoExt(state.LastLoadedName);
    if (!archive) return;
    const int entry = archive->FindEntry(state.LastLoadedName);
    if (entry < 0 || archive->GetEntrySize(entry) < static_cast<std::int32_t>(MapEntryHeader::kSize)) return;
    MapEntryHeader header;
    archive->SeekEntry(entry, 0);
    archive->ReadNext(entry, header.Bytes);
    if (header.Version() < 1 || header.Version() > 4) return;
    ReadEntryBody(set, *archive, entry, header);
    Map_ApplySeasonVariants(Map_NumberOfName(state.LastLoadedName), Render_LoadSteps().SeasonMonth());
    if (g_GrdSpell) g_GrdSpell->Image().Cache().ResetOrigin(0, 0);
  } catch (const std::exception&) {
  }
}

}  // namespace

TMapObjects* g_MapObjects = nullptr;

std::int32_t MapEntryHeader::Version() const { return HeaderI32(*this, 31); }
std::int32_t MapEntryHeader::Width() const { return HeaderI32(*this, 136); }
std::int32_t MapEntryHeader::Height() const { return HeaderI32(*this, 140); }
std::int32_t MapEntryHeader::CellLimit() const { return HeaderI32(*this, 144); }
std::int32_t MapEntryHeader::LayerCount() const { return HeaderI32(*this, 148); }
std::int32_t MapEntryHeader::Spare() const { return HeaderI32(*this, 152); }

TMapState& Map_State() {
  static TMapState state;
  return state;
}

std::uint16_t Map_NumberOfName(std::string_view name) {
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
  if (name.empty() || ec != std::errc() || end != name.data() + name.size() || v > 0xFFFF)
    throw RangeError("map name is not a map number: " + std::string(name));
  return static_cast<std::uint16_t>(v);
}

void Map_FinishSize(std::uint16_t map, std::int32_t width, std::int32_t height) {
  TMapState& state = Map_State();
  if (g_GrdSpell) g_GrdSpell->Image().Cache().ResetOrigin(0, 0);
  state.MapReady = -1;
  state.PanelHeightSmall = height + 27;
  state.PanelHeightLarge = height + 117;
  TMapSize& size = Map_Size();
  size.Width = width;
  size.HeaderHeight = height;
  Grid_MarkMapEdge(*g_WalkGrid, map);
  size.ScrollHeight = Render_Scene().LargePanel() ? state.PanelHeightSmall : state.PanelHeightLarge;
}

void MapObjects_Create(Twb_PlusCachePicDB& cache) {
  if (g_MapObjects) return;
  auto* set = new TMapObjects;
  set->Ground = std::make_unique<CGrdSpell>(cache);
  set->UpObj = std::make_unique<CUpObj>(&cache, set->Ground.get());
  set->Collide = std::make_unique<TZo_Collide>();
  set->SingleSpec = std::make_unique<CSingleSpecFile>();
  set->Loader = std::make_unique<CMrgList>();
  set->OwnMover = std::make_unique<CRole>();
  set->Roles = std::make_unique<CArrayRole>();
  set->Npcs = std::make_unique<CArrayNpc>();
  set->Pets = std::make_unique<CArrayPet>();
  set->Followers = std::make_unique<CArrayFollowNpc>();
  set->Rides = std::make_unique<CArraySR>();
  g_MapObjects = set;
  g_GrdSpell = set->Ground.get();
  g_UpObj = set->UpObj.get();
  g_OwnMover = set->OwnMover.get();
  g_ArrayRole = set->Roles.get();
  g_ArrayNpc = set->Npcs.get();
  g_ArrayPet = set->Pets.get();
  g_ArrayFollowNpc = set->Followers.get();
  g_ArraySR = set->Rides.get();
  Render_LoadSteps().MapSetMade();
}

TMapObjects::~TMapObjects() {
  auto clear = [](auto*& global, const auto& owned) {
    if (global == owned.get()) global = nullptr;
  };
  clear(g_GrdSpell, Ground);
  clear(g_UpObj, UpObj);
  clear(g_OwnMover, OwnMover);
  clear(g_ArrayRole, Roles);
  clear(g_ArrayNpc, Npcs);
  clear(g_ArrayPet, Pets);
  clear(g_ArrayFollowNpc, Followers);
  clear(g_ArraySR, Rides);
}

void MapObjects_Free() {
  if (!g_MapObjects) return;
  Render_LoadSteps().MapSetFreed();
  delete g_MapObjects;
  g_MapObjects = nullptr;
  // The loaded map went with its objects: a new set loads even the same map again.
  Map_State().LastLoadedMap = 0;
  Map_State().LastLoadedName.clear();
}

void Map_ApplySeasonVariants(std::uint16_t map, std::uint8_t month) {
  CUpObj::CurrentVariant = 0;
  for (const SeasonRow& row : kSeasonRows) {
    if (row.map != map || !MonthIn(month, row.from, row.to)) continue;
    if (g_GrdSpell) g_GrdSpell->ComposeLayer(row.layer);
    CUpObj::CurrentVariant = static_cast<std::uint8_t>(row.variant - 1);
  }
}

void Map_SetPanelMode(bool flag) {
  TMapState& s = Map_State();
  Map_Size().ScrollHeight = flag ? s.PanelHeightLarge : s.PanelHeightSmall;
}

bool Map_InPanelStrip(std::int32_t x, std::int32_t y) {
  const TMapState& s = Map_State();
  return TRect{0, s.PanelHeightSmall, Map_Size().Width, s.PanelHeightLarge}.Contains(x, y);
}

namespace {

// The path of the archive the map being loaded is read from, while it is read (a copy: bringing
// the running map back after a damaged entry reopens the archives).
std::string g_mapArchivePath;

void LoadMapFromArchive(std::string_view name);

}  // namespace

void Game_LoadMap(std::string_view name) {
  // A map entry that cannot be read names its archive once; the guard above goes on.
  g_mapArchivePath.clear();
  try {
    LoadMapFromArchive(name);
  } catch (const ReadError&) {
    if (!g_mapArchivePath.empty()) DamagedFile_Report(g_mapArchivePath);
    throw;
  } catch (const RangeError&) {
    if (!g_mapArchivePath.empty()) DamagedFile_Report(g_mapArchivePath);
    throw;
  }
}

namespace {

void LoadMapFromArchive(std::string_view name) {
  TMapState& state = Map_State();
  const std::uint16_t n = Map_NumberOfName(name);
  if (n == state.LastLoadedMap) return;
  TMapObjects& set = *Objects();
  if (!g_WalkGrid) throw RangeError("map grids not made");

  set.Loader->BeginMrgBmp("Map\\");
  Twb_MrgFile* archive = set.Loader->GetMrgNoExt(name);
  if (!archive) {
    if (g_MsgSender) {
      try {
        g_MsgSender->SendMapLoadFailure(name);
      } catch (const std::exception&) {
        // a failure while sending is ignored
      }
    }
    // "無法載入地圖：" + name + "；請連絡客服人員!", told in the game's own message window (the
    // prompt line before there is one), never in a system box: the loop goes on drawing, reading
    // the link and answering a termination signal, and the current map keeps running.
    const std::string text = "\xB5\x4C\xAA\x6B\xB8\xFC\xA4\x4A\xA6\x61\xB9\xCF\xA1\x47" + std::string(name) +
                             "\xA1\x46\xBD\xD0\xB3\x73\xB5\xB8\xAB\xC8\xAA\x41\xA4\x48\xAD\xFB!";
    Trace_Log("map not installed: " + std::string(name));
    if (g_MessageForm) g_MessageForm->ShowText(text);
    else PromptLine_Show(text);
    return;
  }
  g_mapArchivePath = archive->Path();
  const int entry = archive->FindEntry(name);
  if (entry < 0) {
    Trace_Log("Game_LoadMap()_Plus:not find=" + std::string(name));
    return;
  }

  MapEntryHeader header;
  archive->SeekEntry(entry, 0);
  if (archive->GetEntrySize(entry) < static_cast<std::int32_t>(MapEntryHeader::kSize))
    throw ReadError("map entry shorter than its header");
  archive->ReadNext(entry, header.Bytes);
  const std::int32_t version = header.Version(), width = header.Width(), height = header.Height();
  // What the header alone refuses is refused before anything of the running map changes, and
  // the map stays ready.
  if (version < 1 || version > 4) {
    set.Loader->Clear();
    state.MapReady = -1;
    return;
  }
  // A map side lies in 0..65,535 pixels (the ground's counts, the panel strip and the walk grid's
  // edge are figured from them).
  for (const std::int32_t side : {width, height})
    if (side < 0 || side > 0xFFFF) throw RangeError("map side " + std::to_string(side) + " out of range");
  const std::int32_t layers = header.LayerCount();
  // Layer 1 must exist and the layers fit a byte.
  if (version == 4 && (layers < 1 || layers > 255)) throw RangeError("map ground layer count " + std::to_string(layers));
  // So is an entry too short for its ground and the count of its up-object list, before the layers
  // are made for it (the archive holds the next entry behind it: the entry's own size counts).
  const std::int64_t left = std::int64_t{archive->GetEntrySize(entry)} - archive->GetEntryPos(entry);
  if (left < CGrdSpell::GroundBytes(version, width, height, header.CellLimit(), layers) + 4)
    throw ReadError("map entry ends inside its ground data");
  // From here on the map set changes.
  ++state.LoadsBegun;
  state.MapReady = 0;
  try {
    ReadEntryBody(set, *archive, entry, header);
  } catch (const std::exception&) {
    // A damaged entry found while reading: the map that was running comes back (its entry loaded
    // before) and is ready again; the error goes on to the caller's guard.
    RestoreRunningMap(set);
    state.MapReady = -1;
    throw;
  }
  state.Header = header;
  set.Collide->LoadMapCells(".\\upobj\\Collist.cmg", std::string(name) + ".CPL");

  CGrdSpell& ground = *set.Ground;
  CUpObj& upObj = *set.UpObj;
  MapGrids_Clear();
  ground.StampCollision(*g_WalkGrid, 4);
  TMapLoadSteps& steps = Render_LoadSteps();
  Map_ApplySeasonVariants(n, steps.SeasonMonth());
  upObj.StampCollision(*g_WalkGrid);
  set.Collide->Stamp(*g_WalkGrid);
  const std::uint16_t ownMap = Render_OwnCharacter().MapNo(n);
  if (Grid_IsSpecialWalkMap(ownMap) && g_SpecialWalkGrid) {
    upObj.StampCollision(*g_SpecialWalkGrid);
    set.Collide->Stamp(*g_SpecialWalkGrid);
  }

  Map_FinishSize(n, width, height);
  state.LastLoadedName = std::string(name);
  steps.MapLoaded(state.LastLoadedMap, ownMap);
  state.LastLoadedMap = ownMap;
}

}  // namespace

}  // namespace qel
