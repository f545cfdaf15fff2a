/*
 * Builds a command panel with two tabs of picture buttons and carries out what the buttons ask
 * for. The constructor creates the buttons and binds them to ExecCommand or ExecMilitiaCommand by
 * index; the update methods then place the ones that suit the character's level, militia and rank.
 * A command checks the character's state first, then sends a message, opens another window or arms
 * the cursor and finishes in a pick callback. Militia commands share Busy, TargetPickPending,
 * LurePending and LureTarget, which link a press, its pick and the later answer, so these must be
 * set and cleared together.
 */
#include "nation/country_form.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "events/service_texts.h"
#include "gamebase/place_info.h"
#include "gamebase/game_sets.h"
#include "gameui/modal_menu_form.h"
#include "maps/ensign_handle.h"
#include "nation/accompanying_general.h"
#include "nation/function_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_founding.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "options/set_show_form.h"
#include "panels/short_cut_form.h"
#include "trade/auction_form.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "ui/anim_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

namespace {
constexpr const char* kNotInAllianceWar = "\xB7\xF9\xBE\xD4\xA4\xA4\xA6\xB9\xAB\xFC\xA5\x4F\xB5\x4C\xA7\x40\xA5\xCE";  // 盟戰中此指令無作用
constexpr const char* kNoUseHere = "\xA6\xB9\xA5\x5C\xAF\xE0\xB5\x4C\xAE\xC4";  // 此功能無效
// On this map ExecCommand refuses commands 0..4 and 7..9; the others go on to their own checks.
constexpr std::uint16_t kSurvivalMap = 5155;

// Both ends belong to the range: 81 and 500 count as staff, 80 and 501 do not. The test serves for
// the own character as well as for a picked one.
bool CountryPanelStaff(std::uint32_t number) { return number >= 81 && number <= 500; }

struct TActionButtonLook {
  const char* picture;
  const char* hint;
};
// The position in this table is the command number k that ActionTag, ActionPicture and ExecCommand
// use, so an entry moved here would put its picture and hint on another command. The picture
// numbers do not follow k beyond 9.
constexpr TActionButtonLook kActionButtons[Ti_CountryForm::kActionCommands] = {
    {"ksbtn300", "\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE"},                       // 成立隊伍
    {"ksbtn301", "\xA9\xDB\xB6\xD2\xB6\xA4\xAD\xFB"},                       // 招募隊員
    {"ksbtn302", "\xB2\xE6\xC2\xF7\xB6\xA4\xA5\xEE"},                       // 脫離隊伍
    {"ksbtn303", "\xB8\xD1\xB4\xB2\xB6\xA4\xA5\xEE"},                       // 解散隊伍
    {"ksbtn304", "\xB3\x76\xA5\x58\xB6\xA4\xAD\xFB"},                       // 逐出隊員
    {"ksbtn305", "\xBD\xD5\xAC\x64\xA1\x42\xB5\x6E\xA5\xCE"},             // 調查、登用
    {"ksbtn306", "\xA8\x44\xB1\xCF"},                                       // 求救
    {"ksbtn307", "\xB2\xD5\xB6\xA4\xB8\xF2\xC0\x48"},                       // 組隊跟隨
    {"ksbtn308", "\xA6\x77\xA5\xFE\xA5\xE6\xA9\xF6"},                       // 安全交易
    {"ksbtn309", "\xC3\x64\xAA\xAB\xA5\xE6\xA9\xF6"},                       // 寵物交易
    {"KSbtn318", "\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57"},                       // 開啟拍頻
    {"KSbtn320", "\xA4\xBB & \xA4\xBB \xB0\xEA\xBE\xD4\xB9\xEF\xBE\xD4"},   // 六 & 六 國戰對戰
    {"KSbtn321", "\xC1\xDC\xBD\xD0\xA6\x40\xAD\xBC"},                       // 邀請共乘
    {"btnoky1", "\xBE\xD4\xC3\x4D\xA5\xE6\xA9\xF6"},                        // 戰騎交易
};

// The picture of a first-tab button; simplified-Chinese systems take their own for 0, 1, 2, 5, 9,
// 10 and 11.
std::string ActionPicture(int k) {
  const std::string picture = kActionButtons[k].picture;
  if (!Locale_IsSimplifiedChinese()) return picture;
  // The other commands keep the common picture: k = 5 gives "cksbtn305", while k = 6 stays
  // "ksbtn306".
  if (k <= 2 || k == 5 || k == 9 || k == 10 || k == 11) return "c" + picture;
  return picture;
}

// The auction channel (command 10). The automatic work's states 1..6 keep it shut, each with its
// notice; on the quiet scenes of a city it opens, on the work scenes only while nobody works.
// 工作中, 買工具, 賣工具, 賣出材料, 儲存材料 + 無法開啟...; 休息中，無法停止工作狀態
constexpr const char* kAuctionWorkNotices[TJ_AutoWork::kResting] = {
    "\xA4\x75\xA7\x40\xA4\xA4\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xB6\x52\xA4\x75\xA8\xE3\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xBD\xE6\xA4\x75\xA8\xE3\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xBD\xE6\xA5\x58\xA7\xF7\xAE\xC6\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xC0\x78\xA6\x73\xA7\xF7\xAE\xC6\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2...",
    "\xA5\xF0\xAE\xA7\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB0\xB1\xA4\xEE\xA4\x75\xA7\x40\xAA\xAC\xBA\x41",
};
constexpr const char* kAuctionRefused = "\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";  // 無法開啟拍頻
constexpr const char* kAuctionNotHere =
    "\xA6\xB9\xA6\x61\xA4\xA3\xAF\xE0\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";  // 此地不能開啟拍頻
constexpr const char* kAuctionWhileWorking =
    "\xA4\x75\xA7\x40\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2\xA9\xE7\xC0\x57";  // 工作中，無法開啟拍頻
constexpr int kAuctionWindowSlot = 7;
constexpr int kAuctionWorkNoticeMs = 5000;
constexpr int kAuctionWhileWorkingMs = 8000;

void CountryTimedNotice(const char* text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, false);
}

