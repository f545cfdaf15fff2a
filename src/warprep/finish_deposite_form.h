#pragma once
// The finished-materiel window: the militia's finished war materiel, four entries a page in a
// 2 x 2 grid, grouped by class under eleven tabs. By its mode it only shows the stock, deletes an
// entry, merges two entries of one kind, or lets the troop dispatch window pick the materiel of a
// troop's slot. The finished-list answers (code 71 sub 7, the camp's property page 12) fill it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/b_form.h"
#include "warprep/war_materiel.h"

namespace qel {

class Twb_Button;
class TSe_DispatchAmyForm;

class TB_FinishDepositeForm : public TB_Form {
 public:
  static constexpr int kWidth = 520, kHeight = 480;
  static constexpr int kCells = 4;
  static constexpr int kTabs = 11;
  static constexpr std::uint16_t kMaxQuantity = 60000;

  // 0 and 1 show only, 2 pick for the dispatch window, 3 delete, 4 merge.
  enum Mode : std::uint8_t { kShow = 0, kView = 1, kPick = 2, kDelete = 3, kMerge = 4 };

  TB_FinishDepositeForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Fills the window from a finished list, sorted by kind (equal kinds keep their list order).
  void LoadStock(const std::vector<TFinishedMaterielRec>& list);
  void ShowModal();
  // Leaves modal mode, hides the window and lets the dispatch window's troop editor show the
  // attributes of its slots again.
  void Dismiss();
  void ShowClass(int cls);
  void ShowClassForPick(int cls);
  // The index of the record with that sequence number, -1 when none.
  int FindEntry(int seq) const;
  // The number of supply-wagon records (kind 82).
  int CountWagons() const;
  void RestorePage();
  void SelectTab(int tab);
  void PageBack();
  void PageForward();
  void ShowPage(int position);
  // A press on the window: the cell under the mouse (screen coordinates), by the mode.
  void OnCellClick(int x, int y);
  void CellClick(int cell);
  void ConfirmDelete(bool yes, int index);
  void ConfirmMerge(bool yes, int index);
  void OnClose();
  static bool IsMergeable(int kind);

  // The cell k shows record ShownAt(k), or -1.
  int ShownAt(int cell) const;
  // The first record of the next tab with records after the current position (or the end).
  int PageEnd() const;

  std::vector<TFinishedMaterielRec> Records;
  std::array<int, kTabs> TabStart{};
  int CurrentTab = 0;    // 1..11, 0 none
  int Position = 0;      // the first record shown
  int FirstIndex = -1;   // the shown range
  int LastIndex = -1;
  int CurrentIndex = -1;
  std::uint8_t Mode = kShow;
  std::uint8_t MergeSeq = 0;  // the first merge choice; 0 none
  std::uint16_t MergeKind = 0;
  int Picked = -1;
  int SelectedCell = -1;   // the first selection frame
  int MergeCell = -1;      // the second selection frame (the first merge choice)
  bool CellsShown = false;
  TSe_DispatchAmyForm* Dispatch = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* LeftButton = nullptr;
  Twb_Button* RightButton = nullptr;
  std::array<Twb_Button*, kTabs> Tabs{};  // tags 1..11; the boats' tab (10) stays hidden
  std::string Notice;  // the last refusal shown (3000 ms)

 private:
  void Refuse(const std::string& text);
  void Remember();
  std::array<int, 16> pics_{};
};

inline TB_FinishDepositeForm* g_FinishDepositeForm = nullptr;

// Frees an open finished window and opens a new one (mode 0), handed to the window manager and
// shown; the dispatch window, when there is one, is bound to it.
TB_FinishDepositeForm& FinishDeposite_Open();
// The window without showing it: the dispatch window binds it this way.
TB_FinishDepositeForm& FinishDeposite_Create();
// Retires the window (after a delete or merge request).
void FinishDeposite_Close();
// Frees it at the end of the game stage.
void FinishDeposite_Free();
// The function menu's armoury list: page 1 shows (mode 1), page 2 deletes (3), page 3 merges (4);
// the list is asked for (45/7, or the camp's property page 12 in an allied barracks).
void FinishDeposite_FromMenu(int page, bool alliedBarracks);
// A finished list arrived (code 71 sub 7, or property page 12 type 2 without the page restore):
// the window refills, the dispatch window syncs its reservations.
void FinishDeposite_ListArrived(const std::vector<TFinishedMaterielRec>& list, bool restorePage);

}  // namespace qel
