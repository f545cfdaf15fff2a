#include "panels/new_hand.h"

#include <cmath>
#include <memory>

#include "common/big5_text.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/math_util.h"
#include "events/event_hooks.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "options/set_show_form.h"
#include "panels/state_panels.h"
#include "platform/paths.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/guide_marks.h"
#include "world/own_state_tables.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::uint32_t kHintTurnMs = 5000;
constexpr int kFarAway = 1000000;
constexpr int kLineBytes = 34;
constexpr std::uint16_t kHintColour = 2113;

OwnedForm_Retiring<TB_ok_new_hand_Form>& HintWindow() {
  static OwnedForm_Retiring<TB_ok_new_hand_Form> window;
  return window;
}

std::string ShortString(const std::uint8_t* field, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(field[0], width - 1);
  return std::string(reinterpret_cast<const char*>(field + 1), n);
}

std::int16_t Word(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

bool InRange(std::int16_t first, std::int16_t last, std::int16_t sub, int map) {
  return first <= map && map <= last && (sub == -1 || map % 100 == sub);
}

bool Inside(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom, int x, int y) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

// The distance from a point to an area's top-left corner, to the nearest pixel (halves to even).
int CornerDistance(int x, int y, int left, int top) {
  const double dx = static_cast<double>(x) - left, dy = static_cast<double>(y) - top;
  return Math_RoundEven(std::sqrt(dx * dx + dy * dy));
}

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

TGuideTarget ArrowTarget(const TNewHandArrowRec& r) { return TGuideTarget{r.TargetX, r.TargetY, r.Label}; }

// Hands the arrows chosen for the map and the position to the own character's drawing.
void PublishMarks() {
  TNewHandState& g = g_NewHand;
  g_GuideMarks.On = g.Initialised;
  for (std::size_t group = 0; group < 2; ++group) {
    TGuideMarks::Row& row = g_GuideMarks.Rows[group];
    const TNewHandState::ArrowGroup& a = g.ArrowGroups[group];
    row.NearestMode = a.HasArea != 0;
    row.Candidates.clear();
    row.Nearest.clear();
    for (std::uint16_t i : a.Records)
      if (i < g.Arrows.size()) row.Candidates.push_back(ArrowTarget(g.Arrows[i]));
    for (std::uint16_t i : a.Selected)
      if (i < g.Arrows.size()) row.Nearest.push_back(ArrowTarget(g.Arrows[i]));
  }
  g_GuideMarks.FreeTargetSet = g.TargetSet != 0;
  g_GuideMarks.FreeTarget = TGuideTarget{static_cast<std::int16_t>(g.TargetX), static_cast<std::int16_t>(g.TargetY),
                                         g.TargetLabel};
}

std::string ReadFileBytes(const char* name) {
  const auto bytes = File_Read(name);
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::vector<TNewHandHintRec> NewHand_ReadHints(const std::string& bytes) {
  const std::size_t count = bytes.size() / kNewHandHintSize;
  if (count > 65535) throw RangeError("guide hints: " + std::to_string(count) + " records");
  std::vector<TNewHandHintRec> out(count);
  const auto* base = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = base + i * kNewHandHintSize;
    TNewHandHintRec& r = out[i];
    r.FirstMap = Word(p + 2), r.LastMap = Word(p + 4);
    r.Left = Word(p + 6), r.Right = Word(p + 8), r.Top = Word(p + 10), r.Bottom = Word(p + 12);
    r.SubScene = Word(p + 14);
    r.Text = ShortString(p + 18, 103);
  }
  return out;
}

std::vector<TNewHandArrowRec> NewHand_ReadArrows(const std::string& bytes) {
  // The count is kept as a 16-bit number.
  const std::size_t count = static_cast<std::uint16_t>(bytes.size() / kNewHandArrowSize);
  std::vector<TNewHandArrowRec> out(count);
  const auto* base = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = base + i * kNewHandArrowSize;
    TNewHandArrowRec& r = out[i];
    r.FirstMap = Word(p + 2), r.LastMap = Word(p + 4);
    r.Left = Word(p + 6), r.Right = Word(p + 8), r.Top = Word(p + 10), r.Bottom = Word(p + 12);
    r.SubScene = Word(p + 14);
    r.TargetX = Word(p + 16), r.TargetY = Word(p + 18);
    r.Group = static_cast<std::uint16_t>(Word(p + 20));
    r.Label = ShortString(p + 22, 11);
  }
  return out;
}

