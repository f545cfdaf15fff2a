/*
 * Runs a troop unit on the war map: its clocks, the cells it occupies in g_WarCtrl, its sprites
 * and its answers to clicks. Update advances the frames and moves the unit, lifting its cells
 * before the step and stamping them after it. ActAndDraw then paints the body with its sound and
 * effects, and DrawOverlay adds badge, labels, numbers and timed animations. The setters leave
 * pose, facing and sprite code in fields that the drawers read. Tcs_SelfWarUnit adds selection and
 * march orders, while the free War_ functions hold the sprite, sound and terrain steps that other
 * war objects can share.
 */
#include "war/war_unit.h"

#include "war/war_fires.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "gamebase/geometry.h"
#include "gamebase/npc_tables.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "net/net_message.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/editor.h"
#include "ui/ensign_palette.h"
#include "render/area_light.h"
#include "render/mainrole.h"
#include "render/up_obj.h"
#include "render/up_obj_file.h"
#include "render/walk_grid.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_guard.h"
#include "war/war_role.h"
#include "war/war_texts.h"
#include "world/player_manager.h"

namespace qel {

namespace {

std::uint32_t Now() { return GameClock::Now(); }


struct TacticAnim {
  std::int32_t sprite;
  std::int32_t dy;
  std::uint8_t pose;
  std::uint8_t flag;
};

// Looks up the overlay for a tactic state: sprite, vertical shift, pose and drawer flag. States
// without a case, such as 0, 7 and 11, answer false and leave a as it was, so DrawEffect must test
// the answer before it uses the values.
bool TacticAnimation(std::uint8_t state, TacticAnim& a) {
  switch (state) {
    case 1: a = {55016, -6, 3, 0}; return true;
    case 2: a = {50004, 40, 2, 0}; return true;
    case 3: a = {70244, 4, 3, 1}; return true;
    case 4: a = {50023, 0, 3, 0}; return true;
    case 5: a = {55021, -10, 2, 1}; return true;
    case 6: a = {55020, -8, 3, 1}; return true;
    case 8: a = {70132, 59, 3, 0}; return true;
    case 9: a = {55023, -15, 1, 1}; return true;
    case 10: a = {150023, 40, 3, 0}; return true;
    case 12:
    case 19:
    case 20: a = {56016, 58, 3, 0}; return true;
    case 13: a = {56002, 40, 2, 1}; return true;
    case 14: a = {50016, 35, 2, 1}; return true;
    case 15: a = {56001, 40, 2, 1}; return true;
    case 16: a = {42005, 0, 3, 1}; return true;
    case 17: a = {56014, 50, 3, 1}; return true;
    case 18: a = {56015, 40, 3, 1}; return true;
    default: return false;
  }
}

// Body offsets by facing for the troop kinds drawn with offsets.
struct OffsetRow {
  std::uint8_t kind;
  std::array<std::array<std::int8_t, 2>, 8> d;
};
constexpr std::array<OffsetRow, 6> kOffsets = {{
    {15, {{{-1, -32}, {3, -30}, {3, -31}, {6, -25}, {-2, -26}, {-7, -28}, {-6, -31}, {-2, -30}}}},
    {17, {{{0, -15}, {-2, -13}, {-3, -15}, {-1, -16}, {0, -20}, {0, -16}, {3, -17}, {0, -8}}}},
    {18, {{{0, -10}, {4, -6}, {4, -6}, {3, -2}, {0, -1}, {-3, -4}, {-2, -5}, {-3, -7}}}},
    {21, {{{-1, -12}, {-4, -12}, {-7, -14}, {-6, -21}, {1, -25}, {5, -20}, {7, -14}, {4, -12}}}},
    {22, {{{-2, -16}, {0, -15}, {-1, -15}, {-1, -15}, {0, -13}, {3, -18}, {2, -14}, {1, -12}}}},
    {103, {{{0, 25}, {-18, 21}, {-21, 8}, {-14, -2}, {0, -4}, {14, -1}, {22, 10}, {16, 21}}}},
}};

// Draws a sprite by code into the frame's work picture (the effect and character drawers).
void DrawSprite(TObject* owner, std::int32_t x, std::int32_t y, std::int32_t code, std::uint8_t pose,
                std::uint8_t direction, std::uint8_t& frame, std::uint8_t& frameCount, bool pickable,
                bool seeThrough = false) {
  if (!g_Mainrole || !WorkPic || code == 0) return;
  g_Mainrole->DrawSpriteToPic(x, y, owner, code, pose, direction, frame, frameCount, *WorkPic, 0, 0, seeThrough ? 1 : 0,
                              0, pickable ? 1 : 0);
}

// The map object under the mouse, as the sprite drawers' own mouse test makes it.
void MarkUnderMouse(TObject* object) {
  // For objects whose picture does not go through a sprite drawer with its own mouse test, such as
  // the field camp picture and the city structures.
  if (!g_MenuHandler) return;
  g_MenuHandler->UnderMouse = object;
  g_MenuHandler->AddHit(object);
}

void DrawWindowPicture(int id, std::int32_t x, std::int32_t y, const TRect* src) {
  Twb_CachePicDB* cache = CachePicDB();
  if (id < 0 || !cache || !WorkPic) return;
  if (src)
    cache->DrawPicRectToPic(id, *WorkPic, x, y, *src, true, 31, false);
  else
    cache->DrawPicToPic(id, *WorkPic, x, y, true, 31);
}

// Badge kind 0 is a real badge (posts 1 and 7), so a post without one cannot be told by the
// returned number; any carries that answer.
std::uint8_t BadgeKindByPost(std::uint8_t post, bool& any) {
  any = true;
  switch (post) {
    case 1:
    case 7: return 0;
    case 2: return 2;
    case 3: return 1;
    case 4: return 3;
    case 5: return 4;
    default: any = false; return 0;
  }
}

}  // namespace

// ---- TAnmList ----

int TAnmList::Add(const Rcs_AnmOne& record) {
  // A place given back by Step is used before the list grows. At cap_ records with none free the
  // animation is dropped and -1 returned.
  std::size_t index;
  if (!FreeSlots.empty()) {
    index = FreeSlots.back();
    FreeSlots.pop_back();
    if (index >= Records.size()) return -1;
  } else if (Records.size() < cap_) {
    index = Records.size();
    Records.emplace_back();
  } else {
    return -1;
  }
  Rcs_AnmOne& r = Records[index];
  // Frame and FrameCount belong to the place, not to the incoming record. Step leaves Frame at 0
  // when an animation ends, so a reused place starts at its first frame; FrameCount is handed to
  // the drawers by reference.
  const std::uint8_t frame = r.Frame, frameCount = r.FrameCount;
  r = record;
  r.Frame = frame;
  r.FrameCount = frameCount;
  r.Active = true;
  return static_cast<int>(index);
}

void TAnmList::Step(std::size_t index, std::uint32_t now) {
  Rcs_AnmOne& r = Records.at(index);
  // The interval must be exceeded, not just reached: with an interval of 100 and a last step at
  // 1000, the next step comes at 1101 or later.
  if (!r.Active || r.FrameTime + r.FrameInterval >= now) return;
  r.FrameTime = now;
  ++r.Frame;
  if (r.Frame < r.FrameCount) return;
  r.Frame = 0;
  // CyclesLeft is tested after the count down, so 0 and 1 both play one cycle and 2 plays two.
  // With FrameCount still 0 the first step already counts as a whole cycle.
  if (r.CyclesLeft > 0) --r.CyclesLeft;
  if (r.CyclesLeft == 0) {
    r.Active = false;
    FreeSlots.push_back(checked_cast<std::uint16_t>(index));
  }
}

void TAnmList::Clear() {
  Records.clear();
  FreeSlots.clear();
}

int TAnmList::ActiveCount() const {
  int n = 0;
  for (const Rcs_AnmOne& r : Records) n += r.Active ? 1 : 0;
  return n;
}

// ---- helpers ----

bool War_IsSpecialKind(std::uint8_t troopKind) {
  switch (troopKind) {
    case 15:
    case 17:
    case 18:
    case 21:
    case 22:
    case 37: return true;
    default: return false;
  }
}

// Bit i of the word becomes flags[i], and bits 9 to 15 are ignored: the word 5 sets flags 0 and 2.
// DrawEffect reads flag 0 for its second overlay.
void War_UnpackBits9(std::uint16_t word, std::array<bool, 9>& flags) {
  for (std::size_t i = 0; i < 9; ++i) flags[i] = ((word >> i) & 1) != 0;
}

std::uint8_t War_TerrainAt(std::int32_t x, std::int32_t y) {
  // The map is 19200 pixels a side, which is 1200 cells of 16. A point outside it, or a missing
  // grid, gives terrain 0; the point (33, 47) reads cell (2, 2).
  if (x < 0 || y < 0 || x >= 19200 || y >= 19200 || !g_WalkGrid) return 0;
  return g_WalkGrid->At(x / 16, y / 16);
}

// Draws the digits from left to right, 12 pixels apart, with x as the left edge of the first. A
// digit without a picture is skipped but keeps its place.
void War_DrawNumber(std::int32_t x, std::int32_t y, int number, int family) {
  const std::string text = std::to_string(number);
  for (std::size_t i = 0; i < text.size(); ++i)
    DrawWindowPicture(Ui_DigitPicture(family, static_cast<int>(i), text), x + 12 * static_cast<std::int32_t>(i), y,
                      nullptr);
}

// Shares its parameter list with the character drawer, but the option before drawFlag is ignored
// here, and a nonzero drawFlag makes the sprite take part in the mouse test.
void War_DrawSprite(TObject* owner, std::int32_t x, std::int32_t y, std::int32_t code, std::uint8_t pose,
                    std::uint8_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                    std::uint8_t /*secondOption*/, std::uint8_t drawFlag) {
  DrawSprite(owner, x, y, code, pose, direction, frame, frameCount, drawFlag != 0);
}

void War_DrawCharacterSprite(TObject* owner, std::int32_t x, std::int32_t y, std::int32_t code, std::uint8_t pose,
                             std::uint8_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                             std::uint8_t flag, std::uint8_t drawFlag, std::uint8_t variant) {
  if (!g_Mainrole || !WorkPic || code == 0) return;
  g_Mainrole->DrawNpcToPic(x, y, owner, code, pose, direction, frame, frameCount, *WorkPic, flag, nullptr, variant, 0,
                           0, 0, drawFlag);
}

// Drawer selects the route: 1 for plain sprites, 2 for characters; another value draws nothing.
// Frame and FrameCount go down by reference from the record itself.
void War_DrawAnimationRecord(TObject* owner, Rcs_AnmOne& r, std::int32_t x, std::int32_t y, std::uint8_t flag) {
  if (r.Drawer == 1)
    War_DrawSprite(owner, x, y, r.SpriteCode, r.Pose, r.Direction, r.Frame, r.FrameCount, flag, r.DrawFlag);
  else if (r.Drawer == 2)
    War_DrawCharacterSprite(owner, x, y, r.SpriteCode, r.Pose, r.Direction, r.Frame, r.FrameCount, flag, r.DrawFlag);
}

void War_DrawPicture(int id, std::int32_t x, std::int32_t y, const TRect* src) { DrawWindowPicture(id, x, y, src); }

void War_DrawMarkerCell(std::int32_t x, std::int32_t y, int pictureId, std::uint8_t frame, bool animated) {
  if (pictureId < 0) return;
  // An animated marker shows its left cell for frames 0 to 2 and its right cell from frame 3 on;
  // an inactive one stays on the left cell.
  const int c = animated ? std::min(frame / 3, 1) : 0;
  const TRect src = Rect(c * 70, 0, c * 70 + 70, 45);
  DrawWindowPicture(pictureId, x, y, &src);
}

void War_DrawFootprint(std::int32_t viewX, std::int32_t viewY, std::int32_t x, std::int32_t y, bool snap, int n) {
  // The square of n cells is centred on the cell of the point: with n = 5 and x = 330 the cell is
  // 20, the left column 18 and the left edge 288. The clamp holds the upper left cell on the map;
  // the far side may still reach beyond it.
  const std::int32_t c = std::clamp(x / 16 - n / 2, 0, 1199), r = std::clamp(y / 16 - n / 2, 0, 1199);
  std::int32_t cx = c * 16, cy = r * 16;
  // Rounding the view origin down to whole cells makes the square move on screen in steps of 16
  // pixels, in line with a view drawn the same way.
  if (snap) {
    viewX = viewX / 16 * 16;
    viewY = viewY / 16 * 16;
  }
  Twb_CachePicDB* cache = CachePicDB();
  const int id = War_Pictures().Footprint;
  if (id < 0 || !cache || !WorkPic) return;
  const TRect src = Rect(0, 0, 16 * n, 16 * n);
  for (int k = 0; k < 2; ++k) cache->DrawPicRectToPic(id, *WorkPic, cx - viewX, cy - viewY, src, true, 31, true);
}

// The pose picks the column and the troop kind the row: kind 8 with pose 2 gives row 4, column 1,
// "55004". Poses or kinds outside the table give an empty name, as do some of its cells, and
// War_PlayAtDistance takes an empty name as silence.
std::string War_UnitSoundName(std::uint8_t troopKind, std::uint8_t pose) {
  const int col = pose == 1 ? 0 : pose == 2 ? 1 : pose == 4 ? 2 : pose == 5 ? 3 : pose == 6 ? 4 : -1;
  if (col < 0) return {};
  static const char* const kRows[6][5] = {
      {"CWL039", "CWL058", "CWL039", "CWS018", "CWL039"}, {"CWL036", "CWL050", "CWL044", "CWS018", "CWL040"},
      {"CWL036", "CWL054", "CWL044", "CWS018", "CWL040"}, {"", "CWL057", "", "CWS018", ""},
      {"PET03W", "55004", "PET03W", "CWS018", "PET03W"},   {"CWL036", "50036", "CWL044", "CWS018", "CWL040"}};
  int row;
  switch (troopKind) {
    case 1:
    case 10:
    case 11: row = 0; break;
    case 2:
    case 4:
    case 12:
    case 14: row = 1; break;
    case 3:
    case 13: row = 2; break;
    case 5: row = 3; break;
    case 8: row = 4; break;
    case 16: row = 5; break;
    default: return {};
  }
  return kRows[row][col];
}

// Loudness in percent, falling in bands with a drop between them: 80 below 50 pixels, 55 at 50, 40
// at 100, 30 at 200, and 0 from 300 on. At 120 it is (200 - 120) / 10 + 30 = 38.
int War_DistanceLevel(int d) {
  if (d < 50) return 80;
  if (d < 100) return (100 - d) / 10 + 50;
  if (d < 200) return (200 - d) / 10 + 30;
  if (d < 300) return (300 - d) / 10 + 20;
  return 0;
}

void War_PlayAtDistance(const std::string& sound, std::int32_t x, std::int32_t y) {
  if (sound.empty() || !g_GameSets) return;
  std::int32_t fx = 0, fy = 0;
  // Without a war role the distance is measured from the map's origin.
  if (g_WarRole) g_WarRole->GetFocusPoint(fx, fy);
  const int d = static_cast<int>(std::lround(std::hypot(static_cast<double>(x - fx), static_cast<double>(y - fy))));
  const int level = War_DistanceLevel(d);
  if (level == 0) return;
  // The volume runs upward from -5000, so it is shifted to start at zero, scaled, and shifted
  // back. An effect volume of 0 at level 80 gives 4000 - 5000 = -1000, and a volume of -5000 stays
  // there at any level.
  g_GameSets->PlaySoundOpt(sound, false, true, level * (g_GameSets->EffectVolume() + 5000) / 100 - 5000);
}

// The class serves both as the drawing level and as the block size for the cell grid. 3000 men are
// class 1, 3001 class 2 and 5001 class 3; a field camp with any men is 5, and nobody at all is 0.
std::uint8_t War_SizeClass(std::uint16_t count, bool fieldCamp) {
  if (fieldCamp) return count != 0 ? 5 : 0;
  if (count == 0) return 0;
  if (count <= 3000) return 1;
  if (count <= 5000) return 2;
  return 3;
}

TWarPictures& War_Pictures() {
  static TWarPictures pictures;
  return pictures;
}

void War_LoadPictures() {
  TWarPictures& p = War_Pictures();
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache) return;
  auto find = [cache](const char* name) {
    const int id = cache->FindPicId(name);
    return id >= 0 ? id : -1;
  };
  p.Marker012 = find("cwp012");
  p.Chen01 = find("chen01");
  p.Chen01b = find("chen01-1");
  p.Chen02 = find("chen02");
  p.Chen03 = find("chen03");
  p.Chen04 = find("chen04");
  p.Chen05 = find("chen05");
  p.Agazesp = find("agazesp");
  p.Encamp = find("encamp100");
  p.Footprint = find("shortMsgForm");
  War_LoadFirePictures();
  // The structure pictures: each load is guarded, a missing one leaves its entry unset.
  for (std::size_t k = 0; k < p.Units.size(); ++k) {
    p.Units[k] = {};
    if (!g_UpObj) break;
    char stem[8];
    // Places 0 to 15 take st001 to st016, and the following ones count again from su001.
    // HoverStructure finds its picture at EffectKind - 1, so this order must stay.
    std::snprintf(stem, sizeof stem, k < 16 ? "st%03d" : "su%03d", static_cast<int>(k < 16 ? k + 1 : k - 15));
    War_Guarded([&] {
      CUpObjFile& file = g_UpObj->File();
      const std::string name = std::string(stem) + ".bmp";
      p.Units[k].Index = file.FindPicIndex(name);
      p.Units[k].Rect = file.SizeRectByName(name);
    });
  }
  // The name is built from family and kind, so family 2 with kind 5 looks for cw025 and is kept in
  // Badges[1][5]. A picture not found is stored as -1, which the window drawer skips.
  for (int family = 1; family <= 4; ++family)
    for (int kind = 0; kind <= 6; ++kind)
      p.Badges[static_cast<std::size_t>(family - 1)][static_cast<std::size_t>(kind)] =
          find(("cw0" + std::to_string(family) + std::to_string(kind)).c_str());
}

