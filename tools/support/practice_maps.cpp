#include "support/practice_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "maps/big_map.h"
#include "support/demo_camp_pictures.h"
#include "support/demo_canvas.h"
#include "support/demo_map.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "ui/ensign_pic.h"

namespace qel::test {

namespace {

constexpr std::int32_t kBannerCode = 42;
constexpr std::int32_t kMazeCode = 105;
constexpr std::uint8_t kServer = 1;
constexpr std::uint16_t kHomeMap = static_cast<std::uint16_t>(DemoMapInfo::kMapNumber);
constexpr std::uint32_t kMapsKey = 0x0000FF;  // 31 in 5-6-5: sees through

constexpr std::int32_t kCityOwnersCode = 12, kInquiryCode = 41, kOwnStatusCode = 6;
// 青龍會, 白虎堂, 朱雀門: the names of the practice militias.
constexpr const char* kMilitiaNames[3] = {"\xAB\x43\xC0s\xB7|", "\xA5\xD5\xAA\xEA\xB0\xF3", "\xA6\xB6\xB3\xB6\xAA\xF9"};

constexpr std::uint8_t kWallsOfRoom[17] = {0, 10, 8, 9, 11, 2, 0, 1, 3, 6, 4, 5, 7, 14, 12, 13, 15};

WorldMessage Message(std::int32_t code, std::string payload) { return WorldMessage{code, std::move(payload)}; }

// A room template: grass, walled by trees of the demo map on the sides its number closes.
MazeRoomSpec Room(int number) {
  const std::uint8_t walls = kWallsOfRoom[number];  // up 8, down 4, left 2, right 1
  MazeRoomSpec room;
  auto tree = [&](int footX, int footY) { room.objects.push_back({"tree.bmp", footX - 32, footY - 112}); };
  if (walls & 8)
    for (int x = 16; x <= 800; x += 32) tree(x, 40);
  if (walls & 4)
    for (int x = 16; x <= 800; x += 32) tree(x, 620);
  if (walls & 2)
    for (int y = 56; y < 620; y += 16) tree(16, y);
  if (walls & 1)
    for (int y = 56; y < 620; y += 16) tree(800, y);
  return room;
}

// The world map: a realm of 1,600 x 1,200 pixels (window coordinates -400..1199, -300..899) cut
// into its seven pieces, drawn as a map: the land from the western mountains to the sea in the east
// and the south, with a gulf in the north-east, two great rivers from west to east, mountain ranges,
// and a walled town at every place. The place names stand on it without a plate, in red and cyan:
// the land is a dark field (under 0.04 of luminance, where the red reads at 3 : 1), and nothing of
// the map's drawing runs through a name's box.
class WorldMapDrawing {
 public:
  static constexpr int kW = 1600, kH = 1200;
  WorldMapDrawing() : colour_(static_cast<std::size_t>(kW) * kH, kLand), named_(static_cast<std::size_t>(kW) * kH, false) {
    for (const TBigMapPlace& p : BigMapPlaces)
      for (int y = p.LabelY - 3; y < p.LabelY + 23; ++y)
        for (int x = p.LabelX - 3; x < p.LabelX + 45; ++x)
          if (In(x + 400, y + 300)) named_[Index(x + 400, y + 300)] = true;
    // The sea: the east and the south, and the gulf.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const double coast = 1578 + 14 * std::sin(y / 70.0) + 6 * std::sin(y / 23.0);
        const double south = 1182 + 8 * std::sin(x / 60.0);
        const double gulf = std::hypot(x - 1545.0, (y - 195.0) * 1.2) - 105 - 8 * std::sin(y / 19.0);
        const double depth = std::min({coast - x, south - y, gulf});
        if (depth < 0) Paint(x, y, depth < -14 ? kSea : kShallow);
        else if (depth < 3) Paint(x, y, kShore);
      }
    // The Yellow River in the north and the Long River in the south.
    for (int x = 120; x < kW; ++x) {
      Stroke(x, 430 + 70 * std::sin(x / 160.0) + 18 * std::sin(x / 47.0), 3);
      if (x > 60) Stroke(x, 905 + 55 * std::sin(x / 140.0 + 0.5) + 14 * std::sin(x / 41.0), 4);
    }
    // Mountain ranges: the west's, and ridges between the plains.
    for (int y = 30; y < 1150; y += 26)
      for (int x = 20; x < 330; x += 34) Peak(x + (y / 26 % 2) * 17, y, true);
    for (int k = 0; k < 14; ++k) Peak(560 + 30 * k, 700 - 6 * k, false);
    for (int k = 0; k < 10; ++k) Peak(1000 + 28 * k, 250 + 8 * k, false);
    // Woods scattered over the plains (where no other feature stands).
    for (int y = 20; y < kH; y += 22)
      for (int x = 10; x < kW; x += 26) {
        const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
        if (h % 7 == 0) Tree(x + static_cast<int>(h >> 8) % 12, y + static_cast<int>(h >> 12) % 10);
      }
    // A walled town at every place's spot.
    for (const TBigMapPlace& p : BigMapPlaces) Town(p.SpotX + 400 + 47, p.SpotY + 300 + 28);
  }
  std::uint32_t At(int x, int y) const { return In(x, y) ? colour_[Index(x, y)] : kSea; }

