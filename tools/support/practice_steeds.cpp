#include "support/practice_steeds.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <span>

#include "common/byte_io.h"
#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

WorldMessage SteedMessage(std::uint8_t group, std::uint8_t sub, ByteWriter& body) {
  ByteWriter out;
  out.U8(group);
  out.U8(sub);
  out.Append(body.TakeString());
  return {steed_code::kWarSteed, out.TakeString()};
}

std::uint16_t Word(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp<std::int32_t>(v, 0, 65535)); }

std::int64_t Far2(PracticeWorld::Point a, PracticeWorld::Point b) {
  const std::int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// A client's steed request: category 73, then the sub-code and the kind byte.
bool IsRequest(const std::string& m, int sub) {
  return World_IsClientMessage(m, steed_code::kSteedRequest, static_cast<std::uint8_t>(sub));
}
std::uint8_t At8(const std::string& m, std::size_t i) { return i < m.size() ? static_cast<std::uint8_t>(m[i]) : 0; }
std::uint16_t At16(const std::string& m, std::size_t i) {
  return static_cast<std::uint16_t>(At8(m, i) | At8(m, i + 1) << 8);
}
std::uint32_t At32(const std::string& m, std::size_t i) {
  return static_cast<std::uint32_t>(At16(m, i) | std::uint32_t{At16(m, i + 2)} << 16);
}

constexpr std::uint16_t kSaddlebagLimit = 200;

// The steed vouchers and the attribute reset item, with their names.
constexpr std::uint16_t kPsDrawVoucher = 65090, kPsSixVoucher = 65091, kPsTwoVoucher = 65143, kPsGridVoucher = 65171;
constexpr std::uint16_t kPsResetItem = 56098;
constexpr std::pair<std::uint16_t, const char*> kPsVouchers[] = {
    {kPsDrawVoucher, "\xBE\xD4\xC3M\xA9\xE2\xBF\xEF\xA8\xF7"},        // 戰騎抽選卷
    {kPsSixVoucher, "\xBE\xD4\xC3M\xA7I\xB4\xAB\xA8\xF7"},             // 戰騎兌換卷
    {kPsTwoVoucher, "\xAF\xAB\xC3M\xA7I\xB4\xAB\xA8\xF7"},             // 神騎兌換卷
    {kPsGridVoucher, "\xB8t\xC3~\xA7I\xB4\xAB\xA8\xF7"},                // 聖獸兌換卷
    {kPsResetItem, "\xBE\xD4\xC3M\xC4\xDD\xA9\xCA\xA6^\xB4_\xA4\xA6"},  // 戰騎屬性回復丹
};
// The kinds the six-steed and two-steed vouchers offer, by choice 1..8.
constexpr std::uint8_t kPsPickKinds[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The points a raise costs and a reset gives back, by the attribute's base.
int PsRaiseCost(int base) { return base / 25 + 1; }
int PsRefund(int base) { return base >= 2 ? (base - 1) / 25 + 1 : 1; }


// ---- The demo install's pictures ----

constexpr std::uint32_t kPsKey = 0x0000FF;  // the colour key: 31 in 5-6-5
constexpr std::uint32_t kPsInside = 0x2C2418;
constexpr std::uint32_t kPsBronze = 0x9A7040;
constexpr std::uint32_t kPsGold = 0xE8C878;
constexpr std::uint32_t kPsText = 0xFFF4DC;
constexpr std::uint32_t kPsPaper = 0xE2D6B8;

// The four pages share one place, by default 497 from the left: 303 columns show on an 800-pixel
// screen, so a page's frame closes 3 columns in from its right edge (the columns right of it are
// see-through).
constexpr int kPsPageWidth = 306, kPsPageFramed = 303;

DemoCanvas PsPageCanvas(int w, int h) {
  DemoCanvas c(w, h, kPsKey);
  const int framed = w == kPsPageWidth ? kPsPageFramed : w;
  c.Fill(0, 0, framed, h, kPsInside);
  c.Frame(0, 0, framed, h, kPsBronze);
  c.Frame(2, 2, framed - 2, h - 2, kPsBronze);
  return c;
}

void PsWell(DemoCanvas& c, int x0, int y0, int x1, int y1) {
  c.Fill(x0, y0, x1, y1, 0x1E1812);
  c.Frame(x0, y0, x1, y1, kPsBronze);
}

Bytes PsPanel(int w, int h, std::string_view title) {
  DemoCanvas c = PsPageCanvas(w, h);
  if (!title.empty()) c.Label(title, w / 2, 10, 1, kPsGold);
  return c.Pic565();
}

// The transfer page between the bag and the saddlebag: a cell under each of the bag's 30 icons
// (five a row from (69, 129), 36 apart) and the saddlebag's ten (five a row from (333, 129)).
Bytes PsTransferPage() {
  DemoCanvas c = PsPageCanvas(560, 388);
  c.Label(Utf8ToBig5("包袱與鞍袋"), 280, 10, 1, kPsGold);
  const auto cells = [&c](int left, int rows) {
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < 5; ++k) {
        const int x = left + 36 * k, y = 129 + 36 * r;
        c.Fill(x - 1, y - 1, x + 33, y + 33, 0x1E1812);
        c.Frame(x - 1, y - 1, x + 33, y + 33, kPsBronze);
      }
  };
  cells(69, 6);
  cells(333, 2);
  return c.Pic565();
}

// The skills and command pages' points row: a plate from under the points' caption to past the
// close box the pages put at (261, 68), so that the box closes a row of the page instead of
// standing alone in the middle of it.
void PsPointsPlate(DemoCanvas& c) {
  c.Fill(60, 64, 289, 104, 0x3A2E1E);
  c.Frame(60, 64, 289, 104, kPsBronze);
}

// The command page: the caption of its battle points, and its three learning buttons (centres
// (212, 136), (178, 208), (113, 151)) on the corners of a drawn triangle, the skills' three groups.
Bytes PsCommandPage() {
  DemoCanvas c = PsPageCanvas(kPsPageWidth, 388);
  c.Label(Utf8ToBig5("指令"), kPsPageWidth / 2, 10, 1, kPsGold);
  PsPointsPlate(c);
  c.Label(Utf8ToBig5("點數"), 115, 90, 1, kPsGold);  // the battle points, centred on (159, 82)
  const std::array<std::pair<int, int>, 3> corners{{{212, 136}, {178, 208}, {113, 151}}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto [x0, y0] = corners[i];
    const auto [x1, y1] = corners[(i + 1) % corners.size()];
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int t = 0; t <= steps; ++t) {
      const int x = x0 + (x1 - x0) * t / steps, y = y0 + (y1 - y0) * t / steps;
      c.Fill(x, y, x + 2, y + 2, 0x5A4630);
    }
  }
  return c.Pic565();
}