// ---- Tcs_WarUnit ----

Tcs_WarUnit::Tcs_WarUnit(std::uint8_t kind, std::uint32_t ownerId, std::uint8_t unitNumber) {
  // Reset comes first because it would wipe the identity set below it. PickSprite needs KindByte;
  // as TroopKind is still 0 here, the real sprite code comes only with SetTroopKind.
  Reset();
  KindByte = kind;
  OwnerId = ownerId;
  UnitNumber = unitNumber;
  NumberPicture = Ui_DigitPicture(0, 0, std::to_string(unitNumber));
  // The random first frame keeps units created together from stepping in unison.
  Frame = static_cast<std::uint8_t>(GameRandom::Below(3));
  SetPose(3);
  FrameInterval = 200;
  FrameTime = Now();
  PickSprite();
  MoveTickTime = Now();
  MoveTickInterval = 200;
  BadgeFrameInterval = 150;
  BadgeFrameTime = Now();
}

// The cells must be lifted while position and strength still describe them. No exception may leave
// a destructor, so a failure in the grid is swallowed. The menu handler can still hold this unit
// from a mouse test and must drop the pointer before the memory goes.
Tcs_WarUnit::~Tcs_WarUnit() {
  try {
    ClearBlock();
  } catch (const std::exception&) {
  }
  if (g_MenuHandler) g_MenuHandler->ForgetObject(this);
}

