#pragma once
// The prize exchange window: the player's zodiac balls and coloured character cards, traded for a
// prize. The player picks a prize, distributes balls or cards over it row by row and confirms;
// the distribution is checked against the prize's rule before it is sent. An emperor card can be
// traded for any one ball or card. Made by the server's answer with the counts; freed on close.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

namespace qel {

class Tk_ComboBox2;
class Twb_Button;
class Twb_Editor;

class Tk_LetteryForm : public Twb_Form {
 public:
  static constexpr int kKinds = 23;   // 12 balls, 10 cards, the emperor card
  static constexpr int kBalls = 12;
  static constexpr int kCards = 10;
  static constexpr int kEmperorRow = 23;
  static constexpr int kPrizes = 30;

  // What the owned counts hold, worked out when they arrive.
  struct TStats {
    int ballKinds = 0, balls = 0;
    bool anyBall3 = false;
    int cardKinds = 0, cards = 0;
    int cardRun = 0;  // the longest run of owned card kinds, wrapping from the last to the first
    bool sevenFirst = false;  // the first seven card kinds are all owned
    bool anyCard3 = false;
    int emperors = 0;
    bool tenBallRun = false;  // ten consecutive ball kinds, wrapping
  };

  Tk_LetteryForm();
  // The server's answer made the window (only when none exists); false when one existed.
  static bool OpenWithCounts(std::string payload);

  void SetCounts(std::string payload);
  void ChoosePrize(int index);
  void Exchange();
  void OnCountEntered();
  void ToggleNumberList();
  void TogglePage();
  void ToggleEmperorGrid();
  void OnEmperorAnswer(bool yes, int target);
  void Close();
  void DoLeftButtonDown(int shift, int x, int y) override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Whether the owned counts allow prize 1..30, and whether the distribution satisfies its rule.
  bool Allowed(int prize) const;
  bool RuleHolds(int prize) const;
  // The prize's code on the wire.
  static int PrizeCode(int prize) { return prize <= 9 ? prize : prize + 3; }
  // The distribution row (1..23) of a click at screen (x, y); 0 for none.
  int RowAt(int x, int y) const;

  std::array<std::uint16_t, kKinds> Owned{};
  std::array<std::uint16_t, kKinds> Distribution{};
  TStats Stats;
  int Prize = 0;        // 0 none, 1..30
  bool CardPage = false;
  int EditingRow = 0;
  int HoveredRow = 0;
  bool ListOpen = false;
  int HoveredNumber = 0;
  bool EmperorGrid = false;
  int HoveredTarget = 0;

  Tk_ComboBox2* PrizeBox = nullptr;
  Twb_Editor* CountEditor = nullptr;
  Twb_Button* CountDrop = nullptr;
  Twb_Button* SwapButton = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CloseButton = nullptr;

 private:
  void HideEditor();
  int ListTop() const;
  int ListCount() const;
  int NumberAt(int x, int y) const;
  int TargetAt(int x, int y) const;
  void Hover(int x, int y);
  int backPic_ = -1, rowPic_ = -1, listPic_ = -1, gridPic_ = -1;
};

// The open window; null while none is open.
inline Tk_LetteryForm* g_LetteryForm = nullptr;

// Frees a window still open (the game stage ends).
void Lettery_FreeAll();

}  // namespace qel
