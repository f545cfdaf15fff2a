// The single-frame draws of the sprite database: NPC-like sprites, war units and effects into
// memory pictures, NPC-like sprites onto window surfaces, and the ground shadows under figures.
#include "common/math_util.h"
#include "common/checked.h"
#include "media/direct_draw_surface.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "render/mainrole_layer.h"

namespace qel {

namespace {

// The war-unit codes drawn from the war-unit archives in memory pictures and on windows.
bool IsWarUnitOnPic(std::int32_t code) { return code >= 70024 && code <= 70081; }
// This range stops nine codes short of the picture one, so 70073 to 70081 draw from kind 5 into
// pictures but from kind 3 on windows.
bool IsWarUnitOnWindow(std::int32_t code) { return code >= 70024 && code <= 70072; }

}  // namespace

// WadingRows works only as a switch here: any nonzero value, or see-through mode 2, yields the
// fixed default row count, not the value of WadingRows itself.
std::int32_t Tmainrole::WadingFor(std::int32_t seeThroughMode) const {
  return WadingRows != 0 || seeThroughMode == 2 ? Sprite_WadingDefault : 0;
}

// Leaves the full-size frame in surface_ for DrawLayer to output, either rendered directly or
// shown from the store of finished renders. The palette must already be resolved to a non-null
// one.
void Tmainrole::RenderFullSize(const SpriteSlot& slot, std::uint8_t frame, const LayerDraw& d, std::int32_t direction,
                               int px, int py, const std::uint16_t* palette, std::int32_t mode) {
  const FrameRecord& r = slot.records[frame];
  const std::uint8_t* pixels = slot.FramePixels(frame);
  // A frame bypasses the store when its slot has no stamp to key it by, when the mode or wading
  // makes its render not keepable, or when its size does not fit the surface.
  if (slot.stamp == 0 || !Tkeomem8bit::RenderIsKeepable(d.seeThroughMode, mode, d.wadingRows) ||
      !surface_.Fits(r.width, r.height)) {
    surface_.RenderFrame(d.code, d.action, direction, px, py, d.seeThroughMode, r.width, r.height, pixels, palette,
                         mode, d.wadingRows);
    return;
  }
  // Everything that changes the finished pixels must be in this key or in the palette handed over
  // beside it, otherwise a lookup would return another draw's picture.
  SpriteRenderKey key;
  key.stamp = slot.stamp;
  key.frame = frame;
  key.tint = static_cast<std::uint8_t>(Tkeomem8bit::TintOfMode(mode));
  // The variant is worked out from the position as well as the modes, so the same frame may be
  // kept more than once.
  key.variant = Tkeomem8bit::KeepableVariant(d.seeThroughMode, mode, px, py);
  const SpriteRenderedFrame* kept = renders_.Find(key, palette);
  if (!kept) {
    // ShowRendered hands surface_ pointers into entries of renders_, so it has to let go of them
    // before Insert changes that store.
    surface_.ForgetRendered();
    SpriteRenderedFrame& e = renders_.Insert(key, palette, r.width, r.height);
    Tkeomem8bit::RenderKeepable(e.pixels.data(), px, py, d.seeThroughMode, r.width, r.height, pixels, palette, mode);
    // The runs are built from the finished pixels, so this must follow RenderKeepable.
    e.runs.Build(e.pixels.data(), r.width, r.height, r.width, 0);
    kept = &e;
  }
  surface_.ShowRendered(kept->pixels.data(), kept->width, kept->height, &kept->runs);
}

// Common end of the draws here: loads the frames, renders one into surface_, then sends it to the
// chosen output. Bad directions fall back to 0, while a failed load or a missing frame draws
// nothing.
void Tmainrole::DrawLayer(const LayerDraw& d) {
  const std::int32_t direction = d.direction > 7 || d.direction < 0 ? 0 : d.direction;
  // Stays negative when LoadFrames finds no slot, which the test below relies on.
  std::int32_t slotIndex = -1;
  LoadFrames(d.code, d.action, direction, slotIndex, d.kind);
  if (slotIndex < 0) return;
  const SpriteSlot& slot = Slot(d.kind, slotIndex);
  const std::uint16_t* palette = d.palette ? d.palette : slot.palette.data();
  // A caller's palette may replace the colour mode altogether; with paletteCancelsMode off, both
  // apply.
  const std::int32_t mode = d.palette && d.paletteCancelsMode ? 0 : d.mode;
  // Called only for its range check, which must come before the frame number indexes the slot.
  checked_index(d.frame, kSpriteSlotFrames);
  // A frame past the direction's last one is not there to draw.
  const std::uint8_t* pixels = slot.FramePixels(d.frame);
  if (!pixels) return;
  const FrameRecord& r = slot.records[d.frame];

  int px = 0, py = 0;
  if (d.small == 0) {
    px = d.x + r.dx;
    py = d.y + r.dy;
    RenderFullSize(slot, d.frame, d, direction, px, py, palette, mode);
  } else if (d.small == 1) {
    // Offsets shrink to three quarters, multiplying before dividing to lose less: a dx of 10 gives
    // 30 / 4 = 7, where dividing first would give 6. The 18 added to y is not scaled. Wading rows
    // are not passed on at this size.
    px = d.x + 3 * r.dx / 4;
    py = d.y + 18 + 3 * r.dy / 4;
    surface_.RenderFrameSmall(px, py, d.seeThroughMode, r.width, r.height, pixels, palette, mode);
  } else {
    return;
  }

  // Each output reads what the render step just left in surface_, at a position that already
  // includes the frame's offsets.
  switch (d.output) {
    case LayerOutput::Picked: surface_.DrawToPic(px, py, d.owner, true, *d.target, d.pickable != 0); break;
    case LayerOutput::Keyed: surface_.DrawToPicKeyed(px, py, true, *d.target, true); break;
    case LayerOutput::Additive: surface_.DrawToPicAdditive(px, py, true, *d.target); break;
    case LayerOutput::Light:
      // Without a light picture this output draws nothing at all.
      if (d.lightPic) surface_.DrawToPicLight(px, py, true, *d.target, *d.lightPic);
      break;
    case LayerOutput::Window:
      surface_.CopyToBitmap(*d.surface, px, py, d.clip, true);
      surface_.HitTestOnWindow(px, py, d.window, true);
      break;
  }
}

// Shared by the three list draws below, which differ in the kind they pass. A null palette means
// the slot's own.
void Tmainrole::DrawListFrame(int kind, int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                              std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                              std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable,
                              const std::uint16_t* palette) {
  LayerDraw d;
  d.kind = kind;
  d.x = x, d.y = y, d.owner = owner, d.code = code, d.action = action, d.direction = direction, d.frame = frame;
  d.mode = mode, d.small = small, d.seeThroughMode = seeThroughMode, d.pickable = pickable, d.palette = palette;
  d.wadingRows = WadingFor(seeThroughMode);
  d.target = &target;
  DrawLayer(d);
}

void Tmainrole::DrawNpcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                             std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                             std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable,
                             const std::uint16_t* palette) {
  // The stand-and-strike figures fold their last frames back.
  const bool folds = code == 92001 || code == 92101 || (code >= 92105 && code <= 92114);
  // Frames 0 to 5 of action 3 thus show as 0, 1, 2, 3, 2, 1.
  if (folds && action == 3) {
    if (frame == 4) frame = 2;
    else if (frame == 5) frame = 1;
  }
  DrawListFrame(IsWarUnitOnPic(code) ? 5 : 3, x, y, owner, code, action, direction, frame, target, mode, small, seeThroughMode, pickable,
                palette);
}

