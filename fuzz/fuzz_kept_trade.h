#pragma once
// The trade and crafting windows kept for the run (the shops, the trade window, the counter,
// storage, the cabinet, post, the two transfers, the mailbox and the letter sheet; refining,
// fusion, gems, the draw, the exchange and the timed question; the repair boxes, the repairer's
// window, the repair counter's order form, the general's treasure and the crafting job; the ring,
// weapon info, the bank item's description and the message window), lent to every input's game
// stage as the side panels are (fuzz_kept_forms.h): each is put back from its twin before it is
// lent, or made afresh when its controls no longer match the twin's.
//
// What a window holds beside its controls is put back member for member; the pointers to its own
// controls are not (the twin's would name the twin's), nor what is fixed when it is made. The
// invitation sheet is a second window of the letter sheet's kind: it is made for every input.
#include "fuzz_kept_forms.h"
#include "gameui/bank_item_form.h"
#include "gameui/select_queue_form.h"
#include "gameui/weapon_info_form.h"
#include "items/ask_up_form.h"
#include "items/craft_forms.h"
#include "items/general_gem_form.h"
#include "items/high_level_job.h"
#include "items/gem_count_form.h"
#include "items/item_change_form.h"
#include "items/repair_forms.h"
#include "items/repair_order_form.h"
#include "items/repair_orders.h"
#include "items/rnd_get_item_form.h"
#include "panels/message_show_form.h"
#include "trade/bank_forms.h"
#include "trade/bank_main_form.h"
#include "trade/express_form.h"
#include "trade/letter_form.h"
#include "trade/npc_shop_form.h"
#include "trade/player_trade.h"
#include "trade/point_shop_form.h"
#include "trade/sheet_form.h"
#include "trade/storage_grid_form.h"
#include "trade/store_transfer_form.h"
#include "ui/form.h"
#include "ui/mobile_form.h"

namespace qel::fuzz {

inline bool PutBackShop(JB_MainForm& w, const JB_MainForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.ShopKind = m.ShopKind, w.NpcNo = m.NpcNo, w.Money = m.Money, w.Weight = m.Weight, w.MaxWeight = m.MaxWeight;
  w.RoleName = m.RoleName, w.Sell = m.Sell, w.Goods = m.Goods, w.SavedPage = m.SavedPage;
  w.FirstBuild = m.FirstBuild, w.AfterSale = m.AfterSale, w.Pending = m.Pending, w.QuantityMode = m.QuantityMode;
  return true;
}

inline bool PutBackPointShopFrame(TPointShopFrame& w, const TPointShopFrame& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.Bought = m.Bought, w.Goods = m.Goods, w.QuantityMode = m.QuantityMode, w.FirstBuild = m.FirstBuild;
  w.Pending = m.Pending, w.OrderCount = m.OrderCount, w.Orders = m.Orders, w.OrderTotal = m.OrderTotal;
  w.OrderText = m.OrderText;
  return true;
}
inline bool PutBackPointShop(okB_MainForm& w, const okB_MainForm& m) {
  if (!PutBackPointShopFrame(w, m)) return false;
  w.Category = m.Category, w.SearchText = m.SearchText;
  return true;
}
inline bool PutBackCoinShop(cPhone_Form& w, const cPhone_Form& m) { return PutBackPointShopFrame(w, m); }

inline bool PutBackTradeWindow(TPlayerTradeItemForm& w, const TPlayerTradeItemForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.ConfirmStep = m.ConfirmStep, w.Waiting = m.Waiting;
  return true;
}

inline bool PutBackCounter(Ti_BankMainForm& w, const Ti_BankMainForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Mode = m.Mode, w.Away = m.Away, w.Anywhere = m.Anywhere, w.PendingAction = m.PendingAction;
  w.Amount = m.Amount, w.Balance = m.Balance;
  return true;
}

}  // namespace qel::fuzz

