/*
 * Runs refining (alone or between two players) and weapon fusion on a shared two-piece window, and
 * creates, frees and closes the craft windows of the game stage. For two players, StartCommand
 * picks a character with the cursor, OpenForPartner fixes the role, PutItem places pieces from the
 * bag, and Confirm sends them or the go-ahead. Info.Man.Role steers this: 0 is idle, 1 works alone
 * in fusion, 2 picked the partner, 3 was invited and supplies the pieces. Info, Sent and
 * placedFromBag_ last until Empty clears them, so a deal must be reset before another can start.
 */
#include "items/craft_forms.h"

#include <algorithm>
#include <memory>

#include "common/byte_io.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/item_image.h"
#include "items/ask_up_form.h"
#include "items/craft_texts.h"
#include "items/gem_count_form.h"
#include "items/contribute_form.h"
#include "items/further_work.h"
#include "items/general_gem_form.h"
#include "items/high_level_job.h"
#include "items/item_change_form.h"
#include "items/repair_forms.h"
#include "items/repair_order_form.h"
#include "items/select_skill_form.h"
#include "items/repair_orders.h"
#include "items/rnd_get_item_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace ct = craft_texts;

namespace craft_ui {
namespace {

constexpr int kWidth = 440, kHeight = 190;
constexpr int kRefineJob = 1;
constexpr int kPickCursor = 31;
// Checked against Sp before self-refining is sent: 100 is enough, 99 is refused.
constexpr std::uint16_t kStaminaForRefining = 100;

void Say(std::string_view text) { PromptLine_Show(text, 0); }

bool IsShown(const Twb_GrBasic* w) { return w && w->Visible; }

// Shows and focuses a window; it stays hidden when another window of its exclusivity row is open.
void ShowWindow(Twb_GrBasic* w) {
  if (!w->Visible) w->SetVisible(true);
  // Shown already: showing it again through the focus would count its window slot twice.
  if (w->Visible && g_MenuHandler) g_MenuHandler->SetFocus(w, false);
}
void HideWindow(Twb_GrBasic* w) {
  if (g_MenuHandler) g_MenuHandler->ShowForm(w, false);
  w->SetVisible(false);
}
void ShowBag() {
  if (g_ItemForm2) ShowWindow(g_ItemForm2);
}
void RebuildBagView() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
}

// The bag slot a view entry shows, with its 0-based index; null outside the view or the bag.
const TBagSlotRec* ViewSlot(int view, int& bagIndex) {
  // View positions count from 1 and bagIndex from 0, so an entry at Position 7 reads BagSlot(7)
  // and reports bagIndex 6. bagIndex is left untouched when the view has no entry, so use it only
  // with a non-null result.
  if (!g_ManOwn || !g_Role) return nullptr;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  if (!entry || entry->ItemId == 0) return nullptr;
  bagIndex = entry->Position - 1;
  return g_Role->BagSlot(entry->Position);
}

// Takes a copy, so the piece keeps these values when the slot changes later. In a slot, Hi is the
// current durability and Lo the maximum; class and fusion kind come from the item tables.
TItemMegerPart PartOf(const TBagSlotRec& slot, int bagIndex) {
  TItemMegerPart p;
  p.ItemId = slot.ItemId;
  p.Durability = slot.Hi;
  p.MaxDurability = slot.Lo;
  p.Flags = slot.Flags;
  p.BagIndex = static_cast<std::uint8_t>(bagIndex);
  p.Class = ObjData_GetClass(slot.ItemId);
  p.FusionKind = ObjData_GetFusionKind(slot.ItemId);
  return p;
}

// The name of a character of the map (empty when it is not there).
std::string NameOf(std::int32_t number) {
  // Must come before the cast: -1 would turn into the id 4294967295.
  if (number < 0) return {};
  const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(number)) : nullptr;
  return man ? man->Name : std::string();
}

// The job is the last decimal digit of Kind: 21 gives 1, which is kRefineJob. Without a role the
// answer is 0.
int OwnJob() { return g_Role ? g_Role->Kind % 10 : 0; }

std::string NumberBlock(std::int32_t number) {
  ByteWriter w;
  w.I32(number);
  return w.TakeString();
}

// The item part of a payload: id and three bytes.
TItemMegerPart ReadPart(std::string& payload) {
  // Each read takes its bytes off the front of the payload, so the order of these lines is the
  // order on the wire. BagIndex, Class and FusionKind are not in the message and keep their
  // defaults.
  TItemMegerPart p;
  p.ItemId = Msg_ReadWord(payload);
  p.Durability = Msg_ReadByte(payload);
  p.MaxDurability = Msg_ReadByte(payload);
  p.Flags = Msg_ReadByte(payload);
  return p;
}

