// The practice world's line-up pages: the war's line-up of four members of the practice militia,
// the members to choose generals from, and the militia's horses.
#include <array>

#include "common/byte_io.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"
#include "support/practice_war_prep.h"

namespace qel::test {

namespace practice_lineup {
namespace {

constexpr std::int32_t kWarCode = 101;
constexpr std::int32_t kProductionCode = 71;

struct Member {
  const char* name;
  std::uint8_t job, level, rank;
};
// 關羽 張飛 趙雲 黃忠 (the line-up), 馬超 魏延 (members not yet in it).
constexpr std::array<Member, 6> kMembers = {{{"\xC3\xF6\xA6\xD0", 1, 45, 2},
                                             {"\xB1i\xAD\xB8", 1, 38, 0},
                                             {"\xBB\xAF\xB6\xB3", 3, 32, 0},
                                             {"\xB6\xC0\xA9\xBE", 5, 28, 0},
                                             {"\xB0\xA8\xB6W", 1, 40, 0},
                                             {"\xC3Q\xA9\xB5", 3, 25, 0}}};
constexpr std::size_t kInLineup = 4;
constexpr std::uint16_t kCapacity = 7000;
constexpr const char* kFaction = "\xBAt\xAAZ\xB0\xF3";  // 演武堂

void Str8(ByteWriter& w, std::string_view text) {
  w.U8(static_cast<std::uint8_t>(text.size()));
  w.Append(text);
}

void Items(ByteWriter& w) {
  for (int i = 0; i < 3; ++i) {
    w.U16(0);
    w.Zeros(3);
  }
}

constexpr std::uint32_t kInk = 0xF0E0B0, kFace = 0x7A4A20, kLight = 0xE8CC80, kRim = 0x8C6A3A, kWell = 0x1E1812,
                        kGrey = 0x5A585C;

// A button of three frames side by side: raised, pressed, greyed.
Bytes Button(int w, int h, std::string_view label, std::uint32_t face = kFace) {
  DemoCanvas c(3 * w, h, kWell);
  const std::uint32_t faces[3] = {face, kLight, kGrey};
  for (int f = 0; f < 3; ++f) {
    const int x = f * w;
    c.Fill(x, 0, x + w, h, faces[f]);
    c.Frame(x, 0, x + w, h, kRim);
    c.Label(label, x + w / 2 + (f == 1), h / 2 + (f == 1), 1, f == 1 ? 0x301808 : kInk);
  }
  return c.Pic565();
}

Bytes Panel(int w, int h, std::uint32_t fill, std::string_view label = {}) {
  DemoCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, kRim);
  if (!label.empty()) c.Label(label, w / 2, h / 2, 1, kInk);
  return c.Pic565();
}

}  // namespace
}  // namespace practice_lineup

std::vector<std::pair<std::string, Bytes>> PracticeLineup_InstallFiles() {
  using namespace practice_lineup;
  MrgWriter w;
  w.Add("BtnBlank92x22", Button(46, 22, ""));
  w.Add("BtnBlank80x22", Button(40, 22, ""));
  w.Add("btn_NO1", Button(38, 22, "NO"));
  w.Add("btn_YES1", Button(38, 22, "YES"));
  w.Add("btn_Max", Button(38, 22, "MAX"));
  w.Add("btnSupport", Button(56, 30, "HELP"));
  w.Add("BtnDispatchTroop", Button(56, 30, "SEND"));
  w.Add("btnPopDn", Button(13, 16, "V"));
  w.Add("827Bottom1", Panel(5, 16, kRim));
  w.Add("827RedBar1", Panel(97, 16, 0xB02818));
  w.Add("827Handle1", Panel(21, 16, kLight));
  for (const char* gb : {"", "_GB"}) {
    const std::string suffix(gb);
    w.Add("Tag13" + suffix, Panel(70, 18, 0x4A3A28, "SOLDIERS"));
    w.Add("b_W_Number" + suffix, Panel(50, 30, 0x4A3A28, "NUMBER"));
    w.Add("b_W_ArmyResource" + suffix, Panel(50, 30, 0x4A3A28, "FUNDS"));
    w.Add("PatchTeamUp2" + suffix, Panel(50, 30, 0x4A3A28, "RATIONS"));
    w.Add("PatchTeamUp1" + suffix, Panel(50, 30, 0x4A3A28, "MEDIC"));
  }
  w.Add("Tag19", Panel(60, 24, 0xB04828, "ATTACK"));
  w.Add("Tag20", Panel(60, 24, 0xB04828, "ATTACK"));
  w.Add("Tag18", Panel(60, 24, 0x3858A0, "DEFEND"));
  w.Add("Tag14", Panel(70, 18, 0x4A3A28, "GENERALS"));
  w.Add("fieldsTeamUp1", Panel(220, 240, 0x2A2018));
  w.Add("fieldsTeamUp2", Panel(167, 240, kWell));
  w.Add("dispatch_troops02", Panel(430, 24, 0x5A3A20));
  w.Add("dispatch_troops04", Panel(150, 90, 0x3A2E22));
  w.Add("DeclareWarField2", Panel(178, 16, 0x5A3A20));
  w.Add("DeclareWarFieldStrip", Panel(454, 20, 0x5A3A20));
  w.Add("FieldTeamUp1", Panel(36, 20, kWell));
  w.Add("New_b_StoreMenu", Panel(210, 150, 0x2A2018));
  w.Add("New_b_SoreMenuUse", [] {
    DemoCanvas c(214, 154, 0x0000FF);  // see-through inside
    c.Frame(0, 0, 214, 154, 0xFFE060);
    c.Frame(1, 1, 213, 153, 0xFFE060);
    return c.Pic565();
  }());
  w.Add("TabControlTag", Panel(36, 20, 0x5A4630));
  return {{"pic/warprep03.mrg", w.SortByName().Build()}};
}