// Two frames side by side: normal, then pressed or selected.
// `inset`: see-through columns at both sides, for a button the pages place edge to edge with their
// close button.
Bytes PsButton(int w, int h, std::string_view label, std::uint32_t face, int inset = 0) {
  DemoCanvas c(2 * w, h, kPsKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + inset, 0, x0 + w - inset, h, f == 0 ? face : kPsGold);
    c.Frame(x0 + inset, 0, x0 + w - inset, h, kPsBronze);
    c.Label(label, x0 + w / 2, h / 2, 1, f == 0 ? kPsText : 0x3C1E0A);
  }
  return c.Pic565();
}

// An up or down page button: a triangle in place of a word (a letter says nothing of paging).
Bytes PsArrowButton(int w, int h, bool up, std::uint32_t face) {
  DemoCanvas c(2 * w, h, kPsKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w, cx = x0 + w / 2, cy = h / 2 + f;
    c.Fill(x0, 0, x0 + w, h, f == 0 ? face : kPsGold);
    c.Frame(x0, 0, x0 + w, h, kPsBronze);
    for (int r = 0; r < 5; ++r) {
      const int y = up ? cy - 2 + r : cy + 2 - r;
      c.Fill(cx - r, y, cx + r + 1, y + 1, f == 0 ? kPsText : 0x3C1E0A);
    }
  }
  return c.Pic565();
}

Bytes PsTile(int w, int h, std::string_view label, std::uint32_t face) {
  DemoCanvas c(w, h, face);
  c.Frame(0, 0, w, h, kPsGold);
  c.Label(label, w / 2, h / 2, 1, kPsText);
  return c.Pic565();
}

// The status page: the value labels beside the right-aligned values, the chart's axes and badges.
Bytes PsStatusPage() {
  DemoCanvas c = PsPageCanvas(kPsPageWidth, 388);
  // The six values stand in a table of their own right of the chart, a clear gap from its right
  // badge (155 to 180): the labels from x 191, the values right-aligned to x 257 (the five-digit
  // ones, from x 217, only in the rows of the two-letter labels).
  PsWell(c, 187, 100, 266, 222);
  for (int k = 0; const char* utf8 : {"忠誠", "等級", "HP", "MP", "SP", "速度"}) {
    const std::string label = Utf8ToBig5(utf8);
    c.Label(label, 191 + DemoCanvas::LabelWidth(label, 1) / 2, 111 + 20 * k++, 1, kPsGold);
  }
  // The side labels stand at the outer ends of their hover areas, clear of the chart's axes.
  const std::pair<int, int> badges[] = {{117, 115}, {169, 160}, {117, 210}, {70, 160}};
  const char* names[] = {"力", "體", "精", "敏"};  // power, body, spirit, agility
  for (int i = 0; i < 4; ++i) c.Label(Utf8ToBig5(names[i]), badges[i].first, badges[i].second, 1, kPsText);
  // Paper: a strip behind the attribute button, the name plate and the close button (rows 62..99;
  // the close button from y 65, the attribute button from 72), and a sheet from
  // the portrait (44, 222) to the kind badges' foot (341 + 34). The steed voucher's window takes the
  // top 100 rows of this page and its rows 250..388 below them (rows 250..340 twice, at y 100 and
  // 190): the strip and the sheet, one width and open where the window joins them, make one sheet
  // from y 62 to 320 there, under its two-line request in red (from y 80) or its help (from y 76,
  // beside the up button at y 74), its steed (155, 220),
  // its up and down buttons (260, 160 and 200) and its OK and NO (y 290). Rows 250..388 carry no
  // label, which that window would show twice and beside nothing. A third strip of paper runs
  // behind the pages' tab row (y 22 to 44, from x 82 to 261): the voucher's window writes its
  // title in dark ink there (130, 27).
  // The paper keeps the same margin to the frame on both sides (13 columns), so that neither
  // window has a blank dark column down one side.
  c.Fill(15, 18, 288, 48, kPsPaper);
  c.Frame(15, 18, 288, 48, kPsBronze);
  c.Fill(15, 62, 288, 100, kPsPaper);
  c.Fill(15, 62, 288, 63, kPsBronze);
  c.Fill(15, 222, 288, 380, kPsPaper);
  c.Fill(15, 222, 288, 223, kPsBronze);
  c.Fill(15, 379, 288, 380, kPsBronze);
  return c.Pic565();
}

