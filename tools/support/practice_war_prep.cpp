#include "support/practice_war_prep.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "common/errors.h"
#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/demo_shapes.h"
#include "support/demo_war_map.h"
#include "support/mrg_writer.h"
#include "support/shell_writers.h"
#include "warprep/war_materiel.h"

namespace qel::test {

namespace war_prep {
namespace {

using shapes::Disc;

constexpr std::int32_t kProductionCode = 71;
constexpr std::int32_t kWarCode = 101;

WorldMessage Production(std::string payload) {
  return {kProductionCode, std::move(payload)};
}

void PrepStr8(ByteWriter& w, std::string_view text) {
  w.U8(static_cast<std::uint8_t>(text.size()));
  w.Append(text);
}

constexpr const char* kOwnName = "\xBAt\xAAZ\xB0\xF3";  // 演武堂
// The world's militias that own cities: Ji (3), Ye (7) and Chang'an (34).
struct CityOwner {
  std::uint8_t city;
  std::uint16_t militia;
  const char* name;   // militia and faction
  const char* ruler;
  const char* governor;
};
constexpr CityOwner kOwners[] = {
    {3, 1, "\xAB" "C\xC0s\xB7|", "\xA4\xBD\xAE]\xB1" "d", "\xB1i\xBF\xF1"},   // 青龍會, 公孫康, 張遼
    {7, 2, "\xA5\xD5\xAA\xEA\xB0\xF3", "\xB0K\xB2\xD0", "\xC3" "C\xA8}"},     // 白虎堂, 袁紹, 顏良
    {34, 3, "\xA6\xB6\xB3\xB6\xC0\xE7", "\xB1\xE4\xBE\xDE", "\xAEL\xABJ\xB2W"},  // 朱雀營, 曹操, 夏侯淵
};
const CityOwner* OwnerOf(int city) {
  for (const CityOwner& o : kOwners)
    if (o.city == city) return &o;
  return nullptr;
}
constexpr const char* kRemark = "\xBC\xC4\xADx\xBC\xEC\xB4\xB2";  // 敵軍潰散
constexpr const char* kAlreadyDeclared =
    "\xA4w\xB8g\xAB\xC5\xBE\xD4\xA1" "A\xBD\xD0\xB5\xA5\xAD\xD4\xBE\xD4\xA7\xD0";  // 已經宣戰，請等候戰役
constexpr const char* kNoSlot = "\xB5L\xA6\xB9\xB3\xF5\xA6\xB8";  // 無此場次
constexpr const char* kNoDeposit =
    "\xAA\xF7\xAEw\xAA\xF7\xC3" "B\xA4\xA3\xA8\xAC" "50\xB8U\xB5L\xAAk\xAB\xC5\xBE\xD4";  // 金庫金額不足50萬無法宣戰

// The cities a departure city may attack (Jinyang's row of the war map).
constexpr std::uint8_t kJinyangLinks[] = {3, 7, 34};

// The two fought wars of the schedule: slot, month, day, departure, attack city, the two sides'
// militias and the result code.
struct FoughtWar {
  std::uint8_t slot, month, day, from, to;
  const CityOwner* attacker;
  const CityOwner* defender;
  std::uint8_t result;
};

constexpr std::uint32_t kSeeThrough = 0x0000FF;  // 31 in 5-6-5
constexpr int kMarker = 34;
constexpr std::uint32_t kInk = 0xF0E0B0, kBody = 0x3A2E22, kWell = 0x1E1812;

// A picture of frames side by side, each drawn by `frame` on its own canvas part.
template <typename Draw>
Bytes Strip(int w, int h, int frames, Draw frame) {
  DemoCanvas c(w * frames, h, kSeeThrough);
  for (int f = 0; f < frames; ++f) frame(c, f * w, f);
  return c.Pic565();
}

// A tab title: plain and selected.
Bytes Title(int w, int h, std::string_view label) {
  return Strip(w, h, 2, [&](DemoCanvas& c, int x, int f) {
    c.Fill(x, 0, x + w, h, f == 1 ? 0xB08040 : 0x5A4630);
    c.Frame(x, 0, x + w, h, kRim);
    c.Label(label, x + w / 2, h / 2, 1, f == 1 ? 0x201008 : kInk);
  });
}

// A city marker of a scale (1..5): seven frames, a walled square whose size grows with the scale,
// in the colours of the states (neutral, own: hovered, plain, selected; candidate: hovered, plain,
// selected).
Bytes CityMarker(int scale) {
  constexpr std::uint32_t kFaces[7] = {0xA0A0A0, 0x70E070, 0x40B040, 0x90FF90, 0xF08060, 0xD04030, 0xFFB090};
  const int half = MarkerHalf(scale);
  return Strip(kMarker, kMarker, 7, [&](DemoCanvas& c, int x, int f) {
    const int cx = x + kMarker / 2, cy = kMarker / 2;
    c.Fill(cx - half, cy - half, cx + half, cy + half, kFaces[f]);
    c.Frame(cx - half, cy - half, cx + half, cy + half, 0x302010);
    if (f == 3 || f == 6) c.Frame(cx - half - 2, cy - half - 2, cx + half + 2, cy + half + 2, 0xFFFFFF);
  });
}

Bytes Panel(int w, int h, std::uint32_t fill) {
  DemoCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, kRim);
  return c.Pic565();
}

std::string Bytes2(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace
}  // namespace war_prep

std::vector<std::pair<std::string, Bytes>> PracticeWarPrep_InstallFiles() {
  using namespace war_prep;
  MrgWriter w;
  for (const char* gb : {"", "_GB"}) {
    // The page titles in the window's own words (the "_GB" forms in simplified characters).
    const SimplifiedLettering simplified(*gb != '\0');
    w.Add(std::string("BtnSelect01") + gb, Title(43, 25, Utf8ToBig5("宣戰")));
    w.Add(std::string("WarSession") + gb, Title(41, 25, Utf8ToBig5("場次")));
    w.Add(std::string("btnDeclareWar") + gb, Strip(40, 22, 3, [](DemoCanvas& c, int x, int f) {
            c.Fill(x, 0, x + 40, 22, f == 1 ? 0xE09050 : f == 2 ? 0x706860 : 0xB04828);
            c.Frame(x, 0, x + 40, 22, kRim);
            c.Label(Utf8ToBig5("宣戰"), x + 20 + (f == 1), 11 + (f == 1), 1, kInk);
          }));
  }
  for (int scale = 1; scale <= 5; ++scale) w.Add("Target" + std::to_string(scale), CityMarker(scale));
  // The scroll under the dispatch window's and the battle intelligence's titles, which come white
  // or raised (white with a dark edge): a mid brown, where both read.
  w.Add("Scroll_163x29", Strip(163, 29, 1, [](DemoCanvas& c, int, int) {
          c.Fill(0, 4, 163, 25, 0x96693C);
          c.Frame(0, 4, 163, 25, kRim);
          c.Fill(0, 0, 8, 29, 0x7A4A20);
          c.Fill(155, 0, 163, 29, 0x7A4A20);
        }));
  w.Add("DeclareWarMap", WarMapPicture());
  // Two tassels (one in columns 0 to 6, one in 8 to 13), which the windows hang in pairs under their
  // title scrolls and beside their page titles: a cord, a gold knot and a red fringe each. They
  // also close a caption row: the battle intelligence writes "戰場:" at x 44 after the left half (7
  // wide, at 39) and its day word up to x 352 before the right half (its columns 8 to 13, at 354),
  // so each tassel keeps to the outer end of its half.
  w.Add("DeclareWarDecoImg", Strip(14, 15, 1, [](DemoCanvas& c, int, int) {
          for (const int cx : {2, 11}) {
            c.Fill(cx, 0, cx + 1, 4, 0xE0C070);
            Disc(c, cx + 0.5, 5.5, 2, 0xE0C070);
            for (int y = 8; y < 15; ++y) c.Fill(cx - 1, y, cx + 2, y + 1, 0xB8402C);
            c.Fill(cx - 1, 8, cx + 2, 9, 0xE0C070);
          }
        }));
  w.Add("patchTeamUp", Panel(454, 40, 0x4A3A28));
  w.Add("fieldsTeamUp3", Panel(167, 304, kWell));
  // The schedule's header strip: the header is embossed (light, then dark over it), which reads on
  // a mid brown. The header's last heading ends at x 640, above the scroll rail's left edge: the
  // strip runs on over the rail (to x 655) so that heading keeps a margin before the strip's end.
  w.Add("DeclareWarFieldStrip1", Panel(612, 24, 0x8C704A));
  return {{"pic/warprep01.mrg", w.SortByName().Build()}};
}

WorldMessage PracticeWarPrep::LineupSaved() {
  return {war_prep::kWarCode, war_prep::Bytes2({3, 2, 1})};
}
WorldMessage PracticeWarPrep::LineupRefused(std::uint8_t errorNumber) {
  return {war_prep::kWarCode, war_prep::Bytes2({3, 2, 2, errorNumber, 0})};
}

std::string PracticeWarPrep::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kArmouryWord) {
    // The armoury's workshop at a word: the orders in production open the stock window.
    SendOrders(client, sides_[client]);
    return "materiel orders listed at the armoury";
  }
  if (message.size() < 2) return {};
  const auto category = static_cast<std::uint8_t>(message[0]);
  if (category == 45) return Materiel(client, sides_[client], message);
  if (category == 34) return MilitiaPage(client, message);
  if (category == 101 && message.size() >= 3 && message[1] == 3 && message[2] == 2)
    return Lineup(client, sides_[client], message);
  if (category == 101 && message.size() >= 3 && message[1] == 3) return LineupPages(client, sides_[client], message);
  if (category == 101 && message.size() >= 3 && message[1] == 1) return Declare(client, sides_[client], message);
  if (category == 101 && message.size() >= 3 && message[1] == 2) return Schedule(client, sides_[client], message);
  return {};
}

