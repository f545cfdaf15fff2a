#include "shell/scene_ctrl.h"

#include <exception>

#include "common/math_util.h"
#include "common/game_clock.h"
#include "events/event_manager.h"
#include "gamebase/game_calendar.h"
#include "gamebase/npc_tables.h"
#include "media/custom_dx_draw.h"
#include "media/mmx.h"
#include "media/plain_pic.h"
#include "minigames/betting_form.h"
#include "minigames/small_game_ctrl.h"
#include "nation/country_form.h"
#include "nation/nation_tables.h"
#include "net/commute.h"
#include "panels/short_form.h"
#include "pets/sr_forms.h"
#include "render/grd_spell.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/up_obj.h"
#include "render/youki_manager.h"
#include "shell/map_ctrl.h"
#include "shell/screenshot.h"
#include "shell/timed_states.h"
#include "shell/weather_ctrl.h"
#include "ui/cursor.h"
#include "ui/prompt_line.h"
#include "world/festival_maps.h"
#include "world/gate_way_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/suite.h"
#include "war/war_ctrl.h"
#include "world/work_obj.h"
#include "world/world_stage.h"

namespace qel {

Tcs_SceneCtrl* g_SceneCtrl = nullptr;

namespace {

// The realm rule that opens the city maps to fights between players; the steed skill of night sight.
constexpr std::size_t kRealmPlayerFights = 5;
constexpr int kNightSightSkill = 17;

template <std::size_t N>
bool InAny(int v, const int (&ranges)[N][2]) {
  for (const auto& r : ranges)
    if (Math_InRange(v, r[0], r[1])) return true;
  return false;
}

std::uint8_t SceneOfCity46(int s, std::uint8_t keep) {
  static constexpr int kType0[][2] = {{8, 8},   {18, 19}, {25, 26}, {29, 36}, {38, 39}, {47, 51}, {67, 71},
                                      {73, 77}, {88, 89}, {98, 99}};
  static constexpr int kType11[][2] = {{12, 14}, {20, 20}, {22, 24}, {28, 28}, {43, 44}, {93, 97}};
  static constexpr int kType2[][2] = {{21, 21}, {40, 40}, {46, 46}};
  static constexpr int kKeep[][2] = {{0, 0}, {3, 7}, {10, 10}, {17, 17}, {81, 81}, {87, 87}};
  if (InAny(s, kType0)) return 0;
  if (InAny(s, kType11)) return 11;
  if (InAny(s, kType2)) return 2;
  if (s == 37) return 13;
  if (s == 52 || s == 53) return 10;
  if (InAny(s, kKeep)) return keep;
  return 1;
}

std::uint8_t SceneOfCity(int s, std::uint8_t keep) {
  static constexpr int kType1[][2] = {{0, 0}, {7, 7}, {21, 21}, {38, 40}, {48, 50}, {74, 99}};
  static constexpr int kType2[][2] = {{1, 6}, {8, 20}, {24, 24}, {31, 37}, {41, 47}, {61, 71}};
  static constexpr int kType8[][2] = {{22, 23}, {72, 73}};
  if (InAny(s, kType1)) return 1;
  if (InAny(s, kType2)) return 2;
  if (InAny(s, kType8)) return 8;
  if (Math_InRange(s, 25, 30)) return 6;
  if (Math_InRange(s, 51, 60)) return 11;
  return keep;
}

// Daylight tables: for each season (months 1, 2, 12 / 3..5, 9..11 / 6..8) and double-hour 1..12 the
// eight quarters.
using QuarterRow = std::array<std::uint8_t, 8>;
constexpr QuarterRow k30{30, 30, 30, 30, 30, 30, 30, 30};
constexpr QuarterRow k68{68, 68, 68, 68, 68, 68, 68, 68};
constexpr std::array<std::array<QuarterRow, 12>, 3> kDaylight{{
    {{k30, k30, k30, {32, 34, 36, 38, 40, 44, 48, 50}, {52, 54, 56, 58, 60, 62, 64, 66}, k68,
      {68, 68, 68, 70, 72, 74, 76, 78}, {78, 76, 74, 72, 70, 68, 68, 68}, {66, 64, 62, 60, 58, 56, 54, 52},
      {50, 48, 44, 40, 38, 36, 34, 32}, k30, k30}},
    {{k30, k30, {20, 20, 20, 20, 32, 36, 40, 44}, {40, 44, 48, 50, 52, 54, 56, 58}, {60, 62, 64, 66, 68, 68, 68, 68},
      k68, {68, 68, 70, 72, 74, 76, 78, 80}, {80, 78, 76, 74, 72, 70, 68, 68}, {68, 68, 68, 68, 66, 64, 62, 60},
      {58, 56, 54, 52, 50, 48, 44, 40}, {38, 36, 34, 32, 30, 30, 30, 30}, k30}},
    {{k30, k30, {32, 34, 36, 38, 40, 44, 48, 50}, {52, 54, 56, 58, 60, 62, 64, 66}, k68, k68,
      {68, 70, 72, 74, 76, 78, 80, 80}, {80, 80, 78, 76, 74, 72, 70, 68}, k68, {66, 64, 62, 60, 58, 56, 54, 52},
      {50, 48, 44, 40, 38, 36, 34, 32}, k30}},
}};
constexpr std::array<QuarterRow, 12> kWeatherDaylight{{{24, 23, 22, 21, 20, 21, 22, 23},
                                                       {24, 25, 26, 27, 28, 29, 30, 31},
                                                       {32, 33, 34, 36, 38, 40, 41, 43},
                                                       {44, 46, 48, 50, 52, 54, 56, 58},
                                                       {60, 61, 62, 63, 64, 65, 66, 67},
                                                       {68, 69, 70, 71, 72, 73, 74, 75},
                                                       {76, 77, 78, 79, 80, 79, 78, 77},
                                                       {76, 75, 74, 73, 72, 71, 70, 69},
                                                       {68, 67, 66, 65, 64, 63, 62, 61},
                                                       {60, 58, 56, 54, 52, 50, 48, 46},
                                                       {44, 43, 41, 40, 39, 38, 36, 35},
                                                       {32, 31, 30, 29, 28, 27, 26, 25}}};

int Season(int month) {
  if (month == 1 || month == 2 || month == 12) return 0;
  if (Math_InRange(month, 6, 8)) return 2;
  return 1;
}

}  // namespace

void Tcs_SceneCtrl::Reset() {
  LightLevel = 64;
  SceneType = 0;
  Ambient = 0;
  DrawsGroundLayer = true;
  MouseWalk = false;
  PendingVariantFlag = {};
  NightFloor = 20;
}

void Tcs_SceneCtrl::SetSceneFromMap(std::int32_t a) {
  sceneMap_ = a;
  const int c = a / 100, s = a % 100;
  std::uint8_t t = SceneType;
  if (World_IsFestivalMap(a)) {
    t = 12;
  } else if (c == 0) {
    t = 0;
  } else if (c == 45) {
    t = Math_InRange(a, 4512, 4519) ? 4 : 3;
  } else if (c == 46) {
    t = SceneOfCity46(s, t);
  } else if (c == 47) {
    if (Math_InRange(s, 17, 34) || Math_InRange(s, 36, 39)) t = 2;
  } else if (c == 48 || c == 54) {
    t = 10;
  } else if (c == 49) {
    t = 11;
  } else if (c == 50) {
    t = 13;
  } else if (c == 51) {
    t = s == 5 ? 2 : s >= 50 ? 0 : 1;
  } else if (c == 53) {
    if (a % 10 <= 4) t = 2;
  } else {
    t = SceneOfCity(s, t);
  }
  SceneType = t;
  if (Math_InRange(c, 1, 44)) {
    static constexpr int kBare[][2] = {{1, 6}, {8, 21}, {24, 24}, {30, 37}, {41, 47}};
    DrawsGroundLayer = !InAny(s, kBare);
  } else {
    DrawsGroundLayer = c != 46;
  }
}

std::int32_t Tcs_SceneCtrl::RuleMap() const { return g_MapCtrl ? g_MapCtrl->MapNumber : sceneMap_; }

bool Tcs_SceneCtrl::CanAttackPlayers() const {
  const int m = g_Role ? g_Role->MapNo : RuleMap();
  const int a = RuleMap(), c = a / 100, s = a % 100;
  bool flag = false;
  if (Map_AttributeEntry(m, 8, flag)) return flag;
  static constexpr int kNever[][2] = {{1451, 1454}, {1751, 1755}, {2451, 2455}, {3051, 3055}, {3251, 3259},
                                      {4501, 4502}, {4507, 4519}, {5001, 5077}, {5079, 5149}, {5200, 5249},
                                      {5255, 5299}, {5500, 5599}};
  static constexpr int kAlways[][2] = {{5078, 5078}, {5150, 5199}, {5300, 5399}};
  if (InAny(m, kNever)) return false;
  if (InAny(m, kAlways)) return true;
  if (SceneType == 0 || SceneType == 3 || SceneType == 11) return true;
  if (Math_InRange(c, 1, 43) && s == 32) return false;
  static constexpr int kOpen[][2] = {{2646, 2647}, {3700, 3700}, {3800, 3800}, {3900, 3900}, {4000, 4000},
                                     {4100, 4100}, {4200, 4200}, {4400, 4499}, {4601, 4601}, {4640, 4640},
                                     {4658, 4659}, {4661, 4662}, {4667, 4671}, {4673, 4680}, {4688, 4689},
                                     {4691, 4691}, {4693, 4697}, {4725, 4725}, {4900, 4909}};
  if (InAny(a, kOpen)) return true;
  // The other maps of these cities are open, but their halls and barracks (and scene type 8) follow
  // the last rule.
  if ((Math_InRange(a, 100, 1399) || Math_InRange(a, 3300, 4399)) && SceneType != 8 &&
      !(Math_InRange(s, 33, 37) || Math_InRange(s, 65, 69)))
    return true;
  // Switch 5 of the realm's rules opens every city map to fights between players.
  return Math_InRange(c, 1, 44) && (s == 40 || s == 49 || CityActivityFlags[kRealmPlayerFights] == 1);
}

bool Tcs_SceneCtrl::CanAttackNpcs() const {
  const int a = RuleMap(), c = a / 100, s = a % 100;
  bool flag = false;
  if (Map_AttributeEntry(a, 12, flag)) return flag;
  static constexpr int kFirst[][2] = {{4640, 4640}, {5255, 5299}, {5500, 5599}};
  if (InAny(a, kFirst)) return true;
  if (SceneType == 0 || SceneType == 3 || SceneType == 4 || SceneType == 11 || SceneType == 13) return true;
  static constexpr int kOpen[][2] = {
      {1544, 1544}, {1642, 1642}, {2018, 2018}, {2142, 2142}, {2220, 2220}, {2242, 2242}, {2621, 2621},
      {2646, 2647}, {4400, 4499}, {4601, 4601}, {4608, 4608}, {4612, 4614}, {4616, 4616}, {4621, 4621},
      {4629, 4629}, {4631, 4631}, {4633, 4636}, {4638, 4639}, {4642, 4644}, {4646, 4646}, {4658, 4666},
      {4673, 4680}, {4682, 4684}, {4686, 4686}, {4688, 4697}, {4706, 4706}, {4724, 4725}, {4727, 4727},
      {4729, 4729}, {4737, 4737}, {4749, 4749}, {4900, 4999}, {5050, 5099}, {5150, 5249}, {5300, 5399}};
  static constexpr int kClosed[][2] = {{5000, 5049}, {5100, 5149}};
  if (InAny(a, kOpen)) return true;
  if (InAny(a, kClosed)) return false;
  if ((Math_InRange(a, 100, 1399) || Math_InRange(a, 3300, 4399)) && SceneType != 8) return true;
  return Math_InRange(c, 1, 44) && (s == 40 || s == 49);
}

std::int32_t Tcs_SceneCtrl::DaylightLevel(int month, int hour, int quarter) {
  if (month < 1 || month > 12 || hour < 1 || hour > 12 || quarter < 1 || quarter > 8) return 0;
  return kDaylight[static_cast<std::size_t>(Season(month))][static_cast<std::size_t>(hour - 1)]
                  [static_cast<std::size_t>(quarter - 1)];
}

std::int32_t Tcs_SceneCtrl::WeatherDaylightLevel(int hour, int quarter) {
  if (hour < 1 || hour > 12 || quarter < 1 || quarter > 8) return 0;
  return kWeatherDaylight[static_cast<std::size_t>(hour - 1)][static_cast<std::size_t>(quarter - 1)];
}

void Tcs_SceneCtrl::UpdateDarkness() {
  std::int32_t level = DaylightLevel(g_GameCalendar.Month, g_GameCalendar.DoubleHour, g_GameCalendar.Quarter);
  if (SceneType == 1 && level < 35) level = 35;
  LightLevel = level;
  if (g_WeatherCtrl) g_WeatherCtrl->BaseLight = level;
}

void Tcs_SceneCtrl::UpdateWeatherLight() {
  LightLevel = WeatherDaylightLevel(g_GameCalendar.DoubleHour, g_GameCalendar.Quarter);
  if (g_WeatherCtrl) g_WeatherCtrl->BaseLight = LightLevel;
}

void Tcs_SceneCtrl::ApplySubSceneLight() {
  const int a = RuleMap(), c = a / 100;
  const int b = c == 11 ? 1 : c == 49 ? a % 10 + 1 : a % 100 - 50;
  std::int32_t level = 20;
  if (Math_InRange(b, 1, 2)) {
    level = 37;
  } else if (Math_InRange(b, 3, 4)) {
    level = 35;
  } else if (Math_InRange(b, 5, 6)) {
    level = 30;
  } else if (b == 7) {
    level = 25;
  } else if (b == 8) {
    level = 23;
  } else if (b == 9) {
    level = 21;
  }
  ApplyLight(level);
}

void Tcs_SceneCtrl::SetNightFloor(std::uint8_t steedLevel) {
  NightFloor = 5 * steedLevel + 10;
  ApplyLight(NightFloor);
}

void Tcs_SceneCtrl::FlashLight(std::int32_t level) {
  SavedLightLevel = LightLevel;
  LightLevel = level;
  FlashPending = true;
}

void Tcs_SceneCtrl::ApplyLight(std::int32_t level) {
  try {
    // Riding a war steed whose night sight (skill 17) is on keeps the light from falling below
    // the floor.
    const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    const bool onSteed = own && (own->RideKind != 0 || (g_Role && g_Role->Riding == 3));
    if (onSteed && g_Role && g_Role->Steed.SkillActive(kNightSightSkill) && level < NightFloor) level = NightFloor;
    if (level < 0) level = 30;
    AppliedLight = level;
    if (LightMapPic && LightMapPic->Pixels())
      Mmx_FillScreenRows(LightMapPic->Pixels(), static_cast<std::uint16_t>(level), 600);
  } catch (const std::exception&) {
  }
}

void Tcs_SceneCtrl::ApplyCurrentLight() {
  if (LightLevel < 0) LightLevel = 30;
  ApplyLight(LightLevel);
}

void Tcs_SceneCtrl::Tick() {
  if (g_SmallGameCtrl) g_SmallGameCtrl->DropRetired();
  switch (SceneType) {
    case kSceneMiniGame:
      if (g_SmallGameCtrl) g_SmallGameCtrl->Update();
      break;
    case kSceneWindowMoves:
      // The mini-game controller and the betting table step themselves.
      break;
    case kSceneWar:
      if (g_MapCtrl) g_MapCtrl->UpdateWarMap();
      break;
    default:
      if (g_MapCtrl) g_MapCtrl->UpdateMap();
      // The interior scenes step their work sites.
      if ((SceneType == kSceneInterior || SceneType == 8 || SceneType == 12) && g_WorkObjManager)
        g_WorkObjManager->UpdateInterior();
      break;
  }
  // The world model's frame steps, then the weather particles.
  World_Tick();
  // The shortcut pictures follow a change of the own skills or commands.
  if (g_ShortForm) g_ShortForm->ServeShortcutRefresh();
  if (g_YoukiManager) g_YoukiManager->Tick();
}

void Tcs_SceneCtrl::Draw() {
  const int own = g_Role ? g_Role->MapNo : RuleMap();
  // The own general's light (its effect 8) and the own light state the server grants show the
  // scene in full light; an event's darkening shows it at 39 while it runs. A flash waits for the
  // next frame then.
  bool keepFlash = false;
  if (g_Role && (g_Role->HasFollowerEffect(8) || g_Role->LightValue != 0 || g_Role->SteedLight != 0)) {
    ApplyLight(64);
    keepFlash = true;
  } else if (g_WeatherCtrl && g_WeatherCtrl->EventWeather && g_WeatherCtrl->EventDarkening) {
    ApplyLight(39);
    keepFlash = true;
  } else if (Math_InRange(own, 4667, 4671) || Math_InRange(own, 5012, 5014) ||
             Math_InRange(own, 5055, 5059)) {
    ApplyLight(64);
  } else if (own == 4698 || own == 5003) {
    ApplyLight(30);
  } else if (own == 5010) {
    ApplyLight(50);
  } else {
    switch (SceneType) {
      case 2:
      case 5:
      case 6:
      case 7:
      case 12: ApplyLight(64); break;
      case 10: ApplyLight(WarLight); break;
      case 11: ApplySubSceneLight(); break;
      default: ApplyCurrentLight(); break;
    }
  }
  if (FlashPending && !keepFlash) {
    LightLevel = SavedLightLevel;
    FlashPending = false;
  }
  switch (SceneType) {
    case kSceneMiniGame:
      if (g_SmallGameCtrl) g_SmallGameCtrl->Draw();
      break;
    case kSceneWindowMoves:
      // The dice table's background stands in place of the map.
      if (g_BettingForm) g_BettingForm->DrawBackground();
      break;
    case kSceneWar:
      if (g_MapCtrl) g_MapCtrl->DrawWarMap();
      break;
    default: {
      // The map's gateways (the exit under the mouse, the own character on an exit) before the
      // map, after it on scene types 3 and 4. They run in the drawn frame, after its hover reset,
      // so the exit they mark stays the object under the mouse for its name and the input.
      const bool gatewaysLast = SceneType == 3 || SceneType == 4;
      if (!gatewaysLast && g_GateWayManager) g_GateWayManager->Update();
      if (g_MapCtrl) g_MapCtrl->DrawMap();
      if (gatewaysLast && g_GateWayManager) g_GateWayManager->Update();
      break;
    }
  }
  // Over every kind of scene: the label of what lies under the mouse, then the running special
  // skill (it ends on time and writes the insight figures over its target) and the boxes' step.
  World_DrawHoverTexts();
  SpecialSkill_Tick();
  World_SceneDrawn();
}

void Tcs_SceneCtrl::LeftButtonDown(int buttons, int x, int y) {
  MouseWalk = false;
  // A press during the own strike does nothing: the strike ends when the server stops the own
  // character (its fight is over or broken off), when a one-off motion plays out, or by a walk
  // ordered some other way (a click on a map object, the walking keys).
  if (g_Role && g_Role->MoverAction == 2) return;
  // A press on open ground forgets a mount waiting for the end of the walk toward the pet or the
  // war steed.
  if (g_Role) g_Role->RidePetOnArrival = g_Role->RideSteedOnArrival = 0;
  // A press while the rider's saddlebag page is open does nothing.
  const Tcs_Man* rider = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (rider && rider->RideKind != 0 && SRForms_PageShown(5)) return;
  if (SceneType == kSceneMiniGame) {
    if (g_SmallGameCtrl) g_SmallGameCtrl->DoLeftButtonDown(buttons, x, y);
    return;
  }
  if (SceneType == kSceneWar) {
    // A left press on open war-map ground lets the selected unit go.
    if (g_WarCtrl) g_WarCtrl->ClearSelection();
    return;
  }
  if (SceneType == kSceneWindowMoves) return;
  // While the command panel waits for a target, a press on open ground arms its pick again.
  if (g_CountryForm && g_CountryForm->WaitsForTarget()) g_CountryForm->StartPick();
  // A character that may not move (dead, cursed, held by an event or a meal) stays.
  if (g_Role && !g_Role->CanMove()) return;
  if (g_MapCtrl && g_MapCtrl->InPanelStrip(x, y)) return;
  if (!g_OwnMover) return;
  // With the war steed's attack armed the attack cursor's press belongs to the steed. The input
  // routing's press step has already ended a running steed command on a press over no map object,
  // so this holds for an armed attack with no command under way yet, and the rider stays put.
  if (g_Role && g_Cursor && (g_Cursor->Shape == 97 || g_Cursor->Shape == 99) && g_Role->HasWarSteed() &&
      g_Role->Riding == 3 && g_Role->SteedTarget.Target != nullptr)
    return;
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) {
    // A press on open ground ends a follow: the own figure and its general walk at the own speed
    // again. The world model walks the own character and reports the path to the server.
    if (g_Role) {
      if (g_Role->FollowedMan > 0) {
        g_OwnMover->SetSpeed(g_Role->Speed);
        if (own->General)
          if (CRole* general = own->General->Mover()) general->SetSpeed(g_Role->Speed);
      }
      g_Role->FollowedMan = -1;
    }
    g_ManManager->WalkTo(x, y, false);
    // No mark of the men names the own character as the one to follow, so none is cleared here.
    // Walking off ends the work and the own activity. The work is stopped only while the own man
    // works: the stop of a work kind sends its request to the server (the stop of the craft, the
    // city inquiry) or tells the automatic work that the player stopped, and an idle man's every
    // step on open ground would send those requests, or halt the porter between its steps.
    if (own->IsWorking) {
      Work_Stop(own->WorkKind);
      own->SetWorking(false);
    }
    if (g_ManOwn) {
      if (g_ManOwn->ActivityMode > 10)
        g_ManOwn->ActivityMode = 0;
      else if (g_ManOwn->ActivityMode >= 1 && g_ManOwn->ActivityMode <= 9)
        g_ManOwn->StopActivity(0);
    }
  } else {
    // No server has placed the own character (a map entered by the developer setting): the own
    // mover walks there by itself.
    const MapViewPoint o = MapView_Origin();
    g_OwnMover->WalkTo({x + o.x, y + o.y}, false);
  }
  if (g_Cursor && g_Cursor->Shape == 0) {
    MouseWalk = true;
    if (g_Role) g_Role->StartHoldWalk();
  }
}

