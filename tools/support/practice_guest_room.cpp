/*
 * Answers the single step of a guest room visitor's event. Receive filters on the message head and
 * the event range, derives the visitor's number from the event number, then queues the
 * confirmation and a chat notice naming the service. The visit is also recorded in served_, which
 * Served exposes, while the queued messages wait for TakeOutbox.
 */
#include "support/practice_guest_room.h"

#include "common/byte_io.h"
#include "support/event_writers.h"
#include "support/practice_records.h"

namespace qel::test {
namespace {

constexpr std::int32_t kGuestEventAnswerCode = 30;
// The visitor's step ran on the client when it reported it: the answer only closes it.
constexpr std::uint8_t kGuestStepConfirmed = 3, kGuestSystemNotice = 10;
// The literal is split before the final "A" because A is a hex digit: joined, it would be read as
// part of the \xA7 escape. The service names below are split for the same reason.
constexpr const char* kGuestDone = "\xAB\xC8\xA9\xD0\xAA\xBA\xAB\xC8\xA4H\xA4w\xAC\xB0\xA7" "A";  // 客房的客人已為你
// What each visitor does, as the guest list's hints name it.
constexpr const char* kServices[kDemoGuestVisitors] = {
    "\xB4\xAB\xA6" "a\xC4\xDD\xA9\xCA\xA5\xDB",                                  // 換地屬性石
    "\xB4\xAB\xA4\xF4\xC4\xDD\xA9\xCA\xA5\xDB",                                  // 換水屬性石
    "\xB4\xAB\xA4\xF5\xC4\xDD\xA9\xCA\xA5\xDB",                                  // 換火屬性石
    "\xB4\xAB\xAD\xB7\xC4\xDD\xA9\xCA\xA5\xDB",                                  // 換風屬性石
    "\xB1`\xC3\xD1\xA4j\xA6\xD2\xC5\xE7",                                        // 常識大考驗
    "\xB4\xAB\xA5\xD5\xAA\xF7\xBES\xC0Y\xA4\xCE\xA9\xF2\xC0Y",                   // 換白金鋤頭及斧頭
    "\xB4\xAB\xA5\xD5\xAA\xF7\xC5I\xA4M\xA4\xCE\xA4Q\xA6r\xC2\xEE",             // 換白金鐮刀及十字鎬
    "\xB4\xAB\xA5\xD5\xAA\xF7\xB3\xA8\xAC\xF1\xA4\xCE\xC2y\xA4M",               // 換白金釣竿及獵刀
    "\xB4\xAB\xA5\xD5\xAA\xF7\xC3\xC4\xB2\xDA",                                  // 換白金藥缽
    "\xB4\xAB\xA5\xD5\xAA\xF7\xB9X\xA4l\xA4\xCE\xC5K\xC2\xF1",                   // 換白金鉗子及鐵鎚
    "\xB4\xAB\xA5\xD5\xAA\xF7\xC1\xE7\xA4l",                                     // 換白金鍋子
    "\xB4\xAB\xA5\xD5\xAA\xF7\xB9^\xA4M",                                        // 換白金鉋刀
};

}  // namespace

std::string PracticeGuestRoom::Receive(int client, const std::string& message) {
  // The length is tested first, so the two head bytes and the three bytes read after them are
  // present.
  if (message.size() < 6 || message[0] != 26 || message[1] != 1) return {};
  ByteReader r(std::string_view(message).substr(2));
  const std::uint16_t eventNo = r.U16();
  const std::uint8_t step = r.U8();
  if (eventNo < kDemoGuestEvent || eventNo >= kDemoGuestEvent + kDemoGuestVisitors) return {};
  // Event numbers run on from kDemoGuestEvent, one for each visitor. Event kDemoGuestEvent + 4 is
  // visitor 5, whose service is kServices[4]. The range check above keeps this index inside the
  // table, which needs a text for each visitor: an entry left out would be a null pointer.
  const int visitor = eventNo - kDemoGuestEvent + 1;
  ByteWriter answer;
  // Event number and step are echoed from the request, so the answer names the step it closes.
  answer.U8(0), answer.U16(eventNo), answer.U8(step), answer.U8(kGuestStepConfirmed);
  outbox_.emplace_back(client, WorldMessage{kGuestEventAnswerCode, answer.TakeString()});
  outbox_.emplace_back(client, World_ChatNotice(kGuestSystemNotice, std::string(kGuestDone) + kServices[visitor - 1]));
  PracticeRecords_Add(served_, std::pair{client, visitor});
  return "guest room visitor " + std::to_string(visitor) + " served";
}

}  // namespace qel::test
