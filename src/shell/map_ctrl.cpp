#include "shell/map_ctrl.h"

#include <array>
#include <cstdio>
#include <exception>
#include <string_view>

#include "common/checked.h"
#include "common/game_random.h"
#include "common/math_util.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "events/show_war_talk.h"
#include "gamebase/city_names.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "maps/maze_client.h"
#include "minigames/work_obj_sts_form.h"
#include "net/msg_sender.h"
#include "panels/main_ctrl_handle.h"
#include "render/map_load.h"
#include "render/map_view.h"
#include "render/youki_manager.h"
#include "shell/scene_ctrl.h"
#include "shell/stage_ctrl.h"
#include "shell/weather_ctrl.h"
#include "ui/menu_handler.h"
#include "war/war_city_objects.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "world/fresh_manager.h"
#include "world/ground_item.h"
#include "world/loiter_npc_manager.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

bool g_MazeMap = false;
Tcs_MapCtrl* g_MapCtrl = nullptr;

namespace {

// The well-known entries of the new character's events (ids 1200049 and 310000).
constexpr int kNewCharEntryEvent = 51;
constexpr int kNewCharSceneEvent = 6;

constexpr std::array<std::string_view, 10> kMazeFloorNames = {
    "\xB0" "g\xAE" "c\xB2\xC4\xA4\x40\xBC" "h",  // 迷宮第一層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4" "G\xBC" "h",  // 迷宮第二層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4" "T\xBC" "h",  // 迷宮第三層
    "\xB0" "g\xAE" "c\xB2\xC4\xA5\x7C\xBC" "h",  // 迷宮第四層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4\xAD\xBC" "h",  // 迷宮第五層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4\xBB\xBC" "h",  // 迷宮第六層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4" "C\xBC" "h",  // 迷宮第七層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4" "K\xBC" "h",  // 迷宮第八層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4" "E\xBC" "h",  // 迷宮第九層
    "\xB0" "g\xAE" "c\xB2\xC4\xA4" "Q\xBC" "h",  // 迷宮第十層
};
constexpr std::array<std::string_view, 5> kAndingFieldNames = {
    "\xA6" "w\xA9" "w\xBE\xD4\xB3\xF5\xA4\x40",  // 安定戰場一
    "\xA6" "w\xA9" "w\xBE\xD4\xB3\xF5\xA4" "G",  // 安定戰場二
    "\xA6" "w\xA9" "w\xBE\xD4\xB3\xF5\xA4" "T",  // 安定戰場三
    "\xA6" "w\xA9" "w\xBE\xD4\xB3\xF5\xA5\x7C",  // 安定戰場四
    "\xA6" "w\xA9" "w\xBE\xD4\xB3\xF5\xA4\xAD",  // 安定戰場五
};
// 研發部, 長蝂坡
constexpr std::string_view kResearchRegion = "\xAC\xE3\xB5" "o\xB3\xA1";
constexpr std::string_view kBattlefieldName = "\xAA\xF8\xE3\xED\xA9" "Y";

// The map numbers that carry a place name of their own (not the sub-scene's).
constexpr std::int32_t kOwnNamed[][2] = {
    {1151, 1155}, {1544, 1544}, {1642, 1642}, {1842, 1842}, {2018, 2018}, {2021, 2021}, {2118, 2119},
    {2142, 2143}, {2145, 2145}, {2220, 2220}, {2418, 2418}, {2619, 2619}, {2641, 2641}, {2646, 2647},
    {2719, 2719}, {2941, 2941}, {3219, 3219}, {4500, 4599}, {4601, 4651}, {4654, 4680}, {4682, 4686},
    {4688, 4699}, {4701, 4707}, {4713, 4721}, {4723, 4734}, {4736, 4740}, {4744, 4749}, {5001, 5001},
    {5003, 5014}, {5055, 5069}, {5071, 5084}, {5100, 5105}, {5107, 5119}, {5156, 5156}, {5200, 5222},
    {5255, 5293}, {5295, 5305}, {5500, 5523}, {63331, 63332}};

bool OwnNamed(std::int32_t n) {
  for (const auto& r : kOwnNamed)
    if (Math_InRange(n, r[0], r[1])) return true;
  return false;
}

int RandomCaveTune() {
  const std::uint32_t r = GameRandom::Below(100);
  if (r < 15) return 15;
  if (r < 35) return 16;
  if (r < 55) return 17;
  if (r < 85) return 18;
  return 19;
}

}  // namespace