void Tcs_SceneCtrl::RightButtonDown(int buttons, int x, int y) {
  if (SceneType == kSceneMiniGame) {
    if (g_SmallGameCtrl) g_SmallGameCtrl->DoRightButtonDown(buttons, x, y);
    return;
  }
  if (SceneType == kSceneWar) {
    // A right press on open war-map ground carries out the selected unit's pending command.
    if (g_WarCtrl) g_WarCtrl->ExecuteCommand();
    return;
  }
  if (SceneType == kSceneInterior || SceneType == kSceneWindowMoves) return;
  // A right press on the ground switches between walking and the attack cursor.
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!own || !g_Cursor) return;
  if (g_Cursor->Shape == 2 || g_Cursor->Shape == 99 || own->IsWorking) g_Cursor->SetShape(0);
  else if (g_Role) g_Role->PickAttackCursor();
}

void Tcs_SceneCtrl::LeftButtonUp(int buttons, int x, int y) {
  if (SceneType == kSceneMiniGame) {
    if (g_SmallGameCtrl) g_SmallGameCtrl->DoLeftButtonUp(buttons, x, y);
    return;
  }
  if (SceneType == kSceneWindowMoves || SceneType == kSceneWar) return;
  CancelMouseWalk();
}

void Tcs_SceneCtrl::RightButtonUp(int buttons, int x, int y) {
  if (SceneType == kSceneMiniGame && g_SmallGameCtrl) g_SmallGameCtrl->DoRightButtonUp(buttons, x, y);
}
void Tcs_SceneCtrl::MouseMove(int buttons, int x, int y) {
  if (SceneType == kSceneMiniGame && g_SmallGameCtrl) g_SmallGameCtrl->DoMouseMove(buttons, x, y);
}
void Tcs_SceneCtrl::Click() {
  if (SceneType == kSceneMiniGame && g_SmallGameCtrl) g_SmallGameCtrl->DoClick();
}
void Tcs_SceneCtrl::DoubleClick() {
  if (SceneType == kSceneMiniGame && g_SmallGameCtrl) g_SmallGameCtrl->DoDblClick();
}

