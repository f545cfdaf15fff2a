// The war map's short-lived effects: talk lines, the flight line of missiles, the tracked and the
// effect missiles, the map animations and the two war-map marks.
#include <cmath>
#include <exception>

#include "common/checked.h"
#include "common/game_clock.h"
#include "events/show_war_talk.h"
#include "gamebase/game_sets.h"
#include "gamebase/geometry.h"
#include "gamebase/text_tables.h"
#include "media/cache_pic_db.h"
#include "media/plain_pic.h"
#include "render/area_light.h"
#include "render/mainrole.h"
#include "war/war_ctrl.h"
#include "war/war_guard.h"
#include "war/war_role.h"
#include "war/war_texts.h"
#include "war/war_unit.h"
#include "world/role.h"

namespace qel {

namespace {

// Uses the current rounding mode, which by default sends halves to the even neighbour: 2.5 gives
// 2, 3.5 gives 4.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }


// A missile's sprite by the effect sprite drawer (the volley, the effect missiles) or by the
// character drawer (every other tracked missile).
void DrawMissileSprite(std::int32_t x, std::int32_t y, TTrackedMissile& m, bool character) {
  if (character)
    War_DrawCharacterSprite(nullptr, x, y, m.Picture, m.Pose, m.Direction, m.Frame, m.FrameCount, 0, 0);
  else
    War_DrawSprite(nullptr, x, y, m.Picture, m.Pose, m.Direction, m.Frame, m.FrameCount);
}

void DrawLightAt(std::int32_t x, std::int32_t y) {
  // Light kind 4, variant 0 (the lights have variants 0 and 1 only: kind 0 with variant 4 would
  // light nothing).
  if (g_AreaLightHandle) g_AreaLightHandle->DrawLight(x, y, 4, 0);
}

// Any kind outside 1 to 9 gets picture 0.
int MissilePicture(std::uint8_t kind) {
  switch (kind) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 7: return 55021;
    case 2:
    case 4:
    case 8: return 55022;
    case 9: return 70074;
    default: return 0;
  }
}

bool Glows(std::uint8_t kind) { return kind == 2 || kind == 4 || kind == 8 || kind == 10; }

// Positions are kept as 16-bit values, so a computed point such as -1 or 65536 raises RangeError
// here instead of wrapping round to the far side of the map.
std::uint16_t Pixel16(std::int32_t v) {
  if (v < 0 || v > 65535) throw RangeError("missile point outside 16 bits");
  return static_cast<std::uint16_t>(v);
}

// A straight step toward the target; answers whether the step reached it.
// The flight line of an arc missile: its number of points and height factor by the distance
// (effect missiles fly higher), the points from the arc path, the first point next.
void LayArc(TTrackedMissile& m, bool effect) {
  // The 16-bit coordinates are promoted to int before the subtraction, so a target left of or
  // above the start gives a negative difference, not a wrapped one.
  const int d = Nearest(std::hypot(static_cast<double>(m.TargetX - m.StartX), static_cast<double>(m.TargetY - m.StartY)));
  const float top = effect ? 3.0f : 2.5f, middle = effect ? 2.0f : 1.7f, far = effect ? 1.5f : 1.0f;
  int steps;
  float factor;
  if (d < 100) {
    steps = 10, factor = top;
  } else if (d < 200) {
    // Worked case: a tracked missile at distance 150 gets 50 / 20 + 10 = 12 points and factor 2.5
    // - 0.5 = 2.0; an effect missile gets the same 12 points and factor 2.5.
    steps = (d - 100) / 20 + 10, factor = top - static_cast<float>(d - 100) / 100;
  } else if (d < 300) {
    // At distance 250 this gives 50 / 20 + 15 = 17 points and, for a tracked missile, factor 1.7 -
    // 0.5 = 1.2. The count reaches at most 20 in any branch, which fits the 30 places of ArcX and
    // ArcY.
    steps = (d - 200) / 20 + 15, factor = middle - static_cast<float>(d - 200) / 100;
  } else {
    steps = 20, factor = far;
  }
  // A tracked missile's slot is reused without a full reset, so the points of an earlier, longer
  // flight are wiped before the new path is laid.
  m.ArcX = {};
  m.ArcY = {};
  ArcPath(m.StartX, m.StartY, m.TargetX, m.TargetY, steps, factor, m.ArcX, m.ArcY);
  m.ArcSteps = static_cast<std::uint8_t>(steps);
  m.ArcStep = 0;
}

// One pass of an arc flight that has not arrived: the next point (the target after the last).
void StepArc(TTrackedMissile& m) {
  // Guards the index into the 30-place arrays; a step outside them sends the missile straight to
  // its target, which the next pass then treats as arrival.
  if (m.ArcStep < 0 || m.ArcStep > 29) {
    m.X = m.TargetX;
    m.Y = m.TargetY;
    return;
  }
  const std::size_t k = static_cast<std::size_t>(m.ArcStep);
  // The direction is taken from the old position to the next point, so it has to be worked out
  // before X and Y change.
  m.Direction = static_cast<std::uint8_t>(Geo_Direction8({m.X, m.Y}, {m.ArcX[k], m.ArcY[k]}));
  // Both coordinates are checked before either is stored, so a RangeError leaves the missile at
  // its old point with its step unchanged.
  const std::uint16_t nx = Pixel16(m.ArcX[k]), ny = Pixel16(m.ArcY[k]);
  m.X = nx;
  m.Y = ny;
  ++m.ArcStep;
  // The last point is replaced by the exact target, because arrival is tested by equality. With 12
  // points, the twelfth call reads index 11, raises ArcStep to 12 and lands on the target.
  if (m.ArcStep >= m.ArcSteps) {
    m.X = m.TargetX;
    m.Y = m.TargetY;
  }
}

bool StepStraight(TTrackedMissile& m) {
  // The step length is an integer division: speed 30 moves 7 per pass, not 7.5.
  const GeoPoint next = Geo_StepToward({m.X, m.Y}, {m.TargetX, m.TargetY}, m.Speed / 4);
  m.X = Pixel16(next.x);
  m.Y = Pixel16(next.y);
  return m.X == m.TargetX && m.Y == m.TargetY;
}

}  // namespace

