#pragma once
// The declare-war window: a militia chief declares a national war from the map of the 43 cities
// (an own city as departure and a linked city to attack, or the city where he stands), and every
// player reads the war schedule; a row of the schedule asks for its battle report, which the war
// news panel shows. Every request goes through the war controller and every answer that fills the
// window arrives through the war answers of groups 1 and 2.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"
#include "warprep/war_city_table.h"

namespace qel {

class Ti_Memo;
class Tk_WugonLabel2;
class Twb_Button;
class Twb_ScrollButton;

// 1 while the window is to show the schedule page: the schedule answers set it, the city-state
// answer and closing clear it.
inline std::uint8_t DeclareWar_ScheduleMode = 0;

struct TCityData {
  std::uint8_t Scale = 0;    // 1..5; 0 no marker
  std::uint8_t Feature = 0;  // 1..6
  std::string FactionName;
  std::string RulerName;
  std::string GovernorName;
  std::uint32_t Population = 0;
  std::array<std::uint16_t, 7> Values{};  // cultivation, commerce, herding, mining, defence, casting, shipbuilding
};

// The marker of one city on the map (34 x 34; its tag is the city number).
class TSe_Target : public Twb_GrBasic {
 public:
  static constexpr int kSize = 34;
  explicit TSe_Target(Twb_GrBasic* parent);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoMouseLeave() override {}
  void DoLeftButtonDown(int, int, int) override {}
  void DoLeftButtonUp(int shift, int x, int y) override;

  // 0 neutral, 1 own city, 2 attack candidate, 3 the city where the own character stands.
  void SetState(std::uint8_t state);
  void SetSelected(bool selected);
  // State by the owner: 1 the own militia's, 3 the own character's city, else 0; the picture by scale.
  void SetOwner(std::uint16_t ownerId);
  void SetDetails(std::uint8_t feature, std::uint32_t population, const std::array<std::uint16_t, 7>& values);

  std::uint8_t State = 0;
  TCityData Data;
  std::uint16_t OwnerId = 0;
  std::uint8_t Selected = 0;
  std::uint8_t DetailsReceived = 0;
  std::uint8_t Frame = 0;
  std::function<void(int city)> OnCityClick;
  std::uint16_t BoxColour = 0;
  std::uint16_t StateColour = 0;
};

// The war news panel: one side's battle report in each memo.
class TSe_BattleInfoForm : public Twb_Form {
 public:
  static constexpr int kWidth = 484, kHeight = 330;
  TSe_BattleInfoForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void Open();
  void Close();
  void SetDate(std::uint8_t month, std::uint8_t day);
  // After a wheel step in one memo the other shows the same first line.
  void SyncScroll();

  Ti_Memo* AttackerMemo = nullptr;
  Ti_Memo* DefenderMemo = nullptr;
  Twb_Button* CloseButton = nullptr;
  std::string DateText;

 private:
  int backgroundPic_ = -1;
};

class TSe_DeclareWarForm : public Twb_Form {
 public:
  static constexpr int kWidth = 700, kHeight = 480;
  static constexpr std::size_t kMaxRows = 150;
  static constexpr int kVisibleRows = 15;
  static constexpr int kThumbTop = 113, kThumbTrack = 252;
  static constexpr std::int32_t kDeposit = 500000;

  // One row of the schedule.
  struct TScheduleRow {
    std::uint8_t Slot = 0;
    std::uint8_t From = 0;
    std::uint8_t To = 0;
    std::string Attacker;
    std::string Defender;
    std::uint8_t Result = 0;
    std::uint8_t AttackerArmy = 0;
    std::uint8_t DefenderArmy = 0;
    std::uint8_t Block = 0;
  };

  TSe_DeclareWarForm();
  ~TSe_DeclareWarForm() override;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  void ShowPage();
  void SelectPage(int page);
  void SetCityState(std::uint8_t city, std::uint8_t scale, const std::string& faction, const std::string& ruler,
                    const std::string& governor, std::uint16_t ownerId);
  void SetDeclared(std::uint8_t declared, std::uint8_t city);
  void Open();
  void Close();
  // Fills the information list; false while the city's details have not arrived.
  bool ShowCityInfo(std::uint8_t city);
  void CityClick(int city);
  void DeclareClick();
  void DeclareAnswered(bool yes);
  void CancelAnswered(bool yes, int row);
  void SetBlockNumber(std::uint8_t block) { BlockNumber = block; }
  void AddScheduleRow(std::uint8_t slot, std::uint8_t month, std::uint8_t day, bool explicitTime, std::uint8_t hour,
                      std::uint8_t minute, std::uint8_t from, std::uint8_t to, const std::string& attacker,
                      std::uint8_t attackerArmy, const std::string& defender, std::uint8_t defenderArmy,
                      std::uint8_t result);
  void AddBattleReport(std::uint8_t side, std::uint8_t result, std::uint32_t enemySoldiersKilled,
                       std::uint16_t enemyUnitsKilled, std::uint8_t enemyGeneralsKilled, const std::string& remark,
                       std::uint32_t ownSoldiersLost, std::uint32_t soldiersSent, std::uint8_t ownGeneralsLost,
                       std::uint8_t generalsSent, const std::string& strategist, const std::string& commander,
                       const std::string& sideName);
  void AddArmyReport(std::uint8_t side, const std::string& army, std::uint32_t soldiers, std::uint8_t generals,
                     const std::string& strategist, const std::string& commander);
  void ClearSchedule();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbMoved();

  // The time of a slot number as four digits; "????" for a slot without a time.
  static std::string SlotTimeText(int slot);
  // The words of a result code: the schedule's, and the outcome and ending of a side's report.
  static std::string ResultText(int result);
  static std::string OutcomeText(int result, bool attacker);
  TSe_Target* Marker(int city) const;

  std::array<Tk_WugonLabel2*, 2> Titles{};
  std::array<TSe_Target*, kWarCities + 1> Markers{};  // 1..43
  std::vector<std::string> InfoLines;
  Twb_Button* ScrollUpButton = nullptr;
  Twb_Button* ScrollDownButton = nullptr;
  Twb_Button* DeclareButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::uint16_t WindowTextColour = 0;
  std::uint8_t Page = 0;
  std::uint8_t Departure = 0;
  std::uint8_t AttackCity = 0;
  std::uint8_t LastClicked = 0;
  std::uint8_t DeclareAllowed = 0;
  std::uint8_t HoveredRow = 0;
  std::vector<TScheduleRow> Rows;
  std::vector<std::string> Schedule;  // the row texts
  std::uint8_t ReportAttackerArmy = 0;
  std::uint8_t ReportDefenderArmy = 0;
  std::int32_t TopRow = 0;
  std::uint8_t BlockNumber = 0;
  TSe_BattleInfoForm* News = nullptr;

 private:
  bool RowAt(int x, int y, std::size_t& index) const;
  std::unique_ptr<TSe_BattleInfoForm> news_;
  std::array<int, 16> pics_{};
};

inline TSe_DeclareWarForm* g_DeclareWarForm = nullptr;

// Makes the window (and its news panel) and hands both to the window manager, once.
TSe_DeclareWarForm& DeclareWar_Create();
// Frees them at the end of the game stage.
void DeclareWar_Free();

}  // namespace qel