 private:
  static constexpr std::uint32_t kLand = 0x1C3418, kSea = 0x0A1C40, kShallow = 0x12305A, kShore = 0x4A4430;
  static constexpr std::uint32_t kRiver = 0x2A58A0, kRock = 0x4A3C2A, kRockLit = 0x6A5A40, kSnow = 0xB8B8C0;
  static constexpr std::uint32_t kWall = 0x8A7A60, kWallDark = 0x3A3024, kWood = 0x123010, kWoodLit = 0x2A5424;
  static bool In(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH; }
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x); }
  void Paint(int x, int y, std::uint32_t c) {
    if (In(x, y) && !named_[Index(x, y)]) colour_[Index(x, y)] = c;
  }
  bool OnLand(int x, int y) const { return In(x, y) && colour_[Index(x, y)] != kSea && colour_[Index(x, y)] != kShallow; }
  void Stroke(int x, double y, int width) {
    for (int d = 0; d < width; ++d)
      if (OnLand(x, static_cast<int>(y) + d)) Paint(x, static_cast<int>(y) + d, kRiver);
  }
  void Peak(int cx, int baseY, bool snowy) {
    for (int y = 0; y < 14; ++y)
      for (int x = -y; x <= y; ++x)
        if (OnLand(cx + x, baseY - 14 + y))
          Paint(cx + x, baseY - 14 + y, snowy && y < 4 ? kSnow : x < 0 ? kRockLit : kRock);
  }
  // A town: a wall with its battlements and a gate.
  void Town(int cx, int cy) {
    for (int y = -6; y <= 6; ++y)
      for (int x = -9; x <= 9; ++x) {
        const bool battlement = y == -6 && (x + 9) % 4 >= 2;
        if (y == -6 && !battlement) continue;
        const bool gate = y >= 1 && std::abs(x) <= 2;
        Paint(cx + x, cy + y, gate || std::abs(x) == 9 || y == 6 || y == -5 ? kWallDark : kWall);
      }
  }
  // A tree of the woods: a crown on a trunk, on the plain only.
  void Tree(int cx, int baseY) {
    for (int y = -9; y <= 0; ++y)
      for (int x = -4; x <= 4; ++x) {
        if (!In(cx + x, baseY + y) || colour_[Index(cx + x, baseY + y)] != kLand || named_[Index(cx + x, baseY + y)]) return;
      }
    for (int y = -9; y <= -3; ++y)
      for (int x = -4; x <= 4; ++x)
        if (x * x + (y + 6) * (y + 6) * 2 <= 18) Paint(cx + x, baseY + y, x < 0 ? kWoodLit : kWood);
    Paint(cx, baseY - 2, kRock), Paint(cx, baseY - 1, kRock);
  }
  std::vector<std::uint32_t> colour_;
  std::vector<bool> named_;
};

Bytes WorldPiece(int left, int top, int width, int height) {
  static const WorldMapDrawing map;
  DemoCanvas c(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) c.Set(x, y, map.At(left + x + 400, top + y + 300));
  return c.Pic565();
}

