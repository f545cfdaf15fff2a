#pragma once
// The city's and the militia's windows kept for the run, lent as the side panels of
// fuzz_kept_forms.h are: the tax law, the city's laws, the militia's resources, its stores, its
// information window and boards and their entry editor, the notice board, the camp window, the
// album of generals, the city information, the general's window, the function menu, the budget
// plans, the list window of proficiencies, guests, candidates and shortcuts, the facility upgrade,
// the horse ranch and the three property pages. Each is put back from its twin before it is lent. Their picture ids are taken where they are made, the
// same for every game stage; the ones a window looks up while drawing (the simplified-Chinese
// backdrop, the information window's head of the skin) are kept with the look-up they came from,
// which the window makes again when that changes.
#include <string>
#include <utility>

#include "fuzz_kept_forms.h"
#include "nation/build_facility_form.h"
#include "nation/bulletin_form.h"
#include "nation/castle_act_form.h"
#include "nation/city_info_form.h"
#include "nation/function_form.h"
#include "nation/general_book_form.h"
#include "nation/general_form.h"
#include "nation/militia_depos_form.h"
#include "nation/militia_camp_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_rule_form.h"
#include "nation/mil_market_form.h"
#include "nation/militia_storage_form.h"
#include "nation/prop_page.h"
#include "nation/tax_form.h"
#include "nation/weapon_form.h"
#include "pets/horse_form.h"
#include "charset/cv_code.h"
#include "common/secret.h"
#include "world/suite.h"

