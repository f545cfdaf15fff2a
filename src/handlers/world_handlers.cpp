/*
 * Turns four kinds of incoming message (codes 49, 60, 73 and 76) into notices, prompts, rumours,
 * windows and changes to the own character's state. InstallWorldHandlers registers one function
 * per code with the controller. The Msg_Read calls take their fields off the front of the payload,
 * so the order of the reads is the message format, and loops can run until the payload is empty.
 * The first byte picks the branch, except for code 60, whose payload goes whole to the man
 * manager. The role, managers and windows are shared globals that may be null, so they are tested
 * before use.
 */
#include "handlers/world_handlers.h"

#include <algorithm>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "events/team_battle_forms.h"
#include "events/team_battle_texts.h"
#include "handlers/handler_util.h"
#include "handlers/marriage_texts.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/wedding_forms.h"
#include "options/wedding_texts.h"
#include "options/wedding_sheet_form.h"
#include "panels/npc_message_form.h"
#include "ui/ok_cancel_form.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/world_stage.h"

namespace qel {


namespace {

// The officiant's shown name (only the first fixed name in the announcements).
std::string MarriageOfficiantName(int npc, bool bothFixed) { return NpcTable_OfficiantName(npc, bothFixed); }

void MarriageRumour(const std::string& text, int kind) {
  if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, kind);
}

// Adds the opening bracket only; anything that closes it has to come from the text joined on
// behind.
std::string MarriageBracket(const std::string& name) { return "<" + name; }

// Announcements of code 76 sub-code 4, to every player.
void MarriageAnnouncement(std::string& payload) {
  using namespace marriage_text;
  // The kind decides which fields follow, so nothing else may be read before it.
  const int kind = Msg_ReadByte(payload);
  if (kind == 1) {
    const std::string booker = Msg_ReadStr(payload, 1);
    const int npc = Msg_ReadWord(payload);
    // These four officiant numbers get the long text with the officiant's name, both as a rumour
    // and as a notice. A booking with another number becomes a plain rumour only.
    if (npc == 10001 || npc == 10024 || npc == 10038 || npc == 10039) {
      const std::string text = MarriageBracket(booker) + kBookedHall1 + MarriageOfficiantName(npc, false) + kBookedHall2;
      MarriageRumour(text, 1);
      Rcv_Notice(text, 5000);
    } else {
      MarriageRumour(MarriageBracket(booker) + kBookedPlain, 3);
    }
  } else if (kind == 2 || kind == 3) {
    // For these two kinds the rest of the payload is the name itself, without a length byte in
    // front, so it is used whole.
    MarriageRumour(MarriageBracket(payload) + (kind == 2 ? kCancelledBooking : kBanquetOver), 3);
  } else if (kind == 4) {
    const std::string groom = Msg_ReadStr(payload, 1);
    const std::string bride = Msg_ReadStr(payload, 1);
    const std::string text = marriage_text::kCongratulate + MarriageBracket(groom) + kWith + bride + kBond;
    if (g_Marringstory) {
      const std::string own = g_Role ? g_Role->Name : std::string();
      // An open ceremony window takes the place of the notice; the rumour below is added either
      // way. The first argument is the own part: 1 when the own name is the groom's, 2 when it is
      // the bride's, 0 for everyone else.
      g_Marringstory->StartCeremony(own == groom ? 1 : own == bride ? 2 : 0, groom, bride);
    } else {
      Rcv_Notice(text, 5000);
    }
    MarriageRumour(text, 1);
  } else if (kind == 5) {
    const std::string first = Msg_ReadStr(payload, 1);
    const std::string second = Msg_ReadStr(payload, 1);
    // Every player gets this announcement, so the spouse fields are cleared only when the own name
    // is one of the pair. The first name is the one who ended the marriage, which decides between
    // the two notices.
    if (g_Role && (g_Role->Name == first || g_Role->Name == second)) {
      g_Role->SpouseNo = 0;
      g_Role->SpouseOnline = 0;
      Rcv_Notice(g_Role->Name == first ? kYouEnded : kSpouseLeft, 3000);
    }
    MarriageRumour(MarriageBracket(first) + kWith + second + kDivorce, 2);
  }
}

// Marriage (code 76). Only the own record (sub-code 1, kind 2) reaches the character's marriage
// fields; invitations and hall notices carry other people's names and must never land there.
void RcvMarriage(std::string& payload) {
  using namespace marriage_text;
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 4: MarriageAnnouncement(payload); return;
    case 5: {
      const int reason = Msg_ReadByte(payload);
      // Reason 1 is the busy hall and 2 to 5 share one text. Other values throw before a notice is
      // shown.
      if (reason < 1 || reason > 5) throw RangeError("booking refusal " + std::to_string(reason));
      Rcv_Notice(reason == 1 ? kHallBusy : kMarried, 3000);
      return;
    }
    case 6: Rcv_Prompt(kBooked); return;
    case 7: {
      const int npc = Msg_ReadWord(payload);
      const std::string officiant = MarriageOfficiantName(npc, true);
      const std::int32_t figure = NpcTable_GetAppearance(npc, 9);
      Rcv_Notice(wedding_text::kBanquetBegins, 2000);
      // A ceremony window that is already open stays as it is; a second message does not replace
      // it.
      if (!g_Marringstory) TK_Marringstory::Open(officiant, figure);
      return;
    }
    // Only these four sub-codes carry a second selector byte. They leave the switch to have it
    // read below, while the other sub-codes have returned by then.
    case 1: case 2: case 3: case 8: break;
    default: return;
  }
  const int kind = Msg_ReadByte(payload);
  if (sub == 1 && kind == 1) {
    const int state = Msg_ReadByte(payload);
    if (state == 1) Rcv_Notice(kHallFree, 5000);
    // State 1 has shown its notice and ends here too. Only state 2 is followed by the user, the
    // officiant and the time left, so reading on for another state would take fields that are not
    // there.
    if (state != 2) return;
    const std::string user = Msg_ReadStr(payload, 1);
    const int npc = Msg_ReadWord(payload);
    const int left = Msg_ReadByte(payload);
    TK_Marrycambon& card = TK_Marrycambon::Open();
    card.SetTextArea(19, 34, 200, 100);
    card.AddLine(wedding_text::kHallNotice);
    card.AddLine(wedding_text::kHallUser + user);
    card.AddLine(wedding_text::kHallOfficiant + MarriageOfficiantName(npc, true));
    card.AddLine(wedding_text::kBanquetLeft + std::to_string(left));
  } else if (sub == 1 && kind == 2) {
    if (g_Role) g_Role->ReadMarriage(payload);
  } else if (sub == 2 && kind == 1) {
    const int allowed = Msg_ReadByte(payload);
    if (allowed == 1) okTi_SheetForm::Open();
    else if (allowed == 2) Rcv_Notice(kNotHallUser, 4000);
  } else if (sub == 2 && kind == 2) {
    const std::string inviter = Msg_ReadStr(payload, 1);
    const std::string text = Msg_ReadStr(payload, 1);
    // The check comes before the card is opened, so an invitation from a blocked name leaves no
    // empty window behind.
    if (g_ManOwn && g_ManOwn->IsBlocked(1, inviter)) return;
    TK_Marrycambon& card = TK_Marrycambon::Open();
    card.SetTextArea(19, 34, 200, 100);
    card.SetAlignment(0);
    card.AddLine(wedding_text::kInviter + inviter);
    card.AddWrappedText("    " + text);
  } else if (sub == 3 && kind == 1) {
    const std::string suitor = Msg_ReadStr(payload, 1);
    // The answer goes out from the callback, once the player has chosen: 1 for yes, 2 for no.
    // Without the question form nothing is asked and no answer is sent.
    if (g_OKCancelForm) g_OKCancelForm->Ask(0, kProposalAsk1 + suitor + kProposalAsk2, [](bool yes, int) {
      if (g_MsgSender) g_MsgSender->SendProposalAnswer(yes ? 1 : 2);
    });
  } else if (sub == 3 && kind == 2) {
    static constexpr const char* kResults[] = {kProposal1, kProposal2, kProposal3, kProposal4, kProposal5, kProposal6,
                                               kProposal7, kProposal8, kProposal9, kProposal10, kProposal11};
    const int result = Msg_ReadByte(payload);
    // Results count from 1 and the table from 0, so result 11 takes entry 10. The check must stay
    // in step with the length of the table.
    if (result < 1 || result > 11) throw RangeError("proposal result " + std::to_string(result));
    Rcv_Notice(kResults[result - 1], 3000);
  } else if (sub == 8 && kind == 1) {
    if (!g_Role) return;
    // The message is the rest of the payload, without a length byte, and at most 60 bytes of it
    // are kept. The prompt only tells that there is news.
    g_Role->SpouseMessage = payload.substr(0, 60);
    Rcv_Prompt(kSpouseNews);
  } else if (sub == 8 && kind == 2) {
    const int reason = Msg_ReadByte(payload);
    if (reason == 1) Rcv_Prompt(kSpouseOffline);
    else if (reason == 2) Rcv_Prompt(kNoSpouse);
  }
}

