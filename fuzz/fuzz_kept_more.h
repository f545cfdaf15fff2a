#pragma once
// More game-stage windows kept for the run and lent as the side panels of fuzz_kept_forms.h are
// (each put back from its twin before it is lent, or made afresh when its controls no longer match
// the twin's): the wedding invitation's sheet (a second window of the letter sheet's kind, lent
// under a slot of its own), the war controller's two reports (the battlefield intelligence and the
// end-of-battle report, which the game stage makes for the war controller to keep), the command
// holder (a window never registered nor shown, whose picture table is its own) and the world map;
// and the prompt line the client targets install themselves (KeptPrompt).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "fuzz_kept_forms.h"
#include "fuzz_kept_trade.h"
#include "common/game_clock.h"
#include "maps/big_map.h"
#include "nation/nation_tables.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "trade/sheet_form.h"
#include "trade/trade_forms.h"
#include "gamebase/skin.h"
#include "war/war_end_form.h"
#include "war/war_result_form.h"

namespace qel {

// The command holder: its skill pictures, command count and the picture look-ups it keeps (the
// twin's: none, so each game stage looks its pictures up again as a new holder does), and the panel
// pictures of the skin it was made under (MadeUnder).
template <>
struct FormPutBack<Tk_ShortForm> {
  static bool Run(Tk_ShortForm& w, const Tk_ShortForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.SkillPics = m.SkillPics, w.CommandCount = m.CommandCount;
    if (w.pictures_ != m.pictures_) w.pictures_ = m.pictures_;
    w.panelPics_ = m.panelPics_;
    return true;
  }
  // What the game stage filled in (the skill pictures and the look-ups behind them) is given back
  // when it lets go, as freeing the holder would: an input that kept those blocks until the next
  // lending would end with more blocks taken than freed, and libFuzzer would run it again for the
  // leak check.
  static void LetGo(Tk_ShortForm& w) {
    std::vector<int>().swap(w.SkillPics);
    w.pictures_.clear();
  }
};

// The prompt line: its lines and questions (with their answers) and what it shows of them, as made.
template <>
struct FormPutBack<Tk_RunningForm> {
  static bool Run(Tk_RunningForm& w, const Tk_RunningForm& m) {
    if (!fuzz::PutBackFormBase(w, m)) return false;
    w.Lines = m.Lines, w.Questions = m.Questions, w.ButtonStyle = m.ButtonStyle, w.CharWidth = m.CharWidth;
    w.LineHeight = m.LineHeight, w.reveal_ = m.reveal_, w.reveal2_ = m.reveal2_, w.stepStamp_ = m.stepStamp_;
    w.blink_ = m.blink_, w.blinkStamp_ = m.blinkStamp_, w.shown_ = m.shown_, w.questionReveal_ = m.questionReveal_;
    w.questionBlink_ = m.questionBlink_, w.questionBlinkStamp_ = m.questionBlinkStamp_;
    w.shownQuestion_ = m.shownQuestion_;
    return true;
  }
};

}  // namespace qel

namespace qel::fuzz {

// The prompt line the client targets install for the inputs that have one (before the game stage,
// which then makes none of its own): made once for the run, at the first input that takes it, and
// put back from a twin made beside it after every input that took it (the input's lines and
// questions go with the input), or made afresh when its controls no longer match the twin's.
class KeptPrompt {
 public:
  Tk_RunningForm& Take() {
    if (!kept_) {
      made_ = std::make_unique<Tk_RunningForm>();
      kept_ = std::make_unique<Tk_RunningForm>();
    }
    taken_ = true;
    return *kept_;
  }
  // After the input's world is gone.
  void PutBack() {
    if (!taken_) return;
    taken_ = false;
    if (FormPutBack<Tk_RunningForm>::Run(*kept_, *made_)) return;
    kept_ = std::make_unique<Tk_RunningForm>();
    ++Remade;
    if (std::getenv("QEL_FUZZ_REMADE")) std::fprintf(stderr, "remade %s\n", typeid(Tk_RunningForm).name());
  }
  int Remade = 0;

