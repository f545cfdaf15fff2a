/*
 * Lets the player pick a synthesis, fill five slots with materials and send the request. The
 * chooser hands its mode and choice to one of two windows that share a frame and the slot rules:
 * the personal window moves real pieces out of the bag and has to put them back, while the militia
 * window only names materials and counts them in the shared material store. The militia window can
 * also repeat a request, paced by its own drawing and by the server's answers. Each of the three
 * windows tests while drawing whether synthesis is allowed here, and goes away if not.
 */
#include "items/select_skill_form.h"

#include <algorithm>
#include <memory>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/i_image.h"
#include "items/craft_forms.h"
#include "items/high_level_job.h"
#include "nation/militia_storage_form.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/item_form2.h"
#include "panels/magic_form2.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/ensign_palette.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace synthesis_text {
inline constexpr const char* kGemSynthesis = "\xA6\x58\xA6\xA8\xC4\x5F\xA5\xDB";  // 合成寶石
inline constexpr const char* kMasterSynthesis = "\xB6\x69\xB6\xA5\xA4\x6A\xA9\x76\xAE\x76\xA6\x58\xA6\xA8\xB3\x4E";  // 進階大宗師合成術
inline constexpr const char* kWrongMaterial = "\xA7\x41\xBF\xEF\xA8\xEC\xBF\xF9\xBB\x7E\xAA\xBA\xA6\x58\xA6\xA8\xA7\xF7\xAE\xC6\xC5\x6F";  // 你選到錯誤的合成材料囉
inline constexpr const char* kWeightFull = "\xA8\xAD\xA4\x57\xAA\xBA\xAD\x74\xAD\xAB\xA4\x77\xBA\xA1\xB6\xB7\xA6\xB3\xAD\x74\xAD\xAB\xA4\x7E\xAF\xE0\xBB\x73\xA7\x40";  // 身上的負重已滿須有負重才能製作
inline constexpr const char* kBagFull = "\xA8\xAD\xA4\x57\xAA\xBA\xAA\xC5\xB6\xA1\xA4\x77\xBA\xA1\xB6\xB7\xA6\xB3\xAA\xC5\xB6\xA1\xA4\x7E\xAF\xE0\xBB\x73\xA7\x40";  // 身上的空間已滿須有空間才能製作
inline constexpr const char* kLacking = "\xA6\x58\xA6\xA8\xB1\xF8\xA5\xF3\xA4\xA3\xA8\xAC\xA9\xCE\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC";  // 合成條件不足或資源不足
inline constexpr const char* kNoQuantity = "\xA5\xBC\xB3\x5D\xA9\x77\xBC\xC6\xB6\x71\xA1\x41\xB5\x4C\xAA\x6B\xB1\xD2\xB0\xCA";  // 未設定數量，無法啟動
inline constexpr const char* kOverMaximum = "\xA4\xA3\xAF\xE0\xB6\x57\xB9\x4C\xB3\xCC\xA4\x6A\xB6\x71";  // 不能超過最大量
inline constexpr const char* kAutoWaiting = "\xA6\xDB\xB0\xCA\xA4\xA4\x2E\x2E";  // 自動中..
inline constexpr const char* kAuto = "\xA6\xDB\xB0\xCA\xA4\xA4";  // 自動中
inline constexpr const char* kMaxLabel = "\xB3\xCC\xA4\x6A\xA6\x58\xA6\xA8\xBC\xC6\xB6\x71\x3A";  // 最大合成數量:
inline constexpr const char* kAskQuantity = "\x20\x20\x20\x20\x20\xA1\x6D\xBD\xD0\xBF\xE9\xA4\x4A\xBC\xC6\xB6\x71\xA1\x6E\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\xBD\x64\xB3\xF2\x20\x28\x31\x2D\x31\x30\x30\x30\x29";  //      《請輸入數量》            範圍 (1-1000)
}  // namespace synthesis_text

