#pragma once
// The personal status panel of the HUD: level, money, experience percentage and carried weight in
// four labels, and a row of eleven effect icons of the own character that the server message
// handlers add and remove. Also the 16 x 16 state icon with its hint, which the war engine's
// platoon windows use for the states of war units.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/label.h"
#include "ui/se_mobile_form.h"

namespace qel {

// A state icon: two 16 x 16 frames side by side (normal, lit) and a hint.
class Tse_MagicIcon : public Twb_GrBasic {
 public:
  explicit Tse_MagicIcon(Twb_GrBasic* parent = nullptr);
  void SetBounds(int x, int y, int width, int height);
  // No picture, no hint, code -1.
  void Clear();
  // The picture and hint of an effect code (hint only for codes that have one); with blink the
  // icon blinks for 100 frames. Does not clear the icon first.
  void SetEffect(int code, bool blink);
  // A war unit's state: clears the icon, code kind x 100 + state, picture and hint by the table.
  void SetWarState(int kind, int state, bool blink);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoRightButtonDown(int, int, int) override {}

  std::uint16_t BlinkCounter = 0;
  std::int32_t GaugePic = -1;  // "HP_H", the charge gauge of code 1134
  std::int16_t Code = -1;
  std::uint16_t HintOuter = 0;
  std::uint16_t HintInner = 0;
};

// The picture name and hint of an effect code; false for codes outside the table.
bool MagicIcon_EffectLook(int code, std::string& picture, std::string& hint);
// The replacement group of an effect code (codes of one group replace each other), or the code.
int MagicIcon_ReplaceGroup(int code);

// The status panel's label: a fixed label that is hit-tested and draws its hint box.
class TSe_Label : public Twb_FixedLabel {
 public:
  using Twb_FixedLabel::Twb_FixedLabel;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  std::uint16_t HintOuter = 0;
  std::uint16_t HintInner = 0;
};

class TSe_MyStatusForm : public TSe_MobileForm {
 public:
  static constexpr int kIcons = 11;
  static constexpr int kFullWidth = 238;
  static constexpr int kCollapsedWidth = 23;
  TSe_MyStatusForm();

  // Icon count 0, the saved collapsed state (left edge kept), the saved position.
  void RestoreLayout();
  void SetDocked(bool docked);
  void SetCollapsed(bool collapsed, bool keepRightEdge);
  void ReloadPictures();

  // An effect icon by code: takes the first empty place or replaces the icon of its group.
  virtual void AddEffectIcon(int code);
  virtual void RemoveEffectIcon(int code);
  // The own character died: the icons go; a dead character with its special mount keeps the
  // mount's skills and the two ability marks.
  virtual void ClearEffectsOnDeath();

  // The captions of the four labels for the own character (part of Update).
  void RefreshCaptions();
  // The experience percentage as shown: "12.34%".
  static std::string ExperienceText(int level, std::uint32_t experience);
  // The codes of the occupied icons, in order.
  std::vector<int> IconCodes() const;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  std::int32_t StickLeftPic = -1;
  std::int32_t StickRightPic = -1;
  std::int32_t FormPic = -1;
  std::array<TSe_Label*, 4> Labels{};
  std::array<Tse_MagicIcon*, kIcons> Icons{};
  std::uint8_t IconCount = 0;
  bool Docked = false;

 private:
  void PlaceChildren(int labelLeft, int iconLeft);
};

// Null until the HUD manager makes the panel.
inline TSe_MyStatusForm* g_MyStatusForm = nullptr;

}  // namespace qel
