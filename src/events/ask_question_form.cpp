/*
 * Runs a timed multiple-choice quiz in a window and resumes an event with the success or failure
 * key according to the score. Prepare resets the counts and fixes the number of questions, and
 * Open shows the window and makes it modal. From then on Update drives each frame: Draw asks the
 * first question, steps the right or wrong animation and ends the quiz, while DrawTexts notices a
 * timeout. The start, clicks and timeouts all go through NextQuestion, which scores the question
 * before and draws the next. The quiz is over once asked exceeds questionCount and the animation
 * has finished.
 */
#include "events/ask_question_form.h"

#include <algorithm>
#include <fstream>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/settings.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "media/custom_dx_draw.h"
#include "platform/paths.h"
#include "render/mainrole.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/npc_readers.h"

namespace qel {

namespace {

constexpr std::uint16_t kFallbackFace = 40065;
// 孔明, the quiz master; 禮俗神童, the master of the six-question quiz.
constexpr const char* kQuizMaster = "\xA4\xD5\xA9\xFA";
constexpr const char* kSixMaster = "\xC2\xA7\xAB\x55\xAF\xAB\xB5\xA3";
// 剩  題 剩  秒 (questions and seconds left), 對  題 錯  題 (right and wrong).
constexpr const char* kLeftLine = "\xB3\xD1  \xC3\x44 \xB3\xD1  \xAC\xED";
constexpr const char* kScoreLine = "\xB9\xEF  \xC3\x44 \xBF\xF9  \xC3\x44";

// A length byte and up to `width` bytes at `offset` of a record, unscrambled.
std::string QuizField(const std::uint8_t* rec, int offset, int width) {
  // The key grows by one per byte, counted from the length byte. With key 0x4B a stored length
  // byte of 0x4E gives 5, and the first text byte is combined with 0x4C. The length is held to the
  // field's width so that a damaged record cannot run into the next field.
  const std::uint8_t key = GetSettings().quizTextKey;
  auto plain = [&](int k) { return static_cast<std::uint8_t>(rec[offset + k] ^ static_cast<std::uint8_t>(key + k)); };
  const int len = std::min<int>(plain(0), width);
  std::string out;
  for (int k = 1; k <= len; ++k) out += static_cast<char>(plain(k));
  return out;
}

std::string Centred(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.size() < 10) name = std::string((10 - name.size()) / 2, ' ') + name;
  return name;
}

std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? " " + s : s;
}

}  // namespace

std::vector<TQuizRecord> Quiz_ReadRecords(const std::uint8_t* data, std::size_t size, std::size_t limit) {
  std::vector<TQuizRecord> out;
  const std::size_t n = std::min(size / Tok_ask_question_Form::kRecordSize, limit);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* rec = data + i * Tok_ask_question_Form::kRecordSize;
    TQuizRecord r;
    r.question = QuizField(rec, 2, 120);
    // The question takes bytes 2 to 122 with its length byte, and the answers follow at 123, 144,
    // 165 and 186. The first answer is the right one, on which NextQuestion relies.
    for (int a = 0; a < 4; ++a) r.answers[static_cast<std::size_t>(a)] = QuizField(rec, 123 + 21 * a, 20);
    out.push_back(std::move(r));
  }
  return out;
}

Tok_ask_question_Form::Tok_ask_question_Form() {
  NpcTalk_SetUpWindow(*this, labels, [this](int number) { SelectAnswer(number); });
  quizMasterName = kQuizMaster;
  SetVisible(false);
}

void Tok_ask_question_Form::Prepare(std::int32_t kind, std::int32_t success, std::int32_t failure, std::int32_t event,
                                    std::int32_t subj) {
  // With asked at 0 NextQuestion scores nothing and loads the file, and the empty questionLines
  // below make the next Draw call it.
  asked = 0;
  for (Tcsk_askLabel* l : labels) {
    l->SetTextColor(kind == 2004 ? talk_layout::kDark : talk_layout::kWhite);
    l->Selected = false;
  }
  questionCount = kind == 2002 ? 20 : kind == 2003 ? 25 : kind == 2004 ? 6 : 15;
  rightCount = wrongCount = 0;
  successKey = success;
  failureKey = failure;
  eventNo = event;
  subject = subj;
  questionLines.clear();
  answerLines.clear();
  selection = -1;
}

