#pragma once
// The random item draw: a draw item opened through the server spins through the items it may
// yield, asks the server which one it is, slows down onto it, shows it for a moment and tells the
// server to hand it over. A bag or map change closes the window without that; the server keeps
// the decision.
#include <cstdint>
#include <string>
#include <vector>

#include "items/item_window_frame.h"
#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Ok_Imagekkp;

class Trnd_get_itemForm : public Tk_MobileForm {
 public:
  static constexpr int kWindowSlot = 28;
  static constexpr std::size_t kMaxCandidates = 100;
  static constexpr std::uint32_t kFirstInterval = 100;
  static constexpr std::uint32_t kSlowestInterval = 600;
  static constexpr std::uint32_t kResultShown = 2500;
  static constexpr int kStepsBeforeAsking = 20;

  Trnd_get_itemForm();

  // The server's answers to a draw item's use.
  void Open(std::uint32_t drawItemId, const TItemRec5& record, int bagPosition);
  void AddCandidate(std::uint32_t itemId);
  void EndList();
  void SetResult(std::uint32_t itemId);
  // Empties the tile and the list and hides the window; the bag view is rebuilt.
  void Close();
  void CloseOnMapChange() { Close(); }

  // One step of the spin as the draw runs it before drawing (time from the game clock).
  void Spin();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::uint32_t DrawItemId = 0;
  std::string DrawItemName;
  TItemRec5 Record;
  int BagPosition = 0;
  std::vector<std::uint32_t> Candidates;
  bool ListEnded = false;
  int Index = 0;
  std::string ShownName;
  std::uint32_t ShownItem = 0;
  std::uint32_t StepTime = 0;
  std::uint32_t Interval = kFirstInterval;
  int SlowStep = 0;
  int SpinCount = 0;
  std::uint32_t Result = 0;
  Ok_Imagekkp* Tile = nullptr;
  TItemWindowPics Pics;

 private:
  void ShowPosition(int i);
  void ShowItem(std::uint32_t itemId);
  void StepOn();
};

// The draw window of the game stage; null outside it.
inline Trnd_get_itemForm* g_rnd_get_itemForm = nullptr;

}  // namespace qel
