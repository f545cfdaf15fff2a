/*
 * Runs two slot machines on one shared cycle. StartClick makes its machine's checks and calls
 * BeginSpin; StepCycle, called from Update, advances the frames and, after StopClick, sends the
 * request once a slowed round has ended. The server's answer comes in through TakeResult, whose
 * ShowResult picks the final symbols and starts the run-down that ends in the prize notice and a
 * new bag check. g_SlotMachines holds the mode and voucher for both windows, and opening a machine
 * resets the mode to 1. The random symbols on screen are decoration: the prize is the one
 * TakeResult was given.
 */
#include "trade/lucky_bar.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/item_rules.h"
#include "gamebase/obj_data.h"
#include "gamebase/prize_values.h"
#include "items/repair_forms.h"
#include "media/dx_sur_item_db.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/item_rede_form.h"
#include "trade/lucky_bar_texts.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

namespace slt = slot_text;

constexpr std::uint16_t kVoucherBar = 65168, kVoucherBar2 = 56607;
// The three-reel machine spins for points on the first map and for a voucher on the second.
constexpr std::int32_t kCasinoMap = 1916, kCityMap = 1900;
// The least points that let a spin start: on the three-reel machine 29 passes and 28 is refused.
constexpr std::int32_t kBarStake = 29, kBar2Stake = 19;
constexpr std::int32_t kLeastHours = 200;

// ---- The three-reel machine's symbols ----

constexpr std::array<std::uint16_t, TB_ok_LUCKY_BAR::kSymbols> kBarSymbols = {
    65043, 65008, 65009, 65012, 65013, 65020, 65021, 65016, 65017, 65037,  //
    65038, 65063, 65064, 65075, 65076, 65086, 65087, 65150, 65151, 25075,  //
    25076, 25077, 25079, 25083, 25088, 25801, 25808, 25137, 25140, 25201,  //
    25202, 25204, 25207, 25208, 25502, 25503, 25504, 25092, 25512, 25828,  //
    65002, 65024, 65003, 65044, 65028, 65081, 65083, 65084, 63004, 65027,  //
    65154, 65155, 65029, 65030, 65144, 65145, 63044, 63045, 63046, 65163,  //
    65164, 65171, 65188, 65185, 56098, 65176, 65177, 56406, 65187, 65166,  //
    65182, 65183, 65184, 65258, 65259, 56606, 63018, 63019, 31916, 31922,  //
    31928, 65266, 65270, 65274, 65278, 65162, 65282, 65186, 65297, 65300,  //
    65309, 65310, 65311, 65243, 65237, 65236, 56635, 65329, 65377, 65330,  //
    65334, 65241, 65239, 65240, 65332, 56636, 65238, 65245, 56608,
};

// Symbols that count as one group; every other symbol is a group of its own.
constexpr std::array<std::array<std::uint16_t, 3>, 14> kBarSymbolSets = {{
    {65008, 65009, 0}, {65012, 65013, 0}, {65020, 65021, 0}, {65016, 65017, 0}, {65037, 65038, 0},
    {65063, 65064, 0}, {65075, 65076, 0}, {65086, 65087, 0}, {65150, 65151, 0}, {25083, 25088, 25137},
    {25801, 25808, 25140}, {25503, 25828, 0}, {63004, 65027, 0}, {65176, 65177, 0},
}};

// ---- The prize machine's prizes by page ----

constexpr std::array<std::uint16_t, TB_ok_LUCKY_BAR2::kPrizes> kPrizeIds = {
    // page 1
    65002, 56636, 65162, 65003, 65024, 63044, 65163, 65155, 56418, 56419, 56422,
    // page 2
    65145, 65027, 56406, 65028, 56421, 56420, 56423, 56611, 65259, 56154, 31917, 31923, 31929, 56156, 56155, 56153,
    // page 3
    65144, 65030, 65171, 30007, 65274, 65278, 65266, 65270, 65229, 65211, 65217, 65214, 65263, 65290, 56610, 31916,
    31922, 31928, 56413, 65170, 56181,
    // page 4
    65188, 54828, 56412, 56100, 65210, 65085, 65075, 65017, 65063, 65042, 56409, 65282, 65286, 56606, 31915, 31921,
    65309, 31927,
    // page 5
    65177, 65148, 65081, 65249, 54805, 65219, 65185, 65029, 65167, 65083, 65084, 65186,
};
// Prizes per page, in the order of kPrizeIds. The sizes must add up to kPrizes (11 + 16 + 21 + 18
// + 12 = 78), as PrizePage finds a page by summing them, and none may exceed kTiles or ShowPage
// leaves the rest out.
constexpr std::array<int, TB_ok_LUCKY_BAR2::kPages> kPageSizes = {11, 16, 21, 18, 12};

std::string LuckyItemName(std::uint16_t id) { return id ? ObjData_GetName(id) : std::string(); }

void LuckyNotice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

