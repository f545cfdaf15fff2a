#pragma once
// The small list window of eight rows with a scroll bar that serves five purposes by its mode:
// 1 the own weapon proficiencies, one of which can be given up; 2 (the generals' message) builds
// nothing; 3 the guest room's visitors of a camp, whose click runs the visitor's service; 4 the
// candidates for lord of a city, whose click asks for the militia's secret code and sends the
// choice; 5 the militia command shortcuts kept in the character's settings, whose click runs the
// command and whose right click removes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_ScrollButton;

class Ti_WeaponForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 220, kHeight = 300;
  static constexpr int kRows = 8;
  static constexpr int kThumbTop = 46, kThumbBottom = 253;
  // The row tags of mode 5: the command may run now, or not.
  static constexpr int kAvailable = 256, kUnavailable = 128;
  static constexpr int kGuestVisitors = 12;

  Ti_WeaponForm();

  // Sets the mode, centres the window, builds the rows from the payload (modes 3 and 4) or the
  // own character (modes 1 and 5), and shows it when there is a row.
  void Open(int mode, std::string_view payload = {});
  // A click on row n (1..8).
  void ChooseRow(int n);
  // A right click on row n in mode 5: the shortcut's slot is cleared in the settings.
  void RemoveShortcut(int n);
  // The arrows (tag 1 up, 2 down) and the thumb.
  void ScrollBy(int tag);
  void ScrollFromThumb();
  void ShowHelp();
  // The cancel button (mode 4 also gives up the pending city-lord request).
  void CancelClick();
  // The give-up prompt's OK; the city-lord prompt's OK and cancel.
  void GiveUpProficiency();
  void SendCityLordChoice();
  void CancelCityLordChoice();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t Mode = 1;
  std::array<Ti_StaticText*, kRows> RowLabels{};
  std::array<std::uint16_t, kRows> RowEntries{};  // visitor number (3), shortcut slot (5)
  std::array<std::uint32_t, kRows> RowTags{};     // candidate id (4), availability (5)
  Ti_AnimButton* CancelButton = nullptr;
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::uint16_t ChosenRow = 0;  // mode 1: the weapon slot 1..8
  std::uint16_t FirstRow = 0;
  std::uint16_t RowTotal = 0;
  // Modes 3 and 4: the payload; mode 5: records of four bytes (slot, kind, button, page).
  std::string Kept;

 private:
  template <typename T>
  friend struct FormPutBack;
  void BuildRows();
  void BuildProficiencies();
  void BuildGuests();
  void BuildCandidates();
  void BuildShortcuts();
  void ClearRows();
  void SetRow(int row, const std::string& caption, std::uint16_t colour);
  void MoveThumb();
  int backPic_ = -1, railPic_ = -1;
  bool movingThumb_ = false;
};

// Null outside the game stage.
inline Ti_WeaponForm* g_WeaponForm = nullptr;

// Made hidden with the game stage's windows (and the camp's shortcut button, the bag's
// proficiency tab and the function menu's shortcut refresh wired to it); freed with them.
void WeaponForm_Create();
void WeaponForm_Free();

// The guest-room list of the camp's leisure menu: twelve entries (number, then the name with its
// length, or a zero length for a closed entry) by the camp level, the item store level and the
// game hour. Opens the window in mode 3 when the list is longer than 24 bytes.
std::string Function_GuestExchanges();

}  // namespace qel
