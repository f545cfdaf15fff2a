#pragma once
// The wedding hall's booking window: the hall's 42 sessions (six days of seven two-hour periods,
// from today) with the name of whoever booked each, as the hall's list (23/3) last gave them. The
// event engine shows it at the hall's NPC after asking for the list; choosing a session shows its
// date and booker on the window's last line.
#include <cstdint>
#include <ctime>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
struct TWeddingHall;

class TWeddingHallForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 472;
  static constexpr int kHeight = 272;
  // The session grid: a date column, then seven period columns; one row a day.
  static constexpr int kGridLeft = 82;
  static constexpr int kGridTop = 62;
  // A cell holds a three-character name (48 pixels of small glyphs) between its lines.
  static constexpr int kCellWidth = 54;
  static constexpr int kCellHeight = 24;
  static constexpr int kCellTextWidth = kCellWidth - 6;

  TWeddingHallForm();

  // Shows and focuses the window for the hall's holder (its open flag raised).
  void OpenHall();
  // The close button: hidden, the holder's open flag and the service mark cleared.
  void CloseHall();
  // The session under a point of the window (screen coordinates): 1..42, 0 none.
  int SessionAt(int x, int y) const;
  // A session's date ("6月15日午時") counted from `now`, and what its cell shows (what fits of the
  // booker's name, whole characters, empty when free).
  static std::string SessionDate(int entry, std::time_t now);
  static std::string CellText(const TWeddingHall& hall, int entry);
  // The last line: the chosen session's date and its booker.
  std::string ChoiceLine(std::time_t now) const;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  int Choice = 0;  // the chosen session, 0 none
  Ti_AnimButton* CloseButton = nullptr;

 private:
  int backPic_ = -1;
};

// Null while the window does not exist.
inline TWeddingHallForm* g_WeddingHallForm = nullptr;

}  // namespace qel