// Frees at its end only the map objects it made (objects made before it stay with their maker).
Tcs_MapCtrl::Tcs_MapCtrl(Twb_PlusCachePicDB& cache) : ownsObjects_(g_MapObjects == nullptr) { MapObjects_Create(cache); }

Tcs_MapCtrl::~Tcs_MapCtrl() {
  if (ownsObjects_) MapObjects_Free();
  if (g_MapCtrl == this) g_MapCtrl = nullptr;
}

std::string Tcs_MapCtrl::MapFileName(std::int32_t n) {
  const std::int32_t c = n / 100, s = n % 100;
  char name[16];
  if (Math_InRange(c, 1, 44) && Math_InRange(s, 25, 30)) {
    std::snprintf(name, sizeof name, "001%02d", static_cast<int>(s));
  } else {
    std::snprintf(name, sizeof name, "%.5d", static_cast<int>(n));
  }
  return name;
}

std::string Tcs_MapCtrl::PlaceName(std::int32_t n) {
  if (OwnNamed(n)) {
    // The names of the villages, residences, strongholds and special maps are content data; of
    // them the client knows the battlefield's.
    if (Math_InRange(n, 4507, 4519)) return std::string(kBattlefieldName);
    return {};
  }
  if (n / 100 == 49) return std::string(kMazeFloorNames[static_cast<std::size_t>(n % 10)]);
  if (n / 100 == 33 && Math_InRange(n % 100, 51, 55)) return std::string(kAndingFieldNames[static_cast<std::size_t>(n % 10 - 1)]);
  if (n <= 99) return {};
  const std::int32_t s = n % 100;
  if (s == 0) return CityName(n);
  return s <= static_cast<std::int32_t>(PlaceKindNames.size())
             ? std::string(PlaceKindNames[static_cast<std::size_t>(s - 1)])
             : std::string();
}

std::string Tcs_MapCtrl::CityName(std::int32_t n) {
  if (!Math_InRange(n, 100, 4500)) return {};
  return City_Name(n / 100);
}

std::string Tcs_MapCtrl::RegionName(std::int32_t n) {
  static constexpr std::uint8_t kRegionOfCity[46] = {0, 0,  0,  0,  1,  1,  1,  1,  2,  2,  2,  3,  3,  3,  4, 4,
                                                     4, 4,  5,  5,  5,  6,  6,  6,  7,  7,  7,  8,  8,  8,  9, 9,
                                                     9, 10, 10, 10, 10, 11, 11, 11, 12, 12, 12, 12, 0,  0};
  if (n == 99) return std::string(kResearchRegion);
  if (n == 98 || n == 4498 || n > 4500) return {};
  if (n >= 100) {
    const std::int32_t c = n / 100;
    if (c < 1 || c > 45) return {};
    return std::string(ProvinceNames[kRegionOfCity[c]]);
  }
  if (Math_InRange(n, 1, 19)) return std::string(ProvinceNames[static_cast<std::size_t>(n - 1)]);
  return {};
}

