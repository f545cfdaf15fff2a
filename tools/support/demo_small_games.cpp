#include "support/demo_small_games.h"

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel::test {

Bytes Mem8bitFromCanvas(const DemoCanvas& canvas) {
  std::map<std::uint16_t, std::uint8_t> index;
  std::vector<std::uint16_t> palette;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()));
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const std::uint16_t c = Rgb565(canvas.At(x, y));
      auto it = index.find(c);
      if (it == index.end()) {
        if (palette.size() == 256) {
          pixels.push_back(255);
          continue;
        }
        it = index.emplace(c, static_cast<std::uint8_t>(palette.size())).first;
        palette.push_back(c);
      }
      pixels.push_back(it->second);
    }
  const Bytes packed = PackRuns(canvas.Width(), canvas.Height(), pixels);
  return EncodeMem8bit(canvas.Width(), canvas.Height(), 0, 0, palette, packed);
}

namespace {

// A figure: head, body and an arm raised at one of three heights (the strike's frames).
DemoCanvas SmithFigure(int w, int h, std::uint32_t body, int frame) {
  DemoCanvas c(w, h, kSpriteClear);
  const int cx = w / 2;
  c.Fill(cx - 12, 8, cx + 12, 34, 0xE8C090);   // head
  c.Fill(cx - 20, 36, cx + 20, h - 40, body);  // body
  c.Fill(cx - 18, h - 40, cx - 4, h - 4, 0x403020);
  c.Fill(cx + 4, h - 40, cx + 18, h - 4, 0x403020);
  const int armY = 30 + frame * 22;
  c.Fill(cx + 20, armY, w - 6, armY + 10, 0xE8C090);  // arm
  c.Fill(w - 22, armY - 12, w - 2, armY + 2, 0x606060);  // hammer
  return c;
}

DemoCanvas SmithIron(int stage) {
  static const std::uint32_t heat[] = {0x505050, 0x803020, 0xB03010, 0xE04010, 0xFF6010, 0xFFE080};
  DemoCanvas c(120, 40, kSpriteClear);
  c.Fill(0, 6, 120, 34, heat[(stage - 1) % 6]);
  c.Frame(0, 6, 120, 34, 0x201010);
  return c;
}

// The time and completion bar: 32 x 198, its frame from row 20 down.
DemoCanvas GameBar(bool full) {
  DemoCanvas c(32, 198, kSpriteClear);
  c.Frame(2, 20, 30, 198, 0xC0C0C0);
  if (full) c.Fill(4, 22, 28, 196, 0x30D040);
  return c;
}

// A ghostly figure: a round head over a robe that narrows downwards.
DemoCanvas RitualGhost(int w, int h, std::uint32_t robe, std::uint32_t face) {
  DemoCanvas c(w, h, kSpriteClear);
  const int cx = w / 2;
  c.Fill(cx - 14, 4, cx + 14, 32, face);
  for (int y = 34; y < h - 4; ++y) {
    const int half = (w / 2 - 4) * (h - y) / h + 6;
    c.Fill(cx - half, y, cx + half, y + 1, robe);
  }
  c.Fill(cx - 8, 14, cx - 4, 18, 0x101010);
  c.Fill(cx + 4, 14, cx + 8, 18, 0x101010);
  return c;
}

DemoCanvas SmithLadle(int frame) {
  DemoCanvas c(100, 80, kSpriteClear);
  c.Fill(10 + frame * 10, 10, 90, 18, 0x8B5A2B);
  c.Fill(4, 14 + frame * 8, 34, 34 + frame * 8, 0x4060E0);
  return c;
}

// A cart of the cart-crossing game, eight frames side by side facing left or right, the wheels
// turning from frame to frame. The cart fills only the box its hit rectangles span, (x0, y0)-(x1, y1)
// of its frame: the frames are wider than the lane's spacing and taller than the lanes' step, so a
// cart painted over its whole frame runs into its neighbours.
DemoCanvas CartStrip(int w, int h, std::array<int, 4> box, std::uint32_t body, bool left) {
  DemoCanvas c(8 * w, h, kSpriteClear);
  const auto [bx0, by0, bx1, by1] = box;
  const int wheelTop = by1 - 16;
  for (int f = 0; f < 8; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + bx0, by0 + 6, x0 + bx1, wheelTop, body);
    const int cab = left ? x0 + bx0 : x0 + bx1 - 24;
    c.Fill(cab, by0, cab + 24, wheelTop - 8, 0xD0C0A0);
    for (int wx : {x0 + bx0 + 12, x0 + bx1 - 36}) {
      c.Fill(wx, wheelTop, wx + 24, by1, 0x202020);
      c.Fill(wx + 10 + (f % 2) * 4 - 2, wheelTop + 3, wx + 14 + (f % 2) * 4, by1 - 3, 0x909090);
    }
  }
  return c;
}

}  // namespace

