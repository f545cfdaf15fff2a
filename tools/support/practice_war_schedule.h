#pragma once
// The practice world's alliance-war timetable: the function menu's schedule page (106/1/3) or
// "/warlist" brings the schedule of three evenings (107/1/3), one slot of which is booked out with
// no match; opening a slot asks for its matches (106/1/4), answered with two matches on the
// grounds, one decided and one cancelled by the server (107/1/4).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "support/world_wire.h"

namespace qel::test {

namespace war_schedule_code {
constexpr int kScheduleLines = 4;  // the top lines the schedule makes
}  // namespace war_schedule_code

// The schedule's and a slot's matches as the client reads them (after code 107).
std::string PracticeWarSchedule_Schedule();
std::string PracticeWarSchedule_Matches(std::uint8_t firstKey, std::uint8_t secondKey, std::uint8_t slot);

class PracticeWarSchedule {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr const char* kWord = "/warlist";

  explicit PracticeWarSchedule(Sender send) : send_(std::move(send)) {}
  // The log line, empty for a message that is not the timetable's.
  std::string Receive(int client, const std::string& message);

 private:
  Sender send_;
};

}  // namespace qel::test