void OpenAuctionChannel(const Tcs_Role& role) {
  // Step is 1-based and the table 0-based, so step 1 reads entry 0 and kResting reads the last
  // one. A step outside 1..kResting, or no automatic work at all, falls through to the place
  // checks.
  if (const TJ_AutoWork* work = role.AutoWork.get();
      work && work->Step >= 1 && work->Step <= TJ_AutoWork::kResting)
    return CountryTimedNotice(kAuctionWorkNotices[work->Step - 1], kAuctionWorkNoticeMs);
  // Ends without a notice when the window slot cannot be opened; the refusals below do tell the
  // player why.
  if (!Ui_CanOpenWindow(kAuctionWindowSlot)) return;
  // An auction window already on screen, a map number below 100 and a city above 43 share one
  // refusal. It comes before the sub-scene test, so such maps never get the "not here" text.
  if ((g_AuctionForm && g_AuctionForm->Visible) || role.MapNo < 100 || MapCity(role.MapNo) > 43)
    return PromptLine_Show(kAuctionRefused);
  const int sub = MapSubScene(role.MapNo);
  const bool quiet = sub == 0 || sub == 12 || sub == 13 || sub == 15 || sub == 48;
  const bool workScene = sub == 3 || sub == 10 || sub == 11 || (sub >= 22 && sub <= 24);
  // A sub-scene in neither list is refused. Sub-scene 12, for example, is quiet and skips the work
  // test, 23 is a work scene and takes it, and 30 ends here.
  if (!quiet && !workScene) return PromptLine_Show(kAuctionNotHere);
  if (workScene) {
    const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    // Either sign of work is enough to refuse: the flag on the own figure or the work state on the
    // role. With no figure to be found, the role's state decides alone.
    if ((own && own->IsWorking) || role.WorkState != 0)
      return CountryTimedNotice(kAuctionWhileWorking, kAuctionWhileWorkingMs);
  }
  if (g_MsgSender) g_MsgSender->SendAuctionChannel(0);
  PromptLine_Show(service_text::kAuctionChannel);
}
}  // namespace


namespace country_form {
namespace {

constexpr const char* kHasGeneral = "\xA8\xAD\xC3\xE4\xA4w\xA6\xB3\xAAZ\xB1N";  // 身邊已有武將
constexpr const char* kNoInvestigation = "\xA6\xB9\xA6" "a\xB5L\xAAk\xBD\xD5\xAC" "d";  // 此地無法調查
constexpr const char* kHelpFront = "\xB1\xCF\xA9R\xA7r\xA1I\xA7\xDA\xB9J\xA8\xEC\xA4" "F\xA6M\xC0I(X:";  // 救命呀！我遇到了危險(X:
constexpr const char* kCannotFollow = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xB8\xF2\xC0H";  // 目前狀態無法跟隨
constexpr const char* kCannotTrade = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA5\xE6\xA9\xF6";  // 目前狀態無法交易
constexpr const char* kCloseOtherWindows = "\xBD\xD0\xC3\xF6\xB3\xAC\xA8\xE4\xA5L\xB5\xF8\xB5\xA1";  // 請關閉其他視窗
constexpr const char* kDuelGround = "\xBD\xD0\xA6\xDC\xB3\x5C\xA9\xF7\xBDm\xA7L\xB3\xF5\xB6i\xA6\xE6\xB9\xEF\xBE\xD4";  // 請至許昌練兵場進行對戰
constexpr const char* kNeedLeader = "\xA7" "A\xBB\xDD\xACO\xB6\xA4\xAA\xF8";  // 你需是隊長
constexpr const char* kNeedThree = "\xBB\xDD\xB2\xD5\xB6\xA4" "3\xA4H\xA5H\xA4W\xA4~\xAF\xE0\xAC\xF9\xBE\xD4";  // 需組隊3人以上才能約戰
constexpr const char* kPickDuelLeader = "\xBD\xD0\xBF\xEF\xBE\xDC\xB1\xFD\xAC\xF9\xBE\xD4\xB6\xA4\xA5\xEE\xA4\xA7\xB6\xA4\xAA\xF8";  // 請選擇欲約戰隊伍之隊長
constexpr const char* kPickAgain = "\xBF\xF9\xBB~!!\xBD\xD0\xAD\xAB\xB7s\xBF\xEF\xBE\xDC\xA8\xE4\xA5L\xAA\xB1\xAE" "a";  // 錯誤!!請重新選擇其他玩家
constexpr const char* kNotOnHorse = "\xA7" "A\xA4\xA3\xACO\xC3M\xA6" "b\xA6" "b\xB0\xA8\xA4W";  // 你不是騎在在馬上
constexpr const char* kAlreadySharing = "\xA7" "A\xA4w\xACO\xA6@\xAD\xBC\xAA\xAC\xBA" "A";  // 你已是共乘狀態
constexpr const char* kDeadNoShare = "\xA6\xBA\xA4`\xAA\xAC\xBA" "A\xB5L\xAAk\xA6@\xAD\xBC";  // 死亡狀態無法共乘
constexpr const char* kPickRider = "\xBD\xD0\xC2I\xBF\xEF\xA6@\xC3M\xB9\xEF\xB6H";  // 請點選共騎對象
constexpr const char* kOtherDead = "\xB9\xEF\xA4\xE8\xBC\xC8\xAE\xC9\xA6\xBA\xA4`";  // 對方暫時死亡
constexpr const char* kOtherRiding = "\xB9\xEF\xB6H\xA4w\xACO\xC3M\xAD\xBC\xAA\xAC\xBA" "A";  // 對象已是騎乘狀態
constexpr const char* kTooFar = "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xB5L\xAAk\xC1\xDC\xBD\xD0";  // 目標距離太遠無法邀請
constexpr int kDuelCursor = 58;
constexpr std::uint16_t kDuelGroundMap = 1907, kNoTradeMap = 4640;
constexpr int kRideReach = 120;

// Passes a time of 0, where CountryTimedNotice passes a length in milliseconds.
void Notice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, false);
}