// Three fireworks over the drill ground for a member of a placed team, each on an anchor of its
// own that lasts as long as its effect: the first place draws from eight effects, the second from
// five, the others from three.
void TournamentFireworks(int place) {
  constexpr int kDrillGround = 4637;
  constexpr std::int32_t kFirstFirework = 43001;
  // Elsewhere than on the drill ground the call does nothing, so callers need not check the map.
  if (!g_Role || g_Role->MapNo != kDrillGround || !g_FreshManager) return;
  const std::uint32_t kinds = place == 1 ? 8 : place == 2 ? 5 : 3;
  for (int i = 0; i < 3; ++i) {
    const std::int32_t x = 1400 + static_cast<std::int32_t>(GameRandom::Below(200));
    const std::int32_t y = 925 + static_cast<std::int32_t>(GameRandom::Below(300));
    // The remainder keeps n in 0 to kinds - 1. It picks the effect and also its length: n = 0
    // gives effect 43001 for 4000 ms, n = 7 gives 43008 for 11000 ms, which still fits the 16-bit
    // duration.
    const std::uint32_t n = GameRandom::Below(800) % kinds;
    const auto lasting = static_cast<std::uint16_t>(n * 1000 + 4000);
    // The anchor's end is set 1000 ms after the effect's, so the effect does not lose the man it
    // hangs on while it is playing.
    Tcs_Man* anchor = World_NewEffectAnchor(x, y, GameClock::Now() + lasting + 1000);
    if (anchor) g_FreshManager->StartEffect(kFirstFirework + static_cast<std::int32_t>(n), anchor, nullptr, 2, 6, 0, 0, 130, 1, lasting, 0);
  }
}