// Resets fields alone and leaves the cell grid untouched. A unit that is already stamped needs
// ClearBlock first, because afterwards its block size is 0 and its old cells can no longer be
// found from it.
void Tcs_WarUnit::Reset() {
  KindByte = 0;
  OwnerId = 0;
  Name.clear();
  UnitNumber = 0;
  Post = 0;
  LeadUnit = 0;
  GeneralId = 0;
  TroopKind = 0;
  TroopCount = 0;
  ExtraWord = 0;
  Arrows = 0;
  ExtraLong = 0;
  Speed = 0;
  StatA = StatB = Morale = 0;
  ActionState = 0;
  StatusFlags = {};
  TacticState = 0;
  DrawingMode = 0;
  X = Y = SecondX = SecondY = DestX = DestY = 0;
  Facing = 0;
  Slots = {};
  EffectKind = 0;
  FireId = 0;
  SpriteCode = 0;
  FrameCount = Frame = DrawDirection = Pose = 0;
  FrameInterval = 0;
  FrameTime = 0;
  MoveTickTime = Now();
  MoveTickInterval = 0;
  NumberShowing = false;
  RallyShowing = false;
  RallySprite = 70038;
  RallyPose = 1;
  RallyFrameInterval = 180;
  RallyDrawFlag = 0;
  TacticFrameInterval = 150;
  // Every field of the timed effect is zero: its start sets the sprite, pose, interval and length
  // again.
  TimedOn = false;
  TimedSprite = 0;
  TimedFrameCount = TimedFrame = TimedVariant = TimedFlag = TimedPose = 0;
  TimedFrameInterval = 0;
  TimedFrameTime = TimedStart = 0;
  TimedDuration = 0;
  ConfusionFrameInterval = 120;
  Animations.Clear();
  ScriptedCycles = 0;
  ScriptedSound = false;
  SizeClass = 0;
  DrawVariant = 0;
  WaterSpriteCode = 0;
}

