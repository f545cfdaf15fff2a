#pragma once
// The NPC talk window: one line of an event dialogue at a time with the speaker's name and
// portrait, the choices of a choice line as up to six labels, a continue button, yes and no
// buttons, and "[[" .. "]]" mark-up that colours a passage. Its answers continue the event. While
// it is visible the panel ring does not open and Space moves the dialogue on like a left press.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"

namespace qel {

// The layout and colours the talk and quiz windows share: both stand at (150, 50) in window slot
// 32, draw 40-byte text rows and six choice labels.
namespace talk_layout {
inline constexpr int kSlot = 32;
inline constexpr int kRowBytes = 40;
inline constexpr std::uint16_t kKey = 31;
inline constexpr std::uint16_t kWhite = 0xFFFF;
inline constexpr std::uint16_t kDark = 0x0841;
inline constexpr std::uint16_t kYellow = 0xFFE0;
inline constexpr std::uint16_t kRed = 0xF800;
// The general's recruitment event, whose talk and quiz show the general.
inline constexpr std::int32_t kGeneralEvent = 990001;
}  // namespace talk_layout

class Tcsk_askLabel;
// Places a talk or quiz window (position, size, slot) and makes its six choice labels, each
// reporting its number (1..6) to onChoice.
void NpcTalk_SetUpWindow(Twb_Form& form, std::array<Tcsk_askLabel*, 6>& labels, std::function<void(int)> onChoice);
// Small text in a colour, transparent, at a screen point, wrapped at a row's 40 bytes.
void NpcTalk_Text(int x, int y, std::uint16_t colour, const std::string& text);

// A choice label of the talk and quiz windows: selected and hovered flags and a callback that
// receives the label's tag.
class Tcsk_askLabel : public Twb_Label {
 public:
  explicit Tcsk_askLabel(Twb_GrBasic* parent = nullptr);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  bool Selected = false;
  bool Hovered = false;
  // The dialogue's style (1 the yes/no question colours) and whether the new-player guide marks a
  // hovered choice (tag 64).
  int Style = 0;
  bool GuideMark = false;
  int Number = 0;  // 1..6
  std::function<void(int number)> OnChoice;
};

class Tok_NpcTalkForm : public Twb_Form {
 public:
  static constexpr int kChoices = 6;
  static constexpr std::uint32_t kAutoAdvanceMs = 1300;

  Tok_NpcTalkForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // A click on the window moves the dialogue on, unless the page shows choices.
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Shows the window, modal, with the first page of the shown talk slot.
  void Open();
  // The next line of the slot's text; at its end the next queued dialogue, or the window closes.
  void NextPage();
  // Takes the selected choice (kind 1 from a label, 2 from the yes button).
  void Answer(int kind);
  void OnChoiceClick(int n);
  void OnYesClick();
  void OnNoClick();
  void Close();
  void ClearSelection();
  void UpdateChoiceLabels();
  void DrawTalkText();
  void SetChoiceColour(std::uint16_t colour);

  std::vector<std::string> textLines;
  std::vector<std::string> choiceLines;
  int selection = -1;
  std::array<Tcsk_askLabel*, kChoices> labels{};
  Twb_Button* yesButton = nullptr;
  Twb_Button* noButton = nullptr;
  Twb_Button* continueButton = nullptr;
  int framePic1 = -1, framePic2 = -1, framePic3 = -1;
  std::int32_t figure = 0;
  std::int32_t face = 0;
  std::int32_t sprite = 0;
  std::uint8_t portraitFrame = 0, portraitFrameCount = 0;
  std::uint8_t choiceFrame = 0, choiceFrameCount = 0;
  std::string speakerName;
  bool twoFrames = false;
  bool longName = false;
  bool ownSpeaker = false;
  bool autoAdvance = false;
  std::uint32_t pageTime = 0;
  std::array<std::int32_t, 10> heldKeys{};

 private:
  // The speaker's standing sprite or figure beside the text.
  void DrawPortraitFigure();
  // With two frames: the item or figure of the first choice under the mouse.
  void DrawHoveredChoice();
  // The slot the window shows; null without an event manager or a slot number.
  std::int32_t SlotField(int field) const;
  // Empties both lists, and takes the next queued slot when it holds a dialogue (true) or closes.
  bool TakeNextSlot();
};

// One piece of the talk text as drawn, relative to the window.
struct TTalkGlyph {
  int x = 0, y = 0;
  std::uint16_t colour = 0;
  std::string text;
  bool operator==(const TTalkGlyph&) const = default;
};
// The text rows as drawn: row by row at (143, 29 + 21 i); with "[[" .. "]]" mark-up in any row,
// character by character in 40-byte rows, the marked passage in 0xFFE0 and the marks not shown.
std::vector<TTalkGlyph> NpcTalk_LayoutText(const std::vector<std::string>& rows, std::uint16_t colour);

// The NPC talk window of the game stage; null outside it.
inline Tok_NpcTalkForm* g_NpcTalkForm = nullptr;

}  // namespace qel
