#include "support/event_windows_demo.h"

#include <string_view>

#include "support/demo_canvas.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

constexpr std::uint32_t EventRgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

constexpr std::uint32_t kSeeThrough = 0x0000FF;  // 31 in 5-6-5
constexpr std::uint32_t kEventParchment = EventRgb(48, 40, 30);
constexpr std::uint32_t kEventEdge = EventRgb(170, 130, 70);
constexpr std::uint32_t kPaleEdge = EventRgb(230, 210, 160);

// The talk background: the text frame on the right, the portrait's place on the left, and with
// two frames a second frame below for the choices. The wedding look is lighter.
Bytes TalkBackground(bool twoFrames, bool wedding) {
  // The wedding strip, 481 wide, shows rows 0 to 132 and then rows 162 to 179 of the single
  // wedding look, its officiant standing at y 130: that look is 481 wide, its foot at rows 176 to
  // 179, below the figure's feet.
  const bool strip = wedding && !twoFrames;
  const int foot = strip ? 180 : 165;
  const int w = strip ? 481 : 468, h = twoFrames ? 320 : foot + 5;
  DemoCanvas c(w, h, kSeeThrough);
  const std::uint32_t inside = wedding ? EventRgb(235, 200, 210) : kEventParchment;
  const std::uint32_t edge = wedding ? EventRgb(190, 60, 90) : kEventEdge;
  c.Fill(0, 0, w, foot, inside);
  c.Frame(0, 0, w, foot, edge);
  c.Frame(3, 3, w - 3, foot - 3, edge);
  // (the wedding strip shows rows 0 to 132 and 162 on of the wedding look: a text frame there
  // would lose its foot and stand as a loose line through the officiant's words)
  // (its foot below the prisoner window's last line, written at y 135 with its shadow to 151)
  if (!wedding) c.Frame(126, 20, w - 10, 157, kPaleEdge);
  // (the talk, the award and the prisoner window write their lines in white and yellow, the
  // prisoner's heading embossed over a dark copy: all on the dark parchment, a talk of two lines
  // on one colour)
  // (the speaker's name, written under the portrait in dark ink, stands on the portrait frame's
  // own name plate: the prisoner window lays its frame here and writes no name under it, so the
  // parchment stays plain below its frame)
  if (twoFrames) {
    // (the choices are written from x 138, the quiz's highlighted answer from x 135)
    c.Fill(127, 170, w, h, inside);
    c.Frame(127, 170, w, h, edge);
    c.Frame(130, 173, w - 3, h - 3, edge);
    // The quiz writes its counts under the portrait in yellow and red, 14 bytes from window x 25
    // (this picture lies at x 8), their last characters' ink to x 121: a dark plate there, its
    // right rim a column clear of the choices' frame.
    c.Fill(4, 163, 126, 209, EventRgb(36, 28, 24));
    c.Frame(4, 163, 126, 209, edge);
  }
  return c.Pic565();
}

// A portrait frame of a size, its rows from `plateTop` on a paper name plate: the talk, the quiz,
// the official's and the general's windows write the speaker's name in dark ink under the
// portrait, inside the frame's foot.
Bytes PortraitFrame(int w, int h, int plateTop) {
  DemoCanvas c(w, h, kSeeThrough);
  c.Fill(2, plateTop, w - 2, h - 2, EventRgb(226, 212, 178));
  c.Frame(0, 0, w, h, kEventEdge);
  c.Frame(2, 2, w - 2, h - 2, kPaleEdge);
  c.Fill(2, plateTop, w - 2, plateTop + 1, kEventEdge);
  return c.Pic565();
}

// A button of two frames side by side (raised, pressed) with a label.
Bytes LabelledButton(int w, int h, std::string_view label) {
  DemoCanvas c(2 * w, h, kSeeThrough);
  for (int f = 0; f < 2; ++f) {
    c.Fill(f * w, 0, f * w + w, h, f == 0 ? kEventEdge : kPaleEdge);
    c.Frame(f * w, 0, f * w + w, h, EventRgb(90, 60, 30));
    c.Label(label, f * w + w / 2 + f, h / 2 + f, 1, f == 0 ? EventRgb(255, 250, 230) : EventRgb(60, 30, 10));
  }
  return c.Pic565();
}