void PracticeWarPrep::SendOrders(int client, const Side& side) {
  ByteWriter w;
  w.U8(2);
  for (const Order& o : side.orders) {
    w.U16(o.kind);
    w.U16(o.quantity);
    for (std::uint8_t p : o.points) w.U8(p);
    w.U8(o.completion);
    w.U8(o.failure);
    w.U32(o.money);
  }
  send_(client, war_prep::Production(w.TakeString()));
}

void PracticeWarPrep::SendFinished(int client, const Side& side) {
  ByteWriter w;
  w.U8(7);
  for (const Finished& f : side.finished) {
    w.U16(f.kind);
    w.U16(f.quantity);
    for (std::uint8_t v : f.values) w.U8(v);
  }
  send_(client, war_prep::Production(w.TakeString()));
}

std::string PracticeWarPrep::Materiel(int client, Side& side, const std::string& message) {
  ByteReader r(std::string_view(message).substr(2));
  try {
    switch (static_cast<std::uint8_t>(message[1])) {
      case 1: {
        Order o;
        o.kind = r.U16();
        o.quantity = r.U16();
        for (std::uint8_t& p : o.points) p = r.U8();
        o.money = r.U32();
        if (static_cast<int>(side.orders.size()) >= kMaxOrders) {
          send_(client, war_prep::Production(war_prep::Bytes2({1, 2})));
          return "materiel order refused: five in production";
        }
        side.orders.push_back(o);
        send_(client, war_prep::Production(war_prep::Bytes2({1, 1})));
        return "materiel order of kind " + std::to_string(o.kind) + " taken";
      }
      case 2:
        SendOrders(client, side);
        return "materiel orders listed";
      case 3: {
        const std::uint8_t seq = r.U8();
        const std::uint16_t kind = r.U16();
        if (seq == 0 || seq > side.orders.size() || side.orders[seq - 1].kind != kind)
          return "fabrication of no order";
        Order& o = side.orders[seq - 1];
        // The fabrication spends a point of the attribute it works on.
        const int attribute = r.U8();
        if (attribute >= 1 && attribute <= 4 && o.points[attribute - 1] > 0) --o.points[attribute - 1];
        o.completion = static_cast<std::uint8_t>(std::min(100, o.completion + 40));
        if (o.completion < 100) {
          send_(client, war_prep::Production(war_prep::Bytes2({3, 1, o.completion, o.failure})));
          return "materiel fabricated: " + std::to_string(o.completion) + "%";
        }
        side.finished.push_back({o.kind, o.quantity, {o.points[0], o.points[1], o.points[2], o.points[3]}});
        side.orders.erase(side.orders.begin() + (seq - 1));
        send_(client, war_prep::Production(war_prep::Bytes2({3, 3, kind & 0xFF, kind >> 8})));
        return "materiel of kind " + std::to_string(kind) + " finished";
      }
      case 4: {
        const std::uint8_t seq = r.U8();
        if (seq == 0 || seq > side.orders.size()) return "deletion of no order";
        side.orders.erase(side.orders.begin() + (seq - 1));
        send_(client, war_prep::Production(war_prep::Bytes2({4, 1})));
        return "materiel order deleted";
      }
      case 5: {
        // A refill: the order's four points anew.
        const std::uint8_t seq = r.U8();
        const std::uint16_t kind = r.U16();
        r.U32();  // the money
        if (seq == 0 || seq > side.orders.size() || side.orders[seq - 1].kind != kind) return "refill of no order";
        for (std::uint8_t& p : side.orders[seq - 1].points) p = r.U8();
        send_(client, war_prep::Production(war_prep::Bytes2({5, 1})));
        return "materiel order refilled";
      }
      case 7:
        SendFinished(client, side);
        return "finished materiel listed";
      case 12:
        send_(client, Horses());
        return "horses counted";
      default:
        return {};
    }
  } catch (const ReadError&) {
    return "materiel request cut short";
  } catch (const RangeError&) {
    return "materiel request cut short";
  }
}

