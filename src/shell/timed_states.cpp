/*
 * Keeps flags, icons and panel visibility in step for the own and the steed state tables, runs
 * down the special skill in progress and starts emotion bubbles. The two update functions do not
 * watch the clock: a state stays active until an end or a clear arrives. The special skill is
 * different, since its tick compares the elapsed time with the duration, ends the skill or finds
 * the target and draws the figures above it. Bubble codes are turned into names first and then
 * kept on the man or NPC that shows them.
 */
#include "shell/timed_states.h"

#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "panels/state_panels.h"
#include "render/map_view.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::string_view kAttack = "\xA7\xF0\xC0\xBB\xA4O";  // 攻擊力
constexpr std::string_view kDefence = "\xA8\xBE\xBFm\xA4O";  // 防禦力

// Both ends are included, so a group of one kind is asked for with first equal to last.
bool AnyActive(const auto& flags, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (flags[static_cast<std::size_t>(k)]) return true;
  return false;
}

// Asks the active flags and not the icons, so kinds 19 and 20, which start without an icon, still
// keep the panel open.
bool OwnAnyActive() {
  for (int k = 1; k <= 21; ++k)
    if (OwnStateTable.States[static_cast<std::size_t>(k)].Active) return true;
  return false;
}

// The first and last kind of a steed icon group.
void GroupKinds(int group, int& first, int& last) {
  // The inverse of the table in SteedState_Group, indexed by group 1..8; the two must change
  // together. Group 4 gives kinds 4 to 6, group 8 kinds 13 to 15.
  static constexpr int kFirst[] = {0, 1, 2, 3, 4, 7, 9, 11, 13};
  static constexpr int kLast[] = {0, 1, 2, 3, 6, 8, 10, 12, 15};
  first = kFirst[group];
  last = kLast[group];
}

// The target's map point; false when it is not on the map.
bool TargetPoint(std::int32_t& x, std::int32_t& y) {
  const TSpecialSkillState& s = SpecialSkillState;
  if (s.TargetKind == 1) {
    const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(s.TargetId)) : nullptr;
    if (!man) return false;
    x = man->X, y = man->Y;
    return true;
  }
  const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(static_cast<std::uint32_t>(s.TargetId)) : nullptr;
  if (!npc) return false;
  x = npc->X, y = npc->Y;
  return true;
}

void DrawSkillLine(int x, int y, int width, std::uint16_t shadow, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 20;
  a.maxWidth = width;
  a.textColor = 0xFFFF;
  a.backColor = shadow;
  a.style = 2;
  Ui_TextOut(0, a, text);
}

void DrawAboveTarget(const std::array<std::string, 2>& lines) {
  std::int32_t x = 0, y = 0;
  if (!TargetPoint(x, y)) return;
  // Map coordinates less the view origin give the place in the view. A target at y 500 with the
  // origin at y 200 gets its first line at 115 and its second at 135.
  const MapViewPoint o = MapView_Origin();
  const int left = x - o.x - 30;
  const bool player = SpecialSkillState.TargetKind == 1;
  DrawSkillLine(left, y - o.y - 185, player ? 800 : 300, 0xF800, lines[0]);
  if (player) {
    if (!lines[1].empty()) DrawSkillLine(left, y - o.y - 165, 800, 0x0015, lines[1]);
  } else if (SpecialSkillState.Kind == 10) {
    DrawSkillLine(left, y - o.y - 165, 200, 0xFC00, lines[1]);
  }
}

}  // namespace

void OwnState_Update(int op, int kind, int value, std::uint32_t duration) {
  // End times are kept in tenths of a second, so the duration must come in tenths too: at clock
  // 12345 a duration of 50 ends at 123 + 50 = 173.
  const std::uint32_t tenths = GameClock::Now() / 100;
  // Handled before the range check, so a clear works with whatever kind comes along. End times and
  // values keep their old contents.
  if (op == 3) {
    for (TOwnTimedState& s : OwnStateTable.States) s.Active = s.Icon = 0;
    OwnStateTable.PanelShown = 0;
    OwnStatePanel_Show(false);
    return;
  }
  if (kind < 1 || kind > 21) return;
  TOwnTimedState& s = OwnStateTable.States[static_cast<std::size_t>(kind)];
  if (op == 1) {
    s.EndTime = duration + tenths;
    s.Value = static_cast<std::uint16_t>(value);
    s.Active = 1;
    if (kind <= 18 || kind == 21) s.Icon = 1;
    OwnStateTable.PanelShown = 1;
    OwnStatePanel_Show(true);
  } else if (op == 2) {
    s.EndTime = tenths;
    s.Active = 0;
    if (kind != 20) s.Icon = 0;
    // The flag above is already cleared here, so the end of the last running state closes the
    // panel.
    if (!OwnAnyActive()) {
      OwnStateTable.PanelShown = 0;
      OwnStatePanel_Show(false);
    }
    s.Value = 0;
  }
}

int SteedState_Group(int kind) {
  static constexpr int kGroups[] = {0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8};
  return kind >= 1 && kind <= 15 ? kGroups[kind] : 0;
}

