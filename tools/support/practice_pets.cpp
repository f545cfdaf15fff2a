#include "support/practice_pets.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

// 白龍駒
constexpr const char* kPpBreed128 = "\xA5\xD5\xC0s\xBEs";
// 棗紅馬
constexpr const char* kPpBreed127 = "\xB4\xC7\xAC\xF5\xB0\xA8";
// 青驄馬
constexpr const char* kPpBreed115 = "\xAB" "C\xF6{\xB0\xA8";
// 小白駒
constexpr const char* kPpBreed18 = "\xA4p\xA5\xD5\xBEs";
// 小紅駒
constexpr const char* kPpBreed17 = "\xA4p\xAC\xF5\xBEs";
// 毛色雪白的駿馬，性情溫和，親近主人，\r穿上戰甲之後可以騎乘。
constexpr const char* kPpDesc128 = "\xA4\xF2\xA6\xE2\xB3\xB7\xA5\xD5\xAA\xBA\xC2@\xB0\xA8\xA1" "A\xA9\xCA\xB1\xA1\xB7\xC5\xA9M\xA1" "A\xBF\xCB\xAA\xF1\xA5" "D\xA4H\xA1" "A\x0D\xAC\xEF\xA4W\xBE\xD4\xA5\xD2\xA4\xA7\xAB\xE1\xA5i\xA5H\xC3M\xAD\xBC\xA1" "C";
// 毛色棗紅的壯馬，耐力極佳，善於長途奔走。
constexpr const char* kPpDesc127 = "\xA4\xF2\xA6\xE2\xB4\xC7\xAC\xF5\xAA\xBA\xA7\xA7\xB0\xA8\xA1" "A\xAD@\xA4O\xB7\xA5\xA8\xCE\xA1" "A\xB5\xBD\xA9\xF3\xAA\xF8\xB3~\xA9" "b\xA8\xAB\xA1" "C";
// 青白相間的快馬，爆發力強，喜歡在草原上奔跑。
constexpr const char* kPpDesc115 = "\xAB" "C\xA5\xD5\xAC\xDB\xB6\xA1\xAA\xBA\xA7\xD6\xB0\xA8\xA1" "A\xC3z\xB5o\xA4O\xB1j\xA1" "A\xB3\xDF\xC5w\xA6" "b\xAF\xF3\xAD\xEC\xA4W\xA9" "b\xB6]\xA1" "C";
// 剛出生不久的小馬，還不能騎乘，需要細心照料。
constexpr const char* kPpDesc18 = "\xAD\xE8\xA5X\xA5\xCD\xA4\xA3\xA4[\xAA\xBA\xA4p\xB0\xA8\xA1" "A\xC1\xD9\xA4\xA3\xAF\xE0\xC3M\xAD\xBC\xA1" "A\xBB\xDD\xADn\xB2\xD3\xA4\xDF\xB7\xD3\xAE\xC6\xA1" "C";
// 活潑好動的小紅馬，最愛吃新鮮的青草。
constexpr const char* kPpDesc17 = "\xAC\xA1\xBC\xE2\xA6n\xB0\xCA\xAA\xBA\xA4p\xAC\xF5\xB0\xA8\xA1" "A\xB3\xCC\xB7R\xA6Y\xB7s\xC2" "A\xAA\xBA\xAB" "C\xAF\xF3\xA1" "C";
// 小雪
constexpr const char* kPpPetName = "\xA4p\xB3\xB7";

constexpr int kPpEntries = 250;

void PpShortString(ByteWriter& o, const std::string& text, std::size_t width) {
  const std::size_t n = std::min(text.size(), width);
  o.U8(static_cast<std::uint8_t>(n));
  o.Append(std::string_view(text).substr(0, n));
  for (std::size_t i = n; i < width; ++i) o.U8(0);
}

void PpBody(ByteWriter& o, const PetRecordSpec& p) {
  o.U8(p.extra3);
  o.U16(p.extra4);
  o.U16(p.age);
  o.U8(p.stageSex);
  o.U8(p.excellence);
  o.U32(p.growth);
  for (std::uint8_t b : p.abilities) o.U8(b);
  o.U16(p.life);
  for (std::uint8_t b : {p.stamina, p.staminaMax, p.satiety, p.intimacy, p.fatigue, p.mood, p.points, p.condition,
                         p.extra5})
    o.U8(b);
}

// The work answers (code 9): the workshop's rent and its rest.
constexpr std::int32_t kWorkMessages = 9;