// ---- talk lines ----

std::string War_TalkText(std::string_view text, int army) {
  // Numbers outside 1 to 9 leave the text without a prefix, which also keeps the table index
  // valid; army 3 reads NumeralNames[2].
  if (army < 1 || army > 9) return std::string(text);
  return "<" + std::string(NumeralNames[static_cast<std::size_t>(army - 1)]) +
         std::string(war_words::kArmyWord) + ">" + std::string(text);
}

void War_TalkLine(std::string_view text, int army) {
  // Emptiness is tested on the bare text, before the prefix is added, so a balloon holding nothing
  // but the army's name never appears.
  if (!g_ShowWarTalk || text.empty()) return;
  const std::uint32_t key = g_Role ? g_Role->CharNo : 0;
  const std::string name = g_Role ? g_Role->Name : std::string();
  // The balloon shows the speaker's own face beside the line.
  const std::array<std::uint8_t, 8> face = g_Role ? g_Role->PortraitLook : std::array<std::uint8_t, 8>{};
  g_ShowWarTalk->Say(320, 150, key, face, name, War_TalkText(text, army), 3000, 0);
}

// ---- tracked missiles ----

void Tcs_WarCtrl::LaunchMissile(std::uint16_t number, std::uint16_t startX, std::uint16_t startY,
                                std::uint16_t targetX, std::uint16_t targetY, std::uint8_t speed, std::uint8_t kind,
                                std::uint8_t active) {
  // The number is the index in the list, so a high number creates the slots below it too; those
  // start with Active 0 and the passes skip them. Growing may move the storage, so the reference
  // is taken afterwards and no older reference to an element may be used after a launch.
  if (static_cast<std::size_t>(number) + 1 > Missiles.size()) Missiles.resize(static_cast<std::size_t>(number) + 1);
  TTrackedMissile& m = Missiles[number];
  m.StartX = m.X = startX;
  m.StartY = m.Y = startY;
  m.TargetX = targetX;
  m.TargetY = targetY;
  m.Speed = speed;
  m.Kind = kind;
  m.Active = active;
  m.Frame = 0;
  m.Direction = static_cast<std::uint8_t>(Geo_Direction8({startX, startY}, {targetX, targetY}));
  // LayArc reads the start and target from the record, so they must be set first. The other kinds
  // fly straight and leave the arc fields as they were.
  if (kind == 7 || kind == 8) LayArc(m, false);
  m.Picture = MissilePicture(kind);
  m.Pose = 2;
}

