/*
 * Puts a GM's question to the player, sends back the typed answer and reports the verdict.
 * GmAsk_Receive acts on the first byte of a message: it stores a question and opens the box, shows
 * a verdict, or tells that the test has stopped. GmQuestionText lives outside the window, so the
 * box opened again after a wrong answer shows the same question.
 */
#include "options/input_form_ask.h"

#include "common/big5_text.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace gm_ask {
namespace {

constexpr const char* kWarnings[] = {
    "\xBD\xD0\xA6^\xB5\xAAGM\xB4\xA3\xA5X\xAA\xBA\xB0\xDD\xC3" "D\xA1" "A\xADY\xACO",        // 請回答GM提出的問題，若是
    "\xB5L\xAAk\xA6^\xB5\xAA\xA1" "A\xBD\xD0\xA5\xDF\xA7Y\xB3s\xB5\xB8GM\xA1" "A",          // 無法回答，請立即連絡GM，
    "\xA7_\xABhGM\xB1N\xB9\xEF\xB1z\xB0\xB5\xA5X\xB3" "B\xB8m\xA1I",                         // 否則GM將對您做出處置！
};
// 答對了，繼續遊戲
constexpr const char* kRight = "\xB5\xAA\xB9\xEF\xA4" "F\xA1" "A\xC4~\xC4\xF2\xB9" "C\xC0\xB8";
// 你答錯了，請再答一次，不知答案則請立即連絡GM，否則GM將對您做出處置
constexpr const char* kWrong =
    "\xA7" "A\xB5\xAA\xBF\xF9\xA4" "F\xA1" "A\xBD\xD0\xA6" "A\xB5\xAA\xA4@\xA6\xB8\xA1" "A\xA4\xA3\xAA\xBE\xB5\xAA\xAE"
    "\xD7\xABh\xBD\xD0\xA5\xDF\xA7Y\xB3s\xB5\xB8GM\xA1" "A\xA7_\xABhGM\xB1N\xB9\xEF\xB1z\xB0\xB5\xA5X\xB3" "B\xB8m";
// 停止測試，繼續遊戲
constexpr const char* kStopped = "\xB0\xB1\xA4\xEE\xB4\xFA\xB8\xD5\xA1" "A\xC4~\xC4\xF2\xB9" "C\xC0\xB8";
constexpr int kWarningTops[] = {31, 48, 65};
// One top for each question line; Update indexes this with the lines it gets, so kQuestionLines
// must not exceed three.
constexpr int kQuestionTops[] = {82, 99, 116};

void Notice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

void Line(int x, int y, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 20;
  // Allows 8 pixels a byte, thus 16 for a two-byte Big5 character, and 4 spare: 24 bytes give 196.
  a.maxWidth = 8 * static_cast<int>(text.size()) + 4;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

}  // namespace
}  // namespace gm_ask

TB_InputForm_ask::TB_InputForm_ask() {
  Left = 310;
  Top = 190;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("SmallForm2");
  Editor = new Twb_Editor(this);
  Editor->SetBounds(50, 134, 130, 22);
  Editor->PicId = Ui_FindPicId("409-06");
  Editor->CaretPicId = Ui_FindPicId("cb3");
  Editor->InsertOn = 1;
  Editor->BackgroundOffset = 0;
  Editor->OnEnter = [this] { Answer(); };
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(90, 157, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_Yes1");
  OkButton->OnClick = [this] { Answer(); };
}

TB_InputForm_ask::~TB_InputForm_ask() {
  if (g_InputForm_ask == this) g_InputForm_ask = nullptr;
}

TB_InputForm_ask& TB_InputForm_ask::Open() {
  return OwnedForm_OpenNew(OwnedForm_Holder<TB_InputForm_ask>(), g_InputForm_ask);
}

void TB_InputForm_ask::Answer() {
  const std::string text = Editor->GetText();
  // An empty answer sends nothing and leaves the box open.
  if (text.empty()) return;
  if (g_MsgSender) g_MsgSender->SendGmAnswer(text);
  OwnedForm_Close(OwnedForm_Holder<TB_InputForm_ask>(), this, g_InputForm_ask);
}

std::vector<std::string> TB_InputForm_ask::QuestionLines(const std::string& question) {
  std::vector<std::string> lines;
  std::string_view rest = question;
  // Text beyond kQuestionLines lines is dropped.
  while (!rest.empty() && static_cast<int>(lines.size()) < kQuestionLines) {
    std::size_t n = Big5_FitLength(rest, static_cast<long long>(kLineBytes));
    // A length of 0 would never shorten rest and would just add empty lines up to the limit.
    if (n == 0) break;
    lines.emplace_back(rest.substr(0, n));
    rest.remove_prefix(n);
  }
  return lines;
}

void TB_InputForm_ask::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Draws its own picture and updates its children instead of calling TB_Form::Update; the texts
  // come last, on top.
  Ui_DrawPic(PicId, Left, Top, true, 31);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  for (int i = 0; i < 3; ++i) gm_ask::Line(Left + 14, Top + gm_ask::kWarningTops[i], 0xF800, gm_ask::kWarnings[i]);
  const std::vector<std::string> lines = QuestionLines(GmQuestionText);
  for (std::size_t i = 0; i < lines.size(); ++i) gm_ask::Line(Left + 14, Top + gm_ask::kQuestionTops[i], 31, lines[i]);
}

void GmAsk_Receive(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1:
      GmQuestionText = std::move(payload);
      // A moved-from string has an unspecified value, so it is emptied explicitly for the caller.
      payload.clear();
      TB_InputForm_ask::Open();
      break;
    case 2: {
      const int verdict = Msg_ReadByte(payload);
      // Verdict 1 just gives a notice, 2 also asks again, and other values are ignored.
      if (verdict == 1) {
        gm_ask::Notice(gm_ask::kRight);
      } else if (verdict == 2) {
        gm_ask::Notice(gm_ask::kWrong);
        TB_InputForm_ask::Open();
      }
      break;
    }
    case 3:
      gm_ask::Notice(gm_ask::kStopped);
      break;
    default:
      break;
  }
}

void GmAsk_Free() { OwnedForm_Holder<TB_InputForm_ask>().Free(g_InputForm_ask); }

}  // namespace qel