void LuckyIcon(int x, int y, std::uint16_t id) {
  if (id != 0 && g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(x, y, id, true, -1, -1, 1);
}

// Counts occupied slots, not items: a slot holding a stack of 50 counts once.
int LuckyUsedSlots(const Tcs_Role& role) {
  return static_cast<int>(std::count_if(role.Bag.begin(), role.Bag.end(), [](const TBagSlotRec& s) { return s.Count > 0; }));
}

// The next online-time answer is taken without its notice; then the machine asks for it.
void AskOnlineTime() {
  SlotSilentRequest = true;
  if (g_MsgSender) g_MsgSender->SendSystemCmd(6, 0);
}

// Asks the server for the draw. In mode 2 the request is an action on the voucher's own bag slot
// with its stored record. With no sender nothing goes out, yet StepCycle has already set
// RequestSent, so the time-out closes the window.
void SendSpinRequest() {
  if (!g_MsgSender) return;
  if (g_SlotMachines.Mode == 1) {
    g_MsgSender->SendLuckyBarPrize();
  } else {
    g_MsgSender->SendItemAction(1, g_SlotMachines.VoucherSlot, g_SlotMachines.VoucherSlot, g_SlotMachines.VoucherRec);
  }
}

}  // namespace

// ---- The shared cycle ----

bool TLuckyBarCycle::VoucherHeld() {
  const Tcs_Role* role = g_Role;
  const TBagSlotRec* slot = role ? role->BagSlot(g_SlotMachines.VoucherSlot) : nullptr;
  // The id is compared as well as the count, so a different item moved into the slot does not pass
  // for the voucher.
  return slot && slot->Count > 0 && slot->ItemId == g_SlotMachines.VoucherRec.ItemId;
}

void TLuckyBarCycle::StopClick() {
  // A second press is ignored; otherwise it would reset Counter and RequestSent and let a second
  // request go out for one spin.
  if (StopPressed) return;
  // Restarting the round makes StepCycle play all 19 slowing frames before the request is sent.
  Counter = 0;
  StopPressed = true;
  RequestSent = false;
  ResultArrived = false;
}

void TLuckyBarCycle::TakeResult(std::uint16_t prizeId, std::uint8_t count, std::int32_t pointsLeft) {
  PrizeId = prizeId;
  PrizeCount = count;
  PointsLeft = pointsLeft;
  // A result for an idle machine (a free draw) runs down like any other.
  Ready = false;
  // Must come last: ShowResult builds the final symbols from PrizeId and PrizeCount.
  ShowResult();
}

void TLuckyBarCycle::BeginSpin(std::uint32_t now) {
  Ready = false;
  FrameStamp = now;
  Counter = 0;
  NewSpinFrames();
  // Clears what the previous spin left behind, so its request and stop press do not count for this
  // one.
  StopPressed = RequestSent = ResultArrived = false;
  State = kSpinning;
  Started = true;
}

// Advances at most one frame per call, however late the call is. The stamps are unsigned, so the
// differences stay right when the clock wraps.
bool TLuckyBarCycle::StepCycle(std::uint32_t now) {
  if (RequestSent && !ResultArrived && now - RequestStamp > kResultTimeout) {
    Close();
    if (g_SlotMachines.Mode == 1) LuckyNotice(slt::kPrizeClosed, 0);
    return false;
  }
  // Ready means no spin or run-down is in progress, so there is nothing to animate.
  if (Ready) return true;
  std::int64_t due = -1;
  // Milliseconds until the next frame. A free spin steps every 30; after stop the wait grows by 6
  // per frame, from 30 to 138, about 1.6 seconds for the 19 frames. Once the request is out the
  // reels keep turning slowly, from 108 up.
  if (State == kSpinning) due = !StopPressed ? 30 : !RequestSent ? 30 + 6 * Counter : 108 + 6 * Counter;
  // The run-down waits 216, 230, 244 and so on; its 18 steps take about 6 seconds in all.
  if (State == kStopping) due = 216 + 14 * Counter;
  if (State == kIdle) due = 200;
  if (due < 0 || static_cast<std::int64_t>(now - FrameStamp) < due) return true;
  FrameStamp = now;
  ++Counter;
  // A round is over when Counter reaches 19. The request goes out at the end of the first full
  // round after the stop press, and RequestSent keeps later rounds from sending it again.
  if (State == kSpinning && Counter > kSpinFrames - 1) {
    Counter = 0;
    NewSpinFrames();
    if (StopPressed && !RequestSent) {
      RequestStamp = now;
      RequestSent = true;
      SendSpinRequest();
    }
  } else if (State == kStopping) {
    Counter = std::min<std::uint16_t>(Counter, kSpinFrames - 1);
    // Odd steps pass 2 and even steps pass 3, which is how the third reel alternates between two
    // symbols.
    PassingUpdate(Counter % 2 == 1 ? 2 : 3);
    // Step 18 ends the run-down. Ready is set here, which lets StartClick work again.
    if (Counter > kSpinFrames - 2) {
      State = kShown;
      Ready = true;
      if (PrizeId > 0) {
        std::string text = std::string(slt::kWonHead) + LuckyItemName(PrizeId) + ">" + std::to_string(PrizeCount) + slt::kPieces;
        if (g_SlotMachines.Mode == 1) text += std::string(slt::kPointsLeft) + ":" + std::to_string(PointsLeft);
        LuckyNotice(text, 0);
      }
      if (const Tcs_Role* role = g_Role;
          role && (LuckyUsedSlots(*role) >= role->BagCapacity || role->Load + 5 >= role->MaxLoad))
        PromptLine_Show(slt::kBagNowFull);
      // Refreshes BagFull now that the prize may have changed the bag.
      CheckBagFull();
    }
  }
  return true;
}

