#pragma once
// The social side of the practice world: the game calendar when a player's map is first loaded and
// to every player whenever it moves on (a quarter of a double-hour every kQuarterPeriod), the
// sworn-brother list when a player's map is first loaded, rumours now and then, and the answers
// to the contact requests:
// friends and blacklist by name (24), the friends' statuses (72/2), sworn-brother invitations and
// their end (22). The villagers and the players are the characters it knows; a villager accepts
// every invitation, and the first villager is every player's sworn brother from the start.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace world_code {
constexpr std::int32_t kCalendar = 5;
constexpr std::int32_t kSworn = 22;
constexpr std::int32_t kContactEdit = 24;
constexpr std::int32_t kFriendStates = 72;
constexpr std::int32_t kSceneNotice = 102;
}  // namespace world_code

// 5: the game calendar.
WorldMessage World_Calendar(std::uint8_t year, std::uint8_t month, std::uint8_t day, std::uint8_t doubleHour,
                            std::uint8_t quarter);
// 102/1 kind 4: a rumour of a kind (2 also told on the prompt line, 3 the text itself there).
WorldMessage World_Rumour(std::uint8_t kind, const std::string& text);
// 22/8: the sworn-brother list; 22/2: brotherhood made with a character; 22/4 it failed; 22/7: the
// brotherhood with a name ended.
WorldMessage World_SwornList(std::span<const std::string> names);
WorldMessage World_SwornMade(std::uint32_t number);
WorldMessage World_SwornFailed(std::uint32_t number);
WorldMessage World_SwornEnded(const std::string& name);
// 24: the answer to a friend (list 1) or blacklist (list 2) request: result 1 added, 2 no such
// character.
WorldMessage World_ContactEdit(std::uint8_t list, std::uint8_t result, const std::string& name);
// 72/2: records {character number, status 1..6}.
WorldMessage World_FriendStates(std::span<const std::pair<std::uint32_t, std::uint8_t>> states);

class PracticeSocial {
 public:
  static constexpr std::uint32_t kRumourDelay = 4000;
  static constexpr std::uint32_t kRumourPeriod = 45000;
  // The game clock runs a quarter (of eight in a double-hour) every minute: a double-hour lasts
  // eight minutes and a game day of twelve 96 minutes.
  static constexpr std::uint32_t kQuarterPeriod = 60000;
  // The world's calendar: year, month 1..12, day 1..30, double-hour 1..12, quarter 1..8. It starts
  // in the late morning of the 12th of the 3rd month, whose light stays even for the first ten
  // minutes (to the third quarter of midday).
  struct Calendar {
    std::uint8_t year = 1, month = 3, day = 12, doubleHour = 6, quarter = 1;
  };
  const Calendar& Date() const { return calendar_; }
  // Sets the day of the month (1..30) and tells every player the calendar.
  void SetDay(std::uint8_t day);

  explicit PracticeSocial(const PracticeWorld& world) : world_(world) {}

  // A player's map was loaded for the first time.
  void Placed(int client, std::uint32_t now);
  // A message of a player this side takes; the log line, empty for a message it does not take.
  std::string Receive(int client, const std::string& message);
  // Rumours on each player's schedule.
  void Step(std::uint32_t now);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  struct Known {
    std::uint32_t number = 0;
    std::string name;
    std::uint8_t status = 0;
    bool villager = false;
  };
  std::vector<Known> Roster() const;
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }

  const PracticeWorld& world_;
  // Per player: when the next rumour is due and which one it is.
  struct Schedule {
    int client = 0;
    std::uint32_t next = 0;
    std::size_t rumour = 0;
  };
  std::vector<Schedule> schedules_;
  // Sends the calendar to every player whose map was loaded.
  void SendDate();
  Calendar calendar_;
  std::uint32_t nextQuarter_ = 0;
  bool clockRuns_ = false;  // from the first player's map load on
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
