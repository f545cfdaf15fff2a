#pragma once
// The campaign scoreboard: the rebel army's strength against the court coalition's, the own merit
// and the reward items on its first page; the champions of both sides and the first fallen and
// first missing participant on its second. Made by the campaign values message when its scores or
// rewards arrive, freed by its exit button. It sends nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class Twb_Button;

class Tk_ShowDelateForm : public Twb_Form {
 public:
  struct NamedValue {
    std::string Name;
    std::uint16_t Value = 0;
  };
  struct RewardItem {
    std::uint16_t ItemId = 0;
    std::string Name;
    std::uint16_t Count = 0;
  };
  // The four pairs, in the order the scores carry them.
  enum Pair : std::size_t { kFirstFallen = 0, kFirstMissing = 1, kCourtChampion = 2, kRebelChampion = 3 };

  // 662 x 462 at (70, 30), on page 1, with the page and exit buttons.
  Tk_ShowDelateForm();

  // Made, registered and shown when there is none; the board either way.
  static Tk_ShowDelateForm& Open();
  // Up to four pairs {name with its length byte, 16-bit value} (a payload that ends early leaves
  // the others as they were), the three numbers and the own side (1 court, 2 rebels); the reward
  // flag follows from them.
  void SetScores(std::string& payload, std::int32_t rebels, std::int32_t court, std::int32_t merit,
                 std::uint8_t side);
  // payload length div 4 entries of a 16-bit item id and a 16-bit count, named from the item table.
  void SetItems(std::string& payload);
  void TogglePage();
  void Close();

  // The texts of the current page's lines with their heights and colours, as drawn.
  struct Line {
    std::string Text;
    int Y = 0;
    std::uint16_t Colour = 0;
  };
  std::vector<Line> PageLines() const;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t Page = 1;
  std::array<NamedValue, 4> Pairs{};
  std::int32_t RebelStrength = 0;
  std::int32_t CourtStrength = 0;
  std::int32_t OwnMerit = 0;
  std::uint8_t ItemCount = 0;
  // 0 until the first scores; 1 a reward is due, 2 none, 3 no known side.
  std::uint8_t RewardFlag = 0;
  std::uint8_t OwnSide = 0;
  std::vector<RewardItem> Items;
  Twb_Button* PageButton = nullptr;
  Twb_Button* ExitButton = nullptr;

 private:
  int backPic_ = -1;
};

// The open scoreboard, null when none.
inline Tk_ShowDelateForm* g_ShowDelateForm = nullptr;
// Frees the scoreboard at the end of the game stage.
void ShowDelate_Free();

}  // namespace qel
