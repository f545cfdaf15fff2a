#pragma once
// The game stage's side and chat windows kept for the run (the bag, the supply window, the item
// hint, the rumours, the contacts and their menu, the chat window, the talk bar, the channels and
// their colours, the country panel, the quick strip, the heads-up display's windows) and three of
// its event windows, lent as the side panels of fuzz_kept_forms.h are: each is put back from its
// twin before it is lent. What a window reads from the settings, the skin or the own character
// where it is made is read again at the put-back; a window whose made layout depends on settings
// that now differ from its twin's is made afresh.
//
// Also kept: the automatic work's option windows and the bookmark window, whose boxes and notes
// follow the settings again at the put-back, and three nation windows (the leader's grade
// management, the rating meeting, the militia members window, the domestic-affairs window and the
// running jobs' schedule).
//
// Also the target-name box and the two list pickers: each holds a drop-down box whose editor,
// buttons and thumb are outside its children, put back with the box and told gone when it is let go;
// and the small input window and the porter's work settings.
//
// Made afresh for every input instead: the short form (its picture table is its own). The heads-up
// display itself is made for every input; the six windows it shows are kept. The other event
// windows (the NPC talk, the quiz, the award notice and the officials' window), the notepad and the
// modal prompt are kept in fuzz_kept_events.h.
#include <algorithm>
#include <string>

#include "fuzz_kept_forms.h"
#include "common/object.h"
#include "events/recruit_info.h"
#include "gamebase/skin.h"
#include "gameui/game_stage_forms.h"
#include "gameui/modal_menu_form.h"
#include "items/auto_item_form.h"
#include "nation/coach_form.h"
#include "nation/country_form.h"
#include "nation/interior_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rating_form.h"
#include "nation/militia_select_form.h"
#include "options/auto_work_forms.h"
#include "options/notepad_main_form.h"
#include "options/send_jump_form.h"
#include "options/set_work_form.h"
#include "panels/btns_form.h"
#include "panels/chanels_form.h"
#include "panels/chat_settings.h"
#include "panels/hpmpsp_strip.h"
#include "panels/input_target_name.h"
#include "panels/item_form2.h"
#include "panels/item_rede_form.h"
#include "panels/list_ct_form.h"
#include "panels/magic_cut_form.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/b_form.h"
#include "ui/combo_form.h"
#include "ui/i_combo_box.h"
#include "ui/info_and_input_form.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"