void NewHand_LoadHints() { g_NewHand.Hints = NewHand_ReadHints(ReadFileBytes(kNewHandHintFile)); }

void NewHand_LoadArrows() { g_NewHand.Arrows = NewHand_ReadArrows(ReadFileBytes(kNewHandArrowFile)); }

void NewHand_FreeWindow() { HintWindow().Free(g_ok_new_hand_Form); }

void NewHand_Reset() {
  NewHand_FreeWindow();
  g_NewHand = TNewHandState{};
  g_GuideMarks = TGuideMarks{};
}

void NewHand_Init() {
  TNewHandState& g = g_NewHand;
  g.TargetLabel.clear();
  if (g_GameSets) g_DirectionHintsOn = g_GameSets->Byte(Tk_SetShowForm::kDirectionHintsOff) == 0 ? 1 : 0;
  g.TargetSet = 0;
  g.StartTime = GameClock::Now();
  g.TargetX = g.TargetY = -1;
  g.SwitchedOn = g.NewPlayer = g_Role && g_Role->Level <= 10 ? 1 : 0;
  g.Initialised = true;
  if (g.SwitchedOn) NewHand_LoadHints();
  NewHand_LoadArrows();
  NewHand_OnMapEnter();
  NewHand_ResetArrows();
}

void NewHand_OnMapEnter() {
  TNewHandState& g = g_NewHand;
  g.Reselected = 0;
  g.TargetSet = 0;
  if (g_Role) NewHand_SelectHints(1, g_Role->MapNo, g_Role->PosX, g_Role->PosY);
  g.MapHasHints = g.Listed.empty() ? 0 : 1;
  if (!g.MapHasHints)
    TB_ok_new_hand_Form::Free();
  else if (g.SwitchedOn)
    TB_ok_new_hand_Form::Open();
  PublishMarks();
  if (!g_Role) return;
  if (SteedStateTable.PanelShown != 0)
    TB_ok_sr_state_Form::Open();
  else if (g_ok_sr_state_Form)
    TB_ok_sr_state_Form::Close();
  if (OwnStateTable.PanelShown != 0)
    TB_ok_state_Form::Open();
  else if (g_ok_state_Form)
    TB_ok_state_Form::Close();
}

void NewHand_SetPlaceName() {
  if (g_Role && g_EventShellHooks.placeName) g_NewHand.TargetLabel = g_EventShellHooks.placeName(g_Role->MapNo);
  PublishMarks();
}

void NewHand_ResetArrows() {
  if (g_Role) NewHand_SelectArrows(1, g_Role->MapNo, g_Role->PosX, 0, g_Role->PosY);
}

void NewHand_SetSingleTarget(std::int32_t x, std::int32_t y, const std::string& label) {
  g_NewHand.TargetX = x;
  g_NewHand.TargetY = y;
  g_NewHand.TargetLabel = label;
  g_NewHand.TargetSet = 1;
  PublishMarks();
}

