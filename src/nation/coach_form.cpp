/*
 * Runs one list window that serves several modes, among them the historical battles and the
 * coaches. The rows live in Kept; on each pass Update copies a page of them, from FirstRow on,
 * into the labels, so code that changes the list or the position need not touch the labels.
 * LoadBattles turns a payload into rows, and ChooseRow turns a click back into an entry, offering
 * it to the other lists' handlers before the battles. A vote by name goes through the shared modal
 * window, from OpenVotePrompt to SendVoteForName.
 */
#include "nation/coach_form.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "gameui/modal_menu_form.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_button.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

namespace coach_text {
constexpr char kBattlesTitle[] = "\xBE\xFA\xA5v\xBE\xD4\xA7\xD0";                                      // 歷史戰役
constexpr char kPreparing[] = "\xB7\xC7\xB3\xC6\xB6i\xA6\xE6\xBE\xD4\xA7\xD0\xA4\xA4";                 // 準備進行戰役中
constexpr char kFull[] = "\xA4H\xBC\xC6\xA4w\xBA\xA1";                                                 // 人數已滿
constexpr char kAttackSide[] = "\xA7\xF0\xA4\xE8";                                                     // 攻方
constexpr char kDefenceSide[] = "\xA6u\xA4\xE8";                                                       // 守方
constexpr char kNoBattles[] = "\xA8S\xA6\xB3\xBE\xFA\xA5v\xB0\xEA\xBE\xD4\xB3\xF5\xA6\xB8";            // 沒有歷史國戰場次
// 戰役資料損毀，無法參加歷史戰役
constexpr char kBattleFileDamaged[] =
    "\xBE\xD4\xA7\xD0\xB8\xEA\xAE\xC6\xB7l\xB7\xB4\xA1" "A\xB5L\xAAk\xB0\xD1\xA5[\xBE\xFA\xA5v\xBE\xD4\xA7\xD0";
constexpr char kAskJoin[] = "\xACO\xA7_\xADn\xB0\xD1\xA5[";                                            // 是否要參加
constexpr char kBattlePreparing[] = "           \xBE\xD4\xA7\xD0\xB9w\xB3\xC6\xA4\xA4,\xBD\xD0\xB5y\xAB\xE1";  // 戰役預備中,請稍後
// 戰役進場人數已滿,請下回及早報名參加
constexpr char kBattleFull[] =
    "           \xBE\xD4\xA7\xD0\xB6i\xB3\xF5\xA4H\xBC\xC6\xA4w\xBA\xA1,\xBD\xD0\xA4U\xA6^\xA4\xCE\xA6\xAD\xB3\xF8\xA6W\xB0\xD1\xA5[";
// 此次上線時間不足，不能投票
constexpr char kTooShortOnline[] = "\xA6\xB9\xA6\xB8\xA4W\xBDu\xAE\xC9\xB6\xA1\xA4\xA3\xA8\xAC\xA1" "A\xA4\xA3\xAF\xE0\xA7\xEB\xB2\xBC";
// 請輸入你要投票的助教姓名
constexpr char kAskCoachName[] = "\xBD\xD0\xBF\xE9\xA4J\xA7" "A\xADn\xA7\xEB\xB2\xBC\xAA\xBA\xA7U\xB1\xD0\xA9m\xA6W";
constexpr char kVoteCaption[] = "\xA7\xEB\xBF\xEF\xA7U\xB1\xD0";                                       // 投選助教
constexpr char kBecomeCoach[] = "\xBE\xE1\xA5\xF4\xA7U\xB1\xD0";                                 // 擔任助教
constexpr char kGiveUpCoach[] = "\xA9\xF1\xB1\xF3\xBE\xE1\xA5\xF4";                             // 放棄擔任
constexpr char kNameMissing[] = "\xBD\xD0\xBF\xE9\xA4J\xA9\xCE\xBF\xEF\xBE\xDC\xB9\xEF\xA4\xE8\xA9m\xA6W";  // 請輸入或選擇對方姓名
}  // namespace coach_text

constexpr int kCoachRowLeft = 34, kCoachRowTop = 55, kCoachRowStep = 16, kCoachRowWidth = 160;
// The thumb is 10 high, so these limits hold it between the up arrow, which ends at 63, and the
// down arrow, which starts at 368.
constexpr int kThumbTop = 63, kThumbBottom = 358;
// The payload's bytes per battle: byte 0 is a state, 4 and 5 the battle's number, 6 and 7 tell
// whether attack and defence are open, and 8 matters for a full battle.
constexpr std::size_t kBattleEntry = 9;
constexpr std::size_t kBattleText = 16;
constexpr int kBattleModalMode = 11;
constexpr int kVoteModalMode = 5;