Bytes PsSmallWindow(int w, int h, std::string_view title, bool rows) {
  DemoCanvas c(w, h, kPsInside);
  c.Frame(0, 0, w, h, kPsBronze);
  c.Frame(2, 2, w - 2, h - 2, kPsBronze);
  c.Label(title, w / 2, 12, 1, kPsGold);
  c.Label(Utf8ToBig5("等級"), 40, 49, 1, kPsGold);
  c.Label(Utf8ToBig5("點數"), 70, 69, 1, kPsGold);
  if (rows) {
    const char* names[] = {"力量", "體質", "精神", "敏捷"};
    for (int i = 0; i < 4; ++i) c.Label(Utf8ToBig5(names[i]), 30, 107 + 20 * i, 1, kPsGold);
  } else {
    // The learning window's four rows: a slot under each skill picture (19, 88 + 42 row) and a
    // paper plate under each description, which it writes in near-black (83, 90 + 42 row, 116
    // wide), wrapped to two lines: the plate reaches from the learn button's right end (77) to
    // the window's inner rim, a few pixels clear of the text on every side.
    for (int i = 0; i < 4; ++i) {
      PsWell(c, 17, 86 + 42 * i, 53, 122 + 42 * i);
      c.Fill(78, 85 + 42 * i, 206, 126 + 42 * i, kPsPaper);
      c.Frame(78, 85 + 42 * i, 206, 126 + 42 * i, kPsBronze);
    }
  }
  return c.Pic565();
}

}  // namespace

