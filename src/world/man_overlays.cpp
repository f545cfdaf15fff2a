// What is drawn over a man besides his figure, in the character table's two passes after the map
// pass: the name plate with its badges, the hit spark, the danger marker, the numbers, the emotion
// and the work strip, the speech bubble and the companions' texts.
#include <algorithm>
#include <array>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/rect.h"
#include "gamebase/game_sets.h"
#include "gamebase/movement_rules.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "render/render_hooks.h"
#include "render/role.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc_readers.h"
#include "world/overlay_draw.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/suite.h"
#include "world/work_obj.h"
#include "world/world_rules.h"
#include "world/combat_numbers.h"

namespace qel {

namespace {

std::uint32_t OverlaySince(std::uint32_t stamp) { return GameClock::Now() - stamp; }

// The frame's work picture (a man's own WorkPic field is his work strip).
Twb_PlainPic* FramePic() { return WorkPic; }

// The badge copies' offsets by badge kind 1..5.
constexpr std::array<std::array<std::array<int, 2>, 5>, 5> kBadgeCopies{{
    {{{10, 0}}},
    {{{4, 0}, {17, 0}}},
    {{{4, 0}, {17, 0}, {10, -13}}},
    {{{4, 0}, {17, 0}, {4, -13}, {17, -13}}},
    {{{-2, 0}, {10, 0}, {22, 0}, {4, -13}, {17, -13}}},
}};
constexpr std::array<const char*, 6> kBadgePictures{"SStar011", "SStar02", "SStar03", "SStar04", "SStar05", "SStar06"};


// The work strips by kind 1..18, with their frames per loop and the own man's work sound.
struct WorkStrip {
  const char* picture;
  std::uint8_t frames;
  const char* sound;
};
constexpr std::array<WorkStrip, 11> kWorkStrips{{{"b_FarmAnm", 4, "w012"},
                                                 {"B_FishWork", 3, "w013"},
                                                 {"b_HuntAnm", 3, "w014"},
                                                 {"b_MineAnm", 3, "w016"},
                                                 {"B_HerbWork", 3, "w018"},
                                                 {"b_LumberAnm", 3, "w017"},
                                                 {"B_CookWork", 3, "w015"},
                                                 {"b_MetallurgyAnm", 4, "w019"},
                                                 {"B_RepairWork", 4, "w020"},
                                                 {"b_ArrowAnm", 3, "w021"},
                                                 {"B_PillWork", 3, "w023"}}};
constexpr WorkStrip kJobStrip{"chnl105", 5, nullptr};

const WorkStrip* StripOfKind(int kind) {
  if (kind >= 1 && kind <= 11) return &kWorkStrips[static_cast<std::size_t>(kind - 1)];
  if (kind >= 12 && kind <= 18) return &kJobStrip;
  return nullptr;
}

// The work kind another man's state byte shows; 0 for a state of no work.
int WorkKindOfState(std::uint8_t state) {
  switch (state) {
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 7: return 6;
    case 8: return 4;
    case 9: return 5;
    case 33: return 7;
    case 34: return 10;
    case 35: return 8;
    case 36: return 9;
    case 37: return 11;
    default: return 0;
  }
}

// The chat channel whose colours a speech bubble's words take.
constexpr int kBubbleChatChannel = 7;

// The digit family of the event marks over the name plate ("bn").
constexpr int kEventDigitFamily = 4;

std::uint16_t OwnSubScene() { return g_Role ? static_cast<std::uint16_t>(g_Role->MapNo % 100) : 0; }

}  // namespace

// ---- Layout ----

int Tcs_Man::PlateTextLength() const {
  return static_cast<int>(std::max(Title.size(), Name.size()));
}

Tcs_Man::BubbleLayout Tcs_Man::LayBubble(std::size_t bytes) {
  BubbleLayout l;
  const int n = static_cast<int>(bytes);
  if (n <= 20) {
    l.Lines = 1;
    l.Width = n;
  } else {
    l.Lines = n / 20 + (n % 20 != 0 ? 1 : 0);
    l.Width = 20;
  }
  l.Width = std::max(l.Width, 5);
  return l;
}

// ---- The two passes ----

void Tcs_Man::DrawFirstPass(std::int32_t vx, std::int32_t vy) {
  if (g_GameSets && g_GameSets->ShowNamesAlways() && !IsStaffLookId(CharId)) DrawNamePlate(vx, vy);
  if (SparkOn) DrawHitSpark(vx, vy);
  if (LightKind != 0 || IsOwn()) DrawLight(vx, vy);
  if (General) General->DrawEffects(vx, vy);
  DrawSteedEffects(vx, vy);
  if (SteedBarOn) DrawSteedBars(vx, vy, false);
}

void Tcs_Man::DrawLight(std::int32_t vx, std::int32_t vy) { Light_DrawHalo(X - vx, Y - vy, LightKind, true); }

void Tcs_Man::DrawOverlays(std::int32_t vx, std::int32_t vy) {
  if (PkMarker && Render_Scene().SceneType() != 3 && Render_Scene().SceneType() != 4) {
    const int r = RideKind != 0 ? 35 : 0;
    const TObject* under = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
    // The own figure under the mouse is the own character, whose plate the own man shows.
    const bool plateShown = (g_GameSets && g_GameSets->ShowNamesAlways()) || under == this ||
                            (under != nullptr && under == g_Role && IsOwn());
    OverlayPic("badman", X - vx - 25, Y - vy - (plateShown ? 218 : 155) - r);
  }
  DrawNumbers(vx, vy);
  DrawEmotion(vx, vy);
  DrawWork(vx, vy);
  if (g_ManOwn && IsOwn()) g_ManOwn->UpdateActivity();
  DrawStatusAnim(vx, vy);
  DrawBubble(vx, vy);
  // The interior work's tool and bar over the own character come with every man's pass, so they
  // lie over the overlays of the men drawn before.
  if (g_WorkSiteHooks.InteriorDraw) g_WorkSiteHooks.InteriorDraw();
  for (Tcs_Suite* s : {Pet, General})
    if (s) s->DrawTexts(vx, vy);
  DrawSteedOverlays(vx, vy);
}

// ---- Name plate ----

void Tcs_Man::DrawNamePlate(std::int32_t vx, std::int32_t vy) {
  // The plate stands where the banner would: the mover lifts its banner above the plate. The
  // figures are drawn before the overlays, so the banner drawn in the next frame goes up, and it
  // comes down one frame after the plate stops.
  if (CRole* mover = Mover()) mover->RaisedBanner = 1;
  PlateDY = (RideKind == 1 || RideKind == 3) ? -148 : -113;
  if (g_Role && g_Role->MapNo == 4504) PlateDY -= 20;
  const int length = PlateTextLength();
  PlateDX = 1 - (9 * length) / 2;
  const int px = X + PlateDX - vx, py = Y + PlateDY - vy;
  if (BadgeKind >= 1 && BadgeKind <= 5 && BadgeLevel >= 1 && BadgeLevel <= 6) {
    const char* picture = kBadgePictures[static_cast<std::size_t>(BadgeLevel - 1)];
    for (int copy = 0; copy < BadgeKind; ++copy) {
      const auto& d = kBadgeCopies[static_cast<std::size_t>(BadgeKind - 1)][static_cast<std::size_t>(copy)];
      OverlayPic(picture, px - 32 + d[0], py - 27 + d[1]);
    }
  }
  const int w = std::max(12 * static_cast<int>(Name.size()), 8 * static_cast<int>(Title.size()));
  OverlayPicRect("shortMsgForm", px - 33, py - 15, Rect(0, 0, w + 34, 38), true);
  if (FramePic()) DrawCharacterLayersToPic(px - 32, py - 14, FaceParts, 0, *FramePic());
  const auto second = static_cast<std::uint16_t>(NameColour);
  // Without a colour of his own the own man's name takes the own character's name colour; another
  // man's is outlined.
  const bool outlined = NameColour == 0 && !IsOwn();
  const auto nameSecond = NameColour == 0 && IsOwn() && g_Role ? static_cast<std::uint16_t>(g_Role->NameColour) : second;
  OverlayText(px, py, 0xFFE0, nameSecond, 200, 15, Name, outlined ? 1 : 0);
  if (RideShareRole == 1 && g_ManManager)
    if (const Tcs_Man* partner = g_ManManager->ManById(static_cast<std::uint32_t>(RideSharePartner)))
      OverlayText(px, py + 15, 0xFE04, second, 200, 15, partner->Name);
  if (!Title.empty()) OverlayText(px, py - 14, static_cast<std::uint16_t>(TitleColour), second, 200, 15, Title);
  DrawEventMarks(vx, py);
  if (RideKind == 3 && IsOwn()) DrawSteedBars(vx, vy, true);
}

void Tcs_Man::DrawEventMarks(std::int32_t vx, std::int32_t plateY) {
  if (!g_Role) return;
  const auto drawNumber = [&](std::int32_t value, int places) {
    const std::string text = std::to_string(value);
    const int left = X - vx - 6 * static_cast<int>(text.size());
    for (int i = 0; i < places; ++i) {
      const int id = Ui_DigitPicture(kEventDigitFamily, i, text);
      if (id >= 0) Numbers_DrawPic(id, left + 12 * i, plateY - 60);
    }
  };
  // The survival game: every man's score while its panel is up.
  if (g_Role->MapNo == 5155 && g_Role->Gauges[2].Shown != 0) drawNumber(EventScore, 5);
  // The steed contest's arenas: other men's level mark, against the own steed's level. A man
  // whose level is not known (0: no message tells it yet) shows no mark rather than a "0".
  if (g_Role->MapNo >= 5109 && g_Role->MapNo <= 5113 && !IsOwn() && EventFlagB == 0 && EventLevel != 0) {
    const int marks = EventLevelMark(EventLevel, g_Role->Steed.level);
    drawNumber(marks, static_cast<int>(std::to_string(marks).size()));
  }
}

int Tcs_Man::EventLevelMark(int level, int ownSteedLevel) {
  const int d = level - ownSteedLevel;
  return (level >= 1 && level <= 100 ? (level + 9) / 10 : 0) + (d >= 1 && d <= 100 ? (d + 9) / 10 : 0);
}

// ---- The own steed's bars ----

void Tcs_Man::DrawSteedBars(std::int32_t vx, std::int32_t vy, bool) {
  if (!IsOwn() || !g_Role) return;
  const int y0 = Y - vy - ((RideKind == 1 || RideKind == 3) ? 168 : 113);
  const int x0 = X - vx + 1 - (9 * PlateTextLength()) / 2;
  const Tmo_SRData& steed = g_Role->Steed;
  struct Row {
    int dy;
    const char* fill;
    int value, maximum;
  };
  const std::array<Row, 3> rows{{{-39, "TimeLeft", steed.hp, steed.hpMax},
                                 {-33, "TimeBLeft", steed.mp, steed.mpMax},
                                 {-27, "TimeYLeft", steed.sp, steed.spMax}}};
  for (const Row& row : rows) {
    OverlayPic("TimeSRLeftF", x0, y0 + row.dy);
    if (row.maximum != 0) OverlayPicRect(row.fill, x0 + 1, y0 + row.dy + 1, Rect(0, 0, row.value * 30 / row.maximum, 4), false);
  }
  if (OverlaySince(SteedBarTime) > SteedBarMs) SteedBarOn = 0;
}

// ---- Status animation ----

void Man_SetStatusIcon(Tcs_Man& man, int code) {
  const char* picture = nullptr;
  switch (code) {
    case 19: picture = "pktestp"; break;
    case 21: picture = "readingsp"; break;
    case 22: picture = "setspic"; break;
    case 73: picture = "timerunp"; break;
    case 74: picture = "agazesp"; break;
    default: return;
  }
  man.StatusPic = Ui_FindPicId(picture);
  man.StatusState = static_cast<std::uint8_t>(code);
  man.StatusFrames = Tk_ManOwn::GetIconFrameCount(man.StatusPic);
  man.StatusFrame = 0;
}

void Tcs_Man::DrawStatusAnim(std::int32_t vx, std::int32_t vy) {
  const bool own = IsOwn();
  const std::uint8_t activity = own && g_ManOwn ? g_ManOwn->ActivityMode : 0;
  if (State != 19 && State != 21 && State != 22 && activity == 0) {
    StatusPic = -1;
    StatusState = 0;
    return;
  }
  if (StatusPic < 0) {
    Man_SetStatusIcon(*this, State);
    if (StatusPic < 0) {
      if (activity < 1 || activity > 3) return;
      static constexpr std::array<int, 3> kActivityStates{19, 21, 22};
      Man_SetStatusIcon(*this, kActivityStates[static_cast<std::size_t>(activity - 1)]);
      if (StatusPic < 0) return;
    }
  }
  const int left = 32 * StatusFrame;
  if (CachePicDB() && FramePic())
    CachePicDB()->DrawPicRectToPic(StatusPic, *FramePic(), X - vx - 16, Y - vy - 125, Rect(left, 0, left + 32, 32), true,
                                   kOverlayKey, false);
  if (++StatusFrame >= StatusFrames) StatusFrame = 0;
  if (!own || !g_ManOwn) return;
  // The place each training needs: sub-scene 7 for combat, 5 for politics, 6 for charm.
  static constexpr std::array<std::array<int, 3>, 3> kPlaces{{{19, 7, 1}, {21, 5, 2}, {22, 6, 3}}};
  for (const auto& place : kPlaces)
    if (StatusState == place[0] && !g_ManOwn->CheckRequirement(6, place[1])) g_ManOwn->StopActivity(place[2]);
}

// ---- Hit spark ----

void Tcs_Man::StartHitSpark() {
  SparkOn = 1;
  const THitSparkPick pick = Numbers_PickHitSpark();
  SparkSprite = pick.Sprite;
  SparkFlip = pick.Flip;
  SparkFrame = 0;
  SparkAction = 3;
  SparkDir = GetDirection();
  SparkFrameMs = 130;
  SparkFrameTime = GameClock::Now();
}

void Tcs_Man::DrawHitSpark(std::int32_t vx, std::int32_t vy) {
  if (OverlaySince(SparkFrameTime) > SparkFrameMs) {
    ++SparkFrame;
    SparkFrameTime = GameClock::Now();
  }
  std::uint8_t frame = SparkFrame;
  if (g_Mainrole && FramePic())
    g_Mainrole->DrawNpcToPic(X - vx, Y - vy, this, SparkSprite, SparkAction, SparkDir, frame, SparkFrames, *FramePic(),
                             SparkFlip, nullptr, 0, 0, 0, 0, 0);
  else
    SparkFrames = 1;
  SparkFrame = frame;
  if (SparkFrames <= SparkFrame + 1) SparkOn = 0;
}

// ---- Speed trail ----

void Tcs_Man::StartTrail() {
  TrailSprite = 81470;
  TrailFlag = 0;
  TrailFrame = 0;
  TrailAction = 2;
  const std::uint8_t d = GetDirection();
  TrailDir = static_cast<std::uint8_t>(d < 4 ? d + 4 : d - 4);
  TrailFrameMs = 130;
  TrailFrameTime = GameClock::Now();
}

void Tcs_Man::DrawSpeedTrail(std::int32_t vx, std::int32_t vy) {
  if (TrailSprite == 0) StartTrail();
  if (OverlaySince(TrailFrameTime) > TrailFrameMs) {
    ++TrailFrame;
    if (TrailFrame >= TrailFrames) TrailFrame = 0;
    TrailFrameTime = GameClock::Now();
  }
  const std::int32_t level = IsOwn() && g_Role ? g_Role->HasteLevel : HasteLevel;
  if (level < 3 || level > 20 || !g_Mainrole || !FramePic()) return;
  for (int i = 0; i < 8; ++i) {
    // The age of the sample on the ring (0 the newest), handed as the drawing flag, and the sprite
    // drawer's see-through mode for it: 10 from the third newest on.
    int fade = 0;
    const int age = Dir_RingOffset(i, TrailIndex, fade);
    const auto& point = TrailPoints[static_cast<std::size_t>(i)];
    std::uint8_t frame = TrailFrame;
    g_Mainrole->DrawNpcToPic(point[0] - vx, point[1] - vy + 50, this, static_cast<std::int32_t>(TrailSprite), TrailAction,
                             TrailDir, frame, TrailFrames, *FramePic(), static_cast<std::uint8_t>(age), nullptr, fade, 0,
                             0, 0, 0);
  }
}

// ---- Speech bubble ----

void Tcs_Man::SetBubbleText(const std::string& text) {
  BubbleText = text;
  BubbleTime = GameClock::Now();
}

void Tcs_Man::DrawBubble(std::int32_t vx, std::int32_t vy) {
  if (BubbleText.empty()) return;
  const BubbleLayout l = LayBubble(BubbleText.size());
  int x0 = X - vx - 30, y0 = Y - vy - 16 * l.Lines - 105;
  if (RideKind != 0) y0 -= 30;
  if (RideShareRole == 2) {
    static constexpr std::array<std::array<int, 2>, 8> kBehind{
        {{0, -5}, {-30, -10}, {-35, -30}, {-30, -50}, {0, -55}, {30, -50}, {35, -30}, {30, -10}}};
    const auto& d = kBehind[static_cast<std::size_t>(Direction % 8)];
    x0 += d[0];
    y0 += d[1];
  }
  // Moved in at the screen's edge rather than cut off there: a man at the edge is still read.
  x0 = OverlayBubbleLeftOnScreen(x0, l.Width);
  OverlayBubbleFrame(x0, y0, l.Width, l.Lines);
  // The words in the colours of the whisper channel's chat lines.
  const auto [text, back] = g_GameSets ? g_GameSets->ChatColours(kBubbleChatChannel)
                                       : std::pair<std::uint16_t, std::uint16_t>{0xFFFF, 0};
  OverlayText(x0 + 4, y0 + 5, text, back, 160, 17, BubbleText);
}

// ---- Emotion ----

void Tcs_Man::DrawEmotion(std::int32_t vx, std::int32_t vy) {
  if (!EmotionOn || EmotionFrameMs == 0) return;
  std::uint32_t f = OverlaySince(EmotionStart) / EmotionFrameMs;
  if (f > 8) {
    StartEmotion(0);
    EmotionRepeats = 0;
    return;
  }
  if (f >= 5 && EmotionRepeats < 2) {
    ++EmotionRepeats;
    EmotionStart = GameClock::Now() - 2u * EmotionFrameMs;
    f = 2;
  }
  if (f == 8) {
    StartEmotion(0);
    EmotionRepeats = 0;
    return;
  }
  if (f < EmotionPics.size() && CachePicDB() && FramePic() && EmotionPics[f] >= 0)
    CachePicDB()->DrawPicToPic(EmotionPics[f], *FramePic(), X - vx - 30, Y - vy - 175, true, kOverlayKey);
}

// ---- Work ----

void Tcs_Man::SetWorking(bool on) {
  IsWorking = on ? 1 : 0;
  // The own character's work state follows its figure's: the "while working" gates read it.
  if (IsOwn() && g_Role) g_Role->WorkState = IsWorking;
  if (!on) return;
  if (IsOwn() && g_Role) {
    const int m = g_Role->MapNo, s = m % 100;
    bool allowed = m >= 100;
    if (WorkKind >= 1 && WorkKind <= 3) allowed = allowed && (s == 22 || s == 72);
    if (WorkKind >= 4 && WorkKind <= 6) allowed = allowed && (s == 23 || s == 72);
    if (!allowed) {
      Work_Stop(WorkKind);
      IsWorking = 0;
      g_Role->WorkState = 0;
      return;
    }
  }
  WorkFrameMs = 200;
  WorkCycleMs = 6000;
  WorkFrameTime = WorkCycleTime = GameClock::Now();
  WorkFrame = 1;
  if (const WorkStrip* strip = StripOfKind(WorkKind)) WorkPic = Ui_FindPicId(strip->picture);
}

void Tcs_Man::DrawWork(std::int32_t vx, std::int32_t vy) {
  const bool own = IsOwn();
  if (!own) {
    if (const int kind = WorkKindOfState(State); kind != 0) {
      WorkKind = static_cast<std::uint8_t>(kind);
      if (!IsWorking) SetWorking(true);
    }
  }
  if (!IsWorking) return;
  const WorkStrip* strip = StripOfKind(WorkKind);
  const std::uint8_t frames = strip ? strip->frames : 3;
  if (own && WorkKind >= 1 && WorkKind <= 11 && g_Role && g_Role->Sp > 0 &&
      static_cast<std::uint32_t>(GameClock::Now() - WorkStartTime) > 30000 && OwnSubScene() != 70) {
    Work_Stop(WorkKind);
    Work_Start(WorkKind);
  }
  if (own || (g_Role && g_Role->CharNo <= 500)) {
    const int left = 32 * std::max(WorkFrame - 1, 0);
    if (CachePicDB() && FramePic() && WorkPic >= 0)
      CachePicDB()->DrawPicRectToPic(WorkPic, *FramePic(), X - vx - 20, Y - vy - 125,
                                     Rect(left, 0, left + 32, 32), true, kOverlayKey, false);
  }
  if (own && OwnSubScene() != 70 && g_Role) {
    if (const TBagSlotRec* tool = g_Role->WorkToolSlot >= 0 ? g_Role->BagSlot(g_Role->WorkToolSlot + 1) : nullptr)
      OverlayText(X - vx + 20, Y - vy - 120, 0xFFE0, 0, 50, 20, std::to_string(tool->Count));
    if (WorkKind >= 12 && WorkKind <= 18) {
      const int percent = WorkProgress + Work_Progress();
      if (percent <= 255) DrawWorkProgress(static_cast<std::uint8_t>(percent), vx, vy);
    }
  }
  if (OverlaySince(WorkFrameTime) > WorkFrameMs) {
    ++WorkFrame;
    WorkFrameTime = GameClock::Now();
    if (WorkFrame > frames) WorkFrame = 1;
  }
  if (own && OverlaySince(WorkCycleTime) > WorkCycleMs) {
    if (!Work_CanStartHere() && OwnSubScene() != 70) Work_Stop(WorkKind);
    WorkCycleTime = GameClock::Now();
    if (strip && strip->sound && g_GameSets) g_GameSets->PlaySoundEx(strip->sound, false);
  }
}

void Tcs_Man::DrawWorkProgress(std::uint8_t percent, std::int32_t vx, std::int32_t vy) {
  if (!g_Role) return;
  const int x = g_Role->PosX - vx, y = g_Role->PosY - vy;
  const int p = std::min<int>(percent, 100);
  const int top = 39 - 39 * p / 100;
  OverlayPic("b_List04-BG", x + 20, y - 45);
  OverlayPicRect("b_List04-C", x + 23, y - 42 + top, Rect(0, top, 10, 39), false);
}

// ---- Badge ----

void Tcs_ManManager::UpdateBadge(int slot) {
  Tcs_Man* man = GetMan(slot);
  if (!man) return;
  // The lower bounds of levels 1..6 of badge kinds 1..5.
  static constexpr std::array<std::array<std::uint16_t, 6>, 5> kBounds{{{5, 10, 20, 40, 60, 80},
                                                                         {100, 150, 200, 400, 600, 800},
                                                                         {1000, 1500, 2000, 4000, 6000, 8000},
                                                                         {10000, 15000, 20000, 25000, 30000, 35000},
                                                                         {40000, 45000, 50000, 55000, 60000, 65000}}};
  const auto merit = static_cast<std::uint16_t>(man->Merit);
  man->BadgeKind = man->BadgeLevel = 0;
  for (std::size_t kind = 0; kind < kBounds.size(); ++kind)
    for (std::size_t level = 0; level < 6; ++level)
      if (merit >= kBounds[kind][level]) {
        man->BadgeKind = static_cast<std::uint8_t>(kind + 1);
        man->BadgeLevel = static_cast<std::uint8_t>(level + 1);
      }
}

// ---- The character table's passes ----

void Tcs_ManManager::DrawFirstPass(int viewX, int viewY) {
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Man* m = GetMan(i)) m->DrawFirstPass(viewX, viewY);
}

void Tcs_ManManager::DrawOverlays(int viewX, int viewY) {
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Man* m = GetMan(i)) m->DrawOverlays(viewX, viewY);
  // While the own character works, the numbers the server named lie down the right of the view.
  const Tcs_Man* own = GetOwnMan();
  Twb_Chinese* chinese = Chinese();
  if (!own || own->IsWorking == 0 || !g_ManOwn || !chinese || !WorkPic) return;
  int y = 40;
  for (const std::string& line : g_ManOwn->RecentNumbers) {
    chinese->TextOutSmallToPic(500, y, 0, 0xFFFF, 31, 160, 17, line, *WorkPic, false);
    y += 20;
  }
}

}  // namespace qel