// A field camp is measured by its current count, other units by the class that SetStrength stored.
// Writing TroopCount directly therefore changes the block of a camp but not that of a troop.
std::uint8_t Tcs_WarUnit::BlockSize() const {
  if (IsFieldCamp()) return TroopCount != 0 ? 5 : 0;
  return SizeClass;
}

// Works from the present position and block size, so it has to run before either changes; called
// later it would lift the wrong cells and leave the old ones occupied. A size of 0 or a negative
// coordinate leaves the grid alone.
void Tcs_WarUnit::ClearBlock() {
  const std::uint8_t n = BlockSize();
  if (g_WarCtrl && n != 0 && X >= 0 && Y >= 0) g_WarCtrl->ClearCells(KindByte, n, X / 16, Y / 16);
}

void Tcs_WarUnit::StampBlock() {
  const std::uint8_t n = BlockSize();
  if (g_WarCtrl && n != 0 && X >= 0 && Y >= 0) g_WarCtrl->StampCells(KindByte, n, X / 16, Y / 16, OwnerId, UnitNumber);
}

bool Tcs_WarUnit::InView(const TRect& view) const {
  return !Rect_Intersect(Rect(X, Y, X + 64, Y + 64), view).IsEmpty();
}

bool Tcs_WarUnit::AddToDrawList(const TRect& view) {
  if (!InView(view) || !g_UpObj) return false;
  // The second argument is the depth key. A field camp gets one 50 lower than a troop at the same
  // Y, while troops use the same Y + 20 as the tactic blocks.
  g_UpObj->AddSort_WarObj(this, IsFieldCamp() ? Y - 30 : Y + 20);
  return true;
}

void Tcs_WarUnit::SetTroopKind(std::uint8_t kind) {
  TroopKind = kind;
  if (kind < 101)
    PickSprite();
  else
    PickEngineSprite();
}

// The last digit of the sprite code comes from camp and member, the rest from the troop kind. Kind
// 12 in camp 1 as member 3 gives 12 * 10 + 1 = 121 and water sprite 51; camp 2 as member 5 gives
// 126 and 56. Members 4 and 5 share a digit. A camp or member without one keeps the codes it had.
void Tcs_WarUnit::PickSprite() {
  if (TroopKind > 100) return;
  const int camp = War_KindCamp(KindByte), member = KindByte % 10;
  int v = -1;
  if (camp == 1) v = member == 1 ? 0 : member == 2 ? 3 : member == 3 ? 1 : (member == 4 || member == 5) ? 2 : -1;
  if (camp == 2) v = member == 1 ? 4 : member == 2 ? 7 : member == 3 ? 5 : (member == 4 || member == 5) ? 6 : -1;
  if (v < 0) return;
  SpriteCode = TroopKind * 10 + v;
  WaterSpriteCode = 50 + v;
}

// Kinds from 101 on have fixed codes that do not depend on camp or member. One not listed keeps
// the previous code.
void Tcs_WarUnit::PickEngineSprite() {
  switch (TroopKind) {
    case 101: SpriteCode = 30192; break;
    case 102: SpriteCode = 30195; break;
    case 103: SpriteCode = 30202; break;
    case 104: SpriteCode = 30203; break;
    case 105: SpriteCode = 30207; break;
    case 106: SpriteCode = 29999; break;
    case 141: SpriteCode = 40013; break;
    default: break;
  }
}

void Tcs_WarUnit::SetStrength(std::uint16_t count) {
  const std::uint8_t oldClass = SizeClass;
  // The old block has to be read before TroopCount changes, since a camp's block size is computed
  // from the count.
  const std::uint8_t oldBlock = BlockSize();
  TroopCount = count;
  SizeClass = War_SizeClass(count, IsFieldCamp());
  // Losses within a class leave the grid alone. From 3001 to 2900 the class falls from 2 to 1, so
  // the size 2 block is lifted and one of size 1 stamped; at 0 the block is lifted and StampBlock
  // adds nothing.
  if (SizeClass == oldClass || !g_WarCtrl) return;
  // A cell number beyond 16 bits leaves the grid alone.
  if (X < 0 || Y < 0 || X >= 1048576 || Y >= 1048576) return;
  if (oldBlock != 0) g_WarCtrl->ClearCells(KindByte, oldBlock, X / 16, Y / 16);
  StampBlock();
}

void Tcs_WarUnit::SetAction(std::uint8_t state) {
  // The state is stored even while a scripted pose plays; Update calls this again with the stored
  // state when the last cycle ends, and the pose follows then.
  ActionState = state;
  if (ScriptedCycles != 0) return;
  std::uint8_t pose = 3;
  // The remainder removes the ambush mark of 10, and state 7 puts it back: variant 3 becomes 13 on
  // entering and 3 again on leaving. DrawBody draws see-through from 10 on.
  std::uint8_t variant = DrawVariant % 10;
  switch (state) {
    case 1:
    case 6: pose = 1; break;
    case 2:
    case 11:
    case 14:
    case 15:
    case 16:
    case 17:
    case 37:
    case 46:
    case 47:
    case 48:
    case 49:
    case 68:
    case 69:
    case 70: pose = (TroopKind == 17 || TroopKind == 36 || TroopKind == 37) ? 1 : 2; break;
    case 7: variant = static_cast<std::uint8_t>(variant + 10); break;
    case 51: pose = 2; break;
    default: break;
  }
  DrawVariant = variant;
  SetPose(pose);
  // Tests the stored Pose, not the requested one, since SetPose may have turned a 2 into a 1; in
  // that case the rally flag stays.
  if (Pose == 2 || Pose == 3) RallyShowing = false;
}