// The row's side: 0 preparing, 1 attack, 2 defence, 3 full.
TBattleRecord BattleRow(const std::string& entry, std::uint8_t side) {
  TBattleRecord record{};
  // Copies bytes 0 to 7. The record's last byte holds the row's side instead of the entry's own
  // byte 8, so a battle open on both sides gives two records that differ just there.
  for (std::size_t i = 0; i + 1 < kBattleEntry; ++i) record[i] = static_cast<std::uint8_t>(entry[i]);
  record[8] = side;
  return record;
}

// The low byte comes first: bytes 2C 01 (hex) give 0x012C, 300.
int BattleNumber(const TBattleRecord& record) { return record[4] | record[5] << 8; }

std::string BattleNameOf(const TBattleRecord& record) {
  return g_EventShellHooks.battleName ? g_EventShellHooks.battleName(BattleNumber(record)) : std::string();
}

}  // namespace

Ti_CoachForm::Ti_CoachForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = (600 - kHeight) / 2;
  SetBorder(0);
  backgroundPic_ = Ui_FindPicId("Bk2");
  for (int n = 1; n <= kRowsPerPage; ++n) {
    auto* row = new Ti_StaticText(this);
    row->SetBounds(kCoachRowLeft, kCoachRowTop + kCoachRowStep * (n - 1), kCoachRowWidth, kCoachRowStep);
    row->HoverBackColor = static_cast<std::int16_t>(0xFC00);
    row->Setup("", n, true, 65530, [this](int tag) { ChooseRow(tag); }, nullptr, 0);
    Rows[static_cast<std::size_t>(n)] = row;
  }
  UpButton = new Twb_Button(this);
  UpButton->SetBounds(205, 53, 10, 10);
  UpButton->SetPictureId(Ui_FindPicId("cb54"));
  UpButton->OnClick = [this] { Scroll(-1); };
  DownButton = new Twb_Button(this);
  DownButton->SetBounds(205, 368, 10, 10);
  DownButton->SetPictureId(Ui_FindPicId("cb44"));
  DownButton->OnClick = [this] { Scroll(1); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(206, kThumbTop, 9, 10);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { FirstRowFromThumb(); };
  CloseButton = new Twb_DoCloseButton(this);
  closeSmallPic_ = Ui_FindPicId("tsb3");
  closeWidePic_ = Ui_FindPicId("btn_no2");
  CloseButton->OnClick = [this] { SetVisible(false); };
  // The coach buttons: a simplified-Chinese system has its own pictures for the first and last.
  const char* prefix = Locale_IsSimplifiedChinese() ? "cksbtn" : "ksbtn";
  struct CoachButton {
    int x, y;
    std::string picture;
    const char* hint;
  };
  const CoachButton buttons[3] = {{kWidth / 2 - 58, 388, std::string(prefix) + "223", coach_text::kBecomeCoach},
                                  {kWidth / 2 - 16, 388, "ksbtn226", coach_text::kVoteCaption},
                                  {kWidth / 2 + 26, 390, std::string(prefix) + "224", coach_text::kGiveUpCoach}};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* b = new Twb_Button(this);
    b->SetBounds(buttons[i].x, buttons[i].y, 32, 32);
    b->SetPictureId(Ui_FindPicId(buttons[i].picture));
    b->SetHint(buttons[i].hint);
    b->SetShowHint(true);
    CoachButtons[i] = b;
  }
  CoachButtons[0]->OnClick = [] {
    if (g_MsgSender) g_MsgSender->SendAssistantCmd2();
  };
  CoachButtons[1]->OnClick = [] {
    if (g_MsgSender) g_MsgSender->SendSystemCmd(6, 1);
  };
  CoachButtons[2]->OnClick = [] {
    if (g_MsgSender) g_MsgSender->SendShortcutCmd3();
  };
  // Touches the rows, the thumb, the coach buttons and the close button with its pictures, so it
  // has to follow their creation.
  SetMode(0);
  SetVisible(false);
  Nation_LegionPickerHook = &CoachForm_LegionListArrived;
}

void Ti_CoachForm::SetMode(int mode) {
  Mode = static_cast<std::uint8_t>(mode);
  FirstRow = 0;
  Thumb->Top = kThumbTop;
  const bool coaches = Mode == kCoachMode;
  for (int n = 1; n <= kRowsPerPage; ++n) {
    Ti_StaticText* row = Rows[static_cast<std::size_t>(n)];
    row->SetHintText("");
    if (coaches) row->OnRightDown = [this](int tag) { AskVoteForRow(tag); };
    else row->OnRightDown = nullptr;
  }
  for (Twb_Button* b : CoachButtons) b->SetVisible(coaches);
  // The coach buttons reach 58 pixels to each side of the centre at the foot, over the place of
  // the wide close button (28 to each side). With coaches the close button therefore moves to the
  // top corner and takes the small picture.
  if (coaches) {
    CloseButton->SetBounds(kWidth - 26, 10, 16, 16);
    CloseButton->SetPictureId(closeSmallPic_);
  } else {
    CloseButton->SetBounds(kWidth / 2 - 28, 390, 56, 30);
    CloseButton->SetPictureId(closeWidePic_);
  }
}

