#pragma once
// The two windows of a wedding. The notice card shows a few lines: the wedding hall's notice (who
// booked the hall, who officiates, how long the feast lasts) or a received invitation. The
// ceremony window is a strip at the top of the screen in which the officiant speaks six lines, ten
// seconds apart; the groom and then the bride each get a vow button, and a second button beside it
// jumps away when clicked. Each window is made on first use and freed when it closes; the freeing
// waits for the next opening or the end of the game stage, as the closing runs in its own events.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/form.h"

namespace qel {

class TK_Marrycambon : public Twb_Form {
 public:
  static constexpr std::uint16_t kTextColour = 0xA800;

  TK_Marrycambon();
  // Makes, registers and shows the card when it does not exist, then empties its lines.
  static TK_Marrycambon& Open();
  void SetTextArea(int left, int top, int width, int height);
  void SetAlignment(int mode) { Alignment = static_cast<std::uint8_t>(mode); }
  void AddLine(const std::string& text) { Lines.push_back(text); }
  // Lines of at most 23 bytes, each continuation beginning with two blanks.
  void AddWrappedText(const std::string& text);
  void Close();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::vector<std::string> Lines;
  int AreaLeft = 0, AreaTop = 0, AreaWidth = 0, AreaHeight = 0;
  std::uint8_t Alignment = 1;
  Twb_Button* CloseButton = nullptr;

 private:
  int backPic_ = -1;
};

class TK_Marringstory : public Twb_Form {
 public:
  static constexpr int kSteps = 6;
  static constexpr std::uint32_t kStepMs = 10000;
  static constexpr int kWeddingMap = 5010;
  static constexpr int kDodgeWidth = 38, kDodgeHeight = 22;

  TK_Marringstory();
  // Makes, registers and shows the window when it does not exist; keeps the officiant.
  static TK_Marringstory& Open(const std::string& officiant, std::int32_t sprite);
  void StartCeremony(int ownRole, const std::string& groom, const std::string& bride);
  void Vow();
  void Close();
  // The lines of step s (1..6).
  void BuildLines(int step);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  std::string Officiant;
  std::int32_t Sprite = 0;
  std::uint8_t OwnRole = 0;  // 0 guest, 1 groom, 2 bride
  std::string Groom, Bride;
  int Step = 0;
  std::uint32_t StepTime = 0;
  std::vector<std::string> Lines;
  bool VowStep = false;
  int DodgeX = 353, DodgeY = 105;
  Twb_Button* VowButton = nullptr;

 private:
  int backPic_ = -1, dodgePic_ = -1;
  std::uint8_t frame_ = 0, frameCount_ = 0;
};

// Null while the window does not exist.
inline TK_Marrycambon* g_Marrycambon = nullptr;
inline TK_Marringstory* g_Marringstory = nullptr;

// The end of the game stage: both windows and the invitation sheet are freed now.
void Wedding_FreeWindows();

}  // namespace qel
