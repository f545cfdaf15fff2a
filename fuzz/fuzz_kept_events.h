#pragma once
// The event windows of the game stage kept for the run, lent as the side panels of
// fuzz_kept_forms.h are: the NPC talk, the quiz, the award notice and the officials' window; the
// notepad, whose count of notes follows the settings again at the put-back, as where it is made;
// and the modal prompt, which the stage controller keeps from its first game stage on and lets go
// of at its end. Each is put back from its twin before it is lent; their choice labels (Tcsk_askLabel) are a control
// kind the put-back knows. What they show comes from the event manager, which every input makes
// afresh; the quiz's questions are read from the install's file where it is made (the same file
// for every input, as the run's install is put back).
#include <algorithm>

#include "events/ask_question_form.h"
#include "events/npc_talk_form.h"
#include "fuzz_kept_forms.h"
#include "gameui/modal_menu_form.h"
#include "nation/award_forms.h"
#include "options/notepad_main_form.h"

namespace qel::fuzz {

// The NPC talk: the page's lines and choices, the speaker and portrait, the page's time and the
// keys held.
inline bool PutBackNpcTalk(Tok_NpcTalkForm& w, const Tok_NpcTalkForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.textLines = m.textLines, w.choiceLines = m.choiceLines, w.selection = m.selection;
  w.framePic1 = m.framePic1, w.framePic2 = m.framePic2, w.framePic3 = m.framePic3;
  w.figure = m.figure, w.face = m.face, w.sprite = m.sprite, w.portraitFrame = m.portraitFrame;
  w.portraitFrameCount = m.portraitFrameCount, w.choiceFrame = m.choiceFrame, w.choiceFrameCount = m.choiceFrameCount;
  w.speakerName = m.speakerName, w.twoFrames = m.twoFrames, w.longName = m.longName, w.ownSpeaker = m.ownSpeaker;
  w.autoAdvance = m.autoAdvance, w.pageTime = m.pageTime, w.heldKeys = m.heldKeys;
  return true;
}

// The award notice: when it came up (its banner is its control).
inline bool PutBackAward(Ti_AwardForm& w, const Ti_AwardForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Stamp = m.Stamp;
  return true;
}

// The notepad: the notes are counted again in the settings (which every input starts from as
// made) and the pages laid out for them, on the made page.
inline bool PutBackNotepad(Tj_NotepadMainForm& w, const Tj_NotepadMainForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.NoteCount = 0;
  for (int n = 1; n <= Tj_NotepadMainForm::kEntries; ++n)
    if (!Tj_NotepadMainForm::Entry(n).Title.empty()) ++w.NoteCount;
  w.LastPage = std::max(0, (w.NoteCount + 9) / 10 - 1);
  w.Page = std::min(m.Page, w.LastPage);
  w.RowHover = m.RowHover;
  w.PlaceThumb();
  return true;
}

}  // namespace qel::fuzz

namespace qel {

// The quiz: its questions as read, those asked, the question and answers shown, the counts, the
// animation and the event it reports to.
template <>
struct FormPutBack<Tok_ask_question_Form> {
  static bool Run(Tok_ask_question_Form& w, const Tok_ask_question_Form& m) {
    if (!fuzz::PutBackFormBase(w, m)) return false;
    w.path = m.path, w.records = m.records, w.used = m.used, w.questionLines = m.questionLines;
    w.answerLines = m.answerLines, w.selection = m.selection, w.questionCount = m.questionCount;
    w.asked = m.asked, w.rightCount = m.rightCount, w.wrongCount = m.wrongCount, w.current = m.current;
    w.rightPosition = m.rightPosition, w.rightShown = m.rightShown, w.wrongShown = m.wrongShown;
    w.animStep = m.animStep, w.animTick = m.animTick, w.questionTime = m.questionTime;
    w.successKey = m.successKey, w.failureKey = m.failureKey, w.eventNo = m.eventNo, w.subject = m.subject;
    w.quizMasterName = m.quizMasterName, w.figureFrame_ = m.figureFrame_, w.figureFrameCount_ = m.figureFrameCount_;
    return true;
  }
};

// The officials' window: its mode and page, and the frame of the speaker's animation.
template <>
struct FormPutBack<Ti_OfficialForm> {
  static bool Run(Ti_OfficialForm& w, const Ti_OfficialForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.DisasterPage = m.DisasterPage, w.Mode = m.Mode;
    w.backgroundPic_ = m.backgroundPic_, w.framePic_ = m.framePic_, w.frame_ = m.frame_, w.frameCount_ = m.frameCount_;
    return true;
  }
};

// The modal prompt: its secret words wiped as closing it wipes them, its mode and values, the
// layout's background, and its two buttons bound to the standard close again (an opener binds its
// own).
template <>
struct FormPutBack<Ti_ModalMenuForm> {
  static bool Run(Ti_ModalMenuForm& w, const Ti_ModalMenuForm& m) {
    w.ClearSecretWords();
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Mode = m.Mode, w.Value = m.Value, w.PendingValue = m.PendingValue, w.EnteredName = m.EnteredName;
    w.backgroundPic_ = m.backgroundPic_, w.editFieldPic_ = m.editFieldPic_;
    w.BindOk([&w](int tag) { w.DefaultOk(tag); });
    w.BindCancel([&w](int tag) { w.Cancel(tag); });
    return true;
  }
};

}  // namespace qel

namespace qel::fuzz {

// The event windows, the notepad and the modal prompt the run keeps.
struct KeptEventForms {
  KeptForm<Tok_NpcTalkForm, &PutBackNpcTalk> npcTalk;
  KeptForm<Tok_ask_question_Form, &FormPutBack<Tok_ask_question_Form>::Run> quiz;
  KeptForm<Ti_AwardForm, &PutBackAward> award;
  KeptForm<Ti_OfficialForm, &FormPutBack<Ti_OfficialForm>::Run> official;
  KeptForm<Tj_NotepadMainForm, &PutBackNotepad> notepad;
  KeptForm<Ti_ModalMenuForm, &FormPutBack<Ti_ModalMenuForm>::Run> modalPrompt;
};

}  // namespace qel::fuzz
