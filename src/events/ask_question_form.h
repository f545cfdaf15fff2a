#pragma once
// The NPC quiz window: a number of multiple-choice questions drawn from the quiz file
// (dat\evta.dat), four answers in random order, fifteen seconds a question, counters of what is
// left and of right and wrong answers, a short animation after each answer, and at the end the
// event resumed with its success or failure key.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "events/npc_talk_form.h"
#include "ui/form.h"

namespace qel {

// One quiz record: the question and the four answers, the first the right one.
struct TQuizRecord {
  std::string question;
  std::array<std::string, 4> answers;
};

// The records of a quiz file's bytes (207 bytes each, the texts unscrambled), at most `limit` of
// them whatever the file holds.
std::vector<TQuizRecord> Quiz_ReadRecords(const std::uint8_t* data, std::size_t size, std::size_t limit);

class Tok_ask_question_Form : public Twb_Form {
 public:
  static constexpr int kRecordSize = 207;
  static constexpr int kMaxRecords = 571;
  static constexpr int kGeneralRecords = 476;
  static constexpr int kSixFirst = 476;
  static constexpr int kSixRecords = 67;
  static constexpr std::uint32_t kQuestionMs = 15000;
  static constexpr int kAnimSteps = 6;

  Tok_ask_question_Form();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Shows the window, modal; the first question comes with the first frame.
  void Open();
  // Prepares a quiz of the kind (2001 .. 2004) for an event: its size, keys and counters.
  void Prepare(std::int32_t kind, std::int32_t successKey, std::int32_t failureKey, std::int32_t eventNo,
               std::int32_t subject);
  void SelectAnswer(int n);
  // Scores the answer (0-based; -2 for none) and shows the next question.
  void NextQuestion(int answer);
  void LoadQuestions();
  void Close();
  void ReportPass();
  void ReportFail();
  void DrawTexts();
  void UpdateAnswerLabels();
  bool Animating() const { return rightShown || wrongShown; }
  bool SixQuestions() const { return questionCount == 6; }
  // True when the right count passes a quiz of the question count.
  static bool Passes(int questionCount, int rightCount);

  std::string path = "dat\\evta.dat";
  std::vector<TQuizRecord> records;
  std::vector<std::uint8_t> used;
  std::vector<std::string> questionLines;
  std::vector<std::string> answerLines;
  std::array<Tcsk_askLabel*, 6> labels{};
  int selection = -1;
  int questionCount = 15;
  int asked = 0;
  int rightCount = 0, wrongCount = 0;
  int current = 0;
  int rightPosition = 0;
  bool rightShown = false, wrongShown = false;
  int animStep = 0;
  std::uint32_t animTick = 0;
  std::uint32_t questionTime = 0;
  std::int32_t successKey = 0, failureKey = 0;
  std::int32_t eventNo = 0, subject = 0;
  std::string quizMasterName;

 private:
  template <typename T>
  friend struct FormPutBack;
  // The frame of the six-question master's figure.
  std::uint8_t figureFrame_ = 0, figureFrameCount_ = 0;
  // A record not yet asked among first..first + count - 1 (clipped to the records held); a used
  // one when every candidate was asked; -1 when there is none at all.
  int DrawRecord(int first, int count);
  void EndQuiz();
};

// The quiz window of the game stage; null outside it.
inline Tok_ask_question_Form* g_QuizForm = nullptr;

}  // namespace qel