void Tok_ask_question_Form::Open() {
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
    g_MenuHandler->UnqueueShow(this);
  } else {
    SetVisible(true);
  }
  if (Visible && g_MenuHandler) g_MenuHandler->SetModal(true, this);
}

void Tok_ask_question_Form::LoadQuestions() {
  if (!File_Exists(path)) File_WriteAtomic(path, "");
  // Only as many records as the store holds are read, whatever the file's size.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kMaxRecords) * kRecordSize);
  std::ifstream in(Path_Resolve(path), std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read sets the stream's fail state, so gcount tells how much arrived. A file that did
  // not open gives no records, and NextQuestion then fails the quiz.
  const auto got = static_cast<std::size_t>(in ? bytes.size() : in.gcount());
  records = Quiz_ReadRecords(bytes.data(), got, kMaxRecords);
  used.assign(records.size() + 1, 0);
  animStep = 0;
}

int Tok_ask_question_Form::DrawRecord(int first, int count) {
  const int held = static_cast<int>(records.size());
  if (first >= held) first = 0, count = held;  // the range lies beyond the file: any record
  count = std::min(count, held - first);
  if (count <= 0) return -1;
  int pick = first + static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(count)));
  // Repeats are accepted when the file is small: with 15 questions, 24 records may repeat, while
  // 25 or more are checked against used.
  if (held < questionCount + 10) return pick;
  // Another record while this one was asked, as long as the range holds one not yet asked.
  int free = 0;
  for (int i = first; i < first + count; ++i) free += used[static_cast<std::size_t>(i)] ? 0 : 1;
  while (free > 0 && used[static_cast<std::size_t>(pick)])
    pick = SixQuestions() ? first + static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(count)))
                          : static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(held)));
  return pick;
}

void Tok_ask_question_Form::NextQuestion(int answer) {
  if (asked > 0) {
    // answer counts from 0 and rightPosition from 1. A timeout passes -2, which becomes -1 and
    // matches no position, so it counts as wrong.
    const bool right = answer + 1 == rightPosition;
    (right ? rightCount : wrongCount) += 1;
    rightShown = right;
    wrongShown = !right;
  } else {
    LoadQuestions();
    GameRandom::Randomize();
    rightShown = wrongShown = false;
  }
  animStep = 0;
  animTick = GameClock::Now() / 300;
  ++asked;
  questionLines.clear();
  answerLines.clear();
  selection = -1;
  for (Tcsk_askLabel* l : labels) l->Selected = false;
  // After the last answer no record is drawn: none would be asked, and a draw would only mark a
  // record used. The window waits for the answer's animation and then ends the quiz.
  if (asked > questionCount) return;
  current = SixQuestions() ? DrawRecord(kSixFirst, kSixRecords) : DrawRecord(0, kGeneralRecords);
  if (current < 0) {
    // No question to ask: the quiz ends at once, failed.
    asked = questionCount + 1;
    // A score of zero fails each of the quiz lengths Prepare can set, whatever was answered
    // before.
    rightCount = 0;
    return;
  }
  used[static_cast<std::size_t>(current)] = 1;
  const TQuizRecord& rec = records[static_cast<std::size_t>(current)];
  std::string rest = rec.question;
  while (!rest.empty() && questionLines.size() < 6) {
    const int cut = Tok_eventManager::FitLength(rest, talk_layout::kRowBytes);
    // A cut of 0 takes the whole rest as the last row; text beyond six rows is not shown.
    const std::size_t n = cut == 0 ? rest.size() : static_cast<std::size_t>(cut);
    questionLines.push_back(rest.substr(0, n));
    rest.erase(0, std::max<std::size_t>(n, 1));
  }
  // Draw takes an empty list as a question still to be asked, so a blank question needs a row, or
  // each frame would count one more wrong answer.
  if (questionLines.empty()) questionLines.push_back(" ");
  // Shuffles the answers by giving each a number from 0 to 49 and listing them in rising order,
  // ties in record order. The numbers 30, 7, 7, 41 list the answers as second, third, first,
  // fourth, which puts the right one at position 3.
  std::array<std::uint32_t, 4> r{};
  for (std::uint32_t& v : r) v = GameRandom::Below(50);
  for (std::uint32_t j = 0; j < 50; ++j)
    for (int a = 0; a < 4; ++a) {
      if (r[static_cast<std::size_t>(a)] != j) continue;
      std::string shown = rec.answers[static_cast<std::size_t>(a)];
      if (shown.size() < talk_layout::kRowBytes) shown.resize(talk_layout::kRowBytes, ' ');
      answerLines.push_back(shown);
      if (a == 0) rightPosition = static_cast<int>(answerLines.size());
    }
  questionTime = GameClock::Now();
}