// Arms the pick cursor with a callback that gets the picked object; the cursor returns to its
// ordinary shape after the pick.
void ArmPick(int shape, std::function<void(TObject*)> onPick) {
  if (!g_Cursor) return;
  g_Cursor->SetShape(shape);
  // The callback is moved into the closure because it runs long after ArmPick has returned.
  // Whatever it captures must therefore still be valid at the time of the pick; the callers here
  // capture nothing and read the globals again.
  g_Cursor->BeginTargeting([onPick = std::move(onPick)](TObject* picked) {
    // The cursor is looked up anew, as it may be gone by now. The shape is reset before onPick
    // runs, so a callback that sets a shape of its own would keep it.
    if (g_Cursor) g_Cursor->SetShape(0);
    onPick(picked);
  });
}

struct TMilitiaButtonLook {
  const char* picture;
  const char* hint;
};
// Indexed by the militia command number n, in the order of MilitiaTag and ExecMilitiaCommand. The
// last picture is KSbtn319, not 318, which belongs to the first tab's command 10.
constexpr TMilitiaButtonLook kMilitiaButtons[Ti_CountryForm::kMilitiaCommands] = {
    {"KSbtn310", "\xA8\xFA\xB1o\xB8q\xADx\xC4w\xB2\xD5\xC5v"},                      // 取得義軍籌組權
    {"KSbtn311", "\xBE\xD6\xC5@\xC4w\xB2\xD5\xBB\xA8\xB3\xC7"},                      // 擁護籌組豪傑
    {"KSbtn312", "\xBAM\xBEP\xC4w\xB2\xD5\xA9\xCE\xBE\xD6\xC5@"},                    // 撤銷籌組或擁護
    {"KSbtn313", "\xA6\xA8\xA5\xDF\xB8q\xABi\xADx"},                                 // 成立義勇軍
    {"KSbtn314", "\xB2\xE6\xC2\xF7\xA9\xD2\xC4\xDD\xB6\xD5\xA4O"},                   // 脫離所屬勢力
    {"KSbtn315", "\xA9\xDB\xB6\xD2\xA6" "b\xB3\xA5\xBB\xA8\xB3\xC7"},                // 招募在野豪傑
    {"KSbtn316", "\xA9\xD2\xC4\xDD\xB6\xD5\xA4O\xB1\xA1\xB3\xF8"},                   // 所屬勢力情報
    {"KSbtn317", "\xB8q\xADx\xBAX\xBCm"},                                            // 義軍旗幟
    {"KSbtn319", "\xA9\xD4\xC3l\xA5L\xA4H"},                                         // 拉攏他人
};

// 你不為任何勢力成員, 你並無此權限
constexpr const char* kNoFaction = "\xA7" "A\xA4\xA3\xAC\xB0\xA5\xF4\xA6\xF3\xB6\xD5\xA4O\xA6\xA8\xAD\xFB";
constexpr const char* kCountryNoRight = "\xA7" "A\xA8\xC3\xB5L\xA6\xB9\xC5v\xAD\xAD";
// 不屬於任何勢力，無法拉攏; 同勢力成員不可被拉攏; 不得招募GM
constexpr const char* kInNoFaction =
    "\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xB6\xD5\xA4O\xA1" "A\xB5L\xAAk\xA9\xD4\xC3l";
constexpr const char* kSameFaction = "\xA6P\xB6\xD5\xA4O\xA6\xA8\xAD\xFB\xA4\xA3\xA5i\xB3Q\xA9\xD4\xC3l";
constexpr const char* kNoStaffRecruit = "\xA4\xA3\xB1o\xA9\xDB\xB6\xD2GM";
// The results of an own win-over attempt; 1..4 follow the target's name.
constexpr const char* kLureAgreed = "\xB5\xAA\xC0\xB3\xA5[\xA4J";             // 答應加入
constexpr const char* kJoinedMilitia = "\xA5[\xA4J\xB8q\xABi\xADx";           // 加入義勇軍
// Indexed by the result code minus 1. The first four texts continue a sentence that starts with
// the target's name, the last five stand alone; LureResult relies on this split.
constexpr const char* kLureResults[] = {
    kLureAgreed,
    kInNoFaction,
    "\xAA\xBA\xA8\xAD\xA4\xC0\xB5L\xAAk\xA9\xD4\xC3l",                          // 的身分無法拉攏
    "\xA9\xDA\xB5\xB4\xA5[\xA4J\xB8q\xABi\xADx",                                // 拒絕加入義勇軍
    "\xADx\xB8\xEA\xA4\xA3\xA8\xAC",                                            // 軍資不足
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",                    // 你的行動力不足
    "\xB9\xEF\xA4\xE8\xA5\xBF\xA6" "b\xB0\xEA\xBE\xD4\xB4\xC1\xB6\xA1\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 對方正在國戰期間，無法執行
    "\xB7\xF9\xBE\xD4\xA4\xA4\xA4\xA3\xB1o\xB3Q\xA9\xD4\xC3l",                  // 盟戰中不得被拉攏
    "\xB8q\xABi\xADx\xA4H\xBC\xC6\xA4w\xBA\xA1\xA1" "A\xB5L\xAAk\xA9\xD4\xC3l",  // 義勇軍人數已滿，無法拉攏
};
constexpr int kCountryMilitiaChannel = 5;
constexpr int kPickCursor = 25;
constexpr int kShortcutPages = 10;

