/*
 * Runs a clickable menu window in three layouts and passes choices on to the list board, the world
 * map, the message sender or the event manager. Open picks the layout and gives it to SetMode,
 * which rewrites, moves and rebinds one shared set of labels; the labels then call the click
 * methods back with their tag. SetMode reads the two tournament flags and BoardNpcMode for
 * captions and positions, so they must be set before it runs. Update settles on every visible pass
 * which of the optional labels show.
 */
#include "nation/bulletin_form.h"

#include "events/event_manager.h"
#include "events/event_rows.h"
#include "maps/big_map.h"
#include "maps/map_inquiry.h"
#include "nation/general_form.h"
#include "nation/list_board_form.h"
#include "nation/militia_commands.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/short_msg_form.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace bulletin_form {
namespace {

constexpr char kBoardTitle[] = "\xA4\xBD\xA7G\xC4\xE6";  // 公佈欄
// The notice board's rows 1..8 (row 7 empty) and the militia ranking board's.
constexpr const char* kNoticeRows[9] = {"", "\xA4Q\xA4j\xB1\xC6\xA6\xE6", "\xA4\xD1\xA8" "a", "\xAB\xB0\xA6\xC0\xB8\xEA\xB0T", "\xA4\xBA\xAC" "F\xA4u\xA7@", "\xAAZ\xB1N\xB8\xEA\xB0T", "\xBE\xFA\xA5v\xBE\xD4\xA7\xD0", "", "\xC2\xF7\xB6}"};
// A literal is broken in two where the byte after an escape is itself a hex digit, such as a: a
// hex escape takes in all hex digits that follow it. The \x5C is the second byte of a Big5
// character, not a backslash of its own.
constexpr const char* kRankRows[9] = {"", "\xA4Q\xA4j\xA5\x5C\xC1Z", "\xA4Q\xA4j\xC1Z\xAE\xC4", "\xA6U\xAB\xB0\xA4\xD1\xA8" "a", "\xA6U\xAB\xB0\xA4\xD1\xAE\xF0", "\xB6\xA5\xAF\xC5\xAD\xC4\xB8S", "\xA4u\xA7@\xA4\xBD\xB4\xDA", "\xB6\xA5\xAF\xC5\xC5v\xAD\xAD", "\xC2\xF7\xB6}"};
constexpr char kDuel[] = "\xBF" "E\xB0\xAB\xAB\xCA\xAF\xAB\xBA]";           // 激鬥封神榜
constexpr char kSteed[] = "\xBE\xD4\xC3MPK\xC1\xC9";          // 戰騎PK賽
constexpr char kMilitiaBoard[] = "\xB8q\xABi\xADx\xB1\xC6\xA6\xE6\xBA]";   // 義勇軍排行榜
constexpr char kNotice[] = "\xBA]\xA4\xE5";         // 榜文
constexpr char kRecruitNotice[] = "\xA9\xDB\xB6\xD2\xBA]\xA4\xE5";  // 招募榜文
constexpr char kBattleNotice[] = "\xB6i\xA4J\xBE\xD4\xB3\xF5";   // 進入戰場

// The militia ranking board's help: what its four lists show.
constexpr const char* kHelpLines[4] = {
    "\xA4Q\xA4j\xA5\x5C\xC1Z:\xB8\xD3\xB6\xD5\xA4O\xAA\xBA\xA4Q\xA4j\xA5\x5C\xC1Z\xB1\xC6\xA6\xE6",  // 十大功績:該勢力的十大功績排行
    "\xA4Q\xA4j\xC1Z\xAE\xC4:\xB8\xD3\xB6\xD5\xA4O\xAA\xBA\xA5\xBB\xA4\xEB\xA4Q\xA4j\xC1Z\xAE\xC4\xB1\xC6\xA6\xE6",  // 十大績效:該勢力的本月十大績效排行
    "\xA6U\xAB\xB0\xA4\xD1\xA8" "a:\xC6[\xAC\xDD\xA9P\xB3\xF2\xAB\xB0\xA6\xC0\xA4\xD1\xA8" "a",  // 各城天災:觀看周圍城池天災
    "\xA6U\xAB\xB0\xA4\xD1\xAE\xF0:\xC6[\xAC\xDD\xA9P\xB3\xF2\xAB\xB0\xA6\xC0\xA4\xD1\xAE\xF0",  // 各城天氣:觀看周圍城池天氣
};

constexpr std::uint16_t kRowColour = 0x0015;
constexpr std::uint16_t kHoverBack = 0xFC00;
constexpr std::uint16_t kNoticeColour = 0xA800;
// The two tags must stay consecutive: the constructor counts up from the first, and EventClick
// subtracts it to index EventEntries, so 12 gives entry 1.
constexpr int kRecruitTag = 11, kBattleTag = 12;

// Counts bytes, and a Big5 character takes two, so short captions are filled up to the width of
// four characters: the 4 bytes of kNotice get 4 spaces. Longer text is never cut.
std::string PaddedTo8(const std::string& text) { return text.size() >= 8 ? text : text + std::string(8 - text.size(), ' '); }

// With a menu handler the hiding is queued there; without one nothing would work off a queue, so
// the window is hidden directly.
void HideSoon(Twb_GrBasic& w) {
  if (g_MenuHandler)
    g_MenuHandler->QueueHide(&w);
  else
    w.SetVisible(false);
}

constexpr int kDisasterQuestion = 5, kWeatherQuestion = 6;

// The world map shows the next disaster or weather answer over its cities: the disasters of the
// own city and its neighbours, the weather of every place.
void AskCities(int question) {
  if (!g_BigMap) return;
  // The map's display state is set before the question goes out, so that it is in place when the
  // answer arrives. Question 6 gets scope 3, question 5 scope 2.
  g_BigMap->InquiryShown = true;
  g_BigMap->InquiryScope = question == kWeatherQuestion ? 3 : 2;
  g_BigMap->SendInquiry(question);
}

void ShowBoard() {
  if (!g_ListBoardForm) return;
  g_ListBoardForm->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_ListBoardForm, true);
}

}  // namespace
}  // namespace bulletin_form