void Tok_ask_question_Form::SelectAnswer(int n) {
  if (Animating() || n < 1 || n > 6) return;
  for (Tcsk_askLabel* l : labels) l->Selected = l->Number == n;
  selection = n - 1;
  NextQuestion(selection);
}

// Prepare sets only the four counts listed here; another count allows three wrong answers, so 10
// questions would need 7 right.
bool Tok_ask_question_Form::Passes(int count, int right) {
  switch (count) {
    case 6: return right >= 3;
    case 15: return right >= 12;
    case 20: return right >= 16;
    case 25: return right >= 20;
    default: return count - right <= 3;
  }
}

void Tok_ask_question_Form::Close() {
  if (g_MenuHandler) {
    if (g_MenuHandler->ModalWindow == this) g_MenuHandler->SetModal(false, nullptr);
    g_MenuHandler->QueueHide(this);
  }
}

void Tok_ask_question_Form::ReportPass() {
  if (g_EventManager) g_EventManager->ResumeEvent(eventNo, successKey, subject, 3);
}

void Tok_ask_question_Form::ReportFail() {
  if (g_EventManager) g_EventManager->ResumeEvent(eventNo, failureKey, subject, 3);
}

void Tok_ask_question_Form::EndQuiz() {
  questionLines.clear();
  answerLines.clear();
  selection = -1;
  for (Tcsk_askLabel* l : labels) l->Selected = false;
  SetVisible(false);
  // The window is hidden and its modal hold released before the event resumes. The score stays
  // untouched until then because Passes reads it.
  Close();
  if (Passes(questionCount, rightCount)) ReportPass();
  else ReportFail();
}

void Tok_ask_question_Form::Draw() {
  // The first frame starts the quiz. After the last answer the lists stay empty until the quiz
  // ends; asking again there would count one more wrong answer.
  if (questionLines.empty() && asked <= questionCount) NextQuestion(-2);
  Ui_DrawPic(Ui_FindPicId(SixQuestions() ? "marry02" : "twotkf"), Left + 8, Top - 2, true, talk_layout::kKey);
  const Tok_eventManager* em = g_EventManager;
  const std::int32_t npc = em ? em->npcSubject : 0;
  if (SixQuestions()) {
    Ui_DrawPic(Ui_FindPicId("talkha1"), Left + 26, Top + 16, true, talk_layout::kKey);
    const std::int32_t figure = npc != 0 ? Evt_RowField(npc, 2) : 0;
    if (figure > 0 && g_Mainrole && g_DXDraw) {
      try {
        g_Mainrole->DrawSpriteToSurface(Left + 75, Top + 118, this, figure, kSpriteStandAction, 0, figureFrame_, figureFrameCount_,
                                        g_DXDraw->Surface(), TRect{}, 0, 0, 0);
      } catch (const std::exception&) {
        // A master without its sprite leaves the quiz running.
      }
    }
  } else {
    Ui_DrawPic(Ui_FindPicId("talkha3"), Left + 26, Top + 28, true, talk_layout::kKey);
    const std::int32_t face = em && em->dialogueEventId == talk_layout::kGeneralEvent ? em->generalFigure : Evt_RowField(npc, 3);
    if (!DrawSurfacePicture(Left + 38, Top + 36, static_cast<std::uint16_t>(face)))
      DrawSurfacePicture(Left + 38, Top + 36, kFallbackFace);
  }
  const std::uint32_t tick = GameClock::Now() / 300;
  // A step lasts one 300 ms tick, and a frame that comes several ticks late still advances by one
  // step only.
  if (tick != animTick) {
    animTick = tick;
    if (Animating()) ++animStep;
  }
  // NextQuestion sets at most one of the two flags. The pictures start at chnl143 for right and
  // chnl198 for wrong, and reaching kAnimSteps clears the flag, so the end check below can pass in
  // the same frame.
  for (auto [shown, first] : {std::pair{&rightShown, 143}, {&wrongShown, 198}}) {
    if (!*shown) continue;
    if (animStep < kAnimSteps) {
      Ui_DrawPic(Ui_FindPicId("chnl" + std::to_string(first + animStep)), Left + 36, Top + 220, true, talk_layout::kKey);
    } else {
      animStep = 0;
      *shown = false;
    }
  }
  if (!Animating() && asked > questionCount) EndQuiz();
}