// Holds at most one closed self-refining window; putting in the next one deletes the one before.
std::unique_ptr<Tk_GemMergeForm>& RetiredSelfRefining() {
  static std::unique_ptr<Tk_GemMergeForm> retired;
  return retired;
}

// Owns the windows that Craft_Create builds through OwnedForm_CreateManaged. The self-refining
// window is not among them, since it is created when opened and freed when closed.
struct CraftForms {
  std::unique_ptr<Tok_GemMergeForm> refine;
  std::unique_ptr<TJ_GemMergeForm> fusion;
  std::unique_ptr<Tok_GemCountForm> gems;
  std::unique_ptr<Trnd_get_itemForm> draw;
  std::unique_ptr<Tok_itemchangeForm> exchange;
  std::unique_ptr<Tok_ask_up_Form> timedQuestion;
};
CraftForms& Forms() {
  static CraftForms forms;
  return forms;
}

}  // namespace
}  // namespace craft_ui
using namespace craft_ui;

// ---- Rules ----

bool Craft_IsEquipmentClass(int cls, int lastEquipmentClass) {
  // The caller sets the end of the first range: refining passes 31 and fusion 29, so class 30 can
  // be refined but not fused. Classes 205 to 209 pass with either limit.
  return (cls >= 1 && cls <= lastEquipmentClass) || (cls >= 205 && cls <= 209);
}

// Null means the piece may be placed; any other pointer is a refusal, even the empty string, which
// comes with silent set so that nothing is shown. The tests run in order, so a piece with a
// maximum of 9 gets the durability message even when the place is taken.
const char* Refine_Refusal(int tag, const TBagSlotRec& slot, const TItemMegerPart& a, bool slotTaken, bool& silent) {
  silent = false;
  if (slot.EquipKind == 15 || slot.EquipKind == 16) return silent = true, "";
  if (!Craft_IsEquipmentClass(ObjData_GetClass(slot.ItemId), 31)) return ct::kCannotRefine;
  if (slot.Lo <= 9) return ct::kDurabilityLow;
  if (slotTaken) return silent = true, "";
  // Tag 0 is the piece to be raised, so it needs room below the table's maximum. The second piece
  // has no such limit but must be the same item as A, which is why A has to be placed first.
  if (tag == 0) return slot.Lo >= ObjData_GetMaxDurability(slot.ItemId) ? ct::kAtLimit : nullptr;
  if (a.ItemId == 0) return ct::kPlaceAFirst;
  if (slot.ItemId != a.ItemId) return ct::kNotSameItem;
  return nullptr;
}

// Takes the smaller of a fifth of B's maximum, rounded down, and the room A has left. With a table
// maximum of 60 and B at 33, A at 50 gains 6 (the room is 10), while A at 57 gains just 3.
int Refine_Gain(int tableMax, int aMax, int bMax) {
  const int fifth = bMax / 5;
  return tableMax - aMax < fifth ? tableMax - aMax : fifth;
}

// Kinds 1 to 4 each accept one class group, 5 to 9 a combination of groups, and 10 any class. Kind
// 9 takes class 27 but not class 20; an unknown kind fits nothing.
bool Fusion_KindFits(int kind, int cls) {
  const bool swords = (cls >= 1 && cls <= 18) || (cls >= 205 && cls <= 209);
  const bool c19to24 = cls >= 19 && cls <= 24, c25to28 = cls >= 25 && cls <= 28, c29 = cls == 29;
  switch (kind) {
    case 1: return swords;
    case 2: return c25to28;
    case 3: return c19to24;
    case 4: return c29;
    case 5: return c19to24 || c25to28;
    case 6: return c25to28 || c29;
    case 7: return c19to24 || c29;
    case 8: return c19to24 || c25to28 || c29;
    case 9: return swords || c25to28;
    case 10: return true;
    default: return false;
  }
}

// Writes 11 bytes in a fixed order. Only A carries its bag index; B is described by its id,
// durabilities and flags.
std::string Refine_Payload(const TItemMegerPart& a, const TItemMegerPart& b) {
  ByteWriter w;
  w.U8(a.BagIndex);
  w.U16(a.ItemId);
  w.U8(a.Durability);
  w.U8(a.MaxDurability);
  w.U8(a.Flags);
  w.U16(b.ItemId);
  w.U8(b.Durability);
  w.U8(b.MaxDurability);
  w.U8(b.Flags);
  return w.TakeString();
}

// ---- The shared frame ----