void Ti_CoachForm::ShowInFront() {
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void Ti_CoachForm::LoadBattles(const std::string& payload) {
  // Without a readable battle file the battles have no names: none is listed to be joined.
  if (g_EventShellHooks.battlesRefused && g_EventShellHooks.battlesRefused()) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(coach_text::kBattleFileDamaged, 0, true);
    return;
  }
  std::string rest = payload;
  const int count = Msg_ReadByte(rest);
  if (count == 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(coach_text::kNoBattles, 0, true);
    return;
  }
  // Kept and BattleList are cleared and grown together, because ChooseRow uses one row number for
  // both. BattleIndex counts from 1, so 0 means that no battle is chosen.
  Kept.clear();
  BattleList.clear();
  BattleIndex = 0;
  auto add = [this](const TBattleRecord& record, const std::string& tail) {
    BattleList.push_back(record);
    Kept.push_back({Tok_eventManager::PadText(BattleNameOf(record) + tail, kBattleText, false), {}, 0});
  };
  // A battle list holds at most what its count announces and what the payload carries whole.
  for (int i = 0; i < count && rest.size() >= kBattleEntry; ++i) {
    const std::string entry = rest.substr(0, kBattleEntry);
    rest.erase(0, kBattleEntry);
    const std::uint8_t state = static_cast<std::uint8_t>(entry[0]);
    const bool attackOpen = entry[6] != 0, defenceOpen = entry[7] != 0;
    if (!attackOpen && !defenceOpen) {
      // A battle being prepared or full ends the list.
      if (state == 1) {
        add(BattleRow(entry, 0), coach_text::kPreparing);
      } else {
        // A byte 8 of 1 or 2 is kept as the side, and ChooseRow then asks about joining that side.
        // Other values become 3, which leads to the notice that the battle is full.
        const std::uint8_t full = static_cast<std::uint8_t>(entry[8]);
        add(BattleRow(entry, full == 1 || full == 2 ? full : 3), coach_text::kFull);
      }
      break;
    }
    if (attackOpen) add(BattleRow(entry, 1), std::string(" ") + coach_text::kAttackSide);
    if (defenceOpen) add(BattleRow(entry, 2), std::string(" ") + coach_text::kDefenceSide);
  }
  // Also sets FirstRow back to 0: a position left from a longer list could lie past the end of
  // this one.
  SetMode(kBattleMode);
  ShowInFront();
}

void Ti_CoachForm::OpenVotePrompt(std::uint32_t seconds) {
  OnlineSeconds = seconds;
  if (seconds < kVoteSeconds) {
    if (g_MessageForm) g_MessageForm->ShowText(coach_text::kTooShortOnline);
    return;
  }
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->Open(coach_text::kAskCoachName, kVoteModalMode, 0, coach_text::kVoteCaption);
  g_ModalMenuForm->BindOk(&Ti_CoachForm::SendVoteForName);
}

// Runs as the modal window's OK. The default handler is bound again before the name is checked, so
// that an empty name, too, leaves the shared window without the vote's handler.
void Ti_CoachForm::SendVoteForName(int tag) {
  if (!g_ModalMenuForm) return;
  g_ModalMenuForm->BindOk([](int t) { g_ModalMenuForm->DefaultOk(t); });
  // Taken before DefaultOk runs, so that the vote does not depend on what that call leaves in the
  // input box.
  std::string name = g_ModalMenuForm->GetInputText();
  g_ModalMenuForm->DefaultOk(tag);
  if (name.empty()) {
    if (g_MessageForm) g_MessageForm->ShowText(coach_text::kNameMissing);
    return;
  }
  // Input on a simplified-Chinese system is converted from GB, so that the name goes out in Big5,
  // the encoding of the texts above.
  if (Locale_IsSimplifiedChinese()) name = Big5_FromGB(name);
  if (g_MsgSender) g_MsgSender->SendShortcutName(name);
}

