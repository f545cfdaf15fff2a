// Adds the pictures of the launcher and the updater to a demo install folder, drawn here: the
// launcher's background and button strips under "Upimg/" (bitmaps; pure blue sees through, each
// button cell is transparent by its bottom-left pixel) and the updater's skin and server-group
// chooser under "upimg/" (JPEG); their words in the install's rendered small font, the simplified
// set's in that system's characters.
//
//   tool_make_updater_demo INSTALL_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text_codec.h"
#include "support/bmp_writer.h"
#include "support/demo_canvas.h"
#include "support/font_writer.h"

namespace {

namespace fs = std::filesystem;
using qel::Utf8ToBig5;
using qel::test::DemoCanvas;

constexpr std::uint32_t kSeeThrough = 0x0000FF;  // the launcher window's key colour
constexpr std::uint32_t kCellKey = 0xFF00FF;     // the button cells' transparent colour
constexpr std::uint32_t kGold = 0xF0DCA0, kInk = 0x3C1E0A, kEdge = 0x5A3C1E, kPanel = 0xDED2B4, kWhite = 0xFFFFFF;

bool WriteFile(const fs::path& path, const qel::Bytes& data) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// A night sky over two ridges, the backdrop of every large picture.
void Backdrop(DemoCanvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double far = y0 + (y1 - y0) * 0.62 + 22 * std::sin(x / 70.0) + 9 * std::sin(x / 17.0);
      const double near = y0 + (y1 - y0) * 0.8 + 16 * std::sin(x / 45.0 + 2);
      const int t = (y - y0) * 90 / std::max(1, y1 - y0);
      std::uint32_t colour = static_cast<std::uint32_t>((20 + t / 2) << 16 | (30 + t / 2) << 8 | (80 + t));
      if (y > far) colour = 0x2A3C46;
      if (y > near) colour = 0x1E2D23;
      c.Set(x, y, colour);
    }
  }
}

// A button face of w x h at (x, y): raised, or pressed (darker and one pixel down and right).
void ButtonFace(DemoCanvas& c, int x, int y, int w, int h, std::string_view label, std::uint32_t face, bool pressed, int scale) {
  const std::uint32_t shade = pressed ? (face >> 1) & 0x7F7F7F : face;
  c.Fill(x, y, x + w, y + h, shade);
  c.Frame(x, y, x + w, y + h, kEdge);
  c.Fill(x + 1, pressed ? y + 1 : y + h - 3, x + w - 1, pressed ? y + 3 : y + h - 1, 0x785A32);
  const int d = pressed ? 1 : 0;
  c.Label(label, x + w / 2 + d, y + h / 2 + d, scale, kWhite);
}

// The launcher's buttons are 120 x 55 cells whose 102 x 40 top-left box is the button.
DemoCanvas Strip(std::initializer_list<std::pair<std::string_view, std::uint32_t>> buttons) {
  DemoCanvas c(static_cast<int>(buttons.size()) * 240, 55, kCellKey);
  int cell = 0;
  for (const auto& [label, face] : buttons) {
    for (bool pressed : {false, true}) {
      if (!label.empty()) ButtonFace(c, cell * 120, 0, 102, 40, label, face, pressed, 2);
      ++cell;
    }
  }
  return c;
}

DemoCanvas LauncherBackground() {
  const int w = 600, h = 420;
  DemoCanvas c(w, h, kSeeThrough);
  const int r = 24;  // rounded corners see through
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = std::max({r - x, x - (w - 1 - r), 0}), dy = std::max({r - y, y - (h - 1 - r), 0});
      if (dx * dx + dy * dy <= r * r) c.Set(x, y, 0);
    }
  DemoCanvas sky(w, h, 0);
  Backdrop(sky, 0, 0, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (c.At(x, y) == 0) c.Set(x, y, sky.At(x, y));
  c.Label("QELONLINE", w / 2, 80, 6, kGold);
  c.Label(Utf8ToBig5("本機練習版"), w / 2, 140, 2, kWhite);
  c.Label(Utf8ToBig5("按住按鈕以外的任何地方即可拖動視窗"), w / 2, 320, 1, kGold);
  return c;
}