// Moves the missile without touching its target, arc step or Active. A number with no slot is
// ignored.
void Tcs_WarCtrl::PlaceMissile(std::uint16_t number, std::uint16_t x, std::uint16_t y) {
  if (number >= Missiles.size()) return;
  Missiles[number].X = x;
  Missiles[number].Y = y;
}

void Tcs_WarCtrl::EndMissile(std::int32_t number, bool atCurrent) {
  // The sign is tested before the cast, since a negative number would turn into a huge index.
  if (number < 0 || static_cast<std::size_t>(number) >= Missiles.size()) return;
  MissileImpact(static_cast<std::size_t>(number), atCurrent);
}

void Tcs_WarCtrl::MissileImpact(std::size_t number, bool atCurrent) {
  TTrackedMissile& m = Missiles.at(number);
  m.Active = 0;
  // Every kind is switched off, but the burst and its sound belong to kind 9 alone. It appears
  // where the missile is now or at its target, as atCurrent says.
  if (m.Kind != 9) return;
  const std::int32_t x = atCurrent ? m.X : m.TargetX, y = atCurrent ? m.Y : m.TargetY;
  AddMapAnimation(56003, 100, 1, "250802b", 1, 2, x - 5, y + 33, 4, 3);
}

void Tcs_WarCtrl::DropMissiles() { Missiles.clear(); }

void Tcs_WarCtrl::AdvanceMissiles() {
  const std::uint32_t now = GameClock::Now();
  // A pass runs once more than MissileInterval has gone by: with stamp 1000 and interval 50, the
  // first is at 1051. However late it comes, each missile moves one step, with no catching up.
  if (MissileStamp + MissileInterval >= now) return;
  for (std::size_t i = 0; i < Missiles.size(); ++i) {
    TTrackedMissile& m = Missiles[i];
    if (!m.Active) continue;
    War_Guarded([&] {
      // Arrival is tested before moving, so a missile that reaches its target in this pass is
      // still drawn there until the next pass handles the impact.
      const bool there = m.X == m.TargetX && m.Y == m.TargetY;
      switch (m.Kind) {
        case 1:
        case 2:
        case 5:
        case 6:
        case 9:
        case 10:
          if (there)
            MissileImpact(i, false);
          else
            StepStraight(m);
          break;
        case 3:
        case 4:
          // These kinds end in the same pass that brings them to the target, with no call to
          // MissileImpact.
          if (there || StepStraight(m)) m.Active = 0;
          break;
        case 7:
        case 8:
          if (there)
            MissileImpact(i, false);
          else
            StepArc(m);
          break;
        default: break;
      }
    });
  }
  MissileStamp = now;
}

void Tcs_WarCtrl::DrawMissiles(std::int32_t viewX, std::int32_t viewY) {
  for (TTrackedMissile& m : Missiles) {
    if (!m.Active) continue;
    War_Guarded([&] {
      const std::int32_t qx = m.X - viewX, qy = m.Y - viewY;
      if (m.Kind == 9) {
        // The volley is three copies of one sprite on a slant, at x offsets -10, 0 and 10 and y
        // offsets 51, 60 and 69.
        for (int k = 0; k < 3; ++k) DrawMissileSprite(qx + 10 * (k - 1), qy + 60 + 9 * (k - 1), m, false);
      } else {
        DrawMissileSprite(qx, qy, m, true);
      }
      // The light is drawn only when the map is dark enough; at the initial LightLevel of 64 there
      // is none.
      if (Glows(m.Kind) && LightLevel < 60) DrawLightAt(qx, qy + 8);
    });
  }
}

// ---- effect missiles ----