std::string PracticeWarPrep::MilitiaPage(int client, const std::string& message) {
  const auto page = static_cast<std::uint8_t>(message[1]);
  ByteWriter w;
  if (page == 3) {
    // The finances: two texts, the funds, the grain, twelve bytes and the herbs.
    w.U8(3);
    war_prep::PrepStr8(w, war_prep::kOwnName);
    war_prep::PrepStr8(w, "");
    w.U32(kMilitiaFunds);
    w.U32(kMilitiaGrain);
    for (int i = 0; i < 12; ++i) w.U8(0);
    w.U32(kMilitiaHerbs);
    send_(client, {kPropertyCode, w.TakeString()});
    return "the militia's finances";
  }
  if (page == 7) {
    w.U8(7);
    w.U8(0);
    w.U8(kCostGrade);
    send_(client, {kPropertyCode, w.TakeString()});
    return "the militia's cost grade";
  }
  return {};
}

std::string PracticeWarPrep::Lineup(int client, Side& side, const std::string& message) {
  ByteReader r(std::string_view(message).substr(3));
  try {
    r.Skip(12);  // funds, rations and medicine
    int generals = 0;
    while (!r.AtEnd()) {
      r.Skip(1 + 1 + 4 + 1 + 1);  // title, used, id, main troop, NPC flag
      const int lines = r.U8();
      for (int k = 0; k < lines; ++k) {
        r.Skip(2);  // troop number and kind
        if (r.U16() > kMaxSoldiers) {
          send_(client, LineupRefused(6));
          return "line-up refused: a troop above 7000 soldiers";
        }
        r.Skip(9);
      }
      ++generals;
    }
    if (side.lineupSaved) {
      send_(client, LineupRefused(1));
      return "line-up refused: already saved";
    }
    side.lineupSaved = true;
    send_(client, LineupSaved());
    return "line-up of " + std::to_string(generals) + " generals accepted";
  } catch (const ReadError&) {
    return "line-up cut short";
  } catch (const RangeError&) {
    return "line-up cut short";
  }
}