void NewHand_SelectHints(int mode, int map, int x, int y) {
  TNewHandState& g = g_NewHand;
  if (mode == 1) {
    g.Listed.clear();
    g.AreaMode = 0;
    for (std::size_t i = 0; i < g.Hints.size(); ++i) {
      const TNewHandHintRec& r = g.Hints[i];
      const bool inRange = InRange(r.FirstMap, r.LastMap, r.SubScene, map);
      const bool everyOther = (map < r.FirstMap || map > r.LastMap) && r.FirstMap == -1;
      if (inRange || everyOther) g.Listed.push_back(static_cast<std::uint16_t>(i));
    }
    for (std::uint16_t i : g.Listed) g.AreaMode = g.AreaMode || g.Hints[i].HasArea();
    if (!g.AreaMode) return;
    g.GroupCount = 0;
    g.Groups.fill(TNewHandState::HintGroup{});
    int filled = 0;  // the last used position
    for (std::uint16_t i : g.Listed) {
      if (g.Hints[i].HasArea()) continue;
      if (filled >= TNewHandState::kPositions) break;
      g.Groups[0].First = 1;
      g.Groups[0].Last = static_cast<std::uint16_t>(g.Groups[0].Last + 1);
      filled = g.Groups[0].Last;
      g.Positions[static_cast<std::size_t>(filled)] = i;
    }
    bool first = true;
    std::int16_t pl = 0, pr = 0, pt = 0, pb = 0;
    for (std::uint16_t i : g.Listed) {
      const TNewHandHintRec& r = g.Hints[i];
      if (!r.HasArea()) continue;
      const bool same = !first && r.Left == pl && r.Right == pr && r.Top == pt && r.Bottom == pb;
      if (!same) {
        if (g.GroupCount >= TNewHandState::kAreaGroups) return;
        ++g.GroupCount;
        first = false;
        pl = r.Left, pr = r.Right, pt = r.Top, pb = r.Bottom;
      }
      if (filled >= TNewHandState::kPositions) return;
      TNewHandState::HintGroup& grp = g.Groups[static_cast<std::size_t>(g.GroupCount)];
      if (grp.First != 0) {
        grp.Last = static_cast<std::uint16_t>(grp.Last + 1);
      } else {
        grp.Left = r.Left, grp.Right = r.Right, grp.Top = r.Top, grp.Bottom = r.Bottom;
        grp.First = static_cast<std::uint16_t>(g.Groups[static_cast<std::size_t>(g.GroupCount - 1)].Last + 1);
        grp.Last = grp.First;
      }
      filled = grp.Last;
      g.Positions[static_cast<std::size_t>(filled)] = i;
    }
    return;
  }
  if (mode != 2 || !g.AreaMode || g.GroupCount < 1) return;
  int best = kFarAway;
  for (int k = 0; k <= g.GroupCount; ++k) {
    const TNewHandState::HintGroup& grp = g.Groups[static_cast<std::size_t>(k)];
    if (!Inside(grp.Left, grp.Right, grp.Top, grp.Bottom, x, y)) continue;
    const int d = CornerDistance(x, y, grp.Left, grp.Top);
    if (d < best) {
      g.ChosenGroup = k;
      best = d;
    }
  }
  const std::uint32_t now = GameClock::Now();
  if (g.ChosenGroup != g.PreviousGroup) {
    g.PreviousGroup = g.ChosenGroup;
    g.StartTime = now;
  }
  // A group chosen on an earlier map may lie beyond this map's groups: it reads as an empty group.
  const TNewHandState::HintGroup grp = g.ChosenGroup >= 0 && g.ChosenGroup <= TNewHandState::kAreaGroups
                                           ? g.Groups[static_cast<std::size_t>(g.ChosenGroup)]
                                           : TNewHandState::HintGroup{};
  const int span = grp.Last - grp.First + 1;
  const int index = span > 0 ? static_cast<int>((now - g.StartTime) / kHintTurnMs % static_cast<std::uint32_t>(span)) + grp.First : 0;
  const std::uint16_t record = index >= 0 && index <= TNewHandState::kPositions ? g.Positions[static_cast<std::size_t>(index)] : 0;
  g.CurrentHint = record < g.Hints.size() ? g.Hints[record].Text : std::string();
}

void NewHand_IndexArrow(std::uint16_t record) {
  TNewHandState& g = g_NewHand;
  if (record >= g.Arrows.size()) return;
  const TNewHandArrowRec& r = g.Arrows[record];
  if (r.Group > 1) return;
  TNewHandState::ArrowGroup& a = g.ArrowGroups[r.Group];
  a.Records.push_back(record);
  if (r.HasArea()) a.HasArea = 1;
}

