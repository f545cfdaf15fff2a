#pragma once
// What the map engine asks of the game. The engine keeps the grids, the ground, the objects and the
// movers and draws them, but knows no game rule: where it must know something of the game (the own
// character, the scene, the effects and figures it draws in depth order, what the game does when a
// map loads), it asks one of the small interfaces below. The game installs them once at start-up
// (shell/engine_hooks_render.cpp); until then the engine answers as if there were no game stage: no
// own character, scene 0, nothing added to the passes, no figure drawn.
#include <cstdint>
#include <string>

#include "common/rect.h"
#include "render/map_view.h"

namespace qel {

class TMapWorkSite;
class TObject;
struct TCharacterLook;

// The own character, as the movers, the path search and the view see it.
class TOwnCharacterQuery {
 public:
  virtual ~TOwnCharacterQuery() = default;
  // The map the own character is on, or `none` without an own character.
  virtual std::uint16_t MapNo(std::uint16_t none) const { return none; }
  // Whether a mover key (a character number) is the own character's.
  virtual bool IsOwnKey(std::int32_t /*key*/) const { return false; }
  // Whether its walks may cross water, and whether the line of sight of its path search does.
  virtual bool CanCrossWater() const { return false; }
  virtual bool SightCrossesWater() const { return false; }
  // Whether it only watches (the camera is not tied to it).
  virtual bool IsObserver() const { return false; }
  // Whether it is busy with an activity (a training, a meal, tea): its turn toward another
  // character is then not reported with a walk step.
  virtual bool BusyWithActivity() const { return false; }
  // The war steed's gait while it is ridden: 1 walking, 2 running (0 none).
  virtual std::uint8_t SteedGait() const { return 0; }
  // The transformation taken (a dream pill's item number, 0 none): it lifts the own banner.
  virtual std::int32_t TransformationCode() const { return 0; }
};

// The scene and the player's settings that change how the map is walked and drawn.
class TMapSceneQuery {
 public:
  virtual ~TMapSceneQuery() = default;
  // The scene type of the current map (0 the ordinary map).
  virtual std::uint8_t SceneType() const { return 0; }
  // Whether NPCs may be attacked here: only then do movers hold occupancy cells.
  virtual bool CanAttackNpcs() const { return false; }
  // Whether the scene shows the ground layer.
  virtual bool DrawsGroundLayer() const { return true; }
  // The free camera of the player's settings: the view leaves the own character.
  virtual bool FreeCamera() const { return false; }
  // The large-panel (full view) setting: the map shows 800 x 573 pixels instead of 800 x 483, and
  // the map scrolls that much less above the command panel.
  virtual bool LargePanel() const { return false; }
  // Whether a map pixel lies outside the inner area of the own character's map, where no one is
  // placed.
  virtual bool OutsideInnerArea(std::int32_t /*x*/, std::int32_t /*y*/) const { return false; }
};

// Draws the map figures: turns a figure's state (whose owner only the game knows) into draws of the
// sprite database into the frame's work picture, with the looks of the moment.
class TFigureDrawer {
 public:
  virtual ~TFigureDrawer() = default;
  // A figure drawn by one sprite code (monsters, NPCs, followers, players shown as a creature).
  virtual void DrawSprite(TObject* owner, int x, int y, std::int32_t code, std::int32_t state,
                          std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount, std::uint8_t small,
                          std::uint8_t tint, std::uint8_t pickable) = 0;
  // A player character composed of layers; a sprite override other than 0 draws it as that code.
  virtual void DrawPlayer(TObject* owner, int x, int y, std::int32_t spriteOverride, std::int32_t state,
                          std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                          const TCharacterLook& look) = 0;
  // The pony or horse under a rider.
  virtual void DrawMount(TObject* owner, std::int32_t riderLookClass, int x, int y, std::int32_t mountCode,
                         std::int32_t state, std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                         std::uint8_t small, bool riderLayer, std::int32_t colour, std::uint8_t seeThrough) = 0;
  // A war steed.
  virtual void DrawSteed(TObject* steed, std::int32_t riderLookClass, int x, int y, std::int32_t steedCode,
                         std::int32_t state, std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                         std::uint8_t small, bool armour, std::int32_t armourColour, std::uint8_t seeThrough) = 0;
  // Whether a figure's owner is another player (not the own character, not an NPC).
  virtual bool IsOtherPlayer(const TObject* owner) const = 0;
};

// The game's parts of the map's tick and draw pass.
class TMapPassParts {
 public:
  virtual ~TMapPassParts() = default;
  // The view origin as the game's map control last copied it: the origin its screen points are
  // measured from. (0, 0) without one.
  virtual MapViewPoint ViewOriginCopy() const { return {}; }
  // Moves the origin a pass draws with by the screen shake of the weather.
  virtual void ShakeOrigin(int& /*x*/, int& /*y*/) {}
  // While true the view holds still and only the own figure is drawn (a maze map whose rooms have
  // not come yet).
  virtual bool ViewHeld() const { return false; }
  // Puts the running effects into the sort list of the up-object layer (CUpObj::AddSort_Effect).
  virtual void QueueEffects() {}
  // Draws the effect of a sort-list slot at its place in the depth order.
  virtual void DrawEffect(int /*slot*/, std::int32_t /*viewX*/, std::int32_t /*viewY*/) {}
  // Puts the things lying on the ground into the sort list (CUpObj::AddSort_Kind1004).
  virtual void QueueGroundThings() {}
  // Draws a thing of sort kind 1004 at its place in the depth order.
  virtual void DrawGroundThing(TObject* /*thing*/, std::int32_t /*viewX*/, std::int32_t /*viewY*/) {}
  // The drawer of the map figures; null: figures are not drawn (but still animate).
  virtual TFigureDrawer* FigureDrawer() const { return nullptr; }
  // The work site an up-object instance is linked to; null: the object draws its own picture.
  virtual TMapWorkSite* WorkSite(std::int32_t /*link*/) { return nullptr; }
  // While the ground items are being picked, a work site under the mouse is not marked.
  virtual bool GroundPickMode() const { return false; }
  // The war map's objects: put those whose box meets the view into the sort list
  // (CUpObj::AddSort_WarObj), draw one at its place in the depth order, and step them once a tick.
  virtual void QueueWarObjects(const TRect& /*view*/) {}
  virtual void DrawWarObject(TObject* /*object*/, std::int32_t /*viewX*/, std::int32_t /*viewY*/) {}
  virtual void UpdateWarObjects() {}
  // The box the war map's view keeps in sight while it follows the selected unit; false: the view
  // does not follow.
  virtual bool WarFocusBox(TRect& /*box*/) const { return false; }
  // The view scrolled at a screen edge: the war map stops following the selected unit.
  virtual void WarEdgeScrolled() {}
  // The war commander's focus point (its selected unit, else its first); false without one.
  virtual bool WarFocusPoint(std::int32_t& /*x*/, std::int32_t& /*y*/) const { return false; }
  // Whether a war object of the sort list is a unit of the own commander's side: the parts that
  // sort after the first of them and cover the focus point are drawn see-through.
  virtual bool IsOwnSideWarUnit(TObject* /*object*/) const { return false; }
  // Whether the mouse is over a war command window: the war map does not scroll at its edges then.
  virtual bool OverWarCommandWindow() const { return false; }
  // The city structure a war-map object is linked to (null: none, the object draws its own
  // picture), with the picture its state shows now (-1: the structure is not drawn now).
  virtual TObject* WarStructure(std::int32_t /*link*/, std::int32_t& picture) {
    picture = -1;
    return nullptr;
  }
};

// What the game does as the map set is made and freed and as a map loads, at fixed points of the
// load (Game_LoadMap).
class TMapLoadSteps {
 public:
  virtual ~TMapLoadSteps() = default;
  // The map set was made / is about to be freed: the game makes and frees what it keeps with it.
  virtual void MapSetMade() {}
  virtual void MapSetFreed() {}
  // The month of the game's calendar, which chooses the seasonal variants of the map loading.
  virtual std::uint8_t SeasonMonth() const { return 0; }
  // The map is read, stamped into the grids and sized: the map loaded before it and the own
  // character's map (the one loaded without an own character).
  virtual void MapLoaded(std::uint16_t /*previousMap*/, std::uint16_t /*ownMap*/) {}
  // The up-object list of a map is read: the old work sites go first, every object is then
  // offered by its catalogue index and picture name (the answer is the instance's link, -1 when
  // the object is no work site), and the list's end lets the game set its sites' pictures.
  virtual void ClearWorkSites() {}
  virtual std::int32_t AddWorkSite(std::int32_t /*index*/, const std::string& /*name*/) { return -1; }
  virtual void WorkSitesRead() {}
  // On the war map every object is offered to the city's structures instead, by its catalogue
  // index, picture name and place; the answer is the instance's link (-1: no structure).
  virtual std::int32_t AddWarStructure(std::int32_t /*index*/, const std::string& /*name*/, std::int32_t /*x*/,
                                       std::int32_t /*y*/) {
    return -1;
  }
};

// The installed answerers; a null member keeps the answers of no game stage.
struct TRenderHooks {
  TOwnCharacterQuery* OwnCharacter = nullptr;
  TMapSceneQuery* Scene = nullptr;
  TMapPassParts* PassParts = nullptr;
  TMapLoadSteps* LoadSteps = nullptr;
};
void RenderHooks_Install(const TRenderHooks& hooks);

const TOwnCharacterQuery& Render_OwnCharacter();
const TMapSceneQuery& Render_Scene();
TMapPassParts& Render_PassParts();
TMapLoadSteps& Render_LoadSteps();

}  // namespace qel