TCraftItemForm::TCraftItemForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // The picture holds two states side by side and one half of it, 220 wide, is shown. 400 - 440 /
  // 4 = 290 therefore centres that half on x 400, and the top of 205 centres the height on y 300.
  Left = 400 - kWidth / 4;
  Top = 300 - kHeight / 2;
  WindowSlot = 28;
  backPic_ = Ui_FindPicId("WeaponMergeForm");
  framePic_ = Ui_FindPicId("frame3");
  gridPic_ = Ui_FindPicId("assembleGrid1");
  // Both places share one grid picture unless a derived window replaces the second.
  gridPicB_ = gridPic_;
  editPic_ = Ui_FindPicId("EditField");
  PictureA = new TItemImage(this);
  PictureA->SetBounds(50, 90, 32, 32);
  PictureA->SetTag(0);
  PictureB = new TItemImage(this);
  PictureB->SetBounds(140, 90, 32, 32);
  PictureB->SetTag(1);
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(38, 135, 56, 30);
  OkButton->SetPictureId(Ui_FindPicId("btn_yes2"));
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(128, 135, 56, 30);
  CancelButton->SetPictureId(Ui_FindPicId("btn_NO2"));
  SetVisible(false);
}

void TCraftItemForm::Text(int x, int y, std::string_view text, std::uint16_t colour, int width, int style) const {
  Craft_Text(Left, Top, x, y, text, colour, width, style);
}

void Craft_PaletteText(int left, int top, int x, int y, std::string_view text, int paletteColour) {
  Craft_Text(left, top, x, y, text, Ensign_PaletteColor(paletteColour), 0, 2);
}

// The left and top edges count as inside, the right and bottom ones as outside, so two windows
// side by side never both claim a pixel.
bool Craft_MouseOver(const Tk_MobileForm& w, const Twb_MenuHandler& h) {
  return h.MouseX >= w.Left && h.MouseX < w.Left + w.Width && h.MouseY >= w.Top && h.MouseY < w.Top + w.Height;
}

// Tests three 16 by 16 boxes set 75 pixels apart and returns 0 to 2, or -1 for none. x and y are
// screen positions: with Left 100 and boxX 20 the boxes start at 120, 195 and 270, so x 200 on the
// right row gives 1.
int Craft_OptionBoxAt(const Tk_MobileForm& w, int boxX, int boxY, int x, int y) {
  for (int i = 0; i < 3; ++i)
    if (Twb_Rect{0, 0, 16, 16}.Contains(x - (w.Left + boxX + 75 * i), y - (w.Top + boxY))) return i;
  return -1;
}

Twb_Button* Craft_Button(Twb_GrBasic* parent, const char* picture, int x, int y, int width, int height, Twb_Notify click) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, width, height);
  b->SetPictureId(Ui_FindPicId(picture));
  b->OnClick = std::move(click);
  return b;
}

Twb_ReleaseButton* Craft_ReleaseButton(Twb_GrBasic* parent, const char* picture, int x, int y, int width, int height,
                                       Twb_Notify release) {
  auto* b = new Twb_ReleaseButton(parent);
  b->SetBounds(x, y, width, height);
  b->SetPictureId(Ui_FindPicId(picture));
  b->OnRelease = std::move(release);
  return b;
}

// x and y count from the window's corner given by left and top. Empty text is dropped here, so
// callers can pass a status or number that is not set yet without testing it.
void Craft_Text(int left, int top, int x, int y, std::string_view text, std::uint16_t colour, int width, int style) {
  if (text.empty()) return;
  Ui_TextArgs a;
  a.x = left + x;
  a.y = top + y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, std::string(text));
}

void TCraftItemForm::Draw() {
  // The left half of the picture is the state before sending; once Sent is set, the half starting
  // at x 220 is drawn instead. The texts come last so that they lie over the frames and grids.
  const int half = kWidth / 2;
  const int sx = Sent ? half : 0;
  Ui_DrawPicRect(backPic_, Left, Top, Twb_Rect{sx, 0, sx + half, kHeight}, true, 31);
  for (const TItemImage* p : {PictureA, PictureB}) {
    Ui_DrawPic(framePic_, Left + p->Left - 5, Top + p->Top - 5, true, 31);
    Ui_DrawPic(p == PictureB ? gridPicB_ : gridPic_, Left + p->Left, Top + p->Top, true, 31);
  }
  DrawTexts();
}

void TCraftItemForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // FollowMouse may have moved the window, so its corner is brought back before drawing: Left
  // stays within -420 to 780 and Top within 0 to 580, which keeps the top edge from going above
  // the screen.
  Left = std::clamp(Left, 20 - Width, 780);
  Top = std::clamp(Top, 0, 580);
  Draw();
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  UpdateChildren(handler);
  // Runs after the children, so a piece placed in this same step already counts. It does nothing
  // for the windows whose constructor clears watchesBag_.
  if (watchesBag_ && BagChanged && HoldsPieces()) {
    Say(ct::kBagChangedClose);
    CloseForBagChange();
  }
}

// True from the first piece reserved in the own bag until Empty. Pieces shown for a partner do not
// count.
bool TCraftItemForm::HoldsPieces() const { return placedFromBag_; }

