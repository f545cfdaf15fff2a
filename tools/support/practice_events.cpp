#include "support/practice_events.h"

#include <span>

#include "common/byte_io.h"
#include "support/demo_map.h"
#include "support/event_writers.h"
#include "support/practice_city_office.h"
#include "support/practice_records.h"

namespace qel::test {

namespace {

constexpr std::int32_t kEventAnswerCode = 30;
// The answers: run the rows of the conditions held or failed, or only close a step whose rows ran.
constexpr std::uint8_t kRunHeldRows = 1, kRunFailedRows = 2, kCloseStep = 3;
// Report codes: conditions the client could not judge (it read them held), the same read failed.
constexpr std::uint8_t kUnjudgedHeld = 11, kUnjudgedFailed = 12;

}  // namespace

const std::vector<PracticeEvents::Npc>& PracticeEvents::Npcs() {
  // The village head stands just west of where the first player comes in, within talking reach;
  // Xiaocui, who asks the quiz, a few steps south-east; the repairer beside the smith's anvil; the
  // game master, who offers the mini-games, south-west of the head.
  static const std::vector<Npc> npcs{{1, 946, 712}, {2, 1060, 770}, {3, 1360, 740}, {4, 860, 800}};
  return npcs;
}

WorldMessage PracticeEvents::Appear() {
  std::vector<NpcEntry> entries;
  for (const Npc& n : Npcs())
    entries.push_back({n.key, static_cast<std::uint16_t>(n.x), static_cast<std::uint16_t>(n.y), 0});
  return World_NpcsAppear(entries);
}

static_assert(kDemoOfficeMap == city_office::kOfficeMap, "the clerk stands in the practice city office");

WorldMessage PracticeEvents::OfficeAppear() {
  // The clerk west of the door, the camp guard east of it.
  const NpcEntry npcs[] = {{kDemoClerkNpc, static_cast<std::uint16_t>(DemoMapInfo::kStartX - 60),
                            static_cast<std::uint16_t>(DemoMapInfo::kStartY - 20), 0},
                           {kDemoCampGuardNpc, static_cast<std::uint16_t>(DemoMapInfo::kStartX + 60),
                            static_cast<std::uint16_t>(DemoMapInfo::kStartY - 20), 0}};
  return World_NpcsAppear(std::span(npcs));
}

std::string PracticeEvents::Receive(int client, const std::string& message) {
  if (message.size() < 6 || message[0] != 26 || message[1] != 1) return {};
  ByteReader r(std::string_view(message).substr(2));
  Step s;
  s.client = client;
  s.eventNo = r.U16();
  s.step = r.U8();
  s.code = r.U8();
  PracticeRecords_Add(confirmed_, s);
  ByteWriter answer;
  const std::uint8_t reply = s.code == kUnjudgedHeld ? kRunHeldRows : s.code == kUnjudgedFailed ? kRunFailedRows : kCloseStep;
  answer.U8(0), answer.U16(s.eventNo), answer.U8(s.step), answer.U8(reply);
  const Bytes b = answer.Take();
  outbox_.emplace_back(client, WorldMessage{kEventAnswerCode, std::string(b.begin(), b.end())});
  return "event " + std::to_string(s.eventNo) + " step " + std::to_string(s.step) + " reported (code " +
         std::to_string(s.code) + "): confirmed";
}

}  // namespace qel::test