void Tcs_SceneCtrl::CancelMouseWalk() {
  MouseWalk = false;
  if (g_Role) g_Role->ClearTarget();
}

void Tcs_SceneCtrl::SetMapVariant(int layer, int variant, int mode) {
  auto apply = [](int l, int v) { Map_ApplyVariant(l, v); };
  if (mode == 0) {
    apply(layer, variant);
  } else if (mode == 1 && (layer == 1 || layer == 2)) {
    PendingVariantFlag[static_cast<std::size_t>(layer)] = true;
    PendingVariant[static_cast<std::size_t>(layer)] = static_cast<std::uint8_t>(variant);
  } else if (mode == 3) {
    for (int l = 1; l <= 2; ++l)
      if (PendingVariantFlag[static_cast<std::size_t>(l)]) apply(l, PendingVariant[static_cast<std::size_t>(l)]);
    PendingVariantFlag = {};
  }
}

bool Tcs_SceneCtrl::HasPendingVariant(int layer) const {
  return (layer == 1 || layer == 2) && PendingVariantFlag[static_cast<std::size_t>(layer)];
}

void Tcs_SceneCtrl::SaveScreenshot() {
  if (!g_DXDraw) return;
  const ScreenshotResult shot = Screenshot_Save(g_DXDraw->Surface(), g_Commute ? g_Commute->ServerAddress() : std::string());
  if (shot.name.empty()) return;
  if (shot.written) {
    // 抓圖存於玩家資料夾：
    PromptLine_Show("\xA7\xEC\xB9\xCF\xA6\x73\xA9\xF3\xAA\xB1\xAE\x61\xB8\xEA\xAE\xC6\xA7\xA8\xA1\x47" + shot.name);
  } else {
    // 抓圖無法存於玩家資料夾：
    PromptLine_Show("\xA7\xEC\xB9\xCF\xB5\x4C\xAA\x6B\xA6\x73\xA9\xF3\xAA\xB1\xAE\x61\xB8\xEA\xAE\xC6\xA7\xA8\xA1\x47" +
                    shot.name);
  }
}

}  // namespace qel
