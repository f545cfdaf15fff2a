#include "panels/running_form.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tk_RunningForm* g_RunningForm = nullptr;

namespace {

constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kYellow = 0xFFE0;
constexpr std::uint16_t kBlue = 31;

// The shown part of a text at a reveal position: the cut that keeps characters whole, the whole
// text when no cut is needed, nothing at position 1 when the first character has two bytes.
std::string RevealedPart(const std::string& text, int position) {
  int keep = Tk_RunningForm::Big5FitLength(text, position);
  if (keep > 0) return text.substr(0, static_cast<std::size_t>(keep));
  if (position == 1) return {};
  return text;
}

// Whether two texts read the same once each is padded with spaces (or cut) to the line's width, as
// Padded makes them, without making the two padded copies.
bool SamePadded(std::string_view a, std::string_view b, std::size_t width) {
  a = a.substr(0, std::min(a.size(), width));
  b = b.substr(0, std::min(b.size(), width));
  if (a.size() > b.size()) std::swap(a, b);
  return b.substr(0, a.size()) == a && b.find_first_not_of(' ', a.size()) == std::string_view::npos;
}

}  // namespace

Tk_RunningForm::Tk_RunningForm() {
  SetBorder(0);
  Left = 470;
  Top = 448;
  SetWidth(360);
  SetHeight(32);
  YesButton = new Twb_Button(this);
  NoButton = new Twb_Button(this);
  YesButton->OnClick = [this] { YesClick(); };
  NoButton->OnClick = [this] { NoClick(); };
  PlaceSmallButtons(Width - 52, Width - 27);
  YesButton->Visible = false;
  NoButton->Visible = false;
  boxPic_ = Ui_FindPicId("ynsform");
  runManPic_ = Ui_FindPicId("RunMan");
  SetFontSize(0);
}

void Tk_RunningForm::SetFontSize(int size) {
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(size, m)) return;
  CharWidth = m.charWidth;
  LineHeight = m.lineHeight;
}

int Tk_RunningForm::Big5FitLength(std::string_view text, int n) {
  if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) return 0;
  int i = 0;
  while (i < n) {
    if (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) > 127) {
      if (i + 1 >= n) return n - 1;  // byte n would be the second half of this character
      i += 2;
    } else {
      ++i;
    }
  }
  return n;
}

std::vector<std::string> Tk_RunningForm::Big5IndentedLines(std::string text, int n) {
  std::vector<std::string> lines;
  while (static_cast<int>(text.size()) > n) {
    // A word, a number or a closing mark is not split from what it belongs to where the line
    // offers an earlier place; the spaces such a break falls on are left out.
    const auto fit = static_cast<std::size_t>(Big5FitLength(text, n));
    const std::size_t cut = Big5_LineEnd(text, fit);
    lines.push_back(text.substr(0, cut));
    text = "    " + text.substr(cut + (cut < fit ? Big5_SpacesAt(text, cut) : 0));
  }
  lines.push_back(std::move(text));
  return lines;
}

std::string Tk_RunningForm::Padded(const TPromptLine& line) {
  std::string padded = line.Text;
  padded.resize(kPaddedBytes, ' ');
  return padded;
}

void Tk_RunningForm::ShowMessage(std::string_view text, int kind) {
  if (text.empty()) return;
  // Callers keep their texts within 36 bytes; a longer one is cut, never through a character.
  int keep = Big5FitLength(text, static_cast<int>(kMessageBytes));
  if (keep > 0) text = text.substr(0, static_cast<std::size_t>(keep));
  TPromptLine line{std::string(text), static_cast<std::uint16_t>(text.size()), GameClock::Now(),
                   static_cast<std::uint16_t>(kind)};
  if (!Lines.empty() && kind == 0) {
    if (SamePadded(line.Text, Lines.back().Text, static_cast<std::size_t>(kPaddedBytes)) || Lines.size() >= kMaxItems - 1) return;
  }
  if (g_MenuHandler) {
    // Raising the line must not take the caret away from a text being typed.
    Twb_GrBasic* typing = g_MenuHandler->FocusedControl;
    if (!dynamic_cast<Twb_Editor*>(typing) && !dynamic_cast<Ti_Memo*>(typing)) typing = nullptr;
    g_MenuHandler->SetFocus(this, true);
    if (typing) g_MenuHandler->SetFocus(typing, false);
  }
  if (Lines.size() >= kMaxItems) return;
  Lines.push_back(std::move(line));
}

