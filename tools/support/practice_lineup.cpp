// The practice world's line-up pages: the war's line-up of four members of the practice militia
// (the first with an NPC general), the members to choose generals from, and the militia's horses.
#include <array>
#include <initializer_list>
#include <map>

#include "common/byte_io.h"
#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"
#include "support/practice_generals.h"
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
// 關羽 has the practice world's general 韓當 of the general table as his NPC general, who may take
// his fourth troop.
constexpr std::uint16_t kNpcGeneral = PracticeGenerals::kGeneralId;
std::uint16_t NpcGeneralOf(std::size_t member) { return member == 0 ? kNpcGeneral : 0; }
constexpr std::uint16_t kCapacity = 7000;
constexpr const char* kFaction = "\xBAt\xAAZ\xB0\xF3";  // 演武堂

// The militias the request page lists: three of the world's and an NPC militia.
struct Supporter {
  std::uint8_t kind;  // 1 a player's militia, 2 an NPC militia
  std::uint16_t id;
  const char* name;
  std::uint8_t city;
};
constexpr std::array<Supporter, 4> kSupporters = {{{1, 1, "\xAB" "C\xC0s\xB7|", 3},        // 青龍會, Ji
                                                   {1, 2, "\xA5\xD5\xAA\xEA\xB0\xF3", 7},  // 白虎堂, Ye
                                                   {1, 3, "\xA6\xB6\xB3\xB6\xC0\xE7", 34},  // 朱雀營, Chang'an
                                                   {2, 901, "\xB6\xC0\xA4y\xADx", 12}}};  // 黃巾軍

// The own troops of the personal line-up: 3,000 cavalry and 2,000 archers.
struct OwnTroop {
  std::uint8_t kind;
  std::uint16_t soldiers;
};
constexpr std::array<OwnTroop, 2> kOwnTroops = {{{1, 3000}, {3, 2000}}};
constexpr std::uint16_t kOwnCapacity = 6000;

