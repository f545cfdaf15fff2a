#pragma once
// The mailbox. Letters other players and the game masters' centre send are kept in twenty
// 250-byte slots of the per-character settings block, packed from slot 0 in order of arrival; the
// window lists them four rows at a time and opens them in the letter sheet to read or answer, asks
// before deleting one and keeps one as a text file in the player's data folder.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Tcs_GameSets;
class Ti_AnimButton;
class Twb_ScrollButton;

struct TLetterRec {
  std::uint8_t State = 0;  // 0 unread, 1 read, 2 replied
  std::string Sender;      // at most 16 bytes; empty marks a free slot
  std::string Subject;     // at most 24 bytes
  std::string Body;        // at most 200 bytes, lines separated by CR
  std::uint8_t Month = 0;
  std::uint8_t Day = 0;
  std::uint8_t Hour = 0;
  std::uint8_t Minute = 0;
  std::array<std::uint8_t, 2> Spare{};
};

// The letter area of the settings block.
struct LetterStore {
  static constexpr SetsPos kArea = SetsLayout::kLetters;
  static constexpr std::size_t kRecordSize = 250;
  static constexpr int kSlots = 20;
  static constexpr std::size_t kSenderBytes = 16;
  static constexpr std::size_t kSubjectBytes = 24;
  static constexpr std::size_t kBodyBytes = 200;

  // A slot 0..19; anything else is a RangeError. Lengths read from a loaded file are cut to their
  // widths.
  static TLetterRec Read(const Tcs_GameSets& sets, int slot);
  // Writes the slot with every text cut to its width.
  static void Write(Tcs_GameSets& sets, int slot, const TLetterRec& letter);
  // Bytes 1..249 zeroed: a free slot.
  static void Clear(Tcs_GameSets& sets, int slot);
  static bool Used(const Tcs_GameSets& sets, int slot);
};

// The text cut to at most n bytes, never between the two bytes of a character.
std::string Letter_CutText(std::string_view text, std::size_t n);

// A letter body as the letter sheet's text box shows it: its lines, each wrapped at 32 bytes.
std::vector<std::string> Letter_BodyLines(std::string_view body);

// The name a letter kept on the given day gets, knowing the names already in the folder: the
// day's first "mailMM-DD.txt", then "-NN" numbered from the count of that day's exports and moved
// on past any name still taken (a deleted earlier export never makes a name clash), beyond 99 too.
std::string Letter_ExportName(int month, int day, const std::vector<std::string>& existing);

class Ti_LetterForm : public Tk_MobileForm {
 public:
  static constexpr int kRows = 4;
  static constexpr int kWindowSlot = 12;
  static constexpr int kThumbTop = 67;
  static constexpr int kThumbBottom = 162;

  Ti_LetterForm();

  // Letters of a code-19 payload, each a sender, subject and body with length bytes and then
  // month, day, hour and minute; the last may end after its body and takes the local clock. A
  // payload ending inside a letter is a ReadError after the letters before it are stored.
  void AddLetters(std::string_view payload);
  void Compact();
  void RefreshRows();
  void ButtonClick(int tag);
  void SelectRow(int row);
  void OpenLetter(int row);
  void Scroll(int direction);
  // The thumb's move: the top row follows its place on the track.
  void ThumbMoved();
  // The mailbox takes the chat window's place (the staff's: the right edge, bottoms aligned).
  void TakeChatPlace();
  // The delete question in the modal prompt; its OK deletes the selected letter.
  void AskDelete();
  void DeleteSelected();
  // Writes the selected letter into the data folder's "mail"; the full path, or "" on failure.
  std::string ExportLetter();
  // The sheet marks the letter it answered.
  void MarkReplied();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoDblClick() override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  int TopRow = 0;
  int Selection = 0;  // slot + 1, 0 none
  int Count = 0;
  bool Shown = false;
  // The three labels of each visible row: subject and sender, date and time, state.
  std::array<std::array<std::string, 3>, kRows> Rows{};
  std::array<Ti_AnimButton*, 4> Buttons{};
  Twb_ScrollButton* Thumb = nullptr;

 private:
  template <typename>
  friend struct FormPutBack;
  int RowAt(int y) const;
  void SaveSettings();
  int backPic_ = -1;
  int trackPic_ = -1;
  int lastRow_ = -1;
};

// Saves the per-character settings file; installed by the game shell, nothing without it.
inline void (*g_LetterSaveSettings)() = nullptr;

// Null while the mailbox does not exist.
inline Ti_LetterForm* g_LetterForm = nullptr;

}  // namespace qel