namespace qel::fuzz {

// The tax law: its mode, first row and the row being edited.
inline bool PutBackTaxForm(Ti_TaxForm& w, const Ti_TaxForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.TaxMode = m.TaxMode, w.TaxFirstRow = m.TaxFirstRow, w.TaxEditNumber = m.TaxEditNumber, w.EditedRow = m.EditedRow;
  return true;
}

// The city's laws: mode, page, rows and whether they may be changed.
inline bool PutBackCastleAct(Ti_CastleActForm& w, const Ti_CastleActForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.LawMode = m.LawMode, w.LawPage = m.LawPage, w.LawRowCount = m.LawRowCount, w.ReadOnly = m.ReadOnly;
  w.WaitingForStates = m.WaitingForStates;
  return true;
}

// The militia's resources and lent equipment: the list and the amounts it records.
inline bool PutBackDepos(Ti_MilitiaDeposForm& w, const Ti_MilitiaDeposForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Mode = m.Mode, w.Entries = m.Entries, w.TopRow = m.TopRow, w.Total = m.Total, w.HerbsAmount = m.HerbsAmount;
  w.FodderAmount = m.FodderAmount, w.SortDirection = m.SortDirection, w.ShowOnArrival = m.ShowOnArrival;
  w.SkipNext = m.SkipNext;
  return true;
}

// The militia information window: its labels are its controls.
inline bool PutBackMilitiaInfo(Ti_MilitiaInfoForm& w, const Ti_MilitiaInfoForm& m) { return PutBackMobileBase(w, m); }

// The militia's boards of rules, cautions and notices: the board shown, its entries and the row
// being edited.
inline bool PutBackMilitiaRules(Ti_MilitiaRuleForm& w, const Ti_MilitiaRuleForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Names = m.Names, w.Changes = m.Changes, w.Texts = m.Texts, w.FirstEntry = m.FirstEntry, w.Total = m.Total;
  w.Page = m.Page, w.HelpText = m.HelpText, w.EditedRow = m.EditedRow, w.Editable = m.Editable;
  return true;
}

// The notice board: its board object, and its rows laid out and bound again for the notice board's
// mode as where it is made (the rows, the tournaments' lines and the notices follow the board NPC and
// the tournaments of the run state, and a row's click is bound to the mode's menu).
inline bool PutBackBulletin(Ti_BulletinForm& w, const Ti_BulletinForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.BoardSlot = m.BoardSlot, w.BoardInteriorCount = m.BoardInteriorCount, w.IsRankBoard = m.IsRankBoard;
  w.SetMode(1);
  return true;
}

// The album of generals: its records (read from the album's file, which every input finds as the
// run wrote it), the page, the general and the card being put, and the view; its card slots are
// put back as its controls.
inline bool PutBackGeneralBook(Tok_general_book_Form& w, const Tok_general_book_Form& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.Records = m.Records, w.RecordCount = m.RecordCount, w.DraggedSlot = m.DraggedSlot, w.LastCard = m.LastCard;
  w.Page = m.Page, w.General = m.General, w.Owned = m.Owned, w.TextPage = m.TextPage, w.TextPages = m.TextPages;
  w.CardRecord = m.CardRecord, w.CardIdPut = m.CardIdPut, w.CardBagSlot = m.CardBagSlot, w.View = m.View;
  w.SlotNumber = m.SlotNumber;
  return true;
}

// The city information (the shop prices of every city): its table, the first row and column shown,
// the shop kind and the sort; its drop-down box and thumbs are put back as its controls.
inline bool PutBackCityInfo(Ti_CityInfoForm& w, const Ti_CityInfoForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Lines = m.Lines, w.RowCount = m.RowCount, w.RowOrder = m.RowOrder, w.FirstRow = m.FirstRow;
  w.FirstColumn = m.FirstColumn, w.ShopKind = m.ShopKind, w.SortAscending = m.SortAscending;
  return true;
}

// The general's window: the own general's record and the one shown, the mode, the values the own
// general's rules read, the order, the open lists and the talent lines.
inline bool PutBackGeneralForm(Ti_GeneralForm& w, const Ti_GeneralForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.GeneralRecord = m.GeneralRecord, w.HasGeneralRecord = m.HasGeneralRecord, w.ShownGeneral = m.ShownGeneral;
  w.DaysLeft = m.DaysLeft, w.GeneralMode = m.GeneralMode, w.Values = m.Values, w.GeneralOrder = m.GeneralOrder;
  w.OrderListOpen = m.OrderListOpen, w.FeedingListOpen = m.FeedingListOpen, w.TalentListOpen = m.TalentListOpen;
  w.TalentCodes = m.TalentCodes;
  return true;
}
// The general's window's making points the rules' values at its own (the twin, made first, took
// them), and its end takes them away again; so do its lending and its letting go.
inline void GeneralFormLent(Ti_GeneralForm& w) { g_GeneralWindowValues = &w.Values; }
inline void GeneralFormLetGo(Ti_GeneralForm& w) {
  if (g_GeneralWindowValues == &w.Values) g_GeneralWindowValues = nullptr;
}

// What the information window's making reads that a put-back cannot set: the language of its
// title pictures and tabs.
inline std::string LanguageMadeUnder() { return Locale_IsSimplifiedChinese() ? "GB" : "-"; }

}  // namespace qel::fuzz

namespace qel {

// The militia's stores: the store shown, its copy of the content, the request in flight and the
// slot or quantity a question was asked for.
template <>
struct FormPutBack<Ti_MilitiaStorageForm> {
  static bool Run(Ti_MilitiaStorageForm& w, const Ti_MilitiaStorageForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.StoreKind = m.StoreKind, w.Mode = m.Mode, w.StoredCount = m.StoredCount, w.RowsPerPage = m.RowsPerPage;
    w.Capacity = m.Capacity, w.TopRow = m.TopRow, w.ShownCount = m.ShownCount, w.Content = m.Content;
    w.LastRequest = m.LastRequest, w.Busy = m.Busy, w.StackCap = m.StackCap, w.CraftJob = m.CraftJob;
    w.backPic_ = m.backPic_, w.callerValue_ = m.callerValue_, w.lastWasDeposit_ = m.lastWasDeposit_;
    return true;
  }
};

}  // namespace qel