namespace synthesis_ui {
namespace {

namespace sx = synthesis_text;

// The caption of a synthesis choice 1..5 (the craft jobs), none for 0.
std::string SynthChoiceCaption(int choice) {
  return choice >= 1 && choice <= 5 ? std::string(CraftJobNames[static_cast<std::size_t>(choice - 1)])
                                    : std::string();
}
// Indexed by the choice itself, so entry 0 stands for no choice. The request carries this number,
// not the choice: choice 2 is sent as skill 11.
constexpr std::array<int, 6> kSynthSkillNumbers = {0, 4, 11, 9, 10, 8};
// Relative to the window: slots 0 to 3 are the corners of a rectangle and slot 4 is its middle.
constexpr int kSynthSlotAt[5][2] = {{79, 78}, {200, 78}, {79, 208}, {200, 208}, {140, 143}};
constexpr int kSynthMostTyped = 1000;

void SynthSay(const char* text) { PromptLine_Show(text, 0); }
// A missing role or a number outside 1..11 reads as level 0, so a rule that needs a level fails
// instead of reading past the table.
int SynthSkill(int k) { return g_Role && k >= 1 && k <= 11 ? g_Role->JobSkills[static_cast<std::size_t>(k)].Level : 0; }
void SynthSound() {
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
}
void QueueHideWindow(Twb_GrBasic* w) {
  if (w && g_MenuHandler) g_MenuHandler->QueueHide(w);
}
// A record with a count of 0 is free, whatever else it holds. Without a role the bag does not
// count as full.
bool BagAllUsed() {
  if (!g_Role) return false;
  const auto used = std::count_if(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count > 0; });
  return used >= g_Role->BagCapacity;
}
// The two material sets don't overlap: mode 1 takes 52035..52045 and 52051, and any other mode
// takes 52046..52050.
bool ModeTakes(int mode, std::uint16_t id) {
  return mode == 1 ? (id >= 52035 && id <= 52045) || id == 52051 : id >= 52046 && id <= 52050;
}
// The slot of a gem synthesis material for a choice (1..5); -1 for no such material.
int GemSlot(int choice, std::uint16_t id) {
  // A gem that belongs to the choice goes to ownSlot, one of another choice to the slot beside it.
  // So five filled slots hold one own and one foreign gem of each group, plus 52051. For choice 2,
  // 52038 goes to slot 0, 52036 to 1, 52042 to 2, 52041 to 3 and 52051 to 4.
  const auto pick = [choice](int own, int ownSlot, int other) { return choice == own ? ownSlot : other; };
  if (id >= 52035 && id <= 52037) return pick(1, 0, 1);
  switch (id) {
    case 52038: return pick(2, 0, 1);
    case 52039: return choice == 3 || choice == 4 ? 0 : 1;
    case 52040: return pick(5, 0, 1);
    case 52041: return pick(4, 2, 3);
    case 52042: return pick(2, 2, 3);
    case 52043: return pick(3, 2, 3);
    case 52044: return pick(1, 2, 3);
    case 52045: return pick(5, 2, 3);
    case 52051: return 4;
    default: return -1;
  }
}
void SynthesisText(const Tk_MobileForm& w, int x, int y, const std::string& text, std::uint16_t colour, int style) {
  if (text.empty()) return;
  Ui_TextArgs a;
  a.x = w.Left + x;
  a.y = w.Top + y;
  a.keyed = true;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

}  // namespace
}  // namespace synthesis_ui
using namespace synthesis_ui;

// ---- Rules ----

int Synthesis_SkillNumber(int choice) { return choice >= 1 && choice <= 5 ? kSynthSkillNumbers[static_cast<std::size_t>(choice)] : 0; }

bool Synthesis_ChoiceEnabled(int choice) {
  switch (choice) {
    // Choice 1 has three ways in: level 100 in skill 1 or in skill 2 is enough alone, while skill
    // 3 at 100 also needs skill 4 at 20. The other choices have a single way, with both levels
    // required.
    case 1: return SynthSkill(1) >= 100 || SynthSkill(2) >= 100 || (SynthSkill(3) >= 100 && SynthSkill(4) >= 20);
    case 2: return SynthSkill(7) >= 100 && SynthSkill(11) >= 20;
    case 3: return SynthSkill(6) >= 100 && SynthSkill(9) >= 20;
    case 4: return SynthSkill(6) >= 100 && SynthSkill(10) >= 20;
    case 5: return SynthSkill(5) >= 100 && SynthSkill(8) >= 20;
    default: return false;
  }
}