// A strip of six 22 x 32 frames: a pin that bobs, in a colour.
Bytes Pin(std::uint32_t colour) {
  DemoCanvas c(132, 32, kMapsKey);
  for (int f = 0; f < 6; ++f) {
    const int bob = f < 3 ? f : 6 - f;
    c.Fill(f * 22 + 6, 2 + bob, f * 22 + 16, 12 + bob, colour);
    c.Fill(f * 22 + 10, 12 + bob, f * 22 + 12, 30, 0x303030);
  }
  return c.Pic565();
}

Bytes Button(int w, int h, std::string_view label, std::uint32_t face) {
  DemoCanvas c(w, h, face);
  c.Frame(0, 0, w, h, 0xE6C878);
  c.Label(label, w / 2, h / 2, 1, 0xFFFFFF);
  return c.Pic565();
}

// A place's highlight: a golden ring around the place, the rest sees through.
Bytes Spot(std::uint32_t colour) {
  DemoCanvas c(94, 57, kMapsKey);
  for (int y = 0; y < 57; ++y)
    for (int x = 0; x < 94; ++x) {
      const double d = std::hypot((x - 47) / 44.0, (y - 28) / 26.0);
      if (d > 0.82 && d < 1.0) c.Set(x, y, colour);
    }
  return c.Pic565();
}

// An inquiry icon: a disc in the condition's colour with a letter.
Bytes ConditionIcon(std::uint32_t colour, std::string_view letter) {
  DemoCanvas c(30, 30, kMapsKey);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (std::hypot(x - 14.5, y - 14.5) < 13) c.Set(x, y, colour);
  c.Label(letter, 15, 15, 1, 0xFFFFFF);
  return c.Pic565();
}