void SteedState_Update(int op, int kind) {
  TSteedStateTable& t = SteedStateTable;
  if (op == 3) {
    t.Active.fill(0);
    t.GroupIcon.fill(0);
    t.PanelShown = 0;
    SteedStatePanel_Show(false);
    return;
  }
  const int group = SteedState_Group(kind);
  // Group 0 means a kind outside 1..15; leaving here keeps such a kind from being used as an index
  // below.
  if (group == 0) return;
  t.StartTime[static_cast<std::size_t>(kind)] = GameClock::Now();
  if (op == 1) {
    t.Active[static_cast<std::size_t>(kind)] = 1;
    t.GroupIcon[static_cast<std::size_t>(group)] = 1;
    t.PanelShown = 1;
    SteedStatePanel_Show(true);
  } else if (op == 2) {
    t.Active[static_cast<std::size_t>(kind)] = 0;
    int first = 0, last = 0;
    GroupKinds(group, first, last);
    // Kinds of one group share an icon: with 4 and 5 active, the end of 4 leaves the icon of group
    // 4 on because 5 still runs.
    if (!AnyActive(t.Active, first, last)) t.GroupIcon[static_cast<std::size_t>(group)] = 0;
    if (!AnyActive(t.Active, 1, 15)) {
      t.PanelShown = 0;
      SteedStatePanel_Show(false);
    }
  }
}

std::array<std::string, 2> SpecialSkill_Lines() {
  const TSpecialSkillState& s = SpecialSkillState;
  if (s.Kind == 5) {
    // Figures 120 and 300 read "HP_120/300"; the MP line is added for players, so an NPC gets an
    // empty second line.
    std::array<std::string, 2> lines{"HP_" + std::to_string(s.Figure1) + "/" + std::to_string(s.Figure2), ""};
    if (s.TargetKind == 1) lines[1] = "MP_" + std::to_string(s.Mp) + "/" + std::to_string(s.MaxMp);
    return lines;
  }
  if (s.Kind == 10)
    return {std::string(kAttack) + ": [ " + std::to_string(s.Figure1) + " ]",
            std::string(kDefence) + ": [ " + std::to_string(s.Figure2) + " ]"};
  return {};
}

void SpecialSkill_Tick() {
  TSpecialSkillState& s = SpecialSkillState;
  const std::uint32_t elapsed = GameClock::Since(s.StartTime);
  switch (s.Kind) {
    case 2:
      // Running out of stamina ends this skill early; the other kinds here do not look at it.
      if ((g_Role && g_Role->Sp == 0) || elapsed > s.Duration) {
        PromptLine_Show(SpecialSkillMessages[kEavesdropEnded]);
        s.Kind = 0;
        if (g_MsgSender) g_MsgSender->SendSpecialSkill(1);
      }
      break;
    case 3:
      if (elapsed > s.Duration) {
        s.Kind = 0;
        // Shown again as a hidden man is: the figure's see-through colour and the pet's go too.
        if (g_ManManager && g_Role) g_ManManager->SetManHidden(g_Role->CharNo, 0);
        PromptLine_Show(SpecialSkillMessages[kSneakEnded]);
        if (g_MsgSender) g_MsgSender->SendSpecialSkill(2);
      }
      break;
    case 5:
    case 10:
      if (s.TargetId == -1 || elapsed > s.Duration) {
        // The message is chosen by Kind, so it has to be shown before Kind is set to 0.
        PromptLine_Show(SpecialSkillMessages[s.Kind == 5 ? kSeeThroughEnded : kInsightEnded]);
        s.Kind = 0;
        break;
      }
      DrawAboveTarget(SpecialSkill_Lines());
      break;
    default:
      break;
  }
}

// Entries count from 1 within a group of 50: code 107 is group 2, entry 7, the seventh name of
// that list. Entry 0, as in code 50, and entries past the list's end give an empty name.
std::string_view EmotionBubble_Name(int code) {
  if (code < 0) return {};
  const int group = code / 50;
  const int entry = code % 50;
  auto pick = [entry](const auto& list) -> std::string_view {
    return entry >= 1 && entry <= static_cast<int>(std::size(list)) ? list[entry - 1] : std::string_view();
  };
  switch (group) {
    case 0:
    case 1:
    case 2:
    case 3: return pick(EmoteGroups[static_cast<std::size_t>(group)].bubbles);
    default: return {};
  }
}

void Man_ShowBubble(std::uint32_t id, int code, int kind) {
  const std::string_view name = EmotionBubble_Name(code);
  // Codes from 200 up have no name list; the bubble then starts with the name the figure already
  // holds.
  const bool keepName = code / 50 > 3;
  if (!keepName && name.empty()) return;
  if (kind == 1) {
    Tcs_Man* man = g_ManManager ? g_ManManager->ManById(id) : nullptr;
    // A running emotion is not interrupted; the new bubble is dropped.
    if (!man || man->EmotionOn) return;
    if (!keepName) man->EmotionCode = std::string(name);
    man->StartEmotion(1);
  } else if (kind == 0) {
    Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(id) : nullptr;
    if (!npc || npc->EmotionOn) return;
    if (!keepName) npc->EmotionName = std::string(name);
    npc->SetEmotion(true);
  }
}

}  // namespace qel