bool Staff() { return g_Role && CountryPanelStaff(g_Role->CharNo); }
int OwnRank() { return g_Role ? g_Role->MilitiaPost : 0; }

// The militia buttons a rank sees besides the founding ones: 4 leave, 5 recruit, 6 information,
// 7 banner, 8 win over.
bool MilitiaButtonShown(int n, bool inMilitia, int rank) {
  // Outside a militia this leaves commands 0..3 and 7. Inside one, rank 1 sees 5..8, ranks 2..7
  // see 4..7, ranks 8..12 see 4, 6, 7 and 8, and ranks 0 and 13..16 see 4, 6 and 7. A rank outside
  // these ranges sees 4..8. The order of the tests matters, since 7 and 6 are settled before the
  // rank is looked at.
  if (n == 7) return true;
  if (n <= 3) return !inMilitia;
  if (!inMilitia) return false;
  if (n == 6) return true;
  if (rank == 0) return n != 5 && n != 8;
  if (rank == 1) return n != 4;
  if (rank >= 2 && rank <= 7) return n != 8;
  if (rank >= 8 && rank <= 12) return n != 5;
  if (rank >= 13 && rank <= 16) return n != 5 && n != 8;
  return true;
}

// An index that matches no player, such as -1 for no target, is expected to end as an empty name
// rather than a failure.
std::string PlayerNameAt(int index) {
  const Tcs_Player* p = g_PlayerManager ? g_PlayerManager->GetPlayer(index) : nullptr;
  return p ? p->GetName() : std::string();
}

// The modal prompt's answer to a militia question: the kept request number and the answer, then
// the standard close, which gives the prompt its own buttons back and forgets the number.
void AnswerPrompt(int tag, bool lure, int answer) {
  if (!g_ModalMenuForm) return;
  if (g_MsgSender) {
    if (lure)
      g_MsgSender->SendMilitiaLure(2, g_ModalMenuForm->PendingValue, answer);
    else
      g_MsgSender->SendMilitiaAnswer(g_ModalMenuForm->PendingValue, answer);
  }
  // The close must follow the send: the message carries PendingValue, which the close forgets. It
  // also runs when there is no sender, so the prompt never stays open after an answer.
  g_ModalMenuForm->Cancel(tag);
  g_ModalMenuForm->SetVisible(false);
}

}  // namespace
}  // namespace country_form

Ti_CountryForm::Ti_CountryForm() : Tk_SidePanelForm(239, 363, 20, "multiFunc2Form") {
  using namespace country_form;
  Value = 3;
  // Both button sets share this handler. It passes on the ClickTag, so the code that reaches the
  // side panel's drop handling is the shortcut code from ActionTag or MilitiaTag, not the bare
  // command index.
  const auto drop = [](Ti_AnimButton* button, TObject* target) {
    if (button) SidePanel_DropCommand(button->ClickTag, button, target, true);
  };
  for (int k = 0; k < kActionCommands; ++k) {
    auto* b = new Ti_AnimButton(this);
    b->SetBounds(0, 0, 32, 32);
    b->SetPictureId(Ui_FindPicId(ActionPicture(k)));
    b->SetMode(1);
    b->ClickTag = ActionTag(k);
    b->Value = ActionTag(k);
    b->Hint = kActionButtons[k].hint;
    b->ShowHint = true;
    b->Draggable = 1;
    // k is captured by value so that each button keeps its own command number; a reference would
    // dangle once the loop ends. The argument handed over by the button is not used.
    b->OnPress = [this, k](int) { ExecCommand(k); };
    b->OnDrop = drop;
    ActionButtons[static_cast<std::size_t>(k)] = b;
  }
  for (int n = 0; n < kMilitiaCommands; ++n) {
    auto* b = new Ti_AnimButton(this);
    b->SetBounds(0, 0, 32, 32);
    const std::string picture = kMilitiaButtons[n].picture;
    // Simplified-Chinese systems take their own pictures for every militia command but recruiting.
    b->SetPictureId(Ui_FindPicId(Locale_IsSimplifiedChinese() && n != 5 ? "c" + picture : picture));
    b->SetMode(1);
    b->ClickTag = MilitiaTag(n);
    b->Value = MilitiaTag(n);
    b->Hint = kMilitiaButtons[n].hint;
    b->ShowHint = true;
    b->Draggable = 1;
    b->OnPress = [this, n](int) { ExecMilitiaCommand(n); };
    b->OnDrop = drop;
    // The panel starts on tab 0, so the militia buttons stay hidden until their tab is laid out.
    b->SetVisible(false);
    MilitiaButtons[static_cast<std::size_t>(n)] = b;
  }
  for (int tab = 0; tab < 2; ++tab) {
    auto* b = new Ti_AnimButton(this);
    // Places the two tab buttons at x = 75 and x = 125. The first starts lit, in step with
    // CurrentTab being 0.
    b->SetBounds(75 + 50 * tab, 4, 45, 22);
    const std::string picture = "btnTeamSelect" + std::to_string(tab + 1);
    b->SetPictureId(Ui_FindPicId(Locale_IsSimplifiedChinese() ? picture + "_GB" : picture));
    b->SetMode(0);
    b->ClickTag = 390 + tab;
    b->Lit = tab == 0 ? 1 : 0;
    b->OnPress = [this, tab](int) { SelectTab(tab); };
    TabButtons[static_cast<std::size_t>(tab)] = b;
  }
  LayoutButtons();
}