TLuckyBarCycle* SlotMachine_Shown() {
  if (g_LuckyBar2 && g_LuckyBar2->Visible) return g_LuckyBar2;
  if (g_LuckyBar && g_LuckyBar->Visible) return g_LuckyBar;
  return nullptr;
}

void SlotMachine_OpenByVoucher(int machine, int slot, const TItemRec5& record) {
  // A missing role is refused like a wrong map. The check comes before the assignments, so a
  // refused voucher leaves the stored one as it was.
  if (machine == 1 && (!g_Role || g_Role->MapNo != kCityMap)) {
    PromptLine_Show(slt::kCityOnly);
    return;
  }
  g_SlotMachines.VoucherSlot = slot;
  g_SlotMachines.VoucherRec = record;
  if (machine == 1) {
    TB_ok_LUCKY_BAR::OpenNew();
  } else {
    TB_ok_LUCKY_BAR2::OpenNew();
    if (g_LuckyBar2) g_LuckyBar2->SetBackground(true);
  }
  // Must follow OpenNew, which sets the mode to 1; set earlier, the machine would play for points
  // instead of the voucher.
  g_SlotMachines.Mode = 2;
}

void SlotMachine_FreeAll() {
  OwnedForm_Holder<TB_ok_LUCKY_BAR>().Free(g_LuckyBar);
  OwnedForm_Holder<TB_ok_LUCKY_BAR2>().Free(g_LuckyBar2);
}

// ---- The three-reel machine ----

std::uint16_t TB_ok_LUCKY_BAR::SymbolId(int index) {
  return index >= 0 && index < kSymbols ? kBarSymbols[static_cast<std::size_t>(index)] : 0;
}

// Maps symbols of one set to a shared number, 1000 plus the set's place, and others to their own
// index. Indexes stay below 109, so the two ranges cannot meet. Example: 65037 (index 9) and 65038
// (index 10) both give 1004. Zero members are padding and are skipped, or an out-of-range index,
// whose id is 0, would match them.
int TB_ok_LUCKY_BAR::SymbolGroup(int index) {
  const std::uint16_t id = SymbolId(index);
  for (std::size_t s = 0; s < kBarSymbolSets.size(); ++s)
    for (std::uint16_t member : kBarSymbolSets[s])
      if (member != 0 && member == id) return 1000 + static_cast<int>(s);
  return index;
}

// Draws at random until the group differs, so for 65008 its set partner 65009 is rejected too. An
// id that is not in the table keeps group -1, which no symbol has, so the first draw is accepted.
std::uint16_t TB_ok_LUCKY_BAR::PickOther(std::uint16_t s) {
  int group = -1;
  for (int i = 0; i < kSymbols; ++i)
    if (SymbolId(i) == s) group = SymbolGroup(i);
  for (;;) {
    const int i = 1 + static_cast<int>(GameRandom::Below(kSymbols - 1));
    if (SymbolGroup(i) != group) return SymbolId(i);
  }
}

std::string TB_ok_LUCKY_BAR::CenterName(const std::string& name) {
  // Only the left side is padded: a 6-byte name gets 2 spaces. A name longer than 11 bytes gives a
  // negative pad, which is cut to 0 before the cast to an unsigned size.
  const int pad = (11 - static_cast<int>(name.size())) / 2;
  return std::string(static_cast<std::size_t>(std::max(0, pad)), ' ') + name;
}

