/*
 * Draws a grid of bookable sessions and lets a press choose one. Entry numbers 1 to 42 tie the
 * parts together: SessionAt turns a point into an entry, Wedding_SessionOf turns the entry into a
 * date and period, and the holder's table keeps the booker under the same number. The window
 * stores only the choice and reads names and dates anew on each Draw, so a new list shows at the
 * next one. OpenHall and CloseHall raise and clear the holder's OpenFlag, which
 * Wedding_SetHallMode consults.
 */
#include "trade/wedding_hall_form.h"

#include "events/event_manager.h"
#include "trade/letter_form.h"
#include "trade/letter_texts.h"
#include "trade/trade_button.h"
#include "trade/wedding_letters.h"
#include "ui/menu_handler.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr std::uint16_t kHallInk = 2113;
constexpr std::uint16_t kOwnBookingInk = 0xF800;

// Each mark is two bytes of kPeriods, so period 3 takes bytes 4 and 5. For period 0 the offset
// wraps to a huge number, but the range test keeps it from reaching substr and the result is
// empty.
std::string PeriodMark(int period) {
  const std::string periods = letter_text::kPeriods;
  const std::size_t at = static_cast<std::size_t>(period - 1) * 2;
  return period >= 1 && period <= TWeddingHall::kPeriods ? periods.substr(at, 2) : std::string();
}

}  // namespace

TWeddingHallForm::TWeddingHallForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  backPic_ = Ui_FindPicId("marryhall");
  CloseButton = Trade_MakeButton(this, 1, (kWidth - 38) / 2, kHeight - 32, 38, 22, "btn_no1", 0);
  CloseButton->OnPress = [this](int) { CloseHall(); };
  SetVisible(false);
}

void TWeddingHallForm::OpenHall() {
  if (g_WeddingHall) g_WeddingHall->OpenFlag = 1;
  Choice = 0;
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void TWeddingHallForm::CloseHall() {
  SetVisible(false);
  if (g_WeddingHall) g_WeddingHall->OpenFlag = 0;
  if (g_EventManager) g_EventManager->ClearServiceWindowMark();
}

int TWeddingHallForm::SessionAt(int x, int y) const {
  const int px = x - Left - kGridLeft, py = y - Top - kGridTop;
  // Tested before the division, which rounds toward zero: a point 10 pixels left of the grid would
  // otherwise land in column 0.
  if (px < 0 || py < 0) return 0;
  const int column = px / kCellWidth, row = py / kCellHeight;
  if (column >= TWeddingHall::kPeriods || row >= TWeddingHall::kEntries / TWeddingHall::kPeriods) return 0;
  // With px 120 and py 50 the column is 2 and the row is 2, which gives 2 * 7 + 2 + 1 = 17.
  return row * TWeddingHall::kPeriods + column + 1;
}

std::string TWeddingHallForm::SessionDate(int entry, std::time_t now) {
  const TWeddingSession s = Wedding_SessionOf(entry, now);
  return std::to_string(s.Month) + letter_text::kMonth + std::to_string(s.Day) + letter_text::kDay + PeriodMark(s.Period) +
         letter_text::kHour;
}

std::string TWeddingHallForm::CellText(const TWeddingHall& hall, int entry) {
  if (entry < 1 || entry > TWeddingHall::kEntries) return {};
  const std::string& name = hall.Hall[static_cast<std::size_t>(entry)].Name;
  // Drops two bytes, one double-byte character, at a time until the text fits. An odd length such
  // as 5 goes 5, 3, 1 and then ends at 0 instead of wrapping below it.
  for (std::size_t n = name.size(); n > 0; n = n >= 2 ? n - 2 : 0) {
    std::string cut = Letter_CutText(name, n);
    if (Ui_TextWidth(0, cut, 0) <= kCellTextWidth) return cut;
  }
  return {};
}

std::string TWeddingHallForm::ChoiceLine(std::time_t now) const {
  if (Choice < 1 || !g_WeddingHall) return {};
  return SessionDate(Choice, now) + "  " + g_WeddingHall->Hall[static_cast<std::size_t>(Choice)].Name;
}

void TWeddingHallForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const std::time_t now = std::time(nullptr);
  const int x0 = Left + kGridLeft, y0 = Top + kGridTop;
  for (int p = 1; p <= TWeddingHall::kPeriods; ++p)
    Trade_SmallText(x0 + (p - 1) * kCellWidth + (kCellWidth - 16) / 2, y0 - 18, kCellWidth, kHallInk, PeriodMark(p));
  for (int row = 0; row < TWeddingHall::kEntries / TWeddingHall::kPeriods; ++row) {
    // The first entry of a row gives the date for the whole row: row 2 asks for entry 15, two days
    // after today.
    const TWeddingSession day = Wedding_SessionOf(row * TWeddingHall::kPeriods + 1, now);
    Trade_SmallText(Left + 16, y0 + row * kCellHeight + 5, kGridLeft - 16, kHallInk,
                    std::to_string(day.Month) + letter_text::kMonth + std::to_string(day.Day) + letter_text::kDay);
  }
  // The headings and dates need no holder and are drawn by now; the names and the choice do need
  // one.
  if (!g_WeddingHall) return;
  for (int entry = 1; entry <= TWeddingHall::kEntries; ++entry) {
    const std::string& name = g_WeddingHall->Hall[static_cast<std::size_t>(entry)].Name;
    if (name.empty()) continue;
    const bool own = g_Role && name == g_Role->Name;
    Trade_SmallText(x0 + (entry - 1) % TWeddingHall::kPeriods * kCellWidth + 3,
                    y0 + (entry - 1) / TWeddingHall::kPeriods * kCellHeight + 5, kCellTextWidth + 2,
                    own ? kOwnBookingInk : kHallInk, CellText(*g_WeddingHall, entry));
  }
  Trade_SmallText(Left + 16, Top + kHeight - 56, kWidth - 32, kHallInk, ChoiceLine(now));
}

void TWeddingHallForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) FollowMouse(handler);
  // Drawn before the children are updated, so that the close button comes out on top of the
  // background.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void TWeddingHallForm::DoLeftButtonDown(int shift, int x, int y) {
  // Entry 0 counts as false, so a press beside the grid goes on to the base class, while a press
  // on a cell ends here, whether booked or free.
  if (const int entry = SessionAt(x, y)) {
    Choice = entry;
    return;
  }
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
}

}  // namespace qel
