/*
 * Builds and runs the action menu for one target player, held as a character number and looked up
 * again for each use. Open makes a fresh window and greys entries by the own role, team and target
 * at that moment; they are not worked out again while the window stays up. Update hides the window
 * once the target is gone, otherwise draws it and passes input to the entries, whose clicks call
 * DoAction. DoAction therefore tests the team, follow, trade, bet and ride rules against the
 * current state before sending through g_MsgSender. Hiding does not free the window: it stays with
 * its owner until the next Open or CloseAndFree.
 */
#include "nation/man_dbclick_form.h"

#include <memory>

#include "common/settings.h"
#include "nation/country_form.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "trade/pet_trade.h"
#include "trade/pet_trade_texts.h"
#include "trade/player_trade.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

// Borrowed from DbclickOwner and still set while the window is merely hidden, so a non-null value
// does not mean it is on screen.
Ti_ManDbclickForm* g_ManDbclickForm = nullptr;

namespace {

constexpr int kDbclickWidth = 85;
constexpr int kDbclickHeight = 140;
constexpr int kTeamEntry = 1;
constexpr int kFollowEntry = 2;
constexpr int kRecruitEntry = 3, kLureEntry = 4, kTradeEntry = 5, kBetEntry = 6, kRideEntry = 7, kSteedEntry = 8;
constexpr std::uint16_t kBetToken = 26074;
constexpr std::uint16_t kManDbclickNoTradeMap = 4640, kNoMenuMap = 5155;
constexpr int kStateUnavailableMs = 1000;
// Big5 bytes. A hex escape swallows every hex digit after it, so a literal is broken where a
// character's second byte is a plain digit or a letter A to F: "\xAB" "e" would otherwise be read
// as the single escape \xABe.
constexpr const char kDbclickNoState[] = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 目前狀態無法使用
constexpr const char kDbclickNoEffect[] = "\xA6\xB9\xA5\x5C\xAF\xE0\xB5L\xAE\xC4";                   // 此功能無效
constexpr std::uint16_t kManDbclickEntryColour = 0xFFFA;
// 組隊 跟隨 招募 拉攏 安全交易 對賭 邀請上馬 戰騎交易
constexpr const char* kDbclickCaptions[8] = {
    "\xB2\xD5\xB6\xA4", "\xB8\xF2\xC0H", "\xA9\xDB\xB6\xD2", "\xA9\xD4\xC3l", "\xA6w\xA5\xFE\xA5\xE6\xA9\xF6",
    "\xB9\xEF\xBD\xE4", "\xC1\xDC\xBD\xD0\xA4W\xB0\xA8", "\xBE\xD4\xC3M\xA5\xE6\xA9\xF6"};
// 未成立隊伍，無法使用此指令!
constexpr const char* kDbclickNoTeam =
    "\xA5\xBC\xA6\xA8\xA5\xDF\xB6\xA4\xA5\xEE\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAB\xFC\xA5O!";
// 隊長速度過快,取消跟隨
constexpr const char* kDbclickTooFast = "\xB6\xA4\xAA\xF8\xB3t\xAB\xD7\xB9L\xA7\xD6,\xA8\xFA\xAE\xF8\xB8\xF2\xC0H";
// 善惡屬性不合無法邀請
constexpr const char* kDbclickAlignment = "\xB5\xBD\xB4" "c\xC4\xDD\xA9\xCA\xA4\xA3\xA6X\xB5L\xAAk\xC1\xDC\xBD\xD0";

std::unique_ptr<Ti_ManDbclickForm>& DbclickOwner() {
  static std::unique_ptr<Ti_ManDbclickForm> owner;
  return owner;
}

// Null when the manager is missing or has no such man, so callers test the result. The pointer is
// fetched per use and not stored, since the man may leave the map while the window is open.
Tcs_Man* DbclickMan(std::int32_t number) {
  return g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(number)) : nullptr;
}

