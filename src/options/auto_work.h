#pragma once
// The porter's automatic work cycle of the own character: while a hired porter works, the cycle
// keeps a gathering job going by itself. It watches the bag, the tool and the stamina, stores or
// sells the materials, sells worn tools and buys new ones, rests in the work-area hut and renews
// the porter's hire; every server answer moves it to its next step, and a step left unanswered is
// taken again after 30 seconds. Without a porter the same entry starts one job by hand. Its choices
// come from the work settings window, its costs and gains go to the work log window.
#include <cstdint>

#include "common/object.h"
#include "world/bag_slot.h"

namespace qel {

class TJ_AutoWork : public TObject {
 public:
  static constexpr std::uint8_t kResting = 6;
  static constexpr std::uint8_t kRenewing = 10;
  static constexpr std::uint32_t kRetryMs = 30000;
  static constexpr std::uint32_t kRestRetryExtraMs = 90000;
  static constexpr std::uint32_t kRestGapMs = 60000;
  static constexpr std::uint32_t kChatterMs = 8000;

  TJ_AutoWork();
  ~TJ_AutoWork() override;

  // The per-frame step of the own character's update.
  virtual void Tick();
  // Starts the job of a work kind 1..6 (deferred while resting).
  virtual void StartWork(int kind);
  // An event of the cycle: 2 tool broke, 3 tool wore, 4 store confirmed or shop refused or too
  // heavy, 5 item gained, 6 rest, 7 the player stopped, 8 bank refused, 10 hire over, 11 rest fee
  // or resource exhausted.
  virtual void HandleEvent(int event);
  // The bank confirmed stacks of a store order, several in one answer as a server may send them:
  // the awaited count goes down by one per stack (the last one through event 4's own step), then
  // event 4 goes on only once none is awaited.
  void ConfirmStores(int stacks);
  // A server answer that lets the cycle go on (-1 also forgets the tool slot).
  virtual void OnWorkResult(int result);
  // Ends the cycle while the own character works.
  virtual void StopIfWorking();
  // The porter leaves this cycle.
  void Dismiss();
  void Reset();

  bool AtWorkSite();
  bool PrepareTool();
  void BeginWork();
  void WorkByHand();
  void ToolStep(int mode);
  bool SellWornTools();
  void BuyTool();
  bool FindToolAndWork();
  void UnloadMaterials(int mode);
  void RetryStep();
  void Chatter();
  void LogMoney(int kind);
  void SendStopWork();
  void ArmTimer();

  std::uint8_t Hired = 0;
  std::uint8_t Running = 0;
  std::uint8_t JobType = 0;
  std::uint8_t Step = 0;
  std::uint32_t StepTime = 0;
  std::uint8_t TimerArmed = 0;
  std::uint8_t HireOverInRest = 0;
  TBagSlotRec ToolCopy;
  std::uint8_t PendingStores = 0;
  std::int32_t MoneyBefore = 0;

  // The tool row of the current job type (0 none, 1..6) and the game-clock time of the last rest
  // request; both are shared by every cycle of the run.
  static inline std::uint8_t ToolRow = 0;
  static inline std::uint32_t LastRestTime = 0;

 private:
  std::uint8_t unloading_ = 0;
};

// The own character's working state: the server code of the job it is seen doing (3 to 5 and 7 to
// 9 for the gathering jobs), 0 while it does not work.
int AutoWork_WorkingState();

}  // namespace qel
