#pragma once
// The login stage's windows and the run's dialogs kept for the run, lent as the game-stage windows
// of fuzz_kept_forms.h are. Every input makes a stage controller, whose login stage makes the
// server list and the login window and whose first login stage makes the message box, the input
// box and the yes/no question; each takes the run's own window instead and lets go of it where it
// would free its own. Before each lending the window is put back from its twin.
//
// The server list reads "server.ini" and the last choice ("dat\server.dat") where it is made: every
// input finds the install folder as the run wrote it (Process::StartInput puts back what an input
// wrote), so the twin, made at the first lending, holds what a server list made now would read. The
// load lamps come from the status client when one runs, as where the list is made.
#include <string>

#include "fuzz_kept_forms.h"
#include "fuzz_kept_nation.h"
#include "common/secret.h"
#include "net/j_commute.h"
#include "shell/login_form.h"
#include "shell/server_list_form.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"

namespace qel {

// The server list: the servers and their lamps, the rows shown and chosen, the status copy and
// the pictures.
template <>
struct FormPutBack<Tcs_ServerListForm> {
  static bool Run(Tcs_ServerListForm& w, const Tcs_ServerListForm& m) {
    if (!fuzz::PutBackFormBase(w, m)) return false;
    w.Servers = m.Servers, w.States = m.States, w.ServerCount = m.ServerCount, w.TopRow = m.TopRow;
    w.SelectedRow = m.SelectedRow, w.SelectedGroup = m.SelectedGroup;
    // The status copy is written only with its mark (by the making and by Lent): two lists
    // without the mark hold the blank copy both.
    if (w.HaveWarnCopy || m.HaveWarnCopy) w.WarnCopy = m.WarnCopy;
    w.HaveWarnCopy = m.HaveWarnCopy, w.BackgroundPic = m.BackgroundPic, w.PatchPics = m.PatchPics;
    w.LampPics = m.LampPics, w.simplified_ = m.simplified_;
    return true;
  }
  // The lamps of a list lent while the status client runs, taken from it now as its making takes
  // them (a twin made beside one is made again without one, see ServerListMadeUnder).
  static void Lent(Tcs_ServerListForm& w) {
    if (!g_JCommute) return;
    for (int g = 1; g <= Tcs_ServerListForm::kGroups; ++g) {
      const auto gi = static_cast<std::size_t>(g);
      w.States[gi].assign(static_cast<std::size_t>(w.ServerCount[gi]), Tcs_ServerListForm::kNoState);
    }
    for (int i = 1; i <= Twb_JCommute::kEntryCount; ++i) w.WarnCopy[static_cast<std::size_t>(i - 1)] = g_JCommute->Entry(i);
    w.HaveWarnCopy = true;
    w.TakeServerStates();
  }
};

}  // namespace qel

namespace qel::fuzz {

// What the server list's making reads that a put-back does not set: the language (its pictures and
// how server.ini's names are read) and whether the status client runs (a list made beside one
// holds a copy of its entries).
inline std::string ServerListMadeUnder() { return LanguageMadeUnder() + (g_JCommute ? "+status" : ""); }

// The login window: the attempts counted and whether a login is under way; its editors and buttons
// are its controls.
inline bool PutBackLoginForm(Tcs_LoginForm& w, const Tcs_LoginForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.AttemptCount = m.AttemptCount, w.Busy = m.Busy;
  return true;
}
// Letting go of the login window wipes the typed password, as freeing its field does.
inline void LoginFormLetGo(Tcs_LoginForm& w) {
  if (Twb_PasswdEditor* field = w.PasswordEditor) {
    Secret_Wipe(field->Text);
    Secret_Wipe(field->VisibleText);
    Secret_Wipe(field->PendingChar);
  }
}

// The message box: its text (the caption), the action after OK.
inline bool PutBackMessageForm(Twb_MessageForm& w, const Twb_MessageForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.LineChars = m.LineChars;
  PutBackCallback(w.OnClose, m.OnClose);
  return true;
}

// The input box: the prompt, the answer's callbacks and the caller's value; its field is a control.
inline bool PutBackTextInputForm(Twb_TextInputForm& w, const Twb_TextInputForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.LineChars = m.LineChars, w.Prompt = m.Prompt, w.PromptTextColor = m.PromptTextColor;
  w.PromptBackColor = m.PromptBackColor, w.CallerValue = m.CallerValue, w.FieldAlignment = m.FieldAlignment;
  PutBackCallback(w.OnNumber, m.OnNumber);
  PutBackCallback(w.OnText, m.OnText);
  PutBackCallback(w.OnNumberEx, m.OnNumberEx);
  return true;
}

// The yes/no question: the question, the values asked with it and the answer's callbacks.
inline bool PutBackOKCancelForm(Twb_OKCancelForm& w, const Twb_OKCancelForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.LineChars = m.LineChars, w.Question = m.Question, w.QuestionTextColor = m.QuestionTextColor;
  w.QuestionBackColor = m.QuestionBackColor, w.A = m.A, w.B = m.B, w.TextValue = m.TextValue, w.Kind = m.Kind;
  PutBackCallback(w.OnAnswer, m.OnAnswer);
  PutBackCallback(w.OnAnswer2, m.OnAnswer2);
  PutBackCallback(w.OnAnswerText, m.OnAnswerText);
  return true;
}

// The login stage's windows and the dialogs the run keeps.
struct KeptLoginForms {
  KeptForm<Tcs_ServerListForm, &FormPutBack<Tcs_ServerListForm>::Run, &ServerListMadeUnder,
           &FormPutBack<Tcs_ServerListForm>::Lent>
      serverList;
  KeptForm<Tcs_LoginForm, &PutBackLoginForm, &LanguageMadeUnder> login;
  KeptForm<Twb_MessageForm, &PutBackMessageForm> message;
  KeptForm<Twb_TextInputForm, &PutBackTextInputForm> textInput;
  KeptForm<Twb_OKCancelForm, &PutBackOKCancelForm> okCancel;
  KeptLoginForms() { FormLender<Tcs_LoginForm>::letGo = &LoginFormLetGo; }
  ~KeptLoginForms() {
    if (FormLender<Tcs_LoginForm>::letGo == &LoginFormLetGo) FormLender<Tcs_LoginForm>::letGo = nullptr;
  }
  KeptLoginForms(const KeptLoginForms&) = delete;
  KeptLoginForms& operator=(const KeptLoginForms&) = delete;
};

}  // namespace qel::fuzz
