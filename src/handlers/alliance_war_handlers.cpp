/*
 * Decodes one alliance-war message in two steps and shows its effect. Rcv_AllianceWar takes the
 * group byte off the front of the payload and hands the rest to one function per group, which
 * takes its own kind byte and then the fields of that kind. All of them consume the same string,
 * so fields have to be read in wire order. Window lists go on to the AllianceWar_ functions,
 * result codes are looked up in the text tables, and the battle group changes the sides held on
 * characters and the own role or drives the g_VSShowform overlay when it exists.
 */
#include "handlers/alliance_war_handlers.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "events/vs_show_form.h"
#include "gamebase/game_sets.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/tree_view_form.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "ui/short_msg_form.h"
#include "warprep/alliance_war_forms.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace alliance_war {
namespace {

// Group 2 kind 1: the challenge's result, 1..11.
constexpr std::array<std::string_view, 12> kChallengeResults = {
    "",
    "\xA6\xA8\xA5\x5C",                                                                  // 成功
    "\xA5\xA2\xB1\xD1",                                                                  // 失敗
    "\xC0Y\xA5\xD8\xA4~\xAF\xE0\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O",                   // 頭目才能使用此指令
    "\xB5L\xB8q\xABi\xADx\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O",               // 無義勇軍無法使用此指令
    "\xB5L\xA6\xB9\xAC\xF9\xBE\xD4\xB8q\xABi\xADx\xA1" "A\xAC\xF9\xBE\xD4\xA5\xA2\xB1\xD1",  // 無此約戰義勇軍，約戰失敗
    "\xB5L\xAE\xC4\xAA\xBA\xAE\xC9\xACq\xBDs\xB8\xB9",                                   // 無效的時段編號
    "\xB8\xD3\xAE\xC9\xACq\xA4w\xBA\xA1\xA1" "A\xB5L\xAAk\xAC\xF9\xBE\xD4",              // 該時段已滿，無法約戰
    "\xAC\xF9\xBE\xD4\xB8q\xABi\xADx\xA5\xD8\xAB" "e\xB5L\xAAk\xB7\xF9\xBE\xD4",         // 約戰義勇軍目前無法盟戰
    "\xA6P\xB6\xD5\xA4O\xB8q\xABi\xADx\xB5L\xAAk\xB7\xF9\xBE\xD4",                       // 同勢力義勇軍無法盟戰
    "\xA4\xB5\xA4\xE9\xA4w\xA6\xB3\xB7\xF9\xBE\xD4\xA1" "A\xB5L\xAAk\xA6" "A\xAC\xF9\xBE\xD4",  // 今日已有盟戰，無法再約戰
    "\xA4\xB5\xA4\xE9\xA4w\xA6\xB3\xB0\xEA\xBE\xD4\xA1" "A\xB5L\xAAk\xA6" "A\xAC\xF9\xBE\xD4",  // 今日已有國戰，無法再約戰
};
// Group 2 kind 3: the answer's result, 1..5.
constexpr std::array<std::string_view, 6> kAnswerResults = {
    "",
    "\xB5L\xAE\xC4\xAA\xBA\xAE\xC9\xACq\xBDs\xB8\xB9",                                   // 無效的時段編號
    "\xB8\xD3\xB8q\xABi\xADx\xA5\xBC\xB9\xEF\xA7" "A\xB8q\xABi\xADx\xAC\xF9\xBE\xD4",     // 該義勇軍未對你義勇軍約戰
    "\xA4w\xB9L\xA6\xB3\xAE\xC4\xA6^\xB5\xAA\xAC\xF9\xBE\xD4\xAE\xC9\xACq",              // 已過有效回答約戰時段
    "\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O",                                   // 無法使用此指令
    "\xA4w\xA6^\xB5\xAA\xAC\xF9\xBE\xD4",                                                // 已回答約戰
};
// Group 4: kind 1 (fighting, 1..5), kind 2 (watching, 1..2), kind 3 (a command, 1).
constexpr std::array<std::string_view, 6> kFightRefusals = {
    "",
    "\xB8q\xABi\xADx\xA5\xBC\xB0\xD1\xBBP\xA5\xD8\xAB" "e\xB7\xF9\xBE\xD4",             // 義勇軍未參與目前盟戰
    "\xA4w\xA6\xBA\xA4`\xA1" "A\xB5L\xAAk\xB0\xD1\xBE\xD4",                              // 已死亡，無法參戰
    "\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xB0\xD1\xBE\xD4",                // 等級不足，無法參戰
    "\xB0\xD1\xBE\xD4\xA4H\xBC\xC6\xA4w\xBA\xA1",                                        // 參戰人數已滿
    "\xA4w\xC2\xF7\xB6}\xB1\xF3\xC5v\xA1" "A\xB5L\xAAk\xA6" "A\xB0\xD1\xBE\xD4",         // 已離開棄權，無法再參戰
};
// The Big5 literals are cut wherever the byte after an escape is a letter or digit that could be
// hexadecimal. A hex escape takes every hex digit that follows it, so "\xAB" "D" written in one
// piece would be read as the single value 0xABD instead of two bytes. Keep the cuts when editing a
// text.
constexpr std::array<std::string_view, 3> kWatchRefusals = {
    "",
    "\xB5L\xAE\xC4\xAA\xBA\xC6[\xBE\xD4\xB3\xF5\xA6\xB8",                                // 無效的觀戰場次
    "\xAB" "D\xB7\xF9\xBE\xD4\xA4\xA4\xA1" "A\xB5L\xAAk\xC6[\xBE\xD4",                   // 非盟戰中，無法觀戰
};
constexpr std::string_view kNotOnGround =
    "\xA4\xA3\xA6" "b\xB7\xF9\xBE\xD4\xB3\xF5\xB4\xBA\xA4\xBA\xA1" "A\xAB\xFC\xA5O\xB5L\xAE\xC4";  // 不在盟戰場景內，指令無效

// These pieces are joined with alliance names by plain concatenation. The spaces at their ends are
// the only gaps between a name and the text, so they belong to the wording.
constexpr std::string_view kRefuses = " \xA9\xDA\xB5\xB4 ";                             //  拒絕
constexpr std::string_view kTheirLetter = " \xA9\xD2\xA4U\xAA\xBA\xBE\xD4\xA9\xAB";     //  所下的戰帖
constexpr std::string_view kAccepts = " \xA5\xBF\xA6\xA1\xB1\xB5\xA8\xFC ";            //  正式接受
constexpr std::string_view kLetterOn = " \xA9\xD2\xA4U\xAA\xBA\xBE\xD4\xA9\xAB\xA1" "A\xB1N\xA9\xF3";  //  所下的戰帖，將於
constexpr std::string_view kMonth = "\xA4\xEB";                                          // 月
constexpr std::string_view kDay = "\xA4\xE9";                                            // 日
// Begins with the word for the hour and has the half hour built in, so the number put before it
// has to be the full hour.
constexpr std::string_view kAtHour = "\xAE\xC9" "30\xA4\xC0\xA1" "A\xA4@\xA8M\xB0\xAA\xA4U!";  // 時30分，一決高下!
constexpr std::string_view kIgnores = " \xB5L\xB5\xF8 ";                                 //  無視
constexpr std::string_view kVoid = " \xA9\xD2\xA4U\xAA\xBA\xBE\xD4\xA9\xAB\xA1" "A\xAC\xF9\xBE\xD4\xB5L\xAE\xC4";  //  所下的戰帖，約戰無效
constexpr std::string_view kCancelsWith = " \xA5" "D\xB0\xCA\xA8\xFA\xAE\xF8\xBBP ";    //  主動取消與
constexpr std::string_view kTheirWar = " \xAA\xBA\xB7\xF9\xBE\xD4";                      //  的盟戰
constexpr std::string_view kSystemCancels = "\xA8t\xB2\xCE\xA8\xFA\xAE\xF8 ";           // 系統取消
constexpr std::string_view kAnd = " \xBBP ";                                             //  與
constexpr std::string_view kLost = " \xA9\xD2\xA4U\xAA\xBA\xBE\xD4\xA9\xAB\xA1" "A\xB5\xF8\xA6P\xBE\xD4\xB1\xD1";  //  所下的戰帖，視同戰敗
constexpr std::string_view kBegin = " \xB6}\xA9l\xB7\xF9\xBE\xD4!";                      //  開始盟戰!
constexpr std::string_view kChallenges = " \xAC\xF9\xBE\xD4 ";                           //  約戰
constexpr std::string_view kResultOf = " \xAA\xBA\xB7\xF9\xBE\xD4\xB5\xB2\xAAG\xA4\xBD\xA7i: ";  //  的盟戰結果公告:
constexpr std::string_view kWonBy = "\xA5\xD1[";                                         // 由[
constexpr std::string_view kWins = "]\xC0\xF2\xB1o\xB3\xD3\xA7Q";                        // ]獲得勝利
constexpr std::string_view kDrawn = "\xC2\xF9\xA4\xE8\xA5\xAD\xA4\xE2";                  // 雙方平手
constexpr std::string_view kServerCancelled = "Server\xA8\xFA\xAE\xF8";                  // Server取消
// Indexed by the units digit of the result byte in public notice kind 9. Entry 0 is a filler, as
// the digits with a text start at 1.
constexpr std::array<std::string_view, 4> kReasons = {
    "",
    "(\xC2\xF9\xA4\xE8\xBE\xD4\xB0\xAB\xB5\xB2\xA7\xF4)",                                // (雙方戰鬥結束)
    "(\xB1\xB5\xBE\xD4\xA4\xE8\xA9\xDA\xB5\xB4\xBE\xD4\xB0\xAB)",                        // (接戰方拒絕戰鬥)
    "(\xB1\xB5\xBE\xD4\xA4\xE8\xB5L\xA6^\xC0\xB3)",                                      // (接戰方無回應)
};
constexpr std::string_view kYouWere = "\xA7" "A\xB3Q";                                   // 你被
constexpr std::string_view kBeaten = "\xC0\xBB\xB1\xD1\xA4" "F";                         // 擊敗了

// Notice kinds handed to AddNoticeLine: 8 for announcements of wars and their results, 13 for the
// player's own defeat.
constexpr int kNoticeKind = 8, kDefeatKind = 13;
constexpr std::int32_t kDefeatEffect = 50023;

// Shows entry n of a text table. N is deduced from the array, so a table can grow without a change
// here as long as its order still matches the server's codes.
template <std::size_t N>
void NoticeOf(const std::array<std::string_view, N>& table, int n) {
  // Code 0 is the empty filler and codes from N up have no text; both show nothing. With the six
  // entries of kAnswerResults, 5 is the last code shown and 6 is ignored. The lower test comes
  // first, so the cast to an unsigned index never sees a negative number.
  if (n >= 1 && static_cast<std::size_t>(n) < N) Rcv_Notice(std::string(table[static_cast<std::size_t>(n)]), 0);
}

// Puts the text into the chat window rather than a notice; without a chat window the line is
// dropped.
void AllianceWarChatNotice(int kind, const std::string& text) {
  if (g_STalkForm2) g_STalkForm2->AddNoticeLine(kind, text, true);
}

std::string Str8(std::string& p) { return Msg_ReadStr(p, 1); }

// Group 1: the rivals (kind 1) and free time slots (kind 2) of the challenge window, the schedule
// window's days and matches (kinds 3 and 4) and the wars to watch (kind 5).
void Lists(std::string& p) {
  // The kind goes along to AllianceWar_ReadList because that one function reads both the rivals
  // and the time slots.
  switch (const int kind = Msg_ReadByte(p)) {
    case 1:
    case 2: return AllianceWar_ReadList(kind, p);
    case 3: return AllianceWar_LoadSchedule(p);
    case 4: return AllianceWar_LoadMatches(p);
    case 5: return AllianceWar_ListGrounds(p);
    default: return;
  }
}

// Kinds 1 and 3 carry one result byte, each with its own table, so the same number means different
// things in the two. Kind 2 is an incoming challenge and is read by the window code.
void Challenges(std::string& p) {
  switch (Msg_ReadByte(p)) {
    case 1: return NoticeOf(kChallengeResults, Msg_ReadByte(p));
    case 2: return AllianceWar_ReceiveChallenge(p);
    case 3: return NoticeOf(kAnswerResults, Msg_ReadByte(p));
    default: return;
  }
}

void PublicNotices(std::string& p) {
  const int kind = Msg_ReadByte(p);
  // Runs a notice for each pair of names. Only kinds 3, 6 and 8 have a count byte before the
  // pairs; for the others one pair follows the kind at once, and reading a count there would
  // swallow the first byte of a name. In the texts x is the side that sent the challenge and y the
  // side that got it.
  const auto pairs = [&](auto each) {
    const int count = kind == 3 || kind == 6 || kind == 8 ? Msg_ReadByte(p) : 1;
    for (int i = 0; i < count; ++i) {
      const std::string x = Str8(p), y = Str8(p);
      each(x, y);
    }
  };
  switch (kind) {
    case 1: return pairs([](const std::string& x, const std::string& y) { Rcv_Notice(y + std::string(kRefuses) + x + std::string(kTheirLetter), 0); });
    case 2: {
      const std::string x = Str8(p), y = Str8(p);
      // Declarators of one declaration are evaluated from left to right, so month, day and slot
      // come off the payload in that order. The slot becomes an hour by adding 17: month 5, day 3,
      // slot 2 reads as 5月3日19時30分.
      const int month = Msg_ReadByte(p), day = Msg_ReadByte(p), slot = Msg_ReadByte(p);
      return Rcv_Notice(y + std::string(kAccepts) + x + std::string(kLetterOn) + std::to_string(month) +
                            std::string(kMonth) + std::to_string(day) + std::string(kDay) + std::to_string(slot + 17) +
                            std::string(kAtHour),
                        0);
    }
    case 3: return pairs([](const std::string& x, const std::string& y) { Rcv_Notice(y + std::string(kIgnores) + x + std::string(kVoid), 0); });
    case 4: return pairs([](const std::string& x, const std::string& y) { Rcv_Notice(y + std::string(kCancelsWith) + x + std::string(kTheirWar), 0); });
    case 5: return pairs([](const std::string& x, const std::string& y) { Rcv_Notice(std::string(kSystemCancels) + x + std::string(kAnd) + y + std::string(kTheirWar), 0); });
    case 6: return pairs([](const std::string& x, const std::string& y) { Rcv_Notice(y + std::string(kIgnores) + x + std::string(kLost), 0); });
    case 7: return pairs([](const std::string& x, const std::string& y) { Rcv_Notice(y + std::string(kRefuses) + x + std::string(kLost), 0); });
    // The start of a war goes to the chat window, unlike kinds 1 to 7, which use notices.
    case 8:
      return pairs([](const std::string& x, const std::string& y) {
        AllianceWarChatNotice(kNoticeKind, x + std::string(kAnd) + y + std::string(kBegin));
      });
    case 9: {
      const std::string x = Str8(p), y = Str8(p);
      // The byte holds two digits: the tens give the outcome (1 x wins, 2 y wins, 3 a draw, 4
      // cancelled by the server), the units the reason. 12 therefore says that x won because the
      // challenged side refused to fight.
      const int o = Msg_ReadByte(p);
      std::string winner;
      switch (o / 10) {
        case 1: winner = std::string(kWonBy) + x + std::string(kWins); break;
        case 2: winner = std::string(kWonBy) + y + std::string(kWins); break;
        case 3: winner = kDrawn; break;
        case 4: winner = kServerCancelled; break;
        default: break;
      }
      const int reason = o % 10;
      // A reason is left out when y won or the war was drawn, so 21 shows the winner alone while
      // 41 shows the cancelling with reason 1. The bounds keep the index inside kReasons.
      if (o / 10 != 2 && o / 10 != 3 && reason >= 1 && reason <= 3) winner += kReasons[static_cast<std::size_t>(reason)];
      return AllianceWarChatNotice(kNoticeKind,
                                   x + std::string(kChallenges) + y + std::string(kResultOf) + winner);
    }
    default: return;
  }
}

void Refusals(std::string& p) {
  switch (Msg_ReadByte(p)) {
    case 1: return NoticeOf(kFightRefusals, Msg_ReadByte(p));
    case 2: return NoticeOf(kWatchRefusals, Msg_ReadByte(p));
    case 3:
      // Value 1 is the only one with a text here; others are read and ignored.
      if (Msg_ReadByte(p) == 1) Rcv_Notice(std::string(kNotOnGround), 0);
      return;
    default: return;
  }
}

void Battle(std::string& p) {
  switch (Msg_ReadByte(p)) {
    case 4: {
      const int count = Msg_ReadWord(p);
      // Stops at the count or at the end of the payload, whichever comes first, so a count larger
      // than the entries sent does not read on.
      for (int i = 0; i < count && !p.empty(); ++i) {
        const std::int32_t number = Msg_ReadLong(p);
        // The side is the tens digit, so 21 gives side 2. It is read before the number is tested,
        // which keeps the next entry aligned even when this one is skipped.
        const std::uint8_t side = static_cast<std::uint8_t>(Msg_ReadByte(p) / 10);
        if (number < 0) continue;
        // The character may be absent from the current map. The own side is stored on the role as
        // well, independent of whether the character was found.
        if (Tcs_Man* man = Rcv_FindMan(static_cast<std::uint32_t>(number))) man->AllianceSide = side;
        if (Rcv_IsOwn(static_cast<std::uint32_t>(number))) g_Role->AllianceMode = side;
      }
      return;
    }
    case 5: {
      // The defeat message is this kind 5 (winner, loser); kind 4 is the list of sides above. The
      // overlay closes on the own defeat here.
      const std::int32_t winner = Msg_ReadLong(p), loser = Msg_ReadLong(p);
      // Negative numbers are turned away before the casts below, which would make them large
      // unsigned character numbers.
      if (winner < 0 || loser < 0) return;
      // The own defeat gives a chat line and closes the overlay, then returns, so the effect below
      // is for other losers only. If the winner is not on the map, the line simply has no name in
      // it.
      if (Rcv_IsOwn(static_cast<std::uint32_t>(loser))) {
        const Tcs_Man* man = Rcv_FindMan(static_cast<std::uint32_t>(winner));
        AllianceWarChatNotice(
            kDefeatKind, std::string(kYouWere) + (man ? man->Name : std::string()) + std::string(kBeaten));
        if (g_VSShowform) g_VSShowform->CloseAndFree();
        return;
      }
      if (g_ManManager) g_ManManager->StartEffectOnMan(static_cast<std::uint32_t>(loser), kDefeatEffect, 0, 10);
      return;
    }
    case 1:
      if (g_VSShowform) g_VSShowform->SetNumbers(p);
      return;
    case 2:
      if (g_VSShowform) g_VSShowform->SetMinutes(p);
      return;
    case 3:
      if (g_VSShowform) g_VSShowform->CloseAndFree();
      return;
    // A static call, made even without an overlay, in contrast to kinds 1 to 3.
    case 6: return TK_VSShowform::SetSides(p);
    case 7: {
      const int sub = Msg_ReadByte(p);
      if (!g_VSShowform) return;
      if (sub == 1) g_VSShowform->SetCountdown(p);
      if (sub == 2) g_VSShowform->HideCountdown();
      return;
    }
    case 8:
      // As with the sides list, the tens digit is the side: 20 flashes side 2. The sound plays
      // whether or not an overlay exists.
      TK_VSShowform::FlashSide(Msg_ReadByte(p) / 10);
      if (g_GameSets) g_GameSets->PlaySound("50077E");
      return;
    default: return;
  }
}

void RcvAllianceWar(std::string& payload) {
  Rcv_AllianceWar(payload);
  // Unknown kinds and early returns leave bytes unread, and they are dropped here. Rcv_AllianceWar
  // itself does not empty the string, so a direct caller keeps whatever was left over.
  payload.clear();
}

}  // namespace
}  // namespace alliance_war

// Expects the payload to start at the group byte. An unknown group is ignored.
void Rcv_AllianceWar(std::string& p) {
  using namespace alliance_war;
  switch (Msg_ReadByte(p)) {
    case 1: return Lists(p);
    case 2: return Challenges(p);
    case 3: return PublicNotices(p);
    case 4: return Refusals(p);
    case 5: return Battle(p);
    default: return;
  }
}

void InstallAllianceWarHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(107, alliance_war::RcvAllianceWar); }

}  // namespace qel