static Bytes MakeSmallGameArchive() {
  MrgWriter w;
  for (int f = 1; f <= 3; ++f) {
    w.Add("Player0" + std::to_string(f), Mem8bitFromCanvas(SmithFigure(120, 170, 0x3050A0, f - 1)));
    w.Add("Smith0" + std::to_string(f), Mem8bitFromCanvas(SmithFigure(140, 190, 0x804020, 2 - (f - 1))));
    w.Add("Bailer" + std::to_string(f), Mem8bitFromCanvas(SmithLadle(f - 1)));
  }
  for (int s = 1; s <= 6; ++s) w.Add("RedIron" + std::to_string(s), Mem8bitFromCanvas(SmithIron(s)));
  w.Add("timeBar_empty", Mem8bitFromCanvas(GameBar(false)));
  // The lock-picking game's key: a ring and a bit.
  DemoCanvas key(33, 92, kSpriteClear);
  key.Fill(4, 2, 29, 27, 0xD0A020);
  key.Fill(11, 9, 22, 20, kSpriteClear);
  key.Fill(13, 27, 20, 90, 0xD0A020);
  key.Fill(20, 70, 30, 76, 0xD0A020);
  key.Fill(20, 82, 30, 88, 0xD0A020);
  w.Add("key", Mem8bitFromCanvas(key));
  // The see-through game's plate (with and without the silver), the bowl, and the covered plate.
  const auto plate = [](bool silver, bool bowl) {
    DemoCanvas c(148, bowl ? 110 : 40, kSpriteClear);
    const int top = bowl ? 70 : 0;
    c.Fill(0, top + 14, 148, top + 30, 0xE8E8E0);
    c.Fill(10, top + 30, 138, top + 36, 0xB0B0A8);
    if (silver) c.Fill(54, top + 2, 94, top + 16, 0xC8C8D8);
    if (bowl) {
      c.Fill(22, 2, 126, top + 16, 0x8C5A2C);
      c.Fill(62, 0, 86, 4, 0x6A4020);
    }
    return c;
  };
  w.Add("plate", Mem8bitFromCanvas(plate(false, false)));
  w.Add("PlateAndMoney", Mem8bitFromCanvas(plate(true, false)));
  w.Add("plateAndBowl", Mem8bitFromCanvas(plate(false, true)));
  DemoCanvas bowl(104, 90, kSpriteClear);
  bowl.Fill(0, 4, 104, 90, 0x8C5A2C);
  bowl.Fill(40, 0, 64, 6, 0x6A4020);
  w.Add("bowl", Mem8bitFromCanvas(bowl));
  // The ritual's soul, the two guards, the peach-wood sword and the yellow charm.
  w.Add("oldManBody", Mem8bitFromCanvas(RitualGhost(80, 120, 0xA0C8E8, 0xD8E8F0)));
  w.Add("whiteGuard", Mem8bitFromCanvas(RitualGhost(90, 150, 0xF0F0F0, 0xE0E0E0)));
  w.Add("blackGuard", Mem8bitFromCanvas(RitualGhost(90, 150, 0x282828, 0x606060)));
  DemoCanvas sword(30, 100, kSpriteClear);
  sword.Fill(11, 0, 19, 76, 0xC08050);
  sword.Fill(2, 76, 28, 82, 0x804020);
  sword.Fill(12, 82, 18, 100, 0x603010);
  w.Add("WoodSword", Mem8bitFromCanvas(sword));
  DemoCanvas charm(40, 70, kSpriteClear);
  charm.Fill(0, 0, 40, 70, 0xF0D030);
  charm.Fill(16, 8, 24, 62, 0xC02020);
  charm.Fill(8, 20, 32, 26, 0xC02020);
  w.Add("YellowCharm", Mem8bitFromCanvas(charm));
  // The cart-crossing game: the figure's eight walking frames, then each lane's carts both ways.
  DemoCanvas walker(800, 100, kSpriteClear);
  for (int f = 0; f < 8; ++f) {
    const int x0 = f * 100;
    walker.Fill(x0 + 40, 20, x0 + 60, 36, 0xE8C090);
    walker.Fill(x0 + 38, 36, x0 + 62, 74, 0x2050A0);
    walker.Fill(x0 + 40 + (f % 4), 74, x0 + 47 + (f % 4), 96, 0x403020);
    walker.Fill(x0 + 53 - (f % 4), 74, x0 + 60 - (f % 4), 96, 0x403020);
  }
  w.Add("player", Mem8bitFromCanvas(walker));
  const struct {
    const char* name;
    int w, h;
    std::array<int, 4> leftBox, rightBox;
    std::uint32_t body;
  } carts[] = {{"trolley", 150, 150, {18, 53, 131, 108}, {20, 57, 128, 107}, 0x8A6A3A},
               {"trailer", 200, 150, {40, 51, 172, 122}, {29, 51, 160, 121}, 0x6A8A3A},
               {"bullTrailer", 230, 200, {18, 45, 203, 131}, {27, 43, 212, 129}, 0x9A5A2A},
               {"HouseTrailer", 200, 200, {18, 52, 184, 134}, {18, 52, 179, 136}, 0x7A4A6A}};
  for (const auto& cart : carts) {
    w.Add(std::string(cart.name) + "_L", Mem8bitFromCanvas(CartStrip(cart.w, cart.h, cart.leftBox, cart.body, true)));
    w.Add(std::string(cart.name) + "_R", Mem8bitFromCanvas(CartStrip(cart.w, cart.h, cart.rightBox, cart.body, false)));
  }
  w.Add("timeBar_full", Mem8bitFromCanvas(GameBar(true)));
  return w.SortByName().Build();
}

