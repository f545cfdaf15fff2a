#include "support/practice_war_prep.h"

#include <algorithm>

#include "common/byte_io.h"
#include "common/errors.h"

namespace qel::test {

namespace war_prep {
namespace {

constexpr std::int32_t kProductionCode = 71;
constexpr std::int32_t kWarCode = 101;

WorldMessage Production(std::string payload) {
  return {kProductionCode, std::move(payload)};
}

std::string Bytes2(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace
}  // namespace war_prep

WorldMessage PracticeWarPrep::LineupSaved() {
  return {war_prep::kWarCode, war_prep::Bytes2({3, 2, 1})};
}
WorldMessage PracticeWarPrep::LineupRefused(std::uint8_t errorNumber) {
  return {war_prep::kWarCode, war_prep::Bytes2({3, 2, 2, errorNumber, 0})};
}

std::string PracticeWarPrep::Receive(int client, const std::string& message) {
  if (message.size() < 2) return {};
  const auto category = static_cast<std::uint8_t>(message[0]);
  if (category == 45) return Materiel(client, sides_[client], message);
  if (category == 101 && message.size() >= 3 && message[1] == 3 && message[2] == 2)
    return Lineup(client, sides_[client], message);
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
      case 7:
        SendFinished(client, side);
        return "finished materiel listed";
      default:
        return {};
    }
  } catch (const ReadError&) {
    return "materiel request cut short";
  } catch (const RangeError&) {
    return "materiel request cut short";
  }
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

}  // namespace qel::test
