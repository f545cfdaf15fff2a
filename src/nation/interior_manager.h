#pragma once
// City interior work: the paid jobs of the six trades on a city's interior maps (sub-scenes 25 to
// 30). One manager holds the running job, its sites, the travellers and shops of the commerce
// trade and the running-jobs table of the schedule window; it also shows the job: the tool
// animation and progress bar over the own character, the site pictures, the prompt-line messages,
// the work notice and the traveller's list window.
#include <array>
#include <cstdint>
#include <string>

#include "common/object.h"
#include "ui/mobile_form.h"

namespace qel {

// The tool animation over the own character while an action runs.
class TSmallPic : public TObject {
 public:
  TSmallPic() { Restart(); }
  void Restart() {
    TicksPerFrame = 5;
    Tick = 0;
  }
  // The trade's picture and frame count (trades outside 1..6 show nothing).
  void SetTrade(int trade);
  void FollowOwnCharacter();
  // Draws the current frame and advances; the trade's sound plays on every frame change but the
  // return to the first frame. Every man's overlay pass draws it, so it advances only at the first
  // draw of a game frame.
  void Draw();

  std::uint8_t Frame = 0;
  bool DrawnOnce = false;
  std::uint32_t LastDrawClock = 0;  // the game clock of the last draw
  std::uint8_t FrameCount = 0;
  std::uint8_t Tick = 0;
  std::uint8_t TicksPerFrame = 5;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::string Picture;
  std::uint8_t Trade = 0;
};

// The commerce trade's list of a traveller's three wanted goods ("菜單").
class TMenuForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 85;
  static constexpr int kHeight = 120;
  TMenuForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
};

struct TInteriorSite {
  std::uint8_t Progress = 0;  // 0..100; the fortification trade uses 100..200 for a finished site
  bool FinalPicture = false;
  bool OutsideJob = false;
};

struct TInteriorMenu {
  std::array<std::string, 3> Goods;
  std::array<std::uint8_t, 3> Numbers{};  // 1..15: the shop that sells it
  std::array<bool, 3> Bought{};
};

struct TSightseerData {
  std::int32_t NpcNo = 0;
  std::uint8_t Unused = 0;
  TInteriorMenu Menu;
};

struct TInteriorJobEntry {
  std::uint32_t CharNo = 0;  // 0: an empty slot
  std::uint32_t Pay = 0;
  std::uint8_t Scale = 0;
  std::uint8_t People = 0;
  std::uint8_t EndTime = 0;
};

struct TInteriorSchedule {
  static constexpr int kEntries = 5;
  std::array<TInteriorJobEntry, kEntries> Entries;
};

class TInteriorManager : public TObject {
 public:
  static constexpr int kTrades = 6;
  static constexpr int kSites = 22;
  static constexpr int kTravellers = 10;
  static constexpr int kShops = 15;
  static constexpr std::uint8_t kExitKind = 254;

  // Seeds the random generator, fills the traveller and shop tables and takes the bar pictures.
  TInteriorManager();

  // ---- The trades' tables ----
  static std::string WorkName(int trade);        // "墾荒種地" ...; empty outside 1..6
  static std::string AttributeWord(int trade);   // "開墾" ... (a piece of the city attribute text)
  static std::string SpecialityName(int trade);  // "開墾", "招徠" ...
  static int SiteCount(int trade, int level);
  static int SitesToChooseFrom(int trade);
  static int Reach(int trade);
  static int CursorShape(int trade);

  // ---- The job ----
  // Chooses the job's sites at random; the site numbers, a byte each, ascending.
  std::string PlanSites(int trade, int level);
  // The domestic-affairs window's request: the planned sites go with the trade and level.
  void RequestJob(int trade, int level);
  void StartJob(int trade, int venue, int startKind, int timeLeft, int level);
  void Reset();
  // A right press on the interior scene: the trade's cursor and a pick that uses the tool.
  virtual void OnRightPress(int shift, int x, int y);
  void ArmTool();
  void UseTool(TObject* target);
  // The clicked work object's kind; the exit object asks to leave.
  virtual void SiteClicked(int kind) { AskLeave(kind); }
  void AskLeave(int kind);
  void LeaveAnswered(bool yes);
  // Each frame: moving away in both axes ends the waiting action.
  virtual void Tick();
  void SetTimeLeft(int t);
  void AcceptTraveller(int t);
  void SetTraveller(int t);
  void MarkGoodsBought(int goods);
  void ShowResult(int points, std::uint32_t refund);
  bool TalkToNpc(std::int32_t tableIndex);
  void TakeMaterial(int kind);
  // Whether the own character's screen position lies within the trade's reach of the mouse.
  bool InReach(int mouseX, int mouseY) const;
  // The result label of a kind (1 the city attribute, 2 the speciality with n).
  std::string ResultLabel(int kind, int n) const;

  // ---- The display ----
  void Draw();
  void DrawProgressBar();
  virtual void RefreshSites();
  void ShowSiteProgress();
  void ShowWorkNotice();
  void UpdateWorkNotice();
  // The work notice's text for the time left and the completion.
  std::string WorkNoticeText() const;

  // The site's record 1..22; null outside.
  TInteriorSite* Site(int n);
  // A site's progress from the server (1..22; others are ignored).
  void SetSiteProgress(int site, int progress);
  // The running-jobs table of the schedule window.
  void ClearSchedules() { Schedules = {}; }

  // --- fields, in order ---
  TSmallPic ToolPic;
  std::uint8_t StartKind = 0;
  bool InInterior = false;
  bool Working = false;
  std::uint8_t SiteCountOfJob = 0;
  std::uint8_t Trade = 0;
  std::uint8_t Venue = 0;
  std::uint8_t Level = 0;
  std::uint8_t TimeLeft = 10;
  std::uint8_t CarriedMaterial = 0;
  std::uint8_t CurrentSite = 0;
  std::int32_t SavedX = 0;
  std::int32_t SavedY = 0;
  struct THusbandryPair {
    std::uint8_t Progress = 0;
    bool Final = false;
  };
  std::array<THusbandryPair, kSites + 1> Husbandry{};  // 1..22
  std::int32_t Completion = 0;
  std::uint8_t CurrentTraveller = 0;
  std::array<bool, 4> SaidOnce{};
  std::array<TSightseerData, kTravellers + 1> Travellers{};  // 1..10
  std::array<std::array<std::int32_t, 4>, kShops + 1> Shops{};  // 1..15
  std::array<TInteriorSchedule, kTrades + 1> Schedules{};      // 1..6
  std::string BarFrame = "b_List04-BG";
  std::string BarFill = "b_List04-C";
  std::int32_t BarSite = 0;
  std::array<TInteriorSite, kSites + 1> Sites{};         // 1..22
  std::array<std::int32_t, kSites + 1> SiteObjects{};    // 1..22: the work-site slots
  bool LeftArea = false;

 private:
  void InitTables();
  void SavePosition();
  void Send(int sub, const std::string& data = {});
  void RefreshSitePictures();
};

inline TInteriorManager* g_InteriorManager = nullptr;
inline TMenuForm* g_MenuForm = nullptr;

}  // namespace qel
