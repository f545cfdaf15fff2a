#pragma once
// The GM question window: a test question a game master puts to the player, the warning that a
// player who cannot answer must contact a GM, and a box for the answer. It cannot be closed
// without answering; a wrong answer opens it again with the same question.
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_Editor;

class TB_InputForm_ask : public Twb_Form {
 public:
  static constexpr std::size_t kLineBytes = 24;
  static constexpr int kQuestionLines = 3;

  TB_InputForm_ask();
  ~TB_InputForm_ask() override;

  // Frees an open window and opens a new one with an empty box; the box is not focused.
  static TB_InputForm_ask& Open();
  // OK or Enter: an empty box does nothing; else the answer as typed goes out and the window goes.
  void Answer();
  // The question cut into the lines the window shows (at most three of at most 24 bytes).
  static std::vector<std::string> QuestionLines(const std::string& question);

  void Update(Twb_MenuHandler& handler) override;

  Twb_Editor* Editor = nullptr;
  Twb_Button* OkButton = nullptr;
};

inline TB_InputForm_ask* g_InputForm_ask = nullptr;
// The last question received; kept for the whole run.
inline std::string GmQuestionText;

// Code 105 sub-code 3: 1 = a question (the rest of the message), 2 then 1 = right, 2 then 2 =
// wrong (the question again), 3 = the test is over.
void GmAsk_Receive(std::string& payload);
// Frees the window at the end of the game stage.
void GmAsk_Free();

}  // namespace qel