namespace {

// Every picture of the steed pages, in the characters of the lettering in force.
void PsAddPictures(MrgWriter& w) {
  w.Add("SRMainForm_1", PsStatusPage());
  w.Add("SRMainForm_4", PsPanel(306, 388, Utf8ToBig5("鞍袋")));
  w.Add("SRMainForm_2", [] {
    // The skills page writes its skill points centred on (159, 90): a caption left of them.
    DemoCanvas c = PsPageCanvas(kPsPageWidth, 388);
    c.Label(Utf8ToBig5("技能"), kPsPageWidth / 2, 10, 1, kPsGold);
    PsPointsPlate(c);
    c.Label(Utf8ToBig5("點數"), 115, 90, 1, kPsGold);
    return c.Pic565();
  }());
  w.Add("SRMainForm_3", PsCommandPage());
  w.Add("SRMainForm_5", PsTransferPage());
  w.Add("SRButton5_1", PsButton(56, 28, Utf8ToBig5("返回"), 0x3C5A28, 2));
  w.Add("SRButton5_2", PsButton(52, 28, "<" + Utf8ToBig5("取出"), 0x3C5A28));
  w.Add("SRButton5_3", PsButton(52, 28, Utf8ToBig5("放入") + ">", 0x3C5A28));
  w.Add("AuctionPanel", PsTile(32, 32, "", 0x8C6E28));
  // The fixed commands: walk, run, attack, assist, come back.
  const char* commands[] = {"走", "跑", "攻", "援", "回"};
  for (int k = 0; k < 5; ++k) w.Add("SRFSBtn" + std::to_string(101 + k), PsButton(32, 32, Utf8ToBig5(commands[k]), 0x283C50));
  w.Add("btnoky3", PsButton(32, 32, "PK", 0x8C2828));
  w.Add("SRBtnOKa1", PsButton(32, 32, Utf8ToBig5("遠"), 0x283C50));
  static const char* const kNumerals[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int g = 1; g <= 3; ++g)
    w.Add("SRButton3_" + std::to_string(g), PsButton(54, 34, Utf8ToBig5(std::string(kNumerals[g]) + "組"), 0x284650));
  w.Add("SRMainForm_1_1", PsSmallWindow(212, 212, Utf8ToBig5("屬性"), true));
  w.Add("SRMainForm_2_1", PsSmallWindow(212, 284, Utf8ToBig5("學習"), false));
  for (int i = 1; i <= 4; ++i) {
    const char* tabs[] = {"狀態", "技能", "指令", "鞍袋"};
    w.Add("SRMainButton_" + std::to_string(i), PsButton(38, 22, Utf8ToBig5(tabs[i - 1]), 0x5A3C28));
  }
  w.Add("SRButton1_1", PsButton(56, 26, Utf8ToBig5("屬性"), 0x3C5A28));
  w.Add("SRButton1_2", PsButton(16, 18, "+", 0x3C7040));
  w.Add("okkill_a29", PsButton(16, 18, "-", 0x8C2828));
  w.Add("SRButton2_7", PsButton(21, 21, "+", 0x3C7040));
  w.Add("SRButton4_1", PsButton(56, 28, Utf8ToBig5("存取"), 0x3C5A28, 2));
  {
    // The close button: 23 x 32 a frame, but the wedding card and the sweet words' note show only
    // its top 23 rows (23 x 23 at 207, 7, in their title band): the button is a 23 x 23 box at the
    // top, clear below, so that it shows whole, and whole inside their bands, in both sizes.
    DemoCanvas close(46, 32, kPsKey);
    for (int f = 0; f < 2; ++f) {
      close.Fill(f * 23, 0, f * 23 + 23, 23, f == 0 ? 0x8C2828 : kPsGold);
      close.Frame(f * 23, 0, f * 23 + 23, 23, kPsBronze);
      close.Label("X", f * 23 + 11, 11, 1, f == 0 ? kPsText : 0x3C1E0A);
    }
    w.Add("b_46x32CloseBtn", close.Pic565());
  }
  w.Add("btnDecoUP", PsArrowButton(21, 25, true, 0x5A3C28));
  w.Add("btnDecoDn", PsArrowButton(21, 25, false, 0x5A3C28));
  w.Add("btnDecoRR", PsButton(25, 21, ">", 0x5A3C28));
  w.Add("btnDecoLL", PsButton(25, 21, "<", 0x5A3C28));
  w.Add("btn_yes4", PsButton(38, 22, "OK", 0x3C5A28));
  w.Add("RunningtMsg", PsTile(250, 25, "", 0x3C2814));
  // A slot the steed cannot use yet: a dark slot barred across (not a button).
  w.Add("SRBtnForbid", [] {
    DemoCanvas c(32, 32, 0x1E1812);
    c.Frame(0, 0, 32, 32, kPsBronze);
    for (int i = 3; i < 29; ++i) c.Fill(i, 31 - i, i + 2, 33 - i, 0x6A5A48);
    return c.Pic565();
  }());
  // The status page's attribute chart axes, drawn at (78, 122) around the chart's centre (117, 161);
  // the level arm stops short of the "AGI" and "BOD" labels (their ends at page x 79 and 160).
  w.Add("SRCross", [] {
    DemoCanvas c(80, 80, kPsKey);
    c.Fill(9, 38, 72, 40, 0x5A4630);
    c.Fill(38, 0, 40, 80, 0x5A4630);
    return c.Pic565();
  }());
  // The load caption left of the load text, which the page centres on x 149 (from x 105 for up to
  // eleven characters).
  w.Add("SRLabel4_1", PsTile(36, 18, Utf8ToBig5("負重"), 0x3C2814));
  // The portraits: the figure stands in the right 60 columns, the left 20 see-through (the transfer
  // page draws its portrait at x 310, its buttons reaching to x 322).
  for (int k = 1; k <= 10; ++k) {
    DemoCanvas c(80, 100, kPsKey);
    c.Fill(20, 0, 80, 100, 0x46321E);
    c.Frame(20, 0, 80, 100, kPsGold);
    c.Label(Utf8ToBig5("戰騎") + std::to_string(k), 50, 50, 1, kPsText);
    w.Add("SRDoc" + std::to_string(k), c.Pic565());
  }
  for (int b = 1; b <= 9; ++b) {
    if (b == 7) continue;
    w.Add("SRButton2_" + std::to_string(b), PsTile(42, 34, Utf8ToBig5(std::string(kNumerals[b]) + "系"), 0x284650));
  }
  // The common skills (技) and the battle skills (戰) by their numbers.
  for (int n = 1; n <= 32; ++n) w.Add("SRGSbtn" + std::to_string(n), PsTile(32, 32, Utf8ToBig5("技") + std::to_string(n), 0x28503C));
  for (int b = 1; b <= 60; ++b) w.Add("SRFSbtn" + std::to_string(b), PsTile(32, 32, Utf8ToBig5("戰") + std::to_string(b), 0x50283C));
  const auto blockTitle = [](int g) { return Utf8ToBig5("第" + std::string(kNumerals[g]) + "系技能"); };
  for (int g = 1; g <= 6; ++g) w.Add("SRLabel2_" + std::to_string(g), PsTile(110, 22, blockTitle(g), 0x3C2814));
  for (int g = 7; g <= 8; ++g) w.Add("SRLabel2ok" + std::to_string(g), PsTile(110, 22, blockTitle(g), 0x3C2814));
  w.Add("SRLabel2_7", PsTile(60, 18, Utf8ToBig5("點數"), 0x3C2814));
  for (int g = 1; g <= 3; ++g)
    w.Add("SRLabel3_" + std::to_string(g), PsTile(110, 22, Utf8ToBig5("第" + std::string(kNumerals[g]) + "組戰技"), 0x3C2814));
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeSteeds_InstallFiles() {
  MrgWriter w;
  PsAddPictures(w);
  // A simplified-Chinese system takes the pages, their tabs and the skill and command buttons under
  // names ending in "_GB" (one of them in "GB"), in its own characters.
  MrgWriter simplifiedSet;
  {
    const SimplifiedLettering lettering;
    PsAddPictures(simplifiedSet);
  }
  std::vector<MrgEntrySpec> simplified;
  for (const MrgEntrySpec& e : simplifiedSet.Entries()) {
    static const std::set<std::string> kNames{"SRMainForm_1",   "SRMainForm_2",   "SRMainForm_3",   "SRMainForm_4",
                                              "SRMainForm_5",   "SRMainForm_1_1", "SRMainForm_2_1", "SRMainButton_1",
                                              "SRMainButton_2", "SRMainButton_3", "SRMainButton_4", "SRButton2_1",
                                              "SRButton2_2",    "SRButton3_1",    "SRButton3_2",    "SRButton3_3"};
    // (and the skill pictures and the learning window's titles, some of which take a "_GB" form)
    const bool skillPicture = e.name.starts_with("SRGSbtn") || e.name.starts_with("SRFSbtn") ||
                              e.name.starts_with("SRLabel2") || e.name.starts_with("SRLabel3");
    if (kNames.contains(e.name) || skillPicture) simplified.push_back({e.name + "_GB", e.data, e.kind});
    if (e.name == "SRButton2_8") simplified.push_back({e.name + "GB", e.data, e.kind});
    // (the third fixed command, the one of the commands page with a simplified-Chinese picture)
    if (e.name == "SRFSBtn103") simplified.push_back({e.name + "_GB", e.data, e.kind});
  }
  for (MrgEntrySpec& e : simplified) w.Add(std::move(e.name), std::move(e.data), e.kind);
  // The stable yard: a cave ground outside the walls, the village's objects on open ground. The
  // stable's scene draws no ground layer, so there they stand on a plank floor.
  char yard[16], stable[16];
  std::snprintf(yard, sizeof yard, "%.5d", static_cast<int>(PracticeSteeds::kYardMap));
  std::snprintf(stable, sizeof stable, "%.5d", static_cast<int>(PracticeSteeds::kStableMap));
  return {{"pic/steeds01.mrg", w.SortByName().Build()},
          {"Map/yard.mrg", MrgWriter().Add(stable, DemoMap_FlooredEntry()).Add(yard, DemoMap_Entry()).Build()}};
}

namespace {

}  // namespace

std::string SteedRecordBytes(const SteedRecordSpec& s) {
  ByteWriter o;
  o.U8(s.atSide);
  o.U8(static_cast<std::uint8_t>(std::min<std::size_t>(s.name.size(), 255)));
  o.Append(std::string_view(s.name).substr(0, 255));
  o.U8(s.kind);
  o.U8(s.variant);
  o.U8(s.level);
  o.U32(s.experience);
  for (std::uint16_t v : {s.hp, s.hpMax, s.mp, s.mpMax, s.sp, s.spMax}) o.U16(v);
  for (std::uint8_t b : s.beasts) o.U8(b);
  o.U8(s.loyalty);
  o.U16(s.attributePoints);
  o.U16(s.skillPoints);
  o.U16(s.battlePoints);
  for (const auto* list : {&s.skills, &s.battle}) {
    o.U8(static_cast<std::uint8_t>(list->size()));
    for (const auto& [n, level] : *list) {
      o.U8(n);
      o.U8(level);
    }
  }
  o.U8(s.moveMode);
  o.U8(s.feeClass);
  o.U8(s.pkEnabled);
  return o.TakeString();
}

WorldMessage World_OwnSteed(const SteedRecordSpec& steed) {
  ByteWriter o;
  o.Append(SteedRecordBytes(steed));
  return SteedMessage(1, 1, o);
}

WorldMessage World_SteedStamina(std::uint16_t sp, std::uint16_t spMax) {
  ByteWriter o;
  o.U8(1);
  o.U8(6);
  o.U16(sp);
  o.U16(spMax);
  return SteedMessage(1, 5, o);
}

WorldMessage World_SteedSkillStarts(std::uint32_t owner, std::uint8_t skill) {
  ByteWriter o;
  o.U32(owner);
  o.U8(skill);
  return SteedMessage(1, 6, o);
}

WorldMessage World_SteedMounts(std::uint32_t number, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U8(speed);
  return SteedMessage(2, 1, o);
}

WorldMessage World_SteedDismounts(std::uint32_t number, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U8(speed);
  for (int k = 0; k < 3; ++k) o.U8(0);
  return SteedMessage(2, 2, o);
}

WorldMessage World_SteedGoesForNpc(std::uint32_t owner, std::int32_t x, std::int32_t y, std::uint16_t key,
                                   std::int32_t npcX, std::int32_t npcY) {
  ByteWriter o;
  o.U32(owner);
  for (std::int32_t v : {x, y}) o.U16(Word(v));
  o.U16(key);
  for (std::int32_t v : {npcX, npcY}) o.U16(Word(v));
  return SteedMessage(6, 1, o);
}

WorldMessage World_SteedFightEnds(std::uint32_t owner) {
  ByteWriter o;
  o.U32(owner);
  return SteedMessage(6, 2, o);
}

WorldMessage World_SteedGone(std::uint32_t owner) {
  ByteWriter o;
  o.U32(owner);
  return SteedMessage(1, 3, o);
}

WorldMessage World_SteedsToClaim(const std::vector<SteedRecordSpec>& steeds) {
  ByteWriter o;
  o.U8(steeds.empty() ? 0 : 1);
  for (const SteedRecordSpec& steed : steeds) o.Append(SteedRecordBytes(steed));
  return SteedMessage(1, 4, o);
}

WorldMessage World_SteedKeepingResult(std::uint8_t sub, std::uint8_t result) {
  ByteWriter o;
  o.U8(result);
  return SteedMessage(3, sub, o);
}

WorldMessage World_SteedSkillOnNpc(std::uint32_t owner, std::int32_t x, std::int32_t y, std::uint16_t key,
                                   std::int32_t npcX, std::int32_t npcY, std::uint8_t skill) {
  ByteWriter o;
  o.U8(1);
  o.U32(owner);
  for (std::int32_t v : {x, y}) o.U16(Word(v));
  o.U16(key);
  for (std::int32_t v : {npcX, npcY}) o.U16(Word(v));
  o.U8(skill);
  return SteedMessage(6, 7, o);
}

WorldMessage World_NpcHitBySteed(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                                 std::uint32_t owner) {
  ByteWriter o;
  o.U8(2);
  o.U16(key);
  o.U16(damage);
  o.U32(hp);
  o.U32(maxHp);
  o.U8(4);  // the attacker is a character's war steed
  o.U32(owner);
  return {8, o.TakeString()};
}

WorldMessage World_Saddlebag(std::uint16_t load, std::uint16_t limit, std::uint8_t capacity,
                             const std::vector<std::array<std::uint8_t, 5>>& items) {
  ByteWriter o;
  o.U16(load);
  o.U16(limit);
  o.U8(capacity);
  o.U8(static_cast<std::uint8_t>(items.size()));
  for (const auto& item : items)
    for (std::uint8_t b : item) o.U8(b);
  return SteedMessage(7, 1, o);
}

WorldMessage World_SteedCombatSkill(std::uint32_t owner, std::uint8_t slot, std::uint16_t key) {
  ByteWriter o;
  o.U32(owner);
  o.U8(slot);
  o.U8(1);
  o.U32(key);
  return SteedMessage(1, 8, o);
}

WorldMessage World_SteedUpdates(std::uint8_t count, const std::string& entries) {
  ByteWriter o;
  o.U8(count);
  o.Append(entries);
  return SteedMessage(1, 5, o);
}

WorldMessage World_SteedPrize(std::uint8_t kind, std::uint8_t value) {
  ByteWriter o;
  o.U8(38);
  o.U8(kind);
  o.U8(value);
  return {world_code::kItemUse, o.TakeString()};
}

std::vector<ObjDataSpec> PracticeSteeds_ItemSpecs() {
  std::vector<ObjDataSpec> specs;
  std::int16_t picture = 20;
  for (const auto& [id, name] : kPsVouchers) {
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.valueA = picture++;
    s.stackMode = 2;
    s.useKind = 9;
    s.unitWeight = 1;
    specs.push_back(s);
  }
  // The steed's fodder (戰騎草料): a war-steed item that restores some of its hit points.
  ObjDataSpec fodder;
  fodder.id = PracticeSteeds::kFodder;
  fodder.name = "\xBE\xD4\xC3\x4D\xAF\xF3\xAE\xC6";
  fodder.classByte = 223;
  fodder.valueA = picture;
  fodder.stackMode = 2;
  fodder.useKind = 9;
  fodder.unitWeight = 1;
  fodder.effectKind0 = 219;
  fodder.effectValue0 = static_cast<std::int16_t>(PracticeSteeds::kFodderHeal);
  specs.push_back(fodder);
  return specs;
}

const std::vector<PracticeSteeds::YardCreature>& PracticeSteeds::YardCreatures() {
  // East of where the yard is entered, within a short ride.
  constexpr std::int32_t x = DemoMapInfo::kStartX, y = DemoMapInfo::kStartY;
  static const std::vector<YardCreature> creatures{{1101, 2, x + 260, y + 20, 70}, {1102, 1, x + 300, y + 160, 40}};
  return creatures;
}

WorldMessage PracticeSteeds::GroomAppears() {
  const NpcEntry groom{kDemoGroomNpc, static_cast<std::uint16_t>(DemoMapInfo::kStartX - 120),
                       static_cast<std::uint16_t>(DemoMapInfo::kStartY - 60), 0};
  return World_NpcsAppear(std::span(&groom, 1));
}

SteedRecordSpec PracticeSteeds::DemoSteed() {
  SteedRecordSpec s;
  // 赤風
  s.name = "\xA8\xAA\xAD\xB7";
  s.kind = 1;
  s.variant = 0;
  s.level = 20;
  s.experience = 3200;
  s.hp = s.hpMax = 300;
  s.mp = s.mpMax = 120;
  s.sp = s.spMax = 200;
  s.beasts = {30, 2, 25, 0, 20, 1, 28, 4};
  s.loyalty = 80;
  s.attributePoints = 3;
  s.skillPoints = 5;
  s.battlePoints = 2;
  s.skills = {{9, 3}, {17, 2}, {21, 5}, {30, 4}};
  s.battle = {{1, 3}, {2, 2}, {3, 1}};
  s.moveMode = 1;
  return s;
}

bool PracticeSteeds::Riding(int client) const {
  const auto it = riders_.find(client);
  return it != riders_.end() && it->second.riding;
}

void PracticeSteeds::Placed(int client, std::uint32_t now) {
  Rider& r = riders_[client];
  r.bringAt = now + kBringDelay;
}

void PracticeSteeds::Entered(int client, std::uint16_t map) {
  if (map != kYardMap && map != kStableMap) return;
  if (map == kStableMap) world_.Send(client, GroomAppears());
  const auto it = riders_.find(client);
  if (it == riders_.end() || !it->second.brought || it->second.boarded) return;
  Rider& r = it->second;
  // Steeds walk beside their owners here: a rider gets off, and the record brings the steed out.
  if (r.riding) Ride(client, r, false);
  world_.Send(client, World_OwnSteed(r.record));
}

void PracticeSteeds::Bring(int client, Rider& r) {
  const SteedRecordSpec steed = DemoSteed();
  r.brought = true;
  r.sp = steed.sp;
  r.mp = steed.mp;
  r.record = steed;
  world_.Send(client, World_OwnSteed(steed));
}

std::string PracticeSteeds::Ride(int client, Rider& r, bool mount) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  r.riding = mount;
  if (!mount) EndFight(client, r);
  world_.Broadcast(mount ? World_SteedMounts(p.number, kRideSpeed) : World_SteedDismounts(p.number, kFootSpeed), -1,
                   p.map);
  return mount ? "mounts the war steed" : "gets off the war steed";
}

std::string PracticeSteeds::Receive(int client, const std::string& message, std::uint32_t now) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kRideWord) {
    const auto it = riders_.find(client);
    if (it == riders_.end() || !it->second.brought || it->second.boarded || !world_.FindPlayer(client))
      return "no steed to ride";
    return Ride(client, it->second, !it->second.riding);
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kYardWord) {
    world_.MovePlayer(client, kYardMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "to the stable yard";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kGroomWord) {
    world_.MovePlayer(client, kStableMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "to the stable";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kFodderWord) {
    world_.Send(client, World_ItemGained(kFodder, 5));
    return "the steed's fodder given";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kVoucherWord) {
    for (const auto& [id, name] : kPsVouchers) world_.Send(client, World_ItemGained(id, 2));
    return "the steed vouchers and the reset item given";
  }
  if (std::string line = Voucher(client, message); !line.empty()) return line;
  if (const auto it = riders_.find(client); it != riders_.end())
    if (std::string line = Fodder(client, it->second, message); !line.empty()) return line;
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != steed_code::kSteedRequest) return {};
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  const auto it = riders_.find(client);
  if (!p || it == riders_.end() || !it->second.brought) return "steed request without a steed";
  Rider& r = it->second;
  if (std::string line = Keeping(client, r, message); !line.empty()) return line;
  if (r.boarded) return "steed request while the steed is in keeping";
  if (IsRequest(message, 2)) return Ride(client, r, At8(message, 2) == 1);
  if (IsRequest(message, 6)) return Attack(client, r, message, now);
  if (IsRequest(message, 4)) return Skill(client, r, message, now);
  if (IsRequest(message, 7)) return Bag(client, r, message);
  if (IsRequest(message, 5)) return Points(client, r, message);
  if (IsRequest(message, 4) && At8(message, 2) == 5) return Rename(client, r, message);
  return "steed request " + std::to_string(At8(message, 1)) + "/" + std::to_string(At8(message, 2));
}

