#include "panels/new_hand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "common/big5_text.h"
#include "common/byte_io.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "events/npc_talk_form.h"
#include "gamebase/game_sets.h"
#include "minigames/betting_form.h"
#include "options/set_show_form.h"
#include "panels/state_panels.h"
#include "platform/paths.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/guide_marks.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::int32_t kFar = 1000000;
constexpr int kMaxPositions = 500;
constexpr int kMaxAreaGroups = 30;
constexpr std::uint32_t kHintTurn = 5000;
constexpr std::uint16_t kHintColour = 2113;

std::unique_ptr<TB_ok_new_hand_Form> g_ownedHintWindow;
std::unique_ptr<TB_ok_new_hand_Form> g_retiredHintWindow;

// A short string of a field: one length byte and at most width - 1 bytes. A length beyond the
// field is cut to it: one damaged record does not cost the file its other texts.
std::string ShortString(ByteReader& r, std::size_t width) {
  const auto field = r.Span(width);
  const std::size_t n = std::min<std::size_t>(field[0], width - 1);
  return std::string(reinterpret_cast<const char*>(field.data() + 1), n);
}

// The fields both files begin a record with: the map range, the area and the sub-scene.
template <typename Rec>
void ReadPlace(ByteReader& r, Rec& rec) {
  r.Skip(2);
  rec.FirstMap = r.I16(), rec.LastMap = r.I16();
  rec.Left = r.I16(), rec.Right = r.I16(), rec.Top = r.I16(), rec.Bottom = r.I16();
  rec.SubScene = r.I16();
}

// Distance from a point to an area's top-left corner, to the nearest pixel (halves to even).
std::int32_t CornerDistance(int x, int y, int left, int top) {
  const double dx = static_cast<double>(x) - left, dy = static_cast<double>(y) - top;
  return static_cast<std::int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

template <typename Rec>
bool NewHandInArea(const Rec& r, int x, int y) {
  return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom;
}

bool SameArea(const TNewHandHintRec& r, const TNewHandGroup& g) {
  return r.Left == g.Left && r.Right == g.Right && r.Top == g.Top && r.Bottom == g.Bottom;
}

// The own character's drawing reads the arrows through the guide marks.
void PublishArrows(int group) {
  auto& row = g_GuideMarks.Rows[static_cast<std::size_t>(group)];
  const auto target = [](const TNewHandArrowRec& a) { return TGuideTarget{a.TargetX, a.TargetY, a.Label}; };
  row.NearestMode = g_NewHand.ArrowHasArea[static_cast<std::size_t>(group)] != 0;
  row.Candidates.clear();
  for (int i : g_NewHand.ArrowRecs[static_cast<std::size_t>(group)])
    row.Candidates.push_back(target(g_NewHand.Arrows[static_cast<std::size_t>(i)]));
  row.Nearest.clear();
  for (int i : g_NewHand.ArrowSel[static_cast<std::size_t>(group)])
    row.Nearest.push_back(target(g_NewHand.Arrows[static_cast<std::size_t>(i)]));
}

void SelectHintsForMap(int map) {
  TNewHandState& s = g_NewHand;
  s.Listed.clear();
  s.AreaMode = 0;
  for (std::size_t i = 0; i < s.Hints.size(); ++i) {
    const TNewHandHintRec& r = s.Hints[i];
    const bool inRange = r.FirstMap <= map && map <= r.LastMap;
    const bool list = (inRange && (r.SubScene == -1 || map % 100 == r.SubScene)) || (!inRange && r.FirstMap == -1);
    if (list) s.Listed.push_back(static_cast<int>(i));
  }
  for (int i : s.Listed)
    if (s.Hints[static_cast<std::size_t>(i)].Left != -1) s.AreaMode = 1;
  if (!s.AreaMode) return;
  s.GroupCount = 0;
  s.Groups.fill(TNewHandGroup{});
  int filled = 0;
  // Group 0: the records without area.
  for (int i : s.Listed) {
    if (s.Hints[static_cast<std::size_t>(i)].Left != -1) continue;
    if (filled >= kMaxPositions) break;
    TNewHandGroup& g = s.Groups[0];
    g.First = 1;
    ++g.Last;
    s.Positions[g.Last] = static_cast<std::uint16_t>(i);
    filled = g.Last;
  }
  // The area groups: a run of records with one area makes one group.
  TNewHandGroup previous{-2, -2, -2, -2, 0, 0};
  for (int i : s.Listed) {
    const TNewHandHintRec& r = s.Hints[static_cast<std::size_t>(i)];
    if (r.Left == -1) continue;
    if (!SameArea(r, previous)) {
      if (s.GroupCount >= kMaxAreaGroups) return;
      ++s.GroupCount;
      previous = TNewHandGroup{r.Left, r.Right, r.Top, r.Bottom, 0, 0};
    }
    TNewHandGroup& g = s.Groups[static_cast<std::size_t>(s.GroupCount)];
    if (g.First != 0) {
      ++g.Last;
    } else {
      g.Left = r.Left, g.Right = r.Right, g.Top = r.Top, g.Bottom = r.Bottom;
      g.First = static_cast<std::uint16_t>(s.Groups[static_cast<std::size_t>(s.GroupCount - 1)].Last + 1);
      g.Last = g.First;
    }
    if (g.Last > kMaxPositions) {
      --g.Last;
      if (g.Last < g.First) g.First = 0;
      return;
    }
    s.Positions[g.Last] = static_cast<std::uint16_t>(i);
  }
}

void SelectHintForPlace(int x, int y) {
  TNewHandState& s = g_NewHand;
  if (!s.AreaMode || s.GroupCount < 1) return;
  std::int32_t best = kFar;
  for (int g = 0; g <= s.GroupCount; ++g) {
    const TNewHandGroup& grp = s.Groups[static_cast<std::size_t>(g)];
    if (!NewHandInArea(grp, x, y)) continue;
    const std::int32_t d = CornerDistance(x, y, grp.Left, grp.Top);
    if (d < best) s.Chosen = g, best = d;
  }
  const std::uint32_t now = GameClock::Now();
  if (s.Chosen != s.PrevChosen) {
    s.PrevChosen = s.Chosen;
    s.StartTime = now;
  }
  const TNewHandGroup& grp = s.Groups[static_cast<std::size_t>(std::clamp(s.Chosen, 0, 30))];
  const int span = static_cast<int>(grp.Last) - static_cast<int>(grp.First) + 1;
  const int index = span > 0 ? static_cast<int>((now - s.StartTime) / kHintTurn % static_cast<std::uint32_t>(span)) + grp.First : 0;
  const std::size_t record = s.Positions[static_cast<std::size_t>(std::clamp(index, 0, kMaxPositions))];
  s.HintText = record < s.Hints.size() ? s.Hints[record].Text : std::string();
}

}  // namespace

