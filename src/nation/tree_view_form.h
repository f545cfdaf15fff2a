#pragma once
// The alliance-war schedule ("盟戰場次表"): the time slots of the scheduled matches as a tree of
// two levels. Each top line is one slot of one day; a click folds out its matches, which are asked
// for the first time the line opens. The schedule message fills the tables and opens the window;
// its close button frees the window and empties the tables.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_StaticText;
class Twb_Button;
class Twb_ScrollButton;

inline constexpr int kScheduleLines = 98;
inline constexpr int kScheduleMatches = 5;
inline constexpr int kScheduleRecords = 6 * kScheduleLines + 3;  // 591; record 0 unused

// The number of top lines; the code of top line n (entry n - 1): first key x 1000 + second key
// x 10 + time slot; the texts: record 6 (n - 1) + 1 is top line n, the next five its matches
// (empty when absent).
inline int AllianceWarScheduleCount = 0;
inline std::array<std::int32_t, kScheduleLines + 1> AllianceWarScheduleCodes{};
inline std::array<std::string, kScheduleRecords> AllianceWarSchedule{};

// Code 107 group 1 kind 3: the schedule read into the tables (at most 98 lines), then the window
// opened anew. A schedule cut short is a ReadError.
void AllianceWar_LoadSchedule(const std::string& payload);
// Code 107 group 1 kind 4: first key, second key, slot, a byte, then the match records to the end
// (16-bit ground, attacker, its score, defender, its score, state, result) into the matches of
// every top line of that code (five at most).
void AllianceWar_LoadMatches(const std::string& payload);
void AllianceWar_ClearSchedule();

class Ti_TreeViewForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 580, kHeight = 430, kPageLines = 13;
  static constexpr int kThumbTop = 71, kThumbBottom = 345;

  Ti_TreeViewForm();
  ~Ti_TreeViewForm() override;

  // Frees a window still open and shows a new one over the tables just filled.
  static void Open();
  // The close button: the tables emptied, the window taken from the window manager and freed
  // (after its click has run).
  static void FreeWindow();

  // Folds top line n out or in; its matches are asked for the first time.
  void ToggleLine(int n);
  // 1 up, 2 down (the arrows, and the wheel over the window through the window manager).
  virtual void ScrollBy(int direction);
  // The thumb dragged: the first line follows its place on the track, once the tree is longer
  // than a page.
  void FirstLineFromThumb();
  // The 1-based line of top line n (k = 0) or of its k-th match, over the folded-out tree.
  int LineNumber(int n, int k) const;
  void DrawTree();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::array<std::uint8_t, kScheduleLines + 1> Expanded{};
  std::array<std::uint8_t, kScheduleLines + 1> Requested{};
  int TotalLines = 0;
  int FirstLine = 0;
  std::array<Ti_StaticText*, kScheduleLines + 1> Labels{};
  Twb_Button* CloseButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void PlaceThumb();
  int backgroundPic_ = -1;
  int mouseX_ = 0, mouseY_ = 0;
};

// Null while no schedule is shown.
inline Ti_TreeViewForm* g_TreeViewForm = nullptr;

}  // namespace qel