std::string PracticeSteeds::Attack(int client, Rider& r, const std::string& message, std::uint32_t now) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  const int kind = At8(message, 2);
  if (kind == 3) {
    EndFight(client, r);
    return "the steed's fight called off";
  }
  if (kind != 1) return "steed attack on a player: refused";
  // The steed's point: its owner's while ridden, its own beside him.
  const PracticeWorld::Point steed{At16(message, 3), At16(message, 5)};
  const std::uint16_t key = At16(message, 7);
  PracticeWorld::Monster* m = world_.FindMonster(key);
  const std::string what = "steed attack on monster " + std::to_string(key);
  if (!m || !m->alive || m->map != p.map) return what + ": no such monster";
  if (Far2(steed, m->at) > std::int64_t{kReach} * kReach) return what + ": out of reach";
  r.fighting = key;
  r.nextStrike = now + kStrikePeriod / 2;
  world_.Broadcast(World_SteedGoesForNpc(p.number, steed.x, steed.y, key, m->at.x, m->at.y), -1, p.map);
  world_.Engage(*m, client, p);
  return what + ": the steed fights";
}

std::string PracticeSteeds::Skill(int client, Rider& r, const std::string& message, std::uint32_t now) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  const int kind = At8(message, 2);
  if (kind == 2) {
    // A common skill: its stamina, and it starts.
    const std::uint8_t skill = At8(message, 3);
    const std::uint16_t cost = static_cast<std::uint16_t>(2 * ((skill - 1) % 4 + 1) * 7);
    r.sp = static_cast<std::uint16_t>(r.sp > cost ? r.sp - cost : 0);
    world_.Send(client, World_SteedStamina(r.sp, DemoSteed().spMax));
    world_.Broadcast(World_SteedSkillStarts(p.number, skill), -1, p.map);
    return "steed skill " + std::to_string(skill) + " used";
  }
  if (kind != 4) return {};
  // A battle skill on a monster: slot, steed x, y, target kind, key.
  const std::uint8_t slot = At8(message, 3);
  const std::uint16_t key = static_cast<std::uint16_t>(At32(message, 9));
  PracticeWorld::Monster* m = world_.FindMonster(key);
  const std::string what = "steed skill " + std::to_string(slot) + " on monster " + std::to_string(key);
  if (At8(message, 8) != 1 || !m || !m->alive || m->map != p.map) return what + ": no such monster";
  world_.Broadcast(World_SteedCombatSkill(p.number, slot, key), -1, p.map);
  world_.Broadcast(World_SteedSkillOnNpc(p.number, p.at.x, p.at.y, key, m->at.x, m->at.y, slot), -1, p.map);
  world_.Engage(*m, client, p);
  return what + ": " + world_.SteedStrike(client, key, 10);
}

