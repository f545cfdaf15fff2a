#include "nation/man_dbclick_form.h"

#include <memory>

#include "net/msg_sender.h"
#include "render/map_view.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {

Ti_ManDbclickForm* g_ManDbclickForm = nullptr;

namespace {

constexpr int kDbclickWidth = 85;
constexpr int kDbclickHeight = 140;
constexpr int kTeamEntry = 1;
constexpr int kFollowEntry = 2;
constexpr int kDuelEntry = 6;
constexpr std::uint16_t kEntryColour = 0xFFFA;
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

Tcs_Man* DbclickMan(std::int32_t number) {
  return g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(number)) : nullptr;
}

}  // namespace

Ti_ManDbclickForm::Ti_ManDbclickForm() {
  Width = kDbclickWidth;
  Height = kDbclickHeight;
  BackPic = Ui_FindPicId("liscf1");
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(kDbclickWidth - 18, 3, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("tsb3"));
  for (int k = 1; k <= 8; ++k) {
    auto* e = new Ti_StaticText(this);
    e->SetBounds(4, 10 + 16 * (k - 1), 64, 16);
    Entries[static_cast<std::size_t>(k - 1)] = e;
    SetEntryEnabled(k, true);
  }
}

void Ti_ManDbclickForm::SetEntryEnabled(int kind, bool enabled) {
  if (kind < 1 || kind > 8) return;
  Ti_StaticText* e = Entries[static_cast<std::size_t>(kind - 1)];
  e->OnClick = nullptr;
  if (enabled)
    e->Setup(kDbclickCaptions[kind - 1], kind, true, kEntryColour, [this](int tag) { DoAction(tag); }, nullptr, 2);
  else
    e->Setup(kDbclickCaptions[kind - 1], kind, false, 0, nullptr, nullptr, 4);
}

bool Ti_ManDbclickForm::EntryEnabled(int kind) const {
  return kind >= 1 && kind <= 8 && static_cast<bool>(Entries[static_cast<std::size_t>(kind - 1)]->OnClick);
}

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
    const MapViewPoint origin = MapView_Origin();
    w.Left = man->X + 30 - origin.x;
    w.Top = man->Y - origin.y - 60;
  }
  // Joining another's team, or a full team, leaves no invitation.
  const TSe_Team* team = g_Team;
  const bool otherLeads = team && team->LeaderNo != 0 && team->LeaderNo != static_cast<std::int32_t>(role->CharNo);
  w.SetEntryEnabled(kTeamEntry, !(otherLeads || (team && team->MemberCount >= 6)));
  // The militia, trade, riding and steed-trade entries join with their own windows.
  for (int k = 3; k <= 8; ++k) w.SetEntryEnabled(k, k == kDuelEntry);
}

void Ti_ManDbclickForm::CloseAndFree() {
  auto& owner = DbclickOwner();
  if (!owner) return;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  g_ManDbclickForm = nullptr;
  owner.reset();
}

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
    if (leader == 0) role->CreateTeam();
    if (man && !Tcs_Role::AlignmentsAgree(role->Alignment, man->NameClass)) {
      PromptLine_Show(kDbclickAlignment);
    } else if (!team || team->IndexOfMember(Target) < 0) {
      if (g_MsgSender) g_MsgSender->SendTeamInvite(Target);
    }
  } else if (kind == kDuelEntry) {
    // Not where NPCs may be fought, nor in the own states 3 and 33..37.
    const bool busy = role->State == 3 || (role->State >= 33 && role->State <= 37);
    if (!Scene_CanAttackNpcs() && !busy && g_MsgSender) g_MsgSender->SendBet2P(1, Target);
  } else if (kind == kFollowEntry) {
    if (leader == 0 || (man && man->RideShareRole == 2)) {
      PromptLine_Show(kDbclickNoTeam);
    } else if (team->IndexOfMember(Target) >= 0 && man) {
      if (role->Speed + 2 >= man->Speed || man->RideKind != 0) role->FollowedMan = Target;
      else PromptLine_Show(kDbclickTooFast);
    }
  }
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

}  // namespace qel