// The team battle (code 73): results, the roster of registered teams, the team numbers and the
// scoreboard, the top three and the final result.
void RcvTournament(std::string& payload) {
  using namespace marriage_text;
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: case 4: {
      static constexpr const char* kResults[] = {kSignedUp, kJobMismatch, kLevelMismatch, kTwice};
      // An unknown result is passed over in silence here, unlike the marriage results, which
      // throw.
      if (const int r = Msg_ReadByte(payload); r >= 1 && r <= 4) Rcv_Prompt(kResults[r - 1]);
      return;
    }
    case 3: case 5: {
      const int r = Msg_ReadByte(payload);
      if (r == 1) Rcv_Prompt(kCancelDone);
      else if (r == 2) Rcv_Prompt(kNotLeader);
      return;
    }
    case 2: case 12: {
      // While the roster is open the message is ignored; it is not shown later either.
      if (g_brigagegamer) return;
      std::string lines;
      // Packs a line as one length byte and its text, cut at 255 bytes because a single byte can
      // hold no larger length.
      const auto line = [&lines](const std::string& text) {
        lines += static_cast<char>(std::min<std::size_t>(text.size(), 255));
        lines += text.substr(0, 255);
      };
      while (!payload.empty()) {
        line(team_battle_text::kGroupHead + std::to_string(Msg_ReadByte(payload)) + ")");
        // A team is one number byte and then exactly six names, so it makes seven lines. All six
        // names must be read, or the next team's number would be taken from the wrong place.
        for (int k = 1; k <= 6; ++k) line(team_battle_text::kMemberHead + std::to_string(k) + ":" + Msg_ReadStr(payload, 1));
      }
      Tk_brigagegamer::AddLines(lines);
      return;
    }
    case 6: {
      const std::uint8_t own = Msg_ReadByte(payload);
      const std::uint8_t foe = Msg_ReadByte(payload);
      if (!g_Role) return;
      // The numbers are kept in the role as well as on the board. Without a role neither is
      // touched and the board is not opened.
      g_Role->ContestSides[1] = own;
      g_Role->ContestSides[2] = foe;
      Tk_brigaedsinForm& board = Tk_brigaedsinForm::Open();
      board.UpperCounter = own;
      board.LowerCounter = foe;
      return;
    }
    case 9: Tk_brigaedsinForm::Open().SetData(payload); return;
    case 7: {
      std::string text = std::string(kTopThreeHead) + "\r";
      // The place is not in the message; it is counted from the order of the entries, the first
      // being place 1.
      for (int place = 1; !payload.empty(); ++place) {
        const int team = Msg_ReadByte(payload);
        const std::int32_t score = Msg_ReadLong(payload);
        if (score < 0) throw RangeError("negative team score");
        const std::string leader = Msg_ReadStr(payload, 1);
        text += kPlaceNow + std::to_string(place) + kPlaceLed + "\r" + leader + kLedTeam + std::to_string(team) + kTeamTail + "\r" + kScore +
                std::to_string(score) + "\r";
      }
      Rcv_Notice(text, 15000);
      return;
    }
    case 8: {
      const std::int32_t number = Msg_ReadLong(payload);
      if (number < 0) throw RangeError("negative character number");
      // A number that the man manager does not know gives no prompt.
      if (const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(number)) : nullptr)
        Rcv_Prompt(man->Name + kNoAttack);
      return;
    }
    case 10: {
      const int place = Msg_ReadByte(payload);
      const int team = Msg_ReadByte(payload);
      const auto total = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      std::string text = std::string(kResultHead) + "\r" + kPlace + std::to_string(place) + "\r" + kTeamNo + std::to_string(team) + "\r" + kTotal +
                         std::to_string(total) + "\r" + kMembers + "\r";
      std::size_t lineBytes = 0;
      while (!payload.empty()) {
        const std::string name = Msg_ReadStr(payload, 1);
        // Runs once for each name read, so a team of six starts up to 18 effects on the drill
        // ground.
        TournamentFireworks(place);
        text += name + ",";
        lineBytes += name.size();
        // Breaks the line after the name that brings it to 33 bytes or more, commas not counted.
        // With names of 12 bytes the sums are 12, 24 and 36, so the break follows the third name.
        if (lineBytes >= 33) {
          text += "\r";
          lineBytes = 0;
        }
      }
      Rcv_Notice(text, 8000);
      return;
    }
    case 11:
      Rcv_Notice(kEventOver, 10000);
      // Closes the scoreboard only if there is one; opening it here just to close it would be
      // pointless.
      if (g_brigaedsinForm) g_brigaedsinForm->Close();
      if (g_Role) g_Role->ContestSides[1] = 0;
      return;
    default: return;
  }
}

// The sides of an event map (code 60).
void RcvManSide(std::string& payload) {
  if (g_ManManager) g_ManManager->ApplySideList(payload);
}

// The work tally (code 49): kind 1 remembers a character number, the last ten kept.
void RcvWorkTally(std::string& payload) {
  // Other kinds are dropped before the number is read, so they need not carry one.
  if (Msg_ReadByte(payload) != 1) return;
  const std::uint32_t number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  if (g_ManOwn) g_ManOwn->AddRecentNumber(number);
}

}  // namespace

// Must run before messages of these codes arrive. The handlers keep no state of their own between
// calls.
void InstallWorldHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(49, RcvWorkTally);
  ctrl.SetHandler(60, RcvManSide);
  ctrl.SetHandler(76, RcvMarriage);
  ctrl.SetHandler(73, RcvTournament);
}

}  // namespace qel