Bytes WorldMapArchive() {
  struct Piece {
    const char* name;
    int x, y, w, h;
  };
  const Piece pieces[] = {{"b_BigMapNone3", 800, 600, 400, 300}, {"ok_chnl046", 0, 0, 800, 600},
                          {"ok_chnl045", 0, 600, 800, 300},      {"b_NewBigMap3", 800, 0, 400, 600},
                          {"b_BigMapNone1", 0, -300, 800, 300},  {"b_BigMap3", 800, -300, 400, 300},
                          {"b_NewBigMap_b1", -400, -300, 400, 1200}};
  MrgWriter w;
  for (const Piece& p : pieces) w.Add(p.name, WorldPiece(p.x, p.y, p.w, p.h));
  const std::uint32_t markColours[6] = {0xE03030, 0xE0C020, 0x30B040, 0x3080E0, 0xB050D0, 0xF0F0F0};
  for (int k = 0; k < 6; ++k) w.Add("b_Mark0" + std::to_string(k), Pin(markColours[k]));
  w.Add("b_RolePositionPic", Pin(0xFFFF40));
  w.Add("b_CampPositionPic", Pin(0x40FFFF));
  w.Add("b_RebornCityPic", Pin(0xFF80FF));
  {
    // The small menus of the world map write their rows in dark blue and red (outlined in a darker
    // red), the further work window carries only buttons: a pale paper.
    DemoCanvas menu(104, 133, 0xF8F4E8);
    menu.Frame(0, 0, 104, 133, 0x96703C);
    menu.Frame(2, 2, 102, 131, 0xE6C878);
    w.Add("b_furthworkform", menu.Pic565());
  }
  // Shared by the GM windows, the automatic store and bank, the map's mark editor and a dozen
  // more, which write their own titles and rows in dark colours (2113, 21, 31): a sheet of paper
  // in a bronze frame, where those read.
  DemoCanvas sheet(220, 300, 0xECE2C6);
  sheet.Frame(0, 0, 220, 300, 0x96703C);
  sheet.Frame(1, 1, 219, 299, 0xE6C878);
  sheet.Frame(2, 2, 218, 298, 0x96703C);
  w.Add("gmForm", sheet.Pic565());
  {
    // The frame around the mark editor's preview: bronze edges, the sheet showing through.
    DemoCanvas preview(42, 42, kMapsKey);
    preview.Frame(0, 0, 42, 42, 0x96703C);
    preview.Frame(1, 1, 41, 41, 0xE6C878);
    preview.Frame(2, 2, 40, 40, 0x96703C);
    w.Add("410brd03", preview.Pic565());
  }
  w.Add("btn_Yes1", Button(38, 22, "OK", 0x3C7040));
  w.Add("btn_No1", Button(38, 22, "NO", 0x803030));
  w.Add("chnl113", Spot(0xF0C040));
  w.Add("chnl114", Spot(0xE0E0E0));
  w.Add("chnl115", Spot(0xF08040));
  // The icons of the weather and the disasters (the inquiry's menu is among the game windows').
  const struct {
    const char* name;
    std::uint32_t colour;
    const char* letter;
  } icons[] = {{"chnl225", 0x9A8A20, "L"}, {"chnl216", 0x60A040, "P"}, {"chnl244", 0x7080A0, "H"},
               {"chnl067", 0x8A5A30, "Q"}, {"chnl117", 0x3060C0, "F"}, {"chnl060", 0xC0D0E0, "S"},
               {"chnl092", 0xD08020, "D"}, {"chnl043", 0x4080E0, "R"}, {"chnl044", 0xF0F0F0, "W"},
               {"chnl118", 0xC0A060, "A"}, {"chnl264", 0xA0A0A0, "M"}};
  for (const auto& icon : icons) w.Add(icon.name, ConditionIcon(icon.colour, icon.letter));
  // The function menu's paged buttons: the book's cover, its two page tabs, the buttons' icons.
  {
    // The cover: a rolled scroll (the award banner) or the book's binding, gold rods at both ends
    // and a gold seal in the middle. The scroll is 29 wide in the middle of the 41-pixel button,
    // round the icon (x 10 to 32): the function menu stands its buttons 31 apart, so that the
    // scrolls stand side by side, the even ones lower, none over its neighbour.
    DemoCanvas cover(41, 88, kMapsKey);
    cover.Fill(6, 0, 35, 88, 0x6A3A20);
    cover.Frame(6, 0, 35, 88, 0xE6C878);
    cover.Fill(6, 0, 35, 7, 0xC8A050);
    cover.Fill(6, 81, 35, 88, 0xC8A050);
    for (int y = 7; y < 81; y += 4) cover.Fill(8, y, 33, y + 1, 0x5A3018);
    cover.Fill(12, 32, 29, 56, 0xC8A050);
    cover.Frame(12, 32, 29, 56, 0xFFF0C0);
    cover.Fill(18, 38, 23, 50, 0x8A2A18);
    w.Add("Cover01", cover.Pic565());
  }
  w.Add("Page01", Button(38, 93, "", 0xE8D8A8));
  w.Add("Page02", Button(38, 93, "", 0xD8C898));
  DemoCampPictures_AddFunctionMenu(w);
  return w.SortByName().Build();
}

// A sample banner: two palette colours in one of five patterns (halves, a cross, stripes, a
// diagonal, a border), each sample its own pair.
TEnsignPic SampleBanner(int n) {
  const std::uint8_t a = static_cast<std::uint8_t>(1 + (n * 7) % 48), b = static_cast<std::uint8_t>(1 + (n * 19 + 11) % 48);
  TEnsignPic pic;
  for (int row = 0; row < TEnsignPic::kSide; ++row)
    for (int col = 0; col < TEnsignPic::kSide; ++col) {
      bool second = false;
      switch (n % 5) {
        case 0: second = col >= 12; break;
        case 1: second = (row >= 9 && row < 15) || (col >= 9 && col < 15); break;
        case 2: second = row / 4 % 2 == 1; break;
        case 3: second = col > row; break;
        default: second = row < 3 || row > 20 || col < 3 || col > 20; break;
      }
      Ensign_SetIndex(pic, row * TEnsignPic::kSide + col, second ? b : a);
    }
  return pic;
}

}  // namespace

std::vector<ObjDataSpec> PracticeMaps_ItemSpecs() {
  auto item = [](std::uint16_t id, const char* name, std::int16_t picture) {
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.valueA = picture;
    s.stackMode = 2;
    s.useKind = 9;
    s.unitWeight = 1;
    return s;
  };
  // 天下全圖 (the world map), 觀天鏡 (the inquiry's glass).
  return {item(PracticeMaps::kWorldMapItem, "\xA4\xD1\xA4U\xA5\xFE\xB9\xCF", 4),
          item(PracticeMaps::kInquiryItem, "\xC6[\xA4\xD1\xC3\xE8", 6)};
}

