#pragma once
// Gem synthesis: the chooser of the crafting skill a synthesis is made with (mode 1 gem
// synthesis, 2 the master synthesis, 3 and 4 their militia variants), the rules both synthesis
// windows share (the five slots, which gem takes which slot, the skill numbers), the personal
// window that takes the gems from the bag, and the militia window that names gems of the
// militia's material store and repeats the request as the answers come.
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_Checkbox;
class Ti_Image;
class Twb_Button;
class Twb_ReleaseButton;

// The skill number a choice (1..5) is sent with; 0 for another choice.
int Synthesis_SkillNumber(int choice);
// Whether the own life skills offer a choice.
bool Synthesis_ChoiceEnabled(int choice);
// Whether synthesis may be made where the own character stands; the personal window is refused
// in the militia camps too.
bool Synthesis_AllowedHere(bool personal);
// The slot (0..4) a gem goes into for a window of mode 1 or 2 and a choice; -1 when it is ignored
// (its slot, or every free one, is taken), -2 when it is no material of the mode.
int Synthesis_SlotFor(int mode, int choice, std::uint16_t itemId, const std::array<std::uint16_t, 5>& slots);

class Tmo_SelectSkillForm : public Tk_MobileForm {
 public:
  Tmo_SelectSkillForm();
  ~Tmo_SelectSkillForm() override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void SetMode(int mode) { Mode = mode; }
  // Places the five boxes and enables those the own life skills allow.
  void UpdateChoices();
  void Choose(int choice);
  void Confirm();

  int Mode = 0;
  int Choice = 0;  // 0 none
  std::array<Ti_Checkbox*, 5> Boxes{};
  Twb_ReleaseButton* OkButton = nullptr;  // acts on the release over it

 private:
  int backPic_ = -1;
};

// Made on first use; null before.
inline Tmo_SelectSkillForm* g_SelectSkillForm = nullptr;

// The frame of both synthesis windows: the five slots, OK, cancel and close, the titles.
class TSynthesisFormBase : public Tk_MobileForm {
 public:
  static constexpr int kSlots = 5;
  void Update(Twb_MenuHandler& handler) override;
  void SetMode(int mode, int choice) {
    Mode = mode;
    Choice = choice;
  }
  // The five slot ids, slot 0 first (0 for an empty slot).
  std::array<std::uint16_t, kSlots> SlotIds() const;

  int Mode = 1;    // 1 gem synthesis, 2 the master synthesis
  int Choice = 0;  // 1..5
  std::array<Ti_Image*, kSlots> Slots{};
  Twb_ReleaseButton* OkButton = nullptr;  // acts on the release over it
  std::uint8_t Filled = 0;
  std::uint16_t WeightAtRequest = 0;

 protected:
  TSynthesisFormBase(int okY);
  void DrawTitles() const;
  virtual void Confirm() = 0;
  virtual void Close() = 0;
  virtual void TakeBack(int slot) = 0;
  int backPic_ = -1;
};

// Modes 1 and 2 with gems from the bag: a placed gem leaves the bag at once and comes back when it
// is dragged back or the window closes without a request.
class Tmo_SynthesizeForm : public TSynthesisFormBase {
 public:
  Tmo_SynthesizeForm();
  void Draw() override;
  void DropMaterial(int view);
  void Confirm() override;
  void Close() override;
  void TakeBack(int slot) override;
  // Every placed gem back into the bag.
  void GiveBack();
  void Clear();
};
inline Tmo_SynthesizeForm* g_SynthesizeForm = nullptr;

// The militia variants: the slots name gems of the material store, nothing leaves it until the
// server answers; one request, as many as the store allows, or a typed number, each after the
// answer to the one before.
class Tok_SynthesizeForm : public TSynthesisFormBase {
 public:
  static constexpr std::uint32_t kRepeatGap = 2000, kAnswerWait = 30000;
  Tok_SynthesizeForm();
  void Draw() override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void Reset();
  void DropMaterial(int itemId);
  void Confirm() override;
  void Close() override;
  void TakeBack(int slot) override;
  void ChooseRepeatMode(int mode);
  void RecomputeMaximum();
  // The answer to a request: 1 made, 2 failed, 3 the materials are lacking.
  void StepAnswered(int result);
  void RepeatStep();
  void CloseIfShown();

  std::int32_t Maximum = 0;
  std::int32_t RepeatMode = 1;  // 1 once, 2 as many as possible, 3 the typed number
  std::int32_t Typed = 1;
  bool Repeating = false, Waiting = false;
  std::uint32_t LastRequestAt = 0;

 private:
  // The request list of step 6; false (with the texts the rules show) when it cannot be made.
  bool BuildList(std::array<std::uint16_t, kSlots>& list);
  bool BagBlocks();
  void SendRequest(const std::array<std::uint16_t, kSlots>& list);
  void StopRepeat() { Repeating = false; }
  int checkPic_ = -1;
};
inline Tok_SynthesizeForm* g_MilitiaSynthesizeForm = nullptr;

// The answers of the work message (code 9 sub-code 25) reach the militia window.
void Synthesis_MilitiaAnswered(int result);
// Map entry closes the militia window.
void Synthesis_CloseOnMapEntry();
void Synthesis_FreeWindows();

}  // namespace qel
