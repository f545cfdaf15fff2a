#pragma once
// The cave teleport chooser: one of 23 caves or battle areas, then a floor, an area or the
// entrance; OK sends the place's map number as a travel request of the mode the window was opened
// in (a flight item, plain flight or the war steed's flight). Made by the first opening, freed by
// cancel, by a sent request or by the own character's death.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/item_rec5.h"
#include "ui/form.h"

namespace qel {

class Twb_Button;

class Tk_FlySelectForm : public Twb_Form {
 public:
  enum : std::uint8_t { kItemMode = 1, kFlightMode = 2, kMountMode = 3 };
  static constexpr int kCaves = 23;
  static constexpr int kRowHeight = 20;
  static constexpr std::uint16_t kEffect = 43016;

  Tk_FlySelectForm();
  ~Tk_FlySelectForm() override;

  // Flight mode, or the war steed's flight for flag 1; an open window keeps its choices.
  static void Open(int flag);
  // Item mode with the used flight item and its bag slot.
  static void OpenForItem(const TItemRec5& item, int bagSlot);
  // The floor list of a cave (1..23); empty outside.
  static std::vector<std::string> FloorsOf(int cave);
  // The map number of a cave's floor (both 1-based).
  static std::uint16_t MapNumberOf(int cave, int floor);

  void CaveDropClicked();
  void FloorDropClicked();
  void ChooseCave(int cave);
  void ChooseFloor(int floor);
  void Ok();
  void Close();

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  std::uint8_t Mode = kFlightMode;
  TItemRec5 Item;
  std::uint8_t BagSlot = 0;
  std::vector<std::string> Caves;
  std::vector<std::string> Floors;
  std::uint8_t ChosenCave = 0;
  std::uint8_t ChosenFloor = 0;
  std::uint8_t HoveredCave = 0;
  std::uint8_t HoveredFloor = 0;
  bool CaveListOpen = false;
  bool FloorListOpen = false;
  Twb_Rect OpenListRect{};
  std::string CaveText;
  std::string FloorText;
  Twb_Button* CaveDrop = nullptr;
  Twb_Button* FloorDrop = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

 private:
  static Tk_FlySelectForm& OpenWindow();
  void DrawList(const std::vector<std::string>& rows, int left, int top, int hovered, int chosen) const;
  int boxPic_ = -1;
  int listPic_ = -1;
};

inline Tk_FlySelectForm* g_FlySelectForm = nullptr;
// Frees the window at the end of the game stage.
void FlySelect_Free();

}  // namespace qel
