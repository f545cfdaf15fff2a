#pragma once
// The two slot machines: the three-reel machine and the prize machine with its 24 prize tiles.
// The stake is prize points (mode 1) or a voucher in the bag (mode 2). Start spins the reels, stop
// (or, on the prize machine, five seconds) asks the server for the draw, and the reels run down to
// the symbol of the prize the server reports. Both are made on demand and freed on close.
#include <array>
#include <cstdint>
#include <string>

#include "items/prize_tile.h"
#include "net/item_rec5.h"
#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_FixedLabel;

// What both machines share outside their windows.
struct TSlotMachineShared {
  int Mode = 1;          // 1 prize points, 2 a voucher
  int VoucherSlot = 0;   // 1-based bag slot of the voucher
  TItemRec5 VoucherRec;  // the voucher's item record
};
inline TSlotMachineShared g_SlotMachines;

// The play cycle both machines share: states, frame timing, the request and the time-out.
class TLuckyBarCycle : public Twb_Form {
 public:
  static constexpr int kIdle = 1, kSpinning = 2, kStopping = 3, kShown = 4;
  static constexpr int kSpinFrames = 19;
  static constexpr std::uint32_t kResultTimeout = 30000;

  virtual void StopClick();
  // The server's result is in the prize fields.
  virtual void ShowResult() = 0;
  virtual void Close() = 0;
  void CloseIfShown() {
    if (Visible) Close();
  }
  // A result of the server for this machine.
  void TakeResult(std::uint16_t prizeId, std::uint8_t count, std::int32_t pointsLeft);

  int State = kIdle;
  bool Ready = true;
  std::uint32_t FrameStamp = 0;
  std::uint32_t RequestStamp = 0;
  std::uint16_t Counter = 0;
  std::uint16_t PrizeId = 0;
  std::uint8_t PrizeCount = 0;
  std::int32_t PointsLeft = 0;
  bool BagFull = false;
  bool StopPressed = false;
  bool RequestSent = false;
  bool ResultArrived = false;
  bool Started = false;  // a spin has begun since the window opened

 protected:
  // One frame of the cycle (steps, request, run-down); false when the window closed.
  bool StepCycle(std::uint32_t now);
  void BeginSpin(std::uint32_t now);
  virtual void NewSpinFrames() = 0;
  virtual void PassingUpdate(int kind) = 0;
  virtual void CheckBagFull() = 0;
  // Mode 2: the voucher is still in its bag slot.
  static bool VoucherHeld();
};

class TB_ok_LUCKY_BAR : public TLuckyBarCycle {
 public:
  static constexpr int kSymbols = 109;

  TB_ok_LUCKY_BAR();
  // Frees an open machine, opens a new one and asks for the online time.
  static void OpenNew();
  void Close() override;
  void StartClick();
  void ShowResult() override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Symbol tables.
  static std::uint16_t SymbolId(int index);
  static int SymbolGroup(int index);
  // A symbol of another group than s.
  static std::uint16_t PickOther(std::uint16_t s);
  // An item name centred in 11 bytes.
  static std::string CenterName(const std::string& name);

  Twb_Button* CloseButton = nullptr;
  Twb_Button* StartButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  Twb_Button* StopButton = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  std::array<std::uint16_t, 3> Finals{};
  std::array<std::array<std::uint16_t, 3>, kSpinFrames> Spin{};
  std::uint16_t Passing3 = 0, Passing2 = 0;
  std::uint16_t ResultSymbol = 0;
  // The symbols shown on the three reels now (0 = none).
  std::array<std::uint16_t, 3> ShownSymbols() const;

 protected:
  void NewSpinFrames() override;
  void PassingUpdate(int kind) override;
  void CheckBagFull() override;

 private:
  void FillResult();
  int framePic_ = -1;
  int backPic_ = -1;
};

// A prize tile of the prize machine and the lottery wheel. The fourth value of ShowPrize is the
// item's flag byte; its description tells it as the prize count, with the second item byte as
// the current value, no maximum and the attribute word.
class Ok_Imagekk : public Ok_Imagekkp {
 public:
  using Ok_Imagekkp::Ok_Imagekkp;
  std::uint16_t AttributeWord = 0;

 protected:
  void ShowHint() override;
};

class TB_ok_LUCKY_BAR2 : public TLuckyBarCycle {
 public:
  static constexpr int kPrizes = 78;
  static constexpr int kTiles = 24;
  static constexpr int kPages = 5;
  static constexpr std::uint32_t kAutoStopMs = 5000;

  TB_ok_LUCKY_BAR2();
  static void OpenNew();
  void Close() override;
  void SetBackground(bool voucher);
  void StartClick();
  void StopClick() override;
  void ShowResult() override;
  void ShowPage(int page);
  void PageClick(int page);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  static std::uint16_t PrizeAt(int index);
  static int PrizePage(int index);
  // The page of an item id (5 when it is not a prize) and its place among its page's entries (from 1, 0 when none).
  static int PageOf(std::uint16_t id);
  static int PlaceOnPage(std::uint16_t id);
  static std::uint16_t PickOther(std::uint16_t s, bool samePage);
  static std::string CenterName(std::uint16_t id, const std::string& name);
  // The lamp values 0..5 of the five lamps for the shown symbol in states 3 and 4.
  static std::array<int, 5> LampsFor(std::uint16_t symbol);

  Twb_Button* CloseButton = nullptr;
  Twb_Button* StartButton = nullptr;
  Twb_Button* StopButton = nullptr;
  std::array<Twb_Button*, kPages> PageButtons{};
  std::array<std::uint16_t, 3> Finals{};  // first: the decoy, third: shown
  std::array<std::array<std::uint16_t, 3>, kSpinFrames> Spin{};
  std::uint32_t AutoStopStamp = 0;
  bool AutoStopRunning = false;
  std::uint16_t Passing = 0;
  std::uint16_t ResultSymbol = 0;
  std::array<Ok_Imagekk*, kTiles> Tiles{};
  int Page = 1;
  bool PageByHand = true;
  std::string BackPicture = "okkill_d81";
  // The symbol shown now (0 = none).
  std::uint16_t ShownSymbol() const;

 protected:
  void NewSpinFrames() override;
  void PassingUpdate(int kind) override;
  void CheckBagFull() override;

 private:
  int framePic_ = -1;
  int highlightPic_ = -1;
};

// The open machines; null while none is open.
inline TB_ok_LUCKY_BAR* g_LuckyBar = nullptr;
inline TB_ok_LUCKY_BAR2* g_LuckyBar2 = nullptr;

// The machine shown now, the prize machine first; null when none is.
TLuckyBarCycle* SlotMachine_Shown();
// A voucher was used from a bag slot: machine 1 opens only on map 1900, machine 2 anywhere, with
// its voucher background.
void SlotMachine_OpenByVoucher(int machine, int slot, const TItemRec5& record);
// Frees the machines still open (the game stage ends).
void SlotMachine_FreeAll();

}  // namespace qel