void PracticeWarPrep::SendCityStates(int client, const Side& side) {
  const bool holds = holdsCity_ && holdsCity_();
  ByteWriter w;
  w.U8(1);
  w.U8(1);
  w.U8(side.declaredOn != 0 ? 1 : 0);
  w.U8(side.declaredOn);
  for (int city = 1; city <= 43; ++city) {
    w.U8(static_cast<std::uint8_t>(city));
    w.U8(0);
    if (city == kOwnCity && holds) {
      w.U16(kOwnMilitia);
      war_prep::PrepStr8(w, war_prep::kOwnName);
      war_prep::PrepStr8(w, war_prep::kOwnName);
      war_prep::PrepStr8(w, "");
    } else if (const war_prep::CityOwner* o = war_prep::OwnerOf(city)) {
      w.U16(o->militia);
      war_prep::PrepStr8(w, o->name);
      war_prep::PrepStr8(w, o->ruler);
      war_prep::PrepStr8(w, o->governor);
    } else {
      w.U16(0);
      for (int k = 0; k < 3; ++k) war_prep::PrepStr8(w, "");
    }
    w.U8(static_cast<std::uint8_t>(war_prep::CityScale(city)));
  }
  send_(client, {war_prep::kWarCode, w.TakeString()});
}

void PracticeWarPrep::SendSchedule(int client, const Side& side) {
  using war_prep::kOwners;
  const war_prep::FoughtWar fought[] = {{1, 2, 6, 3, 7, &kOwners[0], &kOwners[1], 13},
                                        {2, 2, 20, 34, 3, &kOwners[2], &kOwners[0], 21}};
  ByteWriter w;
  w.U8(2);
  w.U8(1);
  w.U8(1);  // block 1
  w.U8(static_cast<std::uint8_t>(2 + side.fought.size() + (side.declaredOn != 0 ? 1 : 0)));
  for (const war_prep::FoughtWar& f : fought) {
    w.U8(f.slot);
    w.U8(1);
    w.U8(f.month);
    w.U8(f.day);
    w.U8(f.from);
    w.U8(f.to);
    war_prep::PrepStr8(w, f.attacker->name);
    w.U8(1);
    war_prep::PrepStr8(w, f.defender->name);
    w.U8(2);
    w.U8(f.result);
  }
  const auto own = [&](std::uint8_t slot, std::uint8_t from, std::uint8_t on, std::uint8_t result) {
    const war_prep::CityOwner* defender = war_prep::OwnerOf(on);
    w.U8(slot);
    w.U8(1);
    w.U8(3);
    w.U8(1);
    w.U8(from);
    w.U8(on);
    war_prep::PrepStr8(w, war_prep::kOwnName);
    w.U8(1);
    war_prep::PrepStr8(w, defender ? defender->name : "");
    w.U8(1);
    w.U8(result);
  };
  for (const Side::Fought& f : side.fought) own(f.slot, f.from, f.on, f.result);
  if (side.declaredOn != 0) own(side.nextSlot, side.declaredFrom, side.declaredOn, 0);
  send_(client, {war_prep::kWarCode, w.TakeString()});
}