std::vector<std::pair<std::string, Bytes>> PracticeMaps_InstallFiles() {
  std::vector<MazeRoomSpec> rooms;
  for (int r = 1; r <= 16; ++r) rooms.push_back(Room(r));
  char camp[16];
  std::snprintf(camp, sizeof camp, "%.5d", static_cast<int>(PracticeMaps::kCampMap));
  std::vector<std::pair<std::string, Bytes>> files{{"Map/Maze01.Maz", BuildMazeFile(rooms)},
                                                    {"pic/worldmap01.mrg", WorldMapArchive()},
                                                    {"Map/camp.mrg", MrgWriter().Add(camp, DemoMap_FlooredEntry()).Build()}};
  // The ensign editor's sample banners, ten of them (its strip shows eight at a time).
  for (int n = 0; n < 10; ++n) {
    const TEnsignPic pic = SampleBanner(n);
    files.emplace_back("ensign/Sample" + std::to_string(n) + ".Ens", Bytes(pic.Bytes.begin(), pic.Bytes.end()));
  }
  return files;
}

std::uint16_t PracticeMaps_MilitiaOf(int villager) {
  return villager < 0 ? PracticeMaps::kMilitias : static_cast<std::uint16_t>(villager % 2 + 1);
}

std::string PracticeMaps_MilitiaName(std::uint16_t militia) {
  return militia >= 1 && militia <= PracticeMaps::kMilitias ? kMilitiaNames[militia - 1] : std::string();
}

std::string PracticeMaps_Banner(std::uint16_t militia) {
  // A flag on a pole in the militia's colour with a white band; the rest sees through.
  const std::uint8_t field[3] = {13, 29, 19};
  const std::uint8_t colour = field[(militia + 2) % 3];
  TEnsignPic pic;
  for (int row = 0; row < TEnsignPic::kSide; ++row)
    for (int col = 0; col < TEnsignPic::kSide; ++col) {
      std::uint8_t index = 0;
      if (col <= 1) index = 48;  // the pole
      else if (row >= 2 && row < 16 && col < 22) index = (row >= 7 && row < 10) ? 12 : colour;
      if (index != 0) Ensign_SetIndex(pic, row * TEnsignPic::kSide + col, index);
    }
  return std::string(pic.Bytes.begin(), pic.Bytes.end());
}

PracticeMaps::PracticeMaps(Sender send, Mover move)
    : send_(std::move(send)), move_(std::move(move)), maze_([rng = std::mt19937(43)](std::uint32_t n) mutable {
        return n == 0 ? 0u : static_cast<std::uint32_t>(rng() % n);
      }) {
  maze_.ExitMap = kHomeMap;
  maze_.ExitX = DemoMapInfo::kStartX;
  maze_.ExitY = DemoMapInfo::kStartY;
  if (maze_.Setup(kMazeMap, kServer, 0, kFloors, kRoomsAcross, kRoomsDown)) maze_.Generate();
}

std::int32_t PracticeMaps::MapWidth(std::uint16_t map) { return IsMaze(map) ? kRoomsAcross * 816 : DemoMapInfo::kWidth; }
std::int32_t PracticeMaps::MapHeight(std::uint16_t map) { return IsMaze(map) ? kRoomsDown * 624 : DemoMapInfo::kHeight; }

void PracticeMaps::Placed(int client, bool first) {
  if (!first) return;
  // The banner versions of server 1: militias 1..3 at version 1; then the compare.
  std::string versions(800, '\0');
  for (std::uint16_t m = 1; m <= kMilitias; ++m) versions[m - 1u] = 1;
  send_(client, Message(kBannerCode, std::string{1, static_cast<char>(kServer)} + versions));
  send_(client, Message(kBannerCode, std::string(1, '\x04')));
  // The cities held by the militias; their names are asked by the client.
  std::string owners(1, '\x40');
  for (int city = 1; city <= 39; ++city) {
    std::uint16_t owner = 0;
    for (std::size_t i = 0; i < std::size(kHeldCities); ++i)
      if (kHeldCities[i] == city) owner = static_cast<std::uint16_t>(i % kMilitias + 1);
    owners += std::string{static_cast<char>(owner & 0xFF), static_cast<char>(owner >> 8)};
  }
  send_(client, Message(kCityOwnersCode, owners));
  // Astronomy at level 4 (the inquiry asks about every place), the items in the bag.
  send_(client, Message(kOwnStatusCode, std::string{4, 54, 8, 4, 0}));
  send_(client, World_ItemGained(kWorldMapItem, 3));
  send_(client, World_ItemGained(kInquiryItem, 5));
}

