/*
 * Keeps the wedding hall's reservation and turns it into an invitation letter.
 * Wedding_ReadHallList fills the session table and, on meeting the own name, has
 * Wedding_SetReservation store the month, day and period from which Wedding_InvitationLetter later
 * builds its text. Wedding_OpenInvitation leaves the booking window and goes on to
 * Wedding_ComposeInvitation, which fills and shows the sheet; Wedding_InvitationsSent then settles
 * the sheet's count and the bag. A null holder pointer makes these functions do nothing.
 */
#include "trade/wedding_letters.h"

#include <algorithm>

#include "common/errors.h"
#include "events/event_hooks.h"
#include "gameui/modal_menu_form.h"
#include "trade/letter_form.h"
#include "trade/letter_texts.h"
#include "trade/sheet_form.h"
#include "trade/wedding_hall_form.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "world/role.h"

namespace qel {
namespace {

using namespace letter_text;

// Applied again as pieces are joined, which keeps the growing body within kBodyBytes; what no
// longer fits is lost from the end.
std::string WeddingCut(const std::string& text) { return Letter_CutText(text, LetterStore::kBodyBytes); }

// The first bag slot (0-based) holding the invitation card, -1 when none.
int WeddingCardSlot() {
  if (!g_Role) return -1;
  for (std::size_t i = 0; i < g_Role->Bag.size(); ++i)
    if (g_Role->Bag[i].ItemId == TWeddingHall::kInvitationItem && g_Role->Bag[i].Count > 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

TLetterRec Wedding_InvitationLetter(const TWeddingHall& holder) {
  TLetterRec letter;
  letter.Sender = g_Role ? g_Role->Name.substr(0, LetterStore::kSenderBytes) : std::string();
  letter.Subject = kInvSubject;
  const std::string periods = kPeriods;
  // Period is 0 until a reservation is stored. The clamp reads that as 1, so the offset stays
  // between 0 and 12 and substr stays inside the seven marks.
  const std::size_t at = static_cast<std::size_t>(std::clamp<int>(holder.Period, 1, 7) - 1) * 2;
  std::string body = WeddingCut(std::string(kInvHead) + "\r\r");
  body = WeddingCut(body + letter.Sender + kWillBe + std::to_string(holder.Month) + kMonth + std::to_string(holder.Day) + kDay +
                    periods.substr(at, 2) + kHour);
  // Without a role or a placeName hook the place is empty and the sentence goes on without it.
  const std::string place = g_Role && g_EventShellHooks.placeName ? g_EventShellHooks.placeName(g_Role->MapNo) : std::string();
  body = WeddingCut(body + kAt + place);
  body = WeddingCut(body + kInvText1);
  body = WeddingCut(body + kInvText2 + "\r");
  letter.Body = WeddingCut(body + kInvText3);
  return letter;
}

// Counts one stack only: 30 cards in the first slot found and 20 in a later one give 30.
int Wedding_InvitationsHeld() {
  const int slot = WeddingCardSlot();
  return slot < 0 ? 0 : g_Role->Bag[static_cast<std::size_t>(slot)].Count;
}

void Wedding_OpenInvitation(TWeddingHall* holder) {
  if (!holder) return;
  // The booking's prompt is done with: its OK does the prompt's own work again.
  if (g_ModalMenuForm) g_ModalMenuForm->BindOk([](int tag) { g_ModalMenuForm->DefaultOk(tag); });
  if (g_WeddingHallForm && g_MenuHandler) g_MenuHandler->QueueHide(g_WeddingHallForm);
  // With the flag down, a later Wedding_SetHallMode stores the mode and stops there.
  holder->OpenFlag = 0;
  Wedding_ComposeInvitation(holder);
}

void Wedding_ComposeInvitation(TWeddingHall* holder) {
  Ti_SheetForm* sheet = g_InvitationSheet;
  if (!holder || !sheet) return;
  sheet->SetMode(3);
  sheet->SetInvitationCount(Wedding_InvitationsHeld());
  sheet->LoadLetter(Wedding_InvitationLetter(*holder), 2);
  sheet->ShowSheet();
}

// The mode is stored even while the window is closed, but the cancel check runs only with OpenFlag
// up. It asks for at least 50 cards in the first stack and then for a ring in any slot.
// CancelRefused is cleared first and raised again when either is lacking, and since the cards are
// tested first, only one of the two messages appears.
void Wedding_SetHallMode(TWeddingHall* holder, int mode) {
  if (!holder) return;
  holder->HallMode = mode;
  if (!holder->OpenFlag) return;
  holder->CancelRefused = 0;
  if (mode != 2) return;
  if (Wedding_InvitationsHeld() >= 50) {
    if (g_Role && std::ranges::any_of(g_Role->Bag, [](const TBagSlotRec& s) { return s.ItemId == TWeddingHall::kRingItem && s.Count > 0; }))
      return;
    PromptLine_Show(kRingGone, 0);
  } else {
    PromptLine_Show(kCardsGone, 0);
  }
  holder->CancelRefused = 1;
}

// Entry 17 lies 16 / 7 = 2 days ahead in period 16 % 7 + 1 = 3. mktime carries a day past the
// month's end into the next month, so January 30 plus 3 days becomes February 2.
TWeddingSession Wedding_SessionOf(int entry, std::time_t now) {
  if (entry < 1 || entry > TWeddingHall::kEntries) throw RangeError("hall entry " + std::to_string(entry));
  std::tm day{};
  localtime_r(&now, &day);
  day.tm_mday += (entry - 1) / TWeddingHall::kPeriods;
  day.tm_hour = 12;  // away from a change of the clock
  // Lets mktime find out whether summer time holds on the new day instead of carrying over today's
  // setting.
  day.tm_isdst = -1;
  std::mktime(&day);
  return {static_cast<std::uint8_t>(day.tm_mon + 1), static_cast<std::uint8_t>(day.tm_mday),
          static_cast<std::uint8_t>((entry - 1) % TWeddingHall::kPeriods + 1)};
}

void Wedding_SetReservation(TWeddingHall& holder, int entry, std::time_t now) {
  const TWeddingSession s = Wedding_SessionOf(entry, now);
  holder.Month = s.Month;
  holder.Day = s.Day;
  holder.Period = s.Period;
}

void Wedding_ReadHallList(TWeddingHall* holder, std::string_view payload) {
  // An empty payload leaves the former list standing. Any other clears the table first, so a
  // session the payload does not name becomes free. Month, Day and Period keep their old values
  // when the own name is not met.
  if (!holder || payload.empty()) return;
  for (auto& e : holder->Hall) e = {};
  holder->OwnBooking = false;
  std::size_t at = 0;
  int read = 0;
  const auto byte = [&] {
    if (at >= payload.size()) throw ReadError("hall list entry cut short");
    return static_cast<std::uint8_t>(payload[at++]);
  };
  while (at < payload.size()) {
    if (++read > TWeddingHall::kEntries) throw RangeError("hall list longer than the hall's table");
    const int number = byte();
    if (number < 1 || number > TWeddingHall::kEntries) throw RangeError("hall entry " + std::to_string(number));
    const int value = byte();
    const std::size_t length = byte();
    // Tested before the table is written, so a cut entry is not stored, though the ones read
    // before it stay.
    if (at + length > payload.size()) throw ReadError("hall entry name cut short");
    TWeddingHall::TEntry& e = holder->Hall[static_cast<std::size_t>(number)];
    e.Value = value;
    e.Name = std::string(payload.substr(at, std::min<std::size_t>(length, 16)));
    // Moves on by the full length sent, not by the 16 bytes kept: after a 20-byte name the last 4
    // bytes would otherwise be read as the next entry.
    at += length;
    if (g_Role && !e.Name.empty() && e.Name == g_Role->Name) {
      holder->OwnBooking = true;
      Wedding_SetReservation(*holder, number, std::time(nullptr));
    }
    if (number == 41) break;
  }
}

void Wedding_SetHallFlag(TWeddingHall* holder, std::int32_t value) {
  if (holder) holder->HallFlag = value;
}

void Wedding_InvitationsSent(Ti_SheetForm& sheet, int receivers) {
  // Stops at zero: with 2 left and 3 receivers the count becomes 0, not -1.
  sheet.SetInvitationCount(std::max(0, sheet.InvitationCount - receivers));
  const int slot = WeddingCardSlot();
  if (slot >= 0 && g_Role) {
    // One piece of the stack: the quantity travels in the two item bytes.
    g_Role->TakeItem(TWeddingHall::kInvitationItem, 0, 1, 0, slot + 1);
  }
}

}  // namespace qel
