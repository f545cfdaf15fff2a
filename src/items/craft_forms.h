#pragma once
// The small item windows of the smithy: self-refining (Tk_GemMergeForm), refining for or by
// another player (Tok_GemMergeForm) and weapon fusion (TJ_GemMergeForm). They share one frame
// (window slot 28, 440 x 190, the two-frame background "WeaponMergeForm", OK and cancel), take
// pieces from the bag window by view index, reserve them in the bag view and leave the real change
// of the bag to the server's answers (codes 27 and 29).
//
// The gem and repair windows built on this frame close and give their reserved pieces back when
// the bag changes under them (BagChanged): the pieces they name may no longer be where they were
// found. The refining and fusion windows keep theirs until the exchange ends; the server checks
// the pieces it is sent.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

class TItemImage;
class Twb_Button;
class Twb_ReleaseButton;
struct TBagSlotRec;

// The partner of a two-player exchange.
struct TMan {
  std::uint8_t Role = 0;  // 0 none; 1 own items; 2 working for the partner; 3 the partner works on the own items
  std::int32_t Number = 0;
  std::string Name;
  std::uint8_t Spare = 0;
};

// One item of an exchange.
struct TItemMegerPart {
  std::uint16_t ItemId = 0;  // 0 = empty
  std::uint8_t Durability = 0;
  std::uint8_t MaxDurability = 0;
  std::uint8_t Flags = 0;
  std::uint8_t BagIndex = 0;  // 0-based bag slot
  std::uint8_t Class = 0;
  std::uint8_t FusionKind = 0;
};

struct TItemMegerInfo {
  TMan Man;
  TItemMegerPart A, B;
  std::string Status;
};

// ---- Rules ----

// Why a piece may not be placed in a refining slot (tag 0 = A, 1 = B), or nullptr when it may;
// `silent` is set for a refusal that shows nothing. `a` is the piece in slot A (ItemId 0 = empty).
const char* Refine_Refusal(int tag, const TBagSlotRec& slot, const TItemMegerPart& a, bool slotTaken, bool& silent);
// The maximum durability B adds to A: the table's limit less A's maximum when that is smaller
// than a fifth of B's maximum, else that fifth.
int Refine_Gain(int tableMax, int aMax, int bMax);
// Whether a fusion material of the kind fits a weapon of the class.
bool Fusion_KindFits(int fusionKind, int weaponClass);
// Whether a class is a weapon or armour that may be refined or fused.
bool Craft_IsEquipmentClass(int cls, int lastEquipmentClass);

// The 13-byte refining payload: A's bag slot, id and three bytes, B's id and three bytes.
std::string Refine_Payload(const TItemMegerPart& a, const TItemMegerPart& b);

// Small keyed text of the item windows at (x, y) inside a window whose corner is (left, top).
void Craft_Text(int left, int top, int x, int y, std::string_view text, std::uint16_t colour, int width, int style);
// The same in a colour of the banner palette, style 2.
void Craft_PaletteText(int left, int top, int x, int y, std::string_view text, int paletteColour);
// Whether the mouse is over a window's rectangle (the item windows' hit test).
bool Craft_MouseOver(const Tk_MobileForm& window, const Twb_MenuHandler& handler);
// Which of the three 16 x 16 option boxes a window draws at (boxX + 75i, boxY) holds the screen
// point: 0..2, or -1 for none.
int Craft_OptionBoxAt(const Tk_MobileForm& window, int boxX, int boxY, int x, int y);
// A button of an item window with its picture, rectangle and click.
Twb_Button* Craft_Button(Twb_GrBasic* parent, const char* picture, int x, int y, int width, int height, Twb_Notify click);
// The same, acting when the left button is released over it.
Twb_ReleaseButton* Craft_ReleaseButton(Twb_GrBasic* parent, const char* picture, int x, int y, int width, int height,
                                       Twb_Notify release);

// ---- The shared frame ----

class TCraftItemForm : public Tk_MobileForm {
 public:
  TCraftItemForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  TItemImage* PictureA = nullptr;
  TItemImage* PictureB = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  TItemMegerInfo Info;
  std::uint8_t Sent = 0;  // the request went out: the background shows its right frame