void Tcs_WarCtrl::LaunchEffectMissile(std::uint16_t number, std::uint16_t startX, std::uint16_t startY,
                                      std::uint16_t targetX, std::uint16_t targetY, std::uint8_t speed,
                                      std::uint8_t kind, std::uint8_t active) {
  if (static_cast<std::size_t>(number) + 1 > EffectMissiles.size())
    EffectMissiles.resize(static_cast<std::size_t>(number) + 1);
  TTrackedMissile& m = EffectMissiles[number];
  // Unlike LaunchMissile, this clears the whole slot, so nothing of an earlier flight under the
  // same number remains.
  m = TTrackedMissile{};
  m.StartX = m.X = startX;
  m.StartY = m.Y = startY;
  m.TargetX = targetX;
  m.TargetY = targetY;
  m.Speed = speed;
  m.Kind = kind;
  m.Active = active;
  m.Direction = static_cast<std::uint8_t>(Geo_Direction8({startX, startY}, {targetX, targetY}));
  m.Spare = 150;
  // An effect missile flies an arc whatever its kind, but the advance and draw passes handle kinds
  // 1 and 2 alone.
  LayArc(m, true);
  m.Picture = kind == 1 ? 70081 : kind == 2 ? 55022 : 0;
  m.Pose = 2;
}

void Tcs_WarCtrl::PlaceEffectMissile(std::uint16_t number, std::uint16_t x, std::uint16_t y, std::int16_t arcStep) {
  if (number >= EffectMissiles.size()) return;
  TTrackedMissile& m = EffectMissiles[number];
  m.X = x;
  m.Y = y;
  // A negative step means the position changes while the flight goes on from its present arc step.
  if (arcStep < 0) return;
  m.ArcStep = arcStep;
}

void Tcs_WarCtrl::FinishEffectMissile(std::uint16_t number) {
  if (number >= EffectMissiles.size()) return;
  TTrackedMissile& m = EffectMissiles[number];
  // This doesn't end the flight at once. With 12 points the step becomes 11, the next pass lands
  // on the target, and the pass after that makes the impact. A flight already past its last point
  // is left alone.
  if (m.ArcStep < m.ArcSteps) m.ArcStep = static_cast<std::int16_t>(m.ArcSteps - 1);
}

void Tcs_WarCtrl::AdvanceEffectMissiles() {
  const std::uint32_t now = GameClock::Now();
  // The same timing rule as for tracked missiles, with its own stamp and interval, so the two
  // lists advance independently. A 12-point flight takes 12 passes to arrive and a 13th for the
  // impact.
  if (EffectMissileStamp + EffectMissileInterval >= now) return;
  for (std::size_t i = 0; i < EffectMissiles.size(); ++i) {
    TTrackedMissile& m = EffectMissiles[i];
    if (!m.Active || (m.Kind != 1 && m.Kind != 2)) continue;
    War_Guarded([&] {
      if (m.X == m.TargetX && m.Y == m.TargetY)
        EffectMissileImpact(i);
      else
        StepArc(m);
    });
  }
  EffectMissileStamp = now;
}

void Tcs_WarCtrl::EffectMissileImpact(std::size_t number) {
  if (number >= EffectMissiles.size()) return;
  TTrackedMissile& m = EffectMissiles[number];
  m.Active = 0;
  // The terrain under the target picks the burst: terrain 4 gets the sprite and offsets of the
  // kind 9 volley, any other terrain gets sprite 50035 with offsets of its own.
  if (War_TerrainAt(m.TargetX, m.TargetY) == 4)
    AddMapAnimation(56003, 100, 0, "55005E", 1, 2, m.TargetX - 5, m.TargetY + 33, 4, 3);
  else
    AddMapAnimation(50035, 100, 0, "55005E", 1, 2, m.TargetX, m.TargetY + 17, 4, 3);
}

void Tcs_WarCtrl::DrawEffectMissiles(std::int32_t viewX, std::int32_t viewY) {
  for (TTrackedMissile& m : EffectMissiles) {
    if (!m.Active || (m.Kind != 1 && m.Kind != 2)) continue;
    War_Guarded([&] {
      const bool up = m.Direction == 0;
      // The sprite's offset depends on the direction: with m.X 500 and viewX 100, x is 395 for
      // direction 0 and 404 for the others. The light below follows this shifted point.
      const std::int32_t x = m.X - viewX + (up ? -5 : 4), y = m.Y - viewY + (up ? 53 : 44);
      DrawMissileSprite(x, y, m, false);
      if (m.Kind == 2 && LightLevel < 60) DrawLightAt(x, y + 8);
    });
  }
}