int Tcs_MapCtrl::SceneMusicIndex() const {
  const std::int32_t n = MapNumber;
  if (n == 4647 || n == 4651 || Math_InRange(n, 5109, 5113)) return 4;
  if (n == 4747 || n == 4748 || Math_InRange(n, 5011, 5013) || n == 5101) return 12;
  if (n == 4749 || n == 5200 || n == 5207 || n == 5208) return 11;
  if (n == 5010) return 20;
  if (n == 5155) return 14;
  if (Math_InRange(n, 5255, 5299) || Math_InRange(n, 5500, 5599)) return RandomCaveTune();
  const std::uint8_t t = g_SceneCtrl ? g_SceneCtrl->SceneType : 0;
  switch (t) {
    case 0:
    case 13: return 11;
    case 3:
    case 4: return 4;
    case 10: return 13;
    case 11: return RandomCaveTune();
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 12: {
      // A plague or locust swarm under a scripted storm has its own tune.
      if (const Tcs_WeatherCtrl* w = g_WeatherCtrl;
          w && (w->SwarmKind == Tcs_WeatherCtrl::kPlague || w->SwarmKind == Tcs_WeatherCtrl::kLocusts) &&
          w->StormLevel != 0)
        return 3;
      const std::int32_t c = n / 100;
      return c == 19 || c == 26 || c == 29 ? 2 : 12;
    }
    default: return 1;
  }
}

bool Tcs_MapCtrl::InPanelStrip(std::int32_t x, std::int32_t y) const { return Map_InPanelStrip(x + ViewX, y + ViewY); }

void Tcs_MapCtrl::SetPanelMode(bool large) { Map_SetPanelMode(large); }

namespace {

// A well-known event for the kept NPC, when its row carries the event's id.
void RunNewCharacterEvent(int entry, std::int32_t npc) {
  Tok_eventManager* events = g_EventManager;
  const TWellKnownEvent* known = events ? events->WellKnown(entry) : nullptr;
  const TEventRow* row = known ? events->Row(known->eventNo) : nullptr;
  if (!row || row->id != known->id || known->id == 0) return;
  events->npcSubject = npc;
  events->RunEvent(known->eventNo, npc, 5);
}

// A character made in this run meets its guide: the first map entry starts its welcome event,
// and the inn (sub-scene 2) its scene event until the map-entry handling ends that mark.
void NewCharacterEvents(std::int32_t n) {
  if (!g_StageCtrl) return;
  if (g_StageCtrl->NewCharEntryEvent) {
    RunNewCharacterEvent(kNewCharEntryEvent, Evt_Tables().keptNpc1200049);
    g_StageCtrl->NewCharEntryEvent = false;
  }
  if (g_StageCtrl->NewCharSceneEvent && n % 100 == 2) RunNewCharacterEvent(kNewCharSceneEvent, Evt_Tables().keptNpc310000);
}

}  // namespace

void Tcs_MapCtrl::EnterMap(std::int32_t n) {
  try {
    if (g_StageCtrl && !g_StageCtrl->FirstMapEntryDone) {
      if (g_MsgSender) g_MsgSender->SendFirstMapEntry();
      g_StageCtrl->FirstMapEntryDone = true;
      if (g_MsgSender) g_MsgSender->SendMapReady();
    }
    // An activity does not outlive its map.
    if (g_ManOwn && g_ManOwn->ActivityMode != 0) g_ManOwn->StopActivity(0);
    MapNumber = n;
    if (g_Role) g_Role->MapNo = checked_cast<std::uint16_t>(n);
    if (g_SceneCtrl) g_SceneCtrl->SetSceneFromMap(n);
    const std::string name = MapFileName(n);
    g_MazeMap = Maze_LoadMap(name);
    if (!g_MazeMap) {
      Game_LoadMap(name);
    } else if (g_WeatherCtrl) {
      // A maze has no hand-over of its own: a festival map left for it takes its layout along.
      Hud_MapChanged(g_WeatherCtrl->MapNumber, n);
      FoodEvent_MapChanged(g_WeatherCtrl->MapNumber, n);
      g_WeatherCtrl->MapNumber = checked_cast<std::uint16_t>(n);
      g_WeatherCtrl->ShowsWeather = false;  // a maze shows no weather
    }
    if (g_SceneCtrl && (g_SceneCtrl->HasPendingVariant(1) || g_SceneCtrl->HasPendingVariant(2)))
      g_SceneCtrl->SetMapVariant(0, 0, 3);
    PlaceNameText = PlaceName(n);
    CityNameText = CityName(n);
    RegionNameText = RegionName(n);
    if (g_GameSets) {
      if (!g_GameSets->MusicOn()) g_GameSets->HaltMusic();
      g_GameSets->PlaySceneMusic(SceneMusicIndex());
    }
    NewCharacterEvents(n);
    if (g_YoukiManager) {
      if (g_YoukiManager->Mode == 0) {
        g_YoukiManager->Start(0);
      } else if (g_YoukiManager->Running) {
        g_YoukiManager->Stop();
      }
    }
  } catch (const std::exception&) {
  }
}