void TCraftItemForm::ShowPiece(TItemImage& picture, const TItemMegerPart& part, bool reserve) {
  // With reserve false just the picture changes. That is for a partner's pieces, which have no
  // slot in this player's bag to hold back.
  picture.SetItem(part.ItemId, part.Durability, part.MaxDurability, part.Flags, part.Class, true);
  if (!reserve) return;
  if (watchesBag_ && !HoldsPieces()) BagChanged = false;  // the bag is watched from the first reserved piece on
  // Set after the test above, which must still see the state before this piece; the other way
  // round an old BagChanged would survive and close the window at the next Update.
  placedFromBag_ = true;
  if (g_ManOwn) g_ManOwn->ReserveQuantity(part.BagIndex, 1);
}

// Shared by both refining windows: checks the piece, copies it into Info, sets the number beside
// it and reserves it. A bad view entry or tag is ignored without a message.
void TCraftItemForm::PutRefinePiece(int tag, int view, std::string& textA, std::string& textB) {
  int bagIndex = 0;
  const TBagSlotRec* slot = ViewSlot(view, bagIndex);
  if (!slot || (tag != 0 && tag != 1)) return;
  TItemMegerPart& target = tag == 0 ? Info.A : Info.B;
  bool silent = false;
  // For tag 0 the target is Info.A itself, so an occupied place refuses a second piece instead of
  // replacing the first.
  if (const char* refusal = Refine_Refusal(tag, *slot, Info.A, target.ItemId != 0, silent)) {
    if (!silent) Say(refusal);
    return;
  }
  target = PartOf(*slot, bagIndex);
  if (tag == 0) {
    // A shows its present maximum and B what it would add: with a table maximum of 60, A at 50 and
    // B at 33 the texts are "50" and "+6". A is known here, because B is refused without it.
    textA = std::to_string(target.MaxDurability);
  } else {
    textB = "+" + std::to_string(Refine_Gain(ObjData_GetMaxDurability(target.ItemId), Info.A.MaxDurability,
                                              target.MaxDurability));
  }
  ShowPiece(tag == 0 ? *PictureA : *PictureB, target, true);
}

void TCraftItemForm::BeginPick(const char* openText, const TCraftItemForm* other, const char* otherText,
                               std::function<void(TObject*)> pick) {
  // A role other than 0 means a deal is under way, and its pieces must not be cleared by a new
  // command.
  if (Info.Man.Role != 0) return;
  if (g_Role) g_Role->SortInventory(0);
  // A request sent in a hidden role keeps its pieces and the sent state until this point: a
  // failure answer does not reach a hidden window.
  Empty();
  // Tested after Empty, so leftovers are cleared even when the job does not allow picking a
  // target.
  if (OwnJob() != kRefineJob) return;
  if (Visible) return Say(openText);
  if (IsShown(other)) return Say(otherText);
  Say(ct::kPickSomeone);
  if (!g_Cursor) return;
  g_Cursor->SetShape(kPickCursor);
  // The callback arrives later with the chosen target; PickTarget then puts the default cursor
  // back.
  g_Cursor->BeginTargeting(std::move(pick));
}

// Clearing Info also sets the role back to 0, which lets OpenForPartner accept the next deal. The
// window is not hidden and the refining numbers stay; Reset does those parts.
void TCraftItemForm::Empty() {
  Info = TItemMegerInfo{};
  Sent = 0;
  PictureA->SetItem(0, 0, 0, 0, 0, false);
  PictureB->SetItem(0, 0, 0, 0, 0, false);
  placedFromBag_ = false;
  RebuildBagView();
}

// ---- Self-refining ----

Tk_GemMergeForm::Tk_GemMergeForm() {
  // Turns off the check in Update that closes the window when the bag changes.
  watchesBag_ = false;
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [] { Tk_GemMergeForm::Cancel(); };
}

void Tk_GemMergeForm::Open() {
  // Created on the first opening, and again after each Free, so a window opened after a cancel
  // starts with no pieces.
  if (!g_TkGemMergeForm) {
    g_TkGemMergeForm = new Tk_GemMergeForm();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_TkGemMergeForm);
  }
  if (!g_TkGemMergeForm->Visible) ShowWindow(g_TkGemMergeForm);
  ShowBag();
}

void Tk_GemMergeForm::PutItem(int tag, int view) { PutRefinePiece(tag, view, TextA, TextB); }

void Tk_GemMergeForm::Confirm() {
  if (Info.A.ItemId == 0 || Info.B.ItemId == 0) return Say(ct::kNeedTwo);
  // Too little stamina closes the window as well as refusing. Cancel may run here, inside the
  // window's own click, because Free sets the window aside instead of deleting it at once.
  if (!g_Role || g_Role->Sp < kStaminaForRefining) {
    Say(SpecialSkillMessages[kSkillNoStamina]);
    return Cancel();
  }
  if (g_MsgSender) g_MsgSender->SendSpecialSkillData(7, Refine_Payload(Info.A, Info.B));
}