void Tcs_WarUnit::SetState(std::uint8_t state) {
  const std::uint8_t old = TacticState;
  TacticState = state;
  if (state == 12) {
    TacticFrameInterval = 90;
    return;
  }
  TacticFrameInterval = 150;
  if (state == 0 && old == 5 && g_WarRole) g_WarRole->SetCommand(g_WarRole->SelectedUnit, 1);
}

// Some troop kinds get pose 1 in place of 2 or 4. A caller that needs the pose really taken must
// read Pose afterwards.
void Tcs_WarUnit::SetPose(std::uint8_t pose) {
  if (pose == 2 && (TroopKind == 15 || TroopKind == 18 || TroopKind == 21 || TroopKind == 22)) pose = 1;
  if (pose == 4 && (War_IsSpecialKind(TroopKind) || TroopKind == 36)) pose = 1;
  Pose = pose;
}

// The pose holds for the given number of full frame cycles, during which SetAction does not
// replace it. With 0 cycles nothing is held, and the sound flag has no effect because ActAndDraw
// reads it only while cycles remain.
void Tcs_WarUnit::PlayPose(std::uint8_t pose, std::uint8_t cycles, std::uint8_t frame, bool setFrame, bool sound) {
  ScriptedCycles = cycles;
  ScriptedSound = sound;
  SetPose(pose);
  if (setFrame) Frame = frame;
}

void Tcs_WarUnit::SetDirection(std::uint8_t direction) {
  Facing = direction;
  DrawDirection = direction;
}

void Tcs_WarUnit::SetName(const std::string& text) {
  // Terrain 4 is water here as in DrawBody. Owner, unit number, general and position must be set
  // before the name, since they decide whether the given text is used at all.
  if (War_IsFieldCamp2(KindByte, OwnerId) && TerrainUnder() == 4)
    Name = std::string(war_words::kWaterFort);
  else if (UnitNumber == 4 && GeneralId > 0)
    Name = GenNpc_Name(GeneralId);
  else
    Name = text;
}

// Sets target, facing and pose but not ActionState. Update steps the unit only in states 1, 4, 6,
// 11 and 37, so in another state it turns and changes pose without moving.
void Tcs_WarUnit::MoveTo(std::int32_t x, std::int32_t y) {
  SecondX = X;
  SecondY = Y;
  DestX = x;
  DestY = y;
  SetDirection(static_cast<std::uint8_t>(Geo_Direction8({X, Y}, {x, y})));
  SetPose(ActionState == 4 ? 4 : 1);
}

void Tcs_WarUnit::StepMove() {
  // Arrival is a box around the target that grows with the speed: at speed 20 both axes must be
  // less than 12 pixels off. The unit stops where it is and is not put on the exact point.
  const std::int32_t near = Speed / 2 + 2;
  if (std::abs(DestX - X) < near && std::abs(DestY - Y) < near) {
    SetPose(3);
  } else {
    const GeoPoint next = Geo_StepToward({X, Y}, {DestX, DestY}, Speed);
    // States 11 and 37 pass through occupied cells. In the others a blocked step leaves the
    // position alone and puts the unit in pose 3, and the next move tick tries again.
    if (!IsBlocked(KindByte, next.x, next.y) || ActionState == 11 || ActionState == 37) {
      X = next.x;
      Y = next.y;
    } else {
      SetPose(3);
    }
  }
  // A unit that carries a fire keeps it where it stands, moved, stopped or arrived.
  if (FireId != 0 && g_WarCtrl && g_WarCtrl->Fires) g_WarCtrl->Fires->MoveFire(FireId, X, Y);
}

void Tcs_WarUnit::ShowDamage(std::uint16_t number) {
  const bool own = g_WarRole && OwnerId == g_WarRole->Id;
  ShowNumber(number, own ? 0 : 3, 5, true);
}

// The digit pictures are looked up once here, so the overlay need not format the number while
// drawing. A new number replaces one still showing and restarts its time; the pose changes only
// when setPose asks for it.
void Tcs_WarUnit::ShowNumber(std::uint16_t number, std::uint8_t family, std::uint8_t pose, bool setPose) {
  NumberValue = number;
  NumberFamily = family;
  NumberStart = Now();
  NumberDuration = 2000;
  NumberShowing = true;
  const std::string text = std::to_string(number);
  NumberPictures.assign(text.size(), -1);
  for (std::size_t i = 0; i < text.size(); ++i) NumberPictures[i] = Ui_DigitPicture(family, static_cast<int>(i), text);
  if (setPose) SetPose(pose);
}

// The point is in map pixels, as DrawAnimations subtracts the view origin. The result is the place
// in the list, or -1 when the list is full.
int Tcs_WarUnit::AddAnimation(std::int32_t sprite, std::uint16_t interval, std::uint8_t drawFlag,
                              const std::string& sound, std::uint8_t cycles, std::uint8_t drawer, std::int32_t x,
                              std::int32_t y, std::uint8_t direction, std::uint8_t pose) {
  Rcs_AnmOne r;
  r.SpriteCode = sprite;
  r.Direction = direction;
  r.Pose = pose;
  r.FrameInterval = interval;
  r.FrameTime = Now();
  r.X = x;
  r.Y = y;
  r.CyclesLeft = cycles;
  r.SoundName = sound;
  r.Drawer = drawer;
  r.DrawFlag = drawFlag;
  return Animations.Add(r);
}

// Starting it again while it runs restarts the 20 seconds; Update switches it off when they are
// over.
void Tcs_WarUnit::StartTimedEffect() {
  TimedOn = true;
  TimedStart = Now();
  TimedDuration = 20000;
  TimedSprite = 70516;
  TimedFrameInterval = 100;
  TimedPose = 3;
}

void Tcs_WarUnit::ShowRallyFlag() {
  RallyShowing = true;
  RallyFrameTime = Now();
}

std::uint8_t Tcs_WarUnit::TerrainUnder() const {
  if (X < 0 || Y < 0 || X > 19199 || Y > 19199) return 0;
  return War_TerrainAt(X, Y);
}

// The area tested is as large as the unit's block, with a camp always counted as 5. Without a
// control object, or at negative coordinates, nothing blocks.
bool Tcs_WarUnit::IsBlocked(std::uint8_t kind, std::int32_t x, std::int32_t y) const {
  if (!g_WarCtrl || x < 0 || y < 0) return false;
  const std::uint8_t n = IsFieldCamp() ? 5 : SizeClass;
  return !g_WarCtrl->AreaPassable(n, x / 16, y / 16, static_cast<std::uint8_t>(kind / 10));
}

// Adds to dx and dy instead of setting them. Kind 103 facing 4 has the row entry (0, -4) and is
// drawn 4 pixels higher; a kind without a row, such as 37, or a facing above 7 adds nothing.
void Tcs_WarUnit::SpriteOffset(std::int32_t& dx, std::int32_t& dy) const {
  if (Facing > 7) return;
  for (const OffsetRow& row : kOffsets)
    if (row.kind == TroopKind) {
      dx += row.d[Facing][0];
      dy += row.d[Facing][1];
      return;
    }
}

