#pragma once
// The war-steed exchange window: the four steed vouchers show the steeds they can give. The draw
// voucher cycles its three steeds for five seconds and then asks the server, which names the
// drawn kind; the other vouchers let the player pick a steed (or, for the exchange voucher, any
// kind and colour) and send the pick at once.
#include <cstdint>
#include <vector>

#include "net/item_rec5.h"
#include "ui/button.h"
#include "ui/form.h"

namespace qel {

class TK_RunAnimal : public Twb_Form {
 public:
  static constexpr int kWidth = 306, kHeight = 328, kLeft = 400 - 306 / 2;
  static constexpr std::uint16_t kDrawVoucher = 65090, kSixVoucher = 65091, kTwoVoucher = 65143,
                                 kGridVoucher = 65171;
  static constexpr std::uint32_t kDrawWaitMs = 5000, kDrawStepMs = 200;

  TK_RunAnimal();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Shows the window (made on first use) for a voucher used from a bag slot.
  static void Open(const TItemRec5& item, int slot);
  void Setup(const TItemRec5& item, int slot);
  // The server drew a kind (1..10).
  void ShowDrawResult(int kind);
  // Hides, unregisters and retires the window; it is deleted at the next open or at the stage end.
  void Close();

  void UpClick();
  void DownClick();
  void RightClick();
  void LeftClick();
  void OkClick();
  // One animation step of the draw: the next of the three steeds.
  void StepDraw();
  // Runs the draw's timing on the game clock: animation steps and the one item-use request.
  void Tick();

  // The steed code (kind x 100 + colour) shown now; 0 when there is none.
  std::int32_t ShownCode() const;

  std::vector<std::int32_t> entries;
  std::int32_t position = 0;
  std::uint8_t drawing = 0;
  std::uint8_t useSent = 0;
  std::uint32_t requestTime = 0;
  std::uint8_t answered = 0;
  std::uint32_t stepTime = 0;
  TItemRec5 item;
  std::uint16_t slot = 0;
  std::string caption;
  Twb_Button* up = nullptr;
  Twb_Button* down = nullptr;
  Twb_Button* right = nullptr;
  Twb_Button* left = nullptr;
  Twb_Button* ok = nullptr;
  Twb_Button* no = nullptr;

 private:
  void SendPick();
  int backPic_ = -1;
  std::uint8_t frame_ = 0;
};

// The exchange window while it is open; null otherwise.
inline TK_RunAnimal* g_RunAnimal = nullptr;
// Frees the window and any retired one (the game stage ends).
void RunAnimal_FreeAll();

}  // namespace qel
