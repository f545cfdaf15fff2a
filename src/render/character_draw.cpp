// The layered character draw: a player character is composed, frame by frame, of layers whose
// seven-digit codes follow from its look, its action and how it rides.
#include "common/math_util.h"
#include "common/checked.h"
#include "common/errors.h"
#include "render/mainrole.h"

namespace qel {

namespace {

// Item and colour of a look value.
void SplitLook(std::int32_t v, std::int32_t& item, std::int32_t& colour) {
  // Small values carry one colour digit, larger ones two: 1234 is item 123 colour 4, 20315 is item
  // 203 colour 15.
  if (v < 10000) {
    item = v / 10;
    colour = v % 10;
  } else {
    item = v / 100;
    colour = v % 100;
  }
}


bool RiderExtraCode(std::int32_t v) { return Math_InRange(v, 101, 106) || Math_InRange(v, 201, 206) || Math_InRange(v, 301, 306); }

// The file and index of a look palette of an on-foot layer (2, 3 or 4) with item n and colour c;
// false for no palette.
bool LookPalette(int slot, std::int32_t item, std::int32_t colour, int cls, SpritePalette& file, int& index) {
  // The hundreds digit picks the palette file and the units digit the column; the tens digit plays
  // no part. Item 203 gives file 2, column 3.
  const int h = item / 100, u = item % 10;
  if (colour < 1 || colour > 3 || u == 0 || h < 1 || h > 4) return false;
  // Items of the first hundred have palettes for layer 4 only.
  if (h == 1 && slot != 4) return false;
  const int c = colour - 1;
  int within = 0;
  // In the fourth file each class owns 123 palettes: layer 3 starts at 0, layer 2 at 45, layer 4
  // at 78, with three colours per column. Layer 4, item 403, colour 2, class 2 gives 78 + 6 + 1 =
  // 85 within the block, index 208.
  if (h == 4) {
    within = slot == 4 ? 78 + 3 * (u - 1) + c : slot == 3 ? 3 * (u - 1) + c : 45 + 3 * (u - 1) + c;
    if (within < 0 || within >= 123) throw RangeError("look palette outside its class block");
    index = (cls - 1) * 123 + within;
  } else {
    // These limits keep a layer inside its share of the 72 palettes: layer 3 ends at 17, just
    // before layer 2 begins at 18, and layer 4 ends at 71.
    if (slot == 4 && u > 7) throw RangeError("look palette column outside 1..7");
    if (slot == 3 && u > 6) throw RangeError("look palette column outside 1..6");
    within = slot == 4 ? 51 + 3 * (u - 1) + c : slot == 3 ? 3 * (u - 1) + c : 18 + 3 * (u - 1) + c;
    if (within >= 72) throw RangeError("look palette outside its class block");
    index = (cls - 1) * 72 + within;
  }
  static constexpr SpritePalette files[4] = {SpritePalette::Role01, SpritePalette::Role02, SpritePalette::Role03,
                                             SpritePalette::Role04};
  file = files[h - 1];
  return true;
}

// The frame cycle of an action (1..4): walking and striking eight frames, standing six, the fourth
// action fifteen on foot and eight when riding.
void CharacterFrames(std::int32_t action, bool riding, std::uint8_t& frame, std::uint8_t& frameCount) {
  const int count = action == 3 ? 6 : action == 4 && !riding ? 15 : 8;
  // The frame is the caller's and may come from a longer action: frame 12 of action 4 on foot
  // restarts at 0 when walking begins.
  if (frame > count - 1) frame = 0;
  frameCount = static_cast<std::uint8_t>(count);
}

}  // namespace

std::int32_t Tmainrole::LayerCode(int group, int classDigit, int slot, int actionDigit, int item) {
  // Group 1, class 3, action 2, layer 4, item 205 gives 1324205. A part wider than its digits
  // carries into the next one, as steed kind 10 does.
  return group * 1000000 + classDigit * 100000 + actionDigit * 10000 + slot * 1000 + item;
}

// A missing layer 2 or 3 code falls back to a plain one: figure kind 2 gives 2000, which splits
// into item 200 and colour 0 and so has no palette.
void Tmainrole::DefaultLookCodes(int figureKind, std::int32_t& lookCode2, std::int32_t& lookCode3) {
  if (lookCode2 == 0) lookCode2 = figureKind * 1000;
  if (lookCode3 == 0) lookCode3 = figureKind * 1000;
}

// Turns a look value in code into the seven-digit layer code, in place, and gives its colour. A
// value of 0 means that the layer is absent and stays 0.
void Tmainrole::ResolveLayerCode(const TCharacterLook& look, std::int32_t action, int group, int slot,
                                 std::int32_t& code, std::int32_t& colour) {
  if (code == 0) {
    colour = 0;
    return;
  }
  const int a = look.LookClass / 10 % 10, s = look.LookClass % 10;
  std::int32_t item = 0;
  colour = 0;
  if (slot == 1 && (group == 1 || group == 2)) {
    // Slot 1 serves both the rider's body and the extra layer. Extra values 101..106 become item
    // 600, the 200 and 300 ranges 601; otherwise figure kind 1 gives item 100 and the higher kinds
    // 200.
    if (look.RideState == 2 && RiderExtraCode(code)) item = code <= 106 ? 600 : 601;
    else item = std::min(a * 100, 200);
  } else if (slot == 1 && group == 4) {
    item = look.SteedKind + 100;
  } else {
    SplitLook(code, item, colour);
    if (group == 3 && slot == 4) {
      // The item follows the figure kind and only the colour is kept from the look value: kind 1
      // gives 101, kind 2 gives 201, and kinds 3 and 4 share 201.
      item = a * 100 + 1;
      if (item > 300) item = 201;
    }
  }
  // Three digits exactly, so that the item cannot spill into the slot digit of the code.
  if (item < 100 || item > 999) throw RangeError("layer item outside 100..999");

  const int index = item == 600 || item == 601 ? look.Extra % 100 : group == 5 ? look.SteedKind : s;
  // The reference is filled at the end, so each code is worked out once per key. Colour is not
  // kept there and must be set before this point. The key has no ride state: the stored codes hold
  // only while a group goes with one way of riding, as in DrawCharacter (2 and 3 with a horse, 4
  // and 5 with a steed).
  std::int32_t& memo = CodeMemo(group, index, action, slot, item);
  if (memo != 0) {
    code = memo;
    return;
  }
  const bool mounted = look.RideState >= 1 && look.RideState <= 3;
  const bool onSteed = look.RideState == 3;
  int classDigit = s, actionDigit = action;
  // Layer 2 of a rider has class digit 0, shared by all classes. On a horse action 1 uses the
  // pictures numbered 3 and action 4 those numbered 1; on a steed the action keeps its own number.
  if (mounted && (group == 2 || group == 4)) {
    classDigit = slot == 2 ? 0 : index;
    if (action == 1) actionDigit = onSteed ? 1 : 3;
    else if (action == 4) actionDigit = onSteed ? 4 : 1;
  } else if (mounted && (group == 3 || group == 5)) {
    // A horse has class digit 1 whatever the rider, while its covering follows the rider's class.
    // Steed layers take the steed kind.
    classDigit = group == 5 ? look.SteedKind : slot == 4 ? s : 1;
  }
  memo = LayerCode(group, classDigit, slot, actionDigit, item);
  code = memo;
}

void Tmainrole::DrawCharacter(int x, int y, TObject* owner, Twb_PlainPic& target, std::int32_t direction,
                              std::uint8_t& frame, std::uint8_t& frameCount, std::int32_t action,
                              const TCharacterLook& look, std::int32_t seeThroughMode, std::uint8_t shadow,
                              std::uint8_t specialMode) {
  const int a = look.LookClass / 10, s = look.LookClass % 10;
  // A class without layers is drawn as one plain sprite instead.
  if (s < 1 || s > 6 || a < 1 || a > 4) {
    DrawSpriteToPic(x, y, owner, 40020, action, direction, frame, frameCount, target, look.Tint, look.Small,
                    seeThroughMode, 1, 1);
    return;
  }
  // Any other action draws nothing and leaves frame and frameCount as they were.
  if (action < 1 || action > 4) return;
  // Class digit 2 stands 3 pixels lower than the rest, so its net shift is 59 pixels up instead of
  // 62.
  if (s == 2) y += 3;
  std::int32_t look2 = look.LookCodes[1], look3 = look.LookCodes[2];
  DefaultLookCodes(a, look2, look3);
  const bool riding = look.RideState != 0;
  CharacterFrames(action, riding, frame, frameCount);
  y -= 62;
  const std::uint8_t small = look.Small;

  if (shadow == 1) {
    if (look.RideState == 3) {
      // In special mode 1, steed kind 10 has its shadow 50 pixels below the figure during actions
      // 2 and 4.
      const bool lifted = specialMode == 1 && (action == 2 || action == 4) && look.SteedKind == 10;
      DrawShadowToPic(x, lifted ? y + 50 : y, owner, look.SteedKind, action, direction, frame, target, small, 1, 3);
    } else {
      DrawShadowToPic(x, y, owner, s, action, direction, frame, target, small, 1, look.RideState);
    }
  }

  auto role = [&](std::int32_t code, std::uint8_t f, std::int32_t mode) {
    DrawRoleFrame(x, y, owner, code, action, direction, f, target, mode, small, seeThroughMode, 1);
  };
  auto layer = [&](std::int32_t code, std::uint8_t f, const std::uint16_t* palette, std::int32_t mode) {
    if (code == 0) return;
    DrawPaletteFrame(x, y, owner, code, action, direction, f, target, palette, mode, small, seeThroughMode);
  };
  // The value is a copy, because ResolveLayerCode overwrites its argument; the look stays
  // unchanged.
  auto resolve = [&](int group, int slot, std::int32_t value, std::int32_t& colour) {
    ResolveLayerCode(look, action, group, slot, value, colour);
    return value;
  };

  if (look.RideState == 0) {
    std::int32_t c2 = 0, c3 = 0, c4 = 0, ci = 0, unused = 0;
    const std::int32_t body = resolve(1, 1, look.LookClass, unused);
    const std::int32_t l2 = resolve(1, 2, look.LookCodes[0], c2);
    const std::int32_t l3 = resolve(1, 3, look2, c3);
    const std::int32_t l4 = resolve(1, 4, look3, c4);
    const std::int32_t itemCode = resolve(1, 2, look.Item, ci);
    // The item digits are replaced by 300, so on foot all figure kinds of a class share one body:
    // 1311200 becomes 1311300.
    role(body / 1000 * 1000 + 300, frame, look.Tint);
    // A tint takes the place of palettes and colours, and the layers then keep one order for every
    // direction.
    if (look.Tint != 0) {
      for (std::int32_t code : {l4, l3, l2}) layer(code, frame, nullptr, look.Tint);
    } else {
      // Layer palettes by the figure kind.
      auto draw = [&](int slot, std::int32_t code, std::int32_t colour) {
        if (code == 0) return;
        // Figure kind 1 has no palettes for layers 2 and 3; their colour goes to the draw call as
        // its mode.
        if (a == 1 && slot != 4) return layer(code, frame, nullptr, colour);
        // LookPalette knows colours 1..3 only. Kinds 1 and 2 are capped at 3, while a higher
        // colour of kinds 3 and 4 draws without a palette.
        const std::int32_t c = a <= 2 ? std::min(colour, 3) : colour;
        SpritePalette file{};
        int index = 0;
        const bool has = LookPalette(slot, code % 1000, c, s, file, index);
        layer(code, frame, has ? Palette(file, index) : nullptr, 0);
      };
      // Painted first, layer 2 ends up behind the others; otherwise it goes on top of them.
      const bool layer2First = direction == 0 && s != 6;
      if (layer2First) draw(2, l2, c2);
      draw(4, l4, c4);
      // These three items of layer 4 leave layer 3 undrawn.
      const int l4Item = l4 % 1000;
      if (l4Item != 107 && l4Item != 414 && l4Item != 415) draw(3, l3, c3);
      if (!layer2First) draw(2, l2, c2);
    }
    // Colour 0 means no palette; 1..5 select item palettes 0..4.
    if (ci > 5) throw RangeError("item colour above 5");
    layer(itemCode, frame, ci == 0 ? nullptr : Palette(SpritePalette::Item, ci - 1), 0);
    return;
  }

  if (look.RideState == 1 || look.RideState == 2) {
    // The rider moves at half the horse's rate in action 1: horse frames 0..7 show rider frames
    // 0..3.
    const std::uint8_t riderFrame = action == 1 ? static_cast<std::uint8_t>(frame / 2) : frame;
    std::int32_t horseValue = look.LookCodes[3], row = 1;
    if (horseValue != 0) {
      // The tens digit selects one of two palette rows and the units digit the colour. Value 23
      // gives row 2 and the look value 1003 (item 100, colour 3), hence palette 10 * 1 + 3 = 13.
      // Any other tens digit counts as row 1.
      row = horseValue % 100 / 10;
      if (row == 0 || row > 2) row = 1;
      horseValue = 1000 + horseValue % 10;
    }
    std::int32_t ch = 0, c2 = 0, cc = 0, unused = 0;
    const std::int32_t horse = resolve(3, 1, horseValue, ch);
    const std::int32_t body = resolve(2, 1, look.LookClass, unused);
    const std::int32_t extra = look.RideState == 2 ? resolve(2, 1, look.Extra, unused) : 0;
    const std::int32_t l2 = resolve(2, 2, look.LookCodes[0], c2);
    const std::int32_t covering = resolve(3, 4, look.LookCodes[4], cc);
    // For layer 2 the tint replaces the colour, since both reach the draw call as its mode.
    if (look.Tint != 0) c2 = look.Tint;
    const std::uint16_t* horsePalette = horse != 0 ? Palette(SpritePalette::HPal2, 10 * (row - 1) + ch) : nullptr;
    enum Part { kLayer2, kHorse, kCovering, kBody, kExtra };
    auto drawPart = [&](Part p) {
      switch (p) {
        case kLayer2: layer(l2, riderFrame, nullptr, c2); break;
        case kHorse: layer(horse, frame, horsePalette, 0); break;
        case kCovering: layer(covering, frame, nullptr, cc); break;
        case kBody: role(body, riderFrame, look.Tint); break;
        case kExtra: layer(extra, riderFrame, nullptr, look.Tint); break;
      }
    };
    const bool second = look.RideState == 2;
    // Layer order by facing.
    static constexpr Part kOrders[4][5] = {{kLayer2, kHorse, kCovering, kBody, kExtra},
                                           {kHorse, kCovering, kBody, kLayer2, kExtra},
                                           {kHorse, kCovering, kExtra, kBody, kLayer2},
                                           {kLayer2, kHorse, kCovering, kExtra, kBody}};
    static constexpr int kOrderOf[8] = {0, 1, 1, 2, 3, 3, 0, 0};
    // Earlier parts are covered by later ones. Direction 3 takes the third order: horse, covering,
    // extra, body, layer 2. A direction outside 0..7 uses the first order.
    const auto& order = kOrders[kOrderOf[direction >= 0 && direction <= 7 ? direction : 0]];
    for (Part p : order)
      if (p != kExtra || second) drawPart(p);
    return;
  }

  if (look.RideState == 3) {
    std::int32_t steedValue = look.LookCodes[3];
    // Only the colour digit of the steed value survives: 47 becomes 1007, item 100 with colour 7.
    // Which steed it is comes from SteedKind.
    if (steedValue != 0) steedValue = 1000 + steedValue % 10;
    std::int32_t cs = 0, ca = 0, unused = 0;
    const std::int32_t steed = resolve(5, 1, steedValue, cs);
    const std::int32_t rider = resolve(4, 1, look.LookClass, unused);
    const std::int32_t covering = resolve(5, 4, look.LookCodes[4], ca);
    // Only tint 10 reaches the steed and its covering; other tints change the rider alone.
    const std::int32_t steedMode = look.Tint == 10 ? 10 : 0;
    if (steed != 0) {
      // Recovers the steed kind plus 2 from the code. Kind 3 in action 1 has code 5311100: 53 % 10
      // + 2 = 5. Kind 10 carries into the group digit and gives 6011100: 60 - 48 = 12.
      const std::int32_t row = steed < 6000000 ? steed / 100000 % 10 + 2 : steed / 100000 - 48;
      layer(steed, frame, Palette(SpritePalette::HPal2, static_cast<int>(checked_index(row - 1, 12)) * 10 + cs), steedMode);
    }
    // Each steed kind owns 18 palettes, six colours for each of three coverings: kind 2, covering
    // 3, colour 4 gives 18 + 12 + 4 = 34. A covering outside these ranges is not drawn.
    const std::int32_t k = look.SteedKind, m = covering % 100;
    if (covering != 0 && k >= 1 && k <= 10 && m >= 1 && m <= 3 && ca <= 5)
      layer(covering, frame, Palette(SpritePalette::HPal3, (k - 1) * 18 + (m - 1) * 6 + ca), steedMode);
    role(rider, frame, look.Tint);
  }
}

void Tmainrole::DrawCharacterToSurface(int x, int y, Twb_GrBasic* window, TDirectDrawSurface& surface,
                                       const TRect& clip, std::int32_t direction, std::uint8_t& frame,
                                       std::uint8_t& frameCount, std::int32_t action, const TCharacterLook& lookIn,
                                       std::int32_t seeThroughMode) {
  // A copy, since the class and the ride state may be replaced below.
  TCharacterLook look = lookIn;
  int a = look.LookClass / 10, s = look.LookClass % 10;
  if (s < 1 || s > 6 || a < 1 || a > 4) {
    a = 1, s = 6;
    // ResolveLayerCode takes the class digits from the look, not from a and s, so both must change
    // together.
    look.LookClass = 16;
  }
  if (action < 1 || action > 4) return;
  // Steeds are not drawn on this path: their rider appears on foot. This has to come before riding
  // is worked out, which decides the frame count and the layers.
  if (look.RideState == 3) look.RideState = 0;
  std::int32_t look2 = look.LookCodes[1], look3 = look.LookCodes[2];
  DefaultLookCodes(a, look2, look3);
  const bool riding = look.RideState != 0;
  CharacterFrames(action, riding, frame, frameCount);
  y -= s == 2 ? 59 : 62;
  const std::uint8_t small = look.Small;
  DrawShadowToSurface(x, y, 1, look.RideState != 0, small, 0, action, direction, frame, surface, clip, window);

  auto role = [&](std::int32_t code, std::uint8_t f, std::int32_t mode) {
    DrawRoleFrameToSurface(x, y, window, code, action, direction, f, surface, clip, mode, small, seeThroughMode);
  };
  auto layer = [&](std::int32_t code, std::uint8_t f, const std::uint16_t* palette, std::int32_t mode) {
    if (code == 0) return;
    DrawPaletteFrameToSurface(x, y, window, code, action, direction, f, surface, clip, palette, mode, small,
                              seeThroughMode);
  };
  auto resolve = [&](int group, int slot, std::int32_t value, std::int32_t& colour) {
    ResolveLayerCode(look, action, group, slot, value, colour);
    return value;
  };

  std::int32_t ci = 0, unused = 0;
  if (!riding) {
    std::int32_t c2 = 0, c3 = 0, c4 = 0;
    const std::int32_t body = resolve(1, 1, look.LookClass, unused);
    const std::int32_t l2 = resolve(1, 2, look.LookCodes[0], c2);
    const std::int32_t l3 = resolve(1, 3, look2, c3);
    const std::int32_t l4 = resolve(1, 4, look3, c4);
    role(body / 1000 * 1000 + 300, frame, look.Tint);
    // Figure kinds 3 and 4 show only the body and the item here. For kinds 1 and 2 the tint, or
    // else the colour, is passed as the draw mode; no look palettes are used.
    if (a <= 2) {
      layer(l4, frame, nullptr, look.Tint ? look.Tint : c4);
      layer(l3, frame, nullptr, look.Tint ? look.Tint : c3);
      layer(l2, frame, nullptr, look.Tint ? look.Tint : c2);
    }
    const std::int32_t itemCode = resolve(1, 2, look.Item, ci);
    if (ci > 5) throw RangeError("item colour above 5");
    layer(itemCode, frame, ci == 0 ? nullptr : Palette(SpritePalette::Item, ci - 1), 0);
    return;
  }
  // The rider's frames are halved in action 1 as in DrawCharacter, but the extra layer of ride
  // state 2 is not drawn.
  const std::uint8_t riderFrame = action == 1 ? static_cast<std::uint8_t>(frame / 2) : frame;
  std::int32_t ch = 0, c2 = 0, cc = 0;
  const std::int32_t horse = resolve(3, 1, look.LookCodes[3], ch);
  const std::int32_t body = resolve(2, 1, look.LookClass, unused);
  const std::int32_t l2 = resolve(2, 2, look.LookCodes[0], c2);
  const std::int32_t covering = resolve(3, 4, look.LookCodes[4], cc);
  if (look.Tint != 0) c2 = look.Tint;
  // Here the colour selects the palette row, not the place within it: colour 3 gives palette 20.
  const std::uint16_t* horsePalette =
      horse != 0 ? Palette(SpritePalette::HPal2, static_cast<int>(checked_index(ch - 1, 12)) * 10) : nullptr;
  // Layer 2 goes over the body in directions 1..3 and under the horse in all others, matching the
  // orders in DrawCharacter.
  const bool sideways = direction >= 1 && direction <= 3;
  if (!sideways) layer(l2, riderFrame, nullptr, c2);
  layer(horse, frame, horsePalette, 0);
  layer(covering, frame, nullptr, cc);
  role(body, riderFrame, look.Tint);
  if (sideways) layer(l2, riderFrame, nullptr, c2);
}

}  // namespace qel
