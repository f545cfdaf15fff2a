#pragma once
// The server-group chooser: a small modal window listing the entries of isp0.dat by name, then
// "其它" (no preferred server); it preselects the entry chosen last time (isp1.dat) and writes the
// choice back when its picture button is pressed.
#include <string>
#include <vector>

namespace qel::patchwell {

class TForm2 {
 public:
  // Places within the window (client area 400 x 400).
  static constexpr int kWidth = 400, kHeight = 400;
  static constexpr int kButtonLeft = 144, kButtonTop = 352, kButtonWidth = 100, kButtonHeight = 29;
  static constexpr int kListLeft = 54, kListTop = 88, kListWidth = 293, kListHeight = 249, kItemHeight = 16;

  // Sets the window up from the program folder's isp0.dat and isp1.dat; the picture set follows
  // the updater's language code ("s": set "s", otherwise set "c"). An isp1.dat whose first line is
  // no decimal number shows the conversion error and selects nothing.
  explicit TForm2(const std::string& languageCode);

  void FormCreate();
  // Places the chooser at the update window's left + 100 and its top.
  void FormShow(int form1Left, int form1Top);
  // The visible button picture pressed: it is hidden, isp1.dat is written with the selected
  // index and the chooser closes.
  void Image1MouseDown();

  // Selects the entry at a point of the list (nothing outside the entries).
  void ClickList(int x, int y);
  // Scrolls the list by whole entries.
  void ScrollList(int entries);

  // The text of the "no preference" entry.
  static const std::string& OtherEntryText();

  std::vector<std::string> ListBox1;  // the shown entries
  std::vector<std::string> ListBox2;  // isp0.dat as read
  std::vector<std::string> ListBox3;  // isp1.dat as read
  int ItemIndex = -1;                 // the selected entry of ListBox1, -1 none
  int TopIndex = 0;                   // the first entry shown
  bool SetS = false;                  // picture set "s" shows (else set "c")
  bool Image1Visible = true;          // the button picture (the pressed one lies under it)
  bool Closed = false;
  int Left = 0, Top = 0;

 private:
  std::string languageCode_;
};

}  // namespace qel::patchwell