std::string PracticeWarPrep::Declare(int client, Side& side, const std::string& message) {
  ByteReader r(std::string_view(message).substr(3));
  const auto answer = [&](std::uint8_t sub, std::uint8_t result, std::string_view text) {
    ByteWriter w;
    w.U8(1);
    w.U8(sub);
    w.U8(result);
    w.Append(text);
    send_(client, {war_prep::kWarCode, w.TakeString()});
  };
  try {
    switch (static_cast<std::uint8_t>(message[2])) {
      case 1:
        SendCityStates(client, side);
        return "the cities' war states";
      case 2: {
        const std::uint8_t kind = r.U8();
        const std::uint8_t from = kind == 1 ? r.U8() : 0;
        const std::uint8_t on = r.U8();
        if (side.declaredOn != 0) {
          answer(2, 2, war_prep::kAlreadyDeclared);
          return "declaration refused: one is pending";
        }
        const bool linked = kind == 1 && from == kOwnCity && holdsCity_ && holdsCity_() &&
                            std::find(std::begin(war_prep::kJinyangLinks), std::end(war_prep::kJinyangLinks), on) !=
                                std::end(war_prep::kJinyangLinks);
        if (!linked && !(kind == 2 && on >= 1 && on <= 43)) {
          answer(2, 2, war_prep::kNoSlot);
          return "declaration refused: no such road";
        }
        if (takeDeposit_ && !takeDeposit_(client, kDeposit)) {
          answer(2, 2, war_prep::kNoDeposit);
          return "declaration refused: the treasury lacks the deposit";
        }
        side.declaredFrom = kind == 1 ? from : on;
        side.declaredOn = on;
        side.nextSlot = static_cast<std::uint8_t>(kDeclaredSlot + side.fought.size());
        answer(2, 1, "");
        return "war declared on city " + std::to_string(on) + ", the deposit paid";
      }
      case 3: {
        const std::uint8_t city = r.U8();
        if (city < 1 || city > 43) return "details of no city";
        ByteWriter w;
        w.U8(1);
        w.U8(3);
        w.U8(0);
        w.U8(static_cast<std::uint8_t>(1 + city % 6));  // feature
        for (int k = 0; k < 3; ++k) war_prep::PrepStr8(w, "");
        w.U32(20000u + 1000u * city);
        for (int k = 0; k < 7; ++k) w.U16(static_cast<std::uint16_t>(100 + 10 * k + city));
        send_(client, {war_prep::kWarCode, w.TakeString()});
        return "details of city " + std::to_string(city);
      }
      case 4: {
        const std::uint8_t slot = r.U8();
        if (slot != side.nextSlot || side.declaredOn == 0) {
          answer(4, 2, war_prep::kNoSlot);
          return "cancellation refused";
        }
        side.declaredFrom = side.declaredOn = 0;
        answer(4, 1, "");
        return "declaration cancelled";
      }
      default:
        return {};
    }
  } catch (const ReadError&) {
    return "declaration cut short";
  } catch (const RangeError&) {
    return "declaration cut short";
  }
}

