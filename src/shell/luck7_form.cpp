/*
 * Runs the password window of the lucky bar, whose Mode selects the title, the visible fields and
 * what OK does. Luck7_ShowMode makes the form on first use and ShowMode prepares it for a mode.
 * OKClick checks the visible fields, then either sends a request and notes it as pending in
 * LuckBarPassword, or stores the password there and opens the window that the mode stands for. A
 * failed check leaves the form open with the text in place.
 */
#include "shell/luck7_form.h"

#include "common/big5_text.h"
#include "common/secret.h"
#include "trade/lucky_bar.h"
#include "minigames/mary_game.h"
#include "net/msg_sender.h"
#include "shell/login_dialogs.h"
#include "shell/luck_bar_password.h"
#include "shell/shop_access.h"
#include "shell/small_text.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr std::string_view kUseOn = "\xA9\xD4\xC5Q  \xA8\xCF\xA5\xCE\xB1K\xBDX\xC5\xE7\xB5\xFD";  // 拉霸  使用密碼驗証
constexpr std::string_view kUseOff = "\xA9\xD4\xC5Q\xA4\xA3\xA8\xCF\xA5\xCE\xB1K\xBDX\xC5\xE7\xB5\xFD";  // 拉霸不使用密碼驗証
constexpr std::string_view kTitleSet = "\xB1\xD2\xB0\xCA\xA9\xD4\xC5Q\xB3]\xA9w";  // 啟動拉霸設定
constexpr std::string_view kTitleSwitch = "\xAD\xD7\xA7\xEF\xACO\xA7_\xA8\xCF\xA5\xCE\xB1K\xBDX";  // 修改是否使用密碼
constexpr std::string_view kTitleChange = "\xAD\xD7\xA7\xEF\xA9\xD4\xC5Q\xB1K\xBDX";  // 修改拉霸密碼
constexpr std::string_view kTitleEnter = "\xB1\xD2\xB0\xCA\xA9\xD4\xC5Q\xB1K\xBDX";  // 啟動拉霸密碼
constexpr std::string_view kLabelEnter = "\xBF\xE9\xA4J\xB1K\xBDX";  // 輸入密碼
constexpr std::string_view kLabelConfirm = "\xBDT\xBB{\xB1K\xBDX";  // 確認密碼
constexpr std::string_view kLabelOld = "\xC2\xC2\xB1K\xBDX";  // 舊密碼
constexpr std::string_view kLabelNew = "\xB7s\xB1K\xBDX";  // 新密碼
constexpr std::string_view kNeedEight = "\xB1K\xBDX\xBB\xDD\xA4K\xBDX\xB2\xD5\xA6\xA8";  // 密碼需八碼組成
constexpr std::string_view kMismatch = "\xB7s\xB1K\xBDX\xBBP\xBDT\xBB{\xB1K\xBDX\xA4\xA3\xB2\xC5";  // 新密碼與確認密碼不符
constexpr std::string_view kCharsRule = "\xAD\xAD" "0~9\xA9\xCE" "A~Z\xB5\xA5\xB2\xC5\xB8\xB9";  // 限0~9或A~Z等符號

// One screen arrangement; the three labels belong to the three password fields by index.
struct ModeLayout {
  std::string_view title;
  int titleX, titleY;
  std::array<std::string_view, 3> labels;  // empty: the field is hidden
  bool choices;
};

// Modes 1, 6 and 8 share one layout, and unlisted modes fall back to the single-field one. Field 1
// has a label in every layout, which the search for the next field relies on.
const ModeLayout& LayoutOf(int mode) {
  static const ModeLayout kSet{kTitleSet, 55, 15, {{"", kLabelEnter, kLabelConfirm}}, true};
  static const ModeLayout kSwitch{kTitleSwitch, 35, 15, {{"", kLabelEnter, ""}}, true};
  static const ModeLayout kChange{kTitleChange, 55, 25, {{kLabelOld, kLabelNew, kLabelConfirm}}, false};
  static const ModeLayout kEnter{kTitleEnter, 55, 25, {{"", kLabelEnter, ""}}, false};
  switch (mode) {
    case 1: case 6: case 8: return kSet;
    case 2: return kSwitch;
    case 3: return kChange;
    default: return kEnter;
  }
}

// Accepts capitals only, so callers must convert to upper case first.
bool IsPasswordChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

