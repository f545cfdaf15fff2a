#pragma once
// Writers of the map files: the up-object catalogue (scrambled lines), the ground and object
// collision files with their named cuts, the extra collision file and map entries.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "render/up_obj_file.h"

namespace qel::test {

// The catalogue file: "*upobj", the lines, "*upobj_end" (each scrambled with the settings' pair)
// and the check byte (the plain byte sum, plus checkDelta to make it wrong).
Bytes BuildUpObjCatalogue(const std::vector<std::string>& lines, std::uint8_t checkDelta = 0);

struct NamedCut {
  std::string name;
  UpObjCut cut;
};

// A cut whose part 0 is (l, t, r, b) and whose pattern holds value v at cell (col, row).
UpObjCut MakeCut(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, int col = 0, int row = 0,
                 std::uint8_t v = 0);

// A collision file: the 435-byte header with the version at 31; for versions 1 and 2 the two atlas
// blocks (their rows x 90 and rows x 180 bytes, byte i of a block = atlasSeed + i mod 7 + 1, or 0 for seed 0);
// then the count and the named cuts.
Bytes BuildColFile(std::int32_t version, const std::vector<NamedCut>& cuts, std::uint8_t atlasSeed = 0);

struct CollistMap {
  std::string name;
  std::vector<std::array<std::uint16_t, 3>> cells;  // column, row, value
};
Bytes BuildCollist(const std::vector<CollistMap>& maps, std::string_view magic = "MCPL", std::uint16_t version = 1);

struct MapObjectSpec {
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t frame = 0;
  std::uint8_t variant = 0;
};

// A map entry: the 936-byte header (version at 31, width 136, height 140, limit 144, layer count
// 148), the ground data of the version with every cell (0, groundType) and every mountain tile 0,
// then the up-object list (42-byte records below version 4, 43-byte records from it).
Bytes BuildMapEntry(std::int32_t version, std::int32_t width, std::int32_t height, std::int32_t limit,
                    std::int32_t layers, const std::vector<MapObjectSpec>& objects, std::uint8_t groundType = 1);

struct MazeRoomSpec {
  std::uint8_t groundType = 1;  // every cell (0, groundType)
  std::vector<MapObjectSpec> objects;
};

// A maze room-template file ("Map\Maze01.Maz"): magic, version, the rooms of width x height cells
// (version 1 only) with their 43-byte object records.
Bytes BuildMazeFile(const std::vector<MazeRoomSpec>& rooms, std::uint8_t width = 17, std::uint8_t height = 13,
                    std::uint16_t version = 1, std::uint8_t magicLength = 4);

struct MazePortalSpec {
  std::uint16_t x = 0, y = 0, target = 0;
};

// The maze message of the server's maze answer: maze, floor, the room grid (1-based room numbers in
// row order) and the portals.
std::string BuildMazeMessage(std::uint16_t maze, std::uint8_t floor, std::uint8_t width, std::uint8_t height,
                             const std::vector<std::uint8_t>& rooms, const std::vector<MazePortalSpec>& portals);

}  // namespace qel::test