std::vector<TNewHandHintRec> NewHand_ParseHints(const std::string& bytes) {
  const std::size_t count = bytes.size() / kNewHandHintSize;
  if (count > 65535) throw RangeError("guide hints: more than 65535 records");
  std::vector<TNewHandHintRec> out(count);
  ByteReader r(bytes);
  for (TNewHandHintRec& h : out) {
    ReadPlace(r, h);
    r.Skip(2);
    h.Text = ShortString(r, 103);
  }
  return out;
}

std::vector<TNewHandArrowRec> NewHand_ParseArrows(const std::string& bytes) {
  // The count is kept in 16 bits.
  const std::size_t count = bytes.size() / kNewHandArrowSize % 65536;
  std::vector<TNewHandArrowRec> out(count);
  ByteReader r(bytes);
  for (TNewHandArrowRec& a : out) {
    ReadPlace(r, a);
    a.TargetX = r.I16(), a.TargetY = r.I16();
    a.Group = r.U16();
    a.Label = ShortString(r, 11);
  }
  return out;
}

void NewHand_LoadHints() {
  const auto file = File_Read(kNewHandHintFile);
  g_NewHand.Hints = file ? NewHand_ParseHints(std::string(file->begin(), file->end())) : std::vector<TNewHandHintRec>{};
  g_NewHand.Groups.fill(TNewHandGroup{});
  g_NewHand.Positions.fill(0);
}

void NewHand_LoadArrows() {
  const auto file = File_Read(kNewHandArrowFile);
  g_NewHand.Arrows = file ? NewHand_ParseArrows(std::string(file->begin(), file->end())) : std::vector<TNewHandArrowRec>{};
}