void Tok_ask_question_Form::DrawTexts() {
  const std::uint16_t colour = SixQuestions() ? talk_layout::kDark : talk_layout::kWhite;
  if (!Animating())
    for (std::size_t i = 0; i < questionLines.size(); ++i) NpcTalk_Text(Left + 143, Top + 29 + 21 * static_cast<int>(i), colour, questionLines[i]);
  const Tok_eventManager* em = g_EventManager;
  std::string name = SixQuestions() ? kSixMaster : em && em->dialogueEventId == talk_layout::kGeneralEvent ? em->generalName : quizMasterName;
  name = Centred(name);
  std::string trimmed = name;
  trimmed.erase(0, trimmed.find_first_not_of(' ') == std::string::npos ? trimmed.size() : trimmed.find_first_not_of(' '));
  // Centred pads by whole spaces, so names of five and six bytes both get two; the 4 pixels stand
  // in for the half space an odd length loses.
  NpcTalk_Text(Left + 35 + (trimmed.size() % 2 == 1 ? 4 : 0), Top + (SixQuestions() ? 136 : 126), talk_layout::kDark, name);
  // Only a question still asked runs out of time: the pause after the last answer is not a
  // question and counts nothing.
  if (!Animating() && asked <= questionCount && GameClock::Now() - questionTime > kQuestionMs - 1) NextQuestion(-2);
  const int seconds = static_cast<int>((GameClock::Now() - questionTime) / 1000);
  NpcTalk_Text(Left + 25, Top + 165, talk_layout::kYellow, kLeftLine);
  NpcTalk_Text(Left + 25, Top + 185, talk_layout::kYellow, kScoreLine);
  // The question on screen counts as left: the first of 15 shows 15, and after the last answer
  // asked is 16 and the line shows 0.
  NpcTalk_Text(Left + 41, Top + 165, talk_layout::kRed, TwoDigits(std::max(0, questionCount - asked + 1)));
  NpcTalk_Text(Left + 95, Top + 165, talk_layout::kRed, TwoDigits(std::max(0, 15 - seconds)));
  NpcTalk_Text(Left + 41, Top + 185, talk_layout::kRed, TwoDigits(rightCount));
  NpcTalk_Text(Left + 95, Top + 185, talk_layout::kRed, TwoDigits(wrongCount));
}

void Tok_ask_question_Form::UpdateAnswerLabels() {
  for (int n = 1; n <= 6; ++n) {
    Tcsk_askLabel* l = labels[static_cast<std::size_t>(n - 1)];
    const bool shown = n <= static_cast<int>(answerLines.size());
    if (shown) l->SetCaption(answerLines[static_cast<std::size_t>(n - 1)]);
    if (l->Visible != shown) l->SetVisible(shown);
  }
}

void Tok_ask_question_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // Draw may have ended the quiz and hidden the window, and then nothing more of it is drawn or
  // updated.
  if (!Visible) return;
  DrawTexts();
  if (Animating()) return;
  UpdateAnswerLabels();
  // The offsets undo the Left + 8, Top - 2 at which Draw places the picture, so both must change
  // together. Transparent pixels do not claim the mouse.
  if (MouseInside(handler) &&
      Ui_IsOpaqueAt(Ui_FindPicId(SixQuestions() ? "marry02" : "twotkf"), handler.MouseX - Left - 8, handler.MouseY - Top + 2, talk_layout::kKey))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