WorldMessage PracticeWarPrep::LineupOpening(std::uint8_t city) {
  using namespace practice_lineup;
  ByteWriter w;
  w.U8(3);
  w.U8(1);
  w.U8(1);
  Str8(w, kFaction);
  Str8(w, kFaction);
  Str8(w, "");
  w.U8(1);  // the main attacker
  w.U8(city);
  w.U8(0);
  w.U8(50);  // general limit
  w.U32(2000000);  // funds, rations and medicine available
  w.U32(3000000);
  w.U32(500000);
  w.U32(0);  // assigned
  w.U32(0);
  w.U32(0);
  w.U32(static_cast<std::uint32_t>(kPracticeSoldiers));
  w.U16(4);  // officers
  w.U16(2);  // talents
  w.U8(static_cast<std::uint8_t>(kInLineup));
  for (std::size_t i = 0; i < kInLineup; ++i) {
    const Member& m = kMembers[i];
    w.U8(4);  // officer
    w.U8(1);
    w.U32(kFirstGeneral + static_cast<std::uint32_t>(i));
    Str8(w, m.name);
    w.U8(m.job);
    w.U8(m.level);
    w.U16(kCapacity);
    w.U8(1);
    w.U16(0);
    w.U8(0);
    Items(w);
    w.U8(0);  // no troops yet
  }
  return {kWarCode, w.TakeString()};
}

WorldMessage PracticeWarPrep::MemberGenerals() {
  using namespace practice_lineup;
  ByteWriter w;
  w.U8(3);
  w.U8(4);
  w.U16(static_cast<std::uint16_t>(kMembers.size()));
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    const Member& m = kMembers[i];
    w.U8(1);
    w.U32(kFirstGeneral + static_cast<std::uint32_t>(i));
    Str8(w, m.name);
    w.U8(m.rank);
    w.U8(m.job);
    w.U8(m.level);
    w.U16(kCapacity);
    w.U16(0);
    w.U8(0);
    Items(w);
    w.U8(0);
  }
  return {kWarCode, w.TakeString()};
}

WorldMessage PracticeWarPrep::Horses() {
  ByteWriter w;
  w.U8(12);
  w.U32(static_cast<std::uint32_t>(kPracticeHorses));
  return {practice_lineup::kProductionCode, w.TakeString()};
}

std::string PracticeWarPrep::LineupPages(int client, const Side& side, const std::string& message) {
  switch (static_cast<std::uint8_t>(message[2])) {
    case 1: {
      // The war of the pending declaration, or Ji (3) when none is pending.
      send_(client, LineupOpening(side.declaredOn != 0 ? side.declaredOn : 3));
      return "line-up of the war sent";
    }
    case 5:
      send_(client, MemberGenerals());
      return "member generals listed";
    case 10:
      return "war preparation opened";
    default:
      return {};
  }
}

}  // namespace qel::test