void Ti_CountryForm::HideButtons() {
  for (Ti_AnimButton* b : ActionButtons) b->SetVisible(false);
  for (Ti_AnimButton* b : MilitiaButtons) b->SetVisible(false);
}

// Staff characters get no buttons at all. For the others, the level decides on commands 5 and 9
// only, and the rest are shown to everybody.
void Ti_CountryForm::LayoutActions(bool staff) {
  const bool seasoned = g_Role && g_Role->Level > 4;
  for (Ti_AnimButton* b : MilitiaButtons) b->SetVisible(false);
  // Counts the shown buttons rather than the commands, so a hidden one leaves no gap. At level 4,
  // command 5 is skipped and command 6 takes place 5, which is column 0 of row 1: x = 24, y = 47 +
  // 36 = 83.
  int place = 0;
  for (int k = 0; k < kActionCommands; ++k) {
    Ti_AnimButton* b = ActionButtons[static_cast<std::size_t>(k)];
    const bool shown = !staff && ((k != 5 && k != 9) || seasoned);
    b->SetVisible(shown);
    if (!shown) continue;
    b->SetBounds(24 + 36 * (place % 5), 47 + 36 * (place / 5), 32, 32);
    ++place;
  }
}

void Ti_CountryForm::DropStaleShortcuts() {
  const bool inMilitia = g_Role && g_Role->MilitiaNo != 0;
  // The codes follow MilitiaTag, 311 + n. A militia member loses the founding commands 0..3
  // (311..314); somebody without a militia loses commands 4, 5, 6 and 8 (315, 316, 317, 319). The
  // banner, 318, applies to both and is kept. These sets must match MilitiaButtonShown if a
  // command is added.
  const auto stale = [inMilitia](std::int32_t code) {
    if (inMilitia) return code >= 311 && code <= 314;
    return code == 315 || code == 316 || code == 317 || code == 319;
  };
  const int shown = ShortCut_CurrentPage();
  for (int page = 1; page <= country_form::kShortcutPages; ++page) {
    for (int slot = 0; slot < TSe_ShortCutBar::kButtons; ++slot) {
      // A reference into the shortcut table, so the -1 written below empties the stored slot
      // itself. Pages count from 1, slots from 0.
      std::int32_t& code = ShortCut_TableSlot(page, slot);
      if (!stale(code)) continue;
      code = -1;
      // The bar shows one page at a time, so its buttons need refreshing only when the emptied
      // slot lies on that page; for the other pages the table entry is enough.
      if (page == shown && g_ShortCutForm)
        if (TSe_ShortCutBtn* b = g_ShortCutForm->Button(slot)) b->ShowCode(-1);
    }
  }
}

void Ti_CountryForm::LayoutMilitia(bool staff) {
  for (Ti_AnimButton* b : ActionButtons) b->SetVisible(false);
  if (g_GameSets) DropStaleShortcuts();
  const bool inMilitia = g_Role && g_Role->MilitiaNo != 0;
  const int rank = country_form::OwnRank();
  int place = 0;
  for (int n = 0; n < kMilitiaCommands; ++n) {
    Ti_AnimButton* b = MilitiaButtons[static_cast<std::size_t>(n)];
    // The same gapless grid as on the first tab. With rank 1, commands 5..8 take places 0..3, at x
    // = 24, 60, 96 and 132 in the top row.
    const bool shown = !staff && country_form::MilitiaButtonShown(n, inMilitia, rank);
    b->SetVisible(shown);
    if (!shown) continue;
    b->SetBounds(24 + 36 * (place % 5), 47 + 36 * (place / 5), 32, 32);
    ++place;
  }
}

void Ti_CountryForm::LayoutButtons() {
  const bool staff = country_form::Staff();
  if (CurrentTab == 1)
    LayoutMilitia(staff);
  else
    LayoutActions(staff);
}

// Does not place the new buttons itself: it clears the chosen tab's laid-out flag, and the next
// UpdateControls does the layout. Choosing the current tab again therefore also lays it out
// afresh, with the rank and level of that moment. A number other than 0 or 1 changes nothing.
void Ti_CountryForm::SelectTab(int tab) {
  if (tab < 0 || tab > 1) return;
  HideButtons();
  (tab == 0 ? ActionsLaidOut : MilitiaLaidOut) = false;
  CurrentTab = tab;
  for (int t = 0; t < 2; ++t) TabButtons[static_cast<std::size_t>(t)]->Lit = t == tab ? 1 : 0;
  if (g_GameSets) g_GameSets->PlaySound("b009");
}

void Ti_CountryForm::Update(Twb_MenuHandler& handler) {
  // Stands before the visibility test, so the requests go out on the first update even while the
  // panel is closed. Other windows read the state that the answers fill in.
  if (!StatusAsked) {
    RequestStatus();
    StatusAsked = true;
  }
  if (!Visible) {
    // A closed panel is put back to its first tab on each update. Clearing both flags makes the
    // next opening lay the buttons out again, so changes of level, rank or militia made in the
    // meantime show up.
    ActionsLaidOut = MilitiaLaidOut = false;
    CurrentTab = 0;
    TabButtons[0]->Lit = 1;
    TabButtons[1]->Lit = 0;
    return;
  }
  Tk_SidePanelForm::Update(handler);
}

