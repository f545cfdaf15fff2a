#pragma once
// The list board: one movable window that shows many lists, chosen by its list kind. Built here:
// the two tournament lists, the generals of a city (with and without the city arrows), the event
// exchange page and the promotion quiz; the ranking menus and the militia pages join it with their
// own openers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_StaticText;
class Twb_Button;
class Twb_FixedLabel;

class Ti_ListBoardForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 484, kHeight = 330;
  static constexpr int kRowCount = 31;
  static constexpr int kMaxGenerals = 50;
  static constexpr int kGeneralsPerPage = 30;
  static constexpr int kCities = 39;
  static constexpr int kExchangeRows = 11;
  static constexpr int kMaxGoods = 5;
  static constexpr int kLotteryRows = 9;
  static constexpr const char* kGoodsTitle = "\xB5\xEA\xC0\xC0\xC4_\xAA\xAB\xB3" "c\xBD\xE6";  // 虛擬寶物販賣

  // The list kinds this window knows by number.
  enum : std::int32_t {
    kDuelList = 21,
    kCityGenerals = 26,
    kCityGeneralsArrows = 27,
    kSteedContestList = 33,
    kVirtualGoods = 35,
    kEventExchange = 36,
    kPromotionQuiz = 51,
    kLotteryExchange = 52,
  };

  // The event exchange's rows: item text, cost in points, item code.
  struct TExchangeRow {
    const char* Text;
    std::int32_t Cost;
    std::int32_t ItemCode;
  };
  static const std::array<TExchangeRow, kExchangeRows>& ExchangeRows();

  Ti_ListBoardForm();

  // Switches to a list kind: every row reset and laid out for the kind.
  void ShowList(std::int32_t kind);
  void SetTitle(const std::string& text);
  // The promotion quiz: 0 the invitation, 1..3 the questions with their answers, 4 a wrong answer,
  // 5 all right (the reward is asked for once).
  void SetQuizStage(int stage);
  void QuizClick(int row);
  // 0 empties the 31 rows; the filled sub-pages belong to pages not built here.
  void SetSubPage(int page);
  // A list message with its kind byte in front.
  void ReceiveList(const std::string& payload);
  // Code 36 kind 7: the second data byte is the scale of the city, the level the event texts'
  // city prices go by.
  void SetCityScale(const std::string& data);
  // One list message: the kind, the own rank (not for kinds 13 and 14) and the rows, with the
  // personal-rank line; the name-change list (kind 25) is also written to its file.
  void ParseList(std::string payload);
  // The name-change records n, n - 1, ... (ten at most), newest first, with the range line.
  void ShowRenamePage(int n);
  // The name-change list's file in the player's data folder.
  static std::string RenameFilePath();
  // The caption of ranking row r (1-based) for a name and a value text; `single` numbers only
  // rows 1..10 and pads every row to 29 bytes, `fullWidth` pads every row to 29 bytes.
  static std::string RankingRowText(int row, const std::string& name, const std::string& value, bool single,
                                    bool fullWidth = false);
  // A name-change time (days since 30 December 1899 with the time of day as the fraction) as
  // month, day, hour, minute and second.
  static std::string RenameTimeText(double when);
  // The tournament rows of code 103: kept behind the byte 14, and parsed at once while a
  // tournament list is shown.
  void ReceiveDuelList(const std::string& rows);
  void ReceiveSteedContestList(const std::string& rows);
  // A 16-bit count and records of 3 bytes (16-bit general id, flag byte); the arrows step through
  // the cities.
  void ShowCityGenerals(const std::string& payload, bool withArrows);
  // The event exchange: the score, the page with its title and its bag check.
  void OpenEventExchange(std::int32_t score, const std::string& title);
  // ---- The goods sale and the lottery exchange (list_board_shops.cpp) ----
  // The goods sale: a count byte (at most 5) and records of goods number byte, 16-bit item, 16-bit
  // price, quantity byte and 16-bit on-sale flag into the prize table; the page opens with its
  // bag check.
  void OpenGoodsSale(const std::string& payload);
  // The rows of kind 35 from the prize table, or the nine rows of kind 52.
  void ShowShopRows(int kind);
  // A row of kind 35 asks to buy, of kind 52 checks the room and the spins and asks to exchange;
  // false for the other kinds.
  bool ShopRowClick(int tag);
  void DrawShopNotes(int left, int top);
  // The spins lottery row `row` (1..9) needs; 0 outside.
  static std::uint16_t LotterySpinsNeeded(int row);
  // 1 when the carried weight plus 5 reaches the limit, or the bag keeps at most `spare` free slots.
  void CheckBagFull(int spare);

  void RowClick(int tag);
  void BackClick();
  // ---- The militia pages and the city page (list_board_city.cpp) ----
  // The fixed rows of kinds 9 (grade salaries), 10 (work funds), 11 (the proclamation), 12 (the
  // city page's place) and 13 (grade permissions); false for the other kinds.
  bool ShowMilitiaPage(int kind);
  // The city page (list kind 13 of code 36): the city's attributes, feature, scale, disaster,
  // owner, governor, relief progress and mood; a page cut before the relief progress shows the
  // rows read so far.
  void ParseCityPage(std::string payload);
  // The skill holders' list (kind 19): numeral, name, level and text in one fixed-width line;
  // the own row becomes the own rank.
  void ParseSkillHolders(std::string& payload, int& own);
  // Rows 6..9 of the city page: the tax law, the attribute notice, the laws, the wanted list.
  bool CityRowClick(int tag);
  void ShowCityAttributes();
  // 4 bytes a grade, kept whole.
  void SetRankSalaries(std::string_view payload);
  int GetCityScale() const { return CityScale; }
  // The 18 permission bytes (display order) the permission page shows.
  void LoadRights(std::string_view rights);
  // The text of a permission value: 關閉, a grade, 勢力; empty otherwise.
  static std::string RightValueText(int value);
  // ---- The ranking menus (list_board_menus.cpp) ----
  // The ranking categories (kind 2) under a title: the notice board's first entry.
  void ShowRankingMenu(const std::string& title);
  // A menu kind with its title and entries: 4 skills, 18 advanced, 19 basic, 22 professions, 30 steeds.
  void OpenMenuKind(int kind);
  // The menu texts into rows 1..11 (all of them on the categories menu).
  void SetRows(const std::vector<std::string>& texts);
  // 1 professions, 2 basic skills, 3 advanced skills.
  void ShowSkillMenu(int menu);
  // A row of a menu kind: the page asked for or the next menu; false for the other kinds.
  bool MenuRowClick(int tag);
  // Back through the menus; false for the kinds without a way back here.
  bool MenuBackClick();
  void PageToggleClick();
  void SetSecondPage(bool second);
  // The rows of the paged kinds by the shown page, with the personal line below them.
  void LayOutPages();
  static bool IsPagedKind(int kind);
  // What rows 1..11 read before a list fills them: the row's numeral and "‧" (row 11 the dot alone).
  static std::string RowPlaceholder(int row);
  // 1 down, 2 up.
  void ArrowClick(int tag);
  void Close();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // On the generals grid a click on a name opens that general's information.
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Rows of the generals grid: the general id of cell `index` (0-based over the list); 0 when none.
  std::int32_t GeneralAt(int index) const;
  // The grid cell under a point relative to the window, -1 outside the grid.
  static int GridCellAt(int x, int y);

  std::array<Ti_StaticText*, kRowCount + 1> Rows{};  // 1..31
  Twb_FixedLabel* Title = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* BackButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_Button* PageToggle = nullptr;
  std::uint8_t SecondPage = 0;

  std::string TitleText;
  std::string TournamentBuffer;
  std::string GeneralsData;
  std::int32_t GeneralsPage = 0;
  std::int32_t ListKind = 0;
  std::uint16_t GeneralsCount = 0;
  std::uint8_t TournamentLive = 0;
  std::string CityNameText;
  std::int32_t CityCursor = 0;
  std::int32_t CityCycleMode = 0;  // 0 none, 1 all 39 cities, 2 the list picker's cities
  std::uint8_t BagFull = 0;
  std::int32_t ExchangeScore = -1;
  std::int32_t QuizStage = 0;
  int MouseX = 0, MouseY = 0;
  // The list count of the last point-shop or coin-shop offer, for the whole program run.
  static inline std::uint16_t ShopRowCount = 0;
  // The militia banners of the ranking rows (1..20) and whether they are drawn.
  std::array<std::uint16_t, 21> RowMilitiaIds{};
  std::uint8_t ShowBanners = 0;
  // The name-change list: the records (1..RenameCount, each the fitted names and the time) and
  // the last record of the page shown.
  struct TRenameRecord {
    std::string OldName;
    std::string NewName;
    double When = 0;
  };
  std::vector<TRenameRecord> RenameRecords;
  std::int32_t RenameCount = 0;
  std::int32_t RenamePageEnd = 0;
  std::string LastRenameList;
  // The militia's grade salaries, 4 bytes a grade (empty until the militia's data came).
  std::string RankSalaries;
  std::string RightsCopy;
  std::uint8_t CityScale = 0;
  std::uint16_t CityBannerId = 0;

 private:
  void PlaceRows();
  void StepCity(int step);
  int backgroundPic_ = -1;
};

// 1 names only, 2 and 3 names with figures.
inline std::int32_t GeneralsLabelMode = 1;

// Null outside the game stage.
inline Ti_ListBoardForm* g_ListBoardForm = nullptr;

// 1 once the server has sent a city's generals (code 38 kind 15): their information may be shown.
inline std::int32_t GeneralsInfoLevel = 0;

}  // namespace qel