std::vector<std::pair<std::string, Bytes>> BallDuelFiles_Demo() {
  static const std::uint32_t colours[] = {0, 0xE03030, 0x3060E0, 0x30C040, 0xE0D030, 0xC040C0, 0x40D0D0, 0xF08020, 0xA0A0F0, 0xF0A0A0};
  // A ball: two frames one above the other, the lower one lit; black is see-through.
  const auto ball = [](std::uint32_t colour) {
    DemoCanvas c(25, 50, 0x000000);
    for (int f = 0; f < 2; ++f) {
      c.Fill(3, f * 25 + 3, 22, f * 25 + 22, colour);
      c.Fill(7, f * 25 + 6, 12, f * 25 + 10, f == 0 ? 0xFFFFFF : 0xFFFFC0);
    }
    return Mem8bitFromCanvas(c);
  };
  MrgWriter game3;
  for (int colour = 1; colour <= 9; ++colour)
    game3.Add("MB00" + std::to_string(colour <= 2 ? colour : colour + 1), ball(colours[colour]));
  for (int n = 1; n <= 4; ++n) {
    DemoCanvas boom(140, 6 * 140, 0x000000);
    for (int f = 0; f < 6; ++f) {
      const int r = 10 + 10 * f;
      boom.Fill(70 - r, f * 140 + 80 - r, 70 + r, f * 140 + 80 + r, colours[n * 2 - 1] & 0x7F7F7F);
    }
    game3.Add("MB01" + std::to_string(n), Mem8bitFromCanvas(boom));
  }
  DemoCanvas stone(25, 50, 0x000000);
  stone.Fill(2, 2, 23, 23, 0x808080);
  stone.Fill(2, 27, 23, 48, 0x909090);
  DemoCanvas field(640, 480, 0x182838);
  // A dark band along the top, where the duel writes its key help (from x 100 of the field, y 0).
  field.Fill(0, 0, 640, 16, 0x0C1420);
  for (int x : {70, 367}) {
    field.Fill(x - 4, 34, x + 204, 417, 0x506070);
    field.Fill(x, 38, x + 200, 413, 0x080810);
  }
  // The preview wells: each centred on its preview ball (drawn at x 12 and 601 of the field, y 67,
  // 25 wide), so the right one closes inside the field's 640 columns as the left one does.
  for (int x : {12, 601}) field.Fill(x - 8, 60, x + 33, 100, 0x303848);
  return {{"pic/DawGB3.mrg", MrgWriter().Add("MB000", field.Jpeg()).Build()},
          {"pic/DawGame3.mrg", game3.SortByName().Build()},
          {"pic/DawGame4.mrg", MrgWriter().Add("MB010", Mem8bitFromCanvas(stone)).Build()}};
}

Bytes MiniGameWindowArchive_Demo() {
  // The eavesdropping answer window: a dark frame shown twice, one over the other.
  DemoCanvas frame(570, 218, kSpriteClear);
  frame.Fill(0, 0, 570, 218, 0x182030);
  frame.Frame(0, 0, 570, 218, 0xC0A060);
  frame.Frame(3, 3, 567, 215, 0x806030);
  const auto button = [](const char* label) {
    DemoCanvas c(112, 28, kSpriteClear);
    for (int f = 0; f < 2; ++f) {
      c.Fill(f * 56, 0, f * 56 + 56, 28, f == 0 ? 0x805020 : 0xC09050);
      c.Frame(f * 56, 0, f * 56 + 56, 28, 0x402010);
      c.Label(label, f * 56 + 28 + f, 14 + f, 2, 0xFFF0D0);
    }
    return c.Pic565();
  };
  return MrgWriter().Add("textFrame", frame.Pic565()).Add("btn_Yes2", button("YES")).Add("btn_NO2", button("NO")).SortByName().Build();
}