void Tk_GemMergeForm::Cancel() {
  RebuildBagView();
  Free();
}

void Tk_GemMergeForm::Free() {
  // The global is cleared before the window is hidden and removed, so a repeated Free returns at
  // once and nothing finds a window that is going away.
  Tk_GemMergeForm* window = g_TkGemMergeForm;
  if (!window) return;
  g_TkGemMergeForm = nullptr;
  window->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(window);
  // Freed by the next Free or at the stage's end: the window may be inside its own button's
  // click or its own frame step now.
  RetiredSelfRefining().reset(window);
}

void Tk_GemMergeForm::DrawTexts() {
  Text(15, 10, ct::kRefineLineA, 31, 200, 0);
  Text(15, 30, ct::kRefineLineB, 31, 200, 0);
  Text(60, 63, ct::kLabelA, 0xF800, 200, 1);
  Text(150, 63, ct::kLabelB, 0xF800, 200, 1);
  Text(90, 80, TextA, 0xFC00, 200, 1);
  Text(180, 80, TextB, 0xFC00, 200, 1);
}

// ---- Refining between two players ----

Tok_GemMergeForm::Tok_GemMergeForm() {
  watchesBag_ = false;
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Cancel(); };
}

void Tok_GemMergeForm::StartCommand() {
  BeginPick(ct::kRefineOpen, g_JGemMergeForm, ct::kFusionOpen, [this](TObject* target) { PickTarget(target); });
}

void Tok_GemMergeForm::PickTarget(TObject* target) {
  // The cast also gives null for a null target, so a pick of nothing and a pick of something that
  // is no character both end in the cancelled message.
  const auto* man = dynamic_cast<const Tcs_Man*>(target);
  if (man && g_Role && man->CharId == g_Role->CharNo) {
    if (g_Role->State != 0) Say(ct::kCannotRefineNow);
    else Tk_GemMergeForm::Open();
  } else if (man) {
    if (man->IsWorking != 0) {
      Say(ct::kPartnerWorking);
    } else {
      const auto number = static_cast<std::int32_t>(man->CharId);
      // Opened before the invitation is sent: if another window keeps this one hidden,
      // OpenForPartner has already called the deal off and reset, and no invitation may follow.
      OpenForPartner(2, number);
      if (Visible && g_MsgSender) g_MsgSender->SendRefineCmd(1, number, {});
    }
  } else {
    Say(ct::kRefineCancelled);
  }
  if (g_Cursor) g_Cursor->RestoreDefault();
}

void Tok_GemMergeForm::OpenForPartner(int role, std::int32_t number) {
  // While a deal is under way a further invitation is dropped, so the present partner and pieces
  // stay.
  if (Info.Man.Role != 0) return;
  TextA.clear();
  TextB.clear();
  Info.Man.Role = static_cast<std::uint8_t>(role);
  Info.Man.Number = number;
  Info.Man.Name = NameOf(number);
  // The invited player first gets the question and the bag; the window itself waits for a yes. The
  // role is already set, so other invitations are held off meanwhile.
  if (role == 3) {
    ShowBag();
    if (g_RunningForm)
      g_RunningForm->AskWithValue(ct::kAskRefine, number, [this](bool yes, std::int32_t n) { AnswerInvitation(yes, n); }, 0);
  } else if (role == 2) {
    ShowWindow(this);
    if (!Visible) {
      if (g_MsgSender) g_MsgSender->SendRefineCmd(5, 0, {});
      Reset();
    }
  }
}

void Tok_GemMergeForm::AnswerInvitation(bool yes, std::int32_t number) {
  if (yes) ShowWindow(this);
  // A yes counts only if the window really came up. The answer is the partner's number and one
  // byte, 1 for accepted or 2 for refused, so a blocked window is reported as a refusal.
  const bool accepted = yes && Visible;
  if (g_MsgSender) g_MsgSender->SendRefineCmd(2, number, NumberBlock(number) + std::string(1, accepted ? 1 : 2));
  if (!accepted) Reset();
}

void Tok_GemMergeForm::PutItem(int tag, int view) {
  if (Info.Man.Role == 2) return;  // the refiner places nothing
  PutRefinePiece(tag, view, TextA, TextB);
}

