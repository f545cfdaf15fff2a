#pragma once
// The notepad: the player's log of events. The event engine writes dated notes (a title and a
// text) into the per-character settings, 50 at most, kept in order without gaps; the window lists
// them ten to a page, shows a note's text on a click on its title and deletes one after a question
// on the prompt line. Made with the game stage's windows, shown by system command 220.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;
class Twb_ScrollButton;

class Tj_NotepadMainForm : public Tk_MobileForm {
 public:
  static constexpr int kEntries = 50;
  static constexpr std::size_t kEntrySize = 151;
  static constexpr SetsPos kBase = SetsLayout::kNotepad;  // entry n at kBase + kEntrySize * (n - 1)

  struct TNoteRec {
    std::string Title;  // at most 16 bytes; empty = a free entry
    std::string Date;   // at most 12 bytes
    std::string Text;   // at most 120 bytes
  };

  Tj_NotepadMainForm();
  ~Tj_NotepadMainForm() override;

  void AddNote(const std::string& title, const std::string& text);
  void DeleteEntry(bool yes, int entry);
  // The calendar's date: month, day and double-hour ("12月25日子時").
  static std::string DateText();
  // Entry n (1..50) of the settings; writing it cuts each field to its size.
  static TNoteRec Entry(int n);
  static void SetEntry(int n, const TNoteRec& note);

  void PageBy(int delta);
  void MouseMove(int x, int y);
  void Hide();
  void DoLeftButtonDown(int shift, int x, int y) override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t NoteCount = 0;
  int LastPage = 0;
  int Page = 0;
  std::array<std::uint8_t, 10> RowHover{};
  Twb_Button* CloseButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  // Travels from 61 to 236: dragging it turns the pages, letting it go snaps it to its page.
  Twb_ScrollButton* Thumb = nullptr;
  static constexpr int kThumbTop = 61, kThumbTravel = 175;

  // Puts the thumb where the page shown puts it.
  void PlaceThumb();

 private:
  void CountPages();
  void PageFromThumb();
  int RowsShown() const;
};

inline Tj_NotepadMainForm* g_NotepadMainForm = nullptr;

void Notepad_CreateForm();
void Notepad_FreeForm();

}  // namespace qel