void NewHand_Init() {
  TNewHandState& s = g_NewHand;
  g_GuideMarks = TGuideMarks{};
  g_GuideMarks.FreeTarget = TGuideTarget{-1, -1, {}};
  if (g_GameSets) g_DirectionHintsOn = g_GameSets->Byte(Tk_SetShowForm::kDirectionHintsOff) == 0 ? 1 : 0;
  s.StartTime = GameClock::Now();
  s.GuideOn = s.NewPlayer = g_Role && g_Role->Level <= 10 ? 1 : 0;
  s.Hints.clear();
  s.Listed.clear();
  s.Chosen = s.PrevChosen = 0;
  if (s.GuideOn) NewHand_LoadHints();
  NewHand_LoadArrows();
  g_GuideMarks.On = true;
  NewHand_OnMapEnter();
  NewHand_ResetArrows();
}

void NewHand_OnMapEnter() {
  TNewHandState& s = g_NewHand;
  s.Reselected = 0;
  g_GuideMarks.FreeTargetSet = false;
  if (g_Role) NewHand_SelectHints(1, g_Role->MapNo, g_Role->PosX, g_Role->PosY);
  s.MapHasHints = s.Listed.empty() ? 0 : 1;
  if (!s.MapHasHints) TB_ok_new_hand_Form::Free();
  else if (s.GuideOn) TB_ok_new_hand_Form::Open();
  StatePanels_OnMapEnter();
}

void NewHand_SetPlaceName() {
  if (!g_Role) return;
  g_GuideMarks.FreeTarget.Name = g_NewHandPlaceName ? g_NewHandPlaceName(g_Role->MapNo) : std::string();
}

void NewHand_ResetArrows() {
  if (g_Role) NewHand_SelectArrows(1, g_Role->MapNo, g_Role->PosX, 0, g_Role->PosY);
}

void NewHand_SelectHints(int mode, int map, int x, int y) {
  if (mode == 1) SelectHintsForMap(map);
  else if (mode == 2) SelectHintForPlace(x, y);
}

void NewHand_IndexArrow(int record) {
  if (record < 0 || static_cast<std::size_t>(record) >= g_NewHand.Arrows.size()) return;
  const TNewHandArrowRec& a = g_NewHand.Arrows[static_cast<std::size_t>(record)];
  if (a.Group > 1) return;
  g_NewHand.ArrowRecs[a.Group].push_back(record);
  if (a.Left != -1) g_NewHand.ArrowHasArea[a.Group] = 1;
}

void NewHand_SelectArrows(int mode, int map, int x, int group, int y) {
  TNewHandState& s = g_NewHand;
  if (mode == 1) {
    for (int g = 0; g < 2; ++g) {
      s.ArrowRecs[static_cast<std::size_t>(g)].clear();
      s.ArrowSel[static_cast<std::size_t>(g)].clear();
      s.ArrowHasArea[static_cast<std::size_t>(g)] = 0;
    }
    for (std::size_t i = 0; i < s.Arrows.size(); ++i) {
      const TNewHandArrowRec& a = s.Arrows[i];
      if (a.FirstMap <= map && map <= a.LastMap && (a.SubScene == -1 || map % 100 == a.SubScene))
        NewHand_IndexArrow(static_cast<int>(i));
    }
    PublishArrows(0);
    PublishArrows(1);
    return;
  }
  if (mode != 2 || group < 0 || group > 1) return;
  const auto& recs = s.ArrowRecs[static_cast<std::size_t>(group)];
  auto& sel = s.ArrowSel[static_cast<std::size_t>(group)];
  if (recs.empty()) return;
  std::int32_t best = kFar;
  for (int i : recs) {
    const TNewHandArrowRec& a = s.Arrows[static_cast<std::size_t>(i)];
    if (NewHandInArea(a, x, y)) best = std::min(best, CornerDistance(x, y, a.Left, a.Top));
  }
  sel.clear();
  if (best != kFar) {
    for (int i : recs) {
      const TNewHandArrowRec& a = s.Arrows[static_cast<std::size_t>(i)];
      if (CornerDistance(x, y, a.Left, a.Top) == best) sel.push_back(i);
    }
  }
  PublishArrows(group);
}