void Tok_GemMergeForm::Confirm() {
  if (Info.A.ItemId == 0 || Info.B.ItemId == 0) return Say(ct::kNeedTwo);
  // One confirmation per deal; Sent also switches the picture to its second half.
  if (Sent) return;
  Sent = 1;
  // The refiner sends just the partner's number, since the pieces belong to the other side, and is
  // done: role 0, window hidden. The invited player sends the number and both pieces, 15 bytes,
  // and keeps the window open with a waiting text.
  if (Info.Man.Role == 2) {
    if (g_MsgSender) g_MsgSender->SendRefineCmd(4, Info.Man.Number, NumberBlock(Info.Man.Number));
    Info.Man.Role = 0;
    HideWindow(this);
  } else if (Info.Man.Role == 3) {
    if (g_MsgSender)
      g_MsgSender->SendRefineCmd(3, Info.Man.Number, NumberBlock(Info.Man.Number) + Refine_Payload(Info.A, Info.B));
    Info.Status = ct::kWaitRefine;
  }
}

void Tok_GemMergeForm::Cancel() {
  // Must come before Reset, which clears the role that decides whether a partner has to be told.
  if ((Info.Man.Role == 2 || Info.Man.Role == 3) && g_MsgSender) g_MsgSender->SendRefineCmd(5, 0, {});
  Reset();
}

void Tok_GemMergeForm::Reset() {
  Empty();
  TextA.clear();
  TextB.clear();
  HideWindow(this);
}

void Tok_GemMergeForm::ShowPartnerItems(std::string& payload) {
  const TItemMegerPart a = ReadPart(payload);
  const TItemMegerPart b = ReadPart(payload);
  // Copied field by field because a part read from a message has no bag index; assigning it whole
  // would lose the BagIndex that TakeConsumedItem needs.
  Info.A.ItemId = a.ItemId, Info.A.Durability = a.Durability, Info.A.MaxDurability = a.MaxDurability, Info.A.Flags = a.Flags;
  Info.B.ItemId = b.ItemId, Info.B.Durability = b.Durability, Info.B.MaxDurability = b.MaxDurability, Info.B.Flags = b.Flags;
  Info.A.Class = Info.B.Class = 0;
  ShowPiece(*PictureA, Info.A, false);
  ShowPiece(*PictureB, Info.B, false);
}

void Tok_GemMergeForm::TakeConsumedItem() {
  // Piece B is the one this side placed from its own bag: its slot is known here.
  if (!placedFromBag_ || Info.B.ItemId == 0 || !g_Role) return;
  // BagIndex counts from 0 and BagSlot from 1. The id is compared again because the slot may hold
  // something else by now, and that item must not be taken.
  const TBagSlotRec* slot = g_Role->BagSlot(Info.B.BagIndex + 1);
  if (!slot || slot->ItemId != Info.B.ItemId) return;
  g_Role->TakeItem(Info.B.ItemId, Info.B.Durability, Info.B.MaxDurability, Info.B.Flags, Info.B.BagIndex + 1);
}

void Tok_GemMergeForm::CloseOnMapEntry() {
  if (Info.Man.Role == 0) return;
  // A hidden window with a role is an invitation not yet answered: it is reset without a message,
  // while a visible deal is called off with one.
  if (Visible) Cancel();
  else Reset();
}

void Tok_GemMergeForm::DrawTexts() {
  Text(15, 10, ct::kRefineLineA, 31, 200, 0);
  Text(15, 28, ct::kRefineLineB, 31, 200, 0);
  Text(28, 98, ct::kLabelA, 0xF800, 200, 1);
  Text(118, 98, ct::kLabelB, 0xF800, 200, 1);
  Text(90, 96, TextA, 0xFC00, 200, 1);
  Text(180, 96, TextB, 0xFC00, 200, 1);
  if (Info.Man.Role == 2 || Info.Man.Role == 3) {
    Ui_DrawPic(editPic_, Left + 32, Top + 46, true, 31);
    Text(36, 47, Info.Man.Name, 0xFFFA, 224, 2);
  }
  Text(62, 70, Info.Status, 0xE8E4, 224, 2);
}

// ---- Weapon fusion ----

TJ_GemMergeForm::TJ_GemMergeForm() {
  watchesBag_ = false;
  // The material lies on the second grid.
  gridPicB_ = Ui_FindPicId("assembleGrid2");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Cancel(); };
}

void TJ_GemMergeForm::StartCommand() {
  BeginPick(ct::kFusionOpen, g_GemMergeForm, ct::kRefineOpen, [this](TObject* target) { PickTarget(target); });
}

void TJ_GemMergeForm::PickTarget(TObject* target) {
  const auto* man = dynamic_cast<const Tcs_Man*>(target);
  // Picking oneself opens the same window in role 1 and sends nothing until Confirm. Another
  // character gets role 2 and an invitation.
  if (man && g_Role && man->CharId == g_Role->CharNo) {
    OpenForPartner(1, static_cast<std::int32_t>(g_Role->CharNo));
    ShowBag();
  } else if (man) {
    const auto number = static_cast<std::int32_t>(man->CharId);
    OpenForPartner(2, number);
    if (g_MsgSender) g_MsgSender->SendGemFusion(3, NumberBlock(number));
  } else {
    Say(ct::kFusionCancelled);
  }
  if (g_Cursor) g_Cursor->RestoreDefault();
}

