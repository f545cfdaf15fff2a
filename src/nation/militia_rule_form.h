#pragma once
// The militia's three text boards of fifteen entries each: its rules, its cautions and its reward
// and punishment notices (each notice a name and a text). Members read them from the information
// window; officers open a board for writing from the function menu, edit entries one at a time in
// the small modal editor and send every edited entry at once. The editor also takes a title for the
// members window and a wanted player with a bounty for the function menu.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_Memo;
class Twb_ScrollButton;
class Ti_StaticText;
class Twb_Button;
class Twb_Editor;
class Twb_FixedLabel;

class Ti_RuleChangeForm : public Tk_MobileForm {
 public:
  static constexpr int kNameLimit = 16, kValueLimit = 10;

  Ti_RuleChangeForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Mode 1 a notice, 2 a rule or caution, 3 a granted title, 5 a wanted player: size, background,
  // the fields in use; OK runs onOk (null: FinishEdit); the window shows and, when modal, takes
  // every input.
  void Open(int mode, bool modal, std::function<void()> onOk);
  // "<" + the section (+ "新增修改" in modes 1 and 2) + ">", for the mode given.
  void SetTitle(const std::string& section, int mode);
  void SetMemoText(const std::string& text);
  // OK's handler (null: FinishEdit).
  void BindOk(std::function<void()> onOk) { onOk_ = std::move(onOk); }
  // The text box's lines joined.
  std::string MemoText() const;
  std::string GetName() const;
  std::string GetValue() const;
  void SetName(const std::string& text);
  void SetValue(const std::string& text);
  void ClearEditors();
  // OK's own handler: the modal mode ends, the name empties, the text box clears.
  void FinishEdit();
  // Cancel: both editors empty, the text box clears, the modal mode ends, the window hides.
  void Close();

  int Mode = 0;
  Ti_Memo* Memo = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  Twb_Editor* NameEditor = nullptr;
  Twb_Editor* ValueEditor = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;

 private:
  template <typename T>
  friend struct FormPutBack;
  // An editor's field box, w x h, from the field picture.
  void DrawFieldBox(int x, int y, int w, int h) const;
  // The frame round the text box, from pieces of the small menus' picture.
  void DrawTextFrame(int x, int y, int w, int h) const;

  std::function<void()> onOk_;
  bool modal_ = false;
  int backPic_ = -1, fieldPic_ = -1, framePic_ = -1;
};

class Ti_MilitiaRuleForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 662, kHeight = 462;
  static constexpr int kEntries = 15, kRowsPerPage = 5;
  static constexpr int kTrackTop = 142, kTrackBottom = 358;

  Ti_MilitiaRuleForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // Page 1 the notices, 2 the rules, 3 the cautions: the lists and the edits empty, the rows at
  // the top.
  void SetPage(int page);
  void SetTitle(const std::string& text);
  void SetMilitiaName(const std::string& name);
  // Code 12 sub-code 19 kinds 2, 3 and 4: entries of a number 1..15 and length-prefixed texts (a
  // name and a text for the notices); a length of 0 leaves the entry, a number above 15 ends the
  // reading.
  void LoadRules(std::string_view payload);
  void LoadCautions(std::string_view payload);
  void LoadNotices(std::string_view payload);
  // Row 0..4 of the writing view opens the editor on its entry.
  void EditRow(int row);
  // The editor's OK: the entry keeps the edited text and joins the changes (once per entry).
  void CommitEdit();
  // OK: the changes are sent when there are any; the window hides.
  void Save();
  void TabClick(int tag);
  void ShowHelp();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved(int y);
  void RefreshRows();

  // The function menu's writing view of a board (page 1..3), asked of the server.
  void OpenForWriting(int page);
  // The reading view of a board, from the information window's tabs and this window's.
  void OpenForReading(int page);

  std::array<Ti_AnimButton*, 4> Tabs{};
  std::array<Ti_StaticText*, kRowsPerPage> NameLabels{};
  std::array<Ti_StaticText*, kRowsPerPage> TextLabels{};
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Twb_FixedLabel* NameLabel = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  Ti_AnimButton* UpButton = nullptr;
  Ti_AnimButton* DownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::vector<std::string> Names;
  std::vector<std::string> Changes;
  std::vector<std::string> Texts;
  int FirstEntry = 0;  // the entry shown in the first row
  int Total = kEntries;
  int Page = 1;
  std::string HelpText;
  int EditedRow = 0;
  std::uint8_t Editable = 1;

 private:
  void Load(int page, std::string_view payload);
  void Layout();
  void Finish();
  int backPic_ = -1, fieldPic_ = -1, namePic_ = -1, woodPic_ = -1, bandPic_ = -1;
  int closeWritePic_ = -1, closeReadPic_ = -1, headPic_ = -1, headSkin_ = -1;
};

// Null outside the game stage.
inline Ti_MilitiaRuleForm* g_MilitiaRuleForm = nullptr;
inline Ti_RuleChangeForm* g_RuleChangeForm = nullptr;

// The rules window and the rule editor, each made hidden and registered when absent (the game
// stage makes them apart); both go together.
void MilitiaRule_Create();
void RuleChange_Create();
void MilitiaRule_Free();

}  // namespace qel
