#pragma once
// The shops' price table of every city ("商店情報"): one row per city, for one kind of shop at a
// time. How much of a row shows follows the city's commerce information level, which the same
// answer stores for the whole client. Opened only by the answer the function menu asks for, and
// only while the own character stands in the city administration's rooms.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Tk_ComboBox2;
class TSe_ScrollButton;
class Twb_Button;
class Twb_FixedLabel;
class Ti_StaticText;

// The commerce information level 0..100 of each city 1..44, written only by the answers.
inline std::array<std::uint8_t, 45> CityInfoLevels{};
// Set by the function menu before it asks: 1 the answer opens the window and tells refusals, 0 it
// only refreshes the levels.
inline std::uint8_t CityInfoShowOnArrival = 0;
// 1 after an answer with data, 0 after a refusal.
inline std::uint8_t CityInfoValid = 0;

// The answer of code 12 sub-code 54 and of code 36 kind 13: a status byte (1 no right, 2 the
// level too low, 3 data), then the city groups.
void CityInfo_Answer(std::string_view payload);

class Ti_CityInfoForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 662, kHeight = 462;
  static constexpr int kKinds = 8, kItems = 20, kLineBytes = 121, kHeadBytes = 2;
  static constexpr int kVisibleColumns = 5, kVisibleRows = 14;
  static constexpr std::uint8_t kEmptyLine = 0x64;

  Ti_CityInfoForm();
  ~Ti_CityInfoForm() override;

  // Fills the table from the city groups (the answer without its status byte).
  void LoadInfo(std::string_view payload);
  void ScrollBy(int tag);
  void ShowHelp();
  // Column captions: 0 the city, 1 the level, 3..7 the five item columns shown.
  void HeaderClick(int tag);
  void SortRows(int kind, int column);
  // The shop kind 1..8 shown (the combo box's item).
  void SelectKind(int kind);

  // A group's city number and level, and its line of a kind's item k: code and price.
  int GroupCity(int group) const;
  int GroupLevel(int group) const;
  std::uint16_t ItemCode(int group, int kind, int k) const;
  std::int32_t ItemPrice(int group, int kind, int k) const;
  // Whether a row of that level shows the price of item column k of a shop kind.
  static bool PriceVisible(int kind, int level, int k);
  // The text of a price cell: the price, or "--" when hidden or 0.
  std::string PriceText(int group, int k) const;
  // The caption of item column k: the item's name from the first group with that kind's line.
  std::string ColumnCaption(int k) const;

  void Draw() override;
  void DrawTable();
  void Update(Twb_MenuHandler& handler) override;

  std::vector<std::string> Lines;
  int RowCount = 0;
  std::vector<std::uint8_t> RowOrder;
  int FirstRow = 0, FirstColumn = 0;
  int ShopKind = 1;
  bool SortAscending = false;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* HelpButton = nullptr;
  std::array<Twb_Button*, 4> Arrows{};
  Tk_ComboBox2* KindBox = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  std::array<Ti_StaticText*, 7> Captions{};
  TSe_ScrollButton* HScroll = nullptr;
  TSe_ScrollButton* VScroll = nullptr;

 private:
  // The line of a kind in a group, and where its item entries start.
  const std::string* Line(int group, int kind) const;
  void PlaceThumbs();
  int backPic_ = -1, titlePic_ = -1;
  int railHPic_ = -1, railVPic_ = -1, edgeVPic_ = -1, edgeHPic_ = -1, extMPic_ = -1, extLPic_ = -1;
};

// Null outside the game stage.
inline Ti_CityInfoForm* g_CityInfoForm = nullptr;

void CityInfoForm_Create();
void CityInfoForm_Free();

}  // namespace qel
