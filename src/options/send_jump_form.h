#pragma once
// The window of the bookmark items: three teleport bookmarks, each with its coordinates (sent by
// the server) and a short note of the player's own (kept in the per-character settings). "設定"
// stores the current position in a bookmark, a double click on the coordinates travels there, a
// click on the note renames it. Made hidden with the game stage, shown by the item use.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstdint>
#include <string>

#include "net/item_rec5.h"
#include "ui/form.h"

namespace qel {

class Tk_ClickLabel;
class Twb_Button;
class Twb_Editor;

class TK_SendJumpform : public Twb_Form {
 public:
  static constexpr int kBookmarks = 3;
  // The notes in the settings block: each a length byte and up to 8 bytes.
  static constexpr std::array<SetsPos, 3> kNotes = {SetsLayout::kBookmarkNote1, SetsLayout::kBookmarkNote2,
                                                    SetsLayout::kBookmarkNote3};
  static constexpr std::size_t kNoteBytes = 8;

  // 260 x 104 at (270, 330); an empty note in the settings becomes the default note.
  TK_SendJumpform();

  // Shows the window (making it when there is none) for the item used from that bag slot.
  static void OpenForItem(const TItemRec5& item, int bagSlot);
  // Each note row shows note n of the settings; an empty note there becomes the default note.
  void ShowStoredNotes();
  // The server's bookmark list (after code 20, sub 35, kind 1): a count, then entries of the
  // bookmark number 1..3, 16-bit mark, x and y. A number outside 1..3 ends the list.
  void SetBookmarks(std::string& payload);

  void StoreHere(int n);
  void TravelTo(int n);
  void EditNote(int n);
  void NoteEntered();
  // Every hiding forgets the bag slot and the row being edited.
  void Hide();

  // Note n (1..3) of the settings, and its storing (cut to 8 bytes).
  static std::string Note(int n);
  static void SetNote(int n, const std::string& text);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  TItemRec5 Item;
  std::uint8_t BagSlot = 0;
  std::array<std::uint16_t, kBookmarks> Marks{};
  std::uint8_t EditingRow = 0;
  std::array<Tk_ClickLabel*, kBookmarks> Coordinates{};
  std::array<Tk_ClickLabel*, kBookmarks> Notes{};
  std::array<Twb_Button*, kBookmarks> SetButtons{};
  Twb_Button* CloseButton = nullptr;
  Twb_Editor* NoteEditor = nullptr;

 private:
  int backPic_ = -1;
  int coordinateBoxPic_ = -1;
  int noteBoxPic_ = -1;
};

// The bookmark window of the game stage; null outside it.
inline TK_SendJumpform* g_SendJumpform = nullptr;
// Made hidden and registered at game entry; freed at its end.
void SendJump_CreateForm();
void SendJump_FreeForm();

}  // namespace qel
