/*
 * Applies the server's answers about interior work to the shared interior manager and tells the
 * player the outcome. Rcv_Interior branches on a sub-code byte: some answers start or end a job,
 * others fill the schedule table or the sites' progress, and several only prompt. Most branches
 * work without a manager, skipping the state change but still prompting. Rcv_DisasterPrevention is
 * separate, touches no manager and only shows notices.
 */
#include "handlers/interior_handlers.h"

#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/interior_manager.h"
#include "nation/interior_texts.h"

namespace qel {
namespace interior_handlers {
namespace {

namespace it = interior_texts;

// The running jobs of each trade, to the end of the message; a trade outside 1..6 or more than
// five jobs of one trade ends the message. A job cut short reads its missing fields as 0.
void ReadSchedules(TInteriorManager& m, std::string& payload) {
  // The message lists only what is running, so the table is emptied first; a trade it doesn't
  // mention ends up with no jobs.
  m.ClearSchedules();
  while (!payload.empty()) {
    const int trade = Msg_ReadByte(payload);
    const int count = Msg_ReadByte(payload);
    // Both checks must stay ahead of the loop, which uses the trade and the job number as array
    // indexes.
    if (trade < 1 || trade > TInteriorManager::kTrades) throw RangeError("interior trade " + std::to_string(trade));
    if (count > TInteriorSchedule::kEntries) throw RangeError("interior jobs " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
      // Trades index the table directly from 1, while the jobs within a trade count from 0.
      TInteriorJobEntry& e = m.Schedules[static_cast<std::size_t>(trade)].Entries[static_cast<std::size_t>(i)];
      e.CharNo = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      e.Scale = Msg_ReadByte(payload);
      e.Pay = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      e.People = Msg_ReadByte(payload);
      e.EndTime = Msg_ReadByte(payload);
    }
  }
}

void Rcv_Interior(std::string& payload) {
  TInteriorManager* m = g_InteriorManager;
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1: {
      // Declarators in one declaration are evaluated left to right, so the bytes are taken as
      // trade, venue, level. As arguments of one call their order would not be fixed.
      const int trade = Msg_ReadByte(payload), venue = Msg_ReadByte(payload), level = Msg_ReadByte(payload);
      // This start passes a fixed 10 where sub-code 5 passes the time left read from its message.
      if (m) m->StartJob(trade, venue, 0, 10, level);
      return;
    }
    case 2: {
      const int reason = Msg_ReadByte(payload);
      if (reason == 1) Rcv_Prompt(it::kNoVenue);
      if (reason == 2) Rcv_Prompt(it::kNoResources);
      return;
    }
    case 3:
      if (!m) return;
      ReadSchedules(*m, payload);
      // Called only after the table is filled, so the window opens on the new jobs. The hook is
      // null until the window's code installs it.
      if (g_OpenInteriorSchedule) g_OpenInteriorSchedule();
      return;
    case 4:
      if (Msg_ReadByte(payload) == 1) Rcv_Prompt(it::kEnoughHands);
      return;
    case 5: {
      const int trade = Msg_ReadByte(payload), venue = Msg_ReadByte(payload), level = Msg_ReadByte(payload);
      const int timeLeft = Msg_ReadByte(payload);
      if (m) m->StartJob(trade, venue, 1, timeLeft, level);
      return;
    }
    case 6:
      // A site number outside 1..22 is passed over rather than ending the list: the sites after it
      // still take their progress and the sites are redrawn. A last pair cut short sets progress 0.
      while (!payload.empty()) {
        const int site = Msg_ReadByte(payload);
        const int progress = Msg_ReadByte(payload);
        if (site < 1 || site > TInteriorManager::kSites) continue;
        if (m) m->SetSiteProgress(site, progress);
      }
      // Redrawn once after the whole list rather than for each site.
      if (m) m->RefreshSites();
      return;
    case 7: {
      const int points = Msg_ReadWord(payload);
      const auto refund = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (m) m->ShowResult(points, refund);
      return;
    }
    case 8: {
      const int status = Msg_ReadByte(payload);
      // Status 1 and 2 both end the work; 2 also gives a prompt. Any other status leaves the work
      // running.
      if ((status == 1 || status == 2) && m) m->Working = false;
      if (status == 2) Rcv_Prompt(it::kTwentyPercent);
      return;
    }
    case 9:
      if (m) m->SetTimeLeft(Msg_ReadByte(payload));
      return;
    case 11:
      if (m) m->AcceptTraveller(Msg_ReadByte(payload));
      Rcv_Prompt(it::kTravellerWon);
      return;
    case 12:
      // The prompt depends on the byte, but the work ends and the traveller is cleared whatever
      // its value.
      if (Msg_ReadByte(payload) == 1) Rcv_Prompt(it::kTravellerDone);
      if (m) {
        m->Working = false;
        m->SetTraveller(0);
      }
      return;
    case 13:
      if (m) {
        m->MarkGoodsBought(Msg_ReadByte(payload));
        m->Working = false;
      }
      Rcv_Prompt(it::kGoodsBought);
      return;
    case 14:
    case 15:
    case 16:
      if (m) m->Working = false;
      // Of the three sub-codes sharing this branch, only 15 hides the menu.
      if (sub == 15 && g_MenuForm) g_MenuForm->SetVisible(false);
      Rcv_Prompt(sub == 14 ? it::kGoodsMismatch : sub == 15 ? it::kTravellerServed : it::kGoodsMissing);
      return;
    case 17:
      Rcv_Prompt(it::kCityShort);
      return;
    default:
      return;
  }
}

// Code 77: the disaster-prevention work's answers, as notices until clicked.
void Rcv_DisasterPrevention(std::string& payload) {
  // Both bytes are read up front for every kind; only the meaning of the second differs.
  const int kind = Msg_ReadByte(payload);
  const int value = Msg_ReadByte(payload);
  switch (kind) {
    case 1: {
      // The blank first entry lets the reason be used as the index unshifted: 1 is no action
      // points, 4 a full bag. A value outside 1..4 gives an empty notice.
      static constexpr const char* kReasons[] = {"", it::kNoActionPoints, it::kPreventionFull, it::kTakenTwice, it::kBagFull};
      return Rcv_Notice(value >= 1 && value <= 4 ? kReasons[value] : "", 0);
    }
    case 2:
      if (value == 1) Rcv_Notice(it::kNoToken, 0);
      if (value == 2) Rcv_Notice(it::kPreventionFull, 0);
      return;
    case 3:
      return Rcv_Notice(std::string(it::kPrevented) + std::to_string(value), 0);
    default:
      return;
  }
}

}  // namespace
}  // namespace interior_handlers

// Both codes are bound here; their payloads have nothing in common, so each has its own function.
void InstallInteriorHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(26, interior_handlers::Rcv_Interior);
  ctrl.SetHandler(77, interior_handlers::Rcv_DisasterPrevention);
}

}  // namespace qel