namespace qel::fuzz {

inline bool PutBackSeMobileForm(TSe_MobileForm& w, const TSe_MobileForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.HintOuterColor = m.HintOuterColor, w.HintInnerColor = m.HintInnerColor, w.Collapsed = m.Collapsed;
  return true;
}

inline bool PutBackBForm(TB_Form& w, const TB_Form& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.PressX = m.PressX, w.PressY = m.PressY, w.WindowX = m.WindowX, w.WindowY = m.WindowY;
  w.Movable = m.Movable, w.Dragging = m.Dragging;
  PutBackCallback(w.OnRightDown, m.OnRightDown);
  PutBackCallback(w.OnMouseDown, m.OnMouseDown);
  PutBackCallback(w.OnMouseUp, m.OnMouseUp);
  PutBackCallback(w.OnMouseMove, m.OnMouseMove);
  PutBackCallback(w.OnWheelDown, m.OnWheelDown);
  PutBackCallback(w.OnWheelUp, m.OnWheelUp);
  return true;
}

// The supply window: its settings are read when it opens, not where it is made.
inline bool PutBackSupplyWindow(RAV_AutoItemForm& w, const RAV_AutoItemForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Stamps = m.Stamps;
  return true;
}

// The bag: at the side panels' place in the settings, as where it is made.
inline bool PutBackBag(Tk_ItemForm2& w, const Tk_ItemForm2& m) {
  if (!PutBackMobileBase(w, m)) return false;
  PutBackCallback(w.OnClose, m.OnClose);
  w.EquipEntries = m.EquipEntries, w.WeaponSetActive = m.WeaponSetActive, w.LastWeaponSet = m.LastWeaponSet;
  w.WeaponSwitchTime = m.WeaponSwitchTime, w.ItemAddText = m.ItemAddText, w.MergeSource = m.MergeSource;
  w.MergeTarget = m.MergeTarget, w.Selected = m.Selected, w.Pending = m.Pending, w.PendingItem = m.PendingItem;
  w.PendingSlot = m.PendingSlot, w.ScrollRow = m.ScrollRow;
  PutBackSidePanelPlace(w);
  return true;
}

// The chat window: made at the chat area of the settings, its controls laid out for its height,
// so a twin made for another area is no model (the window is made afresh then); the pictures of
// the skin chosen now.
inline bool PutBackChat(Tk_STalkForm2& w, const Tk_STalkForm2& m) {
  const TChatArea area = ChatSettings_Area();
  if (area.left != m.Left || area.top != m.Top || area.height != m.Height) return false;
  if (!PutBackSeMobileForm(w, m)) return false;
  w.Lines = m.Lines, w.Records = m.Records, w.LineCount = m.LineCount, w.TopLine = m.TopLine;
  w.VisibleRows = m.VisibleRows, w.CharsPerLine = m.CharsPerLine, w.FontSize = m.FontSize;
  w.CharWidth = m.CharWidth, w.LineHeight = m.LineHeight, w.SizeMode = m.SizeMode, w.SavedMode = m.SavedMode;
  w.Pressed = m.Pressed, w.Resizing = m.Resizing, w.PressDistance = m.PressDistance, w.TickerIds = m.TickerIds;
  w.TickerSetAt = m.TickerSetAt, w.TickerCycle = m.TickerCycle;
  w.ReloadPictures();
  return true;
}

inline bool PutBackRumours(Tk_NpcMessageForm& w, const Tk_NpcMessageForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Lines = m.Lines, w.TopLine = m.TopLine;
  return true;
}

inline bool PutBackItemHint(Tk_ItemRedeForm& w, const Tk_ItemRedeForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.ItemId = m.ItemId, w.Lines = m.Lines, w.KindText = m.KindText, w.FusionText = m.FusionText;
  w.RepairText = m.RepairText, w.RefusalText = m.RefusalText, w.PrizeText = m.PrizeText;
  w.AttributeLine = m.AttributeLine, w.PrizeShown = m.PrizeShown, w.UseCountLines = m.UseCountLines;
  return true;
}

inline bool PutBackContactMenu(Tk_ListCtForm& w, const Tk_ListCtForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.MenuKind = m.MenuKind, w.Position = m.Position, w.TopIndex = m.TopIndex, w.EntryName = m.EntryName;
  w.Items = m.Items;
  return true;
}

inline bool PutBackContacts(Tk_MyListCtnForm2& w, const Tk_MyListCtnForm2& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.CurrentPage = m.CurrentPage, w.Lists = m.Lists, w.MilitiaOnline = m.MilitiaOnline;
  w.EntryCount = m.EntryCount, w.TopEntry = m.TopEntry, w.Filter = m.Filter, w.AddingByName = m.AddingByName;
  w.StatusView = m.StatusView, w.FriendStates = m.FriendStates, w.ChosenStatus = m.ChosenStatus;
  return true;
}

// The talk bar: the pictures of the skin chosen now.
inline bool PutBackTalkBar(TTalkBar& w, const TTalkBar& m) {
  if (!PutBackSeMobileForm(w, m)) return false;
  w.LastSend = m.LastSend, w.History = m.History, w.HistoryCursor = m.HistoryCursor, w.SeenMouseX = m.SeenMouseX;
  w.SeenMouseY = m.SeenMouseY, w.MuteMark = m.MuteMark, w.MutedMap = m.MutedMap, w.Channel = m.Channel;
  w.WhisperTarget = m.WhisperTarget;
  w.ReloadPictures();
  return true;
}

// The channels window: its boxes follow the channel settings, as where it is made.
inline bool PutBackChannels(TB_ChanelsForm& w, const TB_ChanelsForm& m) {
  if (!PutBackBForm(w, m)) return false;
  w.SeenMouseX = m.SeenMouseX, w.SeenMouseY = m.SeenMouseY;
  for (int i = 0; i < kChatChannels; ++i) {
    w.ShowBoxes[static_cast<std::size_t>(i)]->SecondFrame = ChatSettings_Shown(i) ? 1 : 0;
    w.TalkBoxes[static_cast<std::size_t>(i)]->SecondFrame = ChatSettings_Talks(i) ? 1 : 0;
  }
  return true;
}

inline bool PutBackChannelColours(TB_ChanelColorSetForm& w, const TB_ChanelColorSetForm& m) {
  if (!PutBackBForm(w, m)) return false;
  w.Channel = m.Channel, w.Row = m.Row, w.Outside = m.Outside, w.ThumbHeld = m.ThumbHeld;
  return true;
}

// The country panel: its place as the side panels', the action buttons laid out for the own
// character now, as where it is made.
inline bool PutBackCountryPanel(Ti_CountryForm& w, const Ti_CountryForm& m) {
  if (!PutBackSidePanel(w, m)) return false;
  w.CurrentTab = m.CurrentTab, w.MilitiaName = m.MilitiaName;
  w.CampCity = m.CampCity;
  w.LayoutButtons();
  return true;
}

// The quick strip: at its saved place, with the picture of its saved orientation, and the
// companion's shortcut page turned to the first, as where it is made.
inline bool PutBackQuickStrip(Tk_MagicCutForm& w, const Tk_MagicCutForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Force = m.Force;
  Hud_RestorePosition(w, HudSets::kQuickStripX, HudSets::kQuickStripY);
  if (g_ManOwn) g_ManOwn->ShortcutPage = 1;
  w.Picture = Ui_FindPicId(w.Horizontal() ? "MagicScroll_H" : "MagicScroll_V");
  return true;
}

// What the heads-up display's windows read where they are made and a put-back cannot set: the
// skin (some pictures of a bar are its own), and for the strip also its orientation.
inline std::string HudMadeUnder() { return Ui_SkinSuffix(); }
inline std::string StripMadeUnder() { return Ui_SkinSuffix() + (Hud_Byte(HudSets::kStripVertical) != 0 ? "|" : "-"); }

// The heads-up display's windows: the display places them from the settings once lent, as once made.
inline bool PutBackShortcutBar(TSe_ShortCutBar& w, const TSe_ShortCutBar& m) {
  if (!PutBackSeMobileForm(w, m)) return false;
  w.ShownRow = m.ShownRow, w.Docked = m.Docked, w.PageSkip = m.PageSkip;
  w.ReloadPictures();
  return true;
}
inline bool PutBackShortcuts(TSe_ShortCutForm& w, const TSe_ShortCutForm& m) { return PutBackShortcutBar(w, m); }
inline bool PutBackShortcuts2(TSe_ShortCutFormok& w, const TSe_ShortCutFormok& m) {
  if (!PutBackShortcutBar(w, m)) return false;
  w.OwnDragging = m.OwnDragging;
  // As where it is made: a second bar never turned to a page shows the first.
  if (g_GameSets && Hud_Byte(HudSets::kShortcut2Page) == 0) Hud_SetByte(HudSets::kShortcut2Page, 1);
  return true;
}

inline bool PutBackStrip(TSe_HPMPSP_Strip& w, const TSe_HPMPSP_Strip& m) {
  if (!PutBackSeMobileForm(w, m)) return false;
  w.BarPics = m.BarPics, w.Docked = m.Docked, w.BarUnderMouse = m.BarUnderMouse, w.Vertical = m.Vertical;
  Hud_RestorePosition(w, HudSets::kStripX, HudSets::kStripY);
  w.ReloadPictures();
  return true;
}

inline bool PutBackStatus(TSe_MyStatusForm& w, const TSe_MyStatusForm& m) {
  if (!PutBackSeMobileForm(w, m)) return false;
  w.IconCount = m.IconCount, w.Docked = m.Docked;
  w.ReloadPictures();
  return true;
}

inline bool PutBackTeam(TSe_Team& w, const TSe_Team& m) {
  if (!PutBackSeMobileForm(w, m)) return false;
  w.StatePics = m.StatePics, w.LeaderNo = m.LeaderNo, w.LeaderName = m.LeaderName, w.MemberCount = m.MemberCount;
  w.Docked = m.Docked;
  w.RefreshPictures();
  return true;
}

inline bool PutBackButtonBar(TSe_BtnsForm& w, const TSe_BtnsForm& m) {
  if (!PutBackSeMobileForm(w, m)) return false;
  w.Docked = m.Docked, w.LastSceneType = m.LastSceneType, w.HintAtRight = m.HintAtRight, w.DayLine = m.DayLine;
  w.ReloadPictures();
  return true;
}

// The event windows: the recruits' guide (its book as read from the install folder, which every
// input finds as the run wrote it), the list board and the list picker.
inline bool PutBackGuideBook(TJ_RecruitInfo& w, const TJ_RecruitInfo& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Path = m.Path, w.Book = m.Book, w.Chapter = m.Chapter, w.Topic = m.Topic;
  return true;
}

inline bool PutBackListBoard(Ti_ListBoardForm& w, const Ti_ListBoardForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.TitleText = m.TitleText, w.TournamentBuffer = m.TournamentBuffer, w.GeneralsData = m.GeneralsData;
  w.GeneralsPage = m.GeneralsPage, w.ListKind = m.ListKind, w.GeneralsCount = m.GeneralsCount;
  w.TournamentLive = m.TournamentLive, w.CityNameText = m.CityNameText, w.CityCursor = m.CityCursor;
  w.CityCycleMode = m.CityCycleMode, w.BagFull = m.BagFull, w.ExchangeScore = m.ExchangeScore;
  w.QuizStage = m.QuizStage, w.MouseX = m.MouseX, w.MouseY = m.MouseY;
  return true;
}

inline bool PutBackListPicker(Ti_CoachForm& w, const Ti_CoachForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Kept = m.Kept, w.OnlineSeconds = m.OnlineSeconds, w.FirstRow = m.FirstRow, w.Mode = m.Mode;
  return true;
}

// The automatic work's menu: its boxes follow the switches of the settings, as where it is made.
inline bool PutBackAutoWorkMenu(TB_AutoWorkMenu& w, const TB_AutoWorkMenu& m) {
  if (!PutBackBForm(w, m)) return false;
  w.ShowSwitches();
  return true;
}

// The market and bank windows: no page shown, as made.
template <typename T>
bool PutBackMaterialWindow(T& w, const T& m) {
  if (!PutBackBForm(w, m)) return false;
  w.Page = m.Page;
  return true;
}

// The bookmark window: its notes as the settings hold them, as where it is made.
inline bool PutBackBookmarks(TK_SendJumpform& w, const TK_SendJumpform& m) {
  if (!PutBackFormBase(w, m)) return false;
  w.Item = m.Item, w.BagSlot = m.BagSlot, w.Marks = m.Marks, w.EditingRow = m.EditingRow;
  w.ShowStoredNotes();
  return true;
}

// The leader's grade management: its page, the permission copy the boxes edit, the member counts
// and the funds (its picture ids are taken where it is made, the same for every game stage).
inline bool PutBackMilitiaSelect(Ti_MilitiaSelectForm& w, const Ti_MilitiaSelectForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Page = m.Page, w.MemberCounts = m.MemberCounts, w.Rights = m.Rights, w.Funds = m.Funds;
  return true;
}

}  // namespace qel::fuzz

