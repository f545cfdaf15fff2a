#pragma once
// The character creation window: names, sex, class, face type, seven look parts and birthday, the
// body preview and the composed portrait, the name rules, the personality test and the creation
// request. It lives with the character creation stage (TCreationStage makes and frees it together
// with the month and day pickers and the personality test).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace qel {

class Tcs_AddButton;
class Tcs_ListForm;
class Twb_Button;
class Twb_Editor;
class Twb_MonthPop;
class Twb_DatePop;

class Tcs_NewRoleForm : public Twb_Form {
 public:
  // The pickers pop up at their buttons and give the birthday; either may be null.
  Tcs_NewRoleForm(Twb_MonthPop* monthPop, Twb_DatePop* datePop);
  ~Tcs_NewRoleForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Focuses the name editor with the window shown, then resets the choices.
  void ShowForEntry();
  void Reset();
  void MaleClick();
  void FemaleClick();
  void ClassClick(int classIndex);
  void FaceTypeClick();
  void FaceTypeSelected(int line);
  // Rows 1..7 of the look steppers.
  void LookDown(int row);
  void LookUp(int row);
  void UpdateLookButtons();
  bool IsNameAllowed() const;
  void OKClick();
  // Sends the creation request with the editors' names, the pickers' birthday and the choices.
  void SendCreate(int startMap);
  // Focuses the name editor with the window shown and hides the face-type list.
  void RetryName();
  void Close();

  // The class's sprite code: 0 -> 11, 1 -> 13, 2 -> 15, 3 -> 12, 4 -> 14, 5 -> 16, else 11.
  static int ClassSpriteCode(int classIndex);
  // The look byte a stepper row works on (row 1 byte 0, 2 byte 4, 3 byte 3, 4 byte 2, 5 byte 5,
  // 6 byte 6, 7 byte 7); -1 for another row.
  static int LookByteOfRow(int row);
  // The birthday text of a picker value: a one-digit number after one space, then the unit.
  static std::string BirthdayText(int value, std::string_view unit);
  // The six face-type names of a sex (0 female, 1 male).
  static const std::array<std::string_view, 6>& FaceTypeNames(int sex);
  static const std::array<std::array<std::uint8_t, 6>, 6> kClassRatings;

  // --- choices ---
  std::uint8_t Sex = 0;  // 0 female, 1 male
  std::uint8_t ClassIndex = 3;
  std::uint8_t LookBase = 100;
  std::array<std::uint8_t, 8> Looks{};
  std::uint8_t FaceType = 0;
  std::uint16_t StartMap = 0;
  std::uint8_t Personality = 0;
  std::uint8_t TestDone = 0;
  std::array<std::array<std::uint8_t, 6>, 6> ClassRatings{};
  // The names of the last creation request.
  std::string Name;
  std::string SecondName;
  // The preview animation.
  std::uint8_t PreviewFrame = 0;
  std::uint32_t PreviewStamp = 0;

  // --- controls ---
  Twb_Editor* NameEditor = nullptr;
  Twb_Editor* SecondNameEditor = nullptr;
  Twb_Button* MonthButton = nullptr;
  Twb_Button* DayButton = nullptr;
  Twb_Button* MaleButton = nullptr;
  Twb_Button* FemaleButton = nullptr;
  Twb_Button* FaceTypeButton = nullptr;
  std::array<Tcs_AddButton*, 7> MinusButtons{};
  std::array<Tcs_AddButton*, 7> PlusButtons{};
  std::array<Tcs_AddButton*, 6> ClassButtons{};
  Twb_Button* OkButton = nullptr;
  Tcs_ListForm* FaceList = nullptr;

 private:
  void ChooseSex(std::uint8_t sex);
  void ShowClassButtons();
  void CloseFaceList();
  // Hides what the choices hide (the other sex's class buttons, a face-type list not opened).
  void KeepChildrenShown();
  void StepLook(int row, int delta);
  void DrawPreview();
  void DrawPortrait() const;
  void DrawTexts() const;
  void DrawChoiceMarks() const;

  Twb_MonthPop* monthPop_;
  Twb_DatePop* datePop_;
  // The face-type list is open: its button opened it and no line has been chosen since.
  bool faceListOpen_ = false;
  int diamondFull_ = -1;
  int diamondHalf_ = -1;
};

// The creation window while the creation stage lives; null otherwise.
inline Tcs_NewRoleForm* g_NewRoleForm = nullptr;

}  // namespace qel
