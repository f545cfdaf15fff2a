// The shared modal prompt: layouts, fields, Enter, focus and modality, and every own mode's input
// checks with the request it sends (seen on a captured link).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/fusion_charm_flags.h"
#include "gameui/modal_menu_form.h"
#include "gameui/modal_menu_texts.h"
#include "items/gem_count_form.h"
#include "items/item_change_form.h"
#include "nation/country_form.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/running_form.h"
#include "platform/locale.h"
#include "pets/sr_main_forms.h"
#include "shell/luck_bar_password.h"
#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/prompt_lines.h"
#include "support/run_frames.h"
#include "trade/prize_table.h"
#include "trade/point_shop_form.h"
#include "trade/shop_carts.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/ok_cancel_form.h"
#include "world/role.h"

namespace qel::test {
namespace {

namespace mt = modal_texts;

// Every request slot and shared holder back at its start value.
void ResetSlots() {
  AllianceBusy = false;
  ExpelTargetId = HeadFactionId = HeadCandidateId = 0;
  BattleIndex = 0;
  BattleList.clear();
  // Rows are counted from 1, and with -2 the buy and exchange requests send nothing.
  ListBoardBuyRow = ListBoardExchangeRow = -2;
  PrizeTable.Entries.clear();
  SRResetOpen = SRResetAttribute = 0;
  FusionCharmFlags = {};
  Shop_PurchaseAnswerCount = 0;
  LuckBarPassword.State = TLuckBarPassword::kNotUsed;
}

class ModalPromptTest : public ::testing::Test {
 protected:
  ModalPromptTest() {
    // The slots are globals shared by the whole test program, so they are reset before a test as
    // well as after it. Otherwise a request left pending by one test would show up in the next.
    ResetSlots();
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&running);
    role.Name = "Own";
    role.Money = 1000;
    role.MapNo = 1234;  // city 12, camp scene 34
    // The layout of mode 4 stands directly on top of this form: 500 less its height of 32 gives
    // the expected top of 468.
    running.Top = 500;
  }
  ~ModalPromptTest() override { ResetSlots(); }

