#pragma once
// The text or number input box: a prompt and a one-line field whose answer goes to a callback.
// Asking while it is up replaces the prompt and the callback (the earlier one is never called).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/editor.h"
#include "ui/form.h"
#include "ui/modal_button.h"

namespace qel {

class Twb_TextInputForm : public Twb_Form {
 public:
  using NumberAnswer = std::function<void(bool ok, int number)>;
  using TextAnswer = std::function<void(bool ok, const std::string& text)>;
  using NumberExAnswer = std::function<void(bool ok, int number, std::intptr_t value)>;

  Twb_TextInputForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Digits-only field, empty.
  void AskNumber(const std::string& prompt, NumberAnswer callback);
  // Digits-only field holding the number.
  void AskNumberPreset(int number, const std::string& prompt, NumberAnswer callback);
  // Any characters, read back as a number; the caller's value comes back with the answer.
  void AskNumberEx(std::intptr_t value, const std::string& prompt, NumberExAnswer callback);
  // Any characters.
  void AskText(const std::string& prompt, TextAnswer callback);
  // Sets the field's alignment and input kind, empties it and lays it out; shows nothing.
  void Prepare(int inputKind, int alignment);

  // The field's text read as a decimal integer; -1 when it is not one or does not fit 32 bits.
  static int ReadNumber(const std::string& text);

  int LineChars = 24;
  std::string Prompt;
  std::uint16_t PromptTextColor = 2113;
  std::uint16_t PromptBackColor = 0;
  Twb_ModalButton* OkButton = nullptr;
  Twb_ModalButton* CancelButton = nullptr;
  NumberAnswer OnNumber;
  TextAnswer OnText;
  NumberExAnswer OnNumberEx;
  std::intptr_t CallerValue = 0;
  Twb_Editor* Field = nullptr;
  // The field's alignment (0 left); the field draws its text from the left in every case.
  int FieldAlignment = 0;

 private:
  void Ask(int inputKind, const std::string& prompt, const std::string& preset);
  void OkClick();
  void CancelClick();
};

// The input box of the whole run; nullptr until the game shell creates it.
inline Twb_TextInputForm* g_TextInputForm = nullptr;

}  // namespace qel