// The windows ask this on every draw, so entering a barred map or starting work closes them
// without an event. A missing own figure or auto work bars nothing; a missing role bars
// everything.
bool Synthesis_AllowedHere(bool personal) {
  if (!g_Role) return false;
  if (g_Role->MapNo == 4646) return false;
  const int sub = MapSubScene(g_Role->MapNo);
  if ((sub >= 25 && sub <= 30) || sub == 32 || sub == 72 || sub == 73) return false;
  // Sub-scenes 33..37 bar only the personal window; the chooser and the militia window pass false
  // and stay usable there.
  if (personal && sub >= 33 && sub <= 37) return false;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && own->IsWorking) return false;
  if (g_Role->WorkMode == 2) return false;
  const TJ_AutoWork* auto_ = Role_AutoWork();
  return !(auto_ && auto_->Step == TJ_AutoWork::kResting);
}

// Returns the slot to fill, -2 for an item the mode doesn't take, or -1 for a fitting item with no
// free slot. Callers report only -2 to the player, so the two must stay distinct.
int Synthesis_SlotFor(int mode, int choice, std::uint16_t itemId, const std::array<std::uint16_t, 5>& slots) {
  if (!ModeTakes(mode, itemId)) return -2;
  if (mode == 1) {
    const int slot = GemSlot(choice, itemId);
    // A gem has one possible slot for a choice, so a second one of its group is turned down even
    // while other slots are empty.
    return slot >= 0 && slots[static_cast<std::size_t>(slot)] == 0 ? slot : -1;
  }
  // The choice's own material takes slot 0 first, then any free slot from 1 on; the others never
  // get slot 0. With choice 3, a first 52048 goes to slot 0 and a second to slot 1.
  if (itemId == 52045 + choice && slots[0] == 0) return 0;
  for (int s = 1; s < 5; ++s)
    if (slots[static_cast<std::size_t>(s)] == 0) return s;
  return -1;
}

// ---- The chooser ----

Tmo_SelectSkillForm::Tmo_SelectSkillForm() {
  SetBorder(0);
  SetWidth(220);
  SetHeight(190);
  Left = 290;
  Top = 155;
  backPic_ = Ui_FindPicId("smallform2");
  OkButton = Craft_ReleaseButton(this, "btn_yes1", 56, 145, 38, 22, [this] { Confirm(); });
  Craft_Button(this, "btn_no1", 126, 145, 38, 22, [this] { QueueHideWindow(this); });
  for (int i = 0; i < 5; ++i) {
    auto* box = new Ti_Checkbox(this);
    box->SetCaption(SynthChoiceCaption(i + 1));
    // The tag is the choice number, 1..5, which the click hands to Choose; Boxes is indexed one
    // lower.
    box->SetTag(i + 1);
    box->OnClick = [this](int tag) { Choose(tag); };
    Boxes[static_cast<std::size_t>(i)] = box;
  }
  SetVisible(false);
}

Tmo_SelectSkillForm::~Tmo_SelectSkillForm() = default;

// Places the boxes, greys out those the skills don't allow and ticks the current choice. The
// constructor gives the boxes no position, so this has to run before they are of use.
void Tmo_SelectSkillForm::UpdateChoices() {
  static constexpr int kAt[5][2] = {{50, 60}, {122, 60}, {50, 85}, {122, 85}, {50, 110}};
  for (int i = 0; i < 5; ++i) {
    Ti_Checkbox* box = Boxes[static_cast<std::size_t>(i)];
    box->SetBounds(kAt[i][0], kAt[i][1], 56, 16);
    const bool enabled = Synthesis_ChoiceEnabled(i + 1);
    box->ReadOnly = enabled ? 0 : 1;
    box->Label->SetTextColor(enabled ? 0x0015 : 0x8410);
    box->SetChecked(Choice == i + 1);
  }
}

void Tmo_SelectSkillForm::Choose(int choice) {
  if (choice < 1 || choice > 5 || !Synthesis_ChoiceEnabled(choice)) return;
  // Setting all five makes the boxes act as one group: the clicked box is ticked again and the
  // former one is cleared.
  for (int i = 0; i < 5; ++i) Boxes[static_cast<std::size_t>(i)]->SetChecked(i + 1 == choice);
  Choice = choice;
}