// ---- map animations ----

int Tcs_WarCtrl::AddMapAnimation(std::int32_t sprite, std::uint16_t interval, std::uint8_t extraFlag,
                                 const std::string& sound, std::uint8_t cycles, std::uint8_t drawer, std::int32_t x,
                                 std::int32_t y, std::uint8_t direction, std::uint8_t pose) {
  Rcs_AnmOne r;
  r.SpriteCode = sprite;
  r.FrameInterval = interval;
  // The frame timing starts at the moment of adding, not at the first draw.
  r.FrameTime = GameClock::Now();
  r.ExtraFlag = extraFlag;
  r.SoundName = sound;
  r.CyclesLeft = cycles;
  r.Drawer = drawer;
  r.X = x;
  r.Y = y;
  r.Direction = direction;
  r.Pose = pose;
  return MapAnimations.Add(r);
}

void Tcs_WarCtrl::DrawMapAnimations(std::int32_t viewX, std::int32_t viewY) {
  const std::uint32_t now = GameClock::Now();
  std::int32_t fx = 0, fy = 0;
  // Without a war role the focus stays at 0, 0, and the sound test below measures from that map
  // corner.
  if (g_WarRole) g_WarRole->GetFocusPoint(fx, fy);
  for (std::size_t i = 0; i < MapAnimations.Records.size(); ++i) {
    Rcs_AnmOne& r = MapAnimations.Records[i];
    if (!r.Active) continue;
    War_Guarded([&] {
      War_DrawAnimationRecord(nullptr, r, r.X - viewX, r.Y - viewY, r.ExtraFlag);
      // The sound belongs to frame 1 and is heard only within 300 of the focus point. Both points
      // are in map coordinates, so the view's position plays no part.
      if (r.Frame == 1 && !r.SoundName.empty() && g_GameSets && Geo_InRadius({r.X, r.Y}, {fx, fy}, 300))
        g_GameSets->PlaySoundOpt(r.SoundName, false, true, g_GameSets->EffectVolume());
    });
    // Stepping comes after drawing, so the frame just shown is the one the sound test saw, and it
    // stands outside the guarded call. Drawing is therefore also what moves the animations on.
    MapAnimations.Step(i, now);
  }
}

void Tcs_WarCtrl::DrawMarks(std::int32_t viewX, std::int32_t viewY) {
  bool drawn = false;
  for (int k = 0; k < 2; ++k) {
    const Mark& mark = Marks[static_cast<std::size_t>(k)];
    if (!mark.Shown) continue;
    drawn = true;
    const std::int32_t ax = mark.X - viewX + 3, ay = mark.Y - viewY - 30;
    War_DrawMarkerCell(ax - 38, ay + 6, k == 0 ? War_Pictures().Chen03 : War_Pictures().Chen02, MarkFrame % 4, true);
    const int badge = War_Pictures().Badges[k == 0 ? 0 : 3][2];
    Twb_CachePicDB* cache = CachePicDB();
    if (badge >= 0 && cache && WorkPic) {
      const int cell = MarkFrame % 4;
      // The badge picture is a row of cells 70 wide and 50 high: frame 2 takes x from 140 to 210.
      cache->DrawPicRectToPic(badge, *WorkPic, ax - 10, ay - 20, Rect(cell * 70, 0, cell * 70 + 70, 50), true, 31,
                              false);
    }
  }
  const std::uint32_t now = GameClock::Now();
  // Both marks share one frame counter, so they animate in step. It is advanced after the loop,
  // once per call at most, and stands still while no mark is shown.
  if (drawn && MarkFrameTime + MarkFrameInterval < now) {
    MarkFrame = static_cast<std::uint8_t>(MarkFrame >= 3 ? 0 : MarkFrame + 1);
    MarkFrameTime = now;
  }
}

}  // namespace qel