const Tcs_Man* OwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }
// A missing man counts as not working, so an unknown target does not by itself block a bet or a
// trade.
bool Working(const Tcs_Man* man) { return man && man->IsWorking != 0; }
// Gives 0 both without a mount and without an own figure; riding together is refused in either
// case.
int OwnMount() {
  const Tcs_Man* own = OwnMan();
  return own ? own->RideKind : 0;
}

// The two-player bet: the token carried, no work running on either side, not in a fight or a camp
// state, and on a map whose NPCs may not be attacked.
bool BetAllowed(const Tcs_Role& role, const Tcs_Man* target) {
  return role.CountItem(kBetToken) > 0 && role.JobWork == 0 && !Working(OwnMan()) && !Working(target) && role.State != 3 &&
         !(role.State >= 33 && role.State <= 37) && !Scene_CanAttackNpcs();
}

}  // namespace

// Enables all eight entries first. Open then decides on team, recruiting, winning over, bet and
// riding; follow, trade and steed trade stay clickable, and their refusals come at the click.
Ti_ManDbclickForm::Ti_ManDbclickForm() {
  Width = kDbclickWidth;
  Height = kDbclickHeight;
  BackPic = Ui_FindPicId("liscf1");
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(kDbclickWidth - 18, 3, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  for (int k = 1; k <= 8; ++k) {
    auto* e = new Ti_StaticText(this);
    // Rows are 16 high from y = 10: entry 8 starts at 10 + 16 * 7 = 122 and ends at 138, just
    // inside the height of 140.
    e->SetBounds(4, 10 + 16 * (k - 1), 64, 16);
    Entries[static_cast<std::size_t>(k - 1)] = e;
    SetEntryEnabled(k, true);
  }
}

void Ti_ManDbclickForm::SetEntryEnabled(int kind, bool enabled) {
  if (kind < 1 || kind > 8) return;
  Ti_StaticText* e = Entries[static_cast<std::size_t>(kind - 1)];
  // The click handler doubles as the enabled state that EntryEnabled reads, so the old one is
  // dropped before the entry is set up again.
  e->OnClick = nullptr;
  if (enabled)
    e->Setup(
        kDbclickCaptions[kind - 1], kind, true, kManDbclickEntryColour, [this](int tag) { DoAction(tag); },
        nullptr, 2);
  else
    e->Setup(kDbclickCaptions[kind - 1], kind, false, GetSettings().greyedEntryColour, nullptr, nullptr, 4);
}

// The shadow is set after SetEntryEnabled, because the set-up of a greyed entry passes its own
// style.
void Ti_ManDbclickForm::SetHeadLureDisabled() {
  SetEntryEnabled(kLureEntry, false);
  Entries[static_cast<std::size_t>(kLureEntry - 1)]->ShadowStyle = 2;
}

bool Ti_ManDbclickForm::EntryEnabled(int kind) const {
  return kind >= 1 && kind <= 8 && static_cast<bool>(Entries[static_cast<std::size_t>(kind - 1)]->OnClick);
}

// The guards run before the earlier window is freed, so a refused opening leaves that one as it
// was. A number without a man passes them: the window then gets no place beside him and the riding
// rule is skipped.
void Ti_ManDbclickForm::Open(std::uint32_t number) {
  const Tcs_Role* role = g_Role;
  if (!role || role->RideShareRole == 2 || role->MapNo == 5155 || role->State == 16) return;
  const Tcs_Man* man = DbclickMan(static_cast<std::int32_t>(number));
  if (man && !man->IsAlive()) return;
  CloseAndFree();
  auto& owner = DbclickOwner();
  owner = std::make_unique<Ti_ManDbclickForm>();
  g_ManDbclickForm = owner.get();
  Ti_ManDbclickForm& w = *owner;
  w.Target = static_cast<std::int32_t>(number);
  if (g_MenuHandler) g_MenuHandler->AddForm(&w);
  w.SetVisible(true);
  if (man) {
    // Turns map coordinates into screen ones: with the man at (1000, 800) and the origin at (700,
    // 500), the window goes to (330, 240).
    const MapViewPoint origin = MapView_Origin();
    w.Left = man->X + 30 - origin.x;
    w.Top = man->Y - origin.y - 60;
  }
  // Joining another's team, or a full team, leaves no invitation.
  const TSe_Team* team = g_Team;
  // A leader number of 0 means that no team has been formed, which still allows an invitation.
  const bool otherLeads = team && team->LeaderNo != 0 && team->LeaderNo != static_cast<std::int32_t>(role->CharNo);
  // Recruiting and winning over, by the own rank, for a player outside the own militia.
  const int rank = role->MilitiaPost;
  const std::uint16_t theirs = man ? man->MilitiaNo : 0;
  bool recruit = false, lure = false;
  // Rank 1 recruits a player of no militia and wins over one of another militia; ranks 2 to 7 only
  // recruit, 8 to 12 only win over. With own militia 3 and rank 5, a target of militia 9 leaves
  // recruiting on and winning over off. An unknown man counts as having no militia.
  if (role->MilitiaNo != 0 && rank >= 1 && rank <= 12 && theirs != role->MilitiaNo) {
    recruit = lure = true;
    if (rank == 1) {
      recruit = theirs == 0;
      lure = theirs != 0;
    } else if (rank >= 8) {
      recruit = false;
    } else {
      lure = false;
    }
  }
  w.SetEntryEnabled(kRecruitEntry, recruit);
  // A head's greyed "拉攏" keeps the enabled entries' shadow.
  if (!lure && rank == 1 && role->MilitiaNo != 0 && theirs != role->MilitiaNo)
    w.SetHeadLureDisabled();
  else
    w.SetEntryEnabled(kLureEntry, lure);
  w.SetEntryEnabled(kBetEntry, BetAllowed(*role, man));
  w.SetEntryEnabled(kTeamEntry, !(otherLeads || (team && team->MemberCount >= 6)));
  if (!man) return;
  const int mount = OwnMount();
  w.SetEntryEnabled(kRideEntry, mount != 0 && mount != 3 && role->RideShareRole == 0 && man->RideKind == 0 &&
                                    man->RideShareRole == 0);
}

// The window leaves the handler while its pointer is still valid, and the global is cleared before
// the object goes. Don't call this from an entry's click, as it would destroy the window that is
// still running it.
void Ti_ManDbclickForm::CloseAndFree() {
  auto& owner = DbclickOwner();
  if (!owner) return;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  g_ManDbclickForm = nullptr;
  owner.reset();
}

// The background is put together from two overlapping pieces: picture rows 0 to 110 at the top,
// then rows 70 to 120 from y + 100, which cover the last ten rows of the first piece.
void Ti_ManDbclickForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPicRect(BackPic, p.x, p.y, Twb_Rect{0, 0, 85, 110}, true, 31);
  Ui_DrawPicRect(BackPic, p.x, p.y + 100, Twb_Rect{0, 70, 85, 120}, true, 31);
}

