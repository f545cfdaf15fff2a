#pragma once
// The militia leader's monthly rating meeting in two phases: the grade rating, in which officers
// move up into a grade or down out of it within the grade's quota by camp level, and the work
// assignment, in which each officer gets one work order within the order limit. The window edits a
// local copy of what the server sent; OK ends the meeting and sends the new grades and the orders,
// once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_ComboBox;
class Ti_StaticText;
class Twb_FixedLabel;
class Twb_ScrollButton;

struct TRatingEntry {
  std::string Name;         // at most 16 bytes
  std::uint8_t A = 0;       // the meeting list: the current grade 1..9 (0 none)
  std::uint8_t B = 0;       // the starting grade, recorded at the first change (0 unchanged)
  std::int32_t C = 0;       // merit
  std::uint16_t D = 0;      // performance
  std::uint8_t WorkOrder = 0;
  std::uint8_t Proposal = 0;
  std::uint8_t Match = 0;  // 1 the order is the proposal, 2 it differs, 0 not computed
};

class Ti_MilitiaRatingForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 662, kHeight = 462, kRowsPerPage = 12;
  static constexpr int kLeftRowTag = 100, kRightRowTag = 200;

  Ti_MilitiaRatingForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Code 34 sub-code 2: the meeting list (ReadError on a cut entry or a grade, work or name out of
  // its range); a new meeting may send its result again.
  void LoadMeeting(std::string_view payload);
  // Code 34 sub-code 4: the orders already given (the first byte, the first time, is the base of
  // the order limit).
  void LoadOrders(std::string_view payload);
  void SetPhase(int phase);
  // Code 12 sub-code 19 kind 5, sub-code 46 and sub-code 47.
  void SetSalaries(std::string_view payload);
  void SetGradeCounts(std::string_view payload) { MembersPerGrade.assign(payload); }
  void SetFunds(std::int32_t value);

  // The quota of grade 1..8 at a camp level, the grade an officer moved down from a grade lands
  // in, and the limit of work orders for an order base.
  static int Quota(int grade, int campLevel);
  int RoomBelow(int grade) const;
  static int OrderLimit(int base);
  // The work code of combo item 1..count (the last item cancels: 0).
  int WorkOfItem(int item) const;

  // The combo's item 1..n: the lists are rebuilt for it.
  void ChooseItem(int item);
  void SelectRow(int tag);
  void MoveRight();
  void MoveLeft();
  // A double click on left row 0..11 in the work phase.
  void AssignWork(int row);
  void SortBy(int tag);
  void ToggleValue();
  // OK: the prompt that ends the meeting; its OK sends the result.
  void AskEnd();
  // The new grades (32, 3) and the work orders (32, 4), then the window hides; nothing once the
  // result of this meeting has gone.
  void SendResult();

  std::array<std::int32_t, 9> SalaryPerGrade{};
  std::string MembersPerGrade;
  std::int32_t Phase = 1;
  std::uint16_t SortTag = 0;
  std::uint8_t SortDescending = 0;
  std::uint8_t WorkPhaseSeen = 0;
  std::int32_t ComboIndex = 1;
  std::int32_t LeftTop = 0, RightTop = 0;
  std::int32_t SelectedLeft = -1, SelectedRight = -1;  // 1-based list index, -1 none
  std::uint8_t OrderBase = 0;
  std::int32_t GradeCount = 0;
  std::int32_t OrdersGiven = 0;
  std::uint8_t PerformanceShown = 0;
  std::vector<TRatingEntry> Meeting, LeftList, RightList;
  std::vector<std::int32_t> LeftOrder, RightOrder;
  // Where each left and right list entry comes from in the meeting list.
  std::vector<std::size_t> LeftSource, RightSource;
  // Set once OK has sent this meeting's grades and orders; until the next meeting list (code 34
  // sub 2) clears it, OK asks and sends nothing, so one meeting never reaches the server twice
  // (the orders message shows the window again with the same meeting).
  bool ResultSent = false;
  std::int32_t Funds = 0;

  Ti_ComboBox* Combo = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* MoveLeftButton = nullptr;
  Ti_AnimButton* MoveRightButton = nullptr;
  Ti_AnimButton* ValueToggle = nullptr;
  std::array<Ti_AnimButton*, 2> PhaseButtons{};
  std::array<Ti_AnimButton*, 4> ScrollButtons{};
  // The lists' thumbs (0 left, 1 right): their place shows the list's top, dragging one sets it.
  std::array<Twb_ScrollButton*, 2> Thumbs{};
  std::array<Ti_StaticText*, 6> Headers{};
  std::array<Ti_StaticText*, kRowsPerPage> LeftRows{}, RightRows{};
  Twb_FixedLabel* TitleLabel = nullptr;
  Twb_FixedLabel* SalaryLabel = nullptr;
  Twb_FixedLabel* CountLabel = nullptr;
  Twb_FixedLabel* FundsLabel = nullptr;
  Twb_FixedLabel* SalariesLabel = nullptr;
  Twb_FixedLabel* PublicLabel = nullptr;

 private:
  template <typename>
  friend struct FormPutBack;
  void RebuildLists();
  void SortList(bool left);
  void ShowCounts();
  std::int64_t SalaryTotal() const;
  void ClearSelections();
  // The thumb of a list at the place of its top; the top from where a dragged thumb stands.
  void PlaceThumb(bool left);
  void ThumbMoved(bool left);
  void ThumbsToTop();
  std::vector<std::string> comboItems_;
  bool comboChanged_ = false;
  int backPic_ = -1, namePic_ = -1, ratingPic_ = -1, membersPic_ = -1, woodPic_ = -1, fieldPic_ = -1, extM_ = -1,
      extL_ = -1;
};

// Null outside the game stage.
inline Ti_MilitiaRatingForm* g_MilitiaRatingForm = nullptr;

void MilitiaRating_Create();
void MilitiaRating_Free();

}  // namespace qel
