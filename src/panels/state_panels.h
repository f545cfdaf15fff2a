#pragma once
// The two timed-state strips of the head-up display: the states that war-steed skills lay on the
// own character (eight groups) and its beneficial timed effects (1..21). Each is a row of icons
// behind a 12 x 30 handle by which it is dragged; hovering an icon shows a two-line hint, and the
// timed-effect strip writes the time left on each icon. A strip hides itself while nothing of its
// kind is active and keeps its place in the game settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/se_mobile_form.h"

namespace qel {

class TB_ok_sr_state_Form;
class TB_ok_state_Form;
// Null while the strip does not exist.
inline TB_ok_sr_state_Form* g_ok_sr_state_Form = nullptr;
inline TB_ok_state_Form* g_ok_state_Form = nullptr;

// The shared layout and behaviour of the two strips; the items are groups 1..8 or effects 1..21.
namespace state_row {
constexpr int kHandleWidth = 12;
constexpr int kHeight = 30;
constexpr int kStep = 30;
// Where the icon of the n-th drawn item (0-based) lies right of the strip's left edge.
constexpr int IconOffset(int n) { return n == 0 ? 12 : 11 + kStep * n; }
// The time left of an effect (tenths of a second) as its icon shows it, and the text's colour.
std::string TimeLeftText(std::uint32_t tenthsLeft, std::uint16_t& colour);
}  // namespace state_row

class TB_ok_sr_state_Form : public TSe_MobileForm {
 public:
  TB_ok_sr_state_Form();
  // Replaces any strip by a new one, registered, shown and placed at the saved position.
  static void Open();
  static void Close();
  void LoadPosition();

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  // The group whose icon lies under a point (by the places the last frame wrote); 0 none.
  int ItemAt(int x, int y) const;
  // The hint's two lines of a group (line 1 "狀態:" and its active states, line 2 its effect).
  static std::array<std::string, 2> HintLines(int group);

  std::uint8_t DraggingFlag = 0;
  std::int32_t HandlePic = -1;
  std::array<std::int32_t, 9> GroupPics{};
};

class TB_ok_state_Form : public TSe_MobileForm {
 public:
  TB_ok_state_Form();
  static void Open();
  static void Close();
  void LoadPosition();

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  int ItemAt(int x, int y) const;
  // The hint's two lines of an effect: its name with the minutes left, and its text (line 1 only
  // while the effect is active and shown).
  static std::array<std::string, 2> HintLines(int effect);

  std::uint8_t DraggingFlag = 0;
  std::int32_t HandlePic = -1;
  std::int32_t FramePic = -1;
  std::array<std::int32_t, 22> EffectPics{};
  // The value overlays of effects 1..3 for values 1..10.
  std::array<std::array<std::int32_t, 11>, 4> ValuePics{};
};

// Shows (opens anew) or closes a strip; the state tables call these when a state starts or ends.
void OwnStatePanel_Show(bool show);
void SteedStatePanel_Show(bool show);
// A map was entered: each strip opens when its kind of state is active and closes otherwise.
void StatePanels_OnMapEnter();

}  // namespace qel