void TJ_GemMergeForm::OpenForPartner(int role, std::int32_t number) {
  if (Info.Man.Role != 0) return;
  Info.Man.Role = static_cast<std::uint8_t>(role);
  Info.Man.Number = number;
  Info.Man.Name = NameOf(number);
  // Roles 1 and 2 show the window at once; the remaining case, an invited player, is asked first.
  if (role == 1 || role == 2) return ShowWindow(this);
  ShowBag();
  if (g_RunningForm)
    g_RunningForm->AskWithValue(ct::kAskFusion, number, [this](bool yes, std::int32_t n) { AnswerInvitation(yes, n); }, 0);
}

void TJ_GemMergeForm::AnswerInvitation(bool yes, std::int32_t number) {
  // A yes just shows the window; a no is sent to the partner and frees the role.
  if (yes) return ShowWindow(this);
  if (g_MsgSender) g_MsgSender->SendGemFusion(2, NumberBlock(number));
  Reset();
}

void TJ_GemMergeForm::PutItem(int view) {
  if (Info.Man.Role == 2) return;
  int bagIndex = 0;
  const TBagSlotRec* slot = ViewSlot(view, bagIndex);
  if (!slot) return;
  // No tag is needed, as the class picks the place: class 39 is the material and goes to B,
  // anything else is tried as the equipment for A.
  const int cls = ObjData_GetClass(slot->ItemId);
  if (cls == 39) {
    // The material is judged by A's class, so it is ignored until A is placed: kind 3 fits an A of
    // class 20, but class 27 brings the mismatch message. A second material is ignored too.
    if (Info.B.ItemId != 0 || Info.A.ItemId == 0) return;
    const int kind = ObjData_GetFusionKind(slot->ItemId);
    if (!Fusion_KindFits(kind, Info.A.Class)) return Say(ct::kMaterialMismatch);
    Info.B = TItemMegerPart{};
    Info.B.ItemId = slot->ItemId;
    Info.B.BagIndex = static_cast<std::uint8_t>(bagIndex);
    Info.B.FusionKind = static_cast<std::uint8_t>(kind);
    return ShowPiece(*PictureB, Info.B, true);
  }
  // Both refusals come before the test for an occupied place, so an unsuitable item is explained
  // even when A is already set.
  if (!Craft_IsEquipmentClass(cls, 29)) return Say(ct::kCannotFuse);
  if (slot->Flags != 0) return Say(ct::kAlreadyFused);
  if (Info.A.ItemId != 0) return;
  Info.A = PartOf(*slot, bagIndex);
  ShowPiece(*PictureA, Info.A, true);
}

void TJ_GemMergeForm::Confirm() {
  if (Info.A.ItemId == 0 || Info.B.ItemId == 0 || Sent) return;
  Sent = 1;
  ByteWriter payload;
  // The order differs from refining: A's bag index follows its flags, and B is sent as its id
  // alone, 8 bytes in all.
  payload.U16(Info.A.ItemId);
  payload.U8(Info.A.Durability);
  payload.U8(Info.A.MaxDurability);
  payload.U8(Info.A.Flags);
  payload.U8(Info.A.BagIndex);
  payload.U16(Info.B.ItemId);
  const std::string items = payload.TakeString();
  if (!g_MsgSender) return;
  switch (Info.Man.Role) {
    case 1:
      g_MsgSender->SendGemFusion(1, items);
      // The role ends here but Info.B stays, because TakeMaterial later needs its id and bag
      // index.
      Info.Man.Role = 0;
      return HideWindow(this);
    case 2:
      g_MsgSender->SendGemFusion(5, NumberBlock(Info.Man.Number));
      Info.Man.Role = 0;
      return HideWindow(this);
    case 3:
      g_MsgSender->SendGemFusion(4, NumberBlock(Info.Man.Number) + items);
      Info.Status = ct::kWaitFusion;
      return;
    default: return;
  }
}

void TJ_GemMergeForm::Cancel() {
  // Role 1 has no partner, so cancelling it sends nothing.
  if ((Info.Man.Role == 2 || Info.Man.Role == 3) && g_MsgSender) g_MsgSender->SendGemFusion(2, NumberBlock(Info.Man.Number));
  Reset();
}

void TJ_GemMergeForm::Reset() {
  Empty();
  HideWindow(this);
}

void TJ_GemMergeForm::ShowPartnerItems(std::string& payload) {
  const TItemMegerPart a = ReadPart(payload);
  // The message carries five bytes for A and just an id for the material. A's bag index is left as
  // it was.
  Info.A.ItemId = a.ItemId, Info.A.Durability = a.Durability, Info.A.MaxDurability = a.MaxDurability, Info.A.Flags = a.Flags;
  Info.B.ItemId = Msg_ReadWord(payload);
  ShowPiece(*PictureA, Info.A, false);
  ShowPiece(*PictureB, Info.B, false);
}