namespace qel {

// The rating meeting: its phase, lists, choices and funds, and the combo box's items of the phase
// (its picture ids are taken where it is made, the same for every game stage).
template <>
struct FormPutBack<Ti_MilitiaRatingForm> {
  static bool Run(Ti_MilitiaRatingForm& w, const Ti_MilitiaRatingForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.SalaryPerGrade = m.SalaryPerGrade, w.MembersPerGrade = m.MembersPerGrade, w.Phase = m.Phase;
    w.SortTag = m.SortTag, w.SortDescending = m.SortDescending, w.WorkPhaseSeen = m.WorkPhaseSeen;
    w.ComboIndex = m.ComboIndex, w.LeftTop = m.LeftTop, w.RightTop = m.RightTop, w.SelectedLeft = m.SelectedLeft;
    w.SelectedRight = m.SelectedRight, w.OrderBase = m.OrderBase, w.GradeCount = m.GradeCount;
    w.OrdersGiven = m.OrdersGiven, w.PerformanceShown = m.PerformanceShown, w.Meeting = m.Meeting;
    w.LeftList = m.LeftList, w.RightList = m.RightList, w.LeftOrder = m.LeftOrder, w.RightOrder = m.RightOrder;
    w.LeftSource = m.LeftSource, w.RightSource = m.RightSource, w.ResultSent = m.ResultSent, w.Funds = m.Funds;
    w.comboItems_ = m.comboItems_, w.comboChanged_ = m.comboChanged_;
    return true;
  }
};

// The militia members window: its page, list, sorting, choices and the posts' names.
template <>
struct FormPutBack<Ti_MilitiaMembersForm> {
  static bool Run(Ti_MilitiaMembersForm& w, const Ti_MilitiaMembersForm& m) {
    if (!fuzz::PutBackMobileBase(w, m)) return false;
    w.PostsPage = m.PostsPage, w.RowCount = m.RowCount, w.ScrollTop = m.ScrollTop, w.PostRows = m.PostRows;
    w.SortAscending = m.SortAscending, w.LastSortColumn = m.LastSortColumn, w.SelectedPost = m.SelectedPost;
    w.ViewMode = m.ViewMode, w.PendingText = m.PendingText, w.WorkingRanks = m.WorkingRanks, w.Members = m.Members;
    w.DisplayOrder = m.DisplayOrder, w.HintText = m.HintText, w.CityNumber = m.CityNumber;
    w.postNames_ = m.postNames_, w.rowEntries_ = m.rowEntries_;
    return true;
  }
};

// The whisper-target box: its recent names, and not yet registered (its first opening at the game
// stage's entry registers it and leaves it hidden, as made).
template <>
struct FormPutBack<TB_InputTargetName> {
  static bool Run(TB_InputTargetName& w, const TB_InputTargetName& m) {
    if (!fuzz::PutBackBForm(w, m)) return false;
    w.RecentNames = m.RecentNames, w.NameCount = m.NameCount, w.registered_ = m.registered_;
    return true;
  }
};

}  // namespace qel

