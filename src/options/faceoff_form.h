#pragma once
// The appearance change of the appearance item: one of six face types, then seven look parts
// stepped within their ranges while a preview shows the result; OK sends the look with the used
// item, cancel drops it. Made by the item's use and freed by either button, so each use starts
// from face type 0 with every part at its least.
#include <array>
#include <cstdint>

#include "net/item_rec5.h"
#include "ui/form.h"

namespace qel {

class Tcs_AddButton;
class Tcs_ListForm;
class Twb_Button;

class TK_FaceoffForm : public Twb_Form {
 public:
  static constexpr int kRows = 7;
  static constexpr std::uint16_t kItem = 65082;

  TK_FaceoffForm();
  ~TK_FaceoffForm() override;

  // Makes, registers, focuses and resets the window when none is open; keeps the used item.
  static void OpenForItem(const TItemRec5& item, int bagSlot);
  // Every look byte back to the base, part 7 and part 1 from the face type.
  void Reset();
  void ChooseFaceType(int type);
  void StepDown(int row);
  void StepUp(int row);
  // The look byte a row steps and the row's range.
  static int LookByteOfRow(int row);
  int RowMin(int row) const { return row == kRows ? 0 : Base; }
  int RowMax(int row) const { return row == kRows ? 17 : Base + 2; }
  void Ok();
  void Close();

  void Update(Twb_MenuHandler& handler) override;

  std::array<std::uint8_t, 8> Look{};
  std::uint8_t Sex = 1;   // 1 male, 0 female
  std::uint8_t Base = 0;  // 0 male, 100 female
  std::uint8_t FaceType = 0;
  TItemRec5 Item;
  std::uint8_t BagSlot = 0;
  std::array<Tcs_AddButton*, kRows> MinusButtons{};
  std::array<Tcs_AddButton*, kRows> PlusButtons{};
  Twb_Button* DropButton = nullptr;
  Tcs_ListForm* FaceList = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

 private:
  void RefreshButtons();
  void FillList();
  int panelPic_ = -1;
};

inline TK_FaceoffForm* g_FaceoffForm = nullptr;
// Frees the window at the end of the game stage.
void Faceoff_Free();

}  // namespace qel
