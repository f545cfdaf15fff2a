#pragma once
// The militia's resources and its lent equipment in one numbered list window. The resources view
// (mode 4) lists the fodder, the herbs and every material the militia holds with its amount; the
// list is also the client's record of those amounts, which the facility upgrade reads and which
// bound a resource contribution by the granary's and the resource store's levels. The equipment
// view (mode 0) lists the militia's equipment with the member who has borrowed a piece.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_ScrollButton;

class Ti_MilitiaDeposForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 248, kHeight = 436;
  static constexpr int kRows = 15;
  static constexpr int kTrackTop = 63, kTrackBottom = 358;
  static constexpr std::uint16_t kFodderId = 1, kHerbsId = 2;

  Ti_MilitiaDeposForm();

  void SetMode(int mode);
  // A resource list: 6-byte entries (u16 id, i32 amount).
  void LoadResources(std::string_view payload);
  // An equipment list: u16 total, u16 unused, then item records with their holders' names.
  void LoadEquipment(std::string_view payload);
  void SetBaseAmounts(std::int32_t fodder, std::int32_t herbs);
  // Whether a contribution still fits: kind 1 fodder, 2 and 3 a material, 4 herbs.
  bool CanAccept(int kind, std::uint16_t itemId) const;
  // The room left in the fodder (kind 1) or herb (kind 4) store under its facility's cap.
  std::int64_t RoomLeft(int kind) const;
  // The amount of the first entry of an id; 0 without one.
  std::int32_t GetAmount(std::uint16_t itemId) const;

  void CloseClick();
  void ScrollBy(int step);
  void ThumbMoved();
  void Sort(int key);
  void RefreshRows();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The caps of a level 0..10 (the granary's for fodder, the resource store's for the others).
  static std::int64_t FodderCap(int level);
  static std::int64_t MaterialCap(int level);
  static std::int64_t HerbsCap(int level);

  int Mode = 0;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* UpButton = nullptr;
  Ti_AnimButton* DownButton = nullptr;
  Ti_AnimButton* IdSort = nullptr;
  Ti_AnimButton* AmountSort = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::array<Ti_StaticText*, kRows> Numbers{};
  std::array<Ti_StaticText*, kRows> Names{};
  std::vector<std::string> Entries;
  int TopRow = 0;
  int Total = 40;
  std::int32_t HerbsAmount = 0;
  std::int32_t FodderAmount = 0;
  std::uint8_t SortDirection = 0;
  std::uint8_t ShowOnArrival = 0;
  std::uint8_t SkipNext = 0;

 private:
  void FillRow(int row, int entry);
  int backPic_ = -1, simplifiedPic_ = -1, barPic_ = -1, barLeftPic_ = -1, barRightPic_ = -1;
};

// Null outside the game stage.
inline Ti_MilitiaDeposForm* g_MilitiaDeposForm = nullptr;

void MilitiaDepos_Create();
// The function menu's resources page: the resource pages asked for, the window shown by the answer.
void MilitiaDepos_OpenResources();
void MilitiaDepos_Free();

}  // namespace qel