std::string PracticeSteeds::Bag(int client, Rider& r, const std::string& message) {
  const int kind = At8(message, 2);
  if (kind == 2 || kind == 3) {
    const int count = At8(message, 3);
    std::vector<std::array<std::uint8_t, 5>> moved;
    for (int k = 0; k < count; ++k) {
      std::array<std::uint8_t, 5> item{};
      for (std::size_t b = 0; b < 5; ++b) item[b] = At8(message, 4 + 5 * static_cast<std::size_t>(k) + b);
      moved.push_back(item);
      if (kind == 2) {
        r.saddlebag.push_back(item);
      } else {
        const auto found = std::find_if(r.saddlebag.begin(), r.saddlebag.end(),
                                        [&](const auto& i) { return i[0] == item[0] && i[1] == item[1]; });
        if (found != r.saddlebag.end()) r.saddlebag.erase(found);
      }
    }
    ByteWriter o;
    o.U8(static_cast<std::uint8_t>(moved.size()));
    for (const auto& item : moved)
      for (std::uint8_t b : item) o.U8(b);
    world_.Send(client, SteedMessage(7, static_cast<std::uint8_t>(kind), o));
    return (kind == 2 ? "into the saddlebag: " : "out of the saddlebag: ") + std::to_string(count) + " items";
  }
  world_.Send(client, World_Saddlebag(static_cast<std::uint16_t>(10 * r.saddlebag.size()), kSaddlebagLimit, 5,
                                      r.saddlebag));
  return "saddlebag sent";
}