static Bytes MakeBackgroundsArchive() {
  MrgWriter w;
  // The smithy: a dark wall, a floor and the anvil under the iron.
  DemoCanvas smithy(800, 600, 0x302018);
  smithy.Fill(0, 380, 800, 600, 0x584838);
  smithy.Fill(300, 364, 470, 420, 0x404048);
  smithy.Fill(340, 420, 430, 500, 0x303038);
  smithy.Fill(560, 60, 760, 300, 0x602010);
  smithy.Label(Utf8ToBig5("打鐵鋪"), 400, 40, 3, 0xC0A070);
  w.Add("SmithBG", smithy.Jpeg());
  // The three doors of the lock-picking game in a stone wall.
  DemoCanvas doors(800, 600, 0x505860);
  doors.Fill(0, 400, 800, 600, 0x383028);
  for (const auto& d : {std::array{140, 270, 208, 384}, std::array{336, 254, 484, 392}, std::array{604, 269, 671, 384}}) {
    doors.Fill(d[0] - 6, d[1] - 6, d[2] + 6, d[3], 0x303030);
    doors.Fill(d[0], d[1], d[2], d[3], 0x6A4020);
    doors.Fill(d[2] - 14, (d[1] + d[3]) / 2, d[2] - 8, (d[1] + d[3]) / 2 + 6, 0xE0C040);
  }
  // A dark plaque under the time left, which the game writes in red large letters at (10, 10).
  doors.Fill(4, 5, 124, 38, 0x281A10);
  doors.Frame(4, 5, 124, 38, 0x5A4028);
  // (its caption on the floor: the instructions open over the upper half of the screen)
  doors.Label(Utf8ToBig5("選一把鑰匙，開一扇門"), 400, 540, 3, 0xE0E0E0);
  w.Add("OpenLockBG", doors.Jpeg());
  // A table under a lamp for the see-through game.
  DemoCanvas table(800, 600, 0x203028);
  table.Fill(40, 300, 760, 420, 0x6A4A2A);
  table.Fill(40, 420, 760, 440, 0x4A3018);
  table.Label(Utf8ToBig5("銀子在哪裡？"), 400, 60, 3, 0xE0D0A0);
  w.Add("seeThroughBG", table.Jpeg());
  // A night room with the old man's bed for the ritual.
  DemoCanvas room(800, 600, 0x141828);
  room.Fill(0, 420, 800, 600, 0x2A2420);
  room.Fill(250, 380, 560, 430, 0x5A3A20);
  room.Fill(280, 360, 420, 384, 0xC8B8A0);
  room.Label(Utf8ToBig5("超渡"), 400, 560, 3, 0x8090C0);
  w.Add("raiseDeathBG", room.Jpeg());
  // Four lanes of road under a city wall with its gate in the middle.
  DemoCanvas road(800, 600, 0x4A7A3A);
  road.Fill(0, 0, 800, 70, 0x807060);
  road.Fill(330, 0, 470, 70, 0x302418);
  for (int lane = 0; lane < 4; ++lane) road.Fill(0, 110 + 100 * lane, 800, 190 + 100 * lane, 0x707070);
  // A dark signboard on the wall under the time left, which the game writes in red large letters at
  // (43, 49): red reads on neither the wall nor the grass.
  road.Fill(35, 43, 185, 79, 0x281A10);
  road.Frame(35, 43, 185, 79, 0x5A4028);
  w.Add("jumpRunBG", road.Jpeg());
  // Two people talking by a lantern for the eavesdropping game.
  DemoCanvas talk(800, 600, 0x101820);
  talk.Fill(0, 450, 800, 600, 0x2A2018);
  talk.Fill(80, 300, 150, 450, 0x604830);
  talk.Fill(650, 300, 720, 450, 0x405870);
  talk.Fill(390, 200, 410, 240, 0xE0A040);
  w.Add("listenBG", talk.Jpeg());
  return w.SortByName().Build();
}

}  // namespace qel::test

