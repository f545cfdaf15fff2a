/*
 * Shows the start-up agreement and opens the welcome page. Contract_ShowAgreement picks the file
 * for the system's language, loads it into a TForm2 that lives only for that call, and turns the
 * form's modal result into the answer. The flag startupWindowOpen is raised just before either
 * window is opened and lowered once that call returns.
 */
#include "shell/contract.h"

#include "charset/cv_code.h"
#include "media/scrambled_text.h"
#include "platform/agreement_window.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/login_texts.h"

namespace qel {

TForm2::TForm2() {
  Button1Caption = Big5_ForSystem(login_text::kAgree);
  Button2Caption = Big5_ForSystem(login_text::kDisagree);
}

bool TForm2::LoadAgreement(std::string_view gamePath) {
  if (!File_Exists(gamePath)) return false;
  auto lines = TScrambledText::LoadFile(gamePath, TScrambledText::AgreementRule());
  if (!lines) return false;
  // Lines are appended, so a second load on the same form would add to the first text.
  for (auto& line : *lines) Memo1.push_back(std::move(line));
  return true;
}

TForm2::TModalResult TForm2::ShowModal() {
  ModalResult = TModalResult::None;
  if (AgreementWindow_Show(kCaption, Memo1, Button1Caption, Button2Caption) == AgreementAnswer::kAccept) {
    Button1Click();
  } else {
    // Every answer but kAccept ends as Cancel, so a window that could not be shown never counts as
    // agreement.
    Button2Click();
  }
  return ModalResult;
}

std::string_view Contract_AgreementPath() {
  return Locale_IsSimplifiedChinese() ? "dat\\agrees.dat" : "dat\\agree.dat";
}

TAgreementResult Contract_ShowAgreement(bool& startupWindowOpen) {
  const std::string_view path = Contract_AgreementPath();
  // Tested here as well because LoadAgreement returns false for a missing file too, which would
  // otherwise be reported as Damaged.
  if (!File_Exists(path)) return TAgreementResult::Accepted;
  TForm2 form;
  if (!form.LoadAgreement(path)) return TAgreementResult::Damaged;
  startupWindowOpen = true;
  const auto result = form.ShowModal();
  startupWindowOpen = false;
  return result != TForm2::TModalResult::Cancel ? TAgreementResult::Accepted : TAgreementResult::Refused;
}

void Contract_ShowWelcomePage(bool& startupWindowOpen) {
  constexpr std::string_view path = "html\\index_renew.htm";
  if (!File_Exists(path)) return;
  // The page opens in the desktop's browser, beside the game: start-up goes on without waiting
  // for it to be closed.
  startupWindowOpen = true;
  Process_OpenInstallFile(path);
  startupWindowOpen = false;
}

}  // namespace qel
