#pragma once
// The city's and the militia's windows kept for the run, lent as the side panels of
// fuzz_kept_forms.h are: the tax law, the city's laws, the militia's resources, its stores, its
// information window and boards (not their entry editor), the notice board, the camp window, the
// album of generals, the city information, the general's window and the function menu. Each is
// put back from its twin before it is lent. Their picture ids are taken where they are made, the
// same for every game stage; the ones a window looks up while drawing (the simplified-Chinese
// backdrop, the information window's head of the skin) are kept with the look-up they came from,
// which the window makes again when that changes.
#include <string>

#include "fuzz_kept_forms.h"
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
#include "nation/militia_storage_form.h"
#include "nation/tax_form.h"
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

namespace qel::fuzz {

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