void Tk_RunningForm::PlaceSmallButtons(int yesX, int noX) {
  YesButton->SetBounds(yesX, -21, 25, 20);
  NoButton->SetBounds(noX, -21, 25, 20);
  YesButton->SetPictureId(Ui_FindPicId("Btn_yes5"));
  NoButton->SetPictureId(Ui_FindPicId("Btn_no5"));
  YesButton->PixelHitTest = NoButton->PixelHitTest = 1;
}

bool Tk_RunningForm::CanQueueQuestion(std::string_view question) {
  if (!Questions.empty() && (question == Questions.back().Question || Questions.size() >= kMaxItems - 1))
    return false;
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  return Questions.size() < kMaxItems;
}

void Tk_RunningForm::AskWithText(std::string_view question, std::string_view payload, TK_TextAnswer answer,
                                 int style) {
  ButtonStyle = static_cast<std::uint8_t>(style);
  if (style == 0) {
    PlaceSmallButtons(Width - 92, Width - 67);
  } else if (style == 1) {
    bool simplified = Locale_IsSimplifiedChinese();
    YesButton->SetBounds(Width - 220, -21, 59, 21);
    NoButton->SetBounds(Width - 155, -21, 59, 21);
    YesButton->SetPictureId(Ui_FindPicId(simplified ? "lisbt4s" : "lisbt4"));
    NoButton->SetPictureId(Ui_FindPicId(simplified ? "lisbt3s" : "lisbt3"));
    YesButton->PixelHitTest = NoButton->PixelHitTest = 0;
  }
  if (!CanQueueQuestion(question)) return;
  TK_AMessage q;
  q.Question = std::string(question);
  q.PayloadKind = 0;
  q.Text = std::string(payload);
  q.OnText = std::move(answer);
  q.Stamp = GameClock::Now();
  Questions.push_back(std::move(q));
}

bool Tk_RunningForm::AskWithValue(std::string_view question, std::int32_t payload, TK_ValueAnswer answer,
                                  int style) {
  // The wide style only widens the box here; the buttons stay where they are.
  ButtonStyle = static_cast<std::uint8_t>(style);
  if (style == 0) PlaceSmallButtons(Width - 92, Width - 67);
  if (!CanQueueQuestion(question)) return false;
  TK_AMessage q;
  q.Question = std::string(question);
  q.PayloadKind = 1;
  q.Value = payload;
  q.OnValue = std::move(answer);
  q.Stamp = GameClock::Now();
  Questions.push_back(std::move(q));
  return true;
}

void Tk_RunningForm::CloseQuestions(int mode) {
  if (mode == 1) {
    if (Questions.empty()) return;
    Questions.pop_front();
    if (!Questions.empty()) Questions.front().Stamp = GameClock::Now() - 10000;
    questionReveal_ = 0;
    return;
  }
  if (mode != 2) return;
  // A callback may queue a new question; it waits behind the ones answered here.
  std::deque<TK_AMessage> waiting;
  waiting.swap(Questions);
  for (TK_AMessage& q : waiting) {
    if (q.PayloadKind == 0) {
      if (q.OnText) q.OnText(false, q.Text);
    } else if (q.OnValue) {
      q.OnValue(false, q.Value);
    }
  }
  questionReveal_ = 0;
}

void Tk_RunningForm::Answer(bool yes) {
  if (Questions.empty()) return;
  // The record leaves the queue before its callback runs, so the callback may queue questions.
  TK_AMessage q = std::move(Questions.front());
  Questions.pop_front();
  if (!Questions.empty()) Questions.front().Stamp = GameClock::Now() - 10000;
  questionReveal_ = 0;
  if (q.PayloadKind == 0) {
    if (q.OnText) q.OnText(yes, q.Text);
  } else if (q.OnValue) {
    q.OnValue(yes, q.Value);
  }
}

void Tk_RunningForm::YesClick() { Answer(true); }
void Tk_RunningForm::NoClick() { Answer(false); }

void Tk_RunningForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (Questions.empty()) return;
  YesButton->Visible = NoButton->Visible = true;
  UpdateChildren(handler);
}

void Tk_RunningForm::Draw() {
  Top = (g_GameSets && g_GameSets->Byte(Tcs_GameSets::kFullView) != 0) ? 560 : 450;
  std::uint32_t now = GameClock::Now();
  if (!Lines.empty()) DrawLines(now);
  if (!Questions.empty()) DrawQuestions(now);
}

