/*
 * Builds the guide's three install files in memory: hint records, arrow records and an archive of
 * pictures. The two record writers allocate a zero-filled block and place 16-bit words and
 * length-prefixed strings at fixed offsets, so bytes no writer touches stay zero. The installer
 * function feeds them sample records for the demo map, draws the pictures on canvases and returns
 * everything as path and contents pairs. The offsets are the file format, so a change to one must
 * keep the record sizes and the neighbouring fields in step.
 */
#include "support/demo_guide.h"

#include <algorithm>

#include "support/demo_canvas.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

// Only the blue channel is set: 0xF8 >> 3 = 31, with red and green at 0.
constexpr std::uint32_t kKey = 0x0000F8;  // colour 31 of the 565 pictures: sees through
constexpr std::uint32_t kBubble = 0xF4EED8;
constexpr std::uint32_t kInk = 0x3C2814;
constexpr std::uint32_t kArrow = 0xE8B020;

// Low byte first, whatever the host's byte order; -1 becomes FF FF. Both at and at + 1 must lie
// inside the buffer.
void PutWord(Bytes& b, std::size_t at, std::int16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// The width counts the length byte, so width 103 holds at most 102 bytes of text and a longer
// string is cut there. No terminator is written. The length must fit one byte, which limits the
// width to 256.
void PutShortString(Bytes& b, std::size_t at, std::size_t width, const std::string& s) {
  const std::size_t n = std::min(s.size(), width - 1);
  b[at] = static_cast<std::uint8_t>(n);
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), b.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The part both record kinds share. It fills bytes 2 to 15 and leaves bytes 0 and 1 as they are,
// so the callers' own fields start at 16 or later. Note the order: left and right come before top
// and bottom.
void PutArea(Bytes& b, std::size_t at, std::int16_t first, std::int16_t last, std::int16_t left, std::int16_t right,
             std::int16_t top, std::int16_t bottom, std::int16_t sub) {
  PutWord(b, at + 2, first);
  PutWord(b, at + 4, last);
  PutWord(b, at + 6, left);
  PutWord(b, at + 8, right);
  PutWord(b, at + 10, top);
  PutWord(b, at + 12, bottom);
  PutWord(b, at + 14, sub);
}

// An arrow picture: two frames side by side (bright and pale), pointing along (dx, dy), each -1, 0
// or 1.
Bytes ArrowPicture(int w, int h, int dx, int dy) {
  DemoCanvas c(2 * w, h, kKey);
  for (int f = 0; f < 2; ++f) {
    const int cx = f * w + w / 2, cy = h / 2;
    // The dot helper below clips to the current frame, so no pixel of one frame can spill into its
    // neighbour on the shared canvas.
    const std::uint32_t colour = f == 0 ? kArrow : kBubble;
    auto dot = [&](int x, int y) {
      if (x >= f * w && x < f * w + w && y >= 0 && y < h) c.Set(x, y, colour);
    };
    // The shaft, three pixels thick, then the head: a triangle narrowing toward the point.
    for (int t = -12; t <= 4; ++t)
      for (int s = -1; s <= 1; ++s) dot(cx + dx * t - dy * s, cy + dy * t + dx * s);
    // The half width shrinks from 9 to 0 while t moves away from the shaft. Pointing right in a 47
    // x 33 frame, the centre is x 23, the head starts at 27 and its tip lands on 36.
    for (int t = 0; t <= 9; ++t)
      for (int s = -(9 - t); s <= 9 - t; ++s) dot(cx + dx * (4 + t) - dy * s, cy + dy * (4 + t) + dx * s);
  }
  return c.Pic565();
}

}  // namespace

// A record is 18 bytes of head plus a 103-byte string field, 121 in all. Bytes 16 and 17 stay
// zero. No hints give an empty file.
Bytes GuideHintFile(const std::vector<GuideHint>& hints) {
  Bytes out(hints.size() * 121, 0);
  for (std::size_t i = 0; i < hints.size(); ++i) {
    const GuideHint& h = hints[i];
    PutArea(out, i * 121, h.firstMap, h.lastMap, h.left, h.right, h.top, h.bottom, h.subScene);
    PutShortString(out, i * 121 + 18, 103, h.text);
  }
  return out;
}

// Here 22 bytes of words precede an 11-byte string field, which makes 33; the label keeps at most
// 10 bytes.
Bytes GuideArrowFile(const std::vector<GuideArrow>& arrows) {
  Bytes out(arrows.size() * 33, 0);
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    const GuideArrow& a = arrows[i];
    PutArea(out, i * 33, a.firstMap, a.lastMap, a.left, a.right, a.top, a.bottom, a.subScene);
    PutWord(out, i * 33 + 16, a.targetX);
    PutWord(out, i * 33 + 18, a.targetY);
    PutWord(out, i * 33 + 20, static_cast<std::int16_t>(a.group));
    PutShortString(out, i * 33 + 22, 11, a.label);
  }
  return out;
}

