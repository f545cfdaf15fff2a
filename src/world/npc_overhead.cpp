// Over an NPC: the speech bubbles of idle NPCs (a line now and then from the NPC's chatter, never
// while another NPC close by shows one, drawn in the blended bubble frame for a time that grows
// with the line) and the emotion the server sets off.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/rect.h"
#include "gamebase/geometry.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "render/render_hooks.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/overlay_draw.h"
#include "world/role.h"
#include "world/world_rules.h"

namespace qel {

namespace {

constexpr std::int32_t kNeighbourReach = 250;
// Keeps the body inside its part of the picture: four lines need 16 * 4 + 3 = 67 rows, and the
// bottom rim is cut from row 70.
constexpr int kMaxLines = 4;
// "聖誕村長" is labelled in its own colour; a special name in another.
constexpr std::string_view kVillageChiefName = "\xB8\x74\xBD\xCF\xA7\xF8\xAA\xF8";
constexpr std::uint16_t kVillageChiefColour = 2113;
constexpr std::uint16_t kSpecialNameColour = 2047;

// The figures drawn taller than the rest: their bubble sits 30 px higher.
bool IsTallFigure(std::int32_t a) {
  return (a >= 20239 && a <= 20243) || (a >= 20253 && a <= 20255) || (a >= 20263 && a <= 20265) ||
         (a >= 20272 && a <= 20274) || a == 20283 || a == 20284;
}

void FramePart(int x, int y, const TRect& source) {
  Twb_CachePicDB* cache = CachePicDB();
  const int id = Ui_FindPicId("Tkpp4");
  if (cache && WorkPic && id >= 0) cache->DrawPicRectToPic(id, *WorkPic, x, y, source, true, kOverlayKey, true);
}

}  // namespace

// Counts bytes, not characters, so text in two-byte characters climbs the steps twice as fast: 15
// bytes stay 2000 ms, 16 to 30 give 3000, 31 or more give 4000.
std::uint32_t Tcs_Npc::SpeechDurationFor(std::size_t bytes) {
  return bytes < 16 ? 2000 : bytes <= 30 ? 3000 : 4000;
}

bool Tcs_Npc::IsNeighbourSpeaking() const {
  return g_NpcManager && g_NpcManager->IsOtherNpcSpeakingNear(Key, GeoPoint{X, Y}, kNeighbourReach);
}

// Works in two steps: once the interval has run out a request is raised, then each call has an
// even chance of turning it into a bubble, so NPCs whose intervals end together need not start
// together. While a bubble is up nothing is counted; DrawSpeech takes it down.
void Tcs_Npc::TickSpeech() {
  if (SpeechOn) return;
  if (GameClock::Now() - LastSpeechStamp > SpeechInterval) {
    if (!IsNeighbourSpeaking()) SpeechPending = 1;
    // Restamped even when a neighbour was speaking, so a refused NPC waits a whole further
    // interval instead of asking again at the next call.
    LastSpeechStamp = GameClock::Now();
  }
  if (SpeechPending && GameRandom::Below(2) == 0) {
    StartSpeech();
    // Cleared even if StartSpeech showed nothing, because of an emotion or an empty line; the next
    // try then comes with the next interval.
    SpeechPending = 0;
  }
}

std::string Tcs_Npc::PickSpeech() const {
  if (Kind == 2 || Kind == 3 || !g_NpcTalkHooks.chatLine) return {};
  if (g_NpcTalkHooks.hasChatter && !g_NpcTalkHooks.hasChatter(Key)) return {};
  // In towns and inns (not the starting maps and a few event maps) an NPC may talk about the
  // season, the weather or the city's disaster instead of its own lines.
  static constexpr std::uint16_t kPlainChatterMaps[] = {1, 2, 10, 5115, 5116, 5117, 5119, 5282, 5289};
  const std::uint8_t scene = Render_Scene().SceneType();
  const std::uint16_t map = g_Role ? g_Role->MapNo : 0;
  if (std::find(std::begin(kPlainChatterMaps), std::end(kPlainChatterMaps), map) == std::end(kPlainChatterMaps) &&
      (scene == 1 || scene == 6 || scene == 8)) {
    std::string line;
    bool picked = false;
    // Two of the five draws go straight to the NPC's own line, and a topic that yields no text
    // falls back to it as well.
    switch (GameRandom::Below(5)) {
      case 0: picked = Npc_SeasonChatter(line); break;
      case 1: picked = Npc_WeatherChatter(line); break;
      case 2: picked = Npc_DisasterChatter(line); break;
      default: break;
    }
    if (picked && !line.empty()) return line;
  }
  return g_NpcTalkHooks.chatLine(Key);
}

void Tcs_Npc::StartSpeech() {
  if (EmotionOn) return;
  std::string line = PickSpeech();
  if (line.empty()) return;
  // Measured before the move below, after which the length of line can no longer be relied on.
  SpeechDuration = SpeechDurationFor(line.size());
  SpeechText = std::move(line);
  SpeechColour = 2113;
  SpeechBackColour = 0;
  SpeechOn = 1;
  SpeechStamp = GameClock::Now();
}

// Also runs the bubble's clock, testing it after drawing, so the call that ends a bubble still
// shows it. SpeechOn is not tested here, so call it only while a bubble is up.
void Tcs_Npc::DrawSpeech(std::int32_t viewX, std::int32_t viewY) {
  const Tcs_Man::BubbleLayout l = Tcs_Man::LayBubble(SpeechText.size());
  const int lines = std::min(l.Lines, kMaxLines);
  const int w = 8 * l.Width + 4, h = 16 * lines + 3;
  const std::uint8_t scene = Render_Scene().SceneType();
  // The bubble grows upwards: two lines start at Y - 137 and three at Y - 153, yet with the body
  // and the 12 px bottom rim both end at Y - 90.
  int by = Y - (16 * lines + 105);
  if (scene == 0 || scene == 3 || scene == 11 || scene == 13) by += 25;
  if (IsTallFigure(Appearance)) by -= 30;
  // Moved in at the screen's edge rather than cut off there, like the men's bubbles.
  const int bx = OverlayBubbleLeftOnScreen(X - 30 - viewX, l.Width);
  by -= viewY;
  FramePart(bx, by, TRect{0, 0, w, h});
  FramePart(bx + w, by, TRect{167, 0, 172, h});
  FramePart(bx, by + h, TRect{0, 70, w, 82});
  FramePart(bx + w, by + h, TRect{167, 70, 172, 82});
  if (Twb_Chinese* chinese = Chinese(); chinese && WorkPic)
    chinese->TextOutSmallToPic(bx + 4, by + 5, 0, SpeechColour, SpeechBackColour, 160, 15, SpeechText, *WorkPic, true);
  if (GameClock::Now() - SpeechStamp > SpeechDuration) {
    SpeechOn = 0;
    // Restarts the interval from the end of the bubble, so the time it was shown does not count
    // towards the next line.
    LastSpeechStamp = GameClock::Now();
  }
}

// Weighs one attack against the role's MaxHp, in tenths of it, and grades the result 1 to 9. With
// attack 150, defence 100, two hits and MaxHp 400, v is 1000 / 400 = 2.5, rounded to 2, which
// gives level 2. On the early return DangerLevel keeps the value it had.
void Tcs_Npc::RateDanger() {
  const int category = Kind >= 1 && Kind <= 3 ? NpcTable_GetCategory(TableNumber(), Kind) : 0;
  if ((category != 1 && category != 5) || !g_Role || g_Role->MaxHp == 0) return;
  const std::int64_t attack = NpcTable_GetAttackPower(TableNumber(), Kind);
  const std::int64_t hits = std::max<std::int64_t>(NpcTable_GetHitsPerAttack(TableNumber(), Kind), 1);
  const int attackKind = NpcTable_GetAttackKind(TableNumber(), Kind);
  const bool spell = attackKind == 4 || attackKind == 5 || attackKind == 6 || attackKind == 10 || attackKind == 11;
  const auto defences = Npc_OwnDefences ? Npc_OwnDefences() : std::pair<std::int32_t, std::int32_t>{0, 0};
  const std::int64_t defence = spell ? defences.second : defences.first;
  const std::int64_t damage = defence < attack ? attack - defence : 1;
  // Rounded to the nearest whole number, halves to even.
  const double v = std::nearbyint(static_cast<double>(hits * damage * 10) / g_Role->MaxHp);
  static constexpr double kTops[] = {1, 4, 7, 12, 18, 25, 40, 60};
  // Stands unless a bound is met. The bounds are inclusive: v = 4 is level 2, v = 5 is level 3,
  // and only v above 60 stays at 9.
  DangerLevel = 9;
  for (int level = 0; level < 8; ++level)
    if (v <= kTops[level]) {
      DangerLevel = level + 1;
      break;
    }
}

void Tcs_Npc::DrawNamePlate(std::int32_t viewX, std::int32_t viewY) {
  NameText = GetName();
  NameDx = NameText.empty() ? -30 : -4 * static_cast<std::int32_t>(NameText.size());
  NameDy = -100;
  NameBackColour = 0;
  NameColour = NameText == kVillageChiefName ? kVillageChiefColour : 65535;
  const int x = X + NameDx - viewX, y = Y + NameDy - viewY;
  if (Twb_Chinese* chinese = Chinese(); chinese && WorkPic)
    chinese->TextOutSmallToPic(x, y, 0, SpecialName ? kSpecialNameColour : NameColour, NameBackColour,
                               12 * static_cast<int>(NameText.size()), 12, NameText, *WorkPic, true);
  RateDanger();
  if (DangerLevel < 1 || DangerLevel > 9) return;
  // Three levels share a ball, and the pointers count the place within the band: level 5 gives
  // band 1, the second ball, with 5 - 3 = 2 pointers.
  const int band = (DangerLevel - 1) / 3;
  static constexpr const char* kBalls[] = {"ok_ball_g", "ok_ball_y", "ok_ball_r"};
  const int bx = x - 22, by = y - 1;
  OverlayPic(kBalls[band], bx, by);
  static constexpr struct {
    const char* name;
    int dx, dy;
  } kPointers[] = {{"ok_ball_up", 4, -2}, {"ok_ball_right_down", 12, 6}, {"ok_ball_left_down", -2, 5}};
  for (int i = 0; i < DangerLevel - 3 * band; ++i) OverlayPic(kPointers[i].name, bx + kPointers[i].dx, by + kPointers[i].dy);
}

// Plays pictures 0 to 4, steps back once to 2 and runs on to 7, then switches the emotion off. The
// frame comes from elapsed time, so slow drawing skips pictures rather than stretching the show.
void Tcs_Npc::DrawEmotion(std::int32_t viewX, std::int32_t viewY) {
  if (!EmotionOn) return;
  // A frame time of 0 would divide by zero in the next line.
  const std::uint32_t frameTime = std::max<std::uint32_t>(EmotionFrameTime, 1);
  std::uint32_t frame = (GameClock::Now() - EmotionStamp) / frameTime;
  if (frame > 4 && EmotionLoops == 0) {
    // Once round the middle frames again.
    EmotionLoops = 1;
    // Backdated by two frame times so that later calls carry on from picture 2; at 100 ms a frame
    // the stamp becomes now - 200.
    EmotionStamp = GameClock::Now() - 2 * frameTime;
    frame = 2;
  }
  // Fewer than eight pictures end the show early, which keeps the index below in range.
  // EmotionLoops goes back to 0 so that the next emotion gets its repeat.
  if (frame >= 8 || frame >= EmotionPictures.size()) {
    SetEmotion(false);
    EmotionLoops = 0;
    return;
  }
  Twb_CachePicDB* cache = CachePicDB();
  const std::int32_t id = EmotionPictures[frame];
  if (cache && WorkPic && id >= 0) cache->DrawPicToPic(id, *WorkPic, X - 30 - viewX, Y - 175 - viewY, true, kOverlayKey);
}

void Tcs_Npc::DrawLight(std::int32_t viewX, std::int32_t viewY) {
  Light_DrawHalo(X - viewX, Y - viewY, GetLightKind(), false);
}

// Kind 0 only hides the icon and leaves its picture and timing alone. Any other kind restarts the
// animation at frame 1, even if that kind is already showing.
void Tcs_Npc::SetStatusIcon(std::uint8_t kind) {
  StatusIconKind = kind;
  if (kind == 0) return;
  StatusFrameMs = 200;
  StatusStamp = GameClock::Now();
  StatusFrame = 1;
  const char* picture = nullptr;
  switch (kind) {
    case 1:
    case 24: picture = "b_FarmAnm"; break;
    case 2: picture = "B_FishWork"; break;
    case 3: picture = "b_HuntAnm"; break;
    case 4: picture = "b_MineAnm"; break;
    case 5: picture = "B_HerbWork"; break;
    case 6: picture = "b_LumberAnm"; break;
    case 7: picture = "B_CookWork"; break;
    case 8: picture = "b_MetallurgyAnm"; break;
    case 9: picture = "B_RepairWork"; break;
    case 10: picture = "b_ArrowAnm"; break;
    case 11: picture = "B_PillWork"; break;
    case 25: picture = "gillspic"; break;
    case 26:
    case 28:
    case 29: picture = "hand01"; break;
    case 27: picture = "fire01"; break;
    default:
      if (kind >= 12 && kind <= 18) picture = "chnl105";
      break;
  }
  if (picture) StatusPicture = Ui_FindPicId(picture);
}

void Tcs_Npc::DrawStatusIcon(std::int32_t viewX, std::int32_t viewY) {
  if (StatusIconKind == 0) return;
  // Frames count from 1 and lie side by side, 32 px each: frame 3 is cut from 64 to 96.
  const int left = 32 * (StatusFrame - 1);
  Twb_CachePicDB* cache = CachePicDB();
  if (cache && WorkPic && StatusPicture >= 0)
    cache->DrawPicRectToPic(StatusPicture, *WorkPic, X - viewX - 20, Y - viewY - 130, TRect{left, 0, left + 32, 32}, true,
                            kOverlayKey, false);
  if (GameClock::Now() - StatusStamp <= StatusFrameMs) return;
  const int k = StatusIconKind;
  const int frames = (k == 1 || k == 8 || k == 9) ? 4 : (k >= 12 && k <= 18) ? 5 : 3;
  StatusFrame = static_cast<std::uint8_t>(StatusFrame >= frames ? 1 : StatusFrame + 1);
  StatusStamp = GameClock::Now();
}

}  // namespace qel