std::string PracticeMaps::AnswerInquiry(int client, const std::string& message) {
  // Weather codes 0..5 or disaster codes 0..7 by the city and the question, the same each time.
  const bool weather = message[1] == 6;
  std::string answer(1, message[1]);
  for (std::size_t i = 2; i < message.size(); ++i) {
    const auto city = static_cast<std::uint8_t>(message[i]);
    const int code = (city * 7 + (weather ? 3 : 5)) % (weather ? 6 : 8);
    answer += std::string{static_cast<char>(city), static_cast<char>(code % 2 == 0 ? code : 0)};
  }
  send_(client, Message(kInquiryCode, answer));
  return std::string(weather ? "weather" : "disaster") + " inquiry: " + std::to_string(message.size() - 2) + " cities answered";
}

std::string PracticeMaps::FloorMessage(int floor) const {
  std::vector<std::uint8_t> rooms;
  for (int y = 0; y < kRoomsDown; ++y)
    for (int x = 0; x < kRoomsAcross; ++x) rooms.push_back(maze_.At(floor, x, y).Room);
  std::vector<MazePortalSpec> portals;
  for (int i = 0; i < maze_.PortalCounters[static_cast<std::size_t>(floor)]; ++i) {
    const auto& p = maze_.PointTable[static_cast<std::size_t>(floor)][static_cast<std::size_t>(i)];
    // Another floor of this maze by its floor number; the way out by the map it leads to.
    const std::uint16_t target = IsMaze(p.TargetMap) ? static_cast<std::uint16_t>(p.TargetMap % 10) : p.TargetMap;
    portals.push_back({p.X, p.Y, target});
  }
  return BuildMazeMessage(1, static_cast<std::uint8_t>(floor), kRoomsAcross, kRoomsDown, rooms, portals);
}

// The general's travel talents: the maze ring (6) to the maze's first floor, the return scroll (7)
// to the village, and the cave flight (13) with a cave's map number to the maze floor of the cave's
// floor number (the practice world's one cave: floors past its last lead to the last).
std::string PracticeMaps::Teleport(int client, const std::string& message) {
  const int kind = static_cast<std::uint8_t>(message[2]);
  if (kind == 7) {
    move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "the return scroll's talent: back to the village";
  }
  int floor = 0;
  if (kind == 13) {
    if (message.size() < 5) return "a cave flight without its map";
    const int target = static_cast<std::uint8_t>(message[3]) | static_cast<std::uint8_t>(message[4]) << 8;
    floor = target < 1 ? 0 : std::min((target - 1) % 10, kFloors - 1);
  } else if (kind != 6) {
    return "teleport kind " + std::to_string(kind) + " is not offered here";
  }
  if (maze_.PortalCounters[static_cast<std::size_t>(floor)] < 1) return "the maze floor has no way in";
  const auto& at = maze_.PointTable[static_cast<std::size_t>(floor)][0];
  move_(client, static_cast<std::uint16_t>(kMazeMap + floor), at.X + 100, at.Y + 60);
  return std::string(kind == 6 ? "the maze ring's talent" : "a cave flight") + ": into the maze's floor " +
         std::to_string(floor + 1);
}