void Tmo_SelectSkillForm::Confirm() {
  if (Choice == 0) return;
  if (Mode == 1 || Mode == 2) {
    if (!g_SynthesizeForm) {
      g_SynthesizeForm = new Tmo_SynthesizeForm();
      if (g_MenuHandler) g_MenuHandler->AddForm(g_SynthesizeForm);
    }
    // Pieces from an earlier round go back to the bag before Clear, which would simply drop them.
    if (g_SynthesizeForm->Filled > 0) g_SynthesizeForm->GiveBack();
    g_SynthesizeForm->Clear();
    g_SynthesizeForm->SetMode(Mode, Choice);
    if (g_MenuHandler) {
      g_MenuHandler->SetFocus(g_SynthesizeForm, true);
      // The bag comes second so that it is the last to get the focus, ready for dragging
      // materials.
      if (g_ItemForm2) g_MenuHandler->SetFocus(g_ItemForm2, true);
    }
  } else if (Mode == 3 || Mode == 4) {
    if (!g_MilitiaSynthesizeForm) {
      g_MilitiaSynthesizeForm = new Tok_SynthesizeForm();
      if (g_MenuHandler) g_MenuHandler->AddForm(g_MilitiaSynthesizeForm);
    }
    // Nothing has to be returned here, because the militia slots only name materials.
    g_MilitiaSynthesizeForm->Reset();
    // The militia window counts in modes 1 and 2 like the personal one: chooser mode 3 becomes 1
    // and 4 becomes 2. SendRequest adds the 2 again.
    g_MilitiaSynthesizeForm->SetMode(Mode - 2, Choice);
    if (g_MenuHandler) g_MenuHandler->SetFocus(g_MilitiaSynthesizeForm, true);
    // The kind and mode are set in the shared store and, if it exists, in the store window too,
    // both before the server is asked to open the store.
    g_MaterialStore.StoreKind = 4;
    g_MaterialStore.Mode = 2;
    if (g_MilitiaStorageForm) {
      g_MilitiaStorageForm->SetStoreKind(4);
      g_MilitiaStorageForm->SetMode(2);
    }
    if (g_MsgSender) g_MsgSender->SendMilitiaMaterialStoreOpen();
  } else {
    return;
  }
  QueueHideWindow(g_magicForm2);
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
}

void Tmo_SelectSkillForm::Draw() {
  if (!Synthesis_AllowedHere(false)) return QueueHideWindow(this);
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Mode == 1) SynthesisText(*this, 80, 30, sx::kGemSynthesis, 0x0841, 0);
  if (Mode == 2) SynthesisText(*this, 48, 30, sx::kMasterSynthesis, 0x0841, 0);
}

void Tmo_SelectSkillForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  Draw();
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The frame of both windows ----

TSynthesisFormBase::TSynthesisFormBase(int okY) {
  SetBorder(0);
  SetWidth(308);
  SetHeight(348);
  Top = 76;
  backPic_ = Ui_FindPicId("MasSynForm");
  OkButton = Craft_ReleaseButton(this, "btn_yes4", 91, okY, 38, 22, [this] { Confirm(); });
  Craft_Button(this, "btn_no4", 179, okY, 38, 22, [this] { Close(); });
  Craft_Button(this, "b_16x16CloseBtn", 258, 4, 16, 16, [this] { Close(); });
  for (int s = 0; s < kSlots; ++s) {
    auto* slot = new Ti_Image(this);
    slot->SetBounds(kSynthSlotAt[s][0], kSynthSlotAt[s][1], 35, 35);
    slot->SetTag(s);
    slot->Draggable = 1;
    // A placed gem dragged back onto the bag leaves its slot.
    slot->OnDrop = [this, s](Twb_Image*, TObject* target) {
      // The target must be an item picture but not a synthesis slot, so dropping a piece on
      // another slot leaves it where it was. What taking back means is up to the window: the
      // personal one refills the bag, the militia one just forgets the name.
      if (dynamic_cast<Tk_ItemImage*>(target) && !dynamic_cast<Ti_Image*>(target)) TakeBack(s);
    };
    Slots[static_cast<std::size_t>(s)] = slot;
  }
  SetVisible(false);
}

