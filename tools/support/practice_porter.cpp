#include "support/practice_porter.h"

#include "common/byte_io.h"

namespace qel::test {
namespace {

constexpr std::uint8_t kWork = 8, kShop = 14, kBank = 15;
constexpr std::int32_t kWorkAnswer = 9, kShopAnswer = 15, kBankAnswer = 16;

// The first material of each job code (1 farming, 2 fishing, 3 hunting, 5 logging, 6 mining, 7
// herbs).
std::uint16_t MaterialOfJob(int job) {
  switch (job) {
    case 1:
      return 25064;
    case 2:
      return 25031;
    case 3:
      return 25012;
    case 5:
      return 25053;
    case 6:
      return 25001;
    case 7:
      return 25042;
    default:
      return 0;
  }
}

std::uint8_t B(const std::string& m, std::size_t at) {
  return at < m.size() ? static_cast<std::uint8_t>(m[at]) : 0;
}
std::uint16_t W(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(B(m, at) | B(m, at + 1) << 8);
}

}  // namespace

std::int32_t PracticePorter::Money(int client) const {
  const auto it = workers_.find(client);
  return it == workers_.end() ? 0 : it->second.money;
}

std::string PracticePorter::Receive(int client, const std::string& message, std::uint32_t now) {
  if (message.size() < 2) return {};
  const std::uint8_t category = B(message, 0), sub = B(message, 1);
  Worker& w = workers_[client];
  ByteWriter o;
  if (category == kWork && sub == 8) {
    outbox_.emplace_back(client, WorldMessage{kWorkAnswer, std::string(1, '\x10')});
    return "porter: hired";
  }
  if (category == kWork && sub == 1) {
    w.working = true;
    w.material = MaterialOfJob(B(message, 2));
    w.durability = B(message, 5);
    w.nextYield = now + kYieldMs;
    return "porter: the job starts";
  }
  if (category == kWork && sub == 2) {
    w.working = false;
    return "porter: the job stops";
  }
  if (category == kWork && sub == 9) {
    w.working = false;
    w.money -= kRestFee;
    w.resting = true;
    w.restEnd = now + kRestMs;
    o.U8(17);
    o.U8(1);
    o.U8(0);
    o.U32(static_cast<std::uint32_t>(w.money));
    outbox_.emplace_back(client, WorldMessage{kWorkAnswer, o.TakeString()});
    return "porter: a rest in the hut";
  }
  if (category == kShop && sub == 7) {
    const std::uint16_t tool = W(message, 6);
    w.money -= kToolPrice;
    o.U8(1);
    o.U32(static_cast<std::uint32_t>(w.money));
    o.U16(tool);
    o.U8(10);
    o.U8(10);
    o.U8(0);
    outbox_.emplace_back(client, WorldMessage{kShopAnswer, o.TakeString()});
    return "porter: a tool bought";
  }
  if (category == kShop && sub == 6) {
    ByteWriter entries;
    for (std::size_t at = 6; at + 6 <= message.size(); at += 6) {
      const std::uint16_t id = W(message, at);
      const int count = B(message, at + 2) << 8 | B(message, at + 3);
      w.money += id >= 26000 ? kToolRefund : kMaterialPrice * count;
      for (std::size_t k = 0; k < 6; ++k) entries.U8(B(message, at + k));
    }
    o.U8(2);
    o.U32(static_cast<std::uint32_t>(w.money));
    outbox_.emplace_back(client, WorldMessage{kShopAnswer, o.TakeString() + entries.TakeString()});
    return "porter: sold at the shop";
  }
  if (category == kBank && sub == 4) {
    for (std::size_t at = 2; at + 5 <= message.size(); at += 5) {
      w.money -= kStoreFee;
      ByteWriter one;
      one.U8(3);
      one.U32(static_cast<std::uint32_t>(w.money));
      for (std::size_t k = 0; k < 5; ++k) one.U8(B(message, at + k));
      outbox_.emplace_back(client, WorldMessage{kBankAnswer, one.TakeString()});
    }
    return "porter: stored at the bank";
  }
  return {};
}

void PracticePorter::Step(std::uint32_t now) {
  for (auto& [client, w] : workers_) {
    if (w.resting && now >= w.restEnd) {
      w.resting = false;
      outbox_.emplace_back(client, WorldMessage{kWorkAnswer, std::string(1, '\x12')});
    }
    if (!w.working || now < w.nextYield || w.material == 0) continue;
    w.nextYield = now + kYieldMs;
    ByteWriter y;
    y.U8(1);
    y.U16(w.material);
    y.U8(1);
    outbox_.emplace_back(client, WorldMessage{kWorkAnswer, y.TakeString()});
    if (++w.yields % 2 == 0 && w.durability > 0) {
      --w.durability;
      ByteWriter wear;
      wear.U8(5);
      wear.U8(w.durability);
      outbox_.emplace_back(client, WorldMessage{kWorkAnswer, wear.TakeString()});
    }
  }
}

}  // namespace qel::test