void Tmainrole::DrawDnpcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                              std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                              std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable,
                              const std::uint16_t* palette) {
  DrawListFrame(4, x, y, owner, code, action, direction, frame, target, mode, small, seeThroughMode, pickable,
                palette);
}

void Tmainrole::DrawD2npcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                               std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                               std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable,
                               const std::uint16_t* palette) {
  DrawListFrame(7, x, y, owner, code, action, direction, frame, target, mode, small, seeThroughMode, pickable,
                palette);
}

// Rows run 1 to 50, sides 1 to 3 and variants 0 to 7, each checked before use.
void Tmainrole::DrawWarNpcFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                                std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                                std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable, int row,
                                int side, int variant) {
  // There are 24 palettes to a row and 8 to a side: row 2, side 3, variant 5 gives 24 + 16 + 5 =
  // 45, and the highest index is 1199.
  const std::size_t paletteIndex =
      checked_index(row - 1, 50) * 24 + checked_index(side - 1, 3) * 8 + checked_index(variant, 8);
  LayerDraw d;
  d.kind = 5;
  d.x = x, d.y = y, d.owner = owner, d.code = code, d.action = action, d.direction = direction, d.frame = frame;
  d.mode = mode, d.small = small, d.seeThroughMode = seeThroughMode, d.pickable = pickable;
  d.palette = Palette(SpritePalette::WarNpc, static_cast<int>(paletteIndex));
  // Keeps the colour mode working on top of the side's palette.
  d.paletteCancelsMode = false;
  d.target = &target;
  DrawLayer(d);
}