Tok_luck7_Form::Tok_luck7_Form() {
  Enabled = true;
  Left = 290;
  Top = 175;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("smallform2");
  framePic_ = Ui_FindPicId("Editorh");
  const int editorPic = Ui_FindPicId("cb3");
  for (int i = 0; i < 3; ++i) {
    auto* e = new Twb_PasswdEditor(this);
    e->SetBounds(103, 58 + 29 * i, 128, 16);
    e->PicId = editorPic;
    e->SetTextColor(0xFFFF);
    e->SetBackColor(0);
    e->SetMaxLength(8);
    Fields[static_cast<std::size_t>(i)] = e;
  }
  // Enter moves on in the order 0, 1, 2, 0, passing over the fields the mode hides.
  for (int i = 0; i < 3; ++i)
    Fields[static_cast<std::size_t>(i)]->OnEnter = [this, i] {
      int next = (i + 1) % 3;
      while (!FieldShown(next)) next = (next + 1) % 3;
      if (g_MenuHandler) g_MenuHandler->SetFocus(Fields[static_cast<std::size_t>(next)], false);
    };
  for (int i = 0; i < 2; ++i) {
    auto* c = new Ti_Checkbox(this);
    c->SetBounds(30, 40 + 20 * i, 250, 16);
    c->SetCaption(std::string(i == 0 ? kUseOn : kUseOff));
    c->Label->SetTextColor(31);
    // The tags are 1 for using the password and 2 for not using it, the same numbers that
    // UseChoice holds.
    c->SetTag(i + 1);
    c->OnClick = [this](int tag) { ChoiceClick(tag); };
    Choices[static_cast<std::size_t>(i)] = c;
  }
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(62, 143, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_yes1");
  OkButton->OnClick = [this] { OKClick(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(125, 143, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_no1");
  CancelButton->OnClick = [this] { Close(); };
  const int setting = LuckBarPassword.State;
  // Any other setting gives 0 and leaves both boxes unticked.
  UseChoice = setting == 1 || setting == 2 ? static_cast<std::uint8_t>(setting) : 0;
  for (int i = 0; i < 2; ++i) Choices[static_cast<std::size_t>(i)]->SetChecked(UseChoice == i + 1);
  ApplyLayout();
}

Tok_luck7_Form::~Tok_luck7_Form() {
  for (Twb_PasswdEditor* e : Fields) e->Clear();
  if (g_Luck7Form == this) g_Luck7Form = nullptr;
}

// Strips blanks at both ends: for "  AB " the first kept index is 2 and the last 3, giving two
// characters. A text of blanks gives an empty view. The result points into the caller's text.
std::string_view Tok_luck7_Form::Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lower case passes because the text is converted first: "ab12cd34" is judged as "AB12CD34". Both
// the length and every character are tested after trimming.
bool Tok_luck7_Form::IsValidPassword(std::string_view text) {
  const std::string upper = Big5_UpperAscii(Trim(text));
  bool valid = upper.size() == 8;
  for (char c : upper) valid = valid && IsPasswordChar(c);
  std::string wipe = upper;
  Secret_Wipe(wipe);
  return valid;
}

bool Tok_luck7_Form::FieldShown(int field) const { return !LayoutOf(Mode).labels[static_cast<std::size_t>(field)].empty(); }

// Visibility depends on the form's own Visible as well as the mode, so this has to run again when
// either changes; Update does so for each frame shown.
void Tok_luck7_Form::ApplyLayout() {
  const ModeLayout& layout = LayoutOf(Mode);
  for (int i = 0; i < 3; ++i) Fields[static_cast<std::size_t>(i)]->SetVisible(Visible && FieldShown(i));
  for (Ti_Checkbox* c : Choices) c->SetVisible(Visible && layout.choices);
}

void Tok_luck7_Form::ShowMode(int mode) {
  // Stored first because ApplyLayout reads it to choose the fields.
  Mode = mode;
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  for (Twb_PasswdEditor* e : Fields) e->Clear();
  ApplyLayout();
  if (g_MenuHandler) {
    // Mode 3 starts at the old password in field 0; the other modes hide that field and start at
    // field 1.
    g_MenuHandler->SetFocus(Fields[mode == 3 ? 0 : 1], true);
    g_MenuHandler->SetModal(true, this);
  }
}

void Tok_luck7_Form::Close() {
  if (!g_MenuHandler) return;
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void Tok_luck7_Form::ChoiceClick(int tag) {
  // Ticks the box with the clicked tag and unticks the other, so the pair behaves like radio
  // buttons.
  for (int i = 0; i < 2; ++i) Choices[static_cast<std::size_t>(i)]->SetChecked(i + 1 == tag);
  UseChoice = static_cast<std::uint8_t>(tag);
}

// The constant false lets a check be written as "test || Refuse(...)": the message appears only
// when the test fails, and the whole expression is then false. The focus returns to the offending
// field in the follow-up of the message.
bool Tok_luck7_Form::Refuse(int field, std::string_view message) {
  Twb_PasswdEditor* editor = Fields[static_cast<std::size_t>(field)];
  Login_ShowMessage(message, [editor] {
    if (g_MenuHandler) g_MenuHandler->SetFocus(editor, false);
  });
  return false;
}

void Tok_luck7_Form::OKClick() {
  // Gives a reference into the editor, so trimmed views of it must be used before the field is
  // cleared.
  auto text = [this](int i) -> const std::string& { return Fields[static_cast<std::size_t>(i)]->GetText(); };
  auto eight = [&](int i) { return Trim(text(i)).size() == 8 || Refuse(i, kNeedEight); };
  auto same = [&] { return Big5_UpperAscii(text(1)) == Big5_UpperAscii(text(2)) || Refuse(2, kMismatch); };
  auto chars = [&](int i) {
    if (IsValidPassword(text(i))) return true;
    PromptLine_Show(kCharsRule, 0);
    return false;
  };
  switch (Mode) {
    case 1: case 6: case 8: {
      // The checks run left to right and stop at the first failure, so one message appears at a
      // time. Testing the characters of field 2 is enough, since same() has just shown that field
      // 1 matches it apart from letter case.
      if (!eight(1) || !eight(2) || !same() || !chars(2)) return;
      LuckBarPassword.PendingUseChoice = UseChoice;
      // The pending request keeps 1, 6 or 8 apart, although the message below carries 1 for all
      // three.
      LuckBarPassword.PendingPasswordRequest = Mode;
      // The block is nine bytes: the choice as a raw byte, then the eight password characters in
      // capitals.
      std::string block(1, static_cast<char>(UseChoice));
      block += Big5_UpperAscii(Trim(text(1)));
      if (g_MsgSender) g_MsgSender->SendLuckPassword(1, block, "", 0);
      Secret_Wipe(block);
      break;
    }
    case 2:
      if (!eight(1) || !chars(1)) return;
      LuckBarPassword.PendingUseChoice = UseChoice;
      LuckBarPassword.PendingPasswordRequest = 2;
      if (g_MsgSender) g_MsgSender->SendLuckPassword(2, Trim(text(1)), "", UseChoice);
      break;
    case 3:
      // The old password is judged by the server; only its length is tested here.
      if (text(0).size() != 8) {
        Refuse(0, kNeedEight);
        return;
      }
      if (!eight(1) || !eight(2) || !same() || !chars(2)) return;
      LuckBarPassword.PendingPasswordRequest = 3;
      if (g_MsgSender) g_MsgSender->SendLuckPassword(3, text(0), Trim(text(1)), 0);
      break;
    case 4: case 5: case 7: case 9:
      if (!eight(1) || !chars(1)) return;
      // The old password is wiped before the assignment, which might otherwise leave its bytes in
      // memory that the string gives up.
      Secret_Wipe(LuckBarPassword.Password);
      LuckBarPassword.Password = Big5_UpperAscii(Trim(text(1)));
      if (Mode == 4) TB_ok_LUCKY_BAR::OpenNew();
      if (Mode == 7) TB_ok_LUCKY_BAR2::OpenNew();
      if (Mode == 9) Mary_RequestOpen();
      if (Mode == 5) Shop_OpenEntryWindow();
      break;
    default:
      return;
  }
  // Reached only after a branch has passed its checks; the refusals and unknown modes return
  // earlier.
  Close();
}

void Tok_luck7_Form::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  for (int i = 0; i < 3; ++i) {
    if (!FieldShown(i)) continue;
    const Twb_PasswdEditor* e = Fields[static_cast<std::size_t>(i)];
    // The frame starts three pixels above the editor, so field 0 at 58 gets its frame at 55.
    Ui_DrawPic(framePic_, Left + e->Left, Top + e->Top - 3, true, 31);
  }
  const ModeLayout& layout = LayoutOf(Mode);
  Ui_TextArgs title;
  title.x = Left + layout.titleX;
  title.y = Top + layout.titleY;
  title.keyed = true;
  title.maxWidth = 800;
  title.textColor = 0xFC00;
  title.style = 1;
  Ui_TextOut(0, title, std::string(layout.title));
  // Each label sits one pixel below the top of its field, at 58, 87 and 116.
  static constexpr int kLabelY[3] = {59, 88, 117};
  for (int i = 0; i < 3; ++i)
    if (FieldShown(i)) Shell_SmallText(Left + 28, Top + kLabelY[i], 0x0841, layout.labels[static_cast<std::size_t>(i)]);
}

void Tok_luck7_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Clearing while hidden removes typed passwords after Close, whichever way the window was
    // left.
    for (Twb_PasswdEditor* e : Fields) e->Clear();
    return;
  }
  ApplyLayout();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

void Luck7_ShowMode(int mode) {
  if (!g_Luck7Form) {
    // Kept for the rest of the run once made.
    g_Luck7Form = new Tok_luck7_Form();
    // Registered once, when made; later calls reuse the form and change its mode.
    if (g_MenuHandler) g_MenuHandler->AddForm(g_Luck7Form);
  }
  g_Luck7Form->ShowMode(mode);
}

}  // namespace qel
