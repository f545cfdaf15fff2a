#pragma once
// The yes/no question: its callback gets the answer together with the value the caller attached
// (one integer, two integers or a text). Asking while it is up replaces the question, the kind and
// the callback (the earlier callback is never called).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"
#include "ui/modal_button.h"

namespace qel {

class Twb_OKCancelForm : public Twb_Form {
 public:
  using Answer = std::function<void(bool yes, int a)>;
  using Answer2 = std::function<void(bool yes, int a, int b)>;
  using AnswerText = std::function<void(bool yes, const std::string& text)>;

  Twb_OKCancelForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void Ask(int a, const std::string& question, Answer callback);
  void AskTwo(int a, int b, const std::string& question, Answer2 callback);
  void AskWithText(const std::string& text, const std::string& question, AnswerText callback);

  int LineChars = 24;
  std::string Question;
  std::uint16_t QuestionTextColor = 2113;
  std::uint16_t QuestionBackColor = 0;
  int A = 0;
  int B = 0;
  std::string TextValue;
  std::uint8_t Kind = 0;  // 0 text value, 1 one integer, 2 two integers
  Twb_ModalButton* YesButton = nullptr;
  Answer OnAnswer;
  Answer2 OnAnswer2;
  AnswerText OnAnswerText;
  Twb_ModalButton* NoButton = nullptr;

 private:
  void Show(std::uint8_t kind, const std::string& question);
  void Answered(bool yes);
};

// The yes/no question of the whole run; nullptr until the game shell creates it.
inline Twb_OKCancelForm* g_OKCancelForm = nullptr;

}  // namespace qel