WorldMessage PpMessage(std::int32_t code, std::uint8_t sub, ByteWriter& body) {
  ByteWriter out;
  out.U8(sub);
  out.Append(body.TakeString());
  return {code, out.TakeString()};
}

std::uint8_t PpAt8(const std::string& m, std::size_t i) { return i < m.size() ? static_cast<std::uint8_t>(m[i]) : 0; }
std::uint16_t PpAt16(const std::string& m, std::size_t i) {
  return static_cast<std::uint16_t>(PpAt8(m, i) | PpAt8(m, i + 1) << 8);
}
std::uint8_t PpUp(std::uint8_t v, int by, int limit) { return static_cast<std::uint8_t>(std::clamp(v + by, 0, limit)); }

constexpr std::uint32_t kPpKey = 0x0000FF;  // the colour key: 31 in 5-6-5
constexpr std::uint32_t kPpInside = 0x2A2434;
constexpr std::uint32_t kPpBronze = 0x966E3C;
constexpr std::uint32_t kPpGold = 0xE6C878;
constexpr std::uint32_t kPpText = 0xFFF8E0;
constexpr std::uint32_t kPpField = 0x100E14;

DemoCanvas PpCanvas(int w, int h, std::string_view title) {
  DemoCanvas c(w, h, kPpInside);
  c.Frame(0, 0, w, h, kPpBronze);
  c.Frame(2, 2, w - 2, h - 2, kPpBronze);
  if (!title.empty()) c.Label(title, w / 2, 12, 1, kPpGold);
  return c;
}

Bytes PpPanel(int w, int h, std::string_view title) { return PpCanvas(w, h, title).Pic565(); }

Bytes PpField(int w, int h, std::string_view label) {
  DemoCanvas c(w, h, kPpField);
  c.Frame(0, 0, w, h, kPpBronze);
  if (!label.empty()) c.Label(label, w / 2, h / 2, 1, kPpGold);
  return c.Pic565();
}

// Two frames side by side, raised then pressed.
Bytes PpButton(int w, int h, std::string_view label, std::uint32_t face) {
  DemoCanvas c(2 * w, h, kPpKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + 1, 0, x0 + w - 1, h, f == 0 ? face : kPpGold);
    c.Fill(x0, 1, x0 + w, h - 1, f == 0 ? face : kPpGold);
    c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, kPpBronze);
    c.Label(label, x0 + w / 2 + f, h / 2 + f, 1, f == 0 ? kPpText : 0x3C1E0A);
  }
  return c.Pic565();
}

Bytes PpRail(int w, int h) {
  DemoCanvas c(w, h, kPpField);
  c.Frame(0, 0, w, h, 0x5A4630);
  return c.Pic565();
}

// The attribute names, each on a dark tag of its own: the gold reads on the pale form they stand on.
Bytes PpAttributeNames() {
  DemoCanvas c(56, 120, kPpKey);
  const char* names[] = {"學習", "爆發", "奔跑", "耐力", "體力"};
  for (int i = 0; i < 5; ++i) {
    c.Fill(0, 3 + 24 * i, 56, 20 + 24 * i, kPpField);
    c.Label(Utf8ToBig5(names[i]), 28, 11 + 24 * i, 1, kPpGold);
  }
  return c.Pic565();
}

