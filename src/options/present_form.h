#pragma once
// The gift chooser: the gifts the server offers, of which the player takes one, or as many as the
// offer says; the chosen positions go back to the server. It has no cancel: it closes only when a
// valid answer is sent.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class Twb_Button;

class Tk_PresentForm : public Twb_Form {
 public:
  static constexpr std::uint16_t kFirstSpecialId = 65400;
  static constexpr int kFewEntries = 4;

  Tk_PresentForm();

  // An offer: the gift set, in mode 2 the count to pick, then 16-bit item ids to the end. Made,
  // registered and shown when there is none; a further offer appends its entries.
  static void Open(const std::string& payload, int mode);
  // Hides, unregisters and frees the chooser.
  static void Close();

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void OkClick();

  std::uint8_t GiftSet = 0;
  std::uint8_t CountToPick = 1;
  std::vector<std::string> Entries;
  std::vector<std::uint8_t> Marks;
  std::uint8_t HoveredRow = 0;
  std::uint8_t ChosenRow = 0;
  std::string CaptionText;
  Twb_Button* OkButton = nullptr;

 private:
  void Layout();
  int backgroundPic_ = -1;
};

// Null while no offer is open.
inline Tk_PresentForm* g_PresentForm = nullptr;

}  // namespace qel
