#include "support/practice_guide.h"

#include <cstdint>

#include "support/demo_canvas.h"
#include "support/demo_map.h"
#include "support/demo_shapes.h"
#include "support/mrg_writer.h"
#include "support/practice_events.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kKey = 0x0000FF;  // the colour key 31
constexpr std::uint32_t kInk = 0x202020;
constexpr std::uint32_t kPaper = 0xF4ECD0;
constexpr std::uint32_t kArrow = 0xF0C020;
constexpr int kMap = DemoMapInfo::kMapNumber;

// 歡迎來到比武場！村長就在你的西邊，點他可以聊天。
constexpr const char* kWelcome = "\xC5w\xAA\xEF\xA8\xD3\xA8\xEC\xA4\xF1\xAA" "Z\xB3\xF5\xA1I\xA7\xF8\xAA\xF8\xB4N\xA6" "b\xA7" "A\xAA\xBA\xA6\xE8\xC3\xE4\xA1" "A\xC2I\xA5L\xA5i\xA5H\xB2\xE1\xA4\xD1\xA1" "C";
// 每隔五秒換一句提示，按左下的小鈕可以關掉導引。
constexpr const char* kTurns = "\xA8" "C\xB9j\xA4\xAD\xAC\xED\xB4\xAB\xA4@\xA5y\xB4\xA3\xA5\xDC\xA1" "A\xAB\xF6\xA5\xAA\xA4U\xAA\xBA\xA4p\xB6s\xA5i\xA5H\xC3\xF6\xB1\xBC\xBE\xC9\xA4\xDE\xA1" "C";
// 你站在村長身旁了，點一下村長吧！
constexpr const char* kBesideHead = "\xA7" "A\xAF\xB8\xA6" "b\xA7\xF8\xAA\xF8\xA8\xAD\xAE\xC7\xA4" "F\xA1" "A\xC2I\xA4@\xA4U\xA7\xF8\xAA\xF8\xA7" "a\xA1I";
constexpr const char* kHeadLabel = "\xA7\xF8\xAA\xF8";  // 村長

struct Area {
  int left = -1, right = -1, top = -1, bottom = -1;
};

void ShortString(ByteWriter& o, std::string_view text, std::size_t width) {
  o.U8(static_cast<std::uint8_t>(text.size()));
  for (std::size_t i = 1; i < width; ++i) o.U8(i <= text.size() ? static_cast<std::uint8_t>(text[i - 1]) : 0);
}

void Head(ByteWriter& o, Area a) {
  o.U16(0);
  o.U16(static_cast<std::uint16_t>(kMap));
  o.U16(static_cast<std::uint16_t>(kMap));
  for (int v : {a.left, a.right, a.top, a.bottom, -1}) o.U16(static_cast<std::uint16_t>(v));
}

void Hint(ByteWriter& o, Area a, std::string_view text) {
  Head(o, a);
  o.U16(0);
  ShortString(o, text, 103);
}

void Arrow(ByteWriter& o, Area a, int x, int y, int group, std::string_view label) {
  Head(o, a);
  o.U16(static_cast<std::uint16_t>(x));
  o.U16(static_cast<std::uint16_t>(y));
  o.U16(static_cast<std::uint16_t>(group));
  ShortString(o, label, 11);
}

// An arrow picture: two frames side by side, a triangle pointing along (dx, dy).
Bytes ArrowPicture(int w, int h, int dx, int dy) {
  DemoCanvas c(2 * w, h, kKey);
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Distance along the pointing direction from the centre, and across it.
        const int px = 2 * x - w, py = 2 * y - h;
        const int along = px * dx + py * dy, across = px * dy - py * dx;
        const int reach = (w + h) / 2;
        if (along > -reach && along < reach && (across < 0 ? -across : across) < (reach - along) / 2)
          c.Set(f * w + x, y, f == 0 ? kArrow : 0xFFE070);
      }
  return c.Pic565();
}

Bytes Marker() {
  DemoCanvas c(120, 32, kKey);
  for (int f = 0; f < 6; ++f) {
    const int lift = f < 3 ? f * 3 : (5 - f) * 3;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 20; ++x)
        if ((x > y / 2 + 2) && (x < 18 - y / 2)) c.Set(f * 20 + x, 16 - lift + y, 0xF0E040);
  }
  return c.Pic565();
}