namespace qel {

// The city and militia function menu: the kind and button shown, the treasury's and the stores'
// amounts, the requests waiting for an answer, the camp served and the openings in an allied
// barracks, the rights of the information tabs and the treasury page; the secret word kept between
// two prompts is wiped first, as the window's end wipes it.
template <>
struct FormPutBack<Ti_FunctionForm> {
  static bool Run(Ti_FunctionForm& w, const Ti_FunctionForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.SelectedButton = m.SelectedButton, w.MenuKind = m.MenuKind, w.HeirName = m.HeirName;
    w.TreasuryFunds = m.TreasuryFunds, w.PendingAmount = m.PendingAmount, w.Fodder = m.Fodder;
    w.Rations = m.Rations, w.Medicine = m.Medicine, w.ReopenTreasuryPrompt = m.ReopenTreasuryPrompt;
    w.TreasureSearchState = m.TreasureSearchState, w.MarketOrderItem = m.MarketOrderItem;
    w.OpenRightsOnAnswer = m.OpenRightsOnAnswer, w.CampMode = m.CampMode, w.AlliedOpenings = m.AlliedOpenings;
    w.infoRights_ = m.infoRights_, w.treasuryMode_ = m.treasuryMode_;
    LetGo(w);
    w.oldSecret_ = m.oldSecret_;
    return true;
  }
  static void LetGo(Ti_FunctionForm& w) { Secret_Wipe(w.oldSecret_); }
};

// The militia camp window: the menu it opened last, its notices and requests, the pointer over its
// bar; its making clears the allied-barracks mark, and so does its lending.
template <>
struct FormPutBack<Ti_MilitiaCampForm> {
  static bool Run(Ti_MilitiaCampForm& w, const Ti_MilitiaCampForm& m) {
    if (!fuzz::PutBackFormBase(w, m)) return false;
    w.LastMenu = m.LastMenu, w.WorkNoticeShown = m.WorkNoticeShown, w.CampRequestsSent = m.CampRequestsSent;
    w.mouseOnBar_ = m.mouseOnBar_;
    AlliedBarracksFlag = 0;
    return true;
  }
};

}  // namespace qel

namespace qel {

// The budget plans: the kind and the plan chosen, and where the boxes were placed (they follow a
// moved window).
template <>
struct FormPutBack<Ti_MilMarketForm> {
  static bool Run(Ti_MilMarketForm& w, const Ti_MilMarketForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.BudgetKind = m.BudgetKind, w.ChosenPlan = m.ChosenPlan;
    w.backPic_ = m.backPic_, w.placedLeft_ = m.placedLeft_, w.placedTop_ = m.placedTop_;
    return true;
  }
};

// The list window of proficiencies, guests, candidates and shortcuts: the mode, the rows' entries
// and tags, the row chosen and shown first, the list it was opened with.
template <>
struct FormPutBack<Ti_WeaponForm> {
  static bool Run(Ti_WeaponForm& w, const Ti_WeaponForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Mode = m.Mode, w.RowEntries = m.RowEntries, w.RowTags = m.RowTags, w.ChosenRow = m.ChosenRow;
    w.FirstRow = m.FirstRow, w.RowTotal = m.RowTotal, w.Kept = m.Kept;
    w.backPic_ = m.backPic_, w.railPic_ = m.railPic_, w.movingThumb_ = m.movingThumb_;
    return true;
  }
};

// The boards' entry editor: the mode, its background, whether it holds every input, and the
// handler of OK its opener gave (none as made).
template <>
struct FormPutBack<Ti_RuleChangeForm> {
  static bool Run(Ti_RuleChangeForm& w, const Ti_RuleChangeForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Mode = m.Mode, w.onOk_ = m.onOk_, w.modal_ = m.modal_;
    w.backPic_ = m.backPic_, w.fieldPic_ = m.fieldPic_, w.framePic_ = m.framePic_;
    return true;
  }
};

}  // namespace qel

