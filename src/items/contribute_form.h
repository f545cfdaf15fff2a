#pragma once
// The resource store donation window: the gathered materials of one kind the player carries,
// moved by quantity from the carried column to the donate column and back, their worth added up,
// and the donation sent once it is worth 100. In a city's hall it feeds the city's stock, in a
// militia camp the militia's (the worth-100 materials go only there). A button repeats the last
// successful donation of the same kind.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class TItemImage;
class Twb_ScrollButton;
class Twb_Editor;

// Whether a donation may start, installed by the shell (it reports its own refusals): the check
// of the donation kind's worth, action points and granary. The militia's deposit figures answer
// the camp's checks: whether its store of a kind (1 food, 2 ore, 3 wood, 4 herbs) takes more of an
// item, and how much room its food and herb stores have left; unset, nothing is refused.
struct TContributeHooks {
  bool (*mayDonate)(int donationKind) = nullptr;
  bool (*militiaCanStore)(int kind, std::uint16_t itemId) = nullptr;
  std::int64_t (*militiaRoom)(int kind) = nullptr;
  // A donation went out: the resources window takes the refreshed pages without showing itself.
  void (*markResourcesRefresh)() = nullptr;
};
inline constinit TContributeHooks g_ContributeHooks{};

class TB_ContributeForm : public Tk_MobileForm {
 public:
  static constexpr int kRowsShown = 5;
  struct TRow {
    std::uint8_t Code = 0;
    std::uint16_t Carried = 0;
    std::uint16_t Available = 0;
    std::uint16_t Donate = 0;
  };
  // The last successful donation, kept for the whole run.
  struct TRepeatRecord {
    int Kind = 0;  // the donation kind, 0 none
    std::array<std::pair<std::uint16_t, std::uint16_t>, 11> Entries{};
  };
  static TRepeatRecord LastDonation;

  explicit TB_ContributeForm(int storeKind);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Store kind 1 food, 2 ore, 3 wood, 4 herbs; only in cities 1..44.
  static void Open(int storeKind);
  static void Close();
  void ShowPosition(int position);
  void ScrollUp() { ShowPosition(Position - 1); }
  void ScrollDown() { ShowPosition(Position + 1); }
  // A right press: the whole quantity moves over (cell 0..4 carried, 5..9 donate).
  void MoveAll(int cell);
  // A left press on a cell or its text: the quantity question for the row.
  void AskQuantity(int cell);
  // The quantity question's answer for the row it was asked of (0-based), whatever is shown now.
  void MoveTyped(int row, bool donate, const std::string& typed);
  void Donate();
  void Repeat();
  void Help();
  std::int32_t Total() const;
  std::uint16_t ItemOf(const TRow& row) const;
  std::string NameOf(const TRow& row) const;
  int WorthOf(const TRow& row) const;

  int StoreKind = 1;
  bool Camp = false;
  int EntriesPerList = 10;
  std::vector<TRow> Rows;
  int Position = 1;
  std::string TotalText = "0/100";
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void BuildRows();
  // The thumb follows the shown position; dragged, it shows the position it points at.
  void PlaceThumb();
  void ThumbMoved();
  std::array<TItemImage*, 2 * kRowsShown> cells_{};
  int backPic_ = -1;
};
inline TB_ContributeForm* g_ContributeForm = nullptr;

// The quantity question of a donation row: donate (TB_ContributeInputForm) or take back
// (TB_ContributeGetBackForm). Digits only; Enter answers like OK.
class TB_ContributeQuantityForm : public Tk_MobileForm {
 public:
  TB_ContributeQuantityForm(bool donate, int row, const std::string& caption);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void Confirm();

  bool Donating;
  int Row;  // the row chosen by the press that opened the question
  std::string Caption;
  Twb_Editor* Field = nullptr;

 private:
  int backPic_ = -1;
};
class TB_ContributeInputForm : public TB_ContributeQuantityForm {
 public:
  TB_ContributeInputForm(int row, const std::string& caption) : TB_ContributeQuantityForm(true, row, caption) {}
};
class TB_ContributeGetBackForm : public TB_ContributeQuantityForm {
 public:
  TB_ContributeGetBackForm(int row, const std::string& caption) : TB_ContributeQuantityForm(false, row, caption) {}
};
// The open question, null when none; a new one closes it first.
inline TB_ContributeQuantityForm* g_ContributeQuestion = nullptr;
void ContributeQuestion_Close();

// The opener of the function menus: the donation kind (1 food .. 4 herbs) is checked first and
// the window opens when it may.
void Contribute_OpenForKind(int storeKind);
void Contribute_FreeWindows();

}  // namespace qel