void Ti_CountryForm::UpdateControls(Twb_MenuHandler& handler) {
  // The militia tab opens only from level 5 on.
  TabButtons[1]->SetEnabled(g_Role && g_Role->Level > 4);
  if (!country_form::Staff()) {
    // The reference picks the flag of the current tab, so the layout runs once for each opening or
    // tab choice instead of on every update. A rank that changes while the tab is open does not
    // move the buttons until the flag is cleared.
    bool& laidOut = CurrentTab == 1 ? MilitiaLaidOut : ActionsLaidOut;
    if (!laidOut) {
      LayoutButtons();
      laidOut = true;
    }
  } else {
    HideButtons();
  }
  UpdateChildren(handler);
}

// Cases that return are finished inside the switch. Commands 8, 9 and 13 leave it and reach the
// trade calls at the end, so a check added for them must return to stop the trade.
void Ti_CountryForm::ExecCommand(int k) {
  if (g_Role) {
    Tcs_Role& role = *g_Role;
    if (CountryPanelStaff(role.CharNo)) return;
    if (role.MapNo == kSurvivalMap && ((k >= 0 && k <= 4) || (k >= 7 && k <= 9))) return PromptLine_Show(kNoUseHere);
    // An alliance war blocks forming a team, recruiting and both the player and the pet trade, but
    // leaving, dissolving and expelling stay possible.
    const bool allianceWar = role.AllianceMode != 0;
    switch (k) {
      case 0: return allianceWar ? PromptLine_Show(kNotInAllianceWar) : role.CreateTeam();
      case 1: return allianceWar ? PromptLine_Show(kNotInAllianceWar) : role.Recruit();
      case 2: return role.LeaveTeam();
      case 3: return role.DismissTeam();
      case 4: return role.Expel();
      case 5: return Investigate(role);
      case 6: return CallForHelp(role);
      case 7:
        if (role.WorkMode == 2) return PromptLine_Show(country_form::kCannotFollow);
        // The character table arms the leader pick and keeps the following.
        if (g_ManManager) g_ManManager->BeginFollowPick();
        return;
      case 8: {
        if (role.WorkMode == 2) return PromptLine_Show(country_form::kCannotTrade);
        if (allianceWar) return PromptLine_Show(kNotInAllianceWar);
        // No trading in the markets' stalls (sub-scenes 40 and 47) nor on the ferry map.
        const int city = MapCity(role.MapNo), sub = MapSubScene(role.MapNo);
        // Ends without a message, unlike the refusals above. The stall scenes count only in cities
        // 1..44, while the ferry map is matched by its whole number.
        if ((city >= 1 && city <= 44 && (sub == 40 || sub == 47)) || role.MapNo == country_form::kNoTradeMap) return;
        break;
      }
      case 9:
        // The pet trade window takes the trade windows' slot; it waits for the others to close.
        if (role.WorkMode == 2) return PromptLine_Show(country_form::kCannotTrade);
        if (allianceWar) return PromptLine_Show(kNotInAllianceWar);
        if (!Ui_CanOpenWindow(TPetTradeHandle::kWindowSlot)) return PromptLine_Show(country_form::kCloseOtherWindows);
        break;
      case 10:
        return OpenAuctionChannel(role);
      case 11: return ChallengeTeam(role);
      case 12: return AskRideTogether(role);
      default: break;
    }
  }
  // 8 "安全交易": the target cursor chooses the trade partner.
  if (k == 8 && g_PlayerTradeHandle) g_PlayerTradeHandle->BeginPick();
  // 9 "寵物交易" and 13 "戰騎交易": the same for selling the pony or the war steed.
  if (k == 9) PetTrade_Command(false);
  if (k == 13) PetTrade_Command(true);
}

void Ti_CountryForm::Investigate(Tcs_Role& role) {
  using namespace country_form;
  // Asked before the place, so a player who already has a general gets that answer wherever he
  // stands. After it, only sub-scene 0 of cities 1..44 passes.
  if (General_IsPresent()) return Notice(kHasGeneral);
  const int city = MapCity(role.MapNo);
  if (city < 1 || city > 44 || MapSubScene(role.MapNo) != 0) return Notice(kNoInvestigation);
  if (g_MsgSender) g_MsgSender->SendGeneralCmd(1);
}

void Ti_CountryForm::CallForHelp(Tcs_Role& role) {
  using namespace country_form;
  // One call until the help call runs out.
  if (role.HelpCallPending != 0) return;
  // Set before the message is sent, so a second press is dropped at once. Nothing in this method
  // clears it; the stamp keeps the time at which the call began.
  role.HelpCallPending = 1;
  role.HelpCallStamp = GameClock::Now();
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  const std::int32_t x = own ? own->X : 0, y = own ? own->Y : 0;
  // The front text ends with "(X:", so a figure at 120, 85 sends "...(X:120;Y:85)". Without an own
  // figure both coordinates are 0.
  if (g_MsgSender) g_MsgSender->SendChat(2, std::string(kHelpFront) + std::to_string(x) + ";Y:" + std::to_string(y) + ")");
}