void Tcs_WarUnit::Update() {
  const std::uint32_t now = Now();
  // 1. Frames.
  if (FrameTime + FrameInterval < now) {
    ++Frame;
    if (Frame < FrameCount) {
      FrameTime = now;
    } else {
      Frame = 0;
      if (ScriptedCycles != 0) {
        // A scripted cycle is used up when the frames wrap, not at each frame step.
        --ScriptedCycles;
        if (ScriptedCycles != 0) {
          FrameTime = now;
        } else {
          // ScriptedCycles has to be 0 by now, or SetAction would return before it restores the
          // pose of the current state.
          SetAction(ActionState);
          ScriptedSound = false;
          FrameTime = now;
        }
      }
    }
  }
  // 2. The move tick: a failure leaves the tick time, so it runs again next time.
  if (MoveTickTime + MoveTickInterval < now) {
    try {
      // The cells are lifted while X and Y still name them, then the unit moves, then the new
      // cells are stamped. A standing unit goes through the same tick, so its cells are renewed as
      // well.
      ClearBlock();
      if (ActionState == 1 || ActionState == 4 || ActionState == 6 || ActionState == 11 || ActionState == 37)
        StepMove();
      StampBlock();
      MoveTickTime = now;
    } catch (const std::exception&) {
    }
  }
  // 3. The timed effect.
  if (TimedOn && TimedStart + 20000 < now) TimedOn = false;
}

void Tcs_WarUnit::DrawBody(std::int32_t viewX, std::int32_t viewY) {
  if (!g_Mainrole || !WorkPic) return;
  const std::int32_t sx = X - viewX, sy = Y - viewY;
  const bool water = TerrainUnder() == 4;
  const int camp = War_KindCamp(KindByte);
  // The draw variant rides on the drawer's mode: 10 (an ambush) draws the body see-through.
  const int variant = DrawVariant >= 10 ? 10 : 0;
  if (IsFieldCamp()) {
    // On water a camp is a sprite that differs by camp. On land it is the encamp picture, and if
    // that was not found, control falls through to the troop drawing below.
    if (water) {
      g_Mainrole->DrawWarUnitToPic(sx + 20, sy - 17, this, camp == 1 ? 230 : 234, 1, Pose, DrawDirection, Frame,
                                   FrameCount, *WorkPic, 1 + variant, 0, 0, 1);
      return;
    }
    const int camp100 = War_Pictures().Encamp;
    if (camp100 >= 0) {
      DrawWindowPicture(camp100, sx - 45, sy - 48, nullptr);
      // The camp makes its own mouse test on the picture's opaque pixels.
      Twb_CachePicDB* cache = CachePicDB();
      if (cache && g_MenuHandler &&
          cache->IsOpaqueAt(camp100, g_MenuHandler->MouseX - (sx - 45), g_MenuHandler->MouseY - (sy - 48), 31))
        MarkUnderMouse(this);
      return;
    }
  }
  if (TroopKind <= 100) {
    if (!water) {
      const bool engine = (TroopKind >= 7 && TroopKind <= 10) || TroopKind == 25 || TroopKind == 36;
      // A land body draws at its size class, but at least at level 1: a unit without a class yet
      // (0, as a short record may send it) has no pictures of level 0 and would not be drawn.
      g_Mainrole->DrawWarUnitToPic(sx, sy, this, SpriteCode, engine ? 1 : std::max<int>(SizeClass, 1), Pose,
                                   DrawDirection, Frame, FrameCount, *WorkPic, variant, 0, 0, 1);
    } else if (War_IsSpecialKind(TroopKind)) {
      // On water the special kinds keep their land sprite, shifted by facing, while the other
      // troops switch to the water sprite of their camp and member.
      std::int32_t dx = 0, dy = 0;
      SpriteOffset(dx, dy);
      g_Mainrole->DrawWarUnitToPic(sx + dx, sy + dy, this, SpriteCode, 1, Pose, DrawDirection, Frame, FrameCount,
                                   *WorkPic, (TroopKind == 15 ? 1 : 0) + variant, 0, 0, 1);
    } else {
      // On water pose 2 gives way to pose 1, and the level is at least 2: class 1 is drawn at 2,
      // class 3 at 3.
      if (Pose == 2) Pose = 1;
      g_Mainrole->DrawWarUnitToPic(sx, sy, this, WaterSpriteCode, std::max<int>(SizeClass, 2), Pose, DrawDirection,
                                   Frame, FrameCount, *WorkPic, variant, 0, 0, 1);
    }
  } else {
    std::int32_t dx = 0, dy = 0;
    SpriteOffset(dx, dy);
    DrawSprite(this, sx + dx, sy + dy, SpriteCode, Pose, DrawDirection, Frame, FrameCount, true, variant != 0);
  }
}

// Draws nothing: the picture is passed with UpObjDraw::None, so the call only tells whether the
// mouse is on it. The shifts place it by structure kind; kind 15, for example, lies 25 pixels left
// of the point and 63 above. Kinds without a branch keep 34.
void Tcs_WarUnit::HoverStructure(std::int32_t viewX, std::int32_t viewY) {
  const int k = EffectKind;
  if (k < 1 || k > 27 || !g_UpObj || !g_MenuHandler || !g_WarRole) return;
  const TWarPictures::UnitPicture& pic = War_Pictures().Units[static_cast<std::size_t>(k - 1)];
  if (pic.Index == CUpObjFile::kNoPicture) return;
  int dy = 34;
  if ((k >= 1 && k <= 5) || k == 11 || k == 12 || k == 15) dy = 63;
  else if (k == 7) dy = 33;
  else if (k == 8) dy = 28;
  else if (k == 9) dy = 50;
  else if (k == 10) dy = 31;
  else if (k == 13 || k == 14) dy = 68;
  else if (k == 16) dy = 70;
  const int dx = k == 5 || k == 15 ? 25 : 23;
  const std::int32_t px = X - viewX - dx, py = Y - viewY - dy;
  const bool hit = g_UpObj->File().DrawPictureAs(UpObjDraw::None, pic.Index, px, py, pic.Rect, g_MenuHandler->MouseX,
                                                 g_MenuHandler->MouseY, 31);
  // A structure answers to the mouse only if it belongs to the same camp as the player's role.
  if (hit && War_KindCamp(KindByte) == War_KindCamp(g_WarRole->Kind)) MarkUnderMouse(this);
}

