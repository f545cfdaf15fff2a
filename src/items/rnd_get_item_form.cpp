/*
 * Runs the spin from the window's own draw calls: a frame may move the shown item one place on, so
 * there is no timer and a window that isn't drawn stands still. Open comes first because it resets
 * the counters; candidates then arrive one at a time, and the server's answer sets Result, which
 * turns the steady spin into a slowing one. The spin ends by sending the acceptance and closing,
 * so code that has just drawn must test Visible again before it goes on.
 */
#include "items/rnd_get_item_form.h"

#include <algorithm>

#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "items/craft_texts.h"
#include "items/item_window_frame.h"
#include "items/prize_tile.h"
#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man_own.h"

namespace qel {
namespace draw_window {
constexpr int kAskResult = 2;
constexpr int kAccept = 3;

// An id above 0xFFFF becomes 0 instead of being cut to its low 16 bits: 65541 would otherwise turn
// into item 5.
std::uint16_t Id16(std::uint32_t id) { return static_cast<std::uint16_t>(id <= 0xFFFF ? id : 0); }
}  // namespace draw_window

Trnd_get_itemForm::Trnd_get_itemForm() {
  SetWindowSlot(kWindowSlot);
  Left = 290;
  Top = 205;
  SetWidth(440);
  SetHeight(190);
  Tile = new Ok_Imagekkp(this);
  Tile->Left = 95;
  Tile->Top = 75;
  Pics = ItemWindow_Pictures();
  SetVisible(false);
}

void Trnd_get_itemForm::Open(std::uint32_t drawItemId, const TItemRec5& record, int bagPosition) {
  DrawItemId = drawItemId;
  DrawItemName = ObjData_GetName(draw_window::Id16(drawItemId));
  Record = record;
  BagPosition = bagPosition;
  Candidates.clear();
  ListEnded = false;
  Index = 0;
  Interval = kFirstInterval;
  SlowStep = 0;
  SpinCount = 0;
  Result = 0;
  StepTime = GameClock::Now();
  if (!ItemWindow_Show(*this, kWindowSlot)) {
    Close();
    return;
  }
  BagChanged = false;
  ShowPosition(0);
}

void Trnd_get_itemForm::AddCandidate(std::uint32_t itemId) {
  if (Candidates.size() >= kMaxCandidates) return;
  Candidates.push_back(itemId);
  // The first candidate shows at once, because a step moves Index on before it shows anything.
  if (Candidates.size() == 1) ShowPosition(0);
}

void Trnd_get_itemForm::EndList() { ListEnded = true; }

void Trnd_get_itemForm::SetResult(std::uint32_t itemId) {
  Result = itemId;
  SlowStep = 1;
}

void Trnd_get_itemForm::ShowItem(std::uint32_t itemId) {
  ShownItem = itemId;
  const std::uint16_t id = draw_window::Id16(itemId);
  Tile->ShowPrize(itemId, static_cast<std::uint8_t>(ObjData_GetDurability(id)),
                  static_cast<std::uint8_t>(ObjData_GetMaxDurability(id)), ObjData_GetFlags(id));
  ShownName = itemId ? ObjData_GetName(id) : std::string();
}

void Trnd_get_itemForm::ShowPosition(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= Candidates.size()) return;
  ShowItem(Candidates[static_cast<std::size_t>(i)]);
}

void Trnd_get_itemForm::StepOn() {
  if (Candidates.empty()) return;
  Index = (Index + 1) % static_cast<int>(Candidates.size());
  ShowPosition(Index);
  ++SpinCount;
  // The test for equality asks once per opening, at step 20, a little over two seconds into the
  // spin at the 100 ms interval.
  if (Result == 0 && SpinCount == kStepsBeforeAsking && g_MsgSender)
    g_MsgSender->SendRandomItemPick(draw_window::kAskResult, DrawItemId);
}

void Trnd_get_itemForm::Spin() {
  const std::uint32_t now = GameClock::Now();
  if (now - StepTime <= Interval) return;
  if (Result == 0) {
    if (Candidates.empty()) return;
    StepTime = now;
    StepOn();
    return;
  }
  StepTime = now;
  // Four steps slow the spin: 100 ms grows by 50, 100, 150 and 200 to 150, 250, 400 and 600. The
  // next pass accepts if the spin happens to stand on the result; otherwise it puts the result up
  // and waits 2500 ms for the pass that accepts.
  if (Interval < kSlowestInterval) {
    Interval += 50 * static_cast<std::uint32_t>(SlowStep);
    ++SlowStep;
    StepOn();
  } else if (ShownItem == Result) {
    if (g_MsgSender) g_MsgSender->SendRandomItemPick(draw_window::kAccept, DrawItemId);
    Close();
  } else {
    Interval = kResultShown;
    ShowItem(Result);
  }
}

void Trnd_get_itemForm::Close() {
  Tile->ShowPrize(0, 0, 0, 0);
  Candidates.clear();
  ListEnded = false;
  Result = 0;
  ShownItem = 0;
  ShownName.clear();
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  ItemWindow_Hide(*this);
}

void Trnd_get_itemForm::Draw() {
  Spin();
  if (!Visible) return;
  // The background holds two frames side by side, each half the window wide; they take turns
  // every 100 ms.
  const bool rightHalf = GameClock::Now() % 200 <= 100;
  const int half = Width / 2;
  Ui_DrawPicRect(Pics.Back, Left, Top, Twb_Rect{rightHalf ? half : 0, 0, rightHalf ? 2 * half : half, Height}, true, 31);
  ItemWindow_DrawTitleStrip(*this, Pics);
  Ui_DrawPic(Pics.Frame, Left + 90, Top + 70, true, 31);
  Ui_DrawPic(Pics.Grid, Left + 95, Top + 75, true, 31);
  Ui_TextArgs args;
  args.keyed = true;
  // Centres the name in 19 characters: 9 bytes get 5 spaces in front. A longer name gives a
  // negative pad, which must become 0 before the unsigned cast.
  const int pad = (19 - static_cast<int>(DrawItemName.size())) / 2;
  args.x = Left + 42;
  args.y = Top + 27;
  args.textColor = 0xFFE0;
  Ui_TextOut(0, args, std::string(static_cast<std::size_t>(std::max(pad, 0)), ' ') + DrawItemName);
  args.x = Left + 120 - 5 * static_cast<int>(ShownName.size());
  args.y = Top + 125;
  args.textColor = 31;
  Ui_TextOut(0, args, ShownName);
}

void Trnd_get_itemForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  ItemWindow_Drag(*this, handler);
  Draw();
  if (!Visible) return;
  if (ItemWindow_CloseOnBagChange([this] { Close(); })) return;
  ItemWindow_Hit(*this, handler);
  UpdateChildren(handler);
}

}  // namespace qel