// The pet window and the attribute-point form.
Bytes PpPetWindowPictures() {
  MrgWriter w;
  {
    // Shared by the pet keeper, the lottery, the ensign editor and the GM menu, so it is laid out
    // as one window of its own: a broad bronze rail across the top, of the frame's own tone, where
    // the GM menu writes its dark-blue title (0x0015) and the lottery its cyan header (0x07FF),
    // both at 3 : 1, and one pale page below it, from the pet keeper's portrait and status frames
    // down to the foot of its description (y 341) and the GM menu's rows (to y 346), on which the
    // menus' red and blue rows, the pet's state in dark ink and the lottery's rows read, and right
    // to x 437, past the lottery's prize chooser (325, 106, with its drop button to x 435), and
    // left to the inner rim (the editor's grid frame stands at x 30, the pet keeper's portrait at
    // 32: a strip of another tone left of them would look like a panel out of place); the
    // pet keeper's white running notice (y 350) stands on the band below it. It carries no
    // caption and no other feature: each window lays its own frames and plates on it. The rail
    // is the page's own head row, as wide as the page and framed with it (the lottery's column
    // heads stand over its columns there), not a title bar across the window.
    DemoCanvas c = PpCanvas(442, 402, "");
    c.Fill(4, 6, 437, 32, 0x9C7650);
    c.Fill(4, 32, 437, 348, 0xF8F4E8);
    c.Frame(4, 6, 437, 348, kPpBronze);
    c.Fill(4, 31, 437, 32, kPpBronze);
    // Below the page the lottery writes its chosen prize's description in near-black (30, 347, 305
    // wide) where the pet keeper runs its white notice (37, 350) and the GM menu its last row,
    // 23, in pure blue (25, 350): a light bronze band under all three, of a tone between white
    // and that blue, where the white reads at 3 : 1 and the blue all but (2.9 : 1). The band runs
    // down to the inner frame, so the window's foot shows no dark strip under it.
    c.Fill(4, 348, 438, 398, 0xB48E58);
    // The GM menu's row 3 alone is written in green (at (25, 50), to x 115 and y 70) among its blue
    // and red rows: a bronze tag of the rim's tone under it, where the green reads at 3 : 1. The
    // pet keeper's portrait frame (32, 28) and the lottery's first row (25, 30) lie over it, and
    // the banner editor's board (30, 20) all but its first columns.
    c.Fill(25, 50, 115, 70, kPpBronze);
    w.Add("petForm", c.Pic565());
  }
  {
    // The portrait frame: a dark plate at its top on which the pet keeper writes the pet's name in
    // white (92, 32, 80 wide), and under it a stall of a slate tone, not the page's white: the
    // pets stand there in their own coats, white ones among them, and a white pony on the page's
    // paper would be a faint sketch.
    DemoCanvas frame(190, 150, kPpKey);
    frame.Fill(2, 27, 188, 148, 0x7A8A9A);
    frame.Frame(0, 0, 190, 150, kPpBronze);
    frame.Frame(1, 1, 189, 149, kPpGold);
    frame.Fill(2, 2, 188, 26, kPpInside);
    frame.Fill(2, 26, 188, 27, kPpBronze);
    w.Add("PetPicFrame", frame.Pic565());
  }
  const char* care[] = {"命名", "遊玩", "食物", "玩具", "禮物", "藥品", "餵食", "放生", "點數", "", "配種"};
  // A simplified-Chinese system asks for the pictures with words under their names ending in "s",
  // in its own characters.
  for (const char* set : {"", "s"}) {
    const SimplifiedLettering lettering(*set != '\0');
    for (int i = 0; i < 11; ++i)
      if (*care[i]) w.Add("Petbtn" + std::to_string(i + 1) + set, PpButton(87, 28, Utf8ToBig5(care[i]), 0x5A3C28));
    w.Add(std::string("btnMoneyCarried") + set, PpField(70, 22, Utf8ToBig5("金錢")));
    w.Add(std::string("BtnHorsePrice") + set, PpField(70, 22, Utf8ToBig5("價格")));
    w.Add(std::string("BtnCarePrice") + set, PpField(70, 22, Utf8ToBig5("費用")));
    w.Add(std::string("ptProperty") + set, PpAttributeNames());
    w.Add(std::string("TradePrice") + set, PpField(70, 22, Utf8ToBig5("價格")));
  }
  {
    // A sunken field lit from the lower right: its top and left edges are the field's own dark, as
    // the cave chooser writes its values from the field's very first column and row.
    DemoCanvas field(64, 22, kPpField);
    field.Fill(0, 21, 64, 22, kPpBronze);
    field.Fill(63, 0, 64, 22, kPpBronze);
    w.Add("FieldTeamUp3", field.Pic565());
  }
  w.Add("417barlft", PpButton(10, 10, "<", kPpBronze));
  w.Add("417barrgt", PpButton(10, 10, ">", kPpBronze));
  w.Add("Rail_H_187", PpRail(187, 17));
  w.Add("Rail_V_150", PpRail(10, 150));
  {
    // The pet's state is written on it in dark ink and the running notice crosses its foot in
    // white: a mid bronze inside, where both read. No caption: the state's first row stands five
    // pixels below its top edge.
    DemoCanvas status(188, 353, 0x7C6646);
    status.Frame(0, 0, 188, 353, kPpBronze);
    status.Frame(2, 2, 186, 351, kPpBronze);
    w.Add("statusField", status.Pic565());
  }
  {
    // The open memo frame serves boxes 160, 172 and 190 wide, each showing its left part: a right
    // rim at 160 and at 172 closes the narrower two; in the wider boxes these rims fence the strip
    // where their scroll rail stands (from x 159 of the frame). The 190-wide box (the steed
    // trade's status) has its rail there too and nothing right of it: it closes at 172 as well,
    // and its last columns see through to the page (a third rim there showed an empty column
    // beside the rail, framed twice). The rims are one pixel: the memos in these boxes write their
    // lines from four pixels inside the box's left edge, clear of a single line.
    DemoCanvas memo(190, 176, kPpKey);
    for (const int width : {172, 160}) memo.Frame(0, 0, width, 176, kPpBronze);
    w.Add("MemoField_1", memo.Pic565());
  }
  {
    // A solid field: the teleport bookmarks stand on it (light heading words) and the race's
    // description is written on it in dark ink; both read on its mid bronze.
    DemoCanvas memo(382, 104, 0x7C6646);
    memo.Frame(0, 0, 382, 104, kPpBronze);
    memo.Frame(1, 1, 381, 103, kPpGold);
    w.Add("MemoField_2", memo.Pic565());
  }
  // The point form's remaining box: its right-aligned count ends at x 52 of it (the label is 50
  // wide from 2 in), clear of the rim; the lottery's count editor is as wide.
  w.Add("EditField2", PpField(56, 22, ""));
  w.Add("EditField5", PpField(34, 22, ""));
  w.Add("AddPtBtn", PpButton(22, 20, "+", 0x3C7040));
  // The scroll thumbs, 16 x 7 lying and 7 x 16 standing: their ends (the halves of "rect_H9" and
  // "rect_V9", drawn at the thumb's two ends) and the middle piece a longer thumb stretches
  // ("Bar_H9", "Bar_V9", as long as any track).
  const auto thumb = [](int w, int h, bool ends) {
    DemoCanvas c(w, h, kPpGold);
    if (ends) {
      c.Frame(0, 0, w, h, kPpBronze);
    } else if (w > h) {
      c.Fill(0, 0, w, 1, kPpBronze);
      c.Fill(0, h - 1, w, h, kPpBronze);
    } else {
      c.Fill(0, 0, 1, h, kPpBronze);
      c.Fill(w - 1, 0, w, h, kPpBronze);
    }
    return c.Pic565();
  };
  w.Add("rect_H9", thumb(16, 7, true));
  w.Add("rect_V9", thumb(7, 16, true));
  w.Add("Bar_H9", thumb(400, 7, false));
  w.Add("Bar_V9", thumb(7, 400, false));
  // The ranch: the board's five kinds of cells with their odds, the runners, the labels and digits.
  w.Add("horsetrain1", PpPanel(380, 350, Utf8ToBig5("牧場")));
  const std::pair<const char*, std::uint32_t> kinds[] = {{"21", 0x3C6E3C}, {"31", 0x3C3C8C}, {"41", 0x8C6E28},
                                                         {"51", 0x8C2828}, {"61", 0x505050}};
  const char* odds[] = {"x4", "x6", "x3", "x12", "x2"};
  for (std::size_t i = 0; i < 5; ++i) {
    DemoCanvas c(55, 30, kinds[i].second);
    c.Frame(0, 0, 55, 30, kPpGold);
    c.Label(odds[i], 27, 15, 1, kPpText);
    w.Add(std::string("horsetrain") + kinds[i].first, c.Pic565());
    if (i == 4) w.Add("horsetrain61s", c.Pic565());
  }
  for (const auto& [name, colour] : {std::pair{"horsetrain_red", 0xE03020u}, std::pair{"horsetrain_yellow", 0xF0D020u}}) {
    DemoCanvas c(55, 30, kPpKey);
    c.Frame(0, 0, 55, 30, colour);
    c.Frame(1, 1, 54, 29, colour);
    c.Frame(2, 2, 53, 28, colour);
    w.Add(name, c.Pic565());
  }
  w.Add("84x18Label", PpField(84, 18, ""));
  for (int d = 0; d < 10; ++d) {
    DemoCanvas c(12, 16, kPpKey);
    c.Label(std::to_string(d), 6, 8, 2, kPpGold);
    w.Add("bn" + std::to_string(d), c.Pic565());
  }
  return w.SortByName().Build();
}

}  // namespace