void Tmainrole::DrawEffectFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                                std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target,
                                Twb_PlainPic* lightPic, std::int32_t mode, std::uint8_t small,
                                std::int32_t seeThroughMode, std::uint8_t light, std::uint8_t /*reserved*/,
                                std::uint8_t output) {
  LayerDraw d;
  d.kind = 6;
  d.x = x, d.y = y, d.owner = owner, d.code = code, d.action = action, d.direction = direction, d.frame = frame;
  d.mode = mode, d.small = small, d.seeThroughMode = seeThroughMode;
  // Output 2 wins over the light flag; light then decides between the other two.
  d.output = output == 2 ? LayerOutput::Keyed : light != 0 ? LayerOutput::Light : LayerOutput::Additive;
  d.target = &target;
  d.lightPic = lightPic;
  DrawLayer(d);
}

void Tmainrole::DrawNpcFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                      std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                      const TRect& clip, std::int32_t mode, std::uint8_t small,
                                      std::int32_t seeThroughMode, std::uint8_t /*reserved*/,
                                      const std::uint16_t* palette) {
  DrawLayer(Sprite_WindowLayer(IsWarUnitOnWindow(code) ? 5 : 3, x, y, window, code, action, direction, frame, surface,
                               clip, palette, mode, small, seeThroughMode));
}

namespace {

struct ShadowChoice {
  std::int32_t code = 0;  // 0 = no shadow
  int frame = 0;
  int adjust = 0;
};


// Tests run from special to general and the first match wins, so a new exception belongs above the
// final default.
ShadowChoice FigureShadow(std::int32_t h, std::int32_t ride, std::int32_t direction) {
  const bool riding = ride == 1;
  if (h <= 0 || Math_InRange(h, 21141, 21146) || Math_InRange(h, 30000, 41999) || Math_InRange(h, 43000, 49999) ||
      Math_InRange(h, 57000, 57999) || Math_InRange(h, 61001, 61006) || Math_InRange(h, 70000, 79999) ||
      Math_InRange(h, 131001, 131021))
    return {};
  if (h == 20076 || h == 20081 || h == 20095) return {riding ? 91001 : 91002, 0, 0};
  const bool wide = Math_InRange(h, 20239, 20243) || Math_InRange(h, 20253, 20255) || Math_InRange(h, 20263, 20265) ||
                    Math_InRange(h, 20272, 20274) || h == 20283 || h == 20284;
  // Directions 4 to 7 reuse frames 0 to 3, so direction 6 takes frame 2. The direction travels as
  // a frame number because the caller draws with direction 0.
  if (wide) return {riding ? 92103 : 92003, direction > 3 ? direction - 4 : direction, 0};
  if (h == 20424) return {riding ? 91002 : 91004, 0, -15};
  if (h == 20425) return {riding ? 91002 : 91004, 0, -5};
  // Must precede the default, since these keep 91004 even when riding.
  if (Math_InRange(h, 42000, 42999)) return {91004, 0, 0};
  return {riding ? 91002 : 91004, 0, 0};
}

}  // namespace

// Type 1 picks the shadow from mountClass and a small h, type 2 from the figure code in h; other
// types draw none. The riding shift of 5 applies to both.
void Tmainrole::DrawShadowToPic(int x, int y, TObject* owner, std::int32_t h, std::int32_t action,
                                std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t ride,
                                std::int32_t type, std::int32_t mountClass) {
  if (ride == 1) y += 5;
  if (type == 1) {
    if (h == 2 && mountClass != 3) y -= 3;
    if (mountClass == 0) {
      // An h outside 1 to 6 is used as the sprite code itself.
      const std::int32_t code = h >= 1 && h <= 3 ? 91004 : h >= 4 && h <= 6 ? 91003 : h;
      DrawNpcFrame(x, y + 48, owner, code, 1, 0, 0, target, 0, 0, 0, 1, nullptr);
    } else {
      // Halving turns strike frames 0 to 5 into 0, 0, 1, 1, 2, 2, before DrawNpcFrame applies its
      // own folding.
      const std::uint8_t shadowFrame = action == 3 ? static_cast<std::uint8_t>(frame / 2) : frame;
      // For mountClass 3, h of 1 gives 92105; otherwise ride 0 or 1 selects 92001 or 92101.
      const std::int32_t code = mountClass == 3 ? 92104 + h : 92001 + 100 * ride;
      DrawNpcFrame(x, y + 20 * ride, owner, code, action, direction, shadowFrame, target, 0, 0, 0, 1, nullptr);
    }
    return;
  }
  if (type != 2) return;
  const ShadowChoice s = FigureShadow(h, ride, direction);
  if (s.code == 0) return;
  // For h 20424 while riding, y moves by 5 + 48 - 15 = 38.
  DrawNpcFrame(x, y + 48 + s.adjust, owner, s.code, 1, 0, static_cast<std::uint8_t>(s.frame), target, 0, 0, 0, 1,
               nullptr);
}

}  // namespace qel