namespace qel {

template <>
struct FormPutBack<TStorageGridForm> {
  static bool Run(TStorageGridForm& w, const TStorageGridForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Mode = m.Mode, w.Content = m.Content, w.EntryCount = m.EntryCount, w.TopRow = m.TopRow;
    w.SortKey = m.SortKey, w.Busy = m.Busy, w.PendingAction = m.PendingAction, w.Selected = m.Selected;
    w.LargestQuantity = m.LargestQuantity, w.DepositSent = m.DepositSent, w.GridUsed = m.GridUsed;
    w.RowCounts = m.RowCounts;
    w.backPic_ = m.backPic_, w.pendingPosition_ = m.pendingPosition_, w.shown_ = m.shown_;
    return true;
  }
};

template <>
struct FormPutBack<Ti_ExpressForm> {
  static bool Run(Ti_ExpressForm& w, const Ti_ExpressForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Mode = m.Mode, w.SendList = m.SendList, w.PickedList = m.PickedList, w.Deliveries = m.Deliveries;
    w.TopRow = m.TopRow, w.Fee = m.Fee, w.Receiver = m.Receiver, w.Selected = m.Selected;
    w.PendingAction = m.PendingAction, w.PendingPosition = m.PendingPosition;
    w.backPic_ = m.backPic_, w.headerPic_ = m.headerPic_, w.shown_ = m.shown_;
    return true;
  }
};

template <>
struct FormPutBack<TStoreTransferForm> {
  // A list's values (not its controls).
  static void List(TStoreTransferForm::TList& l, const TStoreTransferForm::TList& m) {
    l.Content = m.Content, l.Entries = m.Entries, l.TopRow = m.TopRow, l.SortKey = m.SortKey, l.Busy = m.Busy;
    l.Moving = m.Moving, l.Counts = m.Counts, l.CountX = m.CountX, l.TitleX = m.TitleX;
  }
  static bool Run(TStoreTransferForm& w, const TStoreTransferForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    List(w.Store, m.Store);
    List(w.Material, m.Material);
    w.ShowMode = m.ShowMode, w.Direction = m.Direction, w.MaterialLimit = m.MaterialLimit;
    w.MaterialCapacity = m.MaterialCapacity;
    w.backPic_ = m.backPic_, w.overlayPic2_ = m.overlayPic2_, w.overlayPic3_ = m.overlayPic3_;
    w.arrowPic_ = m.arrowPic_, w.storeTarget_ = m.storeTarget_;
    return true;
  }
};

template <>
struct FormPutBack<Ti_LetterForm> {
  static bool Run(Ti_LetterForm& w, const Ti_LetterForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.TopRow = m.TopRow, w.Selection = m.Selection, w.Count = m.Count, w.Shown = m.Shown, w.Rows = m.Rows;
    w.backPic_ = m.backPic_, w.trackPic_ = m.trackPic_, w.lastRow_ = m.lastRow_;
    return true;
  }
};

template <>
struct FormPutBack<Ti_SheetForm> {
  static bool Run(Ti_SheetForm& w, const Ti_SheetForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Mode = m.Mode, w.Group = m.Group, w.ReplyFlag = m.ReplyFlag, w.Waiting = m.Waiting;
    w.InvitationCount = m.InvitationCount, w.MemberList = m.MemberList;
    w.pendingSubject_ = m.pendingSubject_, w.pendingBody_ = m.pendingBody_;
    w.backPic_ = m.backPic_, w.headerPic_ = m.headerPic_, w.trackPic_ = m.trackPic_;
    return true;
  }
};

template <>
struct FormPutBack<TCraftItemForm> {
  static bool Run(TCraftItemForm& w, const TCraftItemForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.Info = m.Info, w.Sent = m.Sent;
    w.backPic_ = m.backPic_, w.framePic_ = m.framePic_, w.gridPic_ = m.gridPic_, w.editPic_ = m.editPic_;
    w.placedFromBag_ = m.placedFromBag_;
    return true;
  }
};

// The repairer's window: its page, its selection and the order table with what may be repaired.
template <>
struct FormPutBack<JW_MainForm> {
  static bool Run(JW_MainForm& w, const JW_MainForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.TopPage = m.TopPage, w.Selected = m.Selected, w.SelectedPage = m.SelectedPage;
    w.orders_ = m.orders_, w.canRepair_ = m.canRepair_;
    return true;
  }
};

}  // namespace qel