TB_ok_LUCKY_BAR::TB_ok_LUCKY_BAR() {
  Width = 484;
  Height = 430;
  Left = 400 - 242;
  Top = 120;
  SetBorder(0);
  backPic_ = Ui_FindPicId("Pub");
  framePic_ = Ui_FindPicId("DayDn");
  // The title stands centred in its 140-pixel box.
  TitleLabel = new Twb_FixedLabel(this);
  TitleLabel->SetBounds(172, 20, 140, 20);
  TitleLabel->SetAlignment(1);
  TitleLabel->SetTextColor(0xFFFF);
  TitleLabel->SetBackColor(0);
  TitleLabel->SetCaption(slt::kTitle);
  TitleLabel->SetVisible(true);
  CloseButton = Ui_NewPicButton(this, 434, 24, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  StartButton = Ui_NewPicButton(this, 89, 325, 103, 42, "ok201");
  StartButton->OnClick = [this] { StartClick(); };
  // Stop has the same bounds as Start; Update shows one of them at a time, or neither while the
  // result is awaited.
  StopButton = Ui_NewPicButton(this, 89, 325, 103, 42, "btn_Stop");
  StopButton->OnClick = [this] { StopClick(); };
  StopButton->SetVisible(false);
  CancelButton = Ui_NewPicButton(this, 292, 325, 103, 42, "no201");
  CancelButton->OnClick = [this] { Close(); };
  NewSpinFrames();
  SetVisible(false);
}

void TB_ok_LUCKY_BAR::OpenNew() {
  // Points are the default; SlotMachine_OpenByVoucher changes the mode after this returns.
  g_SlotMachines.Mode = 1;
  OwnedForm_OpenNew(OwnedForm_Holder<TB_ok_LUCKY_BAR>(), g_LuckyBar);
  AskOnlineTime();
}

void TB_ok_LUCKY_BAR::Close() { OwnedForm_Close(OwnedForm_Holder<TB_ok_LUCKY_BAR>(), this, g_LuckyBar); }

void TB_ok_LUCKY_BAR::CheckBagFull() {
  const Tcs_Role* role = g_Role;
  if (!role) return;
  const int used = LuckyUsedSlots(*role);
  // The points mode is stricter. With 50 slots it reports full from 48 used, the voucher mode only
  // at 50; with a maximum load of 100 it is full from 90, the voucher mode from 96. In points mode
  // the flag just turns on the warning in Draw, while in voucher mode StartClick refuses the spin.
  BagFull = g_SlotMachines.Mode == 1 ? (role->Load + 10 >= role->MaxLoad || used + 2 >= role->BagCapacity)
                                     : (role->Load + 5 > role->MaxLoad || used + 1 > role->BagCapacity);
}

// Runs the checks in order and starts the spin only at the very end, so each refusal leaves the
// cycle untouched.
void TB_ok_LUCKY_BAR::StartClick() {
  if (State == kSpinning || State == kStopping || !Ready) return;
  const int mode = g_SlotMachines.Mode;
  // A balance of -1 is no real balance; it is let past here and handled by its own check further
  // down.
  if (mode == 1 && PrizePoints != -1 && PrizePoints < kBarStake) {
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    PromptLine_Show(slt::kPointsShort29);
    return;
  }
  if (mode == 2) {
    // Checked at each start, because the voucher can have been used or moved since the window
    // opened.
    if (!VoucherHeld()) {
      PromptLine_Show(slt::kNoVoucher);
      return Close();
    }
    CheckBagFull();
    if (BagFull) {
      PromptLine_Show(slt::kBagNoRoom);
      return Close();
    }
  }
  if (mode == 1 && OnlineHours != -1 && OnlineHours < kLeastHours) {
    Close();
    return LuckyNotice(slt::kHours200, 0);
  }
  if (mode == 1 && PrizePoints == -1) {
    Close();
    LuckyNotice(slt::kPrizeClosed, 0);
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    return;
  }
  const std::int32_t map = g_Role ? g_Role->MapNo : 0;
  // The place is tested last. Without a role the map is 0, which fits neither mode.
  if ((mode == 1 && map == kCasinoMap) || (mode == 2 && map == kCityMap)) return BeginSpin(GameClock::Now());
  PromptLine_Show(mode == 1 ? slt::kCasinoOnly : slt::kCityOnly);
}

void TB_ok_LUCKY_BAR::NewSpinFrames() {
  for (std::size_t i = 0; i < Spin.size(); ++i) {
    const std::uint16_t s = SymbolId(1 + static_cast<int>(GameRandom::Below(kSymbols - 1)));
    // The first reel differs in group from the other two, so no frame of the spin shows three
    // alike.
    Spin[i] = {s, PickOther(s), PickOther(s)};
  }
}

// Three equal symbols stand for a prize count of 2. For other counts one random reel gets a symbol
// of another group, for example {r, x, r}, so two reels still show the prize.
void TB_ok_LUCKY_BAR::FillResult() {
  const std::uint16_t r = ResultSymbol;
  Finals = {r, r, r};
  if (PrizeCount != 2) Finals[GameRandom::Below(3)] = PickOther(r);
}

void TB_ok_LUCKY_BAR::ShowResult() {
  Counter = 0;
  NewSpinFrames();
  State = kStopping;
  ResultSymbol = PrizeId;
  FillResult();
  const std::uint16_t r = ResultSymbol;
  // With the prize on the first reel, the moving reels start on some other symbol. With the odd
  // symbol there, they start as copies of it and so seem to be heading for three of that one.
  if (r == Finals[0]) {
    Passing2 = Passing3 = PickOther(r);
  } else {
    Passing2 = Passing3 = Finals[0];
  }
}

// Picks what the unstopped reels show next. The second reel gets a random other symbol. The third
// switches between two: with {r, x, r} it shows r on odd steps and x on even ones; when the first
// two reels agree it shows r on odd steps and a random other symbol on even ones, which keeps the
// outcome open until it stops.
void TB_ok_LUCKY_BAR::PassingUpdate(int kind) {
  const std::uint16_t r = ResultSymbol;
  Passing2 = Passing3 = PickOther(r);
  if (Finals[1] != Finals[0]) Passing3 = kind == 2 ? Finals[0] : Finals[1];
  else Passing3 = kind == 2 ? r : PickOther(r);
}

std::array<std::uint16_t, 3> TB_ok_LUCKY_BAR::ShownSymbols() const {
  switch (State) {
    case kSpinning: return Spin[std::min<std::size_t>(Counter, Spin.size() - 1)];
    // The reels stop from left to right: the first at once, the second at step 9, the third at
    // step 18, the step on which StepCycle moves on to kShown.
    case kStopping: return {Finals[0], Counter < 9 ? Passing2 : Finals[1], Counter < 18 ? Passing3 : Finals[2]};
    case kShown: return Finals;
    default: return Started ? Finals : std::array<std::uint16_t, 3>{};
  }
}

void TB_ok_LUCKY_BAR::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  // The lower part of the window is covered with a piece of the same picture, taken from row 100
  // on.
  Ui_DrawPicRect(backPic_, Left, Top + 200, {0, 100, Width, 330}, true, 31);
  const std::array<std::uint16_t, 3> shown = ShownSymbols();
  static constexpr int kReelX[3] = {46, 192, 338};
  for (int i = 0; i < 3; ++i) {
    Ui_DrawPicRect(framePic_, Left + kReelX[i], Top + 108, {4, 4, 104, 104}, true, 31);
    const std::uint16_t s = shown[static_cast<std::size_t>(i)];
    if (s == 0) continue;
    LuckyIcon(Left + kReelX[i], Top + 108, s);
    Trade_SmallText(Left + kReelX[i] + 13, Top + 213, 100, 31, CenterName(LuckyItemName(s)));
  }
  if (g_SlotMachines.Mode == 1) Trade_SmallText(Left + 46, Top + 240, 396, 0x0841, slt::kHelp);
  if (BagFull)
    Trade_SmallText(Left + 46, Top + 280, 396, 0xF800,
              g_SlotMachines.Mode == 1 ? slt::kFullWarnPoints : slt::kFullWarnVoucher);
}