void NewHand_SelectArrows(int mode, int map, int x, int group, int y) {
  TNewHandState& g = g_NewHand;
  if (mode == 1) {
    for (TNewHandState::ArrowGroup& a : g.ArrowGroups) a = TNewHandState::ArrowGroup{};
    for (std::size_t i = 0; i < g.Arrows.size(); ++i)
      if (InRange(g.Arrows[i].FirstMap, g.Arrows[i].LastMap, g.Arrows[i].SubScene, map))
        NewHand_IndexArrow(static_cast<std::uint16_t>(i));
    PublishMarks();
    return;
  }
  if (mode != 2 || group < 0 || group > 1) return;
  TNewHandState::ArrowGroup& a = g.ArrowGroups[static_cast<std::size_t>(group)];
  if (a.Records.empty()) return;
  int best = kFarAway;
  for (std::uint16_t i : a.Records) {
    const TNewHandArrowRec& r = g.Arrows[i];
    if (Inside(r.Left, r.Right, r.Top, r.Bottom, x, y)) best = std::min(best, CornerDistance(x, y, r.Left, r.Top));
  }
  a.Selected.clear();
  if (best != kFarAway) {
    for (std::uint16_t i : a.Records) {
      const TNewHandArrowRec& r = g.Arrows[i];
      if (CornerDistance(x, y, r.Left, r.Top) == best) a.Selected.push_back(i);
    }
  }
  PublishMarks();
}

std::string NewHand_HintText(int x, int y) {
  TNewHandState& g = g_NewHand;
  if (g.AreaMode) {
    NewHand_SelectHints(2, g_Role ? g_Role->MapNo : 0, x, y);
    return g.CurrentHint;
  }
  if (g.Listed.empty()) return {};
  const std::size_t n = (GameClock::Now() - g.StartTime) / kHintTurnMs % g.Listed.size();
  return g.Hints[g.Listed[n]].Text;
}

// ---- The hint window ----

TB_ok_new_hand_Form::TB_ok_new_hand_Form() {
  Left = 238;
  Top = 5;
  SetWidth(380);
  SetHeight(92);
  manPic_ = Ui_FindPicId("a_new_hand_man1");
  talkPic_ = Ui_FindPicId("a_new_hand_talk");
  CloseButton = Ui_NewPicButton(this, 51, 84, 14, 14, "a_new_hand_close");
  CloseButton->OnClick = [this] { CloseClicked(); };
}

void TB_ok_new_hand_Form::Open() {
  HintWindow().Free(g_ok_new_hand_Form);
  TB_ok_new_hand_Form& f = HintWindow().Open(g_ok_new_hand_Form);
  f.SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->ShowForm(&f, true);
}

void TB_ok_new_hand_Form::Free() {
  if (g_ok_new_hand_Form) HintWindow().Retire(g_ok_new_hand_Form, g_ok_new_hand_Form);
}

void TB_ok_new_hand_Form::CloseClicked() {
  g_NewHand.SwitchedOn = 0;
  SetVisible(false);
  Free();
}

void TB_ok_new_hand_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  ShownLines = {};
  if (g_NpcTalkForm && g_NpcTalkForm->Visible) {
    CloseButton->SetVisible(false);
    return;
  }
  const TNewHandState& g = g_NewHand;
  if (g.SwitchedOn && g.MapHasHints) {
    std::string text = g_Role ? NewHand_HintText(g_Role->PosX, g_Role->PosY) : std::string();
    for (std::string& line : ShownLines) {
      const std::size_t n = Big5_FitLength(text, kLineBytes);
      line = text.substr(0, n);
      text.erase(0, n);
    }
    const Twb_Point p = ScreenPos();
    Ui_DrawPic(manPic_, p.x, p.y + 61, true, 31);
    Ui_DrawPic(talkPic_, p.x + 51, p.y, true, 31);
    for (int i = 0; i < 3; ++i) {
      const std::string& line = ShownLines[static_cast<std::size_t>(i)];
      if (i > 0 && TrimBlanks(line).empty()) continue;
      Ui_DrawPicRect(talkPic_, p.x + 71, p.y + 15 + 20 * i, Twb_Rect{19, 15 + 20 * i, 296, 37 + 20 * i}, true, 31);
      Ui_TextArgs args;
      args.x = p.x + 74;
      args.y = p.y + 18 + 20 * i;
      args.keyed = true;
      args.lineStep = 20;
      args.maxWidth = 276;
      args.textColor = kHintColour;
      Ui_TextOut(0, args, line);
    }
    CloseButton->SetVisible(true);
  } else {
    CloseButton->SetVisible(false);
  }
  UpdateChildren(handler);
}

}  // namespace qel