namespace qel::fuzz {

// A repair box window: its box and the placed piece (its kind and title are fixed when made).
inline bool PutBackRepairBox(TRepairBoxForm& w, const TRepairBoxForm& m) {
  if (!FormPutBack<TCraftItemForm>::Run(w, m)) return false;
  w.Box = m.Box, w.BoxPosition = m.BoxPosition, w.View = m.View;
  return true;
}
inline bool PutBackGemRepairBox(Tok_GemchangeForm& w, const Tok_GemchangeForm& m) { return PutBackRepairBox(w, m); }
inline bool PutBackEquipmentRepairBox(Tok_Gemchange2Form& w, const Tok_Gemchange2Form& m) {
  return PutBackRepairBox(w, m);
}
// The general's treasure: its sockets and the last drops (the socket pictures are its own controls).
inline bool PutBackGeneralGem(Tok_Gem_GeneralForm& w, const Tok_Gem_GeneralForm& m) {
  if (!FormPutBack<TCraftItemForm>::Run(w, m)) return false;
  w.GemInfo = m.GemInfo, w.LastBagSlot1 = m.LastBagSlot1, w.LastBagSlot2 = m.LastBagSlot2;
  w.FrameSelector = m.FrameSelector;
  return true;
}
// The repair counter's order form: the laid piece, the materials, the fee and the texts (its
// editors and pictures are its own controls, put back with them).
inline bool PutBackRepairOrderForm(JW_AutForm& w, const JW_AutForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Mode = m.Mode, w.MoneyShown = m.MoneyShown, w.Fee = m.Fee, w.Equipment = m.Equipment;
  w.Materials = m.Materials, w.MaterialCount = m.MaterialCount, w.PendingView = m.PendingView;
  w.RequirementsText = m.RequirementsText;
  return true;
}

inline bool PutBackRefining(Tok_GemMergeForm& w, const Tok_GemMergeForm& m) {
  if (!FormPutBack<TCraftItemForm>::Run(w, m)) return false;
  w.TextA = m.TextA, w.TextB = m.TextB;
  return true;
}
inline bool PutBackFusion(TJ_GemMergeForm& w, const TJ_GemMergeForm& m) { return FormPutBack<TCraftItemForm>::Run(w, m); }
inline bool PutBackGems(Tok_GemCountForm& w, const Tok_GemCountForm& m) {
  if (!FormPutBack<TCraftItemForm>::Run(w, m)) return false;
  w.FusionMode = m.FusionMode, w.PlayerName = m.PlayerName, w.FusionPending = m.FusionPending;
  return true;
}
inline bool PutBackExchange(Tok_itemchangeForm& w, const Tok_itemchangeForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.PackageName = m.PackageName, w.Record = m.Record, w.BagPosition = m.BagPosition;
  w.ConfirmPending = m.ConfirmPending, w.PackageItemId = m.PackageItemId, w.ChosenEntry = m.ChosenEntry;
  w.ShownItem = m.ShownItem, w.Pics = m.Pics;
  return true;
}
inline bool PutBackDraw(Trnd_get_itemForm& w, const Trnd_get_itemForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.DrawItemId = m.DrawItemId, w.DrawItemName = m.DrawItemName, w.Record = m.Record, w.BagPosition = m.BagPosition;
  w.Candidates = m.Candidates, w.ListEnded = m.ListEnded, w.Index = m.Index, w.ShownName = m.ShownName;
  w.ShownItem = m.ShownItem, w.StepTime = m.StepTime, w.Interval = m.Interval, w.SlowStep = m.SlowStep;
  w.SpinCount = m.SpinCount, w.Result = m.Result, w.Pics = m.Pics;
  return true;
}
inline bool PutBackTimedQuestion(Tok_ask_up_Form& w, const Tok_ask_up_Form& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Record = m.Record, w.BagPosition = m.BagPosition, w.Question = m.Question, w.BackPic = m.BackPic;
  return true;
}

inline bool PutBackRing(Ti_SelectQueueForm& w, const Ti_SelectQueueForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.ButtonPoints = m.ButtonPoints, w.HomePoint = m.HomePoint, w.Centre = m.Centre, w.ButtonWidth = m.ButtonWidth;
  w.ButtonHeight = m.ButtonHeight, w.StepCount = m.StepCount, w.Step = m.Step, w.FoldRadiusX = m.FoldRadiusX;
  w.FoldRadiusY = m.FoldRadiusY, w.FoldFactor = m.FoldFactor, w.State = m.State, w.Chosen = m.Chosen;
  w.ChosenShown = m.ChosenShown, w.MarkPicture = m.MarkPicture;
  return true;
}
inline bool PutBackWeaponInfo(Ti_WeaponInfoForm& w, const Ti_WeaponInfoForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.PhysDefenceTotal = m.PhysDefenceTotal, w.MagicDefenceTotal = m.MagicDefenceTotal;
  return true;
}
inline bool PutBackBankItem(Ti_BankItemForm& w, const Ti_BankItemForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.Lines = m.Lines, w.DescEnd = m.DescEnd, w.RefineLine = m.RefineLine;
  return true;
}
inline bool PutBackMessageShow(Tk_MessageShowForm& w, const Tk_MessageShowForm& m) { return PutBackFormBase(w, m); }

inline bool PutBackStorage(Ti_BankForm& w, const Ti_BankForm& m) {
  if (!FormPutBack<TStorageGridForm>::Run(w, m)) return false;
  w.FeeTotal = m.FeeTotal;
  return true;
}
inline bool PutBackCabinet(ok_BankFormbak& w, const ok_BankFormbak& m) {
  if (!FormPutBack<TStorageGridForm>::Run(w, m)) return false;
  w.PasswordKeeper.SetPassword(m.Password());
  return true;
}
inline bool PutBackBankTransfer(okTi_BankForm& w, const okTi_BankForm& m) {
  if (!FormPutBack<TStoreTransferForm>::Run(w, m)) return false;
  w.CapacityFlags = m.CapacityFlags, w.BankItemLimit = m.BankItemLimit;
  return true;
}
inline bool PutBackItemStoreTransfer(okTi_BankForm2& w, const okTi_BankForm2& m) {
  if (!FormPutBack<TStoreTransferForm>::Run(w, m)) return false;
  w.ItemStoreLimit = m.ItemStoreLimit;
  return true;
}

// The trade, crafting and game-stage windows the run keeps.
// The crafting job window: the job, the chosen product and its materials, the recipes listed, the
// remembered choices (read from the settings, which every input starts from as made) and the
// run's progress. A window that listed recipes holds their icons as controls the twin lacks, so it
// is made afresh.
inline bool PutBackHighLevelJob(TJ_HighLvJobFrom& w, const TJ_HighLvJobFrom& m) {
  if (!w.RecipeIcons.empty() || !m.RecipeIcons.empty() || !PutBackMobileBase(w, m)) return false;
  w.Job = m.Job, w.SkillNumber = m.SkillNumber, w.Data = m.Data, w.Recipes = m.Recipes, w.Settings = m.Settings;
  w.Running = m.Running, w.Ready = m.Ready, w.MaterialsSuffice = m.MaterialsSuffice, w.IntervalMs = m.IntervalMs;
  w.LastStepAt = m.LastStepAt, w.StartedAt = m.StartedAt, w.ElapsedMs = m.ElapsedMs;
  return true;
}

struct KeptTradeForms {
  KeptForm<JB_MainForm, &PutBackShop> shop;
  KeptForm<okB_MainForm, &PutBackPointShop> pointShop;
  KeptForm<cPhone_Form, &PutBackCoinShop> coinShop;
  KeptForm<TPlayerTradeItemForm, &PutBackTradeWindow> tradeWindow;
  KeptForm<Ti_BankMainForm, &PutBackCounter> counter;
  KeptForm<Ti_BankForm, &PutBackStorage> storage;
  KeptForm<ok_BankFormbak, &PutBackCabinet> cabinet;
  KeptForm<Ti_ExpressForm, &FormPutBack<Ti_ExpressForm>::Run> post;
  KeptForm<okTi_BankForm, &PutBackBankTransfer> bankTransfer;
  KeptForm<okTi_BankForm2, &PutBackItemStoreTransfer> itemStoreTransfer;
  KeptForm<Ti_LetterForm, &FormPutBack<Ti_LetterForm>::Run> mailbox;
  KeptForm<Ti_SheetForm, &FormPutBack<Ti_SheetForm>::Run> sheet;
  KeptForm<Tok_GemMergeForm, &PutBackRefining> refining;
  KeptForm<TJ_GemMergeForm, &PutBackFusion> fusion;
  KeptForm<Tok_GemCountForm, &PutBackGems> gems;
  KeptForm<Trnd_get_itemForm, &PutBackDraw> draw;
  KeptForm<Tok_itemchangeForm, &PutBackExchange> exchange;
  KeptForm<Tok_ask_up_Form, &PutBackTimedQuestion> timedQuestion;
  KeptForm<Ti_SelectQueueForm, &PutBackRing> ring;
  KeptForm<Ti_WeaponInfoForm, &PutBackWeaponInfo> weaponInfo;
  KeptForm<Ti_BankItemForm, &PutBackBankItem> bankItem;
  KeptForm<Tk_MessageShowForm, &PutBackMessageShow> messageShow;
  KeptForm<Tok_GemchangeForm, &PutBackGemRepairBox> gemRepairBox;
  KeptForm<Tok_Gemchange2Form, &PutBackEquipmentRepairBox> equipmentRepairBox;
  KeptForm<Tok_Gem_GeneralForm, &PutBackGeneralGem> generalGem;
  KeptForm<JW_MainForm, &FormPutBack<JW_MainForm>::Run> repairOrders;
  KeptForm<JW_AutForm, &PutBackRepairOrderForm> repairOrderForm;
  KeptForm<TJ_HighLvJobFrom, &PutBackHighLevelJob> highLevelJob;
};

}  // namespace qel::fuzz