// An array place is the slot number and 0 means empty. It is a copy, so callers can go on using it
// after they clear slots.
std::array<std::uint16_t, TSynthesisFormBase::kSlots> TSynthesisFormBase::SlotIds() const {
  std::array<std::uint16_t, kSlots> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = Slots[i]->ItemId;
  return ids;
}

void TSynthesisFormBase::DrawTitles() const {
  if (Mode == 1) SynthesisText(*this, 123, 26, sx::kGemSynthesis, 0xFE04, 2);
  if (Mode == 2) SynthesisText(*this, 91, 26, sx::kMasterSynthesis, 0xFE04, 2);
  if (Choice >= 1 && Choice <= 5)
    SynthesisText(*this, 123, 45, "< " + SynthChoiceCaption(Choice) + " >", 0xA800, 0);
}

void TSynthesisFormBase::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  Draw();
  if (!Visible) return;  // closed by its own rule this frame
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The personal window ----

Tmo_SynthesizeForm::Tmo_SynthesizeForm() : TSynthesisFormBase(290) { Left = 246; }

void Tmo_SynthesizeForm::Draw() {
  if (!Synthesis_AllowedHere(true)) return Close();
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  DrawTitles();
}

void Tmo_SynthesizeForm::DropMaterial(int view) {
  if (Filled >= kSlots || !g_ManOwn || !g_Role) return;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  // The view index is not a bag position: the view entry gives the position, and the bag record
  // there gives the piece. An empty entry or record ends the drop.
  const TBagSlotRec* slot = entry && entry->ItemId != 0 ? g_Role->BagSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return;
  const std::uint16_t id = slot->ItemId;
  const int target = Synthesis_SlotFor(Mode, Choice, id, SlotIds());
  if (target == -2) return SynthSay(sx::kWrongMaterial);
  if (target < 0) return;
  // One piece leaves the bag: of a stack, its two item bytes are the count, so the piece carries a
  // count of one (and the bag gives up one); any other piece keeps its own two bytes.
  const bool stack = slot->StackMode == 2;
  const std::uint8_t hi = stack ? 0 : slot->Hi, lo = stack ? 1 : slot->Lo, flags = ObjData_GetFlags(id);
  // The slot is filled from the copied bytes before the bag gives the piece up. Filled counts the
  // occupied slots, so it has to change together with them.
  Slots[static_cast<std::size_t>(target)]->SetItem(id, hi, lo, flags, 1);
  g_Role->TakeItem(id, hi, lo, slot->Flags, entry->Position);
  ++Filled;
}

// An empty slot or a number outside 0..4 does nothing, which lets GiveBack run over all the slots.
// The piece's bytes are read from the slot, so the bag gets it before the slot is cleared.
void Tmo_SynthesizeForm::TakeBack(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  Ti_Image* s = Slots[static_cast<std::size_t>(slot)];
  if (s->ItemId == 0) return;
  if (g_Role) g_Role->AddItems(s->ItemId, s->State1, s->State2, static_cast<std::uint8_t>(s->Attribute), 1);
  s->ClearItem();
  if (Filled > 0) --Filled;
}

void Tmo_SynthesizeForm::GiveBack() {
  for (int s = 0; s < kSlots; ++s) TakeBack(s);
}

// Empties the slots without returning anything to the bag. Call GiveBack first unless the pieces
// are meant to be used up.
void Tmo_SynthesizeForm::Clear() {
  for (Ti_Image* s : Slots) s->ClearItem();
  Filled = 0;
}

void Tmo_SynthesizeForm::Confirm() {
  if (!g_Role) return;
  if (g_Role->Load == g_Role->MaxLoad) return SynthSay(sx::kWeightFull);
  if (BagAllUsed()) return SynthSay(sx::kBagFull);
  if (Mode == 1 && Filled < kSlots) return SynthSay(sx::kLacking);
  if (Mode == 2) {
    // Mode 2 needs at least two pieces, one of them in slot 0, and accepts partly filled slots;
    // mode 1 needs all five.
    if (Filled <= 1) return;
    if (Slots[0]->ItemId == 0) return SynthSay(sx::kLacking);
  }
  // The ids are copied for the request, since the slots are emptied right after it is sent.
  const std::array<std::uint16_t, kSlots> ids = SlotIds();
  WeightAtRequest = static_cast<std::uint16_t>(g_Role->Load);
  if (g_MsgSender) g_MsgSender->SendSynthesize(Mode, Synthesis_SkillNumber(Choice), ids);
  Clear();  // the server uses the pieces up
}