// The update window: list frames with their captions, the status line and the progress frame.
DemoCanvas UpdaterBackground() {
  DemoCanvas c(620, 450, 0);
  Backdrop(c, 0, 0, 620, 450);
  c.Label("QELONLINE " + Utf8ToBig5("更新"), 310, 30, 3, kGold);
  for (const int x : {41, 369}) {
    c.Fill(x - 3, 89, x + 214, 282, kEdge);
    c.Fill(x, 92, x + 211, 279, kPanel);
  }
  c.Frame(32, 321, 581, 349, kGold);
  return c;
}

// The server-group chooser: title, the list's frame, a hint.
DemoCanvas ChooserBackground() {
  DemoCanvas c(400, 400, kPanel);
  c.Frame(0, 0, 400, 400, kEdge);
  c.Frame(3, 3, 397, 397, kEdge);
  c.Label(Utf8ToBig5("選擇伺服器群組"), 200, 40, 2, kInk);
  c.Label(Utf8ToBig5("先連所選的群組，再連其他的"), 200, 66, 1, kInk);
  c.Frame(51, 85, 350, 340, kEdge);
  return c;
}

DemoCanvas Button(int w, int h, std::string_view label, std::uint32_t face, bool pressed) {
  DemoCanvas c(w, h, face);
  ButtonFace(c, 0, 0, w, h, label, face, pressed, 1);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s INSTALL_FOLDER\n", argv[0]);
    return 2;
  }
  // The words in the install's own small fonts, which the font tool renders first.
  using qel::test::FontWriter;
  qel::test::DemoCanvas_UseFont((fs::path(argv[1]) / qel::test::FontFileName(FontWriter::kSmall, false)).string());
  qel::test::DemoCanvas_UseSimplifiedFont((fs::path(argv[1]) / qel::test::FontFileName(FontWriter::kSmall, true)).string());
  const fs::path up = fs::path(argv[1]) / "upimg";
  bool ok = WriteFile(up / "Main_Img1.Bmp", qel::test::EncodeBmp24(LauncherBackground().Rgb()));
  const std::uint32_t green = 0x3C8C46, blue = 0x3C5A9A, red = 0xA03C32, grey = 0x6E6E78;
  const std::string sets[] = {"c", "s"};
  for (const std::string& set : sets) {
    const qel::test::SimplifiedLettering simplified(set == "s");
    const std::string update = Utf8ToBig5("更新"), site = Utf8ToBig5("官方網站"), leave = Utf8ToBig5("離開");
    const std::string start = Utf8ToBig5("開始遊戲");
    const DemoCanvas mainStrip = Strip({{update, green}, {site, blue}, {"", 0}, {leave, red}});
    const DemoCanvas viewStrip = Strip({{Utf8ToBig5("顯示設定"), grey}});
    const std::string upper = set == "c" ? "C" : "S";
    ok = WriteFile(up / ("Main_Img2" + upper + ".Bmp"), qel::test::EncodeBmp24(mainStrip.Rgb())) && ok;
    ok = WriteFile(up / ("view_Img2" + upper + ".Bmp"), qel::test::EncodeBmp24(viewStrip.Rgb())) && ok;
    ok = WriteFile(up / ("0" + set + ".jpg"), UpdaterBackground().Jpeg()) && ok;
    const struct {
      const char* name;
      int w;
      std::string_view label;
      std::uint32_t face;
    } buttons[] = {{"1", 90, update, green}, {"2", 129, start, blue}, {"3", 90, leave, red}};
    for (const auto& b : buttons)
      for (int state : {1, 2})
        ok = WriteFile(up / (std::string(b.name) + "-" + std::to_string(state) + set + ".jpg"),
                       Button(b.w, 26, b.label, b.face, state == 2).Jpeg()) &&
             ok;
    ok = WriteFile(up / ("isp0" + set + ".jpg"), ChooserBackground().Jpeg()) && ok;
    ok = WriteFile(up / ("isp1" + set + ".jpg"), Button(100, 29, "OK", green, false).Jpeg()) && ok;
    ok = WriteFile(up / ("isp2" + set + ".jpg"), Button(100, 29, "OK", green, true).Jpeg()) && ok;
  }
  if (!ok) std::fprintf(stderr, "cannot write the pictures under %s\n", up.c_str());
  return ok ? 0 : 1;
}