namespace bf = bulletin_form;

// Creates every label once; later mode changes only refill and move them. The form is centred on
// the point 400, 300: with 484 by 330 it starts at 158, 135.
Ti_BulletinForm::Ti_BulletinForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  SetBorder(0);
  SetWindowSlot(kWindowSlot);
  backgroundPic_ = Ui_FindPicId("Pub");
  Title = new Twb_FixedLabel(this);
  Title->SetBounds(kWidth / 2 - 70, 20, 140, 20);
  Title->SetTextColor(0xFFFF);
  Title->SetBackColor(0);
  Title->SetCaption(bf::kBoardTitle);
  Title->SetAlignment(1);
  const auto label = [this](int y) {
    auto* l = new Ti_StaticText(this);
    l->SetBounds(kWidth / 2 - 80, y, 160, 20);
    l->HoverBackColor = static_cast<std::int16_t>(bf::kHoverBack);
    l->SetAlignment(1);
    return l;
  };
  for (int e = 0; e < 2; ++e) {
    Ti_StaticText* entry = label(44 + 22 * e);
    // The notices get their click handler here only. SetMode later changes just their caption and
    // whether they are enabled.
    entry->Setup(e == 0 ? bf::kRecruitNotice : bf::kBattleNotice, bf::kRecruitTag + e, true, bf::kNoticeColour,
                 [this](int tag) { EventClick(tag); }, nullptr, 0);
    EventEntries[static_cast<std::size_t>(e)] = entry;
  }
  DuelLabel = label(90);
  SteedLabel = label(110);
  // Slot 0 stays null, so that a row's index, its tag and its place in the caption tables are the
  // same number.
  for (int r = 1; r <= 9; ++r) MenuRows[static_cast<std::size_t>(r)] = label(50 + 22 * (r - 1));
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(kWidth - 50, 24, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  CloseButton->OnClick = [this] { bf::HideSoon(*this); };
  HelpButton = new Ti_AnimButton(this);
  HelpButton->SetMode(1);
  HelpButton->PicId = Ui_FindPicId("caption");
  HelpButton->SetBounds(kWidth - 66, 24, 16, 16);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  HelpButton->SetVisible(false);
  // Must follow the creation of all the labels, since SetMode uses them without a null check.
  SetMode(1);
  SetVisible(false);
}

