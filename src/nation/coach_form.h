#pragma once
// The list picker: a movable window of twenty rows with a scroll bar, from which the player picks
// one entry. Its mode says what it lists and what a click does. Built here: the novice coaches
// (mode 1, with the buttons to become one, to vote and to give up), the wanted players (2), the militias to merge (3), the cities whose generals may be
// seen (4), the legions to expel (5), the legions and candidates of a head change (6, 7), the
// historic battles (8), the dead on the map whose soul may be ferried back (10), the NPCs nearby
// whose event may be started (11) and the coach vote's prompt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_StaticText;
class Twb_Button;
class Twb_ScrollButton;

class Ti_CoachForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 248, kHeight = 436;
  static constexpr int kRowsPerPage = 20;
  static constexpr int kCoachMode = 1, kWantedMode = 2, kMergeMode = 3, kGeneralsMode = 4;
  static constexpr int kExpelMode = 5, kHeadLegionMode = 6, kHeadCandidateMode = 7;
  static constexpr int kBattleMode = 8;
  static constexpr int kReviveMode = 10, kTriggerMode = 11;
  static constexpr std::size_t kMaxTriggerNpcs = 50;
  static constexpr std::size_t kMaxLegionRows = 99;
  static constexpr std::uint32_t kVoteSeconds = 180;

  // One row of the kept list: its text, hint and tag.
  struct TRow {
    std::string Text;
    std::string Hint;
    std::int32_t Tag = 0;
  };

  Ti_CoachForm();

  // The NPCs nearby with an event to start (mode 11); "無其它可以觸發的npc" when there is none.
  void ShowTriggerNpcs();
  // The dead players on the map other than the own character, by name (mode 10); "附近無對象能復活"
  // when there is none. Nothing while no map is loaded.
  void ShowReviveTargets();

  // Sets the mode, the first shown row 0 and clears the hints.
  void SetMode(int mode);
  // Historic battles: byte count, then per battle: byte state, byte, 16-bit instance number, 16-bit
  // battle number, byte attack side open, byte defence side open, byte full side. Refused with a
  // notice while the battle file that names the battles is damaged.
  void LoadBattles(const std::string& payload);
  // ---- The lists of coach_lists.cpp ----
  // Code 43 sub-code 1: names with a length byte (a zero byte is passed over) while two bytes remain.
  void LoadCoaches(const std::string& payload);
  // Code 12 sub-code 84 kind 3: byte count, then per player: byte city (1..43), a text, the name,
  // 32-bit bounty; count 0 shows a notice instead. A city outside 1..43 is a RangeError.
  void LoadWantedList(const std::string& payload);
  // Code 104 sub-code 9 kind 1: 16-bit count, then per militia: 16-bit id, name, 4 bytes passed
  // over, byte city (1..43), 16-bit members; count 0 changes nothing.
  void LoadMergeList(const std::string& payload);
  // Code 12 sub-code 85 kind 2: the city numbers (1..43, at most 43) into GeneralsCityList.
  // A row of the generals' cities: the name, and the commerce intelligence level when the city
  // information is known and the level reaches the barracks' threshold.
  static std::string GeneralsCityRowText(int city);
  void LoadGeneralsCities(const std::string& cities);
  // ---- The legion lists of coach_legions.cpp ----
  // The legions 2.. of the own faction's legion list: kind 1 all of them (mode 5, to expel), kind
  // 2 those whose militia holds no city (mode 6, to change the head); "無軍團可選" when none.
  void LoadLegions(int kind);
  // Code 104 sub-code 12 kinds 1 and 1: a flag byte (0: "無適合人選"), then per candidate a 32-bit
  // id and a name with a length byte; a repeated id is passed over; the first 20 ids are kept.
  void LoadHeadCandidates(const std::string& payload);
  // Row k of modes 5..7: the secret-order prompt of the expulsion or the head change, or the head
  // candidates of the chosen legion asked for; false for the other modes.
  bool ChooseLegionRow(int k);
  // Row k of mode 11: the NPC's event started as a click on it would, unless it went or stands
  // more than 100 pixels away; false for the other modes.
  bool ChooseTriggerRow(int k);
  // Row k of mode 10: the soul of the dead player the row names ferried back (the name's checks of
  // the character table say a refusal on the prompt line); the window hides. False for the other
  // modes.
  bool ChooseReviveRow(int k);
  // A right click on a coach's row: the prompt asks to vote for him and OK sends the vote.
  void AskVoteForRow(int row);
  // The row k (over the whole list) of modes 1..4; false for the other modes.
  bool ChooseListRow(int k);
  static const char* ModeTitle(int mode);
  // The coach vote: long enough online, the prompt asks for the coach's name.
  void OpenVotePrompt(std::uint32_t seconds);
  // Sends the vote for the name typed into the prompt.
  static void SendVoteForName(int tag);
  void ChooseRow(int row);
  // -1 up, +1 down, only while the list is longer than a page.
  void Scroll(int step);
  // The thumb dragged: the first shown row follows its place on the track, while the list is
  // longer than a page.
  void FirstRowFromThumb();
  void Refill();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  std::vector<TRow> Kept;
  std::uint32_t OnlineSeconds = 0;
  std::array<Ti_StaticText*, kRowsPerPage + 1> Rows{};  // 1..20
  Twb_Button* CloseButton = nullptr;
  // Mode 1: become a coach, vote, give up.
  std::array<Twb_Button*, 3> CoachButtons{};
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::int32_t FirstRow = 0;
  std::uint8_t Mode = 0;
  // The militia of the legion of each row of modes 5 and 6 (1..99).
  std::array<std::uint16_t, kMaxLegionRows + 1> LegionIds{};
  // The candidate of each row of mode 7 (1..20).
  std::array<std::uint32_t, kRowsPerPage + 1> HeadCandidates{};

 private:
  void ShowInFront();
  void PlaceThumb();
  int closeSmallPic_ = -1, closeWidePic_ = -1;
  int backgroundPic_ = -1;
};

// The city of each row of the generals cities' list (1..43), 0 after the last; the list board
// steps through it with its city arrows.
inline std::array<std::uint8_t, 44> GeneralsCityList{};

// The talk-target keys of the last Coach_NearbyNpcList, in the order of its rows (row n is entry
// n - 1), and how many there are.
inline std::array<std::int32_t, Ti_CoachForm::kMaxTriggerNpcs> TalkTargetKeys{};
inline int TalkTargetCount = 0;
// The names of the NPCs within 100 pixels of the own character on both axes whose event-table
// record names an event that is available now, each padded to 16 columns (at most 50 rows); their
// keys go to TalkTargetKeys. The game's one list of talk targets: it lives beside the list picker,
// its only user, since the shell above cannot be reached from here.
std::string Coach_NearbyNpcList();

// The legion list arrived for the picker (installed as the nation tables' legion picker hook).
void CoachForm_LegionListArrived(int mode);

// Null while the picker does not exist.
inline Ti_CoachForm* g_CoachForm = nullptr;

}  // namespace qel
