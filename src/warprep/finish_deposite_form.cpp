/*
 * Pages through the stock of finished war materiel and turns a click on an entry into a pick, a
 * delete request or a merge request, depending on Mode. A list comes in through
 * FinishDeposite_ListArrived; LoadStock sorts it by kind and notes in TabStart where each class
 * begins, and paging moves Position through that one sorted vector. ShownAt links a cell to its
 * record for drawing and clicking alike. Confirmed deletes and merges send a request and close the
 * window without editing Records. The last tab and position sit in MaterielState, because they
 * must outlast the window.
 */
#include "warprep/finish_deposite_form.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "media/dx_sur_item_db.h"
#include "net/msg_sender.h"
#include "charset/cv_code.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/pic_variants.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "warprep/dispatch_amy_form.h"

namespace qel {

namespace finish_deposite {
namespace {

constexpr const char* kAskDelete = "\xACO\xA7_\xBDT\xA9w\xADn\xA7R\xB0\xA3\xA6\xB9\xADx\xB3\xC6";  // 是否確定要刪除此軍備
constexpr const char* kNotMergeable = "\xB5L\xAAk\xA6X\xA8\xD6\xA6\xB9\xADx\xB3\xC6";  // 無法合併此軍備
// The literal is cut before the A because A is a hex digit: joined, it would be read as part of
// the \xA1 escape.
constexpr const char* kKindMismatch =
    "\xBA\xD8\xC3\xFE\xA4\xA3\xB2\xC5\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6";  // 種類不符，無法合併
constexpr const char* kChooseOther =
    "\xBD\xD0\xBF\xEF\xBE\xDC\xA8\xE4\xA5L\xA6P\xAB\xAC\xADx\xB3\xC6";  // 請選擇其他同型軍備
// The limit is spelled out in the text, so a change of kMaxQuantity has to be made here too.
constexpr const char* kTooMany =
    "\xA6X\xA8\xD6\xAB\xE1\xBC\xC6\xB6q\xB6W\xB9L60000\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6";  // 合併後數量超過60000，無法合併
constexpr const char* kAskMerge = "\xACO\xA7_\xBDT\xA9w\xADn\xA6X\xA8\xD6\xADx\xB3\xC6";  // 是否確定要合併軍備
constexpr const char* kMerging = "\xA6X\xA8\xD6\xADx\xB3\xC6\xA1G";                    // 合併軍備：

// Slots of pics_, which holds 16. The words take 4 to 9, the arrows' count 10, and kPicCount is
// 11, so five more pictures fit before the array must grow.
enum Pic {
  kBackground,
  kCellFrame,
  kSelection,
  kPageBox,
  kWordFirst,  // the word pictures of the attributes, in the order of Materiel_AttributeName
  kWordArrows = kWordFirst + 6,  // the fourth value of arrows: their count
  kPicCount
};

// The word picture captioning attribute `index` (Materiel_AttributeName), and the arrows' count;
// the lowering of damage is never shown among a cell's first three values and has none.
int WordPic(int index) {
  const char* const names[7] = {"b_W_Attack", "b_W_FitOut", "b_W_AttackCity", nullptr,
                                "b_W_Defend", "b_W_Avoidance", "b_ArrowNum"};
  // Index 3 has a null name; leaving here keeps a std::string from being built from a null
  // pointer.
  if (!names[index]) return -1;
  const std::string name = names[index];
  // The siege word has one form for both systems.
  return index == 2 ? Ui_FindPicId(name) : Ui_FindFirstPicId({name + (Locale_IsSimplifiedChinese() ? "_GB" : ""), name});
}

// The cell frame of cell k, relative to the window.
Twb_Rect CellRect(int k) {
  // Cells run left to right, then down: k = 3 is column 1, row 1, which gives x = 270, y = 211 and
  // a right bottom corner of 480, 361.
  const int column = k % 2, row = k / 2;
  const int x = 40 + 230 * column, y = 31 + 180 * row;
  return {x, y, x + 210, y + 150};
}

void Text(int x, int y, int width, std::uint16_t colour, std::string_view text) {
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  args.maxWidth = width;
  args.textColor = colour;
  args.keyed = true;
  Ui_TextOut(0, args, std::string(text));
}

OwnedForm_Retiring<TB_FinishDepositeForm>& Holder() { return OwnedForm_Holder<TB_FinishDepositeForm>(); }

}  // namespace
}  // namespace finish_deposite

namespace fd = finish_deposite;

TB_FinishDepositeForm::TB_FinishDepositeForm() {
  using namespace finish_deposite;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 100;
  Top = 100;
  Movable = 1;
  // The back and the cells are drawn by Draw, under the controls: the form's own picture step
  // draws nothing.
  PicId = -1;
  pics_[kBackground] = Ui_FindPicId("b_520x480Form");
  pics_[kCellFrame] = Ui_FindPicId("New_b_StoreMenu");
  pics_[kSelection] = Ui_FindPicId("New_b_SoreMenuUse");
  pics_[kPageBox] = Ui_FindPicId("EditField");
  // Runs from 0 to 6, filling the six attribute slots and then the arrows' count.
  for (int w = 0; w <= kWordArrows - kWordFirst; ++w) pics_[static_cast<std::size_t>(kWordFirst + w)] = WordPic(w);
  CloseButton = Ui_NewPicButton<Twb_DoCloseButton>(this, 485, 10, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { OnClose(); };
  LeftButton = Ui_NewPicButton(this, 390, 8, 30, 19, "BtnArrowLeft");
  LeftButton->OnClick = [this] { PageBack(); };
  RightButton = Ui_NewPicButton(this, 440, 8, 30, 19, "BtnArrowRight");
  RightButton->OnClick = [this] { PageForward(); };
  // Tab t stands for class t - 1, the tens of a kind: tab 8 lists the kinds from 70 to 79.
  for (int t = 1; t <= kTabs; ++t) {
    // Tab 10 (boats) is never shown: tab 11 takes its place.
    auto* tab = Ui_NewPicButton(this, t == 11 ? 405 : 27 + 42 * (t - 1), -12, 36, 20, t == 10 ? "" : "TabControlTag");
    tab->SetTag(t);
    tab->SetCaption(t == 10 ? std::string() : std::string(Materiel_Class(t - 1).Caption));
    tab->SetVisible(t != 10);
    // The current tab takes no click: it would send the page back to the tab's first records.
    tab->OnClick = [this, t] {
      if (t != CurrentTab) SelectTab(t);
    };
    Tabs[static_cast<std::size_t>(t - 1)] = tab;
  }
  OnMouseDown = [this](int, int) {
    // The event's own coordinates are ignored: OnCellClick compares against Left and Top plus the
    // cell, so it needs the mouse position on the screen.
    if (g_MenuHandler) OnCellClick(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  };
  OnWheelDown = [this](int, Twb_Point) { PageForward(); };
  OnWheelUp = [this](int, Twb_Point) { PageBack(); };
  // -1 marks a class without records. The zeros of the member's initializer would instead say that
  // every class starts at record 0.
  TabStart.fill(-1);
  SetVisible(false);
}

void TB_FinishDepositeForm::LoadStock(const std::vector<TFinishedMaterielRec>& list) {
  // Only the selection frame is dropped. MergeSeq survives the refill, and ShowPage looks up the
  // cell of that first choice again.
  if (Mode == kMerge) SelectedCell = -1;
  Records = list;
  TabStart.fill(-1);
  if (Records.empty()) {
    // An empty stock is held as one record of kind 0. ShowPage recognises it and sets the range to
    // -1, which turns off tabs and paging.
    Records.assign(1, TFinishedMaterielRec{});
  } else {
    std::stable_sort(Records.begin(), Records.end(),
                     [](const TFinishedMaterielRec& a, const TFinishedMaterielRec& b) { return a.Kind < b.Kind; });
    // Going backwards lets the lowest index of a class be written last and win. Kinds 12, 3, 11
    // sort to 3, 11, 12, so class 0 starts at 0 and class 1 at 1, overwriting the 2 noted first.
    for (int i = static_cast<int>(Records.size()) - 1; i >= 0; --i) {
      const int cls = Records[static_cast<std::size_t>(i)].Kind / 10;
      if (cls >= 0 && cls < kTabs && Records[static_cast<std::size_t>(i)].Kind != 0)
        TabStart[static_cast<std::size_t>(cls)] = i;
    }
  }
  FirstIndex = 0;
  LastIndex = static_cast<int>(Records.size()) - 1;
  if (list.empty()) FirstIndex = LastIndex = -1;
  ShowPage(0);
  // The first tab, as any tab is chosen: not while picking, and not when its class is empty.
  SelectTab(1);
}

void TB_FinishDepositeForm::ShowModal() {
  SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
    g_MenuHandler->SetModal(true, this);
  }
}

void TB_FinishDepositeForm::Dismiss() {
  if (g_MenuHandler) {
    g_MenuHandler->SetModal(false, nullptr);
    g_MenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
  if (Dispatch) Dispatch->SlotHint = 1;
}

// Narrows the shown range to one class. If the class has no records the range stays -1 to -1, and
// ShownAt then rejects every cell although ShowPage(0) may mark the cells as shown.
void TB_FinishDepositeForm::ShowClass(int cls) {
  CellsShown = false;
  FirstIndex = LastIndex = -1;
  for (std::size_t i = 0; i < Records.size(); ++i)
    if (Records[i].Kind != 0 && Records[i].Kind / 10 == cls) {
      if (FirstIndex < 0) FirstIndex = static_cast<int>(i);
      LastIndex = static_cast<int>(i);
    }
  // Chosen as a tab click chooses it, so the place is remembered for the next merge list; a
  // class with no entries leaves the current tab as it was.
  SelectTab(cls + 1);
  ShowPage(FirstIndex < 0 ? 0 : FirstIndex);
}

// SelectTab does nothing in pick mode, so the mode is lowered to kShow while the class is set up
// and raised again afterwards. The player can then not leave the class by its tabs.
void TB_FinishDepositeForm::ShowClassForPick(int cls) {
  Mode = kShow;
  ShowClass(cls);
  Mode = kPick;
}

int TB_FinishDepositeForm::FindEntry(int seq) const {
  // Kind 0 is skipped so that the placeholder of an empty stock is not taken for an entry.
  for (std::size_t i = 0; i < Records.size(); ++i)
    if (Records[i].Kind != 0 && Records[i].Seq == seq) return static_cast<int>(i);
  return -1;
}

int TB_FinishDepositeForm::CountWagons() const {
  // Counts entries, not pieces: two records of kind 82 give 2 whatever their Quantity.
  return static_cast<int>(std::count_if(Records.begin(), Records.end(),
                                        [](const TFinishedMaterielRec& r) { return r.Kind == 82; }));
}

void TB_FinishDepositeForm::SelectTab(int tab) {
  // A tab whose class has no records is refused below, before CurrentTab changes, so CurrentTab is
  // left on a tab that had a start.
  if (Mode == kPick || FirstIndex == -1 || tab < 1 || tab > kTabs) return;
  const int start = TabStart[static_cast<std::size_t>(tab - 1)];
  if (start < 0) return;
  CurrentTab = tab;
  ShowPage(start);
  // The first page of the first tab is where every list starts: it is not remembered.
  if (Position != 0 || tab != 1) Remember();
}

void TB_FinishDepositeForm::PageBack() {
  if (FirstIndex == -1 || CurrentTab < 1) return;
  const int start = TabStart[static_cast<std::size_t>(CurrentTab - 1)];
  // Never goes back beyond the tab's first record: with a start of 6 and Position 6, the larger of
  // 6 and 2 keeps the page where it is.
  ShowPage(std::max(start, Position - kCells));
  Remember();
}

void TB_FinishDepositeForm::PageForward() {
  if (FirstIndex == -1) return;
  // Moves on only if a record remains past the four shown. A class at 3 to 7 has its end at 8:
  // from 3 the gap is 5, so the next page starts at 7; from there the gap is 1 and the page stays.
  if (PageEnd() - Position > kCells) ShowPage(Position + kCells);
  Remember();
}

// Works from the class of the record at Position, not from CurrentTab, and skips classes whose
// start is -1. With starts 0, 3, -1, 7 a position in class 1 ends at 7; after the last filled
// class the end is the size of Records.
int TB_FinishDepositeForm::PageEnd() const {
  const int cls = Position >= 0 && Position < static_cast<int>(Records.size())
                      ? Records[static_cast<std::size_t>(Position)].Kind / 10
                      : -1;
  for (int c = cls + 1; c < kTabs; ++c)
    if (TabStart[static_cast<std::size_t>(c)] >= 0) return TabStart[static_cast<std::size_t>(c)];
  return static_cast<int>(Records.size());
}

// Sets the page start for all paging. It clamps the position into Records but does not align it to
// a page or restore a range that was set to -1; LoadStock and ShowClass set the range.
void TB_FinishDepositeForm::ShowPage(int position) {
  CellsShown = false;
  if (Records.empty() || (Records.size() == 1 && Records[0].Kind == 0)) {
    FirstIndex = LastIndex = CurrentIndex = -1;
    Position = 0;
    return;
  }
  Position = std::clamp(position, 0, static_cast<int>(Records.size()) - 1);
  CurrentIndex = Position;
  // Must be set before the merge search below, because ShownAt answers -1 for every cell while
  // this is false.
  CellsShown = true;
  // The second frame marks the first merge choice wherever the page shows it.
  if (Mode == kMerge) {
    MergeCell = -1;
    for (int k = 0; k < kCells && MergeSeq != 0; ++k)
      if (const int index = ShownAt(k); index >= 0 && Records[static_cast<std::size_t>(index)].Seq == MergeSeq)
        MergeCell = k;
  }
}

// A cell is blank if it lies past the end of the class, outside the shown range, or on a kind that
// Materiel_FindKind does not know. A class of five records thus shows one entry and three blanks
// on its second page.
int TB_FinishDepositeForm::ShownAt(int cell) const {
  if (!CellsShown || cell < 0 || cell >= kCells) return -1;
  const int index = Position + cell;
  if (index >= PageEnd() || index < FirstIndex || index > LastIndex) return -1;
  if (!Materiel_FindKind(Records[static_cast<std::size_t>(index)].Kind)) return -1;
  return index;
}

// Kept in the shared state because FinishDeposite_Open starts with a new window, whose own fields
// know nothing of the earlier page.
void TB_FinishDepositeForm::Remember() {
  MaterielState.FinishedTab = CurrentTab;
  MaterielState.FinishedPos = Position;
}

// Back to the last tab, then forward page by page (each remembered) up to where the close button
// left the window; a delete or merge frees the window without moving that place.
void TB_FinishDepositeForm::RestorePage() {
  if (MaterielState.FinishedTab > 0) SelectTab(MaterielState.FinishedTab);
  // PageForward updates FinishedPos through Remember, which is what moves this loop on. For a tab
  // starting at 6 and a close position of 14 the pages go 6, 10, 14. The test on Position ends it
  // early when the class has become shorter.
  for (int i = 0; i < 41 && MaterielState.FinishedPos < MaterielState.FinishedClosePos; ++i) {
    const int before = Position;
    PageForward();
    if (Position == before) break;
  }
}

void TB_FinishDepositeForm::OnCellClick(int x, int y) {
  for (int k = 0; k < kCells; ++k) {
    // Presses in the gaps between the cells match no rectangle and are ignored.
    const Twb_Rect r = fd::CellRect(k);
    if (Twb_Rect{Left + r.left, Top + r.top, Left + r.right, Top + r.bottom}.Contains(x, y)) return CellClick(k);
  }
}

// The text is stored in Notice even when there is no message window to show it.
void TB_FinishDepositeForm::Refuse(const std::string& text) {
  Notice = text;
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 3000, false);
}

// Acts on a cell by mode; kShow and kView just move the selection frame. Paths that return early
// also skip the Remember at the end.
void TB_FinishDepositeForm::CellClick(int cell) {
  using namespace finish_deposite;
  if (cell < 0 || cell >= kCells) return;
  SelectedCell = cell;
  const int index = ShownAt(cell);
  const int currentClass = CurrentTab - 1;
  switch (Mode) {
    case kPick: {
      // A blank cell is a valid pick: it passes zeros for the slot's materiel and leaves Picked
      // alone. The window is dismissed in both cases.
      if (index < 0) {
        if (Dispatch) Dispatch->SetSlotMateriel(0, 0, {});
      } else {
        const TFinishedMaterielRec& r = Records[static_cast<std::size_t>(index)];
        Picked = index;
        if (Dispatch) {
          Dispatch->SetSlotMateriel(r.Kind, r.Seq, {r.Values[0], r.Values[1], r.Values[2]});
          Dispatch->CapToStock(index);
        }
      }
      Dismiss();
      break;
    }
    case kDelete: {
      // Entries are deleted only from the current tab's class, so a cell that shows another class
      // does not start the question.
      if (index < 0 || Records[static_cast<std::size_t>(index)].Kind / 10 != currentClass) return;
      if (g_OKCancelForm)
        g_OKCancelForm->Ask(index, kAskDelete, [this](bool yes, int at) { ConfirmDelete(yes, at); });
      break;
    }
    case kMerge: {
      if (index < 0 || Records[static_cast<std::size_t>(index)].Kind / 10 != currentClass) return;
      const TFinishedMaterielRec& r = Records[static_cast<std::size_t>(index)];
      // Drops the whole first choice, frames and remembered entry together, so the next click
      // starts a new merge.
      const auto clear = [this] {
        SelectedCell = MergeCell = -1;
        MergeSeq = 0;
        MergeKind = 0;
      };
      // A kind that never merges only hides the frames: a first choice already made stays, so
      // the player can look through another tab and come back to it.
      if (!IsMergeable(r.Kind)) {
        Refuse(kNotMergeable);
        SelectedCell = MergeCell = -1;
        break;
      }
      // The first click only records the choice by sequence number and kind, not by cell, so it
      // stays valid when the player turns the page. The second click is compared with it.
      if (MergeSeq == 0) {
        MergeCell = cell;
        SelectedCell = -1;
        // An entry of one piece cannot be the first choice. It is accepted as the second, since
        // this test is not repeated below.
        if (r.Quantity == 1) {
          Refuse(kNotMergeable);
          clear();
          break;
        }
        MergeSeq = r.Seq;
        MergeKind = r.Kind;
        break;
      }
      if (r.Kind != MergeKind) {
        Refuse(kKindMismatch);
        clear();
      } else if (r.Seq == MergeSeq) {
        Refuse(kChooseOther);
        clear();
      } else {
        const int first = FindEntry(MergeSeq);
        // Added as int and compared before anything is sent: 35000 and 25000 make 60000 and pass,
        // one piece more is refused. A first entry no longer in Records counts as 0.
        const int total = r.Quantity + (first >= 0 ? Records[static_cast<std::size_t>(first)].Quantity : 0);
        if (total > kMaxQuantity) {
          Refuse(kTooMany);
          clear();
        } else if (g_OKCancelForm) {
          g_OKCancelForm->Ask(index, kAskMerge, [this](bool yes, int at) { ConfirmMerge(yes, at); });
        }
      }
      break;
    }
    default:
      break;
  }
  Remember();
}

// The record is read completely before FinishDeposite_Close, since r refers into the Records of
// the window being closed. The entry itself stays in the list until a new one arrives.
void TB_FinishDepositeForm::ConfirmDelete(bool yes, int index) {
  if (!yes || index < 0 || index >= static_cast<int>(Records.size())) return;
  const TFinishedMaterielRec& r = Records[static_cast<std::size_t>(index)];
  if (g_MsgSender) g_MsgSender->SendWarSupplyOrder(11, r.Seq, r.Kind);
  MaterielState.LastFinishedKind = r.Kind;
  FinishDeposite_Close();
}

// The choice is copied first and then cleared whatever the answer, so a No also means starting
// again with a first entry.
void TB_FinishDepositeForm::ConfirmMerge(bool yes, int index) {
  const bool send = yes && MergeSeq != 0 && MergeKind != 0 && index >= 0 && index < static_cast<int>(Records.size());
  const std::uint8_t first = MergeSeq;
  const std::uint16_t kind = MergeKind;
  SelectedCell = MergeCell = -1;
  MergeSeq = 0;
  MergeKind = 0;
  if (!send) return;
  if (g_MsgSender) g_MsgSender->SendWarSupplyMerge(first, Records[static_cast<std::size_t>(index)].Seq, kind);
  MaterielState.LastFinishedKind = kind;
  FinishDeposite_Close();
}

void TB_FinishDepositeForm::OnClose() {
  MaterielState.FinishedClosePos = Position;
  Dismiss();
}

// Whole classes are missing from these ranges: kinds in the sixties, eighties and nineties never
// merge. Inside a listed class the bounds count too: 44 merges, 45 does not.
bool TB_FinishDepositeForm::IsMergeable(int kind) {
  const auto in = [kind](int low, int high) { return kind >= low && kind <= high; };
  return in(1, 5) || in(11, 15) || in(21, 25) || in(31, 35) || in(41, 44) || in(51, 54) || in(71, 73) ||
         in(101, 104);
}

// Paints back, frames and records straight from the current state, so a change of Records or
// Position shows on the next Update without any captions to refresh.
void TB_FinishDepositeForm::Draw() {
  using namespace finish_deposite;
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(pics_[kBackground], p.x, p.y, true, 31);
  const std::uint16_t ink = Ensign_PaletteColor(49);
  // The tabs: a class with records in the text colour, the current one in red, others greyed.
  for (int t = 1; t <= kTabs; ++t) {
    const bool has = TabStart[static_cast<std::size_t>(t - 1)] >= 0;
    Tabs[static_cast<std::size_t>(t - 1)]->SetTextColor(t == CurrentTab ? 0xF800 : has ? ink : 0x8410);
  }
  Ui_DrawPicRect(pics_[kPageBox], p.x + 420, p.y + 8, {0, 0, 20, 19}, true, 31);
  if (CurrentTab >= 1 && FirstIndex >= 0) {
    const int start = std::max(0, TabStart[static_cast<std::size_t>(CurrentTab - 1)]);
    // Page number within the tab: Position 14 in a tab starting at 6 gives 8 / 4 + 1 = 3.
    Text(p.x + 422, p.y + 9, 20, ink, std::to_string((Position - start) / kCells + 1));
  }
  for (int k = 0; k < kCells; ++k) {
    const Twb_Rect r = CellRect(k);
    Ui_DrawPic(pics_[kCellFrame], p.x + r.left, p.y + r.top, true, 31);
    if (k == SelectedCell || k == MergeCell) Ui_DrawPic(pics_[kSelection], p.x + r.left - 2, p.y + r.top - 2, true, 31);
    // Every cell carries its running number within the tab, an empty one too.
    if (CurrentTab >= 1 && FirstIndex >= 0) {
      const int start = std::max(0, TabStart[static_cast<std::size_t>(CurrentTab - 1)]);
      // For the same page, cell 2 carries 14 + 2 - 6 + 1 = 11.
      Text(p.x + r.right - 30, p.y + r.top + 7, 28, 0x0841, std::to_string(Position + k - start + 1));
    }
    const int index = ShownAt(k);
    if (index < 0) continue;
    const TFinishedMaterielRec& rec = Records[static_cast<std::size_t>(index)];
    const TMaterielKind* kind = Materiel_FindKind(rec.Kind);
    const int column = k % 2, row = k / 2;
    // The steps of 230 and 180 repeat those of CellRect, with the icon 16 right of and 24 below
    // the frame's corner; move the cells and these must follow.
    const int ix = p.x + 56 + 230 * column, iy = p.y + 55 + 180 * row;
    if (g_DXSurItemDB && kind)
      g_DXSurItemDB->DrawItemIcon(ix, iy, static_cast<std::uint16_t>(kind->Icon), true, -1, -1, 0);
    Text(ix + 40, iy, 120, ink, MaterielKindName(rec.Kind));
    Text(ix + 40, iy + 18, 120, ink, std::to_string(rec.Quantity) + (kind ? kind->Unit : ""));
    const TMaterielClass& cls = Materiel_Class(rec.Kind / 10);
    // Class 7, the arrows, has a fourth value; its caption is fixed and not taken from the class's
    // attribute list, which is read for the first three only.
    const int values = rec.Kind / 10 == 7 ? 4 : 3;
    for (int v = 0; v < values; ++v) {
      const int vy = iy + 36 + 22 * v;
      const int word = v == 3 ? kWordArrows : kWordFirst + cls.Attributes[static_cast<std::size_t>(v)];
      if (word >= kWordFirst && word <= kWordArrows) Ui_DrawPic(pics_[static_cast<std::size_t>(word)], ix, vy, true, 31);
      Text(ix + 100, vy + 4, 40, ink, std::to_string(rec.Values[static_cast<std::size_t>(v)]));
    }
  }
  if (Mode == kMerge && MergeSeq != 0)
    Text(p.x + 180, p.y + 440, 200, 0xFFFA, std::string(kMerging) + MaterielKindName(MergeKind));
}

void TB_FinishDepositeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Tabs[9]->SetVisible(false);
  // Drawn before the base class updates the controls, otherwise the background would cover them.
  Draw();
  TB_Form::Update(handler);
  // The tabs overlap: with the first tab current they lie from the last down to the first, so that
  // each overlaps the next one to its right; then the current tab once more on top.
  const auto drawTab = [this](int t) {
    Twb_Button* tab = Tabs[static_cast<std::size_t>(t - 1)];
    if (!tab->Visible) return;
    Ui_DrawingScope scope(tab);
    tab->Draw();
  };
  if (CurrentTab == 1)
    for (int t = kTabs; t >= 1; --t) drawTab(t);
  if (CurrentTab >= 1 && CurrentTab <= kTabs) drawTab(CurrentTab);
}

// Replaces an open window and starts on the placeholder, so tabs and paging do nothing until a
// list arrives.
TB_FinishDepositeForm& FinishDeposite_Open() {
  TB_FinishDepositeForm& w = OwnedForm_OpenNew(fd::Holder(), g_FinishDepositeForm);
  w.Dispatch = g_DispatchAmyForm;
  w.Records.assign(1, TFinishedMaterielRec{});
  w.ShowPage(0);
  return w;
}

// Unlike FinishDeposite_Open this returns an existing window untouched, with its records, mode and
// binding.
TB_FinishDepositeForm& FinishDeposite_Create() {
  if (g_FinishDepositeForm) return *g_FinishDepositeForm;
  TB_FinishDepositeForm& w = fd::Holder().Open(g_FinishDepositeForm);
  w.Dispatch = g_DispatchAmyForm;
  w.Records.assign(1, TFinishedMaterielRec{});
  w.ShowPage(0);
  return w;
}

// Deletes and merges come here without passing through Dismiss, so modal mode has to be ended here
// before the window goes.
void FinishDeposite_Close() {
  if (g_FinishDepositeForm) {
    if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
    OwnedForm_Close(fd::Holder(), g_FinishDepositeForm, g_FinishDepositeForm);
  }
}

void FinishDeposite_Free() { fd::Holder().Free(g_FinishDepositeForm); }

// Opens the window empty and asks for the list, which fills it later. Mode is set before the
// request because LoadStock and the page restore depend on it.
void FinishDeposite_FromMenu(int page, bool alliedBarracks) {
  if (page < 1 || page > 3) return;
  TB_FinishDepositeForm& w = FinishDeposite_Open();
  w.Mode = page == 1 ? TB_FinishDepositeForm::kView : page == 2 ? TB_FinishDepositeForm::kDelete
                                                               : TB_FinishDepositeForm::kMerge;
  if (page == 1 && alliedBarracks) {
    if (g_MsgSender) g_MsgSender->SendPropertyQuery(12, 2);
    return;
  }
  // Deleting and merging use this request even in an allied barracks; only the viewing page asks
  // for the camp's list there.
  if (g_MsgSender) g_MsgSender->SendWarSupplyCmd(7);
}

// The order matters: the refill comes first so that the dispatch window syncs against the new
// records, and RestorePage needs the TabStart that LoadStock has just built. The place is restored
// in merge mode only; other modes keep the page LoadStock chose.
void FinishDeposite_ListArrived(const std::vector<TFinishedMaterielRec>& list, bool restorePage) {
  if (g_FinishDepositeForm) g_FinishDepositeForm->LoadStock(list);
  if (g_DispatchAmyForm) g_DispatchAmyForm->SyncWithStock();
  if (restorePage && g_FinishDepositeForm && g_FinishDepositeForm->Mode == TB_FinishDepositeForm::kMerge)
    g_FinishDepositeForm->RestorePage();
}

}  // namespace qel
