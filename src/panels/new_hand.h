#pragma once
// The new-player guide: hint texts for the current map (and the area the own character stands in)
// shown in a small speech-bubble window, and the direction arrows and markers of the map that the
// own character's drawing shows (world/guide_marks.h). Prepared once per program run at the first
// own record, re-selected at every map entry, stepped every frame by the event areas' tick.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/form.h"

namespace qel {

// One record of dat\evthand1.dat (121 bytes).
struct TNewHandHintRec {
  std::int16_t FirstMap = 0;  // -1: the record applies on every map outside its range
  std::int16_t LastMap = 0;
  std::int16_t Left = -1;     // -1: no area
  std::int16_t Right = 0;
  std::int16_t Top = 0;
  std::int16_t Bottom = 0;
  std::int16_t SubScene = -1;  // -1: any
  std::string Text;
};

// One record of dat\evthand2.dat (33 bytes).
struct TNewHandArrowRec {
  std::int16_t FirstMap = 0;
  std::int16_t LastMap = 0;
  std::int16_t Left = -1;
  std::int16_t Right = 0;
  std::int16_t Top = 0;
  std::int16_t Bottom = 0;
  std::int16_t SubScene = -1;
  std::int16_t TargetX = 0;
  std::int16_t TargetY = 0;
  std::uint16_t Group = 0;  // 0 arrow, 1 marker, others unused
  std::string Label;
};

inline constexpr std::size_t kNewHandHintSize = 121;
inline constexpr std::size_t kNewHandArrowSize = 33;
inline constexpr const char* kNewHandHintFile = "dat\\evthand1.dat";
inline constexpr const char* kNewHandArrowFile = "dat\\evthand2.dat";

// The records of the two files; a short string longer than its field is a read error.
std::vector<TNewHandHintRec> NewHand_ParseHints(const std::string& bytes);
std::vector<TNewHandArrowRec> NewHand_ParseArrows(const std::string& bytes);

struct TNewHandGroup {
  std::int16_t Left = -1, Right = -1, Top = -1, Bottom = -1;
  std::uint16_t First = 0, Last = 0;  // positions in Positions
};

struct TNewHandState {
  std::uint8_t GuideOn = 0;
  std::uint8_t MapHasHints = 0;
  std::uint8_t NewPlayer = 0;
  std::uint32_t StartTime = 0;
  std::vector<TNewHandHintRec> Hints;
  std::vector<TNewHandArrowRec> Arrows;
  // Hint selection.
  std::vector<int> Listed;  // record indexes in file order
  std::uint8_t AreaMode = 0;
  std::array<TNewHandGroup, 31> Groups{};  // 0 the records without area, 1..30 area groups
  int GroupCount = 0;
  std::array<std::uint16_t, 501> Positions{};  // 1..500 used
  std::int32_t Chosen = 0;
  std::int32_t PrevChosen = 0;
  std::string HintText;
  // Arrow selection, by group 0 and 1.
  std::array<std::vector<int>, 2> ArrowRecs;
  std::array<std::uint8_t, 2> ArrowHasArea{};
  std::array<std::vector<int>, 2> ArrowSel;
  // Cleared by every map entry; the event areas' next tick re-runs the arrow selection.
  std::uint8_t Reselected = 0;
};

inline TNewHandState g_NewHand;

// The place name of a map number (installed by the game shell; empty without it).
using NewHandPlaceNameFn = std::string (*)(std::int32_t map);
inline NewHandPlaceNameFn g_NewHandPlaceName = nullptr;

void NewHand_Init();
void NewHand_OnMapEnter();
void NewHand_SetPlaceName();
void NewHand_ResetArrows();
void NewHand_LoadHints();
void NewHand_LoadArrows();
void NewHand_SelectHints(int mode, int map, int x, int y);
void NewHand_SelectArrows(int mode, int map, int x, int group, int y);
void NewHand_IndexArrow(int record);
// The event areas' tick: the arrow selection once after a map entry (with the nearest gate area as
// the single target when row 0 is empty; gate centres and their target maps are passed in), then
// the nearest records of the rows that have areas.
struct TNewHandGate {
  std::int32_t X = 0, Y = 0;
  std::int32_t TargetMap = 0;
};
void NewHand_Tick(int map, int x, int y, const std::vector<TNewHandGate>& gates);

// The hint window: a guide figure and a speech bubble with up to three lines.
class TB_ok_new_hand_Form : public Twb_Form {
 public:
  TB_ok_new_hand_Form();
  static void Open();
  static void Free();
  static void CloseClicked();
  void Update(Twb_MenuHandler& handler) override;

  Twb_Button* CloseButton = nullptr;
  int ManPic = -1;
  int TalkPic = -1;
};

inline TB_ok_new_hand_Form* g_ok_new_hand_Form = nullptr;

}  // namespace qel
