#pragma once
// Raising one of the camp's facilities by a level: the window lists what the next level costs
// beside what the militia holds (money, fodder, rations, herbs and materials), explains what the
// level brings, refuses when anything is short and asks before it sends the order. Facility
// codes 1..10 are the function menu's pages (the camp, the treasury, the granary, the dormitory,
// the barracks, the resource store, the item store, the armoury, the material store and the
// vault); code 11 is the training hall.
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Twb_ScrollButton;

class Ti_BuildFacilityForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 445, kHeight = 270;
  static constexpr int kLinesShown = 5;
  static constexpr int kRecord = 10;
  static constexpr int kHighestLevel = 20;
  static constexpr int kTrackTop = 63, kTrackLength = 143;

  Ti_BuildFacilityForm();

  // The level to reach (1..20) of a facility code (1..11); anything else is refused unseen.
  void Open(int level, int kind);
  void ScrollBy(int tag);
  void ShowHelp();
  void CheckAndConfirm();
  void SendUpgrade();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The facility number of a code 1..10 (0 for any other code).
  static int FacilityOf(int kind);
  // A store's capacity in records and its stack limit at a level 1..20 (the material store and
  // the vault alike).
  static int StoreCapacity(int level);
  static int StackLimit(int level);
  // The facility's name as the title shows it.
  std::string KindName() const;
  int LineCount() const { return static_cast<int>(UpgradeNeeds.size() / kRecord); }
  // Line n: the resource (1 money, 2 fodder, 3 herbs, 4 rations, else an item), need and holding.
  struct TNeed {
    std::uint16_t Resource = 0;
    std::int32_t Needed = 0;
    std::int32_t Held = 0;
  };
  TNeed Need(int line) const;

  int UpgradeKind = 0;
  int UpgradeLevel = 0;
  std::string UpgradeNeeds;
  int NeedsFirstRow = 0;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void AddNeed(std::uint16_t resource, std::int64_t needed, std::int64_t held);
  int backPic_ = -1, tagPic_ = -1;
};

// Null outside the game stage.
inline Ti_BuildFacilityForm* g_BuildFacilityForm = nullptr;

void BuildFacility_Create();
void BuildFacility_Free();
// The function menu's upgrade page p (1..11): the title, upgrading, camp level, action point and
// other-facility checks in their order, then the window for the next level.
void BuildFacility_FromMenu(int page);

}  // namespace qel