void Tcs_WarUnit::ActAndDraw(std::int32_t viewX, std::int32_t viewY) {
  // In drawing mode 11 the unit stands for a city structure, which needs the mouse test alone and
  // has no body, sound or effect here.
  if (DrawingMode == 11) {
    War_Guarded([&] { HoverStructure(viewX, viewY); });
    return;
  }
  War_Guarded([&] { DrawBody(viewX, viewY); });
  War_Guarded([&] {
    if (Frame != 1) return;
    // A scripted pose sounds only if PlayPose asked for it. Otherwise the unit is heard on land
    // and silent on water.
    const bool play = ScriptedCycles != 0 ? ScriptedSound : TerrainUnder() != 4;
    if (play) War_PlayAtDistance(War_UnitSoundName(TroopKind, Pose), X, Y);
  });
  War_Guarded([&] { DrawEffect(viewX, viewY); });
  War_Guarded([&] { DrawTimedEffect(viewX, viewY); });
}

// The two overlays run on separate clocks and can show together: one belongs to the tactic state,
// the other to status flag 0. The frame counts go to the drawers by reference; while a count is 0
// the frame stays at 0.
void Tcs_WarUnit::DrawEffect(std::int32_t viewX, std::int32_t viewY) {
  const std::uint32_t now = Now();
  TacticAnim a{};
  if (TacticAnimation(TacticState, a)) {
    if (TacticFrameTime + TacticFrameInterval < now) {
      TacticFrameTime = now;
      ++TacticFrame;
      if (TacticFrame >= TacticFrameCount) TacticFrame = 0;
    }
    War_DrawCharacterSprite(this, X - viewX, Y - viewY + a.dy, a.sprite, a.pose, DrawDirection, TacticFrame,
                            TacticFrameCount, a.flag, 0);
  }
  if (StatusFlags[0]) {
    if (ConfusionFrameTime + 120 < now) {
      ConfusionFrameTime = now;
      ++ConfusionFrame;
      if (ConfusionFrame >= ConfusionFrameCount) ConfusionFrame = 0;
    }
    DrawSprite(this, X - viewX, Y - viewY, 70024, 1, 0, ConfusionFrame, ConfusionFrameCount, false);
  }
}

void Tcs_WarUnit::DrawTimedEffect(std::int32_t viewX, std::int32_t viewY) {
  if (!TimedOn) return;
  const std::uint32_t now = Now();
  if (TimedFrameTime + 100 < now) {
    TimedFrameTime = now;
    ++TimedFrame;
    if (TimedFrame >= TimedFrameCount) TimedFrame = 0;
  }
  War_DrawCharacterSprite(this, X - viewX, Y - viewY, TimedSprite, 3, DrawDirection, TimedFrame, TimedFrameCount,
                          TimedFlag, 0, TimedVariant);
}

void Tcs_WarUnit::DrawBadge(std::int32_t viewX, std::int32_t viewY) {
  // One unit carries the badge, the one whose number equals LeadUnit.
  if (UnitNumber != LeadUnit) return;
  const int camp = War_KindCamp(KindByte), member = KindByte % 10;
  if (camp != 1 && camp != 2) return;
  int family;
  std::uint8_t kind;
  bool any = true;
  // Camp and member choose the picture family; members 1 and 4 take the kind from their post, the
  // others use 5. Camp 2, member 4 with post 3 gives family 3 and kind 1, which is the picture
  // cw031.
  switch (member) {
    case 1: family = camp == 1 ? 1 : 4; kind = BadgeKindByPost(Post, any); break;
    case 2:
    case 3: family = camp == 1 ? 2 : 4; kind = 5; break;
    case 4: family = camp == 1 ? 2 : 3; kind = BadgeKindByPost(Post, any); break;
    case 5: family = camp == 1 ? 2 : 3; kind = 5; break;
    default: return;
  }
  if (!any) return;
  const std::uint32_t now = Now();
  if (BadgeFrameTime + BadgeFrameInterval < now) {
    BadgeFrameTime = now;
    // The badge picture is a strip of four cells, each 70 pixels wide, shown in turn.
    BadgeCell = static_cast<std::uint8_t>((BadgeCell + 1) % 4);
  }
  const int id = War_Pictures().Badges[static_cast<std::size_t>(family - 1)][kind];
  const TRect src = Rect(BadgeCell * 70, 0, BadgeCell * 70 + 70, 50);
  DrawWindowPicture(id, X - viewX - 27, Y - viewY - 78, &src);
}

void Tcs_WarUnit::DrawInfo(std::int32_t viewX, std::int32_t viewY) {
  if (TroopCount == 0) return;
  // The count is drawn 20 pixels below the name, in digit family 1 for camp 1 and 4 for the
  // others. The name's width is counted in bytes at 8 pixels each, so a name of 6 bytes gets 48.
  War_DrawNumber(X - viewX - 25, Y - viewY + 22, TroopCount, War_KindCamp(KindByte) == 1 ? 1 : 4);
  Twb_Chinese* text = Chinese();
  if (text && WorkPic && !Name.empty())
    text->TextOutSmallToPic(X - viewX - 25, Y - viewY + 2, 2, Ensign_PaletteColor(49), 0,
                            8 * static_cast<int>(Name.size()), 19, Name, *WorkPic, true);
}

void Tcs_WarUnit::DrawNumberOverlay(std::int32_t viewX, std::int32_t viewY) {
  // Time runs in steps of 20 ms. The number rises 20 pixels in 20 steps, hops up 6 more by step 26
  // and is back by step 32: step 23 gives r = 20, b = 3, and step 30 gives b = 2. Then it rests
  // until DrawOverlay ends it.
  const int n = static_cast<int>((Now() - NumberStart) / 20);
  int r, b = 0;
  if (n <= 20) {
    r = n;
  } else {
    r = 20;
    if (n - 20 <= 6)
      b = n - 20;
    else if (n <= 32)
      b = 32 - n;
  }
  const int digits = static_cast<int>(NumberPictures.size());
  for (int i = 0; i < digits; ++i) {
    // Starts the row left of the unit's point by a share of the digit count: three digits give 1 -
    // 13 = -12. Below, the row slants down to the right until step 26, slants up until step 32,
    // and is level after that.
    int x = X - viewX + 1 - (9 * digits / 2) + 12 * i;
    int y = Y - viewY - 30 - r - b;
    if (n <= 26)
      y += 2 * i;
    else if (n <= 32)
      y -= 2 * i;
    DrawWindowPicture(NumberPictures[static_cast<std::size_t>(i)], x, y, nullptr);
  }
}

// The flag stands at the march target, not at the unit, so RallyX and RallyY must be set before it
// is shown, as SendMarch does. Blocks above class 2 get a larger shift. The unit's number is drawn
// beside the flag.
void Tcs_WarUnit::DrawRallyFlag(std::int32_t viewX, std::int32_t viewY) {
  const std::uint32_t now = Now();
  if (RallyFrameTime + 180 < now) {
    RallyFrameTime = now;
    ++RallyFrame;
    if (RallyFrame > RallyFrameCount) RallyFrame = 0;
  }
  const bool big = SizeClass > 2;
  const std::int32_t ax = RallyX - viewX + (big ? 12 : 4), ay = RallyY - viewY + (big ? 29 : 22);
  DrawWindowPicture(NumberPicture, ax + 10, ay - 75, nullptr);
  DrawSprite(this, ax, ay - 52, RallySprite, 1, 0, RallyFrame, RallyFrameCount, false);
}

