#pragma once
// The chat window: the scrolling log of everything said and announced in the game. Lines arrive
// already wrapped to the window's 27 columns (a two-byte character is never split) and are kept
// in a fixed log of 244 records, 243 lines at most; the channel settings decide which channel
// lines are shown and in which colours. A double click on a speaker makes him the chat bar's
// whisper target, a right click opens the speaker's contact menu, and the ticker row at the top
// shows up to four items of the auction channel.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/city_info.h"
#include "ui/se_mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_ScrollButton;
class Tk_TabButton;

// The record of one display line: its kind (-1 unused) and the speaker it belongs to.
struct TK_STalkRec {
  std::int32_t Kind = -1;
  std::string Name;
};

// Whether the stage controller keeps the system notices from popping up (a new character's first
// talk with an NPC); installed by the game shell, never quiet without it.
using ChatNoticesQuietHook = bool (*)();
inline constinit ChatNoticesQuietHook g_ChatNoticesQuiet = nullptr;

class Tk_STalkForm2 : public TSe_MobileForm {
 public:
  static constexpr int kRecords = 244;
  static constexpr int kWidth = 238;
  static constexpr int kRowStep = 17;
  // Size modes.
  static constexpr std::uint8_t kCollapsed = 0, kNormal = 1, kSeeThrough = 2, kMiniGame = 3;
  // Line kinds besides the channels 0..7.
  static constexpr int kSystem = 8, kStaff = 9, kCityEvent = 10, kNationEvent = 11, kServer = 12, kLove = 77,
                       kWarning = 99, kPlain = 100, kOverheard = 101, kAttention = 110, kWarning2 = 111;
  static constexpr int kClearTag = 1001, kModeTag = 1002, kChannelTag = 1003;

  // The window at the chat area of the settings, in the normal mode, with an empty log.
  Tk_STalkForm2();

  // ---- Lines (texts are Big5; a number below 0 is not shown) ----
  // Wraps the text and appends its pieces with the kind and name; an empty text adds nothing.
  void AddLine(int kind, const std::string& name, const std::string& text);
  void AddPrivateLine(int kind, const std::string& sender, std::int32_t number, const std::string& text,
                      const std::string& receiver);
  void AddChannelLine(int channel, const std::string& name, std::int32_t number, const std::string& text);
  void AddGmLine(const std::string& text, int kind);
  void AddNoticeLine(int kind, const std::string& text, bool popUp);
  void AddLoveLine(int kind, std::int32_t number, const std::string& text, std::int32_t receiverNumber);
  void AddPlainLine(const std::string& text);

  // ---- Window operations ----
  void SetSizeMode(int mode);
  void ToggleCollapsed();
  void CycleMode(int tag);
  // The ticker's item ids, two bytes each, low byte first.
  void SetAuctionTicker(const std::string& ids);
  void ClearLog();
  void PageUp();
  void PageDown();
  void ScrollToEnd();
  void LineUp();
  void LineDown();
  void ReloadPictures();

  // Row under a screen point: 0.. a text row, -2 the ticker, -1 nothing.
  int RowAtMouse(int mouseX, int mouseY) const;
  // The line drawn on a row (counted from the top line, hidden lines skipped), -1 for none.
  int LineOfRow(int row) const;
  // A line of another kind than 0..7, or of a channel that is shown.
  bool IsShown(int line) const;
  // The two ticker entries on show now (13 bytes each).
  std::string TickerText() const;
  // The text and background colour a line of a kind is drawn in.
  static void KindColours(int kind, std::uint16_t& text, std::uint16_t& back);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoDblClick() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // The log: wrapped line texts oldest first and their records (record i belongs to line i).
  std::vector<std::string> Lines;
  std::array<TK_STalkRec, kRecords> Records{};
  std::int32_t LineCount = 0;    // n
  std::int32_t TopLine = 0;      // t
  std::int32_t VisibleRows = 0;  // v
  std::int32_t CharsPerLine = 27;
  std::uint8_t FontSize = 0;
  int CharWidth = 8;
  int LineHeight = 15;
  std::uint8_t SizeMode = kNormal;
  std::uint8_t SavedMode = kNormal;
  // Drag state: pressed, resizing, and the window bottom minus the mouse y at the press.
  std::uint8_t Pressed = 0;
  std::uint8_t Resizing = 0;
  int PressDistance = 0;
  // The auction ticker.
  std::string TickerIds;
  std::uint32_t TickerSetAt = 0;
  std::uint32_t TickerCycle = 0;
  // Controls (children, freed with the window).
  Twb_Button* UpArrow = nullptr;
  Twb_Button* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  Tk_TabButton* ClearButton = nullptr;
  Tk_TabButton* ModeButton = nullptr;
  Tk_TabButton* ChannelButton = nullptr;
  int FramePic = -1;
  int RailPic = -1;

 private:
  void AppendPiece(int kind, const std::string& name, std::string piece);
  void SetHeightAndLayout(int height);
  void UpdateThumbRange();
  void PlaceThumb();
  void ThumbMoved();
  void DrawFrame() const;
  void DrawTicker();
  void DrawLines();
  void FollowDrag(const Twb_MenuHandler& handler);
  void ToggleChannelWindow();
  bool IsHiddenChannelLine(int line) const;
};

// The chat window of the game stage; null outside it.
inline Tk_STalkForm2* g_STalkForm2 = nullptr;

}  // namespace qel
