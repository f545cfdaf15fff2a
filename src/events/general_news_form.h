#pragma once
// The city information board: a grid of the city names from which the player picks one to ask the
// server for that city's news, shown by the list board.
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class Twb_Button;

class TK_GeneralNewsform : public Twb_Form {
 public:
  static constexpr int kWindowSlot = 44;
  static constexpr int kCities = 39;
  static constexpr int kCellWidth = 80, kCellHeight = 24, kRows = 10, kGridLeft = 60, kGridTop = 60;

  TK_GeneralNewsform();

  // Shows the board, creating and registering it when there is none.
  static void ShowBoard();
  // Hides, unregisters and frees the board, then tells the server the board is closed.
  static void Close();
  // Frees the board, open or closed, without a word to the server (the game stage ends).
  static void Free();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // The city index 0..38 of the cell holding a screen point, or -1.
  int CityAt(int x, int y) const;

  std::vector<std::string> Cities;
  Twb_Button* CloseButton = nullptr;
  bool Hovered = false;
  int MouseX = 0, MouseY = 0;

 private:
  int backgroundPic_ = -1;
};

// Null while no board is open.
inline TK_GeneralNewsform* g_GeneralNewsForm = nullptr;

}  // namespace qel
