#pragma once
// The map objects (ground, up-object layer, extra collision cells, named-object holder, the
// loader's archive list and the movers), created once with the map controller, and the loading of
// a map entry of the Map\ archives into them and the grids. What the game keeps with the map set
// and does as a map loads goes through its map-load steps (render_hooks.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/rect.h"

namespace qel {

class CArrayFollowNpc;
class CArrayNpc;
class CArrayPet;
class CArrayRole;
class CArraySR;
class CGrdSpell;
class CRole;
class CMrgList;
class CSingleSpecFile;
class CUpObj;
class TZo_Collide;
class Twb_PlusCachePicDB;

struct MapEntryHeader {
  static constexpr std::size_t kSize = 936;
  std::array<std::uint8_t, kSize> Bytes{};
  std::int32_t Version() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  std::int32_t CellLimit() const;
  std::int32_t LayerCount() const;
  std::int32_t Spare() const;
};

// The map-wide values besides the size of map_size.h.
struct TMapState {
  // 0 while a map loads, -1 once loading has ended.
  std::int32_t MapReady = 0;
  std::int32_t PanelHeightSmall = 0;  // header height + 27
  std::int32_t PanelHeightLarge = 0;  // header height + 117
  // The last map loaded; a request for the same number does nothing.
  std::uint16_t LastLoadedMap = 0;
  // The entry name of the last ordinary map loaded whole: what a damaged entry falls back to.
  std::string LastLoadedName;
  // Map loads begun (a map found and its header read), whether they ended or failed: the ground,
  // the objects and the grids may have changed with each.
  std::uint32_t LoadsBegun = 0;
  std::int32_t V4Spare = 0;
  MapEntryHeader Header;
};
TMapState& Map_State();

struct TMapObjects {
  std::unique_ptr<CGrdSpell> Ground;
  std::unique_ptr<CUpObj> UpObj;
  std::unique_ptr<TZo_Collide> Collide;
  std::unique_ptr<CSingleSpecFile> SingleSpec;
  std::unique_ptr<CMrgList> Loader;
  // The own character's mover and the containers of the other movers.
  std::unique_ptr<CRole> OwnMover;
  std::unique_ptr<CArrayRole> Roles;
  std::unique_ptr<CArrayNpc> Npcs;
  std::unique_ptr<CArrayPet> Pets;
  std::unique_ptr<CArrayFollowNpc> Followers;
  std::unique_ptr<CArraySR> Rides;
  ~TMapObjects();
};
// The map set; null outside MapObjects_Create .. MapObjects_Free.
extern TMapObjects* g_MapObjects;

// Creates the map set over the map picture cache and installs the ground and up-object globals;
// then the game makes what it keeps with it (TMapLoadSteps::MapSetMade). Freeing tells the game
// first.
void MapObjects_Create(Twb_PlusCachePicDB& cache);
void MapObjects_Free();

// The map number a map name stands for (its decimal digits); RangeError for other names.
std::uint16_t Map_NumberOfName(std::string_view name);
// The end of every load, of ordinary maps and others: the tile cache from the map's corner, the map
// ready, the panel heights, the walk grid's rows below the map and the scroll height by the panel
// setting.
void Map_FinishSize(std::uint16_t map, std::int32_t width, std::int32_t height);

// Loads the map whose decimal number the name is (see the source for the steps). Needs the map
// set and the grids; RangeError / ReadError for entries whose counts or sizes do not hold.
void Game_LoadMap(std::string_view name);

// Selects up-object variant 0, then on the seasonal maps in their months composes ground layer 2
// and selects the seasonal variant.
void Map_ApplySeasonVariants(std::uint16_t map, std::uint8_t month);
void Map_SetPanelMode(bool flag);
bool Map_InPanelStrip(std::int32_t x, std::int32_t y);

}  // namespace qel