std::string PetRecordFileBytes(const PetRecordSpec& p) {
  ByteWriter o;
  o.U16(p.key);
  o.U8(p.extra1);
  o.U8(p.extra2);
  PpShortString(o, p.nickname, 16);
  PpBody(o, p);
  o.U8(0);
  return o.TakeString();
}

std::string PetRecordWireBytes(const PetRecordSpec& p) {
  ByteWriter o;
  o.U16(p.key);
  o.U8(p.extra1);
  o.U8(p.extra2);
  o.U8(static_cast<std::uint8_t>(p.nickname.size()));
  o.Append(p.nickname);
  PpBody(o, p);
  return o.TakeString();
}

Bytes PetDataFile(const std::vector<PetRecordSpec>& records) {
  ByteWriter o;
  for (int i = 0; i < kPpEntries; ++i)
    o.Append(PetRecordFileBytes(i < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i)] : PetRecordSpec{}));
  const std::string s = o.TakeString();
  return Bytes(s.begin(), s.end());
}

Bytes PetInfoFile(const std::vector<PetInfoSpec>& entries) {
  ByteWriter o;
  for (int i = 0; i < kPpEntries; ++i) {
    const PetInfoSpec e = i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)] : PetInfoSpec{};
    o.U16(e.key);
    PpShortString(o, e.name, 16);
    PpShortString(o, e.description, 250);
  }
  const std::string s = o.TakeString();
  return Bytes(s.begin(), s.end());
}