void Ti_CountryForm::ChallengeTeam(Tcs_Role& role) {
  using namespace country_form;
  if (role.MapNo != kDuelGroundMap) return PromptLine_Show(kDuelGround);
  const TSe_Team* team = g_Team;
  if (!team || team->LeaderNo != static_cast<std::int32_t>(role.CharNo)) return PromptLine_Show(kNeedLeader);
  int present = 0;
  // Counts the members whose figure is in the character table now. Empty places, either null or
  // with number 0, are passed over.
  for (const Tse_TeamMember* m : team->Members)
    if (m && m->Number != 0 && g_ManManager && g_ManManager->ManById(static_cast<std::uint32_t>(m->Number))) ++present;
  // Needs at least three members and every one of them present: three of three pass, three of four
  // are refused, and so is a complete pair.
  if (team->MemberCount <= 2 || present < team->MemberCount) return PromptLine_Show(kNeedThree);
  ArmPick(kDuelCursor, [](TObject* picked) {
    const auto* man = dynamic_cast<Tcs_Man*>(picked);
    // A click on open ground or on something other than a character ends up here, because the cast
    // gives null for both. The cursor is not armed again, so the player has to give the command
    // anew.
    if (!man) return PromptLine_Show(kPickAgain);
    if (g_MsgSender) g_MsgSender->SendBattleInvite(man->CharId);
  });
  PromptLine_Show(kPickDuelLeader);
}

void Ti_CountryForm::AskRideTogether(Tcs_Role& role) {
  using namespace country_form;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!own || own->RideKind != 1) return PromptLine_Show(kNotOnHorse);
  if (role.RideShareRole != 0) return PromptLine_Show(kAlreadySharing);
  if (!own->IsAlive()) return PromptLine_Show(kDeadNoShare);
  ArmPick(kPickCursor, [](TObject* picked) {
    const auto* man = dynamic_cast<Tcs_Man*>(picked);
    // The own figure is fetched again because the player may have moved, or the figure may be
    // gone, between arming the cursor and the click.
    const Tcs_Man* self = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    if (!man || !self) return;
    if (!man->IsAlive()) return PromptLine_Show(kOtherDead);
    if (man->RideKind != 0 || man->RideShareRole != 0) return PromptLine_Show(kOtherRiding);
    // Each axis is tested by itself, so the reach is a square: a distance of 120 on both axes
    // still passes, 121 on one axis does not.
    if (std::abs(man->X - self->X) > kRideReach || std::abs(man->Y - self->Y) > kRideReach) return PromptLine_Show(kTooFar);
    if (g_MsgSender) g_MsgSender->SendRideShare(1, man->CharId, 0);
  });
  PromptLine_Show(kPickRider);
}

void Ti_CountryForm::ExecMilitiaCommand(int n) {
  using namespace country_form;
  // While Busy is set, every militia command is dropped without a message, so that two requests
  // cannot run into each other. Each path that sets it needs a later point that clears it.
  if (!g_Role || Staff() || Busy) return;
  const bool allianceWar = g_Role->AllianceMode != 0;
  switch (n) {
    case 0: Busy = true; return Militia_ClaimFoundingRight();
    case 1: Busy = true; return Militia_SupportFounder();
    case 2: Busy = true; return Militia_WithdrawFounding();
    case 3: Busy = true; return Militia_Found();
    case 4: Busy = true; return Militia_Leave();
    case 5:
    case 8: {
      if (allianceWar) return PromptLine_Show(kNotInAllianceWar);
      const int rank = OwnRank();
      // Rank 1 may do both, ranks 2..7 may recruit and ranks 8..12 may win over, the same split as
      // in MilitiaButtonShown. It is decided again here because the buttons may have been laid out
      // under an earlier rank.
      const bool allowed = rank == 1 || (n == 5 && rank >= 2 && rank <= 7) || (n == 8 && rank >= 8 && rank <= 12);
      if (!allowed) return PromptLine_Show(kCountryNoRight);
      // Must be set before the pick is armed: TargetPicked knows only from this value whether the
      // chosen player is to be won over or recruited.
      LurePending = n == 8 ? 1 : 0;
      return StartPick();
    }
    case 6:
      Busy = true;
      // Refuses only when both signs of membership are missing. Busy is taken back here, since no
      // answer will come to release it.
      if (MilitiaName.empty() && g_Role->MilitiaNo == 0) {
        Busy = false;
        return PromptLine_Show(kNoFaction);
      }
      // Busy stays set until the answer (a militia message) arrives or the window closes.
      if (g_MilitiaInfoForm) g_MilitiaInfoForm->SetMilitiaName(MilitiaName);
      if (g_MsgSender) g_MsgSender->SendMilitiaInfoQuery(1);
      return;
    case 7:
      if (g_EnsignHandle) g_EnsignHandle->OpenEditor();
      return;
    default:
      return;
  }
}

// Also called from TargetPicked to arm the pick again, so it leaves LurePending as it is. Both
// callbacks hold this panel, which must outlive the pending pick.
void Ti_CountryForm::StartPick() {
  if (!g_Cursor) return;
  Busy = true;
  TargetPickPending = true;
  g_Cursor->SetShape(country_form::kPickCursor);
  // A pick the player gives up ends the wait: a later press on the ground does not bring it back.
  g_Cursor->BeginTargeting([this](TObject* picked) { TargetPicked(picked); },
                           [this] {
                             // Giving up has to undo all three values: a Busy left set would block
                             // the later militia commands, and a LurePending left set would
                             // outlast its pick.
                             Busy = false;
                             TargetPickPending = false;
                             LurePending = 0;
                           });
}

