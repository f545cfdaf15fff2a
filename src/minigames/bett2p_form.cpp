/*
 * Keeps one duel window in step with the server. Bett2P_Receive takes each sub-code, handles
 * invitations, opening, stakes shown and closing itself, and passes the rest to HandleMessage of
 * the open window. Buttons and typed numbers mostly just send a sub-code; silver, items and locks
 * are recorded once the server's message comes back. A throw runs from sub-code 10 through Throw
 * to sub-code 7, whose dice StartRoll sets moving. Update then steps and draws them, and DrawDice
 * records the total once they rest. State ties this together: it selects the prompt text and the
 * visible buttons, and State 5 ends in ResetRound.
 */
#include "minigames/bett2p_form.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "charset/cv_code.h"
#include "common/checked.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/obj_data.h"
#include "minigames/betting_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "render/render_hooks.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {
namespace {

// Indexed by State, 0 to 6, so the order must follow the values that HandleMessage, ConfirmStakes
// and ResetRound assign. Draw limits the index to 6 and replaces entry 0 by kTextWaitLock once the
// player has locked.
constexpr const char* kStateTexts[7] = {
    "\xB6i\xA6\xE6\xA4U\xAA`,\xA4U\xA7\xB9\xAA`\xBD\xD0\xC2\xEA\xA9w",                          // 進行下注,下完注請鎖定
    "\xC2\xF9\xA4\xE8\xA4w\xC2\xF7\xA4\xE2\xBD\xD0\xBDT\xA9w\xA9\xE3\xAA`\xB6\xB5\xA5\xD8",      // 雙方已離手請確定押注項目
    "\xB5\xA5\xAB\xDD\xB5\xB2\xAAG",                                                            // 等待結果
    "\xB5\xA5\xAB\xDD\xB9\xEF\xA4\xE8\xC2Y\xBB\xEB\xA4l",                                        // 等待對方擲骰子
    "\xBD\xD0\xC2Y\xBB\xEB\xA4l",                                                                // 請擲骰子
    "\xA6\xB9\xA7\xBD\xB5\xB2\xA7\xF4\xBD\xD0\xB5y\xB5\xA5",                                    // 此局結束請稍等
    "\xB5\xA5\xAD\xD4\xC2Y\xBB\xEB\xA4l",                                                        // 等候擲骰子
};
constexpr const char* kTextWaitLock = "\xB5\xA5\xAD\xD4\xB9\xEF\xA4\xE8\xBDT\xA9w\xA4U\xAA`";  // 等候對方確定下注
constexpr const char* kOppLeft = "\xB9\xEF\xA4\xE8\xC2\xF7\xB6}\xBD\xE4\xA7\xBD";            // 對方離開賭局
constexpr const char* kLeftGame = "\xC2\xF7\xB6}\xBD\xE4\xA7\xBD";                          // 離開賭局
constexpr const char* kInvites = "\xC1\xDC\xB1z\xB6i\xA6\xE6\xB9\xEF\xBD\xE4";              // 邀您進行對賭
constexpr const char* kCannotOpen = "\xB5L\xAAk\xB6}\xB1\xD2...";                            // 無法開啟...
constexpr const char* kAskSilver = "\xBD\xD0\xBF\xE9\xA4J\xA9\xE3\xAA`\xAA\xF7\xC3" "B(1\xA1\xE3";  // 請輸入押注金額(1～
constexpr const char* kNoSilver = "\xBB\xC8\xA8\xE2\xA4\xA3\xA8\xAC";                        // 銀兩不足
constexpr const char* kAskCount = "\xBF\xE9\xA4J\xBC\xC6\xB6q1~";                            // 輸入數量1~
constexpr const char* kOppWeight = "\xB9\xEF\xA4\xE2\xADt\xAD\xAB\xA4\xA3\xA8\xAC";          // 對手負重不足
constexpr const char* kNoStake = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xA5i\xA4U\xAA`";            // 此物品不可下注
constexpr const char* kDraw = "\xA9M\xA7\xBD";                                                // 和局
constexpr const char* kRestart = "\xA6\xB9\xA7\xBD\xB5\xB2\xA7\xF4\xBD\xD0\xAD\xAB\xB7s\xB6}\xA9l";  // 此局結束請重新開始
// Indexed by kind in Results: sub-codes 8, 9, 14 and 15 give 0, 1, 2 and 3. Each text ends in an
// opening "<" that Results closes after the amount.
constexpr const char* kSilverLines[4] = {
    "\xC0\xF2\xB1o\xBB\xC8\xA8\xE2<",  // 獲得銀兩<
    "\xBF\xE9\xB1\xBC\xBB\xC8\xA8\xE2<",  // 輸掉銀兩<
    // 倒數時間到，因對方未擲骰子獲得銀兩<
    "\xAD\xCB\xBC\xC6\xAE\xC9\xB6\xA1\xA8\xEC\xA1" "A\xA6]\xB9\xEF\xA4\xE8\xA5\xBC\xC2Y\xBB\xEB\xA4l\xC0\xF2\xB1o\xBB\xC8\xA8\xE2<",
    // 倒數時間到，因自己未擲骰子輸掉銀兩<
    "\xAD\xCB\xBC\xC6\xAE\xC9\xB6\xA1\xA8\xEC\xA1" "A\xA6]\xA6\xDB\xA4v\xA5\xBC\xC2Y\xBB\xEB\xA4l\xBF\xE9\xB1\xBC\xBB\xC8\xA8\xE2<",
};
constexpr const char* kGot = "\xC0\xF2\xB1o";                           // 獲得
constexpr const char* kDeducted = "\xA6\xA9\xB0\xA3";                   // 扣除
constexpr const char* kSecondsLeft = "\xB3\xD1\xA4U\xAC\xED\xBC\xC6\xA1G";  // 剩下秒數：
constexpr const char* kSilverHint = "\xBF\xEF\xBE\xDC\xA6\xB9\xB3" "B\xBF\xE9\xA4J";  // 選擇此處輸入

constexpr int kBagCommand = 904;
constexpr std::uint8_t kSceneTable = 7;

// The dice paths: 11 waypoints (window coordinates) of each die.
constexpr int kDuelPaths[3][11][2] = {
    {{339, 74}, {339, 198}, {319, 219}, {285, 222}, {243, 214}, {221, 196}, {232, 192}, {248, 211}, {282, 222}, {319, 218}, {296, 222}},
    {{330, 65}, {330, 190}, {305, 206}, {275, 202}, {235, 200}, {215, 189}, {226, 182}, {235, 202}, {252, 216}, {300, 200}, {274, 201}},
    {{325, 69}, {325, 199}, {295, 198}, {260, 222}, {220, 190}, {236, 200}, {242, 206}, {279, 216}, {312, 195}, {282, 210}, {262, 220}},
};

std::string DuelPic(const char* big5Name, const char* simplifiedName) {
  return Locale_IsSimplifiedChinese() ? simplifiedName : big5Name;
}

// Amounts arrive as signed 32-bit values. A negative one is refused before the cast, which would
// otherwise turn -1 into 4,294,967,295.
std::uint32_t DuelReadCount(std::string& payload) {
  const std::int32_t v = Msg_ReadLong(payload);
  if (v < 0) throw RangeError("negative value in a duel message");
  return static_cast<std::uint32_t>(v);
}

// Throws at 65,535 instead of letting the 16-bit counter wrap to 0.
std::uint16_t DuelAddCount(std::uint16_t counter) {
  if (counter == 65535) throw RangeError("duel counter above 65,535");
  return static_cast<std::uint16_t>(counter + 1);
}

void DuelText(int x, int y, const std::string& text, std::uint16_t colour, int width) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.maxWidth = width;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// The own state blocks a duel in 3 and 33..37 (the answer), and also in 4, 5, 7, 8, 9 (the question).
bool DuelStateBlocksAnswer(std::uint8_t s) { return s == 3 || (s >= 33 && s <= 37); }
bool DuelStateBlocksQuestion(std::uint8_t s) { return DuelStateBlocksAnswer(s) || s == 4 || s == 5 || (s >= 7 && s <= 9); }
bool DuelPorterWorking() {
  const TJ_AutoWork* work = Role_AutoWork();
  return work && work->Running;
}
std::uint8_t DuelOwnState() { return g_Role ? g_Role->State : 0; }

// Owns the windows, while g_2PBettForm is a plain pointer to the open one. Close moves the window
// from open to retired, so a click handler that closes its own window does not run on a destroyed
// object.
struct DuelHolder {
  std::unique_ptr<Tk_2PBettForm> open, retired;
};
DuelHolder& DuelHolderOf() {
  static DuelHolder holder;
  return holder;
}

}  // namespace

Tk_2PBettForm::Tk_2PBettForm() {
  Width = 600;
  Height = 450;
  Top = 50;
  Left = 100;
  SetBorder(0);
  SetWindowSlot(kSlot);
  SetPictureId(Ui_FindPicId("Butt2PForm"));
  for (int i = 1; i <= 2 * kPlaces; ++i) {
    auto* place = new Tk_2PBettingImage(this);
    // k is the place within its side, laid out in rows of four with a pitch of 34 pixels. Tag 22,
    // for example, gives k = 5, so column 1 and row 1 of the left half: x = 43 + 34 = 77, y = 229
    // + 34 = 263.
    const int k = (i - 1) % kPlaces;
    place->SetBounds((i <= kPlaces ? 423 : 43) + 34 * (k % 4), 229 + 34 * (k / 4), 32, 32);
    place->Tag = i;
    place->SetVisible(true);
    place->SetEnabled(true);
    Places[static_cast<std::size_t>(i - 1)] = place;
  }
  GoButton = Ui_NewPicButton(this, 272, 270, 56, 28, DuelPic("GOGO", "GOGOC"));
  GoButton->OnClick = [this] { Throw(); };
  GoButton->SetVisible(false);
  LockButton = Ui_NewPicButton(this, 325, 405, 56, 30, "btn_Lock");
  LockButton->OnClick = [this] { LockStakes(); };
  YesButton = Ui_NewPicButton(this, 225, 405, 56, 30, "btn_Yes2");
  YesButton->OnClick = [this] { ConfirmStakes(); };
  NoButton = Ui_NewPicButton(this, 439, 405, 56, 30, "btn_no2");
  NoButton->OnClick = [this] { Leave(); };
  SilverButton = Ui_NewPicButton(this, 404, 166, 70, 22, DuelPic("Pmoneyto2", "Pmoneyto2C"));
  SilverButton->SetHint(kSilverHint);
  SilverButton->SetShowHint(true);
  SilverButton->OnClick = [this] { AskSilver(); };
  SetVisible(false);
}

// ---- Opening, closing and invitations ----

void Tk_2PBettForm::Open(std::string& payload) {
  if (g_2PBettForm) {
    if (g_ShortForm) g_ShortForm->RunCommand(kBagCommand);
    return;
  }
  // The reads take the fields from the payload one after another, so their order is the message's
  // order: opponent, host flag, staked weight, weight limit.
  const std::uint32_t opponent = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  const std::uint8_t host = Msg_ReadByte(payload);
  const std::uint16_t weight = Msg_ReadWord(payload);
  const std::uint16_t limit = Msg_ReadWord(payload);
  DuelHolderOf().retired.reset();
  DuelHolderOf().open = std::make_unique<Tk_2PBettForm>();
  Tk_2PBettForm& duel = *DuelHolderOf().open;
  g_2PBettForm = &duel;
  duel.Opponent = opponent;
  duel.Host = host;
  duel.StakedWeight = weight;
  duel.OpponentWeightLimit = limit;
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(&duel);
    g_MenuHandler->SetFocus(&duel, true);
  }
  if (!duel.Visible) duel.SetVisible(true);
  duel.LoadOpponent();
}

// Runs once, at opening. When the opponent is not known to the man manager the name stays empty,
// and Draw then leaves out the portrait.
void Tk_2PBettForm::LoadOpponent() {
  if (!g_ManManager) return;
  if (const Tcs_Man* man = g_ManManager->ManById(Opponent)) {
    OpponentName = man->Name;
    OpponentLook = man->FaceParts;
  }
}

// Does nothing without an open duel. The handler is told to drop the window while g_2PBettForm
// still points to it; clearing the pointer afterwards is what makes late callbacks and messages
// stop short.
void Tk_2PBettForm::Close(bool notify) {
  if (!g_2PBettForm) return;
  if (notify) PromptLine_Show(kOppLeft);
  g_2PBettForm->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_2PBettForm);
  // Kept until the next opening: a button of the window may be closing it.
  DuelHolderOf().retired = std::move(DuelHolderOf().open);
  g_2PBettForm = nullptr;
  if (g_Role) g_Role->SortInventory(0);
}

void Bett2PForm_FreeAll() {
  // The handler must let go of the window before the resets below destroy it.
  if (g_2PBettForm && g_MenuHandler) g_MenuHandler->RemoveForm(g_2PBettForm);
  g_2PBettForm = nullptr;
  DuelHolderOf().open.reset();
  DuelHolderOf().retired.reset();
}

void Tk_2PBettForm::Invited(std::uint32_t inviter) {
  const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(inviter) : nullptr;
  if (!man) return;
  // Seated at the dice table of the casino the invitation is declined at once.
  if (!Ui_CanOpenWindow(kTableSlot) || (g_BettingForm && Render_Scene().SceneType() == kSceneTable))
    return AnswerInvitation(false, inviter);
  if (DuelPorterWorking() || DuelStateBlocksQuestion(DuelOwnState()) || !g_RunningForm) return;
  // The inviter's number travels through the question as a signed value and is cast back in the
  // answer, which restores numbers above 2,147,483,647 unchanged.
  g_RunningForm->AskWithValue(man->Name + kInvites, static_cast<std::int32_t>(inviter),
                              [](bool yes, std::int32_t n) { AnswerInvitation(yes, static_cast<std::uint32_t>(n)); }, 0);
}

// The conditions are tested again because they may have changed while the question was open. The
// state test is the narrower one: states 4, 5 and 7 to 9 suppress the question but do not block an
// answer already asked for. Only a yes with the table slot free sends sub-code 2; a no sends
// nothing.
void Tk_2PBettForm::AnswerInvitation(bool yes, std::uint32_t inviter) {
  const bool shown = g_2PBettForm && g_2PBettForm->Visible;
  if (!shown && !Scene_CanAttackNpcs() && !DuelPorterWorking() && !DuelStateBlocksAnswer(DuelOwnState())) {
    if (Ui_CanOpenWindow(kTableSlot) && yes && g_MsgSender) g_MsgSender->SendBet2P(2, inviter);
    return;
  }
  PromptLine_Show(kCannotOpen);
}

// ---- Stakes ----

int Tk_2PBettForm::FindFreePlace(int side) const {
  // An item id of 0 marks a free place. The answer counts from 1 within the side: with the
  // opponent's first two places taken it is 3, which means Places[18].
  const int base = side == 1 ? 0 : kPlaces;
  for (int i = 0; i < kPlaces; ++i)
    if (Places[static_cast<std::size_t>(base + i)]->ItemId == 0) return i + 1;
  return 0;
}

void Tk_2PBettForm::ShowStakedItem(int side, std::uint16_t itemId, std::array<std::uint8_t, 3> bytes, int bagSlot, int place) {
  // FindFreePlace answers 0 for a full side, and that is refused here before the item, the bag or
  // the counts change.
  if (place < 1 || place > kPlaces) throw RangeError("no free stake place on that side");
  // Outside stack mode 1 the first two bytes are the count, high byte first: 1 and 44 mean 1 * 256
  // + 44 = 300. StakeItem packs them the same way.
  const std::uint32_t count = ObjData_GetStackMode(itemId) == 1 ? 1 : bytes[0] * 256u + bytes[1];
  Tk_2PBettingImage* image = Places[static_cast<std::size_t>((side == 1 ? 0 : kPlaces) + place - 1)];
  image->SetItem(itemId, bytes[0], static_cast<std::int16_t>(bytes[1]), bytes[2], count, true);
  if (side == 1) {
    if (g_Role) g_Role->TakeItem(itemId, bytes[0], bytes[1], bytes[2], bagSlot);
    // OwnItems and OpponentItems must match the number of items the server has accepted, because
    // the result message lists the loser's item ids without a count and Results relies on these.
    OwnItems = static_cast<std::uint8_t>(OwnItems + 1);
    const std::uint32_t weight = StakedWeight + count * ObjData_GetWeight(itemId);
    if (weight > 65535) throw RangeError("staked weight above 65,535");
    StakedWeight = static_cast<std::uint16_t>(weight);
  } else {
    OpponentItems = static_cast<std::uint8_t>(OpponentItems + 1);
  }
}

void Tk_2PBettForm::PutBagItem(int tag, int bagIndex) {
  // Tags 17 to 32 are the opponent's places, so a drop there is ignored. Bag indexes count from 0
  // here, while BagSlot and the message to the server count from 1.
  if (tag < 1 || tag > kPlaces || !g_Role) return;
  const TBagSlotRec* slot = g_Role->BagSlot(bagIndex + 1);
  if (!slot || slot->ItemId == 0) return;
  const std::array<std::uint8_t, 3> bytes{slot->Hi, slot->Lo, slot->Flags};
  // Only a stack of mode 2 with more than one piece needs the player to type a number; everything
  // else is staked straight away, with a count of at least 1.
  if (slot->StackMode != 2 || slot->Count <= 1)
    return StakeItem(tag, 1, bagIndex + 1, std::max(1, slot->Count), slot->ItemId, bytes);
  AskItemCount(tag, bagIndex, slot->Count, slot->ItemId, bytes);
}

void Tk_2PBettForm::AskItemCount(int place, int bagIndex, int largest, std::uint16_t itemId, std::array<std::uint8_t, 3> bytes) {
  // The number arrives later through the callback, so the item and its bag place are kept here
  // until then.
  PendingStake = {itemId, bytes, place, bagIndex};
  if (g_TextInputForm)
    g_TextInputForm->AskNumber(kAskCount + std::to_string(largest), [this](bool ok, int value) {
      // The duel may have closed or been replaced while the prompt was open; comparing the pointer
      // first drops such a late answer without touching a member.
      if (g_2PBettForm == this) ItemCountTyped(ok, value);
    });
}

void Tk_2PBettForm::ItemCountTyped(bool ok, int value) {
  if (value <= 0) return;
  const Pending p = PendingStake;
  // The typed pieces and the weight already staked must together fit the opponent's limit. With
  // 100 staked, a limit of 200 and pieces of 30, three pass (190) and four are refused (220).
  if (static_cast<std::uint32_t>(value) * ObjData_GetWeight(p.itemId) + StakedWeight > OpponentWeightLimit)
    return PromptLine_Show(kOppWeight);
  if (!ok || !g_Role) return;
  // The bag is looked up again because it may have changed during the prompt; the slot must still
  // hold the same item and at least the typed number.
  const TBagSlotRec* slot = g_Role->BagSlot(p.bagIndex + 1);
  if (!slot || slot->ItemId != p.itemId || slot->Count < value) return;
  StakeItem(p.place, 1, p.bagIndex + 1, value, p.itemId, p.bytes);
}

void Tk_2PBettForm::StakeItem(int place, int side, int bagSlot, int count, std::uint16_t itemId, std::array<std::uint8_t, 3> bytes) {
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(bagSlot) : nullptr;
  const std::uint8_t kind = slot ? slot->UseKind : 0;
  // The kind comes from the bag slot, so a missing slot counts as kind 0 and passes this test;
  // item 65002 is refused by its id whatever its kind.
  if (kind == 4 || kind == 5 || kind == 7 || kind == 8 || kind == 10 || kind == 12 || itemId == 65002) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoStake, 3000, true);
    return;
  }
  if (side != 1) return;
  // Weighs a single piece; a typed number of pieces has already been weighed as a whole in
  // ItemCountTyped.
  if (ObjData_GetWeight(itemId) + StakedWeight > OpponentWeightLimit) return PromptLine_Show(kOppWeight);
  // For a stack the first two bytes carry the staked count instead of the slot's own: 300 becomes
  // 1 and 44.
  if (ObjData_GetStackMode(itemId) == 2) {
    const auto n = checked_cast<std::uint16_t>(count);
    bytes[0] = static_cast<std::uint8_t>(n >> 8);
    bytes[1] = static_cast<std::uint8_t>(n & 0xFF);
  }
  PendingStake.itemId = itemId;
  PendingStake.bytes = bytes;
  PendingStake.place = place;
  // The window does not change yet. The item appears when the server answers with sub-code 4, and
  // then on the first free place, which need not be the one it was dropped on.
  if (g_MsgSender) g_MsgSender->SendBet2PItem(TItemRec5{itemId, bytes[0], bytes[1], bytes[2]}, bagSlot);
}

void Tk_2PBettForm::AskSilver() {
  // Silver can be staked once a round: OwnSilver becomes non-zero when the server's sub-code 3
  // confirms the amount, and returns to 0 in ResetRound.
  if (OwnSilver != 0 || OwnLocked || State != 0 || !g_TextInputForm) return;
  g_TextInputForm->AskNumber(kAskSilver + std::to_string(g_Role ? g_Role->Money : 0) + ")", [this](bool ok, int value) {
    if (g_2PBettForm == this) SilverTyped(ok, value);
  });
}

void Tk_2PBettForm::SilverTyped(bool ok, int value) {
  if (!ok || value <= 0) return;
  if (!g_Role || value > g_Role->Money) return PromptLine_Show(kNoSilver);
  if (g_MsgSender) g_MsgSender->SendBet2P(3, value);
}

void Tk_2PBettForm::LockStakes() {
  // OwnLocked is not set here but when the server's sub-code 5 comes back, which also hides the
  // lock button.
  if (g_MsgSender) g_MsgSender->SendBet2P(5, 0);
}

void Tk_2PBettForm::ConfirmStakes() {
  if (g_MsgSender) g_MsgSender->SendBet2P(9, 0);
  // Set at once, without waiting for the server. Leaving State 1 makes the next Update hide both
  // the yes and the no button, so the confirmation is sent once.
  State = 6;
}

void Tk_2PBettForm::Leave() {
  Close(false);
  if (g_MsgSender) g_MsgSender->SendBet2P(6, 0);
}

void Tk_2PBettForm::Throw() {
  // Sub-code 10 grants the throw. The permission is taken back before sending, so a second click
  // does nothing.
  if (!MayThrow) return;
  MayThrow = false;
  if (g_MsgSender) g_MsgSender->SendBet2P(7, 0);
  GoButton->SetVisible(false);
}

// ---- The server's messages ----

void Tk_2PBettForm::HandleMessage(int sub, std::string& payload) {
  switch (sub) {
    case 3: {
      // Throughout these messages a number other than the opponent's counts as the player.
      const std::uint32_t who = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      const std::uint32_t amount = DuelReadCount(payload);
      (who == Opponent ? OpponentSilver : OwnSilver) = amount;
      break;
    }
    case 5: {
      const std::uint32_t who = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (who == Opponent) {
        OpponentLocked = true;
      } else {
        OwnLocked = true;
        LockButton->SetVisible(false);
      }
      // The two locks may arrive in either order; State 1, which shows the yes button, needs both.
      if (OwnLocked && OpponentLocked) State = 1;
      break;
    }
    case 6:
      if (static_cast<std::uint32_t>(Msg_ReadLong(payload)) == Opponent) {
        PromptLine_Show(OpponentName + " " + kLeftGame);
        Close(true);
      }
      break;
    case 7: {
      // A throw ends the running countdown; with both times at 0 Draw shows none.
      CountdownStart = CountdownEnd = 0;
      const std::uint32_t who = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      std::array<std::uint8_t, 3> dice{};
      for (std::uint8_t& d : dice) {
        d = Msg_ReadByte(payload);
        if (d < 1 || d > 6) throw RangeError("die face " + std::to_string(d));
      }
      if (who == Opponent) {
        OpponentDice = dice;
        StartRoll(2);
        // A total stays 0 until DrawDice has seen that side's dice come to rest, so a non-zero
        // total means that side has finished its throw. State 2 waits for the result, State 3 for
        // the opponent's throw.
        if (OwnTotal != 0) State = 2;
      } else {
        OwnDice = dice;
        StartRoll(1);
        State = OpponentTotal != 0 ? 2 : 3;
      }
      break;
    }
    case 8:
    case 9:
    case 14:
    case 15: Results(sub, payload); break;
    case 10:
      MayThrow = true;
      State = 4;
      GoButton->SetVisible(true);
      break;
    case 11:
      StakedWeight = Msg_ReadWord(payload);
      OpponentWeightLimit = Msg_ReadWord(payload);
      PromptLine_Show(kDraw);
      // A draw counts as a game for both sides, but as no win or loss.
      Counters[2] = DuelAddCount(Counters[2]);
      Counters[5] = DuelAddCount(Counters[5]);
      ResultAt = GameClock::Now();
      State = 5;
      break;
    case 13: {
      const std::uint8_t n = Msg_ReadByte(payload);
      CountdownStart = GameClock::Now();
      // The byte counts steps of ten seconds: 3 gives an end 30,000 ms from now.
      CountdownEnd = CountdownStart + n * 10000u;
      break;
    }
    default: break;
  }
}

void Tk_2PBettForm::Results(int sub, std::string& payload) {
  // Sub-codes 8 and 14 are wins, 9 and 15 losses; 14 and 15 are the pair decided by the countdown
  // and differ only in the silver text.
  const bool won = sub == 8 || sub == 14;
  const std::uint32_t silver = DuelReadCount(payload);
  const int kind = sub == 8 ? 0 : sub == 9 ? 1 : sub == 14 ? 2 : 3;
  std::string silverLine = silver != 0 ? std::string(kSilverLines[kind]) + std::to_string(silver) + ">.." : std::string();
  // The item ids of the losing side's stake, then the opponent's two weights.
  const std::size_t items = won ? OpponentItems : OwnItems;
  // Two bytes for each item id and four for the two weights, so three items need at least 10
  // bytes. Testing this before the loop keeps a short message from printing half a result.
  if (payload.size() < 2 * items + 4) throw ReadError("short duel result");
  for (std::size_t i = 0; i < items; ++i) {
    const std::uint16_t id = Msg_ReadWord(payload);
    PromptLine_Show(silverLine + (won ? kGot : kDeducted) + "<" + ObjData_GetName(id) + "> ", 0);
    // The silver text leads the first item's line only; without items it is shown by itself below.
    silverLine.clear();
  }
  if (items == 0 && !silverLine.empty()) PromptLine_Show(silverLine, 0);
  StakedWeight = Msg_ReadWord(payload);
  OpponentWeightLimit = Msg_ReadWord(payload);
  if (won) {
    // Three counters for the opponent come first, then three for the player, so the player's win
    // raises entry 3 and the opponent's loss entry 1.
    Counters[3] = DuelAddCount(Counters[3]);
    Counters[1] = DuelAddCount(Counters[1]);
  } else {
    Counters[0] = DuelAddCount(Counters[0]);
    Counters[4] = DuelAddCount(Counters[4]);
  }
  Counters[2] = DuelAddCount(Counters[2]);
  Counters[5] = DuelAddCount(Counters[5]);
  ResultAt = GameClock::Now();
  State = 5;
}

// ---- The dice ----

void Tk_2PBettForm::StartRoll(int side) {
  // The caller must have stored the side's dice already, since DrawDice shows them as soon as a
  // die rests. Setting the waypoint index back to 0 takes the dice out of the rest left by an
  // earlier throw.
  Animating = true;
  for (int d = 0; d < 3; ++d) {
    WaypointIndex[static_cast<std::size_t>(d)] = 0;
    DiePos[static_cast<std::size_t>(d)] = {static_cast<double>(kDuelPaths[d][0][0]), static_cast<double>(kDuelPaths[d][0][1])};
    AimDie(d);
  }
  RollingSide = static_cast<std::uint8_t>(side);
}

void Tk_2PBettForm::AimDie(int die) {
  const auto d = static_cast<std::size_t>(die);
  // Index 10 is the last waypoint, so from there no further target exists.
  if (WaypointIndex[d] > 9) return;
  const int next = WaypointIndex[d] + 1;
  const double dx = kDuelPaths[die][next][0] - DiePos[d][0], dy = kDuelPaths[die][next][1] - DiePos[d][1];
  const double length = std::hypot(dx, dy);
  // A unit vector, which StepDie scales to its step. The first die starts from (339, 74) towards
  // (339, 198): dx = 0, dy = 124, direction (0, 1). A distance of 0 gives no direction instead of
  // a division by zero.
  DieDir[d] = length > 0 ? std::array<double, 2>{dx / length, dy / length} : std::array<double, 2>{0, 0};
  WaypointIndex[d] = static_cast<std::uint8_t>(next);
}

void Tk_2PBettForm::StepDie(int die) {
  const auto d = static_cast<std::size_t>(die);
  const std::uint32_t now = GameClock::Now();
  // Index 11 means at rest. The unsigned difference stays right when the 32-bit clock wraps
  // around.
  if (WaypointIndex[d] > 10 || now - DieStepAt[d] < 31) return;
  const int at = WaypointIndex[d];
  // A waypoint counts as reached within 6 pixels on both axes. That span is wider than the
  // 10-pixel step, so a die cannot jump over it. From y = 74 towards 198, twelve steps reach 194,
  // which is near enough, and AimDie then aims from that actual position.
  if (std::abs(DiePos[d][0] - kDuelPaths[die][at][0]) < 6 && std::abs(DiePos[d][1] - kDuelPaths[die][at][1]) < 6) {
    // AimDie would leave index 10 as it is, so the last waypoint is passed here; 11 is what
    // DieAtRest looks for.
    if (at == 10) WaypointIndex[d] = 11;
    else AimDie(die);
  } else {
    DiePos[d][0] += 10 * DieDir[d][0];
    DiePos[d][1] += 10 * DieDir[d][1];
  }
  DieStepAt[d] = now;
}

void Tk_2PBettForm::StepAnimation() {
  const std::uint32_t now = GameClock::Now();
  if (now - AnimationPassAt < 66) return;
  AnimationPassAt = now;
  for (int d = 0; d < 3; ++d) StepDie(d);
}

// Besides drawing, this records the totals and reports the player's throw, so a throw is completed
// only while the window is being drawn.
void Tk_2PBettForm::DrawDice() {
  if (!Animating) return;
  const int finals = Ui_FindPicId("castall"), rolling = Ui_FindPicId("castall2");
  const std::array<std::uint8_t, 3>& faces = RollingSide == 1 ? OwnDice : OpponentDice;
  for (std::size_t d = 0; d < 3; ++d) {
    const bool rest = DieAtRest(static_cast<int>(d));
    // The toggle flips with each draw, so a rolling die gets a new random face on every second
    // one.
    if (FaceToggle[d] == 0 && !rest) RollingFace[d] = static_cast<std::uint8_t>(GameRandom::Below(60) % 6);
    const int x = Left + static_cast<int>(std::nearbyint(DiePos[d][0]));
    const int y = Top + static_cast<int>(std::nearbyint(DiePos[d][1]));
    if (rest) {
      // Each face is a cell 32 pixels wide: face 4 is cut from x = 96 to 128. The clamp keeps the
      // cut inside the six cells.
      const int face = std::clamp<int>(faces[d], 1, 6);
      Ui_DrawPicRect(finals, x, y, {32 * (face - 1), 0, 32 * face, 32}, true, 31);
    } else {
      Ui_DrawPicRect(rolling, x, y, {32 * RollingFace[d], 0, 32 * RollingFace[d] + 32, 32}, true, 31);
    }
    FaceToggle[d] = FaceToggle[d] == 0 ? 1 : 0;
  }
  if (!DieAtRest(0) || !DieAtRest(1) || !DieAtRest(2)) return;
  const int total = faces[0] + faces[1] + faces[2];
  const std::uint32_t now = GameClock::Now();
  if (RollingSide == 1) {
    // Three dice total at least 3, so 0 can stand for a total not yet recorded, and RestAt is
    // taken just once.
    if (OwnTotal == 0) {
      OwnTotal = static_cast<std::uint8_t>(total);
      RestAt = now;
    }
    // The landed dice stay on view for kShowThrowMs before the server hears of it. Sent then holds
    // the total, which keeps sub-code 8 from going out again until ResetRound.
    if (Sent == 0 && now - RestAt >= kShowThrowMs) {
      Sent = OwnTotal;
      if (g_MsgSender) g_MsgSender->SendBet2P(8, 0);
    }
  } else if (RollingSide == 2 && OpponentTotal == 0) {
    OpponentTotal = static_cast<std::uint8_t>(total);
  }
}

// Clears what belongs to one round. The opponent, the counters and the two weights stay, the
// weights having just been renewed by the result message.
void Tk_2PBettForm::ResetRound() {
  PendingStake = {};
  OwnLocked = OpponentLocked = false;
  MayThrow = false;
  Animating = false;
  WaypointIndex = {};
  DiePos = {};
  DieDir = {};
  RollingFace = {};
  DieStepAt = {};
  FaceToggle = {0, 1, 2};
  RestAt = ResultAt = 0;
  OwnSilver = OpponentSilver = 0;
  OwnItems = OpponentItems = 0;
  OwnDice = OpponentDice = {};
  OwnTotal = OpponentTotal = 0;
  Sent = 0;
  RollingSide = 0;
  // Item id 0 makes the places free again for FindFreePlace.
  for (Tk_2PBettingImage* p : Places) p->SetItem(0, 0, 0, 0, 0, false);
  Caption.clear();
  State = 0;
  LockButton->SetVisible(true);
}

std::string Tk_2PBettForm::ResultPicture() const {
  // With neither total recorded there is nothing to compare, and the host flag alone picks the
  // picture. If just one side has a total, the missing one counts as 0 and loses below.
  if (OwnTotal == 0 && OpponentTotal == 0) return Host ? DuelPic("bt2plose", "bt2plosc") : DuelPic("bt2pwin", "bt2pwinc");
  if (OwnTotal > OpponentTotal) return DuelPic("bt2pwin", "bt2pwinc");
  if (OwnTotal < OpponentTotal) return DuelPic("bt2plose", "bt2plosc");
  return {};
}

// ---- Drawing ----

void Tk_2PBettForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  if (g_Role) g_Role->DrawPortrait(Left + 375, Top + 38, 0);
  if (!OpponentName.empty()) DrawCharacterLayers(Left + 20, Top + 38, OpponentLook, 0);
  const int field = Ui_FindPicId("EditField136x22");
  Ui_DrawPic(field, Left + 92, Top + 12, true, 31);
  Ui_DrawPic(field, Left + 447, Top + 12, true, 31);
  DuelText(Left + 96, Top + 14, OpponentName, 0xFFFF, 136);
  DuelText(Left + 451, Top + 14, g_Role ? g_Role->Name : std::string(), 0xFFFF, 136);
  const std::uint32_t now = GameClock::Now();
  // The seconds are rounded down: 9,999 ms left reads 9.
  if (CountdownStart < now && now < CountdownEnd)
    DuelText(Left + 20, Top + 410, kSecondsLeft + std::to_string((CountdownEnd - now) / 1000), 0xF800, 200);
  DrawDice();
  const bool simplified = Locale_IsSimplifiedChinese();
  const std::string labels[3] = {simplified ? "winnumC" : "winnum", simplified ? "losenumC" : "losenum",
                                 simplified ? "playnumC" : "playnum"};
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < 3; ++k) {
      // Side 0 is the opponent on the left here, matching the order of Counters: side 1 with k = 2
      // reads entry 5, the player's games.
      const int x = Left + (side == 0 ? 105 : 460), y = Top + 35 + (k == 0 ? 0 : k == 1 ? 32 : 63);
      Ui_DrawPic(Ui_FindPicId(labels[k]), x, y, true, 31);
      DuelText(x + 70, y, std::to_string(Counters[static_cast<std::size_t>(3 * side + k)]), 0xFFFF, 36);
    }
  if (OwnTotal) DuelText(Left + 319, Top + 358, std::to_string(OwnTotal), 0xFFFF, 36);
  if (OpponentTotal) DuelText(Left + 233, Top + 358, std::to_string(OpponentTotal), 0xFFFF, 36);
  DuelText(Left + 480, Top + 168, std::to_string(OwnSilver), 0xFFFF, 160);
  DuelText(Left + 96, Top + 168, std::to_string(OpponentSilver), 0xFFFF, 160);
  Ui_DrawPicRect(Ui_FindPicId(simplified ? "Pmoneyto2C" : "Pmoneyto2"), Left + 20, Top + 164, {0, 0, 70, 22}, true, 31);
  const int vertical = Ui_FindPicId("slsh002"), horizontal = Ui_FindPicId("slsh003");
  for (int side = 0; side < 2; ++side) {
    // Here side 0 is the player, the reverse of the counter loop above. Four strips frame the
    // places of a side that has locked.
    if (!(side == 0 ? OwnLocked : OpponentLocked)) continue;
    const int x0 = side == 0 ? 416 : 36;
    Ui_DrawPicRect(vertical, Left + x0, Top + 223, {0, 0, 5, 147}, true, 31);
    Ui_DrawPicRect(vertical, Left + x0 + 144, Top + 223, {0, 0, 5, 147}, true, 31);
    Ui_DrawPicRect(horizontal, Left + x0, Top + 222, {0, 0, 148, 5}, true, 31);
    Ui_DrawPicRect(horizontal, Left + x0, Top + 366, {0, 0, 148, 5}, true, 31);
  }
  const bool host = Host != 0;
  const std::string roles[4] = {host ? DuelPic("Guest1", "Guest1C") : DuelPic("bwana1", "bwana1C"),
                                host ? DuelPic("bwana1", "bwana1C") : DuelPic("Guest1", "Guest1C"),
                                host ? DuelPic("Guest2", "Guest2C2") : DuelPic("bwana2", "bwana2C"),
                                host ? DuelPic("bwana2", "bwana2C") : DuelPic("Guest2", "Guest2C2")};
  static constexpr int kRolePlaces[4][2] = {{21, 14}, {376, 14}, {228, 310}, {314, 310}};
  for (int k = 0; k < 4; ++k) Ui_DrawPic(Ui_FindPicId(roles[k]), Left + kRolePlaces[k][0], Top + kRolePlaces[k][1], true, 31);
  if (State == 5) {
    const std::string picture = ResultPicture();
    if (!picture.empty()) Ui_DrawPic(Ui_FindPicId(picture), Left + 223, Top + 11, true, 31);
    else Caption = "Drawn";
    // The round's data must last until now, because the result picture is worked out from the
    // totals on each draw. ResetRound then returns to State 0 for new stakes.
    if (now - ResultAt >= kResultMs) {
      ResetRound();
      PromptLine_Show(kRestart, 1);
    }
  }
  // The prompt for the current state is repeated every kPromptMs, so a change of State can take
  // that long to show. PromptShown lets the first one through at once.
  if (!PromptShown || now - PromptAt >= kPromptMs) {
    PromptShown = true;
    PromptAt = now;
    PromptLine_Show(State == 0 && OwnLocked ? kTextWaitLock : kStateTexts[std::min<std::size_t>(State, 6)], 0);
  }
  // Centres the caption by reckoning 8 pixels a character: "Drawn" has 5, so it starts 20 pixels
  // left of the middle.
  if (!Caption.empty()) DuelText(Left + Width / 2 - 4 * static_cast<int>(Caption.size()), Top + 11, Caption, 0xF800, 200);
}

void Tk_2PBettForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The window moves to the left edge while g_ItemForm2 is visible. Drawing and the mouse test
  // below both use Left, so it is set first.
  Left = g_ItemForm2 && g_ItemForm2->Visible ? 0 : 100;
  StepAnimation();
  // Visibility follows State on each update, so code that changes State need not touch these two
  // buttons.
  YesButton->SetVisible(State == 1);
  NoButton->SetVisible(State == 0 || State == 1);
  Draw();
  // Stops here if this window is no longer the open duel after drawing.
  if (g_2PBettForm != this) return;
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  GoButton->SetVisible(MayThrow);
  UpdateChildren(handler);
}

// ---- Code 70, group 1 ----

void Bett2P_Receive(int sub, std::string& payload) {
  if (sub > 15) return;
  switch (sub) {
    // An invitation, an opening and a closing work without an open window, so they go to static
    // methods; the default branch drops its messages when no duel is open.
    case 1: Tk_2PBettForm::Invited(static_cast<std::uint32_t>(Msg_ReadLong(payload))); return;
    case 2:
      if (g_2PBettForm) return;
      if (g_ShortForm && !(g_ItemForm2 && g_ItemForm2->Visible)) g_ShortForm->RunCommand(kBagCommand);
      Tk_2PBettForm::Open(payload);
      return;
    case 4: {
      if (!g_2PBettForm) return;
      const std::uint32_t owner = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      const std::uint16_t id = Msg_ReadWord(payload);
      std::array<std::uint8_t, 3> bytes{};
      for (std::uint8_t& b : bytes) b = Msg_ReadByte(payload);
      const std::uint8_t slot = Msg_ReadByte(payload);
      // The message names the owner, and a match with the player's own number selects side 1.
      // Without a role the item goes to the opponent's side.
      const int side = g_Role && owner == g_Role->CharNo ? 1 : 2;
      g_2PBettForm->ShowStakedItem(side, id, bytes, slot, g_2PBettForm->FindFreePlace(side));
      return;
    }
    case 12: Tk_2PBettForm::Close(true); return;
    default:
      if (g_2PBettForm) g_2PBettForm->HandleMessage(sub, payload);
      return;
  }
}

}  // namespace qel