std::string PracticeWarPrep::Schedule(int client, Side& side, const std::string& message) {
  ByteReader r(std::string_view(message).substr(3));
  try {
    switch (static_cast<std::uint8_t>(message[2])) {
      case 1:
        SendSchedule(client, side);
        return "the war schedule";
      case 3: {
        r.U8();  // block
        const std::uint8_t slot = r.U8();
        ByteWriter w;
        w.U8(2);
        w.U8(2);
        const auto side8 = [&](std::string_view name, std::string_view commander, std::string_view strategist) {
          war_prep::PrepStr8(w, name);
          war_prep::PrepStr8(w, commander);
          war_prep::PrepStr8(w, strategist);
        };
        const auto foughtWar = std::find_if(side.fought.begin(), side.fought.end(),
                                            [slot](const Side::Fought& f) { return f.slot == slot; });
        if (foughtWar != side.fought.end()) {
          // The player's war, fought in the practice battle: four of the enemy's units fell.
          const war_prep::CityOwner* d = war_prep::OwnerOf(foughtWar->on);
          w.U8(2);
          w.U8(foughtWar->result);
          const bool won = foughtWar->result / 10 == 1;
          side8(war_prep::kOwnName, war_prep::kOwnName, "");
          w.U8(4), w.U8(0), w.U32(24000), w.U32(won ? 3000 : 9000);
          war_prep::PrepStr8(w, "");
          w.U8(won ? 1 : 0), w.U16(won ? 4 : 1), w.U32(won ? 24000 : 3000), w.U8(0);
          side8(d ? d->name : "", d ? d->ruler : "", d ? d->governor : "");
          w.U8(1), w.U8(won ? 1 : 0), w.U32(24000), w.U32(won ? 24000 : 3000);
          war_prep::PrepStr8(w, "");
          w.U8(0), w.U16(won ? 1 : 0), w.U32(won ? 3000 : 9000), w.U8(0);
        } else if (slot == side.nextSlot && side.declaredOn != 0) {
          // Not fought yet: what each side sends.
          w.U8(1);
          w.U8(0);
          side8(war_prep::kOwnName, war_prep::kOwnName, "");
          w.U8(3);
          w.U32(9000);
          const war_prep::CityOwner* d = war_prep::OwnerOf(side.declaredOn);
          side8(d ? d->name : "", d ? d->ruler : "", d ? d->governor : "");
          w.U8(4);
          w.U32(12000);
        } else if (slot == 1 || slot == 2) {
          const war_prep::CityOwner& a = war_prep::kOwners[slot == 1 ? 0 : 2];
          const war_prep::CityOwner& d = war_prep::kOwners[slot == 1 ? 1 : 0];
          w.U8(2);
          w.U8(slot == 1 ? 13 : 21);
          for (const war_prep::CityOwner* o : {&a, &d}) {
            side8(o->name, o->ruler, o->governor);
            w.U8(5);      // generals sent
            w.U8(1);      // generals lost
            w.U32(15000);
            w.U32(4200);
            war_prep::PrepStr8(w, war_prep::kRemark);
            w.U8(2);
            w.U16(6);
            w.U32(5100);
            w.U8(0);      // no further armies
          }
        } else {
          return "battle report of no war";
        }
        send_(client, {war_prep::kWarCode, w.TakeString()});
        return "battle report of slot " + std::to_string(slot);
      }
      default:
        return {};
    }
  } catch (const ReadError&) {
    return "schedule request cut short";
  } catch (const RangeError&) {
    return "schedule request cut short";
  }
}

void PracticeWarPrep::BattleEnded(int client, bool won) {
  const auto it = sides_.find(client);
  if (it == sides_.end() || it->second.declaredOn == 0) return;
  Side& side = it->second;
  // Won: the attackers beat every enemy unit (13); else the attackers withdrew (22).
  side.fought.push_back({side.nextSlot, side.declaredFrom, side.declaredOn, static_cast<std::uint8_t>(won ? 13 : 22)});
  side.declaredFrom = side.declaredOn = 0;
}

std::vector<ObjDataSpec> PracticeWarPrep_ItemSpecs() {
  // The item class of each materiel class: blades, swords, spears, bows, armour, shields, rams,
  // arrows, carriers, boats and horse gear.
  constexpr std::uint8_t kItemClass[11] = {101, 102, 103, 104, 108, 109, 106, 111, 107, 105, 110};
  std::vector<ObjDataSpec> specs;
  for (int code = 1; code < 110; ++code)
    if (const TMaterielKind* kind = Materiel_FindKind(code))
      specs.push_back({.id = static_cast<std::uint16_t>(kind->Icon), .name = kind->Name,
                       .classByte = kItemClass[static_cast<std::size_t>(code / 10)]});
  return specs;
}

}  // namespace qel::test