 protected:
  template <typename>
  friend struct FormPutBack;
  // Shows a piece of the bag in a picture and reserves it in the bag view.
  void ShowPiece(TItemImage& picture, const TItemMegerPart& part, bool reserve);
  // The refining and fusion commands: unless an exchange runs, the bag is sorted and both pictures
  // emptied; a character of the refining job then picks a target with the mouse, unless this
  // window (openText) or the other one (otherText) is open already.
  void BeginPick(const char* openText, const TCraftItemForm* other, const char* otherText,
                 std::function<void(TObject*)> pick);
  // Places a piece for refining (tag 0 = A, 1 = B) by the refining rules; the texts under the
  // pictures take A's maximum durability and B's gain.
  void PutRefinePiece(int tag, int view, std::string& textA, std::string& textB);
  // Empties both pictures and the record, clears the sent flag and gives reserved pieces back.
  void Empty();
  // The window's own texts, drawn over the frame.
  virtual void DrawTexts() {}
  // Closes the window when the bag changed under reserved pieces.
  virtual void CloseForBagChange() = 0;
  // Whether the window watches the bag: from its first reserved piece on.
  virtual bool HoldsPieces() const;
  void Text(int x, int y, std::string_view text, std::uint16_t colour, int width, int style) const;

  int backPic_ = -1, framePic_ = -1, gridPic_ = -1, editPic_ = -1;
  int gridPicB_ = -1;  // the grid under picture B (the same as A's unless a window names its own)
  bool placedFromBag_ = false;  // pieces of the own bag are reserved
  bool watchesBag_ = true;      // a bag change closes the window while it holds pieces
};

// The self-refining window, made when opened and freed when closed.
class Tk_GemMergeForm : public TCraftItemForm {
 public:
  Tk_GemMergeForm();
  static void Open();
  void PutItem(int tag, int view);
  void Confirm();
  static void Cancel();
  static void Free();

  std::string TextA, TextB;

 protected:
  void DrawTexts() override;
  void CloseForBagChange() override { Cancel(); }
};
inline Tk_GemMergeForm* g_TkGemMergeForm = nullptr;

// The refining window of two players.
class Tok_GemMergeForm : public TCraftItemForm {
 public:
  Tok_GemMergeForm();
  void StartCommand();
  void PickTarget(TObject* target);
  void OpenForPartner(int role, std::int32_t number);
  void AnswerInvitation(bool yes, std::int32_t number);
  void PutItem(int tag, int view);
  void Confirm();
  void Cancel();
  void Reset();
  void Close() { Reset(); }
  // The partner's two items (ids and three bytes each).
  void ShowPartnerItems(std::string& payload);
  // The owner's refining succeeded: piece B leaves the own bag.
  void TakeConsumedItem();
  void CloseOnMapEntry();

  std::string TextA, TextB;

 protected:
  void DrawTexts() override;
  void CloseForBagChange() override { Cancel(); }
};
inline Tok_GemMergeForm* g_GemMergeForm = nullptr;

// The weapon fusion window.
class TJ_GemMergeForm : public TCraftItemForm {
 public:
  TJ_GemMergeForm();
  void StartCommand();
  void PickTarget(TObject* target);
  void OpenForPartner(int role, std::int32_t number);
  void AnswerInvitation(bool yes, std::int32_t number);
  void PutItem(int view);
  void Confirm();
  void Cancel();
  void Reset();
  void Close() { Reset(); }
  void ShowPartnerItems(std::string& payload);
  void TakeMaterial();

 protected:
  void DrawTexts() override;
  void CloseForBagChange() override { Cancel(); }
};
inline TJ_GemMergeForm* g_JGemMergeForm = nullptr;

// The game stage's crafting windows: the game-stage assembly makes them hidden one by one in its
// order and registers them; they are freed when the stage ends.
enum class CraftWindow {
  HighLevelJob,   // the high-level job
  Fusion,         // the gem fusion
  Refine,         // the refining
  GemCount,       // the gem count
  GemBoxes,       // the gem and equipment change boxes
  TimedQuestion,  // the timed question
  Exchange,       // the item exchange
  Draw,           // the item draw
  GeneralGem,     // the generals' gems
  RepairOrders,   // the repairer's list
  RepairAut,      // the repair order window
};
// Makes one of them (each when its global is empty) and registers it.
void Craft_Create(CraftWindow which);
void Craft_FreeGameStageForms();
// Map entry: the old place's crafting windows close.
void Craft_CloseOnMapEntry();
// Whether one of the crafting windows that take bag items is open (the bag window's routing).
bool Craft_AnyItemWindowOpen();

}  // namespace qel