namespace qel::test {

Bytes BettingArchive_Demo() {
  // The dice table: green cloth, the six triples across the top, the sixteen totals in four rows,
  // big on the left and small on the right, the chip tray and the three buttons' places.
  DemoCanvas t(800, 473, 0x0E3A22);
  t.Fill(60, 66, 740, 330, 0x15502E);
  t.Frame(60, 66, 740, 330, 0xC8A040);
  for (int k = 0; k < 6; ++k) {
    const int x = 76 + 81 * (k + 1);
    t.Frame(x, 76, x + 81, 125, 0xC8A040);
    t.Label(std::string(3, static_cast<char>('1' + k)), x + 40, 100, 2, 0xF0E0B0);
  }
  for (int id = 1; id <= 16; ++id) {
    const int x = 238 + 81 * ((id - 1) / 4), y = 125 + 49 * ((id - 1) % 4);
    t.Frame(x, y, x + 81, y + 49, 0xC8A040);
    t.Label(std::to_string(id + 2), x + 40, y + 24, 2, 0xF0E0B0);
  }
  t.Frame(70, 125, 238, 320, 0xC8A040);
  t.Label(Utf8ToBig5("大"), 154, 222, 3, 0xF0C060);
  t.Frame(562, 125, 730, 320, 0xC8A040);
  t.Label(Utf8ToBig5("小"), 646, 222, 3, 0xF0C060);
  // The chip selectors' ground: the table is a JPEG, and an edge inside one of its 8 x 8 blocks
  // rings through the block, so the ground ends on a block's edge (y 392), below the "X100" labels.
  t.Fill(285, 342, 528, 392, 0x2A1A10);
  // The seated players' two columns, each a framed panel whole on the screen, wide enough for the
  // figures and name boxes the table draws there and for the scroll buttons at its outer edge.
  for (const auto& [x0, x1] : {std::pair{0, 56}, std::pair{744, 800}}) {
    t.Fill(x0, 50, x1, 400, 0x102018);
    t.Frame(x0, 50, x1, 400, 0xC8A040);
  }
  // The table's foot, below its buttons (to y 447), is dark wood: the stage's own strips lie over
  // it there (from y 460), on wood and not across the cloth. It begins on a JPEG block's edge.
  t.Fill(0, 448, 800, 473, 0x24180E);
  return MrgWriter().Add("bettdisk", t.Jpeg()).Build();
}

Bytes BettingWindowArchive_Demo() {
  MrgWriter w;
  // The hover and highlight frames are two pixels deep: the cells and chips write their corner
  // labels 17 pixels above their foot, 15 high, so a deeper rim would run through the figures.
  const auto frame = [](int width, int height, std::uint32_t colour) {
    DemoCanvas c(width, height, kSpriteClear);
    c.Frame(0, 0, width, height, colour);
    c.Frame(1, 1, width - 1, height - 1, colour);
    return c.Pic565();
  };
  w.Add("sl201", frame(81, 49, 0xFFE060));
  w.Add("sl202", frame(168, 195, 0xFFE060));
  const auto chip = [](std::uint32_t face, std::uint32_t rim) {
    DemoCanvas c(20, 20, kSpriteClear);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const int d = (x - 10) * (x - 10) + (y - 10) * (y - 10);
        if (d <= 100) c.Set(x, y, d >= 64 ? rim : face);
      }
    return c.Pic565();
  };
  w.Add("moneyA", chip(0xC03030, 0xF0F0F0));
  w.Add("moneyB", chip(0x3050C0, 0xF0F0F0));
  w.Add("moneyE", chip(0x30A040, 0xF0F0F0));
  w.Add("moneyF", chip(0x202020, 0xF0F0F0));
  const auto label = [](std::string_view text, int width) {
    DemoCanvas c(width, 24, kSpriteClear);
    c.Fill(0, 0, width, 24, 0x402810);
    c.Frame(0, 0, width, 24, 0xC8A040);
    c.Label(text, width / 2, 12, 1, 0xF0E0B0);
    return c.Pic565();
  };
  // The table's labels in its own words; the names ending in "c" or "C" are the simplified
  // install's, in its characters.
  for (const auto& [name, text] : std::vector<std::pair<std::string_view, const char*>>{
           {"Totalput", "總押注"}, {"Totalputc", "總押注"}, {"Spmoney", "累積彩金"}, {"Spmoneyc", "累積彩金"},
           {"Nowmylist", "身上銀兩"}, {"NowmylisC", "身上銀兩"}, {"nowTimeList", "剩餘時間"},
           {"nowTimeListc", "剩餘時間"}, {"nowwinC", "輸贏"}}) {
    const SimplifiedLettering simplified(name.back() == 'c' || name.back() == 'C');
    w.Add(std::string(name), label(Utf8ToBig5(text), 90));
  }
  {
    DemoCanvas c(206, 42, kSpriteClear);
    for (int f = 0; f < 2; ++f) {
      c.Fill(f * 103, 0, f * 103 + 103, 42, f == 0 ? 0x806020 : 0xC09040);
      c.Frame(f * 103, 0, f * 103 + 103, 42, 0x402010);
      c.Label(Utf8ToBig5("下注"), f * 103 + 51 + f, 21 + f, 2, 0xFFF0D0);
    }
    w.Add("putmoney", c.Pic565());
  }
  // The lock and leave buttons' simplified-Chinese forms (the others are the lucky bar's).
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{{"ok201s", "開始"}, {"no201s", "離開"}}) {
    const SimplifiedLettering simplified;
    DemoCanvas c(206, 42, kSpriteClear);
    for (int f = 0; f < 2; ++f) {
      c.Fill(f * 103, 0, f * 103 + 103, 42, f == 0 ? 0x306020 : 0x60A040);
      c.Frame(f * 103, 0, f * 103 + 103, 42, 0x102010);
      c.Label(Utf8ToBig5(text), f * 103 + 51 + f, 21 + f, 2, 0xFFF0D0);
    }
    w.Add(name, c.Pic565());
  }
  {
    DemoCanvas cup(96, 80, kSpriteClear);
    cup.Fill(18, 0, 78, 70, 0x6A3A18);
    cup.Fill(10, 64, 86, 80, 0x4A2810);
    cup.Frame(18, 0, 78, 70, 0xC8A040);
    w.Add("cupall", cup.Pic565());
    w.Add("cupup", cup.Pic565());
    DemoCanvas tray(160, 60, kSpriteClear);
    tray.Fill(0, 10, 160, 60, 0x5A3A20);
    tray.Frame(0, 10, 160, 60, 0xC8A040);
    w.Add("cupdown", tray.Pic565());
  }
  for (int face = 1; face <= 6; ++face) {
    DemoCanvas d(24, 24, kSpriteClear);
    d.Fill(0, 0, 24, 24, 0xF8F8F0);
    d.Frame(0, 0, 24, 24, 0x303030);
    d.Label(std::to_string(face), 12, 12, 2, face == 1 || face == 4 ? 0xC02020 : 0x202020);
    w.Add("Cast" + std::to_string(face), d.Pic565());
  }
  // The dice duel: its panel with the two halves and their stake grids, the dice sheets (final and
  // rolling faces side by side), the score labels, the silver field, the result banners, the lock
  // frame's bars, the role labels and the throw button.
  {
    DemoCanvas panel(600, 450, 0x2A1C12);
    panel.Frame(0, 0, 600, 450, 0xC8A040);
    panel.Frame(3, 3, 597, 447, 0x806030);
    // The rule between the halves stops short of the caption and the green board in the middle.
    panel.Fill(300, 6, 302, 124, 0x806030);
    panel.Fill(300, 250, 302, 444, 0x806030);
    for (int side = 0; side < 2; ++side) {
      const int x0 = side == 0 ? 43 : 423;
      panel.Fill(x0 - 4, 225, x0 + 4 * 34, 229 + 4 * 34, 0x1A120C);
      for (int k = 0; k < 16; ++k) panel.Frame(x0 + 34 * (k % 4), 229 + 34 * (k / 4), x0 + 34 * (k % 4) + 32, 261 + 34 * (k / 4), 0x6A5030);
    }
    panel.Fill(200, 180, 400, 240, 0x15502E);
    panel.Label(Utf8ToBig5("對賭"), 300, 140, 2, 0xF0C060);
    w.Add("Butt2PForm", panel.Pic565());
  }
  for (const auto& [name, rolling] : std::vector<std::pair<const char*, bool>>{{"castall", false}, {"castall2", true}}) {
    DemoCanvas dice(192, 32, kSpriteClear);
    for (int f = 0; f < 6; ++f) {
      dice.Fill(32 * f + 2, 2, 32 * f + 30, 30, rolling ? 0xE0D8C0 : 0xF8F8F0);
      dice.Frame(32 * f + 2, 2, 32 * f + 30, 30, 0x303030);
      dice.Label(std::to_string(f + 1), 32 * f + 16, 16, 2, rolling ? 0x806060 : f == 0 || f == 3 ? 0xC02020 : 0x202020);
    }
    w.Add(name, dice.Pic565());
  }
  const auto tag = [](std::string_view text, int width, int height, std::uint32_t face) {
    DemoCanvas c(width, height, kSpriteClear);
    c.Fill(0, 0, width, height, face);
    c.Frame(0, 0, width, height, 0xC8A040);
    c.Label(text, width / 2, height / 2, 1, 0xF0E0B0);
    return c.Pic565();
  };
  // The duel's labels in its own words, the "C" forms in simplified characters. It writes each
  // score at its label's own top, one small line high: the score labels are plates a line and a
  // pixel or two high, so label and figure read as one row.
  struct DuelLabel {
    const char* name;
    const char* text;
    bool simplified;
    int width, height;
  };
  for (const DuelLabel& label : std::vector<DuelLabel>{
           {"winnum", "勝場", false, 64, 19},    {"winnumC", "勝場", true, 64, 19},
           {"losenum", "敗場", false, 64, 19},   {"losenumC", "敗場", true, 64, 19},
           {"playnum", "場數", false, 64, 19},   {"playnumC", "場數", true, 64, 19},
           {"bwana1", "莊家", false, 64, 22},    {"bwana1C", "莊家", true, 64, 22},
           {"bwana2", "莊家", false, 64, 22},    {"bwana2C", "莊家", true, 64, 22},
           {"Guest1", "閒家", false, 64, 22},    {"Guest1C", "閒家", true, 64, 22},
           {"Guest2", "閒家", false, 64, 22},    {"Guest2C2", "閒家", true, 64, 22},
           {"Pmoneyto2", "銀兩", false, 70, 22}, {"Pmoneyto2C", "銀兩", true, 70, 22}}) {
    const SimplifiedLettering simplified(label.simplified);
    const bool silver = label.width == 70;
    w.Add(label.name, tag(Utf8ToBig5(label.text), label.width, label.height, silver ? 0x605010 : 0x402810));
  }
  w.Add("EditField136x22", tag("", 136, 22, 0x101010));
  for (const bool simplifiedSet : {false, true}) {
    const SimplifiedLettering simplified(simplifiedSet);
    w.Add(simplifiedSet ? "bt2pwinc" : "bt2pwin", tag(Utf8ToBig5("你贏了"), 154, 40, 0x206020));
    w.Add(simplifiedSet ? "bt2plosc" : "bt2plose", tag(Utf8ToBig5("你輸了"), 154, 40, 0x802020));
  }
  {
    DemoCanvas bar(5, 147, 0xF0C040);
    w.Add("slsh002", bar.Pic565());
    DemoCanvas across(148, 5, 0xF0C040);
    w.Add("slsh003", across.Pic565());
  }
  for (const std::string name : {"GOGO", "GOGOC"}) {
    const SimplifiedLettering simplified(name.back() == 'C');
    DemoCanvas c(112, 28, kSpriteClear);
    for (int f = 0; f < 2; ++f) {
      c.Fill(f * 56, 0, f * 56 + 56, 28, f == 0 ? 0xA02020 : 0xD04040);
      c.Frame(f * 56, 0, f * 56 + 56, 28, 0x401010);
      c.Label(Utf8ToBig5("擲骰"), f * 56 + 28 + f, 14 + f, 1, 0xFFF0D0);
    }
    w.Add(name, c.Pic565());
  }
  // The festival's cross-hair with its two markers.
  {
    DemoCanvas cross(52, 52, kSpriteClear);
    cross.Fill(0, 0, 52, 52, 0x203040);
    cross.Frame(0, 0, 52, 52, 0xC8A040);
    cross.Fill(25, 2, 27, 50, 0x808080);
    cross.Fill(2, 25, 50, 27, 0x808080);
    cross.Frame(16, 16, 36, 36, 0xF0E060);
    w.Add("b_List01", cross.Pic565());
    for (const auto& [name, colour] : std::vector<std::pair<const char*, std::uint32_t>>{{"b_List ball", 0xF04040}, {"b_List ball02", 0x40A0F0}}) {
      DemoCanvas ball(8, 8, kSpriteClear);
      ball.Fill(1, 0, 7, 8, colour);
      ball.Fill(0, 1, 8, 7, colour);
      w.Add(name, ball.Pic565());
    }
  }
  // The festival's cooking: the spots' blinking rings (green to gather or take, orange while a pot
  // cooks, red for a pot to fill or the serving spot), the bars' second fill, the meter's ten
  // segments, the status panel with its digits and clock, and the ingredients of both maps.
  for (const auto& [stem, colour] : std::vector<std::pair<std::string, std::uint32_t>>{{"b_Ag", 0x40E060}, {"b_Ao", 0xF0A030}, {"b_Ar", 0xF04040}})
    for (int f = 1; f <= 2; ++f) {
      DemoCanvas ring(25, 25, kSpriteClear);
      const int in = f == 1 ? 0 : 3;
      ring.Frame(in, in, 25 - in, 25 - in, colour);
      ring.Frame(in + 1, in + 1, 24 - in, 24 - in, colour);
      ring.Fill(10, 0, 15, 4, colour);
      w.Add(stem + "0" + std::to_string(f), ring.Pic565());
    }
  {
    DemoCanvas fill(10, 39, 0xF0C040);
    for (int y = 0; y < 39; y += 3) fill.Fill(0, y, 10, y + 1, 0xC09020);
    w.Add("b_List03-C", fill.Pic565());
    static constexpr int kSegments[10][2] = {{5, 12}, {5, 12}, {5, 12}, {7, 13}, {12, 14}, {13, 11}, {13, 7}, {13, 5}, {13, 5}, {13, 5}};
    for (int k = 0; k < 10; ++k) {
      DemoCanvas seg(kSegments[k][0], kSegments[k][1], 0x30C0F0 + static_cast<std::uint32_t>(k) * 0x150000);
      seg.Frame(0, 0, kSegments[k][0], kSegments[k][1], 0x104060);
      char name[16];
      std::snprintf(name, sizeof name, "b_List02-%02d", k + 1);
      w.Add(name, seg.Pic565());
    }
    DemoCanvas panel(550, 70, 0x6A4A2A);
    panel.Frame(0, 0, 550, 70, 0xC8A040);
    panel.Frame(1, 1, 549, 69, 0x3A2410);
    for (int i = 0; i < 6; ++i) {
      panel.Frame(3 + 32 * i, 2, 3 + 32 * i + 32, 34, 0xA08050);
      panel.Frame(201 + 32 * i, 2, 201 + 32 * i + 32, 34, 0xA08050);
    }
    panel.Label(Utf8ToBig5("食譜"), 96, 50, 1, 0xF0E0B0);
    panel.Label(Utf8ToBig5("鍋中"), 296, 50, 1, 0xF0E0B0);
    panel.Label(Utf8ToBig5("完成"), 515, 20, 1, 0xF0E0B0);
    panel.Label(Utf8ToBig5("時間"), 515, 52, 1, 0xF0E0B0);
    w.Add("b_FoodMakeForm", panel.Pic565());
    for (int d = 0; d < 10; ++d) {
      DemoCanvas digit(12, 20, 0x201008);
      digit.Label(std::to_string(d), 6, 10, 2, 0xF0D060);
      w.Add("Yn" + std::to_string(d), digit.Pic565());
    }
    for (const char* name : {"b_TimeBtn", "bc_TimeBtn"}) {
      DemoCanvas clock(26, 30, kSpriteClear);
      clock.Fill(3, 5, 23, 27, 0xF0F0E0);
      clock.Frame(3, 5, 23, 27, 0x604020);
      clock.Fill(12, 9, 14, 17, 0x202020);
      clock.Fill(13, 16, 19, 18, 0x202020);
      w.Add(name, clock.Pic565());
    }
    static constexpr std::uint32_t kFoods[6] = {0xF0F0F0, 0xE060A0, 0x60C060, 0xF0C040, 0x8060C0, 0xC08040};
    static constexpr const char* kMarks[6] = {"R", "S", "G", "Y", "B", "N"};
    for (int i = 0; i < 6; ++i)
      for (int map = 0; map < 2; ++map) {
        DemoCanvas card(30, 30, map == 0 ? 0xF8F0D8 : 0xD8E8F8);
        card.Frame(0, 0, 30, 30, 0x806040);
        card.Fill(7, 8, 23, 22, kFoods[i]);
        card.Frame(7, 8, 23, 22, 0x403020);
        card.Label(kMarks[i], 15, 15, 1, 0x202020);
        w.Add(map == 0 ? "b_Card-00" + std::to_string(i + 1) : "b_Me_Card" + std::to_string(i + 1), card.Pic565());
      }
    // The back every card shows until it is turned.
    DemoCanvas back(30, 30, 0x6A2A30);
    back.Frame(0, 0, 30, 30, 0xE6C878);
    for (int d = 4; d < 26; d += 4) back.Frame(d / 2 + 2, d / 2 + 2, 28 - d / 2, 28 - d / 2, d % 8 ? 0x9A4A40 : 0xC89050);
    w.Add("b_Card-back", back.Pic565());
  }
  return w.SortByName().Build();
}

// Drawn once a run: the mini-games' tests write them into every install they make.
const Bytes& SmallGameArchive_Demo() {
  static const Bytes made = MakeSmallGameArchive();
  return made;
}

const Bytes& BackgroundsArchive_Demo() {
  static const Bytes made = MakeBackgroundsArchive();
  return made;
}

}  // namespace qel::test
