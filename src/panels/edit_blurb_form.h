#pragma once
// The note editor: a small window with a text box that edits the note of a friend, blacklist or
// sworn-brother entry, and that other panels reuse for a love message (by item or to a character)
// or the sweet words for the spouse, which it sends. At most one exists; it is made when first
// wanted and retired when confirmed or closed (freed by the next opening or the end of the game
// stage, so a window is never freed inside its own button's click).
#include <cstdint>
#include <memory>

#include "net/item_rec5.h"
#include "ui/form.h"

namespace qel {

class Ti_Memo;
class Twb_Button;
class Twb_DoCloseButton;
class Twb_FixedLabel;

class Tk_EditBlurbForm : public Twb_Form {
 public:
  enum Mode : std::uint8_t {
    kFriendNote = 0, kBlacklistNote = 1, kSwornNote = 2, kItemLove = 4, kLoveMessage = 5, kSweetWords = 6, kUnused = 7
  };

  // 220 x 195 beside the contact window, with its text box, labels and buttons.
  Tk_EditBlurbForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Remembers mode and n (the entry, or the target's character number); modes 0..2 put the stored
  // note of entry n into the text box.
  void OpenFor(int mode, std::int32_t n);
  // The OK button (and the pick armed by the openers): a click on the editor or its text box does
  // nothing; otherwise notes are stored and messages sent, and the editor closes.
  void Confirm();
  // Hides the editor and takes it out of the window manager.
  void Close();
  // The text box's lines as one text.
  std::string Text() const;
  // A note cut to 105 bytes with a carriage return after every 20 columns, never inside a
  // two-byte character.
  static std::string BreakNote(std::string note);

  std::uint8_t EditMode = kUnused;
  std::int32_t Number = 0;
  // Mode 4: the love-letter item and its bag position, set by the item use.
  TItemRec5 ItemData;
  int ItemSlot = 0;
  Ti_Memo* Memo = nullptr;
  Twb_FixedLabel* Label1 = nullptr;
  Twb_FixedLabel* Label2 = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_DoCloseButton* CloseButton = nullptr;

 private:
  int backPic_ = -1;
  int marryPic_ = -1;
};

// The open editor, null when none.
inline Tk_EditBlurbForm* g_EditBlurbForm = nullptr;
// The editor, made and registered when none is open.
Tk_EditBlurbForm& EditBlurb_Open();
// Frees a retired editor (at the end of the game stage).
void EditBlurb_FreeRetired();

}  // namespace qel