std::string PracticeMaps::Receive(int client, std::uint16_t map, const std::string& message) {
  if (message.size() >= 2 && message[0] == 11 && message[1] == 60) {
    // The owners' names: a record of number, length and name for each militia asked.
    std::string names(1, '\x47');
    for (std::size_t i = 2; i + 1 < message.size(); i += 2) {
      const auto n = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[i]) | static_cast<std::uint8_t>(message[i + 1]) << 8);
      if (n < 1 || n > kMilitias) continue;
      const std::string name = kMilitiaNames[n - 1];
      names += message.substr(i, 2) + static_cast<char>(name.size()) + name;
    }
    send_(client, Message(kCityOwnersCode, names));
    return "the cities' owners named";
  }
  if (message.size() >= 3 && message[0] == 38 && (message[1] == 5 || message[1] == 6)) return AnswerInquiry(client, message);
  if (message.size() >= 2 && message[0] == 39 && message[1] == 2) {
    // A banner request: the asked banners of the practice militias, 437 bytes each.
    std::string answer{2, static_cast<char>(kServer)};
    int sent = 0;
    for (std::size_t i = 2; i + 1 < message.size(); i += 2) {
      const auto n = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[i]) | static_cast<std::uint8_t>(message[i + 1]) << 8);
      if (n < 1 || n > kMilitias) continue;
      answer += message.substr(i, 2) + std::string("\x00\xB0\x01", 3) + PracticeMaps_Banner(n);
      ++sent;
    }
    send_(client, Message(kBannerCode, answer));
    return "banner request: " + std::to_string(sent) + " banners sent";
  }
  if (message.size() >= 3 && static_cast<std::uint8_t>(message[0]) == kMazeCode && message[1] == 1) {
    if (message[2] == 2 && message.size() >= 5) {
      const int floor = static_cast<std::uint8_t>(message[4]) - 1;
      if (message[3] != 1 || floor < 0 || floor >= kFloors) {
        send_(client, Message(kMazeCode, std::string("\x01\x03\x02", 3)));
        return "maze request for an unknown floor: refused";
      }
      send_(client, Message(kMazeCode, std::string("\x01\x02", 2) + FloorMessage(floor)));
      return "maze request: floor " + std::to_string(floor) + " sent";
    }
    if (message[2] == 3 && message.size() >= 6) {
      const int floor = static_cast<std::uint8_t>(message[4]) - 1, portal = static_cast<std::uint8_t>(message[5]);
      if (floor < 0 || floor >= kFloors || portal < 1 || portal > maze_.PortalCounters[static_cast<std::size_t>(floor)]) {
        send_(client, Message(kMazeCode, std::string("\x01\x03\x03", 3)));
        return "maze portal unknown: refused";
      }
      const auto& p = maze_.PointTable[static_cast<std::size_t>(floor)][static_cast<std::size_t>(portal - 1)];
      // Arrive beside the ladder, not on it.
      const bool out = !IsMaze(p.TargetMap);
      move_(client, p.TargetMap, out ? p.TargetX : p.TargetX + 100, out ? p.TargetY : p.TargetY + 60);
      return "maze portal " + std::to_string(portal) + " of floor " + std::to_string(floor) + " to map " +
             std::to_string(p.TargetMap);
    }
    return {};
  }
  if (message.size() >= 4 && static_cast<std::uint8_t>(message[0]) == 104 && message[1] == 2 && message[2] == 1)
    return "merge asked with militia " + std::to_string(static_cast<std::uint8_t>(message[3]));
  if (World_IsClientMessage(message, 72, 6) && message.size() >= 3) return Teleport(client, message);
  const auto chat = World_ReadChat(message);
  if (chat && chat->text == "/maze" && !IsMaze(map)) {
    const auto& entrance = maze_.PointTable[0][0];
    move_(client, kMazeMap, entrance.X + 100, entrance.Y + 60);
    return "into the maze";
  }
  if (chat && chat->text == "/camp" && map != kCampMap) {
    // Into the camp, rested: the action points that the menu's commands ask for (quietly).
    move_(client, kCampMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    const auto lo = static_cast<char>(kCampActionPoints & 0xFF), hi = static_cast<char>(kCampActionPoints >> 8);
    send_(client, Message(kOwnStatusCode, std::string{4, 44, lo, hi, lo, hi, 1}));
    // The camp's facility levels (36/8, level and completion of facilities 1..10): camp 3,
    // barracks 3, dormitory 6 and a material store, so that the affairs menu offers its living
    // quarters (起居) with the paid rest (休息), which opens at dormitory level 6.
    send_(client, Message(36, std::string{8, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    return "into the camp";
  }
  return {};
}

}  // namespace qel::test
