#pragma once
// The GM report window: a few title lines over a read-only text box. The GM tool answers open it
// anew for every list and fill its lines and titles; a player report fills it from the server's
// player record, as three pages chosen by their title lines or as a short location report,
// depending on the GM's own character number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class TB_Label;
class Ti_Memo;
class Twb_Button;

class TB_InformationForm : public TB_Form {
 public:
  static constexpr std::size_t kRecordSize = 1241;

  TB_InformationForm();
  ~TB_InformationForm() override;

  // Frees an open report window and opens a new empty one.
  static TB_InformationForm& Open();
  static void Close();

  // The player report: the record of kRecordSize bytes and the trailer behind it. Throws
  // RangeError when the record is short.
  void FillReport(std::string_view record, std::string_view trailer);
  void ShowPage(int page);
  // A press: a title line other than the first shows its page.
  void PageClick(int x, int y);
  void ScrollLines(int delta);
  // The scroll bar: the thumb's top (118..258 in the window) follows the memo's top line; a track
  // click pages by eight lines; a dragged thumb moves the top line.
  static constexpr int kThumbTop = 118, kThumbTravel = 140, kPageLines = 8;
  void PlaceThumb();
  void TrackClick(int y);
  void ThumbDrag(int y);

  void Update(Twb_MenuHandler& handler) override;

  std::vector<std::string> Titles;
  Ti_Memo* Memo = nullptr;
  std::uint8_t CurrentPage = 0;
  std::string Record;
  std::array<std::uint32_t, 12> SkillExp{};  // 1..11
  std::uint32_t Fame = 0;
  std::uint32_t Merit = 0;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  TB_Label* MemoFrame = nullptr;
  TB_Label* Track = nullptr;
  TB_Label* Thumb = nullptr;
  std::uint8_t ThumbDragging = 0;

 private:
  void SkillLines();
};

inline TB_InformationForm* g_InformationForm = nullptr;

}  // namespace qel