std::vector<PetInfoSpec> PracticePets_Breeds() {
  // A key is the pony's figure: its last digit the coat, the digits before it the body (1 a foal,
  // 11 and 12 the two rows of grown ponies).
  return {{128, kPpBreed128, kPpDesc128}, {127, kPpBreed127, kPpDesc127}, {115, kPpBreed115, kPpDesc115},
          {18, kPpBreed18, kPpDesc18},    {17, kPpBreed17, kPpDesc17}};
}

std::vector<PetRecordSpec> PracticePets_Records() {
  std::vector<PetRecordSpec> out;
  for (const PetInfoSpec& b : PracticePets_Breeds()) {
    PetRecordSpec p;
    p.key = b.key;
    const bool grown = b.key >= 100;
    p.age = grown ? 120 : 0;
    p.stageSex = grown ? 2 : 0;
    p.excellence = 3;
    p.growth = grown ? 800 : 20;
    p.abilities = {20, 30, 40, 47, 60, 60, 80, 90};
    p.life = 70;
    p.stamina = 80;
    p.staminaMax = 100;
    p.satiety = 60;
    p.intimacy = 60;
    p.fatigue = 20;
    p.mood = 18;
    p.points = 5;
    out.push_back(p);
  }
  return out;
}

PetRecordSpec PracticePets::DemoPony() {
  PetRecordSpec p = PracticePets_Records().front();
  p.nickname = kPpPetName;
  return p;
}

std::vector<std::pair<std::string, Bytes>> PracticePets_InstallFiles() {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(PracticePets::kRanchMap));
  char workshop[16];
  std::snprintf(workshop, sizeof workshop, "%.5d", static_cast<int>(PracticePets::kWorkshopMap));
  return {{"dat/Pets.Pdat", PetDataFile(PracticePets_Records())},
          {"dat/pets.PInfo", PetInfoFile(PracticePets_Breeds())},
          {"Map/ranch.mrg", MrgWriter().Add(entry, DemoMap_RanchEntry()).Build()},
          {"Map/workshop.mrg", MrgWriter().Add(workshop, DemoMap_FlooredEntry()).Build()},
          {"pic/pets01.mrg", PpPetWindowPictures()}};
}

WorldMessage World_OwnPet(const PetRecordSpec& pet) {
  ByteWriter o;
  o.Append(PetRecordWireBytes(pet));
  return PpMessage(pet_code::kPets, 3, o);
}

WorldMessage World_PetComesOut(std::uint32_t number, std::uint16_t key, std::uint8_t stage) {
  ByteWriter o;
  o.U32(number);
  o.U16(key);
  o.U8(stage);
  return PpMessage(pet_code::kPets, 15, o);
}

WorldMessage World_PetName(std::uint32_t number, const std::string& name) {
  ByteWriter o;
  o.U32(number);
  o.U8(static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 255)));
  o.Append(std::string_view(name).substr(0, 255));
  return PpMessage(pet_code::kPets, 38, o);
}

WorldMessage World_PetPutAway(std::uint32_t number, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U8(speed);
  return PpMessage(pet_code::kPets, 14, o);
}

WorldMessage World_PetRides(std::uint32_t number, std::uint16_t key, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U16(key);
  o.U8(speed);
  return PpMessage(pet_code::kRide, 2, o);
}

WorldMessage World_PetDismounts(std::uint32_t number, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U8(speed);
  return PpMessage(pet_code::kRide, 3, o);
}