std::string PracticeSteeds::Points(int client, Rider& r, const std::string& message) {
  SteedRecordSpec& s = r.record;
  const int group = At8(message, 2), mode = At8(message, 3), n = At8(message, 4);
  ByteWriter o;
  if (group == 1 && n >= 1 && n <= 4) {
    std::uint8_t& base = s.beasts[static_cast<std::size_t>(2 * (n - 1))];
    if (mode == 1) {
      const int cost = PsRaiseCost(base);
      if (base >= 100 || s.attributePoints < cost) return "attribute raise refused";
      ++base;
      s.attributePoints = static_cast<std::uint16_t>(s.attributePoints - cost);
    } else {
      if (base == 0) return "attribute reset refused";
      s.attributePoints = static_cast<std::uint16_t>(s.attributePoints + PsRefund(base));
      --base;
    }
    o.U8(static_cast<std::uint8_t>(6 + n));
    o.U8(base);
    o.U8(s.beasts[static_cast<std::size_t>(2 * (n - 1) + 1)]);
    o.U8(12);
    o.U16(s.attributePoints);
    world_.Send(client, World_SteedUpdates(2, o.TakeString()));
    return std::string(mode == 1 ? "attribute raised: " : "attribute reset: ") + std::to_string(n);
  }
  auto learn = [&](std::vector<std::pair<std::uint8_t, std::uint8_t>>& list, std::uint16_t& points, int cost,
                   std::uint8_t levelCode, std::uint8_t pointsCode) {
    if (points < cost) return std::string("skill learning refused");
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == n; });
    if (it == list.end()) it = list.insert(list.end(), {static_cast<std::uint8_t>(n), 0});
    if (it->second >= 10) return std::string("skill learning refused");
    ++it->second;
    points = static_cast<std::uint16_t>(points - cost);
    ByteWriter u;
    u.U8(levelCode);
    u.U8(static_cast<std::uint8_t>(n));
    u.U8(it->second);
    u.U8(pointsCode);
    u.U16(points);
    world_.Send(client, World_SteedUpdates(2, u.TakeString()));
    return "skill " + std::to_string(n) + " learned to level " + std::to_string(it->second);
  };
  if (group == 2 && mode == 1 && n >= 1 && n <= 32) return learn(s.skills, s.skillPoints, 1, 15, 13);
  if (group == 3 && mode == 1 && n >= 1 && n <= 6) return learn(s.battle, s.battlePoints, 1, 16, 14);
  return "steed points request refused";
}