void TB_ok_LUCKY_BAR::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (g_ItemForm2 && g_ItemForm2->Visible) g_ItemForm2->SetVisible(false);
  // When the cycle has closed the window, the rest of the frame is skipped so that a closed form
  // is not drawn or given the mouse.
  if (!StepCycle(GameClock::Now())) return;
  const bool spinning = State == kSpinning || State == kStopping;
  StartButton->SetVisible(!spinning && (Ready || State == kIdle));
  StopButton->SetVisible(spinning && !StopPressed);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The prize machine ----

std::uint16_t TB_ok_LUCKY_BAR2::PrizeAt(int index) {
  return index >= 0 && index < kPrizes ? kPrizeIds[static_cast<std::size_t>(index)] : 0;
}

// Adds up the page sizes until the index falls below the sum: index 10 is on page 1, index 11 on
// page 2 (sum 27). An index past the end gives the last page.
int TB_ok_LUCKY_BAR2::PrizePage(int index) {
  int end = 0;
  for (int p = 0; p < kPages; ++p) {
    end += kPageSizes[static_cast<std::size_t>(p)];
    if (index < end) return p + 1;
  }
  return kPages;
}

int TB_ok_LUCKY_BAR2::PageOf(std::uint16_t id) {
  int page = kPages;
  for (int i = 0; i < kPrizes; ++i)
    if (PrizeAt(i) == id) page = PrizePage(i);
  return page;
}

// Counts entries and starts again at each new page. Id 65145 has index 11, the first of page 2, so
// its place is 1. ShowPage fills the tiles in the same order, so the place is also the tile number
// Draw highlights.
int TB_ok_LUCKY_BAR2::PlaceOnPage(std::uint16_t id) {
  int place = 0;
  for (int i = 0, n = 0, page = 0; i < kPrizes; ++i) {
    if (PrizePage(i) != page) {
      page = PrizePage(i);
      n = 0;
    }
    ++n;
    if (PrizeAt(i) == id) place = n;
  }
  return place;
}

// Here each prize is its own group, so the group is simply the index. An id that is not a prize
// excludes nothing and, with samePage, draws from page 5. The loop ends because every page has
// more than two prizes.
std::uint16_t TB_ok_LUCKY_BAR2::PickOther(std::uint16_t s, bool samePage) {
  int group = -1;
  int page = kPages;
  for (int i = 0; i < kPrizes; ++i) {
    if (PrizeAt(i) != s) continue;
    group = i;
    page = PrizePage(i);
  }
  for (;;) {
    const int i = 1 + static_cast<int>(GameRandom::Below(kPrizes - 1));
    if (i != group && (!samePage || PrizePage(i) == page)) return PrizeAt(i);
  }
}

