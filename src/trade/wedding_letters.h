#pragma once
// Wedding invitations: the reservation holder of the wedding hall (its mode, the booked date and
// the hall's list of sessions) and the invitation sheet, a second letter sheet in which the
// booker sends the fixed invitation letter, one invitation card (item 26021) for each sending.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace qel {

class Ti_SheetForm;
struct TLetterRec;

struct TWeddingHall {
  static constexpr std::uint16_t kInvitationItem = 26021;
  static constexpr std::uint16_t kRingItem = 23030;
  static constexpr int kEntries = 42;
  // The hall's sessions: seven periods a day over six days, entry n = day (n - 1) / 7 from
  // today, period (n - 1) % 7 + 1.
  static constexpr int kPeriods = 7;
  struct TEntry {
    std::int32_t Value = 0;
    std::string Name;
  };

  int HallMode = 1;  // 1 reserve, 2 cancel
  std::uint8_t OpenFlag = 0;
  std::uint8_t CancelRefused = 0;
  std::int32_t HallFlag = 0;
  std::uint8_t Month = 0;
  std::uint8_t Day = 0;
  std::uint8_t Period = 0;  // 1..7
  std::array<TEntry, kEntries + 1> Hall{};  // entries 1..42
  bool OwnBooking = false;
};

// The invitation letter of a reservation (sender, subject and body), never stored.
TLetterRec Wedding_InvitationLetter(const TWeddingHall& holder);
// The invitations held: the count of the first bag slot holding the card.
int Wedding_InvitationsHeld();
void Wedding_OpenInvitation(TWeddingHall* holder);
void Wedding_ComposeInvitation(TWeddingHall* holder);
void Wedding_SetHallMode(TWeddingHall* holder, int mode);
// Entries of {number 1..42, value, name}; more than the table or a number outside it is a
// RangeError, a payload ending inside an entry a ReadError.
void Wedding_ReadHallList(TWeddingHall* holder, std::string_view payload);
void Wedding_SetHallFlag(TWeddingHall* holder, std::int32_t value);
// The date and period of hall entry 1..42 (a RangeError outside), the day counted from the date of
// `now` (local time).
struct TWeddingSession {
  std::uint8_t Month = 0, Day = 0, Period = 0;
};
TWeddingSession Wedding_SessionOf(int entry, std::time_t now);
// The reservation's month, day and period from the hall entry the own name holds, the day counted
// from the date of `now` (local time). The hall list writes them when it names the own character.
void Wedding_SetReservation(TWeddingHall& holder, int entry, std::time_t now);
// After an invitation went to n receivers: the count drops and one card leaves the bag.
void Wedding_InvitationsSent(Ti_SheetForm& sheet, int receivers);

// Null while they do not exist.
inline TWeddingHall* g_WeddingHall = nullptr;
inline Ti_SheetForm* g_InvitationSheet = nullptr;

}  // namespace qel
