#pragma once
// The question before a timed-effect item is used: whether its effect may replace the one
// running, or whether the player accepts no player fights for its time. Yes sends the use, no
// drops it.
#include <cstdint>
#include <string>

#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;

class Tok_ask_up_Form : public Tk_MobileForm {
 public:
  static constexpr int kWindowSlot = 28;
  static constexpr int kReplaceMode = 1;
  static constexpr int kNoFightMode = 2;
  // The window's back colour, under the question (RGB565).
  static constexpr std::uint16_t kPaperColour = 0xF79D;
  Tok_ask_up_Form();

  void Open(int mode, const TItemRec5& record, int bagPosition);
  // The item use's call: mode 2 for the no-fight token, 1 otherwise (the character number is the
  // own one and not kept).
  void Ask(int mode, std::uint32_t ownNumber, int bagPosition, const TItemRec5& record) { Open(mode, record, bagPosition); }
  void Confirm();
  void Close();
  // The question of a mode for an item.
  static std::string QuestionText(int mode, std::uint16_t itemId);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  TItemRec5 Record;
  int BagPosition = 0;
  std::string Question;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  std::int32_t BackPic = -1;
};

// The question window of the game stage; null outside it.
inline Tok_ask_up_Form* g_ask_up_Form = nullptr;

}  // namespace qel
