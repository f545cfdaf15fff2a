#pragma once
// The guide book: six chapter tabs, six topic titles per chapter and a text box showing the
// chapter's introduction or the chosen topic's text, all read from dat\recruitinfo.dat. One topic
// explains the screen itself: while it is open the book moves aside and numbered markers are drawn
// over the parts of the screen it describes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameui/item_image.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_Memo;
class Twb_Button;

// A chapter tab: its picture's normal half (0, 0)-(41, 25) or selected half (41, 0)-(82, 25).
class TPageImage : public TItemImage {
 public:
  using TItemImage::TItemImage;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  int Shown = 0;  // 0 normal, 1 selected
};

struct TRecruitChapter {
  std::string Text;
  std::array<std::string, 8> Titles;
  std::array<std::string, 8> Texts;
};
using TRecruitBook = std::array<TRecruitChapter, 6>;

// The book's texts from the lines of the file: blocks of 102 lines (six chapter texts, then title
// and text of topics 1..8 of chapters 1..6); each block replaces the one before, a short block
// leaves the rest empty.
TRecruitBook RecruitInfo_Parse(const std::vector<std::string>& lines);

struct TScreenMarker {
  int X, Y, Number;
};

class TJ_RecruitInfo : public Tk_MobileForm {
 public:
  static constexpr int kWindowSlot = 32;
  static constexpr int kChapters = 6, kShownTopics = 6;
  static constexpr int kScreenChapter = 2, kScreenTopic = 2;
  static constexpr std::array<TScreenMarker, 23> kMarkers{{
      {176, 195, 2}, {196, 195, 3}, {216, 195, 4}, {17, 527, 22},  {11, 576, 17},  {55, 576, 18},
      {99, 576, 19}, {143, 576, 20}, {187, 576, 21}, {283, 498, 12}, {283, 519, 13}, {283, 542, 16},
      {389, 498, 14}, {389, 519, 15}, {285, 463, 8}, {363, 463, 9},  {439, 463, 10}, {666, 494, 7},
      {241, 575, 5}, {507, 575, 6},  {747, 575, 11}, {777, 450, 1},  {555, 2, 23},
  }};

  TJ_RecruitInfo();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Reads the book's file; a missing file leaves every text empty.
  void LoadFile();
  void SelectChapter(int n);
  // Opens the book at chapter a (1..6) and topic b (0: the chapter's own text) and shows it.
  void OpenAt(int chapter, int topic);
  void Close();
  void ScrollUp();
  void ScrollDown();
  // The text with its ">>" marks turned into line breaks.
  static std::string ConvertBreaks(const std::string& text);
  // The topic 1..6 whose title cell holds a screen point, or 0.
  int TopicAt(int x, int y) const;
  bool ShowsScreenMarkers() const { return Chapter == kScreenChapter && Topic == kScreenTopic; }

  std::string Path = "dat\\recruitinfo.dat";
  TRecruitBook Book;
  int Chapter = 1;
  int Topic = 1;
  std::array<TPageImage*, 6> Tabs{};
  Ti_Memo* TextBox = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;

 private:
  void ShowText(const std::string& text);
  void SelectTab(int n);
  void DrawScreenMarkers();
  int framePic_ = -1, scrollPic_ = -1, woodPic_ = -1, patchPic_ = -1;
  int mouseX_ = -1, mouseY_ = -1;
};

// Null while the book does not exist.
inline TJ_RecruitInfo* g_RecruitInfo = nullptr;

}  // namespace qel
