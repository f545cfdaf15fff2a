#pragma once
// The material choice of a fabrication: up to four of the militia's stored materials, each with an
// amount, within 1000 points; and its pop-up list of one category's eleven materials, whose rows
// hint what a material adds to the chosen attribute.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/b_form.h"
#include "ui/form.h"
#include "warprep/war_materiel.h"

namespace qel {

class TB_Label;
class TB_H_StretchBar;
class Twb_Button;
class Twb_Editor;

class TB_MaterialSetForm : public TB_Form {
 public:
  static constexpr int kWidth = 240, kHeight = 330;
  TB_MaterialSetForm();

  void Update(Twb_MenuHandler& handler) override;

  void ResetSliders();
  // The owned amounts from a material list (6-byte entries); other ids are skipped.
  void LoadMaterials(std::string_view list);
  void RepeatMaterials();
  // The picker's row was chosen for slot `slot` of category 1 (wood) or 2 (stone).
  void PickMaterial(int slot, int category, int row);
  void OnConfirm();
  void ClearSlots();
  void Close();
  // The owned amount of a material item; 0 for another id.
  std::int32_t Owned(int itemId) const;

  struct Slot {
    std::uint16_t ItemId = 0;
    TB_Label* Name = nullptr;
    Twb_Editor* Amount = nullptr;
    TB_H_StretchBar* Bar = nullptr;
  };
  std::array<Slot, 4> Slots{};
  std::array<std::int32_t, 11> Stone{};
  std::array<std::int32_t, 11> Wood{};

 private:
  void AmountEntered(int slot);
  void Step(int slot, int delta);
};

class TB_MaterialSelectForm : public Twb_Form {
 public:
  static constexpr int kWidth = 84, kHeight = 264;
  TB_MaterialSelectForm();

  void Update(Twb_MenuHandler& handler) override;
  // A press on a row picks it (the twelfth, "取消", only hides the list).
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Opens the list under the slot button of a tag (11..14 wood, 21..24 stone); another tag hides it.
  void ShowFor(int tag, const Twb_GrBasic& button);
  void OnPick(int row);
  // The hint text of a material row for the chosen attribute of the current order: its lines
  // (joined by CR) and its tail, the material's point cost.
  static std::string MaterialHintLines(int category, int row);
  static std::string MaterialHintTail(int category, int row);
  // The item panel shows the hovered row's material beside the list.
  void ShowMaterialHint();
  void Close();

  int ForTag = 0;
  int HintRow = -1;
  std::array<std::string, 12> Rows{};
};

inline TB_MaterialSetForm* g_MaterialSetForm = nullptr;
inline TB_MaterialSelectForm* g_MaterialSelectForm = nullptr;

// The material lists: the set window anew (sliders reset) and the picker, hidden.
void MaterialSetForm_Open();
void MaterialSetForm_Close();
void MaterialSetForm_Free();

}  // namespace qel