void LineupStr8(ByteWriter& w, std::string_view text) {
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

// A side tag with the drop-down's field to its right: the tag (0..48) and the field (57..235,
// 7..23, that is 289..467 in the window).
Bytes SideTag(std::uint32_t face, std::string_view label) {
  DemoCanvas c(235, 24, 0x0000FF);
  c.Fill(0, 0, 48, 24, face);
  c.Frame(0, 0, 48, 24, kRim);
  c.Label(label, 24, 12, 1, kInk);
  c.Fill(55, 5, 235, 24, 0x5A3A20);
  c.Frame(55, 5, 235, 24, kRim);
  return c.Pic565();
}

// The captions of the line-up's two counts at (502, 80), one under the other, and the field of
// the second (573..657, 97..114); the first count's field is "84x18Label" (573, 82). The list's
// wood panel begins at y 114, so the two plates are 17 rows each and end where it begins.
Bytes CountTags() {
  DemoCanvas c(155, 34, 0x0000FF);
  const char* captions[] = {"士兵", "部將"};
  for (int i = 0; i < 2; ++i) {
    c.Fill(0, 17 * i, 70, 17 * i + 17, 0x4A3A28);
    c.Frame(0, 17 * i, 70, 17 * i + 17, kRim);
    c.Label(Utf8ToBig5(captions[i]), 35, 17 * i + 8, 1, kInk);
  }
  c.Fill(71, 17, 155, 34, 0x100E14);
  c.Frame(71, 17, 155, 34, 0x8C6A3A);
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
  w.Add("btn_Max", Button(38, 22, Utf8ToBig5("最大")));
  w.Add("btnSupport", Button(56, 30, Utf8ToBig5("支援")));
  w.Add("BtnDispatchTroop", Button(56, 30, Utf8ToBig5("出兵")));
  w.Add("btnPopDn", Button(13, 16, "V"));
  w.Add("827Bottom1", Panel(5, 16, kRim));
  w.Add("827RedBar1", Panel(97, 16, 0xB02818));
  w.Add("827Handle1", Panel(21, 16, kLight));
  // The quantity and money words ("b_W_Number", "b_W_ArmyResource") and the page tab the materiel
  // windows share come from their archive (pic/warprep02.mrg): one picture a name for every window.
  for (const char* gb : {"", "_GB"}) {
    const std::string suffix(gb);
    const SimplifiedLettering simplified(!suffix.empty());
    w.Add("Tag13" + suffix, CountTags());
    w.Add("PatchTeamUp2" + suffix, Panel(50, 30, 0x4A3A28, Utf8ToBig5("軍糧")));
    w.Add("PatchTeamUp1" + suffix, Panel(50, 30, 0x4A3A28, Utf8ToBig5("藥品")));
  }
  // The side tags stand at (232, 45) and carry the side drop-down's field (289..467, 52..68), on
  // which the line-up writes its side line in the light ink.
  w.Add("Tag19", SideTag(0xB04828, Utf8ToBig5("攻方")));
  w.Add("Tag20", SideTag(0xB04828, Utf8ToBig5("攻方")));
  w.Add("Tag18", SideTag(0x3858A0, Utf8ToBig5("守方")));
  // The heading of the two counts below it.
  w.Add("Tag14", Panel(70, 18, 0x4A3A28, Utf8ToBig5("兵力")));
  // The dark ground of the rows (257..477) has no rim: the request page writes its rows from x 262
  // to past x 600, and an edge at x 476 would run through them.
  w.Add("fieldsTeamUp1", DemoCanvas(220, 240, 0x2A2018).Pic565());
  w.Add("fieldsTeamUp2", Panel(167, 240, kWell));
  w.Add("dispatch_troops02", Panel(430, 24, 0x8C704A));  // mid brown under the embossed header
  // A rule above the row of the dispatch and cancel buttons (y 380..410), which the other pages
  // hide: the paper shows through the rest.
  w.Add("dispatch_troops04", [] {
    DemoCanvas c(150, 44, 0x0000FF);
    c.Fill(0, 0, 150, 1, kRim);
    c.Fill(0, 1, 150, 2, kLight);
    return c.Pic565();
  }());
  w.Add("DeclareWarField2", Panel(178, 16, 0x5A3A20));
  w.Add("DeclareWarFieldStrip", Panel(454, 20, 0x5A3A20));
  w.Add("FieldTeamUp1", Panel(36, 20, kWell));
  // The finished materiel's cell: a pale tab in its top-right corner under the cell's dark number.
  w.Add("New_b_StoreMenu", [] {
    DemoCanvas c(210, 150, 0x2A2018);
    c.Frame(0, 0, 210, 150, kRim);
    c.Fill(178, 3, 207, 25, 0xE8DCC0);
    return c.Pic565();
  }());
  w.Add("New_b_SoreMenuUse", [] {
    DemoCanvas c(214, 154, 0x0000FF);  // see-through inside
    c.Frame(0, 0, 214, 154, 0xFFE060);
    c.Frame(1, 1, 213, 153, 0xFFE060);
    return c.Pic565();
  }());
  return {{"pic/warprep03.mrg", w.SortByName().Build()}};
}

WorldMessage PracticeWarPrep::LineupOpening(std::uint8_t city) {
  using namespace practice_lineup;
  ByteWriter w;
  w.U8(3);
  w.U8(1);
  w.U8(1);
  LineupStr8(w, kFaction);
  LineupStr8(w, kFaction);
  LineupStr8(w, "");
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
    LineupStr8(w, m.name);
    w.U8(m.job);
    w.U8(m.level);
    w.U16(kCapacity);
    w.U8(1);
    w.U16(NpcGeneralOf(i));
    w.U8(0);  // the NPC general does not take the fourth troop yet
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
    LineupStr8(w, m.name);
    w.U8(m.rank);
    w.U8(m.job);
    w.U8(m.level);
    w.U16(kCapacity);
    w.U16(NpcGeneralOf(i));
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

WorldMessage PracticeWarPrep::SupportList(const std::string& asked) {
  using namespace practice_lineup;
  // The request as sent: the number of militias, then kind, id (16-bit) and count of each.
  std::map<std::uint16_t, std::uint8_t> counts;
  for (std::size_t at = 1; at + 4 <= asked.size(); at += 4)
    counts[static_cast<std::uint16_t>(static_cast<std::uint8_t>(asked[at + 1]) | static_cast<std::uint8_t>(asked[at + 2]) << 8)] =
        static_cast<std::uint8_t>(asked[at + 3]);
  ByteWriter w;
  w.U8(3);
  w.U8(5);
  w.U8(1);
  w.U8(kLargestRequest);
  w.U16(static_cast<std::uint16_t>(kSupporters.size()));
  for (const Supporter& m : kSupporters) {
    const auto it = counts.find(m.id);
    w.U8(m.kind);
    w.U16(m.id);
    LineupStr8(w, m.name);
    w.U8(m.city);
    w.U8(it != counts.end() ? 1 : 0);
    w.U8(it != counts.end() ? it->second : 0);
  }
  return {kWarCode, w.TakeString()};
}

WorldMessage PracticeWarPrep::SupportCandidates() {
  using namespace practice_lineup;
  ByteWriter w;
  w.U8(3);
  w.U8(5);
  w.U8(4);
  w.U8(1);
  w.U8(0);
  w.U16(static_cast<std::uint16_t>(kSupporters.size()));
  for (const Supporter& m : kSupporters) {
    w.U8(m.kind);
    w.U16(m.id);
    LineupStr8(w, m.name);
    w.U8(m.city);
  }
  return {kWarCode, w.TakeString()};
}

WorldMessage PracticeWarPrep::ReferenceOpening() {
  ByteWriter w;
  w.U8(3);
  w.U8(6);
  w.U8(0);
  w.U32(2000000);  // funds, rations, medicine and soldiers available
  w.U32(3000000);
  w.U32(500000);
  w.U32(static_cast<std::uint32_t>(kPracticeSoldiers));
  return {practice_lineup::kWarCode, w.TakeString()};
}

WorldMessage PracticeWarPrep::OwnArmy() {
  using namespace practice_lineup;
  ByteWriter w;
  w.U8(3);
  w.U8(7);
  w.U8(1);
  w.U8(0);  // the NPC general does not take the fourth troop
  w.U16(kOwnCapacity);
  w.U8(static_cast<std::uint8_t>(kOwnTroops.size()));
  for (std::size_t k = 0; k < kOwnTroops.size(); ++k) {
    w.U8(static_cast<std::uint8_t>(k + 1));
    w.U8(kOwnTroops[k].kind);
    w.U16(kOwnTroops[k].soldiers);
    w.Zeros(18);  // no materiel
  }
  return {kWarCode, w.TakeString()};
}

std::string PracticeWarPrep::LineupPages(int client, Side& side, const std::string& message) {
  using namespace practice_lineup;
  const std::uint8_t subSub = message.size() > 3 ? static_cast<std::uint8_t>(message[3]) : 0;
  const auto answer = [&](std::initializer_list<std::uint8_t> bytes) {
    send_(client, {kWarCode, std::string(bytes.begin(), bytes.end())});
  };
  switch (static_cast<std::uint8_t>(message[2])) {
    case 6:
      switch (subSub) {
        case 1:
          send_(client, SupportList(side.supportAsked));
          return side.supportAsked.empty() ? "militias to ask for support listed" : "support already asked listed";
        case 2:
          if (!side.supportAsked.empty()) {
            answer({3, 5, 2, 3});
            return "support request refused: already sent";
          }
          side.supportAsked = message.substr(4);
          answer({3, 5, 2, 1});
          return "support request of " + std::to_string(message.size() > 4 ? static_cast<std::uint8_t>(message[4]) : 0) +
                 " militias taken";
        case 3:
          answer({3, 5, 3, 3});
          return "support refusal: nobody asked";
        case 4:
          send_(client, SupportCandidates());
          return "candidates of the saved request list";
        default:
          return {};
      }
    case 8:
      if (subSub == 1) {
        send_(client, ReferenceOpening());
        return "line-up preview opened";
      }
      if (subSub == 2) {
        send_(client, MemberGenerals());
        return "member generals listed for the preview";
      }
      return {};
    case 9:
      if (subSub == 1) {
        send_(client, OwnArmy());
        return "own army sent";
      }
      if (subSub == 2 || subSub == 4) {
        answer({3, 7, 2, 1});
        return subSub == 2 ? "personal line-up saved" : "members' line-ups saved";
      }
      return {};
    case 1: {
      // The line-up of the pending declaration's war; without one the militia has no war to go to.
      if (side.declaredOn == 0) {
        send_(client, LineupRefused(kNoWarToJoin));
        return "line-up refused: no war declared";
      }
      send_(client, LineupOpening(side.declaredOn));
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
