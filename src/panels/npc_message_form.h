#pragma once
// The rumour log: the window of rumours and world news that message handlers and the event engine
// add, each entry stamped with the game date and double-hour at which it arrived. It shares the
// chat area with the chat and contact windows: it sits at the chat-area position of the settings,
// and dragging it moves that shared position. Entries are cut into 25-byte lines (never inside a
// two-byte character); the log keeps the newest 54 lines and is not saved.
#include <deque>
#include <string>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_ScrollButton;

class Tk_NpcMessageForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 238;
  static constexpr int kHeight = 227;
  static constexpr int kMaxLines = 54;
  static constexpr int kVisibleRows = (kHeight - 38) / 17;   // 11
  static constexpr int kLineBytes = (kWidth - 32) / 8;       // 25
  static constexpr int kThumbStart = 28;

  // The window (hidden, window slot 13) with its arrows and thumb.
  Tk_NpcMessageForm();

  void Draw() override;
  // While visible: the chat-area position (followed and written back while dragged), the drawing,
  // the hit test on the whole window, the children.
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // Adds a dated entry. Kind 2 also tells the prompt line that a rumour was heard, kind 3 puts the
  // text itself there; other kinds only log.
  void AddRumour(std::string_view text, int kind);
  // Cuts an entry into lines of at most 25 bytes; continuation lines start with four blanks.
  void AddWrapped(const std::string& entry);
  // The entry as logged: the text and its stamp "(<month>月<day>日<double-hour>時)".
  static std::string Stamped(std::string_view text);

  void LineUp();
  void LineDown();
  // Moves the thumb to the top line; OnThumbMoved is the other way round.
  void PlaceThumb();
  void OnThumbMoved();

  std::deque<std::string> Lines;
  int TopLine = 0;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void AppendLine(std::string line);
  void UpdateThumbRange();
  int Count() const { return static_cast<int>(Lines.size()); }

  int framePic_ = -1;
  int railPic_ = -1;
};

// Null until the game stage makes the rumour log.
inline Tk_NpcMessageForm* g_NpcMessageForm = nullptr;

}  // namespace qel