// Labels count from 1 within the page: FirstRow 5 and row 3 give k = 8, the entry Kept[7]. Labels
// past the end of the list are empty but still have their click handler, hence the upper check.
void Ti_CoachForm::ChooseRow(int row) {
  const int k = FirstRow + row;  // the row's number over the whole list
  if (row < 1 || k > static_cast<int>(Kept.size())) return;
  // The four handlers get the row in turn, and the first to return true ends the click. The
  // battles come last and only in their own mode.
  if (ChooseListRow(k)) return;
  if (ChooseLegionRow(k)) return;
  if (ChooseTriggerRow(k)) return;
  if (ChooseReviveRow(k)) return;
  if (Mode != kBattleMode || static_cast<std::size_t>(k) > BattleList.size()) return;
  // Set before the question opens, so that the choice is on record while the modal window waits
  // for its answer.
  BattleIndex = k;
  const TBattleRecord& record = BattleList[static_cast<std::size_t>(k - 1)];
  const std::uint8_t side = record[8];
  if (side == 0 || side == 3) {
    // Decided: the battle table gives the client a battle's name and nothing more, so the notice
    // keeps its two line breaks with no battle text before them.
    if (g_ShortMsgForm)
      g_ShortMsgForm->ShowMessage(std::string("\r\r") + (side == 0 ? coach_text::kBattlePreparing : coach_text::kBattleFull),
                                  0, true);
    return;
  }
  SetVisible(false);
  if (g_ModalMenuForm)
    g_ModalMenuForm->Open(std::string(coach_text::kAskJoin) + BattleNameOf(record) +
                              (side == 1 ? coach_text::kAttackSide : coach_text::kDefenceSide),
                          kBattleModalMode, 0, coach_text::kBattlesTitle);
}

// A list that fits on one page does not scroll; the early return also keeps the upper bound of
// clamp from falling below 0.
void Ti_CoachForm::Scroll(int step) {
  const int total = static_cast<int>(Kept.size());
  if (total <= kRowsPerPage) return;
  FirstRow = std::clamp(FirstRow + step, 0, total - kRowsPerPage);
  PlaceThumb();
}

void Ti_CoachForm::PlaceThumb() {
  // Set in place: the thumb's own move would take the first row back from its rounded place.
  const int total = static_cast<int>(Kept.size());
  // With ten rows more than a page, FirstRow 3 gives 63 + 295 * 3 / 10 = 151, the fraction
  // dropped. The condition also keeps the divisor above 0.
  Thumb->Top = total > kRowsPerPage ? kThumbTop + (kThumbBottom - kThumbTop) * FirstRow / (total - kRowsPerPage) : kThumbTop;
}

void Ti_CoachForm::FirstRowFromThumb() {
  const int total = static_cast<int>(Kept.size());
  if (total <= kRowsPerPage) return;
  // The inverse of PlaceThumb, rounded down: with ten rows to spare a thumb at 151 gives 10 * 88 /
  // 295 = 2, not the 3 it was placed from. The last page is reached only at kThumbBottom.
  FirstRow = std::clamp((total - kRowsPerPage) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0, total - kRowsPerPage);
}

// The number in front of a row counts over the whole list, not the page. Labels past the end are
// emptied, so nothing of a longer list stays on show.
void Ti_CoachForm::Refill() {
  for (int n = 1; n <= kRowsPerPage; ++n) {
    Ti_StaticText* label = Rows[static_cast<std::size_t>(n)];
    const int i = FirstRow + n - 1;
    if (i < static_cast<int>(Kept.size())) {
      const TRow& r = Kept[static_cast<std::size_t>(i)];
      label->SetCaption(std::to_string(i + 1) + "." + r.Text);
      label->SetHintText(r.Hint);
    } else {
      label->SetCaption("");
      label->SetHintText("");
    }
  }
}

void Ti_CoachForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
  // Lays a strip three pixels wide from the background picture 60 times side by side, 180 pixels
  // in all, as the ground of the title. It has to come before the text.
  for (int i = 0; i < 60; ++i) Ui_DrawPicRect(backgroundPic_, p.x + 37 + 3 * i, p.y + 29, Twb_Rect{37, 29, 40, 50}, true, 31);
  const char* title = Mode == kBattleMode ? coach_text::kBattlesTitle : ModeTitle(Mode);
  Ui_TextArgs args;
  args.keyed = true;
  args.x = p.x + 92;
  args.y = p.y + 32;
  args.textColor = 65530;
  // The title is drawn twice, the second time one pixel right and one up, so the first shows as an
  // edge below and to the left.
  Ui_TextOut(0, args, title);
  args.x = p.x + 93;
  args.y = p.y + 31;
  args.textColor = 2113;
  Ui_TextOut(0, args, title);
}

void Ti_CoachForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // On the left the window may leave the screen except for 10 pixels; at the other edges it stays
  // wholly inside 800 by 600. This follows FollowMouse so that a drag is limited before it is
  // drawn.
  Left = std::clamp(Left, 10 - Width, 800 - Width);
  Top = std::clamp(Top, 0, 600 - Height);
  Refill();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Counts as handled even when the list fits on one page and Scroll does nothing.
void Ti_CoachForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  Scroll(1);
  handled = true;
}

void Ti_CoachForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  Scroll(-1);
  handled = true;
}

}  // namespace qel
