#pragma once
// The map character drawing service: turns the state of a map figure into draws of the sprite
// database, adding the looks that belong to the moment (recoil shake, knock offset, wading,
// see-through ghosts, after-images, speed ghosts and trail). Everything goes into the frame's
// work picture. The map engine's movers draw through it as their figure drawer.
#include <cstdint>

#include "common/object.h"
#include "render/mainrole.h"
#include "render/render_hooks.h"

namespace qel {

class Twb_PlainPic;

class CRoleBmp : public TObject, public TFigureDrawer {
 public:
  // A figure drawn by one sprite code (monsters, NPCs, followers, players shown as a creature).
  void DrawSprite(TObject* owner, int x, int y, std::int32_t code, std::int32_t state, std::int32_t direction,
                  std::uint8_t& frame, std::uint8_t& frameCount, std::uint8_t small, std::uint8_t tint,
                  std::uint8_t pickable) override;
  // A player character composed of layers; a sprite override other than 0 draws it as that code.
  void DrawPlayer(TObject* owner, int x, int y, std::int32_t spriteOverride, std::int32_t state,
                  std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                  const TCharacterLook& look) override;
  // The pony or horse under a rider.
  void DrawMount(TObject* owner, std::int32_t riderLookClass, int x, int y, std::int32_t mountCode, std::int32_t state,
                 std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount, std::uint8_t small,
                 bool riderLayer, std::int32_t colour, std::uint8_t seeThrough) override;
  // A war steed; its owner's hits shake it and pulls move it.
  void DrawSteed(TObject* steed, std::int32_t riderLookClass, int x, int y, std::int32_t steedCode,
                 std::int32_t state, std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                 std::uint8_t small, bool armour, std::int32_t armourColour, std::uint8_t seeThrough) override;
  // A man of another player.
  bool IsOtherPlayer(const TObject* owner) const override;

  // The action row of a figure state (0..6) for each operation; 0 for other states.
  static std::int32_t SpriteAction(std::int32_t state);
  static std::int32_t PlayerAction(std::int32_t state);
  static std::int32_t MountAction(std::int32_t state);
  static std::int32_t SteedAction(std::int32_t state);
};

// The drawing service of the loaded map; made and freed with the map objects, null outside.
inline CRoleBmp* g_RoleBmp = nullptr;

}  // namespace qel