  // Feeds the text byte by byte through the key handler of InputField. The cast keeps bytes above
  // 0x7F, as in Chinese text, from turning into negative key codes.
  void Type(const std::string& text) {
    for (char c : text) prompt.InputField->KeyPress(static_cast<std::uint8_t>(c));
  }
  // Presses the button directly, without hit testing. The handler's effects can be checked at
  // once, but the prompt closes only in later frames, so tests run frames before they look at
  // Visible.
  void PressOk() { prompt.OkButton->DoLeftButtonDown(0, 0, 0); }
  void PressCancel() { prompt.CancelButton->DoLeftButtonDown(0, 0, 0); }
  void Enter(Twb_Editor* field) {
    std::uint16_t key = 13;
    // The key goes straight to the given field, whichever control has the focus. 13 is the Enter
    // key.
    field->DoKeyDown(key, 0);
  }
  // The prompt-line messages since the last call.
  std::vector<std::string> Lines() { return TakePromptLines(running); }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  Tcs_Role role;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  // The guards come after the objects they publish and are therefore undone first. All of them are
  // in place before the constructor body registers the forms.
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
};

// ---- Layouts, fields and the frame ----

TEST_F(ModalPromptTest, EachLayoutSizesAndCentresThePrompt) {
  struct Case {
    int mode;
    int width, height, left, top;
    Twb_Rect ok;  // left, top, width, height
    Twb_Rect cancel;
  };
  // The positions fit an 800 x 600 screen: (800 - 220) / 2 = 290 and (600 - 190) / 2 = 205. The
  // odd height 289 gives 156, which is 300 - 144. Mode 4 is not centred but sits at the left edge
  // above the running form.
  const Case cases[] = {
      {1, 220, 190, 290, 205, {58, 150, 38, 22}, {124, 150, 38, 22}},
      {3, 300, 210, 250, 195, {89, 168, 38, 22}, {173, 168, 38, 22}},
      {4, 302, 32, 0, 468, {245, 6, 25, 20}, {270, 6, 25, 20}},
      {30, 182, 289, 309, 156, {40, 249, 38, 22}, {105, 249, 38, 22}},
      {35, 182, 289, 309, 156, {40, 249, 38, 22}, {105, 249, 38, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    prompt.Open("question", c.mode, 0, {});
    EXPECT_EQ(prompt.Width, c.width);
    EXPECT_EQ(prompt.Height, c.height);
    EXPECT_EQ(prompt.Left, c.left);
    EXPECT_EQ(prompt.Top, c.top);
    // Braces do not shield commas from the preprocessor, so the rectangle needs parentheses around
    // it to count as one macro argument.
    EXPECT_EQ((Twb_Rect{prompt.OkButton->Left, prompt.OkButton->Top, prompt.OkButton->Width,
                        prompt.OkButton->Height}),
              c.ok);
    EXPECT_EQ((Twb_Rect{prompt.CancelButton->Left, prompt.CancelButton->Top, prompt.CancelButton->Width,
                        prompt.CancelButton->Height}),
              c.cancel);
    EXPECT_TRUE(prompt.Visible);
  }
}

TEST_F(ModalPromptTest, CaptionLineAndFieldLimitsPerOpen) {
  // The first caption ever shown stands centred in its 160 x 20 box, like every later one.
  prompt.Open("text", 1, 0, "abc");
  EXPECT_EQ(prompt.CaptionLabel->Caption, "<abc>");
  // The brackets count towards the width: five characters of 8 pixels make 40, so the text starts
  // at (160 - 40) / 2 = 60. Vertically, integer division turns 5 / 2 into 2.
  EXPECT_EQ(prompt.CaptionLabel->CaptionX, (160 - 5 * 8) / 2);
  EXPECT_EQ(prompt.CaptionLabel->CaptionY, (20 - 15) / 2);
  prompt.Open("text", 1, 0, {});
  // An empty caption stays empty and gets no brackets.
  EXPECT_EQ(prompt.CaptionLabel->Caption, "");

  struct Case {
    int mode;
    int secretMax, inputMax;
  };
  // Mode 5 comes first and last. The second time it follows modes with a limit of 8, so it proves
  // that opening sets the limits back to 10 and 16 instead of keeping those of the previous mode.
  for (const Case c : {Case{5, 10, 16}, Case{20, 10, 8}, Case{21, 8, 16}, Case{22, 8, 16}, Case{5, 10, 16}}) {
    SCOPED_TRACE(c.mode);
    // Leftovers are planted before each opening to show that Open itself empties both secret-word
    // fields.
    prompt.SecretWordField->SetText("left");
    prompt.SecretWordAgainField->SetText("over");
    prompt.Open("text", c.mode, 0, {});
    EXPECT_TRUE(prompt.IsSecretWordEmpty());
    EXPECT_EQ(prompt.SecretWordAgainField->GetText(), "");
    EXPECT_EQ(prompt.SecretWordField->MaxLength, c.secretMax);
    EXPECT_EQ(prompt.InputField->MaxLength, c.inputMax);
  }
}

TEST_F(ModalPromptTest, FocusAndModalityByMode) {
  struct Case {
    int mode, value;
    bool promptFocused, inputFocused, modal;
  };
  // Mode 7 is listed twice because its value matters: with 0 it takes the focus but leaves the
  // other windows usable, with 2 it is modal.
  const Case cases[] = {
      {1, 0, true, false, false},  {3, 0, true, false, false},  {5, 0, false, true, false},
      {14, 0, false, true, true},  {15, 0, false, true, true},  {7, 0, false, true, false},
      {7, 2, false, true, true},   {30, 0, true, false, false}, {34, 0, true, false, false},
      {9, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << "/" << c.value);
    // Focus and modality belong to the handler, not to the prompt, and would carry over from the
    // previous case.
    ui.handler.SetFocus(nullptr, false);
    ui.handler.SetModal(false, nullptr);
    prompt.Open("q", c.mode, c.value, {});
    EXPECT_EQ(ui.handler.FocusedControl == &prompt, c.promptFocused);
    EXPECT_EQ(ui.handler.FocusedControl == prompt.InputField, c.inputFocused);
    EXPECT_EQ(ui.handler.Modal, c.modal);
    // A case that is not modal must also leave ModalWindow pointing elsewhere, not just the Modal
    // flag off.
    EXPECT_EQ(ui.handler.ModalWindow == &prompt, c.modal);
  }
}

TEST_F(ModalPromptTest, TheFrameHidesTheFieldsEachModeDoesNotUse) {
  struct Case {
    int mode;
    bool input, secret, again;
  };
  const Case cases[] = {
      {1, false, false, false}, {3, false, false, false}, {5, true, false, false},  {7, true, true, true},
      {11, false, false, false}, {21, false, true, false}, {22, false, true, false}, {26, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    prompt.Open("q", c.mode, 0, {});
    // Visibility of the fields is settled by the frame, so the checks have to come after it. Mode
    // 7 is the one listed mode that shows all three.
    ui.Frame();
    EXPECT_EQ(prompt.InputField->Visible, c.input);
    EXPECT_EQ(prompt.SecretWordField->Visible, c.secret);
    EXPECT_EQ(prompt.SecretWordAgainField->Visible, c.again);
  }
}

TEST_F(ModalPromptTest, DrawsTheLayoutBackgroundAndTheInputFrames) {
  constexpr std::uint16_t kBack = 0x1234, kFrame = 0x4321;
  // Flat colours in the size of each picture let one pixel tell which picture was drawn there.
  auto fill = [](int w, int h, std::uint16_t c) { return std::vector<std::uint16_t>(std::size_t(w * h), c); };
  // The frame picture's columns 96..135 are told apart from the rest.
  std::vector<std::uint16_t> frame = fill(136, 21, kFrame);
  for (int y = 0; y < 21; ++y)
    for (int x = 96; x < 136; ++x) frame[std::size_t(y * 136 + x)] = kFrame + 1;
  ui.UsePictures({{"smallform2", 220, 190, fill(220, 190, kBack)},
                  {"chnl047", 300, 210, fill(300, 210, kBack)},
                  {"EditField", 136, 21, frame}});
  prompt.Open("q", 5, 0, {});
  ui.Frame();
  EXPECT_EQ(ui.Pixel(290, 205), kBack);
  // The input frame starts at (42, 100) inside the prompt. Its last column, 135, lies in the
  // marked range, so the second pixel shows that the picture was drawn to its full width.
  EXPECT_EQ(ui.Pixel(290 + 42, 205 + 100), kFrame);
  EXPECT_EQ(ui.Pixel(290 + 42 + 135, 205 + 100), kFrame + 1);

  // The surface is wiped before each redraw so that no pixel of the previous layout can satisfy a
  // check.
  ui.dxDraw.Surface().Fill(0);
  prompt.Open("q", 1, 0, {});
  ui.Frame();
  EXPECT_EQ(ui.Pixel(290 + 42, 205 + 100), kBack);  // no input, no frame

  // Mode 7: three rows of one 160-pixel frame: columns 0..127 from x + 120, then 96..135 from x + 240.
  ui.dxDraw.Surface().Fill(0);
  prompt.Open("", 7, 0, {});
  ui.Frame();
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // The rows start 40 below the prompt's top edge of 195 and are 30 apart: 235, 265 and 295.
    const int y = 195 + 40 + 30 * row;
    EXPECT_EQ(ui.Pixel(250 + 120, y), kFrame);
    // Offset 215 shows picture column 95, the last unmarked one. The second piece ends at 240 + 39
    // = 279, so offset 280 is background again, and the whole frame spans 160 pixels from 120 to
    // 279.
    EXPECT_EQ(ui.Pixel(250 + 215, y), kFrame);
    EXPECT_EQ(ui.Pixel(250 + 280, y), kBack);
    EXPECT_EQ(ui.Pixel(250 + 240, y), kFrame + 1);
    EXPECT_EQ(ui.Pixel(250 + 279, y), kFrame + 1);
  }
}

TEST_F(ModalPromptTest, MemoModesShowTheTextInTheMemoOnly) {
  prompt.Open("long text", 3, 0, {});
  EXPECT_TRUE(prompt.Memo->Enabled);
  EXPECT_EQ(prompt.MessageLabel->Caption, "");
  EXPECT_EQ(prompt.Memo->Left, 30);
  prompt.Open("cost", 8, 0, {});
  EXPECT_TRUE(prompt.Memo->Enabled);
  EXPECT_EQ((Twb_Rect{prompt.Memo->Left, prompt.Memo->Top, prompt.Memo->Width, prompt.Memo->Height}),
            (Twb_Rect{10, 50, 200, 64}));
  // Mode 1 comes last on purpose: the memo was enabled by the two openings before it and has to be
  // switched off again, with the text moving to the label.
  prompt.Open("short", 1, 0, {});
  EXPECT_FALSE(prompt.Memo->Enabled);
  EXPECT_EQ(prompt.MessageLabel->Caption, "short");
}

TEST_F(ModalPromptTest, TypedTextIsGoneAfterTheHiddenPromptSawAFrame) {
  prompt.Open("q", 5, 0, {});
  Type("42");
  prompt.SetVisible(false);
  // The frame runs while the prompt is hidden. The test makes no claim about reopening without
  // such a frame.
  ui.Frame();
  prompt.Open("q", 5, 0, {});
  EXPECT_EQ(prompt.GetInputText(), "");
}

TEST_F(ModalPromptTest, ALeftPressNeverDragsThePrompt) {
  prompt.Open("q", 1, 0, {});
  // The press lands 5 pixels inside the top left corner, on the window itself and away from both
  // buttons.
  prompt.DoLeftButtonDown(0, prompt.Left + 5, prompt.Top + 5);
  EXPECT_EQ(prompt.Dragging, 0);
}

TEST_F(ModalPromptTest, EnterPressesOkOrMovesToTheSecretWords) {
  int presses = 0;
  prompt.Open("q", 5, 0, {});
  // The counter is bound after Open so that it replaces whatever handler the opening left in
  // place.
  prompt.BindOk([&](int) { ++presses; });
  ui.Frame();  // the frame hides the secret-word fields this mode does not use
  Enter(prompt.InputField);
  EXPECT_EQ(presses, 1);

  role.MapNo = 1234;
  prompt.Open("q", 7, 0, {});
  prompt.BindOk([&](int) { ++presses; });
  // In mode 7 Enter walks from the name to the first and then the second secret word and stops
  // there. It does not press OK, so the count stays at 1 from the mode 5 part.
  Enter(prompt.InputField);
  EXPECT_EQ(ui.handler.FocusedControl, prompt.SecretWordField);
  Enter(prompt.SecretWordField);
  EXPECT_EQ(ui.handler.FocusedControl, prompt.SecretWordAgainField);
  Enter(prompt.SecretWordAgainField);
  EXPECT_EQ(ui.handler.FocusedControl, prompt.SecretWordAgainField);
  EXPECT_EQ(presses, 1);
}

TEST_F(ModalPromptTest, OkAndCancelCloseAfterThePressedFrameAndCancelResetsTheRequest) {
  int oks = 0;
  prompt.Open("q", 14, 0, {});
  prompt.BindOk([&](int) { ++oks; });
  // These two are set to something other than their empty values so that the reset by the cancel
  // can be seen.
  prompt.PendingValue = 9;
  prompt.EnteredName = "n";
  Type("5");
  PressCancel();
  // Modality and the request data go at the press itself, while the prompt disappears only after
  // the frames below.
  EXPECT_FALSE(ui.handler.Modal);
  EXPECT_EQ(prompt.PendingValue, 0u);
  EXPECT_EQ(prompt.EnteredName, "");
  EXPECT_EQ(prompt.GetInputText(), "");
  RunFrames(ui, 340);
  EXPECT_FALSE(prompt.Visible);
  // The cancel rebound OK to the default handler.
  prompt.Open("q", 14, 0, {});
  Type("7");
  PressOk();
  // The count is still 0 at the end: the cancel did not call the bound handler, and the later OK
  // reached the default one, which just empties the input.
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(prompt.GetInputText(), "");
}

TEST_F(ModalPromptTest, PackSecretWordPutsTheLengthFirst) {
  prompt.SecretWordField->SetText("abc");
  std::string packed = prompt.PackSecretWord();
  EXPECT_EQ(packed, B({3, 'a', 'b', 'c'}));
  // Packing leaves the field as it was, since the comparisons that follow still find abc in it.
  prompt.SecretWordAgainField->SetText("abd");
  EXPECT_FALSE(prompt.SecretWordsMatch());
  prompt.SecretWordAgainField->SetText("abc");
  EXPECT_TRUE(prompt.SecretWordsMatch());
}

TEST_F(ModalPromptTest, SimplifiedChineseSecretWordAndNameAreSentInBig5) {
  Locale_Override(SystemLocale{4, 2});
  prompt.Open("", 7, 1, {});
  Type("\xD6\xD0");                               // GB2312 "zhong"
  prompt.SecretWordField->SetText("\xCE\xC4");    // GB2312 "wen"
  prompt.SecretWordAgainField->SetText("\xCE\xC4");
  // Drops anything captured so far, so that the next Take holds just what the press sends.
  link.Take();
  PressOk();
  // The override is global and is lifted right after the press, when the conversion is done. D6 D0
  // has become A4 A4 and CE C4 has become A4 E5; each is two bytes, so both length bytes are 2.
  // EnteredName holds the Big5 form as well.
  Locale_Override(std::nullopt);
  EXPECT_EQ(link.Take(), std::vector<std::string>{B({11, 67, 2, 0xA4, 0xA4, 2, 0xA4, 0xE5})});
  EXPECT_EQ(prompt.EnteredName, "\xA4\xA4");
}

// ---- Mode 7 ----

TEST_F(ModalPromptTest, RenameModeHidesCancelAndLeavesWithTheCamp) {
  prompt.Open("", 7, 1, "x");
  // With no cancel button beside it, OK is centred in the 300 pixel layout: (300 - 38) / 2 = 131.
  EXPECT_EQ(prompt.OkButton->Left, 131);
  // In push mode a press does not close the prompt by itself, which lets a rejected name or secret
  // word be corrected.
  EXPECT_EQ(prompt.OkButton->Mode, Ti_ModalMenuForm::kPushMode);
  EXPECT_TRUE(ui.handler.Modal);
  // The button is shown by hand to prove that the frame hides it again, not just the opening.
  prompt.CancelButton->SetVisible(true);
  ui.Frame();
  EXPECT_FALSE(prompt.CancelButton->Visible);
  // 1250 is still city 12, but its last two digits are 50 instead of the camp's 34. Modality ends
  // in the frame that notices this, and the prompt is gone after the tick.
  role.MapNo = 1250;  // no camp scene
  ui.Frame();
  EXPECT_FALSE(ui.handler.Modal);
  ui.Tick();
  EXPECT_FALSE(prompt.Visible);
  // Founding (value 0) keeps its cancel button and ignores the map.
  prompt.Open("", 7, 0, "x");
  ui.Frame();
  EXPECT_TRUE(prompt.CancelButton->Visible);
  ui.Tick();
  EXPECT_TRUE(prompt.Visible);
}

// ---- Own modes: input checks and requests ----

struct ModeCase {
  const char* name;
  int mode;
  int value;
  std::string input;   // typed into InputField (set whole when longer than the field)
  std::string secret;  // SecretWordField, then SecretWordAgainField
  std::string again;
  // Runs after the slots are reset and before the prompt opens.
  std::function<void()> setup;
  // The complete list of requests the press may send; empty means that nothing may go out.
  std::vector<std::string> sent;
  std::vector<std::string> lines;
  // Runs straight after the press, before the frames that close the prompt.
  std::function<void()> check;
};

TEST_F(ModalPromptTest, OwnModesCheckTheirInputAndSendTheirRequest) {
  Ti_CountryForm country;
  // Gives the rename cases a current name to collide with.
  country.MilitiaName = "Old";
  ScopedGlobal<Ti_CountryForm> countryScope{g_CountryForm, &country};
  Tk_ItemForm2 bag;
  ScopedGlobal<Tk_ItemForm2> bagScope{g_ItemForm2, &bag};
  Tok_itemchangeForm exchange;
  ScopedGlobal<Tok_itemchangeForm> exchangeScope{g_ItemChangeForm, &exchange};
  Tok_BankFormbak cabinet;
  ScopedGlobal<Tok_BankFormbak> cabinetScope{g_ok_BankFormbak, &cabinet};
  okB_MainForm pointShop;
  ScopedGlobal<okB_MainForm> pointScope{g_okB_MainForm, &pointShop};
  cPhone_Form coinShop;
  ScopedGlobal<cPhone_Form> coinScope{g_cPhone_Form, &coinShop};

  // The donated amount travels as four bytes, lowest first: 1000 = 3 * 256 + 232, so E8 03 00 00.
  // All the money may be given, but 1001 exceeds the role's 1000. A negative amount is answered
  // like text that is not a number.
  const std::vector<ModeCase> cases = {
      {"donation not a number", 6, 0, "12a", "", "", {}, {}, {mt::kEnterNumber}, {}},
      {"donation of all the money", 6, 0, "1000", "", "", {}, {B({37, 17, 0xE8, 3, 0, 0})}, {}, {}},
      {"donation below zero", 6, 0, "-5", "", "", {}, {}, {mt::kEnterNumber}, {}},
      {"donation above the money", 6, 0, "1001", "", "", {}, {}, {mt::kNotEnoughMoney}, {}},
      {"rename", 7, 1, "New", "0123456789", "0123456789", {},
       {B({11, 67, 3, 'N', 'e', 'w', 10, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})}, {},
       [&] {
         // A rename that goes out keeps the name for later use but wipes both secret words, ends
         // modality and switches OK to closing.
         EXPECT_EQ(prompt.EnteredName, "New");
         EXPECT_TRUE(prompt.IsSecretWordEmpty());
         EXPECT_EQ(prompt.SecretWordAgainField->GetText(), "");
         EXPECT_EQ(prompt.OkButton->Mode, Ti_ModalMenuForm::kCloseMode);
         EXPECT_FALSE(ui.handler.Modal);
       }},
      {"rename without a name", 7, 1, "", "abc", "abc", {}, {}, {mt::kEnterMilitiaName}, {}},
      {"rename to the same name", 7, 1, "Old", "abc", "abc", {}, {}, {mt::kNameMustDiffer}, {}},
      {"rename without a secret word", 7, 1, "New", "", "", {}, {}, {mt::kNoSecretWord}, {}},
      {"rename with different secret words", 7, 1, "New", "abc", "abd", {}, {}, {mt::kSecretWordsDiffer},
       [&] {
         // Differing words are both wiped so that they are typed afresh, and the prompt stays
         // modal and in push mode for the next try.
         EXPECT_TRUE(prompt.IsSecretWordEmpty());
         EXPECT_EQ(prompt.SecretWordAgainField->GetText(), "");
         EXPECT_EQ(prompt.OkButton->Mode, Ti_ModalMenuForm::kPushMode);
         EXPECT_TRUE(ui.handler.Modal);
       }},
      {"expel", 9, 0, "abc", "", "", [] { ExpelTargetId = 0x0102; },
       {B({104, 6, 2, 1, 3, 'a', 'b', 'c'})}, {},
       [&] {
         // The target 0x0102 went out low byte first as 2, 1, followed by the length and the text
         // of the secret order. Clearing the slot keeps a second press from repeating the request.
         EXPECT_EQ(ExpelTargetId, 0u);
         EXPECT_EQ(prompt.GetInputText(), "");  // the secret order is gone once sent
       }},
      {"expel without a target", 9, 0, "abc", "", "", {}, {}, {}, {}},
      {"expel without a secret order", 9, 0, "", "", "", [] { ExpelTargetId = 7; }, {}, {mt::kEnterSecretOrder},
       [] { EXPECT_EQ(ExpelTargetId, 7u); }},
      {"change head", 10, 0, "xy", "", "",
       [] {
         // The two ids go out lowest byte first, in two and four bytes. Here the secret order
         // follows without a length byte, unlike in the expel request.
         HeadFactionId = 5;
         HeadCandidateId = 0x01020304;
       },
       {B({104, 10, 2, 5, 0, 4, 3, 2, 1, 'x', 'y'})}, {},
       [] { EXPECT_EQ(HeadFactionId + HeadCandidateId, 0u); }},
      {"change head without a candidate", 10, 0, "xy", "", "", [] { HeadFactionId = 5; }, {}, {}, {}},
      {"historic battle", 11, 0, "", "", "",
       [] {
         // BattleIndex counts from 1, so 1 picks the only record. Its third, fourth and last
         // values are what the request carries.
         BattleList = {TBattleRecord{0, 0, 0x0B, 0x0A, 0, 0, 0, 0, 3}};
         BattleIndex = 1;
       },
       {B({103, 4, 2, 0x0B, 0x0A, 3})}, {}, [] { EXPECT_EQ(BattleIndex, 0); }},
      {"historic battle that is closed", 11, 0, "", "", "",
       [] {
         // The record is the chosen one, but its last value is 0, which marks the battle as closed
         // and stops the request.
         BattleList = {TBattleRecord{0, 0, 1, 0, 0, 0, 0, 0, 0}};
         BattleIndex = 1;
       },
       {}, {}, {}},
      {"historic battle past the list", 11, 0, "", "", "",
       [] {
         // Index 2 points past a list of one record. Nothing is sent, yet the index is cleared so
         // that the stale choice does not linger.
         BattleList = {TBattleRecord{0, 0, 1, 0, 0, 0, 0, 0, 3}};
         BattleIndex = 2;
       },
       {}, {}, [] { EXPECT_EQ(BattleIndex, 0); }},
      {"recall members", 16, 0, "", "", "", {}, {B({11, 73, 2})}, {}, {}},
      {"cabinet application", 20, 0, " ab12cd34 ", "", "", {}, {B({76, 1, 'A', 'B', '1', '2', 'C', 'D', '3', '4'})},
       {}, {}},
      {"cabinet application of seven", 20, 0, "ab12cd3", "", "", {}, {}, {mt::kPasswordEight}, {}},
      {"cabinet application with a sign", 20, 0, "ab12cd3!", "", "", {}, {}, {mt::kPasswordChars}, {}},
      {"cabinet store", 21, 0, "", "pass1234", "", {}, {B({76, 3, 'P', 'A', 'S', 'S', '1', '2', '3', '4'})}, {},
       [&] {
         // The password is kept as typed although it is sent in capitals. Storing and taking send
         // the same bytes; only CabinetState, 2 or 1, tells them apart afterwards.
         EXPECT_EQ(cabinet.Password, "pass1234");
         EXPECT_EQ(role.CabinetState, 2);
       }},
      {"cabinet take", 22, 0, "", "pass1234", "", {}, {B({76, 3, 'P', 'A', 'S', 'S', '1', '2', '3', '4'})}, {},
       [&] { EXPECT_EQ(role.CabinetState, 1); }},
      {"cabinet store of nine", 21, 0, "", "pass12345", "", {}, {}, {mt::kPasswordEight},
       [&] {
         // SetText lets nine characters in although the field's limit is 8, so the handler's own
         // length check is what refuses them. Neither the password nor the state changes.
         EXPECT_EQ(cabinet.Password, "");
         EXPECT_EQ(role.CabinetState, 0);
       }},
      {"steed PK", 24, 0, "", "", "", {}, {B({73, 4, 6})}, {}, {}},
      {"steed restore", 25, 0, "", "", "",
       [&] {
         // A level above 0 stands for having a steed. The chosen attribute, 3, is the last byte of
         // the request.
         role.Steed.level = 20;
         SRResetAttribute = 3;
         SRResetOpen = 1;
       },
       {B({73, 5, 1, 2, 3})}, {}, [] { EXPECT_EQ(SRResetOpen, 0); }},
      // The steed went away meanwhile: nothing is sent, and the pending reset ends all the same.
      {"steed restore without a steed", 25, 0, "", "", "",
       [&] {
         role.Steed.level = 0;
         SRResetAttribute = 3;
         SRResetOpen = 1;
       },
       {}, {mt::kNeedWarSteed}, [] { EXPECT_EQ(SRResetOpen, 0); }},
      {"virtual item", 26, 0, "", "", "",
       [] {
         // The row counts from 1: row 1 takes the first entry, whose 11 and 12 go out as two bytes
         // each, low byte first.
         PrizeTable.Entries = {{11, 12, 0, 0, 0}};
         ListBoardBuyRow = 1;
       },
       {B({37, 31, 11, 0, 12, 0})}, {}, {}},
      {"virtual item without a row", 26, 0, "", "", "", [] { PrizeTable.Entries = {{11, 12, 0, 0, 0}}; }, {}, {},
       {}},
      {"virtual item past the table", 26, 0, "", "", "",
       [] {
         // Row 2 lies past the single entry, so nothing is sent.
         PrizeTable.Entries = {{11, 12, 0, 0, 0}};
         ListBoardBuyRow = 2;
       },
       {}, {}, {}},
      {"item add", 27, 0, "", "", "", [&] { bag.ItemAddText = B({0x34, 0x12, 5, 6, 7}); },
       {B({19, 34, 0x34, 0x12, 5, 6, 7}), B({19, 7})}, {}, {}},
      {"item add with nothing prepared", 27, 0, "", "", "", [&] { bag.ItemAddText.clear(); }, {}, {}, {}},
      {"event exchange", 28, 0, "", "", "", [] { ListBoardExchangeRow = 4; }, {B({103, 9, 3, 4})}, {}, {}},
      {"event exchange without a row", 28, 0, "", "", "", {}, {}, {}, {}},
      {"point shop", 30, 0, "", "", "",
       [&] {
         // The cart is filled from entry 1. The third value is a quantity, sent as that many equal
         // requests: three for the first order and one for the second. The answer count starts
         // again from 0 for the new purchase.
         pointShop.OrderCount = 2;
         pointShop.Orders[1] = {1, 2, 3};
         pointShop.Orders[2] = {5, 6, 1};
         Shop_PurchaseAnswerCount = 9;
       },
       {B({37, 31, 1, 0, 2, 0}), B({37, 31, 1, 0, 2, 0}), B({37, 31, 1, 0, 2, 0}), B({37, 31, 5, 0, 6, 0})}, {},
       [] { EXPECT_EQ(Shop_PurchaseAnswerCount, 0); }},
      {"point shop with a count past the cart", 30, 0, "", "", "",
       [&] {
         // The form is shared by all cases, so the orders of the previous one are cleared first. A
         // count of 40 must not lead past the cart: entry 10 is still sent, and the empty entries
         // send nothing.
         pointShop.Orders.fill({});
         pointShop.Orders[10] = {7, 8, 1};
         pointShop.OrderCount = 40;
       },
       {B({37, 31, 7, 0, 8, 0})}, {}, {}},
      {"coin shop", 35, 0, "", "", "",
       [&] {
         // A quantity of 2 gives two equal requests, with 0x0102 low byte first, and a quantity of
         // 0 gives none.
         coinShop.OrderCount = 2;
         coinShop.Orders[1] = {0, 0x0102, 2};
         coinShop.Orders[2] = {0, 0x0304, 0};
       },
       {B({37, 36, 2, 2, 1, 0}), B({37, 36, 2, 2, 1, 0})}, {}, {}},
      {"item exchange", 32, 0, "", "", "",
       [&] {
         // ChosenEntry counts from 0 while the request counts from 1, so 2 is sent as 3.
         exchange.PackageItemId = 56410;
         exchange.ChosenEntry = 2;
       },
       {B({19, 37, 3})}, {}, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSlots();
    // ResetSlots covers neither the role's cabinet state, the cabinet's password nor the handler's
    // modality, so these are put back here.
    role.CabinetState = 0;
    cabinet.SetPassword({});
    ui.handler.SetModal(false, nullptr);
    if (c.setup) c.setup();
    prompt.Open("q", c.mode, c.value, {});
    // Typing stops at the field's limit, so longer text is set whole. This concerns the cabinet
    // application " ab12cd34 ": ten characters against a limit of 8, which the handler trims and
    // capitalises.
    if (c.input.size() > static_cast<std::size_t>(prompt.InputField->MaxLength))
      prompt.SetInputText(c.input);
    else
      Type(c.input);
    prompt.SecretWordField->SetText(c.secret);
    prompt.SecretWordAgainField->SetText(c.again);
    // Discards whatever the setup and the opening produced, so that the comparisons see the press
    // alone.
    link.Take();
    Lines();
    PressOk();
    EXPECT_EQ(link.Take(), c.sent);
    EXPECT_EQ(Lines(), c.lines);
    if (c.check) c.check();
    RunFrames(ui, 340);
    // Every own mode closes after the press, except a rename that asks for a correction.
    EXPECT_EQ(prompt.Visible, c.mode == 7 && !c.lines.empty()) << "visible after the press";
    // Hides a rename still waiting for its correction, so that the next case starts from a closed
    // prompt.
    prompt.SetVisible(false);
  }
}

TEST_F(ModalPromptTest, ClosingStepsRebindAndEndTheRequest) {
  // Cancel handlers of the own modes clear their slots and close.
  ExpelTargetId = 3;
  AllianceBusy = true;
  prompt.Open("q", 9, 0, {});
  PressCancel();
  EXPECT_EQ(ExpelTargetId, 0u);
  EXPECT_FALSE(AllianceBusy);
  // Both ids are set so that a cancel clearing just one of them would leave the sum above 0.
  HeadFactionId = HeadCandidateId = 4;
  prompt.Open("q", 10, 0, {});
  PressCancel();
  EXPECT_EQ(HeadFactionId + HeadCandidateId, 0u);
  BattleIndex = 2;
  prompt.Open("q", 11, 0, {});
  PressCancel();
  EXPECT_EQ(BattleIndex, 0);
  SRResetOpen = 1;
  prompt.Open("q", 25, 0, {});
  PressCancel();
  EXPECT_EQ(SRResetOpen, 0);
  // None of the four cancels tells the server anything; they just drop the pending request.
  EXPECT_TRUE(link.Take().empty());
  // The next generic request finds the default handlers bound.
  prompt.Open("q", 5, 0, {});
  Type("12");
  PressOk();
  // The default OK handler empties the input and sends nothing, so no handler of the earlier modes
  // is still bound.
  EXPECT_EQ(prompt.GetInputText(), "");
  EXPECT_TRUE(link.Take().empty());
}

TEST_F(ModalPromptTest, FusionCharmContinuesTheFusionWithOrWithoutTheBoostQuestion) {
  Tok_GemCountForm gems;
  ScopedGlobal<Tok_GemCountForm> gemsScope{g_GemCountForm, &gems};
  Twb_OKCancelForm ask;
  ui.handler.AddForm(&ask);
  ScopedGlobal<Twb_OKCancelForm> askScope{g_OKCancelForm, &ask};

  // Cancel declines the charm but does not stop the fusion: with no boost charm in the bag, the
  // gem count window opens at once.
  prompt.Open("q", 34, 0, {});
  PressCancel();
  EXPECT_EQ(FusionCharmFlags.ProtectionAccepted, 0);
  EXPECT_EQ(FusionCharmFlags.BoostOffered, 0);
  EXPECT_TRUE(gems.Visible);
  EXPECT_EQ(gems.FusionMode, 1);
  EXPECT_EQ(gems.PlayerName, "Own");
  EXPECT_FALSE(ask.Visible);

  // Closed again so that its visibility further down can be put down to the second run.
  gems.Close();
  // One slot holding a single item 56605 is enough for the boost question to be asked.
  role.Bag.assign(1, TBagSlotRec{});
  role.Bag[0].ItemId = 56605;
  role.Bag[0].Count = 1;
  prompt.Open("q", 34, 0, {});
  PressOk();
  EXPECT_EQ(FusionCharmFlags.ProtectionAccepted, 1);
  // The answer to the charm is recorded at once, but the gem window waits for the second question:
  // the boost has been offered and not yet accepted.
  EXPECT_EQ(FusionCharmFlags.BoostOffered, 1);
  EXPECT_EQ(FusionCharmFlags.BoostAccepted, 0);
  EXPECT_FALSE(gems.Visible);
  EXPECT_EQ(ask.Question, mt::kBoostCharmAsk);
  ask.YesButton->DoLeftButtonDown(0, 0, 0);
  // The answer takes effect after the pressed button's frames, so the flag and the gem window are
  // checked after them.
  RunFrames(ui, 340);
  EXPECT_EQ(FusionCharmFlags.BoostAccepted, 1);
  EXPECT_TRUE(gems.Visible);
}

// ---- Merge and alliance questions ----

TEST_F(ModalPromptTest, MergeQuestionAsksForTheSecretOrderThenAnswers) {
  // The third byte is the length of the name, which follows it.
  const std::string payload = B({1, 0, 2, 'A', 'B'});
  prompt.AskMerge(payload);
  EXPECT_TRUE(AllianceBusy);
  EXPECT_EQ(prompt.Mode, 3);
  EXPECT_EQ(prompt.CaptionLabel->Caption, std::string("<") + mt::kMergeCaption + ">");
  std::string expected = std::string("AB") + mt::kMergeText;
  // The text holds the name twice, once in front and once in place of the && mark. If the mark
  // were missing from the text, replace would throw here and the test would fail.
  expected.replace(expected.find("&&"), 2, "AB");
  EXPECT_EQ(prompt.Memo->WholeText, expected);
  EXPECT_EQ(prompt.OkButton->Mode, Ti_ModalMenuForm::kPushMode);

  PressOk();
  // The same prompt comes back in mode 5 for the second step, so visibility alone would not show
  // the change; the mode and the label do.
  RunFrames(ui, 340);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 5);
  EXPECT_EQ(prompt.MessageLabel->Caption, mt::kAskSecretOrder);
  Lines();
  PressOk();  // empty secret order
  EXPECT_EQ(Lines(), std::vector<std::string>{mt::kEnterSecretOrder});
  // An empty secret order gives a message but neither closes the prompt nor sends an answer, so
  // the player can still type one.
  RunFrames(ui, 340);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_TRUE(link.Take().empty());

  Type("code");
  PressOk();
  // The secret order is sent with its length, 4, in front. The prompt closes only after this
  // accepted input.
  EXPECT_EQ(link.Take(), std::vector<std::string>{B({104, 2, 2, 1, 4, 'c', 'o', 'd', 'e'})});
  RunFrames(ui, 340);
  EXPECT_FALSE(prompt.Visible);
}

TEST_F(ModalPromptTest, RefusingAQuestionEarlyOrLateSendsTheRefusal) {
  const std::string payload = B({2, 0, 1, 'Z'});
  prompt.AskAlliance(payload);
  EXPECT_EQ(prompt.CaptionLabel->Caption, std::string("<") + mt::kAllianceCaption + ">");
  // Refusing sends its answer at the press and frees the busy flag at once, before the prompt has
  // closed.
  PressCancel();
  EXPECT_EQ(link.Take(), std::vector<std::string>{B({104, 7, 3, 2})});
  EXPECT_FALSE(AllianceBusy);
  RunFrames(ui, 340);
  EXPECT_FALSE(prompt.Visible);

  prompt.AskMerge(payload);
  PressOk();
  RunFrames(ui, 340);
  PressCancel();  // at the secret-order step
  EXPECT_EQ(link.Take(), std::vector<std::string>{B({104, 2, 2, 2})});
  EXPECT_FALSE(AllianceBusy);
  // The question had put OK into push mode; refusing must undo that, or the next simple prompt
  // would not close on OK.
  EXPECT_EQ(prompt.OkButton->Mode, Ti_ModalMenuForm::kCloseMode);
  // OK is back on its default handler.
  prompt.Open("q", 5, 0, {});
  PressOk();
  EXPECT_TRUE(link.Take().empty());
}

TEST_F(ModalPromptTest, AQuestionWhoseNameRunsPastThePayloadIsRefused) {
  // The first payload ends before the length byte, the second announces five characters and holds
  // one. In both cases the reading fails before the busy flag is set or the prompt is shown.
  EXPECT_THROW(prompt.AskMerge(B({1, 0})), ReadError);
  EXPECT_THROW(prompt.AskMerge(B({1, 0, 5, 'A'})), ReadError);
  EXPECT_FALSE(AllianceBusy);
  EXPECT_FALSE(prompt.Visible);
}

TEST_F(ModalPromptTest, ClosingTheMountMenusHidesTheRestoreQuestionOnly) {
  prompt.Open("q", 25, 0, {});
  // The mode alone is not enough: without a restore in progress the open question stays.
  Ui_CloseMountMenus();  // no restore running
  EXPECT_TRUE(prompt.Visible);
  SRResetOpen = 1;
  Ui_CloseMountMenus();
  EXPECT_FALSE(prompt.Visible);
  EXPECT_EQ(SRResetOpen, 0);
  prompt.Open("q", 26, 0, {});
  // The reverse case: a restore is marked as running, but the prompt is being used for something
  // else. The mark is cleared and the prompt is left alone.
  SRResetOpen = 1;
  Ui_CloseMountMenus();
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(SRResetOpen, 0);
}

TEST_F(ModalPromptTest, GameStageCreatesTheSharedPromptOnce) {
  // The fixture's prompt is taken out of the global first. Otherwise the stage would find it there
  // and keep it, as the second entry below keeps the first one.
  ScopedGlobal<Ti_ModalMenuForm> none{g_ModalMenuForm, nullptr};
  ui.stage.PendingStage = Tcs_StageCtrl::kGame;
  ui.stage.EnterStage();
  Ti_ModalMenuForm* first = g_ModalMenuForm;
  ASSERT_NE(first, nullptr);
  EXPECT_GE(ui.handler.ZOrder.IndexOf(first), 0);
  EXPECT_FALSE(first->Visible);
  // Enters the same stage again; the pointer must not change, so anything already holding the
  // prompt stays valid.
  ui.stage.PendingStage = Tcs_StageCtrl::kGame;
  ui.stage.EnterStage();
  EXPECT_EQ(g_ModalMenuForm, first);
}

}  // namespace
}  // namespace qel::test