// A plain board of a size: parchment inside a double edge.
Bytes PlainBoard(int w, int h) {
  DemoCanvas c(w, h, kSeeThrough);
  c.Fill(0, 0, w, h, kEventParchment);
  c.Frame(0, 0, w, h, kEventEdge);
  c.Frame(3, 3, w - 3, h - 3, kEventEdge);
  return c.Pic565();
}

// The notice board of the lists and bulletins. What they write on it is dark: the rows embossed (a
// light copy under the dark ink), the grids of generals and cities, the notes in red and the blue
// counts and names at the top left, which all read on paper; its whole inside is paper, so a row
// or a grid line never runs over the edge of a card. The titles, white, centred at (172..312,
// 20..40), stand on a dark plaque above the first rows (y 45).
Bytes MidBoard(int w, int h) {
  DemoCanvas c(w, h, kSeeThrough);
  c.Fill(0, 0, w, h, EventRgb(248, 242, 226));
  c.Fill(166, 12, 318, 44, EventRgb(88, 62, 36));
  c.Frame(166, 12, 318, 44, kEventEdge);
  c.Frame(0, 0, w, h, kEventEdge);
  c.Frame(3, 3, w - 3, h - 3, kEventEdge);
  return c.Pic565();
}

// A strip of wood for the guide book's title rows.
Bytes WoodStrip(int w, int h, std::uint32_t colour) {
  DemoCanvas c(w, h, kSeeThrough);
  c.Fill(0, 0, w, h, colour);
  c.Frame(0, 0, w, h, kPaleEdge);
  return c.Pic565();
}

}  // namespace

namespace {
Bytes MakeEventWindowPictureArchive() {
  return MrgWriter()
      .Add("twotkf", TalkBackground(true, false))
      .Add("onetkf", TalkBackground(false, false))
      .Add("marry02", TalkBackground(true, true))
      .Add("marry01", TalkBackground(false, true))
      // The names: at y 136 under "talkha1" (laid at y 16, its plate from y 122; the official's
      // window at 137), at y 114 and 134 under "talkha2" (at y 16, its plate from 112), at y 126
      // under "talkha3" (at y 28, its plate from 122; the general's window 99 below the frame's
      // top, its plate from 94).
      .Add("talkha1", PortraitFrame(100, 142, 106))
      .Add("talkha2", PortraitFrame(96, 142, 96))
      .Add("talkha3", PortraitFrame(96, 124, 94))
      .Add("btn_yes1", LabelledButton(38, 22, "YES"))
      .Add("btn_No1", LabelledButton(38, 22, "NO"))
      .Add("CtrBtn", LabelledButton(20, 14, ">"))
      .Add("Pub", MidBoard(484, 330))
      .Add("b_520x480Form", PlainBoard(520, 400))
      .Add("Scroll_454x29", WoodStrip(454, 29, EventRgb(120, 80, 40)))
      // (the lists written on it emboss their rows, light under dark: a mid brown wood)
      .Add("woodSurf_454x304", WoodStrip(454, 304, EventRgb(140, 112, 74)))
      .Add("PatchWood450x21", WoodStrip(450, 21, EventRgb(140, 100, 50)))
      .Add("btnDecoUp", LabelledButton(21, 25, "^"))
      .Add("btnDecoDn", LabelledButton(21, 25, "v"))
      .Add("btnNBSelect1", LabelledButton(41, 25, "1"))
      .Add("btnNBSelect2", LabelledButton(41, 25, "2"))
      .Add("btnNBSelect3", LabelledButton(41, 25, "3"))
      .Add("btnNBSelect4", LabelledButton(41, 25, "4"))
      .Add("btnNBSelect5", LabelledButton(41, 25, "5"))
      .Add("btnNBSelect6", LabelledButton(41, 25, "6"))
      .SortByName()
      .Build();
}
}  // namespace

// Made once for the run; every caller gets its own copy.
Bytes EventWindowPictureArchive() {
  static const Bytes made = MakeEventWindowPictureArchive();
  return made;
}

}  // namespace qel::test
