#pragma once
// The property pages, the client's information sheets: the personal page (the own character's
// status, nation standing and skills, and marriage), the militia page (the own militia's overview,
// facilities and finances, with the militia data parts it keeps as the server sends them) and the
// castle page (the city the character stands in). A page owns a row of tab windows; each tab window
// draws the tab strip, its page picture and, through a callback, the page's content, and routes
// clicks to the strip, the close box and the page's own hit areas.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "net/item_rec5.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_PropPage;

// Where the militia's and the castle's tabs write their values. The page pictures carry each
// value's caption (two characters) on its row, kCaptionWidth before the value, and the rows begin
// below the close box's row (10 to 26). The facilities tab keeps the rows of its labels.
namespace prop_layout {
constexpr int kRowTop = 32, kRowStep = 20, kCaptionWidth = 36;
constexpr int kOverviewColumns[3] = {80, 260, 400};
constexpr int kFinanceColumns[4] = {76, 196, 316, 436};
constexpr int kCastleColumns[3] = {80, 220, 360};
// Facilities: row r at 19 + 20 r; column c adds 260 to every x; the facility's label (the caption
// picture, hot for its name and its help) at x 75, its name (in the page picture) at 92, then the
// level, the completion and the progress bar. The 260-pixel column holds a three-character name,
// "規模" with a level of one digit and the completion with a gap of six to eight pixels between
// them (a level of two digits and a full completion close the gaps after them), and the right
// column's bar ends at the page's right edge.
constexpr int kFacilityRowTop = 19, kFacilityColumnStep = 260, kFacilityLabelX = 75, kFacilityNameX = 92,
              kFacilityLevelX = 146, kFacilityCompletionX = 194, kFacilityBarX = 274;
}  // namespace prop_layout

class Ti_TabPageForm : public Tk_MobileForm {
 public:
  Ti_TabPageForm(Ti_PropPage& page, int index);

  void SetTabRect(int x, int y, int height, int width);
  void SetPagePicName(const std::string& name);
  void SetStripPicName(const std::string& name);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  // A framed tip beside a point of the window.
  void DrawTip(int x, int y, const std::string& text) const;

  struct Rect {
    int x = 0, y = 0, height = 0, width = 0;
  };
  Rect TabRect;
  int PagePic = -1, StripPic = -1, ClosePic = -1;
  std::function<void(Ti_PropPage& page, int tab)> DrawContent;
  std::function<void(Ti_PropPage& page, int tab)> HoverContent;
  std::string PagePicName, StripPicName;
  Ti_PropPage& Page;
  int Index = 0;
  bool HasLabels = false;
};

// The personal page; the militia and castle pages derive from it.
class Ti_PropPage : public TObject {
 public:
  // Which kind of page: the tab strip runs across (personal) or down (militia, castle).
  enum class Kind { Personal, Militia, Castle };
  Ti_PropPage();
  ~Ti_PropPage() override;

  // Shows or hides the current tab's window; shown, it takes the focus and comes to the top.
  virtual void ShowPage(bool visible);
  // Queues every tab window for hiding and hides the page.
  virtual void ClosePage();
  void ToggleSkillPage() { SkillPage = 1 - SkillPage; }
  void EditLoveWords();
  // A tab was chosen on the strip (out-of-range and disabled tabs are ignored).
  void ChooseTab(int tab);
  // A click on the page's own hit areas (window coordinates); true when it was taken.
  virtual bool ClickContent(int tab, int x, int y);

  // Experience needed for the next level of practice k (1..11) at its current level.
  static std::int64_t PracticeExpNeeded(int k, int level);
  std::int64_t PracticeExpNeeded(int k) const;

  // A value of a tab at its place in the window.
  struct TPageText {
    int x = 0, y = 0;
    std::string text;
    std::uint16_t colour = 0xFFFF;
  };
  // The values the standing tab shows: settled and camp city, legion, action points, militia
  // name, nickname, standing, grade, imperial title, merit, fame, works, performance and the names of the
  // skills of the current half.
  std::vector<TPageText> StandingTexts() const;
  // The values the status tab shows beside the portrait: level, experience share, class, imperial
  // title, birthday, money, the two current/maximum pairs, conscience, the six attributes, the worn
  // weapon's durability share and the practices.
  std::vector<TPageText> StatusTexts() const;
  // The marriage tab's values beside the spouse's portrait: name, level, class, title, conscience,
  // wedding day, matchmaker, years married and the love words.
  std::vector<TPageText> MarriageTexts() const;
  // The experience share of the level's step with two decimals and "%"; "0%" at level 0 or 130
  // and above.
  static std::string ExperienceText(int level, std::uint32_t experience);
  // The frame of the skill mark picture for a skill level; -1 (no mark) at level 0.
  static int SkillMarkFrame(int level);
  // The picture of a worn weapon's kind ("Fork1".."Fork4", "Fork4c"); empty for no weapon or a
  // piece of no weapon kind.
  static std::string WeaponPicName(std::uint16_t itemId);
  // The worn weapon's durability share: current × 100 ÷ maximum, "%" after it; empty for no weapon.
  static std::string WeaponDurabilityText(const TItemRec5& weapon);
  // Where skill cell k (0..15) of the current half lies in the window.
  static void SkillCell(int k, int half, int& x, int& y);

