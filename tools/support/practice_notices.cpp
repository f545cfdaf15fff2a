/*
 * Turns two chat words into map notices. Receive only queues them in outbox_; they reach clients
 * once the caller takes the outbox and sends it.
 */
#include "support/practice_notices.h"

#include "common/byte_io.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {
constexpr std::int32_t kMapNoticeCode = 105;
// Five-second steps of the countdown: a minute.
constexpr std::uint8_t kMaintenanceSteps = 12;
}  // namespace

std::string PracticeNotices::Receive(int client, const std::string& message) {
  const auto chat = World_ReadChat(message);
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!chat || !p) return {};
  ByteWriter o;
  if (chat->text == "/maintenance") {
    o.U8(7);
    // The count is in steps, not seconds: 12 steps of 5 make 60.
    o.U8(kMaintenanceSteps);
    outbox_.emplace_back(client, WorldMessage{kMapNoticeCode, o.TakeString()});
    return "maintenance countdown of a minute";
  }
  if (chat->text == "/smite") {
    o.U8(4);
    o.U8(1);
    o.U32(p->number);
    const WorldMessage m{kMapNoticeCode, o.TakeString()};
    // The speaker is among these players, so no separate message is queued for him.
    for (const auto& [other, q] : world_.Players())
      if (q.placed && q.map == p->map) outbox_.emplace_back(other, m);
    return "the sky punishes " + p->name;
  }
  return {};
}

}  // namespace qel::test