namespace qel::fuzz {

// A drop-down box keeps its editor, buttons and thumb outside its children: letting go of a
// window that holds one tells the window manager they are gone too, as freeing the box would.
inline void TellComboPartsGone(Ti_ComboBox& box) {
  ObjectFreed_Tell(box.Editor.get());
  ObjectFreed_Tell(box.Thumb.get());
  ObjectFreed_Tell(box.DownButton.get());
  ObjectFreed_Tell(box.UpButton.get());
  ObjectFreed_Tell(box.DropButton.get());
}
inline void TargetNameLetGo(TB_InputTargetName& w) { TellComboPartsGone(*w.Names); }
inline void PickerLetGo(Ti_ComboForm& w) { TellComboPartsGone(*w.ComboBox); }

// The porter's work settings: its copy read from the settings again, as where it is made (its
// picture ids are taken where it is made, the same for every game stage).
inline bool PutBackWorkSettings(TJ_SetWorkForm& w, const TJ_SetWorkForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.LoadSettings();
  return true;
}

// The small input window (the steps a caller bound are dropped, the twin has none).
inline bool PutBackSmallInput(TInfoAndInputForm& w, const TInfoAndInputForm& m) {
  if (!PutBackFormBase(w, m)) return false;
  PutBackCallback(w.OnOk, m.OnOk);
  PutBackCallback(w.OnCancel, m.OnCancel);
  return true;
}

// The list pickers (the OK step a caller bound is dropped, the twin has none).
inline bool PutBackPicker(Ti_ComboForm& w, const Ti_ComboForm& m) { return PutBackMobileBase(w, m); }

// The domestic-affairs window and the running jobs' schedule (their picture ids are taken where
// they are made, the same for every game stage).
inline bool PutBackInterior(Ti_InteriorForm& w, const Ti_InteriorForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.Mode = m.Mode, w.Trade = m.Trade, w.BadgePicId = m.BadgePicId, w.Amount = m.Amount;
  return true;
}
inline bool PutBackSchedule(Ti_ScheduleForm& w, const Ti_ScheduleForm& m) {
  if (!PutBackMobileBase(w, m)) return false;
  w.TopRow = m.TopRow, w.SelectedRow = m.SelectedRow, w.ItemCount = m.ItemCount, w.VisibleRows = m.VisibleRows;
  w.PendingRequest = m.PendingRequest;
  return true;
}

// The side and chat windows the run keeps.
struct KeptPanels {
  KeptForm<RAV_AutoItemForm, &PutBackSupplyWindow> supply;
  KeptForm<Tk_ItemForm2, &PutBackBag> bag;
  KeptForm<Tk_STalkForm2, &PutBackChat> chat;
  KeptForm<Tk_NpcMessageForm, &PutBackRumours> rumours;
  KeptForm<Tk_ItemRedeForm, &PutBackItemHint> itemHint;
  KeptForm<Tk_ListCtForm, &PutBackContactMenu> contactMenu;
  KeptForm<Tk_MyListCtnForm2, &PutBackContacts> contacts;
  KeptForm<TTalkBar, &PutBackTalkBar> talkBar;
  KeptForm<TB_ChanelsForm, &PutBackChannels> channels;
  KeptForm<TB_ChanelColorSetForm, &PutBackChannelColours> channelColours;
  KeptForm<Ti_CountryForm, &PutBackCountryPanel> country;
  KeptForm<Tk_MagicCutForm, &PutBackQuickStrip> quickStrip;
  // The heads-up display's windows.
  KeptForm<TSe_ShortCutFormok, &PutBackShortcuts2, &HudMadeUnder> shortcuts2;
  KeptForm<TSe_HPMPSP_Strip, &PutBackStrip, &StripMadeUnder> strip;
  KeptForm<TSe_MyStatusForm, &PutBackStatus, &HudMadeUnder> status;
  KeptForm<TSe_ShortCutForm, &PutBackShortcuts, &HudMadeUnder> shortcuts;
  KeptForm<TSe_Team, &PutBackTeam, &HudMadeUnder> team;
  KeptForm<TSe_BtnsForm, &PutBackButtonBar, &HudMadeUnder> buttons;
  // The event windows.
  KeptForm<TJ_RecruitInfo, &PutBackGuideBook> guideBook;
  KeptForm<Ti_ListBoardForm, &PutBackListBoard> listBoard;
  KeptForm<Ti_CoachForm, &PutBackListPicker> listPicker;
  // The option windows.
  KeptForm<TB_AutoWorkMenu, &PutBackAutoWorkMenu> autoWorkMenu;
  KeptForm<TB_AutoStore, &PutBackMaterialWindow<TB_AutoStore>> autoStore;
  KeptForm<TB_AutoBank, &PutBackMaterialWindow<TB_AutoBank>> autoBank;
  KeptForm<TK_SendJumpform, &PutBackBookmarks> bookmarks;
  // The nation windows.
  KeptForm<Ti_MilitiaSelectForm, &PutBackMilitiaSelect> militiaSelect;
  KeptForm<Ti_MilitiaRatingForm, &FormPutBack<Ti_MilitiaRatingForm>::Run> militiaRating;
  KeptForm<Ti_MilitiaMembersForm, &FormPutBack<Ti_MilitiaMembersForm>::Run> militiaMembers;
  KeptForm<Ti_InteriorForm, &PutBackInterior> interior;
  KeptForm<Ti_ScheduleForm, &PutBackSchedule> schedule;
  // The whisper-target box and the two list pickers, whose drop-down boxes' parts are let go of
  // with them.
  KeptForm<TB_InputTargetName, &FormPutBack<TB_InputTargetName>::Run> targetName;
  KeptForm<Ti_ComboForm, &PutBackPicker> picker;
  KeptForm<Ti_ComboForm, &PutBackPicker, nullptr, nullptr, FirstListPicker> firstPicker;
  KeptForm<TInfoAndInputForm, &PutBackSmallInput> smallInput;
  KeptForm<TJ_SetWorkForm, &PutBackWorkSettings> workSettings;

  KeptPanels() {
    FormLender<TB_InputTargetName>::letGo = &TargetNameLetGo;
    FormLender<Ti_ComboForm>::letGo = &PickerLetGo;
    FormLender<Ti_ComboForm, FirstListPicker>::letGo = &PickerLetGo;
  }
  ~KeptPanels() {
    if (FormLender<TB_InputTargetName>::letGo == &TargetNameLetGo) FormLender<TB_InputTargetName>::letGo = nullptr;
    if (FormLender<Ti_ComboForm>::letGo == &PickerLetGo) FormLender<Ti_ComboForm>::letGo = nullptr;
    if (FormLender<Ti_ComboForm, FirstListPicker>::letGo == &PickerLetGo)
      FormLender<Ti_ComboForm, FirstListPicker>::letGo = nullptr;
  }
  KeptPanels(const KeptPanels&) = delete;
  KeptPanels& operator=(const KeptPanels&) = delete;
};

}  // namespace qel::fuzz