std::string TB_ok_LUCKY_BAR2::CenterName(std::uint16_t id, const std::string& name) {
  std::string text = name;
  const bool x3 = id == 56100 || id == 65190 || id == 65191 || id == 65262 || id == 65263 || id == 65265 || id == 65266 ||
                  id == 65269 || id == 65270 || id == 65273 || id == 65274 || id == 65277 || id == 65278 ||
                  id == 65281 || id == 65282 || id == 65285 || id == 65286 || id == 65289 || id == 65290;
  if (x3) text += "x3";
  else if (id == 56413 || id == 65170) text += "x2";
  else if ((id >= 65210 && id <= 65218) || id == 65249) text += "x100";
  else if (id == 65219) text += "x5";
  // The suffix is added before this, so it counts in the width: an 8-byte name with "x3" is 10
  // bytes and gets 2 spaces.
  const int pad = (15 - static_cast<int>(text.size())) / 2;
  return std::string(static_cast<std::size_t>(std::max(0, pad)), ' ') + text;
}

std::array<int, 5> TB_ok_LUCKY_BAR2::LampsFor(std::uint16_t symbol) {
  bool known = false;
  for (int i = 0; i < kPrizes; ++i) known = known || PrizeAt(i) == symbol;
  std::array<int, 5> lamps{};
  // The earlier the page, the more lamps are lit, from the left: page 1 lights 5, page 4 lights 2,
  // page 5 lights 1. An unknown symbol also gets 1.
  const int lit = known ? 6 - PageOf(symbol) : 1;
  for (int i = 0; i < lit && i < 5; ++i) lamps[static_cast<std::size_t>(i)] = 1;
  return lamps;
}

