#pragma once
// The new-player guide: hint texts in a speech bubble near the top of the screen, chosen for the
// map and the area the own character stands in, and direction arrows and markers toward points of
// the map. Both halves come from data files of the program's dat folder (evthand1.dat the hints,
// evthand2.dat the arrows). The guide is prepared once per program run at the first own-character
// record, re-selected at every map entry, and the event manager picks the arrows every frame; what
// it picks is handed to the own character's drawing through g_GuideMarks (world/guide_marks.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class Twb_Button;

// One 121-byte record of the hints file.
struct TNewHandHintRec {
  std::int16_t FirstMap = 0, LastMap = 0;
  std::int16_t Left = -1, Right = 0, Top = 0, Bottom = 0;
  std::int16_t SubScene = -1;
  std::string Text;  // at most 102 bytes
  bool HasArea() const { return Left != -1; }
};

// One 33-byte record of the arrows file.
struct TNewHandArrowRec {
  std::int16_t FirstMap = 0, LastMap = 0;
  std::int16_t Left = -1, Right = 0, Top = 0, Bottom = 0;
  std::int16_t SubScene = -1;
  std::int16_t TargetX = 0, TargetY = 0;
  std::uint16_t Group = 0;
  std::string Label;  // at most 10 bytes
  bool HasArea() const { return Left != -1; }
};

inline constexpr std::size_t kNewHandHintSize = 121;
inline constexpr std::size_t kNewHandArrowSize = 33;
inline constexpr const char* kNewHandHintFile = "dat\\evthand1.dat";
inline constexpr const char* kNewHandArrowFile = "dat\\evthand2.dat";

// Reads the records of a whole file: count = size div the record size (the hints' count must fit
// 16 bits, else a range error). A short text length byte is cut to its field.
std::vector<TNewHandHintRec> NewHand_ReadHints(const std::string& bytes);
std::vector<TNewHandArrowRec> NewHand_ReadArrows(const std::string& bytes);

struct TNewHandState {
  static constexpr int kAreaGroups = 30;
  static constexpr int kPositions = 500;

  struct HintGroup {
    std::int16_t Left = -1, Right = -1, Top = -1, Bottom = -1;
    std::uint16_t First = 0, Last = 0;
  };
  struct ArrowGroup {
    std::vector<std::uint16_t> Records;   // indexes of the map's records of the group
    std::vector<std::uint16_t> Selected;  // those chosen for the position (mode 2)
    std::uint8_t HasArea = 0;
  };

  bool Initialised = false;
  std::uint8_t SwitchedOn = 0;
  std::uint8_t MapHasHints = 0;
  std::uint8_t NewPlayer = 0;
  std::uint32_t StartTime = 0;
  std::vector<TNewHandHintRec> Hints;
  std::vector<TNewHandArrowRec> Arrows;
  // Hint selection.
  std::vector<std::uint16_t> Listed;  // record indexes listed for the map
  std::uint8_t AreaMode = 0;
  std::array<HintGroup, kAreaGroups + 1> Groups{};
  int GroupCount = 0;
  std::array<std::uint16_t, kPositions + 1> Positions{};  // 1..500 used
  std::int32_t ChosenGroup = 0, PreviousGroup = 0;
  std::string CurrentHint;
  // Arrow selection, groups 0 (arrows) and 1 (markers).
  std::array<ArrowGroup, 2> ArrowGroups{};
  // The single target the event manager sets when group 0 is empty on the map.
  std::int32_t TargetX = -1, TargetY = -1;
  std::string TargetLabel;
  std::uint8_t TargetSet = 0;
  // Cleared by every map entry; the event manager re-runs the arrow selection and sets it.
  std::uint8_t Reselected = 0;
};

inline TNewHandState g_NewHand;

// Prepares the guide for the program run (the own level decides whether the hints are on).
void NewHand_Init();
void NewHand_LoadHints();
void NewHand_LoadArrows();
void NewHand_OnMapEnter();
void NewHand_SetPlaceName();
void NewHand_ResetArrows();
void NewHand_SelectHints(int mode, int map, int x, int y);
void NewHand_SelectArrows(int mode, int map, int x, int group, int y);
void NewHand_IndexArrow(std::uint16_t record);
// The event manager's single target: a point and the place name it leads to.
void NewHand_SetSingleTarget(std::int32_t x, std::int32_t y, const std::string& label);
// The hint text of the current frame (mode 2 in area mode, else the listed texts in turn).
std::string NewHand_HintText(int x, int y);
// The end of the game stage: the hint window is freed (the guide's state lasts the program run).
void NewHand_FreeWindow();
// Forgets the whole guide, as before the program run's first record (the hint window freed).
void NewHand_Reset();

class TB_ok_new_hand_Form : public Twb_Form {
 public:
  TB_ok_new_hand_Form();
  static void Open();
  static void Free();
  void CloseClicked();
  void Update(Twb_MenuHandler& handler) override;

  // The three lines of the last drawn frame.
  std::array<std::string, 3> ShownLines;
  Twb_Button* CloseButton = nullptr;

 private:
  int manPic_ = -1, talkPic_ = -1;
};

// Null while the hint window does not exist.
inline TB_ok_new_hand_Form* g_ok_new_hand_Form = nullptr;

}  // namespace qel