void Ti_CountryForm::TargetPicked(TObject* picked) {
  using namespace country_form;
  // A click on open ground picks nothing: the panel goes on waiting, its pick armed again.
  if (!picked && TargetPickPending) return StartPick();
  // The wait ends before the target is judged, so each refusal below leaves the panel ready for
  // the next command.
  Busy = false;
  TargetPickPending = false;
  if (g_Cursor) g_Cursor->SetShape(0);
  const auto* man = dynamic_cast<const Tcs_Man*>(picked);
  if (!man) {
    // An object that is not a character ends the pick silently, unlike open ground, which arms it
    // again.
    LurePending = 0;
    return;
  }
  if (LurePending == 1) {
    LurePending = 0;
    if (man->MilitiaNo == 0) return PromptLine_Show(kInNoFaction);
    if (g_Role && man->MilitiaNo == g_Role->MilitiaNo) return PromptLine_Show(kSameFaction);
    PromptLine_Show(man->Name);
    // Keeps the directory index, not the character number, because LureResult finds the name by
    // index when the answer arrives. It is stored before the request goes out.
    LureTarget = g_PlayerManager ? g_PlayerManager->FindPlayerById(man->CharId) : -1;
    if (g_MsgSender) g_MsgSender->SendMilitiaLure(1, man->CharId, 0);
    return;
  }
  PromptLine_Show(man->Name);
  if (CountryPanelStaff(man->CharId)) {
    if (g_MessageForm) g_MessageForm->ShowText(kNoStaffRecruit);
    return;
  }
  if (g_MsgSender) g_MsgSender->SendMilitiaRecruit(man->CharId);
}

void Ti_CountryForm::LureResult(int code) {
  using namespace country_form;
  // The name has to be read first, as LureTarget is reset at the end. If the player is no longer
  // known the name is empty and the text appears without it.
  const std::string name = PlayerNameAt(LureTarget);
  if (code >= 1 && code <= 4) {
    PromptLine_Show(name + kLureResults[code - 1]);
    // Code 1 shows its text to the own player and also announces the new member on the militia
    // channel. A code outside 1..9 shows nothing, yet the reset below still takes place.
    if (code == 1 && g_MsgSender) g_MsgSender->SendChat(kCountryMilitiaChannel, name + kJoinedMilitia);
  } else if (code >= 5 && code <= 9) {
    PromptLine_Show(kLureResults[code - 1]);
  }
  LurePending = 0;
  LureTarget = -1;
}

void Ti_CountryForm::RequestStatus() {
  if (!g_Role) return;
  // The city is the map number without its last two digits, so map 1907 belongs to city 19.
  const int city = static_cast<int>(g_Role->MapNo / 100), sub = MapSubScene(g_Role->MapNo);
  if (sub >= 65 && sub <= 69 && city >= 1 && city <= 44) {
    // Allied means that the city is not the own militia's camp but does belong to the own faction.
    // Outside sub-scenes 65..69 of cities 1..44 the flag keeps its former value.
    const bool allied = city != Nation_CityOfMilitia(g_Role->MilitiaNo) && Nation_FactionHasCity(city, OwnFaction);
    AlliedBarracksFlag = allied ? 1 : 0;
  }
  if (!g_MsgSender) return;
  g_MsgSender->SendMilitiaQuery21();
  g_MsgSender->SendFacilityCmd(5, 0);
  City_RequestInfo(0);
  static constexpr std::array<std::uint16_t, kNationCities> kNone{};
  g_MsgSender->SendReliefAreaCmd(0, kNone);
  // The requests from here on concern the own militia, so a character without one stops after the
  // general state.
  if (g_Role->MilitiaNo == 0) return;
  g_MsgSender->SendMilitiaQuery37();
  // A position of 0 is raised to 1 before the merge query; one that is already set is kept.
  if (OwnFactionPosition == 0) OwnFactionPosition = 1;
  g_MsgSender->SendMergeCmd(1, 1);
  // Uses the flag settled at the top, which is why the barracks test has to come before the
  // requests.
  if (AlliedBarracksFlag) {
    g_MsgSender->SendPropertyQuery(17, 0);
    g_MsgSender->SendPropertyQuery(8, 0);
  } else {
    g_MsgSender->SendMilitiaCmd11(1, {});
    g_MsgSender->SendFacilityCmd(3, 0);
  }
}

void Ti_CountryForm::RequestMilitiaStatus() {
  if (!g_MsgSender) return;
  g_MsgSender->SendMilitiaQuery21();
  if (!g_Role || g_Role->MilitiaNo == 0) return;
  if (OwnFactionPosition == 0) OwnFactionPosition = 1;
  g_MsgSender->SendMergeCmd(1, 1);
}

bool Militia_InvitationsAllowed() {
  static constexpr std::size_t kMilitiaOption = 4;  // 安全交易 結拜頻道 融合寶石 組隊邀請 義勇軍 情感指令
  return g_GameSets && g_GameSets->Byte(Tk_SetShowForm::kMutualOptions + kMilitiaOption) != 0;
}

void Ti_CountryForm::AcceptInvite(int tag) { country_form::AnswerPrompt(tag, false, 1); }
void Ti_CountryForm::RefuseInvite(int tag) { country_form::AnswerPrompt(tag, false, 2); }
void Ti_CountryForm::AcceptLure(int tag) { country_form::AnswerPrompt(tag, true, 1); }
void Ti_CountryForm::RefuseLure(int tag) {
  // Refusing also forgets the stored target, whereas accepting leaves it. The prompt is answered
  // the same way whether or not the panel exists.
  if (g_CountryForm) g_CountryForm->LureTarget = -1;
  country_form::AnswerPrompt(tag, true, 2);
}

}  // namespace qel