void Tmo_SynthesizeForm::Close() {
  if (Filled > 0) GiveBack();
  Clear();
  // The window is hidden at once as well as queued, so an Update whose Draw closed it stops before
  // it handles the children.
  SetVisible(false);
  QueueHideWindow(this);
  QueueHideWindow(g_ItemForm2);
}

// ---- The militia window ----

Tok_SynthesizeForm::Tok_SynthesizeForm() : TSynthesisFormBase(300) {
  Left = 100;
  checkPic_ = Ui_FindPicId("Check1");
}

// The repeat boxes are drawn by the window, not children: a left release inside box i chooses
// repeat option i + 1, then the release ends a drag as on any window.
void Tok_SynthesizeForm::DoLeftButtonUp(int shift, int x, int y) {
  const int box = Craft_OptionBoxAt(*this, 43, 280, x, y);
  // The 43 and 280 are also where Draw paints the boxes, so a change has to be made in both
  // places. During a repeat the click is ignored, which keeps the running mode fixed.
  if (box >= 0 && !Repeating) ChooseRepeatMode(box + 1);
  TSynthesisFormBase::DoLeftButtonUp(shift, x, y);
}

// Nothing goes back to the bag, because no piece left it. The repeat mode stays as chosen, but the
// typed quantity has to be entered again.
void Tok_SynthesizeForm::Reset() {
  for (Ti_Image* s : Slots) s->ClearItem();
  Filled = 0;
  Maximum = 0;
  Typed = 0;
}

void Tok_SynthesizeForm::DropMaterial(int itemId) {
  if (Filled >= kSlots) return;
  // An id that doesn't fit 16 bits counts as a wrong material; cast first, it could pass for
  // another item.
  const int target = itemId > 0 && itemId <= 0xFFFF
                         ? Synthesis_SlotFor(Mode, Choice, static_cast<std::uint16_t>(itemId), SlotIds())
                         : -2;
  if (target == -2) return SynthSay(sx::kWrongMaterial);
  if (target < 0) return;
  const auto id = static_cast<std::uint16_t>(itemId);
  // The store count is not touched here. It goes down when the server answers a request.
  Slots[static_cast<std::size_t>(target)]->SetItem(id, 0, 0, ObjData_GetFlags(id), 1);
  ++Filled;
  RecomputeMaximum();
}

void Tok_SynthesizeForm::TakeBack(int slot) {
  if (slot < 0 || slot >= kSlots || Slots[static_cast<std::size_t>(slot)]->ItemId == 0) return;
  Slots[static_cast<std::size_t>(slot)]->ClearItem();
  if (Filled > 0) --Filled;
  RecomputeMaximum();
}

void Tok_SynthesizeForm::RecomputeMaximum() {
  const std::array<std::uint16_t, kSlots> ids = SlotIds();
  std::array<int, kSlots> v{};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == 0) continue;
    // Slots that name the same id share its stock: 7 stored and named in two slots gives 3 for
    // each, since one synthesis uses two.
    const int named = static_cast<int>(std::count(ids.begin(), ids.end(), ids[i]));
    v[i] = g_MaterialStore.StoredCount(ids[i]) / named;
  }
  if (Mode == 1) {
    // In mode 1 every slot is needed, so one empty or exhausted slot makes the maximum 0.
    Maximum = std::all_of(v.begin(), v.end(), [](int x) { return x > 0; }) ? *std::min_element(v.begin(), v.end()) : 0;
    return;
  }
  int least = 0;
  // Mode 2 may leave slots empty, and their zeros must not pull the minimum down: shares of 3, 0,
  // 5, 0, 0 give 3.
  for (int x : v)
    if (x > 0 && (least == 0 || x < least)) least = x;
  Maximum = least;
}