const PetRecordSpec* PracticePets::Pet(int client) const {
  const auto it = owners_.find(client);
  return it == owners_.end() || !it->second.hasPet ? nullptr : &it->second.pet;
}

bool PracticePets::Riding(int client) const {
  const auto it = owners_.find(client);
  return it != owners_.end() && it->second.riding;
}

bool PracticePets::TakeUp(int client) {
  const auto it = owners_.find(client);
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (it == owners_.end() || !it->second.hasPet || !p) return false;
  if (!it->second.riding) {
    it->second.riding = true;
    world_.Broadcast(World_PetRides(p->number, it->second.pet.key, kRideSpeed), -1, p->map);
  }
  return true;
}

void PracticePets::ComeOut(int client, const Owner& o) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p || !o.hasPet || o.riding || p->map != kRanchMap) return;
  // The owner and everybody else on the ranch see the pony come out, named.
  for (const WorldMessage& m : {World_PetComesOut(p->number, o.pet.key, o.pet.stageSex), World_PetName(p->number, o.pet.nickname)}) {
    world_.Send(client, m);
    world_.Broadcast(m, client, p->map);
  }
}

void PracticePets::Placed(int client, std::uint16_t map, bool first) {
  Owner& o = owners_[client];
  if (first) {
    o.pet = DemoPony();
    world_.Send(client, World_OwnPet(o.pet));
  }
  o.riding = false;
  if (map != kRanchMap) return;
  ComeOut(client, o);
  // The ponies already out on the ranch come into the newcomer's view.
  for (const auto& [other, owner] : owners_) {
    const PracticeWorld::Player* q = world_.FindPlayer(other);
    if (other == client || !q || !q->placed || q->map != kRanchMap || !owner.hasPet || owner.riding) continue;
    world_.Send(client, World_PetComesOut(q->number, owner.pet.key, owner.pet.stageSex));
    world_.Send(client, World_PetName(q->number, owner.pet.nickname));
  }
}

std::string PracticePets::Receive(int client, const std::string& message) {
  const auto it = owners_.find(client);
  if (it == owners_.end()) return {};
  if (const auto chat = World_ReadChat(message)) return Chat(client, it->second, chat->text);
  if (message.size() < 2) return {};
  if (PpAt8(message, 0) == pet_code::kPetTradeRequest) return PonyTrade(client, it->second, message);
  if (PpAt8(message, 0) != pet_code::kPetRequest && PpAt8(message, 0) != pet_code::kRideRequest) return {};
  return Request(client, it->second, message);
}