void TJ_GemMergeForm::TakeMaterial() {
  if (!g_Role || Info.B.ItemId == 0) return;
  // Finds the material by the remembered slot and takes it only if the same item still lies there.
  // The zeros match how PutItem stores a material, without durability or flags.
  const TBagSlotRec* slot = g_Role->BagSlot(Info.B.BagIndex + 1);
  if (!slot || slot->ItemId != Info.B.ItemId) return;
  g_Role->TakeItem(Info.B.ItemId, 0, 0, 0, Info.B.BagIndex + 1);
}

void TJ_GemMergeForm::DrawTexts() {
  if (Info.Man.Role == 2 || Info.Man.Role == 3) {
    Ui_DrawPic(editPic_, Left + 32, Top + 30, true, 31);
    Text(36, 33, Info.Man.Name, 0xFFFA, 224, 2);
  }
  Text(62, 60, Info.Status, 0xE8E4, 224, 2);
}

// ---- The game stage ----

void Craft_Create(CraftWindow which) {
  // Windows held in CraftForms are created here with their global pointer; the others have their
  // own create functions, matched by the free calls in Craft_FreeGameStageForms.
  CraftForms& f = Forms();
  switch (which) {
    case CraftWindow::HighLevelJob:
      HighLvJob_Create();
      break;
    case CraftWindow::Fusion:
      OwnedForm_CreateManaged(f.fusion, g_JGemMergeForm);
      break;
    case CraftWindow::Refine:
      OwnedForm_CreateManaged(f.refine, g_GemMergeForm);
      break;
    case CraftWindow::GemCount:
      OwnedForm_CreateManaged(f.gems, g_GemCountForm);
      break;
    case CraftWindow::GemBoxes:
      RepairForms_Create();
      break;
    case CraftWindow::TimedQuestion:
      OwnedForm_CreateManaged(f.timedQuestion, g_ask_up_Form);
      break;
    case CraftWindow::Exchange:
      OwnedForm_CreateManaged(f.exchange, g_ItemChangeForm);
      break;
    case CraftWindow::Draw:
      OwnedForm_CreateManaged(f.draw, g_rnd_get_itemForm);
      break;
    case CraftWindow::GeneralGem:
      GeneralGem_Create();
      break;
    case CraftWindow::RepairOrders:
      RepairOrders_Create();
      break;
    case CraftWindow::RepairAut:
      RepairOrderForm_Create();
      break;
  }
}

void Craft_FreeGameStageForms() {
  CraftForms& f = Forms();
  // Free moves an open self-refining window into the retired holder and the next line deletes it;
  // in the other order it would outlive the stage. The deletion is immediate, so no handler of
  // that window may still be running.
  Tk_GemMergeForm::Free();
  RetiredSelfRefining().reset();
  OwnedForm_FreeManaged(f.refine, g_GemMergeForm);
  OwnedForm_FreeManaged(f.fusion, g_JGemMergeForm);
  OwnedForm_FreeManaged(f.gems, g_GemCountForm);
  OwnedForm_FreeManaged(f.draw, g_rnd_get_itemForm);
  OwnedForm_FreeManaged(f.exchange, g_ItemChangeForm);
  OwnedForm_FreeManaged(f.timedQuestion, g_ask_up_Form);
  RepairForms_Free();
  RepairOrders_Free();
  GeneralGem_Free();
  RepairOrderForm_Free();
  HighLvJob_Free();
  Synthesis_FreeWindows();
  FurtherWork_FreeWindows();
  Contribute_FreeWindows();
}

void Craft_CloseOnMapEntry() {
  // Each pointer is tested because its window exists only between Craft_Create and the freeing of
  // the stage.
  if (g_GemMergeForm) g_GemMergeForm->CloseOnMapEntry();
  if (g_GemCountForm) g_GemCountForm->CloseOnMapEntry();
  RepairForms_CloseVisible();
  if (g_GemGeneralForm) g_GemGeneralForm->CloseOnMapEntry();
  Synthesis_CloseOnMapEntry();
  if (IsShown(g_RepairMainForm)) HideWindow(g_RepairMainForm);  // the list belongs to the old place
}

bool Craft_AnyItemWindowOpen() {
  // Visibility decides, not the role: a deal whose window is hidden, such as an unanswered
  // invitation, does not count as open.
  return IsShown(g_JGemMergeForm) || IsShown(g_GemMergeForm) || IsShown(g_GemCountForm) || IsShown(g_TkGemMergeForm) ||
         RepairForms_AnyOpen() || IsShown(g_GemGeneralForm);
}

}  // namespace qel
