/*
 * Runs one modal dialog for several kinds of question. Each asking method stores its callback,
 * then Ask resets the field, focuses it and makes the box modal. The input kind kept in the field
 * (0 text, 1 number, 2 number with a caller's value) later tells OkClick and CancelClick which
 * callback to use. Both give up the modal state before they call back, so a callback may ask the
 * next question at once.
 */
#include "ui/text_input_form.h"

#include <charconv>

#include "charset/cv_code.h"
#include "ui/dialog_layout.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_TextInputForm::Twb_TextInputForm() {
  Ui_SetupDialogFrame(*this, "SmallForm2");
  auto buttons = Ui_MakeAnswerButtons(*this, [this] { OkClick(); }, [this] { CancelClick(); });
  OkButton = buttons.yes;
  CancelButton = buttons.no;
  Field = new Twb_Editor(this);
  Field->PicId = Ui_FindPicId("EditField");
  Field->CaretPicId = Ui_FindPicId("cb3");
  Field->TextColor = 0xFFFF;
  Field->BackgroundOffset = 2;
  Field->SetMaxLength(16);
  Field->SetBounds(29, 107, 152, 22);
  // Enter goes through the button's own press handling rather than straight to OkClick.
  Field->OnEnter = [this] { OkButton->DoLeftButtonDown(0, 0, 0); };
}

int Twb_TextInputForm::ReadNumber(const std::string& text) {
  std::string_view s(text);
  // std::from_chars takes no leading plus sign, so it is removed here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return -1;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // The whole text must be used up: "12" gives 12, but "12a" stops at the letter and gives -1. A
  // typed "-1" looks the same as a failure.
  if (ec != std::errc() || end != s.data() + s.size()) return -1;
  return value;
}

void Twb_TextInputForm::Prepare(int inputKind, int alignment) {
  FieldAlignment = alignment;
  Field->SetInputKind(inputKind);
  Field->Clear();
}

// Field set up (the preset number, when given, goes in), shown focused and modal, prompt placed.
void Twb_TextInputForm::Ask(int inputKind, const std::string& prompt, const std::string& preset) {
  // Must come before the preset is put in, since Prepare clears the field.
  Prepare(inputKind, 0);
  if (!preset.empty()) Field->SetText(preset);
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(Field, true);
    g_MenuHandler->SetModal(true, this);
  }
  Prompt = prompt;
  Ui_SetDialogTextOrigin(*this, static_cast<int>(prompt.size()), 16, 32);
  OkButton->State = 0;
}

void Twb_TextInputForm::AskNumber(const std::string& prompt, NumberAnswer callback) {
  OnNumber = std::move(callback);
  Ask(1, prompt, {});
}

void Twb_TextInputForm::AskNumberPreset(int number, const std::string& prompt, NumberAnswer callback) {
  OnNumber = std::move(callback);
  Ask(1, prompt, std::to_string(number));
}

void Twb_TextInputForm::AskNumberEx(std::intptr_t value, const std::string& prompt, NumberExAnswer callback) {
  OnNumberEx = std::move(callback);
  CallerValue = value;
  Ask(2, prompt, {});
}

void Twb_TextInputForm::AskText(const std::string& prompt, TextAnswer callback) {
  OnText = std::move(callback);
  Ask(0, prompt, {});
}

// Runs at the press of OK; the modal button hides the box 300 ms later.
void Twb_TextInputForm::OkClick() {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  const std::string& raw = Field->GetText();
  switch (Field->InputKind) {
    case 1:
      if (raw.empty()) return CancelClick();
      // The callback is copied before it runs, because it may ask again and so replace OnNumber
      // while it is still executing.
      if (auto cb = OnNumber) cb(true, ReadNumber(raw));
      break;
    case 2:
      if (raw.empty()) return CancelClick();
      if (auto cb = OnNumberEx) cb(true, ReadNumber(raw), CallerValue);
      break;
    default: {
      std::string answer = Locale_IsSimplifiedChinese() ? Big5_FromGB(raw) : raw;
      // With ok true the text is never empty; an empty string comes only with a cancel.
      if (answer.empty()) answer = "0";
      if (auto cb = OnText) cb(true, answer);
      break;
    }
  }
}

void Twb_TextInputForm::CancelClick() {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  switch (Field->InputKind) {
    case 1:
      if (auto cb = OnNumber) cb(false, -1);
      break;
    case 2:
      // Nothing is called for kind 2, so the caller of AskNumberEx hears only of an OK with text
      // in the field.
      break;
    default:
      if (auto cb = OnText) cb(false, std::string());
      break;
  }
}

void Twb_TextInputForm::Draw() { Ui_DrawDialog(*this, Prompt); }

void Twb_TextInputForm::Update(Twb_MenuHandler& handler) { Ui_UpdateDialog(*this, handler); }

}  // namespace qel