std::string PracticePets::Chat(int client, Owner& o, const std::string& word) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  ByteWriter b;
  if (word == kSellPonyWord || word == kBuyPonyWord) return PonyTradeChat(client, o, word);
  if (word == kRanchWord) {
    world_.MovePlayer(client, kRanchMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "to the ranch";
  }
  if (word == kVillageWord) {
    world_.MovePlayer(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "back to the village";
  }
  if (word == kRestWord) {
    if (p->map == kWorkshopMap) {
      world_.MovePlayer(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the workshop";
    }
    world_.MovePlayer(client, kWorkshopMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    // The day's rent is taken as paid; the rest costs nothing, so the money stays as it is.
    const PracticeTrade::Holding* h = world_.trade_.FindHolding(client);
    ByteWriter rented, rest;
    rented.U8(1);
    world_.Send(client, PpMessage(kWorkMessages, 22, rented));
    rest.U8(1);
    rest.U8(0);
    rest.I32(h ? h->money : 0);
    world_.Send(client, PpMessage(kWorkMessages, 17, rest));
    return "a rest in the workshop";
  }
  if (word == kStableWord) {
    for (const PetRecordSpec& r : PracticePets_Records()) {
      b.U16(r.key);
      b.U32(r.key >= 100 ? 3000 : 800);
    }
    world_.Send(client, PpMessage(pet_code::kPets, 1, b));
    return "the stable's ponies listed";
  }
  if (word == kAwayWord) {
    if (!o.hasPet) return "no pony to send away";
    world_.Send(client, PpMessage(pet_code::kPets, 24, b));
    o.hasPet = false;
    return "the pony sent away";
  }
  if (word == kBreedWord) {
    b.U8(1);
    for (std::uint16_t v : {o.power, o.fetal, o.points}) b.U16(v);
    world_.Send(client, PpMessage(pet_code::kPets, 35, b));
    return "the ranch's betting game";
  }
  if (word == kCallWord) {
    o.pet = DemoPony();
    o.hasPet = true;
    world_.Send(client, World_OwnPet(o.pet));
    ComeOut(client, o);
    return "the pony called back";
  }
  return {};
}

std::string PracticePets::PonyTradeChat(int client, Owner& o, const std::string& word) {
  const std::uint32_t trader = world_.trade_.TraderNumber();
  if (trader == 0) return {};
  ByteWriter b;
  if (word == kSellPonyWord) {
    if (!o.hasPet) return "no pony to sell";
    o.ponyTrade = 1;
    // The trader opens the trade as the buyer, offers his money and confirms.
    b.U8(2);
    b.U32(trader);
    world_.Send(client, {pet_code::kPetTrade, std::string(1, '\x03') + b.TakeString() + PetRecordWireBytes(o.pet)});
    ByteWriter offer, none;
    offer.I32(kTraderPays);
    world_.Send(client, PpMessage(pet_code::kPetTrade, 4, offer));
    world_.Send(client, PpMessage(pet_code::kPetTrade, 8, none));
    return "the trader offers " + std::to_string(kTraderPays) + " for the pony";
  }
  if (o.hasPet) return "pony purchase refused: a pony already";
  o.ponyTrade = 2;
  o.offered = 0;
  b.U32(trader);
  world_.Send(client, PpMessage(pet_code::kPetTrade, 2, b));
  return "the trader offers a pony";
}

std::string PracticePets::PonyTrade(int client, Owner& o, const std::string& m) {
  PracticeTrade::Holding* h = world_.trade_.FindHolding(client);
  const std::uint32_t trader = world_.trade_.TraderNumber();
  const std::uint8_t kind = PpAt8(m, 1);
  ByteWriter b;
  const auto end = [&](const char* line) {
    o.ponyTrade = 0;
    return std::string(line);
  };
  // The player chose the trader as the buyer of his pony.
  if (kind == 1 && trader != 0 && static_cast<std::uint32_t>(PpAt16(m, 2) | PpAt16(m, 4) << 16) == trader)
    return PonyTradeChat(client, o, kSellPonyWord);
  if (o.ponyTrade == 0 || !h) return kind >= 1 && kind <= 6 ? "pony trade message without a trade" : "";
  switch (kind) {
    case 2: {
      if (o.ponyTrade != 2) return "pony trade accepted out of turn";
      b.U8(1);
      b.U32(trader);
      b.U16(100);  // the trader's room for the player's goods
      b.U8(8);
      world_.Send(client, {pet_code::kPetTrade, std::string(1, '\x03') + b.TakeString() + PetRecordWireBytes(DemoPony())});
      return "pony trade opened: the player buys";
    }
    case 3:
      o.offered = static_cast<std::int32_t>(PpAt16(m, 2) | PpAt16(m, 4) << 16);
      return "pony trade offer: " + std::to_string(o.offered);
    case 4:
      if (o.ponyTrade == 1) {
        h->money += kTraderPays;
        o.hasPet = false;
        b.U8(2);
        b.I32(h->money);
        world_.Send(client, PpMessage(pet_code::kPetTrade, 6, b));
        return end("the pony sold to the trader");
      }
      if (o.offered < kPonyPrice || o.offered > h->money) {
        b.U8(1);
        world_.Send(client, PpMessage(pet_code::kPetTrade, 5, b));
        return end("pony trade cancelled: the offer is short");
      }
      h->money -= o.offered;
      o.pet = DemoPony();
      o.hasPet = true;
      b.U8(1);
      b.U16(o.pet.key);
      world_.Send(client, PpMessage(pet_code::kPetTrade, 6, b));
      world_.Send(client, World_OwnMoney(h->money));
      return end("the pony bought from the trader");
    case 5:
    case 6:
      b.U8(1);
      world_.Send(client, PpMessage(pet_code::kPetTrade, 5, b));
      return end("pony trade cancelled");
    default:
      return {};
  }
}

std::string PracticePets::Request(int client, Owner& o, const std::string& m) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  const std::uint8_t category = PpAt8(m, 0), sub = PpAt8(m, 1);
  ByteWriter b;
  if (category == pet_code::kRideRequest) {
    if (sub == 1 && o.hasPet && !o.riding && p.map == kRanchMap) {
      o.riding = true;
      world_.Broadcast(World_PetRides(p.number, o.pet.key, kRideSpeed));
      return "mounts the pony";
    }
    if (sub == 2 && o.riding) {
      o.riding = false;
      world_.Broadcast(World_PetDismounts(p.number, kFootSpeed));
      return "gets off the pony";
    }
    return {};
  }
  if (sub == 19) {  // the ranch's bets: the red runner stops on 21 (result 3), the yellow one on 41 (4)
    int staked = 0, won = 0;
    for (int i = 0; i < 5; ++i) staked += PpAt8(m, 2 + static_cast<std::size_t>(i));
    won = 4 * PpAt8(m, 4) + 3 * PpAt8(m, 5);
    o.power = static_cast<std::uint16_t>(std::max(0, o.power - staked + won / 2));
    o.points = static_cast<std::uint16_t>(std::min(2000, o.points + won));
    if (won > 0) o.fetal = static_cast<std::uint16_t>(std::min(100, o.fetal + 1));
    for (std::uint16_t v : {o.power, o.fetal, o.points}) b.U16(v);
    b.U8(3);
    b.U8(4);
    world_.Send(client, PpMessage(pet_code::kPets, 36, b));
    return "the ranch's runners run";
  }
  if (sub == 2) {  // buy a pony
    const std::uint16_t key = PpAt16(m, 2);
    if (o.hasPet) return "buy refused: a pony already";
    for (const PetRecordSpec& r : PracticePets_Records())
      if (r.key == key) {
        o.pet = r;
        o.hasPet = true;
        b.U16(key);
        world_.Send(client, PpMessage(pet_code::kPets, 2, b));
        ComeOut(client, o);
        return "bought pony " + std::to_string(key);
      }
    return "buy refused: no such pony";
  }
  if (!o.hasPet) return {};
  switch (sub) {
    case 3: {  // rename
      const std::size_t n = PpAt8(m, 2);
      o.pet.nickname = m.substr(3, n);
      b.U8(static_cast<std::uint8_t>(o.pet.nickname.size()));
      b.Append(o.pet.nickname);
      world_.Send(client, PpMessage(pet_code::kPets, 4, b));
      return "the pony renamed";
    }
    case 5:  // feed
      o.pet.stamina = PpUp(o.pet.stamina, 10, o.pet.staminaMax);
      o.pet.satiety = PpUp(o.pet.satiety, 15, 100);
      o.pet.fatigue = PpUp(o.pet.fatigue, 2, 255);
      b.U8(1);
      for (std::uint8_t v : {o.pet.stamina, o.pet.satiety, o.pet.fatigue}) b.U8(v);
      world_.Send(client, PpMessage(pet_code::kPets, 5, b));
      return "the pony fed";
    case 6:  // play
      o.pet.abilities[2] = PpUp(o.pet.abilities[2], 1, o.pet.abilities[6]);
      o.pet.mood = PpUp(o.pet.mood, 2, 25);
      o.pet.intimacy = PpUp(o.pet.intimacy, 3, 100);
      o.pet.fatigue = PpUp(o.pet.fatigue, 5, 255);
      b.U8(1);
      for (std::uint8_t v : {o.pet.abilities[2], o.pet.mood, o.pet.intimacy, o.pet.fatigue}) b.U8(v);
      world_.Send(client, PpMessage(pet_code::kPets, 6, b));
      return "played with the pony";
    case 9:  // abandon
    case 10:  // board
      b.U8(1);
      world_.Send(client, PpMessage(pet_code::kPets, sub == 9 ? 10 : 11, b));
      world_.Send(client, World_PetPutAway(p.number, kFootSpeed));
      world_.Broadcast(World_PetPutAway(p.number, kFootSpeed), client, p.map);
      o.hasPet = false;
      return sub == 9 ? "the pony abandoned" : "the pony boarded";
    case 14:  // the points to assign
      b.U8(o.pet.points);
      world_.Send(client, PpMessage(pet_code::kPets, 29, b));
      return "the pony's points asked";
    case 15: {  // the points assigned
      int left = o.pet.points;
      for (int i = 0; i < 5; ++i) {
        const int step = std::min<int>(PpAt8(m, 2 + static_cast<std::size_t>(i)), left);
        left -= step;
        std::uint8_t& v = i < 4 ? o.pet.abilities[static_cast<std::size_t>(i)] : o.pet.stamina;
        v = static_cast<std::uint8_t>(std::min(v + step, 255));
      }
      o.pet.points = static_cast<std::uint8_t>(left);
      world_.Send(client, World_OwnPet(o.pet));
      return "the pony's points assigned";
    }
    default: return {};
  }
}

}  // namespace qel::test