 private:
  std::unique_ptr<Tk_RunningForm> made_;
  std::unique_ptr<Tk_RunningForm> kept_;
  bool taken_ = false;
};

// The battlefield intelligence: the battle, both sides and the wind as made; the wind's clock
// started when it is lent, as where it is made (its picture ids are taken where it is made, the
// same for every game stage).
inline bool PutBackWarResult(TJ_WarResultForm& w, const TJ_WarResultForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Page = m.Page, w.EnemyPresent = m.EnemyPresent, w.Day = m.Day, w.DayNight = m.DayNight, w.Title = m.Title;
  w.Own = m.Own, w.Enemy = m.Enemy, w.GeneralsKilled = m.GeneralsKilled, w.UnitsKilled = m.UnitsKilled;
  w.SoldiersKilled = m.SoldiersKilled, w.Labels = m.Labels, w.WindFrame = m.WindFrame;
  w.WindFrameCount = m.WindFrameCount;
  w.WindStamp = GameClock::Now();
  return true;
}

// The end-of-battle report: the outcome and both forces as made.
inline bool PutBackWarEnd(TJ_WarEndForm& w, const TJ_WarEndForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.ResultCode = m.ResultCode, w.BattleKind = m.BattleKind, w.City = m.City, w.BattleNumber = m.BattleNumber;
  w.Attacker = m.Attacker, w.Defender = m.Defender, w.OwnGeneralsKilled = m.OwnGeneralsKilled;
  w.OwnUnitsKilled = m.OwnUnitsKilled, w.OwnSoldiersKilled = m.OwnSoldiersKilled, w.Labels = m.Labels;
  return true;
}

// The world map: its view, travel, inquiry and marks as made (its picture ids are taken where it is
// made, the same for every game stage).
inline bool PutBackBigMap(TB_BigMap& w, const TB_BigMap& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.CloseShown = m.CloseShown, w.ClosePressed = m.ClosePressed, w.ClosePressStamp = m.ClosePressStamp;
  w.ViewState = m.ViewState, w.PickMode = m.PickMode, w.Waiting = m.Waiting, w.LastTravelRequest = m.LastTravelRequest;
  w.Markers = m.Markers, w.OwnMarkerStamp = m.OwnMarkerStamp, w.SpotShown = m.SpotShown, w.LabelColours = m.LabelColours;
  w.TravelStartX = m.TravelStartX, w.TravelStartY = m.TravelStartY, w.TravelTargetX = m.TravelTargetX;
  w.TravelTargetY = m.TravelTargetY, w.TravelStartTime = m.TravelStartTime, w.TravelSpeed = m.TravelSpeed;
  w.TravelDistance = m.TravelDistance, w.TravelDX = m.TravelDX, w.TravelDY = m.TravelDY;
  w.InquiryPics = m.InquiryPics, w.InquiryPlaces = m.InquiryPlaces, w.InquiryTexts = m.InquiryTexts;
  w.InquiryScope = m.InquiryScope, w.InquiryShown = m.InquiryShown, w.Marks = m.Marks;
  w.MarkDragging = m.MarkDragging, w.SelectedMark = m.SelectedMark, w.GrabX = m.GrabX, w.GrabY = m.GrabY;
  w.ClickedX = m.ClickedX, w.ClickedY = m.ClickedY, w.MarkStamp = m.MarkStamp, w.PressX = m.PressX;
  w.PressY = m.PressY, w.ReleaseX = m.ReleaseX, w.ReleaseY = m.ReleaseY, w.PressLeft = m.PressLeft;
  w.PressTop = m.PressTop;
  return true;
}
// As where the map is made: before the first city table of the session, no city has an owner.
inline void BigMapLent(TB_BigMap&) {
  if (CityTableReceived == 0)
    for (TCityRec& c : CityTable) c.OwnerMilitia = 0;
}
// Its marks and inquiry, given back when the stage lets go of it as freeing it would (an input that
// kept those blocks until the next lending would be run again for libFuzzer's leak check).
inline void BigMapLetGo(TB_BigMap& w) {
  std::vector<TMapMarkRec>().swap(w.Marks);
  std::vector<int>().swap(w.InquiryPics);
  std::vector<std::uint8_t>().swap(w.InquiryPlaces);
  std::vector<std::string>().swap(w.InquiryTexts);
}

// What the command holder's making reads that the put-back does not: the skin of its panel pictures.
inline std::string ShortFormMadeUnder() { return Ui_SkinSuffix(); }

// The windows this file keeps.
struct KeptMoreForms {
  KeptForm<Ti_SheetForm, &FormPutBack<Ti_SheetForm>::Run, nullptr, nullptr, InvitationSheetSlot> invitationSheet;
  KeptForm<TJ_WarResultForm, &PutBackWarResult> warResult;
  KeptForm<TJ_WarEndForm, &PutBackWarEnd> warEnd;
  KeptForm<Tk_ShortForm, &FormPutBack<Tk_ShortForm>::Run, &ShortFormMadeUnder> shortForm;
  KeptForm<TB_BigMap, &PutBackBigMap, nullptr, &BigMapLent> bigMap;

  KeptMoreForms() {
    FormLender<Tk_ShortForm>::letGo = &FormPutBack<Tk_ShortForm>::LetGo;
    FormLender<TB_BigMap>::letGo = &BigMapLetGo;
  }
  ~KeptMoreForms() {
    if (FormLender<Tk_ShortForm>::letGo == &FormPutBack<Tk_ShortForm>::LetGo) FormLender<Tk_ShortForm>::letGo = nullptr;
    if (FormLender<TB_BigMap>::letGo == &BigMapLetGo) FormLender<TB_BigMap>::letGo = nullptr;
  }
  KeptMoreForms(const KeptMoreForms&) = delete;
  KeptMoreForms& operator=(const KeptMoreForms&) = delete;
};

}  // namespace qel::fuzz