std::string PracticeSteeds::Rename(int client, Rider& r, const std::string& message) {
  r.record.name = message.substr(3);
  ByteWriter o;
  o.U8(18);
  o.Append(r.record.name);
  world_.Send(client, World_SteedUpdates(1, o.TakeString()));
  return "the steed renamed";
}

std::string PracticeSteeds::Voucher(int client, const std::string& message) {
  if (message.size() < 8 || At8(message, 0) != 19) return {};
  const std::uint16_t id = At16(message, 2);
  const std::uint8_t b2 = At8(message, 4), b3 = At8(message, 5), b4 = At8(message, 6), slot = At8(message, 7);
  if (At8(message, 1) == 1 && id == kPsDrawVoucher) {
    world_.Send(client, World_UseConfirmed(id, b2, b3, b4, slot));
    world_.Send(client, World_SteedPrize(3, kDrawnKind));
    return "the draw voucher drew kind " + std::to_string(kDrawnKind);
  }
  if (At8(message, 1) != 31 || (id != kPsSixVoucher && id != kPsTwoVoucher && id != kPsGridVoucher)) return {};
  const std::uint8_t choice = At8(message, 8);
  std::uint8_t kind = choice;
  if (id != kPsGridVoucher) kind = choice >= 1 && choice <= 8 ? kPsPickKinds[choice - 1] : 0;
  if (kind < 1 || kind > 10) {
    world_.Send(client, World_SteedPrize(2, 2));
    return "voucher pick refused";
  }
  world_.Send(client, World_UseConfirmed(id, b2, b3, b4, slot));
  world_.Send(client, World_SteedPrize(1, kind));
  return "voucher " + std::to_string(id) + " gave kind " + std::to_string(kind);
}

void PracticeSteeds::EndFight(int client, Rider& r) {
  if (r.fighting == 0) return;
  r.fighting = 0;
  if (const PracticeWorld::Player* p = world_.FindPlayer(client))
    world_.Broadcast(World_SteedFightEnds(p->number), -1, p->map);
}

// The fodder's use: confirmed (the client takes the piece itself), and the steed's hit points rise.
std::string PracticeSteeds::Fodder(int client, Rider& r, const std::string& message) {
  if (message.size() < 8 || At8(message, 0) != 19 || At8(message, 1) != 1 || At16(message, 2) != kFodder) return {};
  if (!r.brought || r.boarded) return "the fodder without a steed: refused";
  world_.Send(client, World_UseConfirmed(kFodder, At8(message, 4), At8(message, 5), At8(message, 6), At8(message, 7)));
  SteedRecordSpec& s = r.record;
  s.hp = static_cast<std::uint16_t>(std::min<int>(s.hpMax, s.hp + kFodderHeal));
  ByteWriter o;
  o.U8(4);
  o.U16(s.hp);
  o.U16(s.hpMax);
  world_.Send(client, World_SteedUpdates(1, o.TakeString()));
  return "the steed ate its fodder: " + std::to_string(s.hp) + " hit points";
}

// The stable's keeping: 73/3/1 boards the steed, 73/1/1 asks for the steeds to claim, 73/3/2
// claims one.
std::string PracticeSteeds::Keeping(int client, Rider& r, const std::string& message) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  if (IsRequest(message, 3) && At8(message, 2) == 1) {
    if (r.boarded || r.riding) {
      world_.Send(client, World_SteedKeepingResult(1, 2));
      return "no steed to board";
    }
    EndFight(client, r);
    r.boarded = true;
    world_.Send(client, World_SteedKeepingResult(1, 1));
    world_.Broadcast(World_SteedGone(p.number), -1, p.map);
    return "the steed boarded at the stable";
  }
  if (IsRequest(message, 1) && At8(message, 2) == 1) {
    world_.Send(client, World_SteedsToClaim(r.boarded ? std::vector{r.record} : std::vector<SteedRecordSpec>{}));
    return r.boarded ? "the boarded steed listed" : "no steed to claim";
  }
  if (IsRequest(message, 3) && At8(message, 2) == 2) {
    if (!r.boarded) {
      world_.Send(client, World_SteedKeepingResult(2, 2));
      return "no steed to claim";
    }
    r.boarded = false;
    world_.Send(client, World_SteedKeepingResult(2, 1));
    world_.Send(client, World_OwnSteed(r.record));
    return "the steed claimed";
  }
  return {};
}

void PracticeSteeds::Step(std::uint32_t now) {
  for (auto& [client, r] : riders_) {
    if (!r.brought && static_cast<std::int32_t>(now - r.bringAt) >= 0) Bring(client, r);
    if (r.fighting == 0 || static_cast<std::int32_t>(now - r.nextStrike) < 0) continue;
    r.nextStrike = now + kStrikePeriod;
    const std::uint16_t key = r.fighting;
    const std::string line = world_.SteedStrike(client, key, 0);
    world_.notes_.emplace_back(client, "the steed strikes: " + line);
    const PracticeWorld::Monster* m = world_.FindMonster(key);
    if (!m || !m->alive) EndFight(client, r);
  }
}

// The world's side of a steed's blow: like a player's strike, by the steed and a little harder.
std::string PracticeWorld::SteedStrike(int client, std::uint16_t key, std::uint32_t bonus) {
  Monster* m = FindMonster(key);
  const Player* p = FindPlayer(client);
  if (!m || !m->alive || !p) return "no such monster";
  const std::uint32_t damage = std::min(m->hp, 14 + bonus + Below(10));
  m->hp -= damage;
  Broadcast(World_NpcHitBySteed(key, static_cast<std::uint16_t>(damage), m->hp, m->maxHp, p->number), -1, m->map);
  if (m->hp > 0) return std::to_string(damage) + " damage, " + std::to_string(m->hp) + " left";
  m->alive = false;
  m->target = 0;
  m->respawnAt = now_ + kRespawnDelay;
  const std::uint16_t keys[] = {key};
  Broadcast(World_NpcsDie(keys), -1, m->map);
  return std::to_string(damage) + " damage, killed";
}

}  // namespace qel::test