std::vector<std::pair<std::string, Bytes>> DemoGuide_InstallFiles() {
  const auto map = static_cast<std::int16_t>(DemoMapInfo::kMapNumber);
  // 歡迎來到村莊!先去和村長說說話,他就站在村子的西邊。
  const std::string welcome =
      "\xC5\x77\xAA\xEF\xA8\xD3\xA8\xEC\xA7\xF8\xB2\xF8!\xA5\xFD\xA5\x68\xA9\x4D\xA7\xF8\xAA\xF8\xBB\xA1\xBB\xA1\xB8\xDC,"
      "\xA5\x4C\xB4\x4E\xAF\xB8\xA6\x62\xA7\xF8\xA4\x6C\xAA\xBA\xA6\xE8\xC3\xE4\xA1\x43";
  // 按住滑鼠左鍵可以一直走;在怪物身上按一下就會攻擊。
  const std::string walking =
      "\xAB\xF6\xA6\xED\xB7\xC6\xB9\xAB\xA5\xAA\xC1\xE4\xA5\x69\xA5\x48\xA4\x40\xAA\xBD\xA8\xAB;"
      "\xA6\x62\xA9\xC7\xAA\xAB\xA8\xAD\xA4\x57\xAB\xF6\xA4\x40\xA4\x55\xB4\x4E\xB7\x7C\xA7\xF0\xC0\xBB\xA1\x43";
  // 這裡是村長的家門口,點他一下就能說話。
  const std::string atHead =
      "\xB3\x6F\xB8\xCC\xAC\x4F\xA7\xF8\xAA\xF8\xAA\xBA\xAE\x61\xAA\xF9\xA4\x66,\xC2\x49\xA5\x4C\xA4\x40\xA4\x55"
      "\xB4\x4E\xAF\xE0\xBB\xA1\xB8\xDC\xA1\x43";
  const std::string head = "\xA7\xF8\xAA\xF8";  // 村長
  // The third hint's rectangle, x 850 to 1050 and y 600 to 800, surrounds the arrows' target
  // points below, so move them together.
  std::vector<GuideHint> hints{
      {map, map, -1, -1, -1, -1, -1, welcome},
      {map, map, -1, -1, -1, -1, -1, walking},
      {map, map, 850, 1050, 600, 800, -1, atHead},
  };
  std::vector<GuideArrow> arrows{
      {map, map, -1, -1, -1, -1, -1, 946, 712, 0, head},
      {map, map, -1, -1, -1, -1, -1, 946, 680, 1, ""},
  };
  MrgWriter pictures;
  {
    DemoCanvas man(51, 31, kKey);
    man.Fill(18, 2, 34, 14, 0xE0B890);
    man.Fill(12, 14, 40, 31, 0x4060A0);
    man.Frame(18, 2, 34, 14, kInk);
    pictures.Add("a_new_hand_man1", man.Pic565());
  }
  {
    DemoCanvas talk(320, 92, kKey);
    talk.Fill(10, 6, 310, 86, kBubble);
    talk.Frame(10, 6, 310, 86, kInk);
    // The bubble's tail, a wedge with its point at the left. Each stroke runs to x 11, past the
    // bubble's edge at x 10, so drawing it after the frame opens the border there.
    for (int i = 0; i < 10; ++i) talk.Fill(0 + i, 70 + i / 2, 11, 72 + i / 2, kBubble);
    pictures.Add("a_new_hand_talk", talk.Pic565());
  }
  {
    DemoCanvas close(28, 14, kKey);
    for (int f = 0; f < 2; ++f) {
      close.Fill(f * 14, 0, f * 14 + 14, 14, f == 0 ? 0xA03020 : 0xD05040);
      close.Label("X", f * 14 + 7, 7, 1, kBubble);
    }
    pictures.Add("a_new_hand_close", close.Pic565());
  }
  // The eight directions in the order of the arrows' sectors: pointing left first, then turning
  // clockwise.
  struct Dir {
    const char* name;
    int w, h, dx, dy;
  };
  // The digit in a name counts clockwise from 1 for up, hence left is 7. Straight arrows have
  // their longer side along the pointing direction.
  const Dir dirs[8] = {{"a_new_hand_arrow7a", 47, 33, -1, 0}, {"a_new_hand_arrow8a", 40, 40, -1, -1},
                       {"a_new_hand_arrow1a", 33, 47, 0, -1}, {"a_new_hand_arrow2a", 40, 40, 1, -1},
                       {"a_new_hand_arrow3a", 47, 33, 1, 0},  {"a_new_hand_arrow4a", 40, 40, 1, 1},
                       {"a_new_hand_arrow5a", 33, 47, 0, 1},  {"a_new_hand_arrow6a", 40, 40, -1, 1}};
  for (const Dir& d : dirs) pictures.Add(d.name, ArrowPicture(d.w, d.h, d.dx, d.dy));
  {
    DemoCanvas marker(120, 32, kKey);
    for (int f = 0; f < 6; ++f) {
      // Over the six frames the offset runs 0, 3, 6, 6, 3, 0, so the marker sinks and rises again
      // and the last frame joins the first without a jump.
      const int bounce = f < 3 ? f * 3 : (5 - f) * 3;
      for (int t = 0; t < 10; ++t) marker.Fill(f * 20 + t, 6 + bounce + t, f * 20 + 20 - t, 8 + bounce + t, kArrow);
    }
    pictures.Add("a_new_hand_y_arrowb", marker.Pic565());
  }
  // The archive is sorted by name here, so the order in which the pictures were added above does
  // not matter.
  return {{"dat/evthand1.dat", GuideHintFile(hints)},
          {"dat/evthand2.dat", GuideArrowFile(arrows)},
          {"pic/guide01.mrg", pictures.SortByName().Build()}};
}

}  // namespace qel::test
