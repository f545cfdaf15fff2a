#pragma once
// The agreement window and the welcome page, shown before the display starts. The agreement is the
// platform's agreement window (platform/agreement_window.h: the desktop's text dialog filling the
// screen, else a question box holding the text), with the buttons "同意" and "不同意"; the welcome
// page has no browser inside the client and is opened in the desktop's default browser.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class TForm2 {
 public:
  enum class TModalResult { None, OK, Cancel };

  // Sets the captions (converted for a simplified-Chinese system).
  TForm2();

  // Fills Memo1 from a scrambled text file; false when the file is missing, unreadable or cut short.
  bool LoadAgreement(std::string_view gamePath);
  void Button1Click() { ModalResult = TModalResult::OK; }
  void Button2Click() { ModalResult = TModalResult::Cancel; }
  // Shows the window until a button is chosen; the result is OK or Cancel. The window is the
  // desktop's text dialog (or the question box), which places its own two buttons below the text;
  // no button holds the focus when it opens, so Enter never disagrees.
  TModalResult ShowModal();

  static constexpr std::string_view kCaption = "QelOnLine Contract";
  std::vector<std::string> Memo1;
  std::string Button1Caption;
  std::string Button2Caption;
  TModalResult ModalResult = TModalResult::None;
};

// The agreement of the start-up. A missing file shows nothing and goes on (Accepted); a file that
// cannot be read or is cut short is Damaged, and the program ends on it as on a refusal, but as a
// failure. startupWindowOpen is set while shown. A refusal that was no answer (no display to show
// the agreement on) is told by AgreementWindow_Failure.
enum class TAgreementResult { Accepted, Refused, Damaged };
TAgreementResult Contract_ShowAgreement(bool& startupWindowOpen);
// The agreement file of this system's language.
std::string_view Contract_AgreementPath();
// The welcome page "html\index_renew.htm" of the install folder in the desktop's browser; nothing
// when the file is missing. The client does not wait for the browser.
void Contract_ShowWelcomePage(bool& startupWindowOpen);

}  // namespace qel
