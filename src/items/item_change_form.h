#pragma once
// The package exchange: a package item is traded for one item of its fixed choice. The window
// shows one candidate at a time, the up and down buttons cycle through them, and yes asks once
// more before the exchange goes to the server.
#include <cstdint>
#include <span>
#include <string>

#include "items/item_window_frame.h"
#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Ok_Imagekkp;
class Twb_Button;

class Tok_itemchangeForm : public Tk_MobileForm {
 public:
  static constexpr int kWindowSlot = 28;
  Tok_itemchangeForm();

  // The candidates of a package in choice order; empty for an item that is no package.
  static std::span<const std::uint16_t> Candidates(std::uint32_t packageId);

  void Open(std::uint32_t packageId, const TItemRec5& record, int bagPosition);
  void NextChoice();
  void PrevChoice();
  // The yes button: once per opening, the shared question asks before the exchange is sent.
  void Confirm();
  void Close();
  void CloseOnMapChange();
  void ShowChoice(std::uint32_t packageId, int index);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::string PackageName;
  TItemRec5 Record;
  int BagPosition = 0;
  std::uint8_t ConfirmPending = 0;
  // The package and choice last shown, and the item it shows; the question's yes sends these.
  std::int64_t PackageItemId = 0;
  int ChosenEntry = 0;
  std::uint32_t ShownItem = 0;
  Ok_Imagekkp* Picture = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  TItemWindowPics Pics;
};

// The exchange window of the game stage; null outside it.
inline Tok_itemchangeForm* g_ItemChangeForm = nullptr;

}  // namespace qel
