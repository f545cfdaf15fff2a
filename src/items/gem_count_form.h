#pragma once
// The gem plating window: two identical gems become the next gem of their chain for 500 money.
// Opened by the gem fusion event action, filled from the bag window, answered by the server.
#include <cstdint>
#include <string>

#include "items/craft_forms.h"

namespace qel {

// The gem chain table: 130 rows of (gem, the gem it becomes), rows 1..130.
struct TGemChainRow {
  std::uint16_t Gem = 0;
  std::uint16_t Fused = 0;
};
// Row 1..130 of the table; row 0 and rows beyond are empty.
TGemChainRow GemChain_Row(int row);
// The last row whose gem is the id, 0 when none.
int GemChain_FindRow(std::uint16_t gemId);

class Tok_GemCountForm : public TCraftItemForm {
 public:
  Tok_GemCountForm();
  // Opens the window for a role (1 = the own gems) and a player's name; ignored while a role is set.
  void OpenForPlayer(int mode, const std::string& playerName);
  void PutItem(int tag, int view);
  void Confirm();
  // Empties the window, gives the gems back to the bag view and hides it.
  void Reset();
  // The same reset, for the cancel button, the bag-changed rule and a successful plating.
  void Close() { Reset(); }
  void CloseOnMapEntry();
  // The server answered the request, whatever its result: OK works again and the background
  // returns to its first frame.
  void AnswerArrived() {
    FusionPending = 0;
    Sent = 0;
  }

  int FusionMode = 0;
  std::string PlayerName;
  std::uint8_t FusionPending = 0;  // a fusion request waits for the server's answer

 protected:
  void DrawTexts() override;
  void CloseForBagChange() override { Close(); }
  // The window watches the bag from its opening on.
  bool HoldsPieces() const override { return Info.Man.Role != 0; }

 private:
  int titlePic_ = -1;
};

// The gem fusion window of the game stage; null outside it.
inline Tok_GemCountForm* g_GemCountForm = nullptr;

}  // namespace qel