namespace qel::fuzz {

// The facility upgrade: the kind and level asked about, what it needs and the first row shown.
inline bool PutBackBuildFacility(Ti_BuildFacilityForm& w, const Ti_BuildFacilityForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.UpgradeKind = m.UpgradeKind, w.UpgradeLevel = m.UpgradeLevel, w.UpgradeNeeds = m.UpgradeNeeds;
  w.NeedsFirstRow = m.NeedsFirstRow;
  return true;
}

// The horse ranch: the horse's values and the new ones a result brings, the bets, the run and the
// cell under the pointer (its pictures follow the language, which MadeUnder names).
inline bool PutBackHorseForm(Tok_horse_Form& w, const Tok_horse_Form& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.power = m.power, w.newPower = m.newPower, w.fetal = m.fetal, w.newFetal = m.newFetal, w.points = m.points;
  w.newPoints = m.newPoints, w.bets = m.bets, w.lastBets = m.lastBets, w.waiting = m.waiting;
  w.result1 = m.result1, w.result2 = m.result2, w.runState = m.runState, w.redStep = m.redStep;
  w.redTarget = m.redTarget, w.yellowStep = m.yellowStep, w.yellowTarget = m.yellowTarget;
  w.interval = m.interval, w.lastStep = m.lastStep, w.hovered = m.hovered, w.variantFlag = m.variantFlag;
  w.selected = m.selected;
  return true;
}

// A property page's tab window: its tab, its pictures and their names.
inline bool PutBackTabPage(Ti_TabPageForm& w, const Ti_TabPageForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.TabRect = m.TabRect, w.PagePic = m.PagePic, w.StripPic = m.StripPic, w.ClosePic = m.ClosePic;
  w.PagePicName = m.PagePicName, w.StripPicName = m.StripPicName, w.Index = m.Index, w.HasLabels = m.HasLabels;
  return true;
}

// A property page (not a window: its tabs are): the tabs, the one chosen, whether it is shown and
// its pictures.
inline bool PutBackPropPageBase(Ti_PropPage& w, const Ti_PropPage& m) {
  if (w.Tabs.size() != m.Tabs.size()) return false;
  for (std::size_t i = 0; i < w.Tabs.size(); ++i)
    if (!PutBackTabPage(*w.Tabs[i], *m.Tabs[i])) return false;
  w.TabCount = m.TabCount, w.CurrentTab = m.CurrentTab, w.Shown = m.Shown, w.BarPic = m.BarPic, w.MarkPic = m.MarkPic;
  w.StatusPatchPics = m.StatusPatchPics, w.StandingPatchPics = m.StandingPatchPics, w.ConsciencePic = m.ConsciencePic;
  w.SkillPage = m.SkillPage, w.PageKind = m.PageKind;
  return true;
}
inline bool PutBackMilitiaPropPage(Ti_MilitiaPropPage& w, const Ti_MilitiaPropPage& m) {
  if (!PutBackPropPageBase(w, m)) return false;
  w.TabFlags = m.TabFlags, w.Part1 = m.Part1, w.Part2 = m.Part2, w.Part3 = m.Part3, w.Part4 = m.Part4;
  w.OwnFactionRecord = m.OwnFactionRecord, w.OwnFactionFlag = m.OwnFactionFlag, w.CaptionPic = m.CaptionPic;
  w.SavedLogTop = m.SavedLogTop;
  return true;
}
inline bool PutBackCastlePropPage(Ti_CastlePropPage& w, const Ti_CastlePropPage& m) {
  if (!PutBackPropPageBase(w, m)) return false;
  w.CastleRecord = m.CastleRecord, w.SavedLogTop = m.SavedLogTop;
  return true;
}

// One property page of type T and its twin, kept by a KeptForm. A page hands its tab windows to
// the window manager where it is made: the kept page and the twin are made (or put back) without
// one, and every lending hands the kept page's tabs to the input's, where the game stage's own page
// would have; letting go of the page takes them back and forgets them as freeing it would.
template <typename T, bool (*PutBack)(T&, const T&)>
class KeptPropPage {
 public:
  KeptPropPage() {
    keptLend_ = std::exchange(FormLender<T>::lend, &Lend);
    FormLender<T>::letGo = &LetGo;
  }
  ~KeptPropPage() {
    if (FormLender<T>::lend == &Lend) FormLender<T>::lend = keptLend_;
    if (FormLender<T>::letGo == &LetGo) FormLender<T>::letGo = nullptr;
  }
  KeptPropPage(const KeptPropPage&) = delete;
  KeptPropPage& operator=(const KeptPropPage&) = delete;