void Tok_SynthesizeForm::ChooseRepeatMode(int mode) {
  if (Repeating || mode < 1 || mode > 3) return;
  SynthSound();
  // The mode changes before the number is known. If the question is cancelled, mode 3 stays with
  // the old quantity, and Confirm refuses to start while that is 0.
  RepeatMode = mode;
  if (mode != 3 || !g_TextInputForm) return;
  g_TextInputForm->AskNumber(sx::kAskQuantity, [this](bool ok, int value) {
    if (!ok) return;
    // A number outside 1..1000 asks again. One inside but above the maximum is cut to it with a
    // message: 50 typed with a maximum of 12 becomes 12. The maximum is read when the answer
    // comes, not when the question is put.
    if (value < 1 || value > kSynthMostTyped) return ChooseRepeatMode(3);
    if (value > Maximum) {
      SynthSay(sx::kOverMaximum);
      Typed = Maximum;
      return;
    }
    Typed = value;
  });
}

// Only mode 1 looks at the bag. True means the player has already been told why, so callers just
// stop.
bool Tok_SynthesizeForm::BagBlocks() {
  if (Mode != 1 || !g_Role) return false;
  if (g_Role->Load == g_Role->MaxLoad) return SynthSay(sx::kWeightFull), true;
  if (BagAllUsed()) return SynthSay(sx::kBagFull), true;
  return false;
}

// Checks the slots against the store and fills the list only for a request that can go out. On
// false the list may be partly filled and must not be sent, and slots whose material ran out may
// have been emptied.
bool Tok_SynthesizeForm::BuildList(std::array<std::uint16_t, kSlots>& list) {
  list = {};
  if (Mode == 1) {
    if (Filled < kSlots) return SynthSay(sx::kLacking), false;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
      const std::uint16_t id = Slots[i]->ItemId;
      // In mode 1 an id fits just one slot, so it can't be named twice and a stock of 1 is enough.
      if (g_MaterialStore.StoredCount(id) == 0) {
        Slots[i]->ClearItem();
        if (Filled > 0) --Filled;
        return false;
      }
      list[i] = id;
    }
    return true;
  }
  if (Filled <= 1) return SynthSay(sx::kLacking), false;
  const std::array<std::uint16_t, kSlots> ids = SlotIds();
  bool emptied = false;
  for (std::uint16_t id : ids) {
    if (id == 0) continue;
    // Here the stock has to cover every slot that names the id: with two slots and 1 stored, both
    // are emptied. The loop runs over a copy, so the id's second turn finds nothing left to clear
    // and Filled isn't lowered twice.
    const int named = static_cast<int>(std::count(ids.begin(), ids.end(), id));
    if (g_MaterialStore.StoredCount(id) >= named) continue;
    for (Ti_Image* s : Slots) {
      if (s->ItemId != id) continue;
      s->ClearItem();
      if (Filled > 0) --Filled;
      emptied = true;
    }
  }
  if (emptied || Slots[0]->ItemId == 0) return SynthSay(sx::kLacking), false;
  list = SlotIds();
  return true;
}

void Tok_SynthesizeForm::SendRequest(const std::array<std::uint16_t, kSlots>& list) {
  WeightAtRequest = g_Role ? static_cast<std::uint16_t>(g_Role->Load) : 0;
  // Stays set until the answer arrives and holds back the next repeat, so the repeat never has two
  // requests open.
  Waiting = true;
  if (g_MsgSender) g_MsgSender->SendSynthesize(Mode + 2, Synthesis_SkillNumber(Choice), list);
  RecomputeMaximum();
}

void Tok_SynthesizeForm::Confirm() {
  if (RepeatMode == 3 && Typed == 0) return SynthSay(sx::kNoQuantity);
  if (BagBlocks() || Repeating) return;
  std::array<std::uint16_t, kSlots> list{};
  if (!BuildList(list)) return;
  SendRequest(list);
  // The request just sent is the first of the repeat. With 3 typed, the answers count down to 2, 1
  // and 0, and the step after that stops: three requests in all.
  if (RepeatMode == 2 || RepeatMode == 3) {
    Repeating = true;
    LastRequestAt = GameClock::Now();
  }
}