void Tk_RunningForm::DrawLines(std::uint32_t now) {
  int count = static_cast<int>(Lines.size());
  std::string first = Padded(Lines.front());
  bool step = now - stepStamp_ >= kStepMs;
  if (step) {
    reveal_ += Lines.front().Kind == 1 ? 1 : count;
    stepStamp_ = now;
  }
  shown_ = RevealedPart(first, reveal_);
  if (reveal_ >= kPaddedBytes && count > 1) {
    blink_ = false;
    blinkStamp_ = 0;
    if (step) reveal2_ += Lines.front().Kind == 1 ? 1 : count;
    if (Lines[1].Kind == 1) Lines.front().Kind = 1;
    std::string second = Padded(Lines[1]);
    int c = Big5FitLength(first, reveal2_);
    int d = Big5FitLength(second, reveal2_);
    if (c == 0) c = kPaddedBytes;
    if (d == 0) d = kPaddedBytes;
    shown_ = first.substr(static_cast<std::size_t>(c)) + second.substr(0, static_cast<std::size_t>(d));
    if (reveal2_ >= kPaddedBytes) {
      Lines.pop_front();
      Lines.front().Kind = 0;
      Lines.front().Stamp = now;
      reveal2_ = 0;
    }
    reveal_ = kPaddedBytes;
  } else if (reveal_ > static_cast<int>(Lines.front().Length)) {
    reveal_ = kPaddedBytes;
    if (now - blinkStamp_ > kBlinkMs) {
      blink_ = !blink_;
      blinkStamp_ = now;
    }
  }
  if (reveal_ != 0) {
    Ui_TextArgs a;
    // Right-aligned so that the text ends at x + kTextEnd, by its width in the outlined font it is drawn
    // in (a byte takes the character width and one pixel more): counted at the character width, a
    // full line would end 38 pixels further right, past the screen's edge while the next line rolls in.
    a.x = Left + kTextEnd - Ui_TextWidth(0, shown_, 1);
    a.y = Top;
    a.keyed = true;
    a.lineStep = LineHeight;
    a.maxWidth = Width;
    a.textColor = blink_ ? kRed : kYellow;
    a.style = 1;
    Ui_TextOut(0, a, shown_);
  }
  if (Lines.size() == 1 && now - Lines.front().Stamp >= kLineMs && reveal_ >= kPaddedBytes) {
    Lines.clear();
    reveal_ = 0;
    blink_ = false;
    blinkStamp_ = 0;
    shown_.clear();
  }
}

void Tk_RunningForm::DrawQuestions(std::uint32_t now) {
  const std::string& text = Questions.front().Question;
  ++questionReveal_;
  if (questionReveal_ > static_cast<int>(text.size())) questionReveal_ = static_cast<int>(text.size());
  shownQuestion_ = RevealedPart(text, questionReveal_);
  if (now - questionBlinkStamp_ > kBlinkMs) {
    questionBlink_ = !questionBlink_;
    questionBlinkStamp_ = now;
  }
  int w = static_cast<int>(shownQuestion_.size()) * CharWidth;
  int extra = ButtonStyle == 1 ? 122 : 52;
  int x = Left + kTextEnd - w - extra - 40;
  int y = Top - 24;
  Ui_DrawPicRect(boxPic_, x - 4, y, Twb_Rect{0, 0, w + extra, 26}, true, 31);
  Ui_DrawPicRect(boxPic_, x - 4 + w + 52 + 70 * ButtonStyle, y, Twb_Rect{296, 0, 302, 26}, true, 31);
  int frame = questionReveal_ % 6;
  Ui_DrawPicRect(runManPic_, x - 30, y, Twb_Rect{frame * 32, 0, frame * 32 + 32, 32}, true, 31);
  Ui_TextArgs a;
  a.x = x;
  a.y = Top - 18;
  a.keyed = true;
  a.lineStep = LineHeight;
  a.maxWidth = Width;
  a.textColor = questionBlink_ ? kRed : kBlue;
  Ui_TextOut(0, a, shownQuestion_);
  if (now - Questions.front().Stamp >= kQuestionMs) {
    CloseQuestions(2);
    questionReveal_ = 0;
  }
}

}  // namespace qel