void Ti_ManDbclickForm::Update(Twb_MenuHandler& handler) {
  // A target gone from the map closes the window; it is freed at the next opening.
  if (!g_ManManager || g_ManManager->FindManById(static_cast<std::uint32_t>(Target)) < 0) {
    if (Visible) handler.QueueHide(this);
    return;
  }
  // A hidden window exists until the next opening, so it must neither draw nor claim the mouse.
  if (!Visible) return;
  Draw();
  const Twb_Point p = ScreenPos();
  if (Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Ti_ManDbclickForm::DoAction(int kind) {
  Tcs_Role* role = g_Role;
  if (!role) return;
  Tcs_Man* man = DbclickMan(Target);
  const TSe_Team* team = g_Team;
  const std::int32_t leader = team ? team->LeaderNo : 0;
  if (kind == kTeamEntry) {
    if (leader != 0 && leader != static_cast<std::int32_t>(role->CharNo)) return;
    // The leader and team were read before this call, so the checks below still go by the state
    // before the new team.
    if (leader == 0) role->CreateTeam();
    if (man && !Tcs_Role::AlignmentsAgree(role->Alignment, man->NameClass)) {
      PromptLine_Show(kDbclickAlignment);
    } else if (!team || team->IndexOfMember(Target) < 0) {
      if (g_MsgSender) g_MsgSender->SendTeamInvite(Target);
    }
  } else if (kind == kFollowEntry) {
    // The leader is also 0 when there is no team at all, so the next branch can use the team
    // pointer without a test. A target riding as a passenger gets the same refusal.
    if (leader == 0 || (man && man->RideShareRole == 2)) {
      PromptLine_Show(kDbclickNoTeam);
    } else if (team->IndexOfMember(Target) >= 0 && man) {
      // A man on foot may be at most 2 faster: with own speed 8, a speed of 10 is followed and 11
      // refused. A mounted man is followed at whatever speed.
      if (role->Speed + 2 >= man->Speed || man->RideKind != 0) role->FollowedMan = Target;
      else PromptLine_Show(kDbclickTooFast);
    }
  } else if (kind == kRecruitEntry) {
    // The rank rules are not repeated for recruiting and winning over: Open applied them, and a
    // greyed entry has no click handler.
    if (g_MsgSender) g_MsgSender->SendMilitiaRecruit(Target);
  } else if (kind == kLureEntry) {
    // The answer names the player by his place in the directory.
    if (g_CountryForm && g_PlayerManager) g_CountryForm->LureTarget = g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(Target));
    if (g_MsgSender) g_MsgSender->SendMilitiaLure(1, Target, 0);
  } else if (kind == kTradeEntry) {
    // Refusals are silent here: in a market scene, on the excluded map, during a running trade or
    // with either side working, the window closes and no request goes out.
    const int city = MapCity(role->MapNo), sub = MapSubScene(role->MapNo);
    const bool market = city >= 1 && city <= 44 && (sub == 40 || sub == 47);
    const bool trading = g_PlayerTradeHandle && g_PlayerTradeHandle->Trading;
    if (!market && role->MapNo != kManDbclickNoTradeMap && !trading && !Working(OwnMan()) && !Working(man) &&
        g_MsgSender)
      g_MsgSender->SendTradeRequest(Target);
  } else if (kind == kBetEntry) {
    // Tested again because the token, the work or the own state may have changed since Open greyed
    // the entries.
    if (BetAllowed(*role, man) && g_MsgSender) g_MsgSender->SendBet2P(1, Target);
  } else if (kind == kRideEntry) {
    if (OwnMount() == 0 || role->RideShareRole != 0 || (man && (man->RideKind != 0 || man->RideShareRole != 0))) {
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kDbclickNoState, kStateUnavailableMs, false);
    } else if (g_MsgSender) {
      g_MsgSender->SendRideShare(1, Target, 0);
    }
  } else if (kind == kSteedEntry) {
    OfferSteed(*role);
  }
  // The entry's click runs inside this window's own pass: it only hides now, and the next
  // opening (or the stage's end) frees it.
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

// The first three refusals end the call at once, while the mount, level and loyalty checks all run
// so that several reasons can show together. Level 10 with loyalty 4 gets both prompts; level 11
// with loyalty 5 passes both checks.
void Ti_ManDbclickForm::OfferSteed(const Tcs_Role& role) {
  namespace pt = pet_trade_text;
  if (role.CharNo >= 81 && role.CharNo <= 500) return;
  if (role.MapNo == kNoMenuMap) return PromptLine_Show(kDbclickNoEffect);
  if (role.Steed.level == 0) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(pt::kNeedSteed, 0, false);
    return;
  }
  bool refused = false;
  if (OwnMount() == 3) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(pt::kDismountFirst, 0, false);
    refused = true;
  }
  if (role.Level <= 10) {
    PromptLine_Show(pt::kLevelTooLow);
    refused = true;
  }
  if (role.Steed.loyalty < 5) {
    PromptLine_Show(pt::kLoyaltyLow);
    refused = true;
  }
  if (refused) return;
  PetTrade_Begin(true).InviteDirect(static_cast<std::uint32_t>(Target));
}

}  // namespace qel