// All refusals come before the first change, so an opening that is turned down leaves the mode and
// the neighbouring windows as they were.
void Ti_BulletinForm::Open() {
  // The board waits for a running script, an unanswered step and a waiting gate event; the other
  // windows are the window slots' matter.
  if (const Tok_eventManager* e = g_EventManager; e && (e->runningFlag != 0 || !e->answered || e->gateLock == 1)) return;
  if (!Ui_CanOpenWindow(kWindowSlot)) return;
  if (g_GeneralForm && g_GeneralForm->Visible) g_GeneralForm->SetVisible(false);
  if (g_ListBoardForm && g_ListBoardForm->Visible) g_ListBoardForm->SetVisible(false);
  if (IsRankBoard == 1) {
    SetMode(2);
    if (g_ListBoardForm) {
      g_ListBoardForm->ShowList(6);
      g_ListBoardForm->SetTitle(bf::kMilitiaBoard);
      // The ranking is asked for only while no salaries are held; a later opening shows what the
      // list board already has.
      if (g_ListBoardForm->RankSalaries.empty() && g_MsgSender) g_MsgSender->SendMilitiaRankingQuery();
    }
  } else {
    // Both flags are raised before SetMode, which makes room for the tournament labels and binds
    // their clicks by them.
    DuelListOpen = 2;
    SteedContestOpen = 2;
    SetMode(g_Role && g_Role->MapNo == 4602 ? 3 : 1);
  }
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// Works in two passes: first everything is blanked and unbound, then the rows of the new mode are
// filled. A row that the second pass leaves out therefore keeps no caption or click of the mode
// before.
void Ti_BulletinForm::SetMode(int mode) {
  Mode = mode;
  DuelLabel->Setup("", 128, true, 0xFFFA, nullptr, nullptr, 1);
  SteedLabel->Setup("", 128, true, 0xFFFA, nullptr, nullptr, 1);
  const int open = (DuelListOpen != 0 ? 1 : 0) + (SteedContestOpen != 0 ? 1 : 0);
  for (int r = 1; r <= 9; ++r) {
    Ti_StaticText* row = MenuRows[static_cast<std::size_t>(r)];
    row->Setup("", r, true, 0x07FF, nullptr, nullptr, 1);
    row->SetEnabled(true);
  }
  // An emptied notice entry stays inactive; an active one keeps the caption it has.
  const auto notice = [](Ti_StaticText* entry, const char* caption, bool active) {
    if (caption) entry->SetCaption(caption);
    entry->SetEnabled(active);
  };
  if (mode == 2) {
    for (Ti_StaticText* entry : EventEntries) notice(entry, "", false);
    for (int r = 1; r <= 8; ++r) {
      Ti_StaticText* row = MenuRows[static_cast<std::size_t>(r)];
      // The notice board may have pushed these rows down, so the ranking board puts them back to
      // their own heights.
      row->SetBounds(kWidth / 2 - 80, 50 + 22 * (r - 1), 160, 20);
      row->Setup(bf::PaddedTo8(bf::kRankRows[r]), r, true, bf::kRowColour, [this](int tag) { RankMenuClick(tag); }, nullptr, 1);
    }
    return;
  }
  // The board's notices of the last board NPC met push the tournaments and the rows down.
  const bool notices = mode == 1 && BoardNpcMode != 0;
  // Each open tournament moves the rows down by 25. With notices and both tournaments row 1 lies
  // at 90 + 50 = 140 and row 8 at 294, which still ends inside the height of 330; without notices
  // row 1 lies at 100.
  for (int r = 1; r <= 9; ++r)
    MenuRows[static_cast<std::size_t>(r)]->SetBounds(
        kWidth / 2 - 80, (notices ? 90 : 50) + 22 * (r - 1) + (mode == 1 ? 25 * open : 0), 160, 20);
  DuelLabel->SetBounds(kWidth / 2 - 80, notices ? 90 : 50, 160, 20);
  SteedLabel->SetBounds(kWidth / 2 - 80, notices ? 110 : 70, 160, 20);
  // BoardNpcMode 1 offers recruitment only, 2 offers both notices, and other nonzero values leave
  // just the second entry active with the caption it had.
  if (!notices) {
    for (Ti_StaticText* entry : EventEntries) notice(entry, "", false);
  } else if (BoardNpcMode == 1) {
    notice(EventEntries[0], bf::kRecruitNotice, true);
    notice(EventEntries[1], "", false);
  } else if (BoardNpcMode == 2) {
    notice(EventEntries[0], bf::kRecruitNotice, true);
    notice(EventEntries[1], bf::kBattleNotice, true);
  } else {
    notice(EventEntries[0], "", false);
    notice(EventEntries[1], nullptr, true);
  }
  if (mode == 1 && DuelListOpen == 2)
    DuelLabel->Setup(bf::kDuel, 128, true, 0xFFFA, [this](int) { OpenDuelList(); }, nullptr, 1);
  if (mode == 1 && SteedContestOpen == 2)
    SteedLabel->Setup(bf::kSteed, 128, true, 0xFFFA, [this](int) { OpenSteedContest(); }, nullptr, 1);
  for (int r = 1; r <= 8; ++r) {
    // Skipped rows stay blank but keep their height, so the rows below do not move up.
    if (r == 7 || (mode == 3 && r == 3)) continue;
    const std::string text = mode == 3 && r == 2 ? bf::kNotice : bf::kNoticeRows[r];
    MenuRows[static_cast<std::size_t>(r)]->Setup(bf::PaddedTo8(text), r, true, bf::kRowColour,
                                                 [this](int tag) { MenuClick(tag); }, nullptr, 1);
  }
}

// Tags outside 1 to 8 are refused first, since the tag indexes the caption table. Every accepted
// tag ends with the board hidden at once.
void Ti_BulletinForm::MenuClick(int tag) {
  if (tag < 1 || tag > 8) return;
  Ti_ListBoardForm* board = g_ListBoardForm;
  // Picks the caption by the same rule as SetMode, so the list board's title matches the row that
  // was clicked.
  const std::string text = Mode == 3 && tag == 2 ? bf::kNotice : bf::kNoticeRows[tag];
  if (board) board->SetTitle(text);
  switch (tag) {
    case 1:
      if (board) {
        board->ShowRankingMenu(text);
        bf::ShowBoard();
      }
      break;
    case 2:
      if (Mode == 3) {
        if (board) {
          board->ShowList(11);
          bf::ShowBoard();
        }
      } else {
        bf::AskCities(bf::kDisasterQuestion);
      }
      break;
    case 3:
      if (board) board->ShowList(12);
      if (g_MsgSender) g_MsgSender->SendPropertyQuery(1, 0);
      bf::ShowBoard();
      break;
    case 5:
      if (board) {
        board->CityNameText.clear();
        bf::HideSoon(*board);
      }
      if (g_MsgSender) g_MsgSender->SendListBoardQuery(15, 0);
      break;
    case 6:
      if (g_MsgSender) g_MsgSender->SendFunctionRequest();
      break;
    case 8: bf::HideSoon(*this); break;
    default: break;
  }
  SetVisible(false);
}

// Ranking rows that need a higher place kind return early: the board then stays open for another
// choice, while an accepted choice hides it.
void Ti_BulletinForm::RankMenuClick(int tag) {
  if (tag < 1 || tag > 8) return;
  Ti_ListBoardForm* board = g_ListBoardForm;
  if (board) board->SetTitle(bf::kRankRows[tag]);
  const int place = Nation_OwnPlaceKind();
  // Page 0 means that no query is sent. Row 2 shows list 15 and asks for page 10; row 5 shows list
  // 9 and asks for nothing.
  const auto list = [&](int kind, int page) {
    if (board) board->ShowList(kind);
    if (page != 0 && g_MsgSender) g_MsgSender->SendListBoardQuery(page, 0);
    bf::ShowBoard();
  };
  switch (tag) {
    case 1:
    case 2:
      if (place < 2) return;
      list(15, tag == 1 ? 9 : 10);
      break;
    case 3:
    case 4:
      bf::AskCities(tag == 3 ? bf::kDisasterQuestion : bf::kWeatherQuestion);
      break;
    case 5:
    case 6:
      if (place < 2) return;
      list(tag == 5 ? 9 : 10, 0);
      break;
    case 7:
      if (place < 1) return;
      list(13, 0);
      break;
    case 8: bf::HideSoon(*this); break;
    default: break;
  }
  SetVisible(false);
}

// The prompt line is shown for either notice, but an event runs only if the board NPC's state
// yields a place and that place has an event number.
void Ti_BulletinForm::EventClick(int tag) {
  if (tag != bf::kRecruitTag && tag != bf::kBattleTag) return;
  if (!EventEntries[static_cast<std::size_t>(tag - bf::kRecruitTag)]->Enabled) return;
  SetVisible(false);
  bf::HideSoon(*this);
  // The recruitment notice belongs to the even place of the board NPC's pair, the battle notice
  // to the board NPC's own place.
  int place = -1;
  if (tag == bf::kRecruitTag) {
    PromptLine_Show(bf::kRecruitNotice);
    // Integer division drops the odd one of a pair: NPC index 7 gives place 6, and 6 stays 6. The
    // battle notice would use 7 itself.
    if (BoardNpcMode == 1 || BoardNpcMode == 2) place = BoardNpcIndex / 2 * 2;
  } else {
    PromptLine_Show(bf::kBattleNotice);
    if (BoardNpcMode == 2) place = BoardNpcIndex;
  }
  // The place indexes the thirty notice NPCs, so -1 and anything above 29 must stop here.
  if (place < 0 || place > 29 || !g_EventManager) return;
  // The places' events start at well-known entry 7: place 6 reads entry 13, place 29 entry 36.
  const TWellKnownEvent* entry = g_EventManager->WellKnown(place + 7);
  if (entry && entry->eventNo != 0)
    g_EventManager->RunEvent(entry->eventNo, Evt_Tables().noticeNpcs[static_cast<std::size_t>(place)], 5);
}

// Only the flag value 0 refuses. The list kind is chosen before the list board is shown, so it
// does not come up with its former list.
void Ti_BulletinForm::OpenDuelList() {
  if (DuelListOpen == 0) return;
  bf::HideSoon(*this);
  if (g_MsgSender) g_MsgSender->SendEventQuery2(1, 2);
  if (g_ListBoardForm) g_ListBoardForm->ShowList(Ti_ListBoardForm::kDuelList);
  bf::ShowBoard();
}

void Ti_BulletinForm::OpenSteedContest() {
  if (SteedContestOpen == 0) return;
  bf::HideSoon(*this);
  if (g_MsgSender) g_MsgSender->SendEventQuery8(1, 2);
  if (g_ListBoardForm) g_ListBoardForm->ShowList(Ti_ListBoardForm::kSteedContestList);
  bf::ShowBoard();
}

void Ti_BulletinForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
}

void Ti_BulletinForm::ShowHelp() {
  if (Mode != 2 || !g_ShortMsgForm) return;
  std::string text;
  // The separator goes before a line only when text is already there, which leaves no break at
  // either end.
  for (const char* line : bf::kHelpLines) text += (text.empty() ? "" : "\r") + std::string(line);
  g_ShortMsgForm->ShowMessage(text, 0, true);
}

// The optional labels follow the flags and the mode here, so lowering a tournament flag hides its
// label without another SetMode.
void Ti_BulletinForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  HelpButton->SetVisible(Mode == 2);
  DuelLabel->SetVisible(DuelListOpen == 2 && Mode == 1);
  SteedLabel->SetVisible(SteedContestOpen == 2 && Mode == 1);
  FollowMouse(handler);
  // The background goes first; drawn after the children it would cover them.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