void Tok_SynthesizeForm::RepeatStep() {
  const std::uint32_t now = GameClock::Now();
  if (!Repeating) return;
  // This comes before the Waiting test, because otherwise a request that is never answered would
  // hold the repeat forever. Both times count from the last request, not from its answer.
  if (now - LastRequestAt >= kAnswerWait) return StopRepeat();
  if (Waiting || now - LastRequestAt <= kRepeatGap) return;
  if (BagBlocks()) return StopRepeat();
  if (RepeatMode == 3 && Typed <= 0) return StopRepeat();
  if (Mode == 2 && Filled <= 1) return StopRepeat();
  std::array<std::uint16_t, kSlots> list{};
  // The stock is checked again for every round, as earlier rounds have used it up; running out
  // ends the repeat.
  if (!BuildList(list)) return StopRepeat();
  SendRequest(list);
  LastRequestAt = now;
}

void Tok_SynthesizeForm::StepAnswered(int result) {
  // An answer counts as one round whatever its result.
  if (RepeatMode == 3) --Typed;
  for (const Ti_Image* s : Slots)
    if (s->ItemId != 0) {
      // The materials used are read from the slots as they stand when the answer comes. The slots
      // stay filled, so the next round can send the same list.
      g_MaterialStore.TakeOne(s->ItemId);
      if (g_MilitiaStorageForm) g_MilitiaStorageForm->ConsumeMaterial(s->ItemId);
    }
  RecomputeMaximum();
  // Cleared after the stock and the maximum are up to date, so the next repeat step works with the
  // new counts.
  Waiting = false;
  if (result == 3 && Visible) Close();
}

void Tok_SynthesizeForm::Close() {
  Reset();
  SetVisible(false);
  QueueHideWindow(this);
  QueueHideWindow(g_ItemForm2);
  // The store the gems were named from goes with the window.
  if (g_MilitiaStorageForm && g_MilitiaStorageForm->Visible) QueueHideWindow(g_MilitiaStorageForm);
  Repeating = false;
}

// Close also hides the bag and the store windows, so it must not run on map entry for a window
// that isn't open.
void Tok_SynthesizeForm::CloseIfShown() {
  if (Visible) Close();
}

void Tok_SynthesizeForm::Draw() {
  if (!Synthesis_AllowedHere(false)) return Close();
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  for (int i = 0; i < 3; ++i) {
    const bool chosen = RepeatMode == i + 1;
    // The picture holds two 16-pixel boxes side by side, the left one empty and the right one
    // ticked.
    Ui_DrawPicRect(checkPic_, Left + 43 + 75 * i, Top + 280, Twb_Rect{chosen ? 16 : 0, 0, chosen ? 32 : 16, 16}, true, 31);
    SynthesisText(*this, 60 + 75 * i, 280, std::string(QuantityWords[static_cast<std::size_t>(i)]),
                  Ensign_PaletteColor(chosen ? 13 : 49), 2);
  }
  SynthesisText(*this, 210, 280, std::to_string(Typed), Ensign_PaletteColor(RepeatMode == 3 ? 13 : 49), 2);
  SynthesisText(*this, 50, 255, std::string(sx::kMaxLabel) + std::to_string(Maximum), 0xFFFF, 2);
  if (Repeating) SynthesisText(*this, 195, 255, Waiting ? sx::kAutoWaiting : sx::kAuto, 0xFFFF, 2);
  DrawTitles();
  // The repeat moves on with the drawing, after the text, so a window closed by the rule at the
  // top sends nothing more.
  RepeatStep();
}

void Synthesis_MilitiaAnswered(int result) {
  if (g_MilitiaSynthesizeForm) g_MilitiaSynthesizeForm->StepAnswered(result);
}

void Synthesis_CloseOnMapEntry() {
  if (g_MilitiaSynthesizeForm) g_MilitiaSynthesizeForm->CloseIfShown();
}

void Synthesis_FreeWindows() {
  for (Tk_MobileForm* w : std::initializer_list<Tk_MobileForm*>{g_SynthesizeForm, g_MilitiaSynthesizeForm}) {
    if (!w) continue;
    // The handler lets go of the form before it is deleted, or it would keep a dangling pointer.
    // The globals are then set to null, which makes the chooser create new windows next time.
    if (g_MenuHandler) g_MenuHandler->RemoveForm(w);
    delete w;
  }
  g_SynthesizeForm = nullptr;
  g_MilitiaSynthesizeForm = nullptr;
}

}  // namespace qel