TB_ok_LUCKY_BAR2::TB_ok_LUCKY_BAR2() {
  Width = 332;
  Height = 460;
  Left = 400 - 166;
  Top = 80;
  SetBorder(0);
  const bool simplified = Locale_IsSimplifiedChinese();
  BackPicture = simplified ? "okkill_d81s" : "okkill_d81";
  framePic_ = Ui_FindPicId("DayDn");
  highlightPic_ = Ui_FindPicId("okkill_d94");
  CloseButton = Ui_NewPicButton(this, 302, 24, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  StartButton = Ui_NewPicButton(this, 269, 141, 50, 34, simplified ? "okkill_d82s" : "okkill_d82");
  StartButton->OnClick = [this] { StartClick(); };
  StopButton = Ui_NewPicButton(this, 269, 141, 50, 34, "okkill_d83");
  StopButton->OnClick = [this] { StopClick(); };
  StopButton->SetVisible(false);
  for (int k = 1; k <= kPages; ++k) {
    const std::string pic = "okkill_d7" + std::to_string(k) + (simplified ? "sa" : "a");
    Twb_Button* b = Ui_NewPicButton(this, 20 + 54 * (k - 1), 310, 53, 25, pic);
    // The page number is captured by value; a reference to the loop variable would dangle by the
    // time of a click.
    b->OnClick = [this, k] { PageClick(k); };
    PageButtons[static_cast<std::size_t>(k - 1)] = b;
  }
  for (int n = 0; n < kTiles; ++n) {
    auto* tile = new Ok_Imagekk(this);
    // Eight tiles to a row, 36 pixels apart: tile 9 stands at (59, 374). Draw repeats these
    // numbers for the highlight.
    tile->SetBounds(23 + 36 * (n % 8), 338 + 36 * (n / 8), 32, 32);
    tile->DragMode = 2;
    tile->SetVisible(true);
    tile->SetEnabled(true);
    Tiles[static_cast<std::size_t>(n)] = tile;
  }
  NewSpinFrames();
  CheckBagFull();
  // Needs the tiles, so it must stay after the loop that creates them.
  ShowPage(1);
  SetVisible(false);
}

void TB_ok_LUCKY_BAR2::OpenNew() {
  g_SlotMachines.Mode = 1;
  OwnedForm_OpenNew(OwnedForm_Holder<TB_ok_LUCKY_BAR2>(), g_LuckyBar2);
  AskOnlineTime();
}

void TB_ok_LUCKY_BAR2::Close() { OwnedForm_Close(OwnedForm_Holder<TB_ok_LUCKY_BAR2>(), this, g_LuckyBar2); }

void TB_ok_LUCKY_BAR2::SetBackground(bool voucher) { BackPicture = voucher ? "okkill_d81_new" : "okkill_d81"; }

// The tile's first item byte would go as a stack flag, but the description box takes none: it
// reads how the item stacks from the item table, so the byte is left out.
void Ok_Imagekk::ShowHint() {
  if (!g_ItemRedeForm || ItemId == 0) return;
  // The hint takes a 16-bit id; a larger one is sent as 0 instead of being cut down to some other
  // item's id.
  g_ItemRedeForm->ShowItemHint(static_cast<std::uint16_t>(ItemId <= 0xFFFF ? ItemId : 0), 365, 230, Attribute, Second, 0,
                               AttributeWord);
}

// Unlike the three-reel machine, this one makes the same test in both modes.
void TB_ok_LUCKY_BAR2::CheckBagFull() { BagFull = !Role_HasBagRoom(1, 10); }

void TB_ok_LUCKY_BAR2::ShowPage(int page) {
  // All tiles are emptied first, since no page fills all 24: page 5 has 12 prizes and would
  // otherwise keep the previous page's items behind them.
  for (Ok_Imagekk* tile : Tiles) {
    tile->ShowPrize(0, 0, 0, 0);
    tile->ItemCode = 0;
  }
  int n = 0;
  for (int i = 0; i < kPrizes && n < kTiles; ++i) {
    if (PrizePage(i) != page) continue;
    const std::uint16_t id = PrizeAt(i);
    Tiles[static_cast<std::size_t>(n++)]->ShowPrize(id, ObjData_GetDurability(id), ObjData_GetMaxDurability(id),
                                                   ObjData_GetFlags(id));
  }
}

void TB_ok_LUCKY_BAR2::PageClick(int page) {
  // During the run-down the page belongs to the prize being shown, so clicks are ignored until it
  // ends.
  if (State == kStopping || page < 1 || page > kPages) return;
  Page = page;
  // Tells Draw to leave out the highlight and the sparkle, which would mark a tile of a page that
  // may no longer be shown.
  PageByHand = true;
  ShowPage(page);
}

void TB_ok_LUCKY_BAR2::StartClick() {
  if (State == kSpinning || State == kStopping || !Ready) return;
  const int mode = g_SlotMachines.Mode;
  if (mode == 1 && PrizePoints != -1 && PrizePoints < kBar2Stake) {
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    return PromptLine_Show(slt::kPointsShort19);
  }
  if (!Role_HasBagRoom(2, 10)) return PromptLine_Show(slt::kBagNeedRoom);
  for (int i = 0; i < kPrizes; ++i) {
    const std::uint16_t id = PrizeAt(i);
    std::int32_t held = 0;
    if (ObjData_GetStackMode(id) == 1 || !ManOwn_ItemCount(id, held)) continue;
    const std::uint8_t cls = ObjData_GetClass(id);
    const std::int32_t limit = cls == '*' || cls == '1' ? 3000 : 1000;
    // Refuses the spin when 100 more of a held stackable prize would pass its limit. With a limit
    // of 1000, 900 held is still accepted and 901 is not. The first such prize is named, whichever
    // prize the draw would have given.
    if (limit < held + 100) {
      LuckyNotice(std::string(slt::kOverflowHead) + LuckyItemName(id) + slt::kOverflowMid + std::to_string(limit) +
                      slt::kOverflowTail,
                  0);
      return;
    }
  }
  if (mode == 2) {
    if (!VoucherHeld()) {
      PromptLine_Show(g_SlotMachines.VoucherRec.ItemId == kVoucherBar ? slt::kNoVoucher : slt::kNoVoucher2);
      return Close();
    }
    CheckBagFull();
    if (BagFull) {
      PromptLine_Show(slt::kBagNoRoom);
      return Close();
    }
  }
  if (mode == 1 && PrizePoints == -1) {
    Close();
    LuckyNotice(slt::kPrizeClosed, 0);
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    return;
  }
  const std::uint32_t now = GameClock::Now();
  BeginSpin(now);
  // Starts the automatic stop from the same moment as the spin.
  AutoStopStamp = now;
  AutoStopRunning = true;
}

void TB_ok_LUCKY_BAR2::StopClick() {
  TLuckyBarCycle::StopClick();
  // Ends the countdown, so Update does not press stop again for this spin.
  AutoStopRunning = false;
  AutoStopStamp = GameClock::Now();
}

void TB_ok_LUCKY_BAR2::NewSpinFrames() {
  for (std::size_t i = 0; i < Spin.size(); ++i) {
    const std::uint16_t s = PrizeAt(1 + static_cast<int>(GameRandom::Below(kPrizes - 1)));
    Spin[i] = {s, PickOther(s, false), PickOther(s, false)};
  }
}

// Turns the server's prize into the display. The tile pages turn to the prize's page, and clearing
// PageByHand switches the highlight on. Finals[2] is the prize whatever the count; a count other
// than 2 just puts a decoy in Finals[0], which is used as the first passing symbol.
void TB_ok_LUCKY_BAR2::ShowResult() {
  Counter = 0;
  NewSpinFrames();
  State = kStopping;
  const std::uint16_t r = PrizeId;
  ResultSymbol = r;
  Finals = {r, r, r};
  if (PrizeCount != 2) Finals[0] = PickOther(r, false);
  Page = PageOf(r);
  PageByHand = false;
  ShowPage(Page);
  Passing = Finals[0] != r ? Finals[0] : PickOther(r, true);
}

// Staying on the prize's page keeps the jumping highlight on tiles that are shown.
void TB_ok_LUCKY_BAR2::PassingUpdate(int) { Passing = PickOther(ResultSymbol, true); }

std::uint16_t TB_ok_LUCKY_BAR2::ShownSymbol() const {
  switch (State) {
    case kSpinning: return Spin[std::min<std::size_t>(Counter, Spin.size() - 1)][2];
    // The prize appears at step 18, as the run-down ends; until then the passing symbol stands in
    // its place.
    case kStopping: return Counter < 18 ? Passing : Finals[2];
    case kShown: return Finals[2];
    default: return Started ? Finals[2] : 0;
  }
}

void TB_ok_LUCKY_BAR2::Draw() {
  const std::uint32_t now = GameClock::Now();
  Ui_DrawPic(Ui_FindPicId(BackPicture), Left, Top, true, 31);
  if (DoublePrizeSwitch) Trade_SmallText(Left + 280, Top + 200, 60, 0xF800, slt::kDouble);
  // On for half a second, off for the next.
  if (!Locale_IsSimplifiedChinese() && (now / 500) % 2 == 0) Ui_DrawPic(Ui_FindPicId("okkill_d101"), Left + 118, Top + 3, true, 31);
  if (AutoStopRunning && now != AutoStopStamp) {
    const std::uint32_t n = (now - AutoStopStamp) / 500;
    // Counts down from 5 in half-second units, so each number changes at the middle of a second:
    // after 1700 ms n is 3 and the picture shows 3. From 4500 ms on it shows 0.
    const int shown = n == 0 ? 5 : n <= 2 ? 4 : n <= 4 ? 3 : n <= 6 ? 2 : n <= 8 ? 1 : 0;
    Ui_DrawPic(Ui_FindPicId("ok_ra5_" + std::to_string(shown)), Left + 283, Top + 105, true, 31);
  }
  Ui_DrawPicRect(framePic_, Left + 117, Top + 114, {4, 4, 104, 104}, true, 31);
  const std::uint16_t symbol = ShownSymbol();
  std::array<int, 5> lamps{};
  if (symbol != 0) {
    if ((State == kStopping || State == kShown) && !PageByHand) {
      const int n = PlaceOnPage(symbol);
      // The frame starts 3 pixels up and left of its tile: place 10 is tile index 9 at (59, 374),
      // so the frame goes to (56, 371).
      if (n >= 1 && n <= kTiles)
        Ui_DrawPic(highlightPic_, Left + 23 + 36 * ((n - 1) % 8) - 3, Top + 338 + 36 * ((n - 1) / 8) - 3, true, 31);
      if (PageOf(symbol) == 1) {
        static constexpr const char* kSpark[4] = {"okkill_d102", "okkill_d104", "okkill_d103", "okkill_d105"};
        // Four pictures in turn for page 1 prizes, 100 ms each during the run-down and 60 ms once
        // the prize is shown.
        const std::uint32_t m = State == kStopping ? (now / 100) % 4 : (now / 60) % 4;
        Ui_DrawPic(Ui_FindPicId(kSpark[m]), Left + 70, Top + 93, true, 31);
      }
    }
    LuckyIcon(Left + 117, Top + 114, symbol);
    Trade_SmallText(Left + 112, Top + 219, 150, 31, CenterName(symbol, LuckyItemName(symbol)));
    // The five lamps, only beside a shown symbol.
    if (State == kStopping || State == kShown) {
      lamps = LampsFor(symbol);
    } else {
      // While spinning, each lamp takes a random value from 2 to 5 on every draw; LampsFor uses 0
      // and 1 for the settled look.
      for (int& lamp : lamps) lamp = 2 + static_cast<int>(GameRandom::Below(4));
    }
    static constexpr const char* kLampPics[6] = {"okkill_d84", "okkill_d87", "okkill_d88", "okkill_d85", "okkill_d89", "okkill_d86"};
    for (int i = 0; i < 5; ++i)
      Ui_DrawPic(Ui_FindPicId(kLampPics[lamps[static_cast<std::size_t>(i)]]), Left + 60 + 44 * i, Top + 44, true, 31);
  }
}

void TB_ok_LUCKY_BAR2::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (g_ItemForm2 && g_ItemForm2->Visible) g_ItemForm2->SetVisible(false);
  if (g_GemchangeForm && g_GemchangeForm->Visible) g_GemchangeForm->Close();
  if (g_Gemchange2Form && g_Gemchange2Form->Visible) g_Gemchange2Form->Close();
  const std::uint32_t now = GameClock::Now();
  // The time-out is taken first, so StepCycle closes the window before the buttons or the
  // automatic stop are touched.
  if (RequestSent && !ResultArrived && now - RequestStamp > kResultTimeout) {
    StepCycle(now);
    return;
  }
  const bool spinning = State == kSpinning || State == kStopping;
  StartButton->SetVisible(!spinning && (Ready || State == kIdle));
  StopButton->SetVisible(spinning && !StopPressed);
  // Acts as a press of Stop once more than five seconds have passed. It comes before StepCycle, so
  // the slowing round begins in the same frame.
  if (AutoStopRunning && now - AutoStopStamp > kAutoStopMs) {
    AutoStopRunning = false;
    StopClick();
  }
  if (!StepCycle(now)) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  // Drawn after the children so that the picture of the current page lies over its page button.
  const int k = Page;
  if (k >= 1 && k <= kPages) {
    const std::string pic = "okkill_d7" + std::to_string(k) + (Locale_IsSimplifiedChinese() ? "s" : "");
    Ui_DrawPic(Ui_FindPicId(pic), Left + 20 + 54 * (k - 1), Top + 312, true, 31);
  }
}

}  // namespace qel