// The guide: a little scholar in a blue robe and a black cap, turned toward the bubble at his
// right, on a paper plate with a dark rim (drawn at y 61 of the window, 66 x 37, to the close button's foot). The plate also
// holds the close button, which stands at (51, 84) of the window, right of the portrait; the plate
// ends at x 66, three columns short of the bubble's left rim, so neither laps over the other.
Bytes Figure() {
  DemoCanvas c(50, 31, kKey);
  shapes::Polygon(c, {{8, 31}, {12, 21}, {20, 17}, {34, 17}, {42, 21}, {46, 31}}, 0x3060A0);  // robe
  shapes::Polygon(c, {{22, 17}, {27, 24}, {32, 17}}, 0xF0E8D8);                             // collar
  c.Fill(25, 14, 30, 18, 0xE0B090);                                                             // neck
  shapes::Ellipse(c, 27.5, 9, 7, 7.5, 0xE0B090);                                               // face
  c.Fill(19, 0, 36, 5, 0x202020);                                                               // cap
  c.Fill(17, 4, 38, 6, 0x202020);
  c.Set(30, 8, kInk);
  c.Set(25, 8, kInk);
  c.Fill(26, 12, 31, 13, 0xA04030);  // a smile
  shapes::Outline(c, kKey, kInk);
  constexpr int kW = 66, kH = 37;
  DemoCanvas plate(kW, kH, kPaper);
  // The portrait's own well, a shade darker than the paper, left of the close button.
  plate.Fill(3, 3, 48, kH - 3, 0xE4D8B4);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 50; ++x)
      if (const std::uint32_t v = c.At(x, y); v != kKey && x - 2 > 3 && x - 2 < 48 && y + 6 < kH - 3) plate.Set(x - 2, y + 6, v);
  plate.Frame(3, 3, 48, kH - 3, 0xA09070);
  plate.Frame(0, 0, kW, kH, kInk);
  return plate.Pic565();
}

// The speech bubble: paper with a dark rim from x 18 (the window's x 69, right of the guide's
// plate) and a short tail pointing down-left to the plate's top below it. The bands the window
// copies again from x 19 on are plain paper.
Bytes Bubble() {
  DemoCanvas c(300, 80, kKey);
  c.Fill(18, 8, 300, 80, kPaper);
  c.Frame(18, 8, 300, 80, kInk);
  shapes::Polygon(c, {{19, 40}, {8, 58}, {19, 52}}, kPaper);
  shapes::Line(c, {18.5, 40.5}, {8.5, 58.5}, 1, kInk);
  shapes::Line(c, {8.5, 58.5}, {18.5, 52.5}, 1, kInk);
  return c.Pic565();
}

// The close button: a round red button with a white cross, lit when pressed, 11 pixels across in
// its 14 x 14 cell, so that it stays clear of the plate's right and bottom rims.
Bytes CloseButton() {
  DemoCanvas c(28, 14, kKey);
  for (int f = 0; f < 2; ++f) {
    const double cx = f * 14 + 6;
    shapes::Disc(c, cx, 6, 5, kInk);
    shapes::Disc(c, cx, 6, 4, f == 0 ? 0xB03020 : 0xE05040);
    shapes::Line(c, {cx - 2, 4}, {cx + 2, 8}, 1.5, 0xFFFFFF);
    shapes::Line(c, {cx - 2, 8}, {cx + 2, 4}, 1.5, 0xFFFFFF);
  }
  return c.Pic565();
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeGuide_InstallFiles() {
  const PracticeEvents::Npc& head = PracticeEvents::Npcs()[0];
  const PracticeEvents::Npc& xiaocui = PracticeEvents::Npcs()[1];
  ByteWriter hints;
  Hint(hints, {}, kWelcome);
  Hint(hints, {}, kTurns);
  Hint(hints, {head.x - 80, head.x + 80, head.y - 80, head.y + 80}, kBesideHead);
  ByteWriter arrows;
  Arrow(arrows, {}, head.x, head.y - 40, 0, kHeadLabel);
  Arrow(arrows, {xiaocui.x - 200, xiaocui.x + 200, xiaocui.y - 200, xiaocui.y + 200}, xiaocui.x, xiaocui.y - 70, 1, "");
  MrgWriter pictures;
  // The arrows of the eight directions, in the order the own character's drawing looks them up.
  struct Dir {
    const char* name;
    int w, h, dx, dy;
  };
  static constexpr Dir kDirs[] = {{"a_new_hand_arrow1a", 33, 47, 0, -1}, {"a_new_hand_arrow2a", 40, 40, 1, -1},
                                  {"a_new_hand_arrow3a", 47, 33, 1, 0},  {"a_new_hand_arrow4a", 40, 40, 1, 1},
                                  {"a_new_hand_arrow5a", 33, 47, 0, 1},  {"a_new_hand_arrow6a", 40, 40, -1, 1},
                                  {"a_new_hand_arrow7a", 47, 33, -1, 0}, {"a_new_hand_arrow8a", 40, 40, -1, -1}};
  for (const Dir& d : kDirs) pictures.Add(d.name, ArrowPicture(d.w, d.h, d.dx, d.dy));
  pictures.Add("a_new_hand_y_arrowb", Marker());
  pictures.Add("a_new_hand_man1", Figure());
  pictures.Add("a_new_hand_talk", Bubble());
  pictures.Add("a_new_hand_close", CloseButton());
  return {{"dat/evthand1.dat", hints.Take()},
          {"dat/evthand2.dat", arrows.Take()},
          {"pic/guide01.mrg", pictures.SortByName().Build()}};
}

}  // namespace qel::test
