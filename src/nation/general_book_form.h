#pragma once
// The album of generals: a book of 108 generals in two views, the collection (six pages of 18 card
// slots) and the biographies. A player puts a general's card from the bag into the album and takes
// it out again; the server keeps which cards are in and sends that list (item answers 17..19).
// The names, pictures and biographies come from "dat\evtg.dat" in the install folder.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "panels/item_image.h"
#include "ui/form.h"

namespace qel {

class Twb_Button;
class Tk_WugonLabel2;

// One general of the data file, its text fields restored.
struct TGeneralBookRecord {
  std::uint16_t CardId = 0;  // 0 = no card
  std::string Text;          // not shown by the album
  std::string Name;
  std::uint16_t Sprite = 0;
  std::uint16_t Portrait = 0;
  std::uint16_t BirthYear = 0;  // 0 = not given
  std::string Courtesy;         // "0" = none
  std::array<std::string, 5> Biography;
  // The five biography texts joined; empty for the text "0".
  std::string FullBiography() const;
};

inline constexpr std::size_t kGeneralBookRecordSize = 1050;
inline constexpr int kGeneralBookGenerals = 108;
inline constexpr int kGeneralBookSlots = 18;
inline constexpr int kGeneralBookPages = 6;
inline constexpr std::uint16_t kGeneralBookItem = 62103;
inline constexpr int kGeneralBookWindowSlot = 43;

// The records of the file's bytes (at most 108 are kept). A file whose size is not a whole number
// of records, or a text field whose length byte is longer than its field, is refused with a
// ReadError; nothing is read past the end.
std::vector<TGeneralBookRecord> GeneralBook_ParseRecords(const Bytes& file);
// A text field's stored form: byte k (from 0, the length byte first) exclusive-or (key + k).
void GeneralBook_ScrambleField(std::uint8_t* field, std::size_t width);

// The collected cards: 108 item ids, 0 = empty, filled from the front. Written by the item answers
// even while the album does not exist.
inline std::array<std::uint16_t, kGeneralBookGenerals> CollectedGenerals{};
bool GeneralBook_IsCollected(std::uint16_t id);
// Sub 17: the id goes into the first empty entry; false when all are taken.
bool GeneralBook_AddCollected(std::uint16_t id);

class Tok_general_book_Form;

// A card slot of the album.
class Ok_Image : public Tk_ItemImage {
 public:
  Ok_Image(Tok_general_book_Form* book, int slot);
  void Draw() override;
  void DoDblClick() override;
  void DoLeftButtonDown(int, int, int) override {}
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  // Shows a card (0 empties the slot).
  void SetCard(std::uint16_t id, std::uint8_t b1, std::uint8_t b2, std::uint8_t kind);

  std::uint16_t CardId = 0;
  std::uint8_t CardByte1 = 0, CardByte2 = 0, CardKind = 0;
  int SlotNo = 0;  // 0..17
  std::int32_t ShownItem = 0;
  std::uint8_t DragMode = 2;

 private:
  template <typename>
  friend struct FormPutBack;
  Tok_general_book_Form* book_;
  bool hintShown_ = false;
};

class Tok_general_book_Form : public Twb_Form {
 public:
  static constexpr int kLeft = 70, kTop = 70, kWidth = 446, kHeight = 274;
  static constexpr int kBiographyPage = 160;

  Tok_general_book_Form();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Reads the records of a game path; a missing file is made empty, a damaged one gives none.
  void LoadRecords(const std::string& path);
  // Opened by the album item: the collection view when not shown yet.
  void OpenFromItem();
  void Close();
  void SetLayout(int kind);
  void FillPage();
  void NextPage();
  void PrevPage();
  void SelectGeneral(std::uint16_t key);
  void OnBiographyTab();
  void OnCollectionTab();
  // A bag item (1-based bag position) dropped on one of the slots.
  void PutCard(int bagSlot);
  void ShowPutCard();
  void CardTakenOut(std::uint16_t id);
  static void RemoveCollected(std::uint16_t id);
  // A slot dragged out and released over a control.
  void OnCardDropped(Ok_Image* slot, TObject* target);
  void SlotDoubleClicked(int slot);

  // The general (1..108) whose card is the item; 0 when none.
  int GeneralOfCard(std::uint16_t id) const;
  const TGeneralBookRecord* Record(int general) const;
  int BiographyPages() const;
  Ok_Image* Slot(int i) { return Slots[static_cast<std::size_t>(i)]; }

  std::vector<TGeneralBookRecord> Records;
  std::int32_t RecordCount = 0;
  std::array<Ok_Image*, kGeneralBookSlots> Slots{};
  std::int32_t DraggedSlot = 0;
  std::int32_t LastCard = 0;
  std::int32_t Page = 1;
  std::int32_t General = 0;
  std::int32_t Owned = 0;
  std::int32_t TextPage = 1;
  std::int32_t TextPages = 10;
  std::int32_t CardRecord = 0, CardIdPut = 0, CardBagSlot = 0;
  std::int32_t View = 1;
  std::int32_t SlotNumber = 0;

 private:
  void DrawCollection();
  void DrawBiography();
  void Text(int x, int y, const std::string& text, int width = 0, int lineStep = 15) const;
  // The next (step 1) or previous (step -1) collected general from the current one, round the book.
  int NextCollected(int step) const;

  Twb_Button* help_ = nullptr;
  Twb_Button* close_ = nullptr;
  Tk_WugonLabel2* biographyTab_ = nullptr;
  Tk_WugonLabel2* collectionTab_ = nullptr;
  Twb_Button* right_ = nullptr;
  Twb_Button* left_ = nullptr;
  int backPic_ = -1, pic2_ = -1, pic3_ = -1, pic4_ = -1, pic5_ = -1, pic6_ = -1;
};

// Made when the game stage begins, freed when it ends; null outside.
inline Tok_general_book_Form* g_general_book_Form = nullptr;
void GeneralBook_Create();
void GeneralBook_Free();

}  // namespace qel
