#include "world/world_stage.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "render/map_view.h"
#include "render/role.h"
#include "shell/map_ctrl.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/gate_way_manager.h"
#include "world/hover_hooks.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/now_box.h"
#include "world/npc_manager.h"
#include "world/own_work.h"
#include "world/role.h"
#include "world/suite.h"
#include "world/staff_numbers.h"
#include "world/work_obj.h"

namespace qel {

namespace {

// What the map movers tell the world model.
class TWorldMoverEvents : public TMapMoverEvents {
 public:
  void OwnWaypointReached(std::int32_t x, std::int32_t y) override {
    if (g_ManManager) g_ManManager->StepReached(x, y);
  }
  void ContinueOwnAction() override {
    if (g_ManManager) g_ManManager->ContinueOwnAction();
  }
  // The NPC last attacked is the one a second click does not attack again at once: once the own
  // figure stands or walks anew, a click on it attacks again.
  void ResetRepeatTarget() override {
    if (g_Role && g_Role->AutoHuntKey != -1) g_Role->AutoHuntKey = -1;
  }
  void NpcStepped(std::int32_t key, std::int32_t x, std::int32_t y) override {
    if (g_NpcManager) g_NpcManager->NpcArrived(static_cast<std::uint32_t>(key), x, y);
  }
  void ResyncNpc(std::int32_t key) override {
    if (g_NpcManager) g_NpcManager->ResyncNpc(static_cast<std::uint32_t>(key));
  }
  void StepSuite(std::int32_t key) override {
    if (g_ManManager) g_ManManager->StepSuite(static_cast<std::uint32_t>(key));
  }
  void SendDeferredRequests() override {
    if (!g_Role) return;
    if (g_Role->RidePetOnArrival) {
      g_Role->RidePetOnArrival = 0;
      g_Role->Mount();
    }
    if (g_Role->RideSteedOnArrival) {
      g_Role->RideSteedOnArrival = 0;
      g_Role->SteedMount();
    }
  }
  void MountStepped(std::int32_t key, std::int32_t x, std::int32_t y) override {
    if (g_ManManager) g_ManManager->SteedStepReached(static_cast<std::uint32_t>(key), x, y);
  }
  void MountStrikeFrame(std::int32_t key) override {
    if (g_ManManager) g_ManManager->SteedHitLands(static_cast<std::uint32_t>(key), 1);
  }
  // A pet or follower with an owning player shows that player's class (the pet's rider layer).
  bool OwnerLookClass(const TObject* owner, std::int32_t& lookClass) override {
    const auto* suite = dynamic_cast<const Tcs_Suite*>(owner);
    if (!suite || !suite->Owner) return false;
    lookClass = suite->Owner->LookCode;
    return true;
  }
};

// The world's parts that the game stage's assembly does not make.
struct TWorldObjects {
  std::unique_ptr<Tcs_FreshManager> Effects;
  std::unique_ptr<TB_BoxManage> Boxes = std::make_unique<TB_BoxManage>();
  TWorldMoverEvents Events;
  // Effect anchors and the game-clock time after which each may go (freed before the effects).
  std::vector<std::pair<std::unique_ptr<Tcs_Man>, std::uint32_t>> Anchors;
};

std::unique_ptr<TWorldObjects>& World() {
  static std::unique_ptr<TWorldObjects> world;
  return world;
}

}  // namespace

void World_EnterGame() {
  World_LeaveGame();
  auto w = std::make_unique<TWorldObjects>();
  g_BoxManage = w->Boxes.get();
  g_MapMoverEvents = &w->Events;
  World_MapEntry = [](std::uint16_t map) {
    if (g_MapCtrl) g_MapCtrl->EnterMap(map);
  };
  World() = std::move(w);
}

void World_CreateEffects() {
  auto& w = World();
  if (!w || w->Effects) return;
  w->Effects = std::make_unique<Tcs_FreshManager>();
  g_FreshManager = w->Effects.get();
}

void World_LeaveGame() {
  auto& w = World();
  if (!w) return;
  World_MapEntry = nullptr;
  if (g_MapMoverEvents == &w->Events) g_MapMoverEvents = nullptr;
  if (g_FreshManager == w->Effects.get()) g_FreshManager = nullptr;
  if (g_BoxManage == w->Boxes.get()) g_BoxManage = nullptr;
  w.reset();
  // The own work's marks belong to this game: a yield still waiting must not swallow the first
  // work line of the next login.
  g_OwnWork = {};
}

Tcs_Man* World_NewEffectAnchor(std::int32_t x, std::int32_t y, std::uint32_t until) {
  auto& w = World();
  if (!w) return nullptr;
  const std::uint32_t now = GameClock::Now();
  std::erase_if(w->Anchors, [now](const auto& a) { return static_cast<std::int32_t>(now - a.second) > 0; });
  auto anchor = std::make_unique<Tcs_Man>();
  anchor->X = x;
  anchor->Y = y;
  Tcs_Man* made = anchor.get();
  w->Anchors.emplace_back(std::move(anchor), until);
  return made;
}

void World_DrawHoverTexts() {
  // The man under the mouse (the own character's man for the own figure) shows his name plate,
  // unless every plate is shown already.
  TObject* under = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  Tcs_Man* man = dynamic_cast<Tcs_Man*>(under);
  if (!man && under && under == g_Role && g_ManManager) man = g_ManManager->GetOwnMan();
  if (man && !(g_GameSets && g_GameSets->ShowNamesAlways()) && !IsStaffLookId(man->CharId)) {
    const MapViewPoint origin = MapView_Origin();
    man->DrawNamePlate(origin.x, origin.y);
  }
  if (auto* npc = dynamic_cast<Tcs_Npc*>(under)) {
    const MapViewPoint origin = MapView_Origin();
    npc->DrawNamePlate(origin.x, origin.y);
  }
  if (auto* follower = dynamic_cast<Tcs_Suite*>(under)) {
    const MapViewPoint origin = MapView_Origin();
    follower->DrawLabel(origin.x, origin.y);
  }
  if (g_GateWayManager && g_MenuHandler && g_MenuHandler->UnderMouse == g_GateWayManager)
    g_GateWayManager->DrawHoverName(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  if (const auto* site = g_MenuHandler ? dynamic_cast<const Tcs_WorkObj*>(g_MenuHandler->UnderMouse) : nullptr)
    site->DrawHoverText(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  if (auto* box = g_MenuHandler ? dynamic_cast<TB_NowBox*>(g_MenuHandler->UnderMouse) : nullptr)
    box->DrawCaption(g_MenuHandler->MouseX, g_MenuHandler->MouseY);
  if (under && World_DrawHoverObject) {
    const MapViewPoint origin = MapView_Origin();
    World_DrawHoverObject(under, origin.x, origin.y);
  }
}

void World_SceneDrawn() {
  if (g_BoxManage) g_BoxManage->RemoveOpened();
}

void World_Tick() {
  if (g_Role) g_Role->Update();
  if (g_ManManager) g_ManManager->UpdateAll();
  if (g_NpcManager) g_NpcManager->UpdateAll();
  if (g_FreshManager) g_FreshManager->Update();
}

}  // namespace qel