void Tcs_MapCtrl::CopyViewOrigin() {
  const MapViewPoint o = View_GetOrigin();
  ViewX = o.x;
  ViewY = o.y;
}

void Tcs_MapCtrl::UpdateMap() {
  Map_Tick();
  CopyViewOrigin();
  if (g_WeatherCtrl) g_WeatherCtrl->FrameStep();
}

void Tcs_MapCtrl::UpdateWarMap() {
  Map_WarTick();
  CopyViewOrigin();
  if (g_WarCtrl) g_WarCtrl->PlatoonTick();
}

void Tcs_MapCtrl::DrawMap() {
  Map_DrawPass();
  if (g_Role) g_Role->DrawOverlays();
  if (g_ManManager) g_ManManager->DrawFirstPass(ViewX, ViewY);
  if (g_NpcManager) g_NpcManager->DrawAll(ViewX, ViewY);
  if (g_FreshManager) g_FreshManager->DrawLayer(ViewX, ViewY, 2);
  const bool particles = g_YoukiManager && g_YoukiManager->Draw();
  // The later overlay pass of men, NPCs and roaming NPCs (numbers, bubbles, marks): under the
  // weather, the ground items' captions and the own character's last overlay.
  if (g_ManManager) g_ManManager->DrawOverlays(ViewX, ViewY);
  if (g_NpcManager) g_NpcManager->DrawOverlays(ViewX, ViewY);
  if (g_LoiterNpcManager) g_LoiterNpcManager->DrawSpeech(ViewX, ViewY);
  if (g_WeatherCtrl) g_WeatherCtrl->Draw(ViewX, ViewY, particles);
  if (g_GroundItemManager) g_GroundItemManager->Draw(ViewX, ViewY);
  if (g_Role) g_Role->DrawMapOverlays();
  if (g_ShowWarTalk) g_ShowWarTalk->Draw();
}

void Tcs_MapCtrl::DrawWarMap() {
  // The map pass with the depth-sorted war objects, the commander's overlays, the other armies'
  // overlays with the missiles, animations and marks, the ground items, the talk balloons and the
  // weather, each under its own guard.
  auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  guarded([] { Map_DrawWarPass(); });
  guarded([this] {
    if (g_WarRole) g_WarRole->Draw(ViewX, ViewY);
  });
  guarded([this] {
    if (g_WarManManager) g_WarManManager->DrawEffects(ViewX, ViewY);
  });
  guarded([this] {
    if (g_GroundItemManager) g_GroundItemManager->Draw(ViewX, ViewY);
  });
  guarded([this] {
    if (g_WarCtrl && g_WarCtrl->Fires)
      g_WarCtrl->Fires->DrawTop(ViewX, ViewY, TRect{ViewX, ViewY, ViewX + 800, ViewY + 600});
  });
  guarded([] {
    if (g_ShowWarTalk) g_ShowWarTalk->Draw();
  });
  guarded([this] {
    if (g_WeatherCtrl) g_WeatherCtrl->Draw(ViewX, ViewY, false);
  });
  // The hover pass: a city structure under the mouse tells its name and numbers, a war unit its
  // men and name (unless every unit shows them already).
  guarded([this] {
    if (!g_MenuHandler) return;
    if (auto* structure = dynamic_cast<Tcs_CityObj*>(g_MenuHandler->UnderMouse))
      structure->DrawInfo(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
    const bool labelsShown = g_WarCtrl && g_WarCtrl->UnitLabels;
    if (auto* unit = dynamic_cast<Tcs_WarUnit*>(g_MenuHandler->UnderMouse); unit && !labelsShown)
      unit->DrawInfo(ViewX, ViewY);
  });
}

}  // namespace qel