  std::vector<std::unique_ptr<Ti_TabPageForm>> Tabs;
  int TabCount = 0;
  int CurrentTab = 0;
  bool Shown = false;
  int BarPic = -1;
  int MarkPic = -1;  // the skill marks, 43 x 16 frames side by side
  // On simplified-Chinese systems: the captions laid over the status and standing pictures, and the
  // conscience caption; -1 elsewhere.
  std::array<int, 10> StatusPatchPics{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // 1..9
  std::array<int, 6> StandingPatchPics{-1, -1, -1, -1, -1, -1};                 // 1..5
  int ConsciencePic = -1;
  int SkillPage = 0;
  Kind PageKind = Kind::Personal;

 protected:
  explicit Ti_PropPage(Kind kind);
  // The tab windows join the window manager and leave it when the page goes.
  void AddTab(std::unique_ptr<Ti_TabPageForm> tab);

 private:
  void DrawStatus(Ti_TabPageForm& tab) const;
  void DrawStanding(Ti_TabPageForm& tab) const;
  void DrawMarriage(Ti_TabPageForm& tab) const;
  void HoverPersonal(Ti_TabPageForm& tab) const;
};

// The militia's numbers that several windows read.
struct TMilitiaFunds {
  std::int32_t Soldiers = 0;
  std::int32_t Horses = 0;
  std::int32_t StockA = 0;  // the rations
  std::int32_t StockB = 0;
  std::uint16_t OwnFactionPosition = 0;
  std::uint16_t OwnFaction = 0;
  std::uint16_t FundsByte = 0;
};
inline TMilitiaFunds MilitiaFunds;

class Ti_MilitiaPropPage : public Ti_PropPage {
 public:
  Ti_MilitiaPropPage();

  void ShowPage(bool visible) override;
  void ClosePage() override;
  // Bit 0..2: tab 0..2 may show.
  void SetTabs(std::uint8_t flags);
  // The five parts of the militia data (the fifth is appended to the fourth).
  void LoadPart(std::string_view payload, int part);
  void LoadOwnFaction(std::string_view payload);
  void SetFacilityCompletion(int facility, int value);
  // The help of facility kind 1..10 (the facility tab's labels, column by column) in the timed notice.
  void ShowFacilityHelp(int kind);
  // The label clicks and the close box of the three tabs.
  bool ClickContent(int tab, int x, int y) override;
  // The help text of kind 1..10, one line per level joined by carriage returns; empty otherwise.
  static std::string FacilityHelpText(int kind);
  // How many kinds of goods a store of that level holds.
  static int StoreKinds(int level);

  std::uint8_t TabFlags = 7;
  std::string Part1, Part2, Part3, Part4;
  std::string OwnFactionRecord;
  std::uint8_t OwnFactionFlag = 0;
  int CaptionPic = -1;
  std::uint16_t SavedLogTop = 0;

 private:
  void DrawOverview(Ti_TabPageForm& tab);
  void DrawFacilities(Ti_TabPageForm& tab);
  void DrawFinances(Ti_TabPageForm& tab);
  // Closes the page when its tab's flag is cleared or the character left the camp and barracks.
  bool CloseWhenOut(int bit);
};

// The own city's values from the castle record.
inline std::array<std::int32_t, 6> CityDevelopment{};
inline std::int32_t CityMood = -1;
inline std::int32_t CityFeatureScale = 0;
inline std::uint8_t MoodWarningArmed = 0;
// The highest level of skill 0..31 (the specialties, 6 is the relief) for a class 1..6; 0 outside.
int PropPage_SkillCap(int cls, int skill);
// The name of the place the character stands in, as the map controller keeps it (installed by the
// game shell; no name without it).
using MapPlaceNameFn = std::string (*)();
inline MapPlaceNameFn g_MapPlaceName = nullptr;

class Ti_CastlePropPage : public Ti_PropPage {
 public:
  Ti_CastlePropPage();
  void ClosePage() override;
  void LoadCastle(std::string_view record);

  std::string CastleRecord;
  std::uint16_t SavedLogTop = 0;

 private:
  void DrawCity(Ti_TabPageForm& tab);
  void DrawCityState(Ti_TabPageForm& tab);
};

// The three pages of the game stage; null outside it.
inline Ti_PropPage* g_PropPage = nullptr;                 // personal page
inline Ti_MilitiaPropPage* g_PropPageMilitia = nullptr;  // militia page
inline Ti_CastlePropPage* g_PropPageCastle = nullptr;    // castle page

inline bool Ti_PropPage_PersonalOpen() { return g_PropPage && g_PropPage->Shown; }

// The pages are made when the game stage begins and go when it ends.
void PropPages_CreateGameStageForms();
// The marriage tab's lines from the own marriage record: the wedding's month and day ("M月D日"),
// and the years married with the anniversary's name from the game calendar ("N年--[name]"; empty
// while the wedding date lies ahead of the calendar).
std::string PropPage_WeddingDay();
std::string PropPage_MarriedYears();
void PropPages_FreeGameStageForms();

}  // namespace qel
