#pragma once
// The further-work menu of a crafting job (synthesize, study, supply) and the supply window that
// fills the job's material supply from the bag.
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class TItemImage;
class Twb_Button;

// Per crafting work kind 7..11: whether the life skills open its menu buttons, the skill number
// of its requests and the class code of its supply materials (0 for another kind).
bool FurtherWork_Allowed(int workKind);
int FurtherWork_SkillNumber(int workKind);
int FurtherWork_SupplyClass(int workKind);
// Whether a material belongs to a supply class: 4 food (farm, fish and game), 2 ore, 1 wood, 3 herbs.
bool FurtherWork_TakesMaterial(int supplyClass, std::uint16_t itemId);

class TB_FurtherWorkForm : public Tk_MobileForm {
 public:
  explicit TB_FurtherWorkForm(int workKind);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // Opens the menu of the own work kind at the mouse, closing an open one.
  static void Open();
  static void Close();
  void Synthesize();
  void Study();
  void Supply();

  int WorkKind = 0;
  Twb_Button* SynthesizeButton = nullptr;
  Twb_Button* StudyButton = nullptr;
  Twb_Button* SupplyButton = nullptr;

 private:
  int backPic_ = -1;
};
inline TB_FurtherWorkForm* g_FurtherWorkForm = nullptr;

class TJ_SupplyForm : public Tk_MobileForm {
 public:
  TJ_SupplyForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  static void Open();
  static void Close();
  // The server's supply level (code 9 sub-code 10).
  void SetLevel(int current, int capacity);
  void DropMaterial(int view);
  void Confirm();
  // The bar's percentage as shown.
  int Percent() const;

  std::uint16_t ItemId = 0;
  std::uint8_t ClassCode = 0;
  std::string Name;
  std::uint16_t Quantity = 0;
  std::uint16_t Fill = 0;  // 0..103 pixels
  TItemImage* Picture = nullptr;

 private:
  int backPic_ = -1, frameP_ = -1, emptyPic_ = -1, fullPic_ = -1, labelPic_ = -1;
};
inline TJ_SupplyForm* g_SupplyForm = nullptr;

// Code 9 sub-code 10: the supply level, while the supply window exists.
void Supply_SetLevel(int current, int capacity);
// The stage's end: both windows go.
void FurtherWork_FreeWindows();

}  // namespace qel