void Tcs_WarUnit::DrawAnimations(std::int32_t viewX, std::int32_t viewY) {
  const std::uint32_t now = Now();
  for (std::size_t i = 0; i < Animations.Records.size(); ++i) {
    Rcs_AnmOne& r = Animations.Records[i];
    if (!r.Active) continue;
    War_Guarded([&] {
      // An animation in pose 2 turns with the unit; the others keep the direction they were added
      // with.
      if (r.Pose == 2) r.Direction = DrawDirection;
      War_DrawAnimationRecord(this, r, r.X - viewX, r.Y - viewY, 0);
      if (r.Frame == 1 && !r.SoundName.empty() && g_GameSets) g_GameSets->PlaySound(r.SoundName);
    });
    // Stands outside the guard, so a record whose drawing fails still ages and frees its place.
    // Step never shortens Records, which keeps this loop's indices and the reference valid.
    Animations.Step(i, now);
  }
}

void Tcs_WarUnit::DrawMarker(std::int32_t viewX, std::int32_t viewY, int pictureId, bool animated) {
  War_DrawMarkerCell(X - viewX - 35, Y - viewY - 14, pictureId, Frame, animated);
}

void Tcs_WarUnit::DrawOverlay(std::int32_t viewX, std::int32_t viewY) {
  War_Guarded([&] { DrawBadge(viewX, viewY); });
  War_Guarded([&] {
    if (g_WarCtrl && g_WarCtrl->UnitLabels) DrawInfo(viewX, viewY);
  });
  War_Guarded([&] {
    if (!NumberShowing) return;
    DrawNumberOverlay(viewX, viewY);
    if (NumberStart + 2000 < Now()) {
      // The flag is cleared, then SetAction brings back the pose of the current state, which
      // ShowDamage had replaced with pose 5.
      NumberShowing = false;
      SetAction(ActionState);
    }
  });
  War_Guarded([&] {
    if (RallyShowing) DrawRallyFlag(viewX, viewY);
  });
  War_Guarded([&] { DrawAnimations(viewX, viewY); });
}

void Tcs_WarUnit::ClickLeft() {
  // Only units of players open a talk. If neither the unit nor the player manager supplies a name,
  // the click ends without changing the talk bar.
  if (!War_KindIsPlayer(KindByte)) return;
  // A private talk with the unit's commander: the unit's name, else the player's of the owner id.
  std::string name = Name;
  if (name.empty() && g_PlayerManager)
    if (const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(OwnerId)))
      name = player->GetName();
  if (name.empty()) return;
  if (g_TalkBar) {
    g_TalkBar->WhisperTarget = static_cast<std::int32_t>(OwnerId);
    g_TalkBar->Channel = 3;
  }
  // The H after \xB6 is the second byte of a character: it is no hex digit, so the escape ends
  // before it.
  static constexpr char kTalkingTo[] = "\xA5\xE6\xBD\xCD\xB9\xEF\xB6H\xAC\xB0<";  // 交談對象為<
  if (g_STalkForm2) g_STalkForm2->AddPlainLine(kTalkingTo + name + ">");
  if (g_MenuHandler && g_TalkBar && g_TalkBar->Editor) g_MenuHandler->SetFocus(g_TalkBar->Editor, true);
}

void Tcs_WarUnit::ClickRight() {
  if (!g_WarRole) return;
  const std::uint8_t command = g_WarRole->GetCommand();
  // Commands 1 and 2 turn into an attack when another's unit is clicked; other commands stay as
  // chosen. The change has to come before ExecuteCommand, which carries out the current command.
  if (command == 1 || command == 2) g_WarRole->CommandAttack();
  if (g_WarCtrl) g_WarCtrl->ExecuteCommand();
}

// ---- Tcs_SelfWarUnit ----

Tcs_SelfWarUnit::Tcs_SelfWarUnit(std::uint8_t kind, std::uint32_t ownerId, std::uint8_t unitNumber)
    : Tcs_WarUnit(kind, ownerId, unitNumber) {}

void Tcs_SelfWarUnit::ActAndDraw(std::int32_t viewX, std::int32_t viewY) {
  // An own unit without men is not drawn at all, and so it is not offered to the mouse either.
  if (TroopCount == 0) return;
  const bool selected = g_WarRole && g_WarRole->Selected() == this;
  War_Guarded([&] {
    // The marker is painted before the body and therefore lies under it; it is animated only for
    // the selected unit.
    DrawMarker(viewX, viewY, selected ? War_Pictures().Marker012 : War_Pictures().Chen05, selected);
  });
  Tcs_WarUnit::ActAndDraw(viewX, viewY);
  War_Guarded([&] {
    if (g_WarCtrl && g_WarCtrl->DayOrNight == 1 && g_AreaLightHandle)
      // Light kind 6, variant 0 (kind 0 with variant 6 would light nothing).
      g_AreaLightHandle->DrawLight(X - viewX + 5, Y - viewY + 8, 6, 0);
  });
}

void Tcs_SelfWarUnit::ClickLeft() {
  if (g_WarRole) g_WarRole->SelectUnit(UnitNumber, true);
}

// Unlike the base class, this leaves the current command as it is, so a right click on an own unit
// does not become an attack.
void Tcs_SelfWarUnit::ClickRight() {
  if (g_WarCtrl) g_WarCtrl->ExecuteCommand();
}

void Tcs_SelfWarUnit::SendMarch() {
  std::int32_t vx = 0, vy = 0;
  War_ViewOrigin(vx, vy);
  const int mx = g_MenuHandler ? g_MenuHandler->MouseX : 0, my = g_MenuHandler ? g_MenuHandler->MouseY : 0;
  // The target is the mouse point in map pixels, rounded down to a cell corner: view 1000 and
  // mouse 333 give 1333, cell 83 and finally 1328. The server and the rally flag get the same
  // point.
  const std::int32_t tx = (vx + mx) / 16 * 16, ty = (vy + my) / 16 * 16;
  TNetMessage(101, 4, 1).Byte(MarchMode).Byte(UnitNumber).Word(tx).Word(ty).Send();
  War_TalkLine(War_Text(WarTable::B, 150), UnitNumber);
  RallyX = tx;
  RallyY = ty;
  // The flag appears as soon as the order is sent, without waiting for an answer; SetAction hides
  // it when the unit's pose becomes 2 or 3.
  ShowRallyFlag();
}

int Tcs_SelfWarUnit::MarchCursor() const {
  switch (MarchMode) {
    case 1: return 57;
    case 2: return 54;
    case 3: return 58;
    default: return 0;
  }
}

}  // namespace qel