void NewHand_Tick(int map, int x, int y, const std::vector<TNewHandGate>& gates) {
  TNewHandState& s = g_NewHand;
  if (!g_GuideMarks.On) return;
  if (!s.Reselected) {
    s.Reselected = 1;
    NewHand_SelectArrows(1, map, x, 0, y);
    if (s.ArrowRecs[0].empty()) {
      // No arrow of its own on this map: the nearest gate within 1,000 pixels shows the way.
      double best = kFar;
      const TNewHandGate* nearest = nullptr;
      for (const TNewHandGate& g : gates) {
        const double d = std::hypot(static_cast<double>(g.X) - x, static_cast<double>(g.Y) - y);
        if (d < best) best = d, nearest = &g;
      }
      if (nearest && best <= 1000) {
        g_GuideMarks.FreeTarget.X = static_cast<std::int16_t>(nearest->X);
        g_GuideMarks.FreeTarget.Y = static_cast<std::int16_t>(nearest->Y);
        g_GuideMarks.FreeTarget.Name = g_NewHandPlaceName ? g_NewHandPlaceName(nearest->TargetMap) : std::string();
        g_GuideMarks.FreeTargetSet = true;
      }
    }
  }
  if (s.ArrowHasArea[0]) NewHand_SelectArrows(2, map, x, 0, y);
  if (s.ArrowHasArea[1] && s.GuideOn) NewHand_SelectArrows(2, map, x, 1, y);
}

// ---- The hint window ----

TB_ok_new_hand_Form::TB_ok_new_hand_Form() {
  Left = 238;
  Top = 5;
  SetWidth(380);
  SetHeight(92);
  ManPic = Ui_FindPicId("a_new_hand_man1");
  TalkPic = Ui_FindPicId("a_new_hand_talk");
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(51, 84, 14, 14);
  CloseButton->SetPictureId(Ui_FindPicId("a_new_hand_close"));
  CloseButton->OnClick = [] { TB_ok_new_hand_Form::CloseClicked(); };
}

void TB_ok_new_hand_Form::Open() {
  Free();
  g_retiredHintWindow.reset();
  g_ownedHintWindow = std::make_unique<TB_ok_new_hand_Form>();
  g_ok_new_hand_Form = g_ownedHintWindow.get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_ok_new_hand_Form);
    g_MenuHandler->ShowForm(g_ok_new_hand_Form, true);
  }
}

void TB_ok_new_hand_Form::Free() {
  TB_ok_new_hand_Form* old = g_ok_new_hand_Form;
  if (!old) return;
  g_ok_new_hand_Form = nullptr;
  old->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(old);
  // Freed later: this may run inside the click of the window's own close button.
  g_retiredHintWindow = std::move(g_ownedHintWindow);
}

void TB_ok_new_hand_Form::CloseClicked() {
  g_NewHand.GuideOn = 0;
  Free();
}

void TB_ok_new_hand_Form::Update(Twb_MenuHandler& handler) {
  TNewHandState& s = g_NewHand;
  if (!Visible) return;
  // The bubble gives way to an NPC's talk and to the dice table.
  if ((g_NpcTalkForm && g_NpcTalkForm->Visible) || (g_BettingForm && g_BettingForm->Visible)) {
    CloseButton->SetVisible(false);
    return;
  }
  if (s.GuideOn && s.MapHasHints) {
    const std::uint32_t now = GameClock::Now();
    if (s.AreaMode) {
      if (g_Role) SelectHintForPlace(g_Role->PosX, g_Role->PosY);
    } else if (!s.Listed.empty()) {
      const std::size_t n = (now - s.StartTime) / kHintTurn % s.Listed.size();
      s.HintText = s.Hints[static_cast<std::size_t>(s.Listed[n])].Text;
    }
    std::string rest = s.HintText;
    std::array<std::string, 3> lines;
    for (std::string& line : lines) {
      const std::size_t n = Big5_FitLength(rest, 34);
      line = rest.substr(0, n);
      rest.erase(0, n);
    }
    Ui_DrawPic(ManPic, Left, Top + 61, true, 31);
    Ui_DrawPic(TalkPic, Left + 51, Top, true, 31);
    Ui_TextArgs args;
    args.textColor = kHintColour;
    args.lineStep = 20;
    args.maxWidth = 276;
    args.keyed = true;
    for (int i = 0; i < 3; ++i) {
      const std::string& line = lines[static_cast<std::size_t>(i)];
      if (i > 0 && line.find_first_not_of(' ') == std::string::npos) continue;
      Ui_DrawPicRect(TalkPic, Left + 71, Top + 15 + 20 * i, Twb_Rect{19, 15 + 20 * i, 296, 37 + 20 * i}, true, 31);
      args.x = Left + 74;
      args.y = Top + 18 + 20 * i;
      Ui_TextOut(0, args, line);
    }
    CloseButton->SetVisible(true);
  } else {
    CloseButton->SetVisible(false);
  }
  Twb_Form::Update(handler);
}

}  // namespace qel