 private:
  static T* Lend() {
    Twb_MenuHandler* handler = std::exchange(g_MenuHandler, nullptr);
    T* page = keptLend_ ? keptLend_() : nullptr;
    g_MenuHandler = handler;
    if (page && g_MenuHandler)
      for (const auto& tab : page->Tabs) g_MenuHandler->AddForm(tab.get());
    return page;
  }
  static void LetGo(T& page) {
    for (const auto& tab : page.Tabs) {
      if (g_MenuHandler) g_MenuHandler->RemoveForm(tab.get());
      OwnedForm_TellGone(*tab);
    }
  }
  KeptForm<T, PutBack, &LanguageMadeUnder> kept_;
  static inline T* (*keptLend_)() = nullptr;
};

// The city's and the militia's windows the run keeps.
struct KeptNationForms {
  KeptForm<Ti_TaxForm, &PutBackTaxForm> tax;
  KeptForm<Ti_CastleActForm, &PutBackCastleAct> castleAct;
  KeptForm<Ti_MilitiaDeposForm, &PutBackDepos> depos;
  KeptForm<Ti_MilitiaStorageForm, &FormPutBack<Ti_MilitiaStorageForm>::Run> storage;
  KeptForm<Ti_MilitiaInfoForm, &PutBackMilitiaInfo, &LanguageMadeUnder> militiaInfo;
  KeptForm<Ti_MilitiaRuleForm, &PutBackMilitiaRules, &LanguageMadeUnder> militiaRules;
  KeptForm<Ti_BulletinForm, &PutBackBulletin> noticeBoard;
  KeptForm<Tok_general_book_Form, &PutBackGeneralBook> generalBook;
  KeptForm<Ti_MilitiaCampForm, &FormPutBack<Ti_MilitiaCampForm>::Run> militiaCamp;
  KeptForm<Ti_CityInfoForm, &PutBackCityInfo> cityInfo;
  KeptForm<Ti_GeneralForm, &PutBackGeneralForm, &LanguageMadeUnder, &GeneralFormLent> general;
  KeptForm<Ti_FunctionForm, &FormPutBack<Ti_FunctionForm>::Run> functionMenu;
  KeptForm<Ti_MilMarketForm, &FormPutBack<Ti_MilMarketForm>::Run> budgetPlans;
  KeptForm<Ti_WeaponForm, &FormPutBack<Ti_WeaponForm>::Run> listWindow;
  KeptForm<Ti_RuleChangeForm, &FormPutBack<Ti_RuleChangeForm>::Run> ruleEditor;
  KeptForm<Ti_BuildFacilityForm, &PutBackBuildFacility> buildFacility;
  KeptForm<Tok_horse_Form, &PutBackHorseForm, &LanguageMadeUnder> horseRanch;
  KeptPropPage<Ti_PropPage, &PutBackPropPageBase> personalPage;
  KeptPropPage<Ti_MilitiaPropPage, &PutBackMilitiaPropPage> militiaPage;
  KeptPropPage<Ti_CastlePropPage, &PutBackCastlePropPage> castlePage;
  KeptNationForms() {
    FormLender<Ti_GeneralForm>::letGo = &GeneralFormLetGo;
    FormLender<Ti_FunctionForm>::letGo = &FormPutBack<Ti_FunctionForm>::LetGo;
  }
  ~KeptNationForms() {
    if (FormLender<Ti_GeneralForm>::letGo == &GeneralFormLetGo) FormLender<Ti_GeneralForm>::letGo = nullptr;
    if (FormLender<Ti_FunctionForm>::letGo == &FormPutBack<Ti_FunctionForm>::LetGo)
      FormLender<Ti_FunctionForm>::letGo = nullptr;
  }
  KeptNationForms(const KeptNationForms&) = delete;
  KeptNationForms& operator=(const KeptNationForms&) = delete;
};

}  // namespace qel::fuzz
