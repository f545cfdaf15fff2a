// The sprite dispatch: every figure drawn by its sprite code goes through one entry point per
// target (memory picture or window surface), which prepares the code and hands it to the renderer
// of its family: the list families composed of layers, war steeds, ponies, war units and plain
// sprites. The single-layer draws of the look layers live here too.
#include <charconv>

#include "common/checked.h"
#include "common/errors.h"
#include "render/mainrole.h"
#include "render/mainrole_layer.h"

namespace qel {

namespace {

// Integer division keeps the thousands: 58025 gives 58. A replaced code such as 131003 gives 131,
// which matches no list family and so is drawn as a plain sprite.
std::int32_t Family(std::int32_t code) { return code / 1000; }

void CycleFrames(std::uint8_t& frame, std::uint8_t& frameCount, int limit) {
  if (frame > limit - 1) frame = 0;
  frameCount = static_cast<std::uint8_t>(limit);
}

// The frames of a steed or mount by action: 1, 2 and 4 cycle eight, 3 six.
void MountFrames(std::int32_t action, std::uint8_t& frame, std::uint8_t& frameCount, bool withFour) {
  // Other actions, such as 0, leave the caller's frame and count as they are. So does action 4
  // when withFour is false, as for ponies.
  if (action == 1 || action == 2 || (withFour && action == 4)) CycleFrames(frame, frameCount, 8);
  else if (action == 3) CycleFrames(frame, frameCount, 6);
}

// A palette of a list family: 0 = the archive's, else the numbered palette.
int ListPaletteIndex(int base, int number, int numberLimit, int colour, int colours) {
  // Number and colour both count from 1, and each number owns a run of `colours` palettes. With
  // base 32, number 3, colour 2 and 2 colours the index is 32 + 2 * 2 + 1 = 37. Colour 0 means no
  // numbered palette, so callers must sort it out before calling.
  return base + static_cast<int>(checked_index(number - 1, static_cast<std::size_t>(numberLimit))) * colours +
         static_cast<int>(checked_index(colour - 1, static_cast<std::size_t>(colours)));
}

}  // namespace

// --- dispatchers ---

void Tmainrole::DrawSpriteToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                                std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                                Twb_PlainPic& target, std::uint8_t tint, std::uint8_t small,
                                std::int32_t seeThroughMode, std::uint8_t shadow, std::uint8_t pickable) {
  if (code == 0) return;
  // The layer draws take a point 62 above the one the caller gives. The lift comes before the
  // preparation, whose own shifts are then added to it.
  y -= 62;
  // May replace the code, so the family must be read afterwards: at content level 5, 20076 becomes
  // 52002 and goes to the layered draw instead of the plain one.
  PrepareSpriteCode(code, x, y, action, direction, frame, frameCount);
  // War steeds are left out of the common shadow because DrawWarSteedToPic draws one of its own.
  const bool steed = code >= 58001 && code <= 58080;
  if (shadow == 1 && !steed) DrawShadowToPic(x, y, owner, code, action, direction, frame, target, small, 2, 0);
  switch (Family(code)) {
    case 50:
    case 51: DrawDnpcToPic(x, y, owner, code, action, direction, frame, frameCount, target, small, seeThroughMode); break;
    case 52:
    case 53:
    case 54:
    case 55:
      DrawD2npcToPic(x, y, owner, code, action, direction, frame, frameCount, target, small, seeThroughMode);
      break;
    case 56: DrawHsNpcToPic(x, y, owner, code, action, direction, frame, target, small, seeThroughMode); break;
    case 57: DrawEditNpcToPic(x, y, owner, code, action, direction, frame, target, small, seeThroughMode); break;
    case 58: {
      const std::int32_t n = code % 1000;
      // Turns the running number into the three digits DrawWarSteedToPic takes apart: ten codes
      // for each steed, the middle digit fixed at 1. 58001 gives 110, 58025 gives 34 / 10 * 100 +
      // 10 + 4 = 314, and 58080 gives 819.
      const std::int32_t steedCode = (n + 9) / 10 * 100 + 10 + (n + 9) % 10;
      // Adding 62 undoes the lift made above, since the steed draw subtracts it again. Armour is
      // off, so the tint passed as its colour has no effect here.
      DrawWarSteedToPic(x, y + 62, owner, steedCode, action, direction, frame, frameCount, target, small,
                        seeThroughMode, false, tint);
      break;
    }
    default:
      DrawNpcFrame(x, y, owner, code, action, direction, frame, target, tint, small, seeThroughMode, pickable,
                   nullptr);
      break;
  }
}

void Tmainrole::DrawSpriteToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                    std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                                    TDirectDrawSurface& surface, const TRect& clip, std::int32_t mode,
                                    std::uint8_t small, std::int32_t seeThroughMode) {
  if (code == 0) return;
  // Kept because DrawWarSteed, unlike its picture counterpart, does not lift y itself and must get
  // the caller's own value. Shifts made by the preparation do not reach it either.
  const int footY = y;
  y -= 62;
  PrepareSpriteCode(code, x, y, action, direction, frame, frameCount);
  // Drawn before the figure so that the figure covers it. Steeds are included here, as
  // DrawWarSteed draws no shadow.
  DrawShadowToSurface(x, y, 2, false, small, code, action, direction, frame, surface, clip, window);
  switch (Family(code)) {
    case 50:
    case 51:
      DrawDnpcToSurface(x, y, window, code, action, direction, frame, frameCount, surface, clip, small,
                        seeThroughMode);
      break;
    case 52:
    case 53:
    case 54:
    case 55:
      DrawD2npcToSurface(x, y, window, code, action, direction, frame, frameCount, surface, clip, small,
                         seeThroughMode);
      break;
    case 56: DrawHsNpcToSurface(x, y, window, code, action, direction, frame, surface, clip, small, seeThroughMode); break;
    case 57:
      DrawEditNpcToSurface(x, y, window, code, action, direction, frame, surface, clip, small, seeThroughMode);
      break;
    case 58: {
      // The same conversion as for the picture target, with the 9 added once: 58025 gives e = 34
      // and the steed code 314.
      const std::int32_t e = code % 1000 + 9;
      DrawWarSteed(x, footY, window, 100 * (e / 10) + 10 + e % 10, action, direction, frame, surface, clip, small,
                   false, 0);
      break;
    }
    default:
      DrawNpcFrameToSurface(x, y, window, code, action, direction, frame, surface, clip, mode, small, seeThroughMode,
                            0, nullptr);
      break;
  }
}

// --- list families ---

int Tmainrole::FindListCode(SpriteList which, std::int32_t code) const {
  // A linear search that parses the stored text on each call. The loop is held by both the list's
  // count and the fixed number of records, so a count that is too large does not lead past the
  // arrays.
  const SpriteNpcList& list = List(which);
  for (int i = 0; i < list.Count && i < kSpriteListRecords; ++i) {
    const std::string& s = list.Codes[static_cast<std::size_t>(i)];
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "12x" parses as 12 but stops before the end and is refused.
    // An entry behind the one sought is not looked at, so a bad one there raises no error.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
      throw RangeError("sprite list code is no number: " + s);
    if (v == code) return i;
  }
  // An unknown code yields index 0, the same as a match in the first record. Callers cannot tell
  // the two apart and draw the first record's figure.
  return 0;
}

// Returns a reference to the stored ten bytes, not a copy. For an unknown code these are the bytes
// of record 0, through FindListCode.
const std::array<std::uint8_t, 10>& Tmainrole::ListRecord(SpriteList which, std::int32_t code) const {
  return List(which).Data[static_cast<std::size_t>(FindListCode(which, code))];
}

namespace {

// The layer codes of a dnpc01 figure and the palettes of its middle and top layers.
struct DnpcCodes {
  // The three body layers are drawn in the order base, middle, top. The pet code stays 0 unless a
  // pet is asked for and the record has one.
  std::int32_t base, middle, top, pet;
  const std::uint16_t* middlePalette;
  const std::uint16_t* topPalette;
};

// In the record each layer number is followed by its colour: bytes 2 and 3 for the base, 4 and 5
// for the top, 6 and 7 for the middle, 8 and 9 for the pet. Byte 0 chooses the set of pictures for
// action 2.
DnpcCodes DnpcLayerCodes(const Tmainrole& db, const std::array<std::uint8_t, 10>& r, std::int32_t action,
                         bool withPet) {
  // Action 2 moves all three body layers by whole thousands: with byte 0 at 7 and byte 2 at 5, the
  // base is 27005, while any other action without a pet gives 20005.
  const std::int32_t o = action == 2 ? r[0] : 0;
  DnpcCodes c{};
  if (!withPet || r[8] == 0 || action == 2) {
    c.base = 20000 + o * 1000 + r[2];
    c.middle = 40000 + o * 1000 + r[6];
    c.top = 50000 + o * 1000 + r[4];
  } else {
    // With a pet, and outside action 2, the body comes from the 28000, 48000 and 58000 ranges.
    // During action 2 the ranges chosen by byte 0 are used even if there is a pet.
    c.base = 28000 + r[2];
    c.middle = 48000 + r[6];
    c.top = 58000 + r[4];
  }
  // The offset o is nonzero only in action 2, so the 37000 range needs both action 2 and a 7 in
  // byte 0. Pet 3 is then 37003, and 38003 otherwise.
  if (withPet && r[8] != 0) c.pet = r[8] + (o == 7 ? 37000 : 38000);
  // Sixteen numbers with two colours each fill palettes 0 to 31 for the middle layer, and the top
  // layer starts at 32. Number 3 with colour 2 is palette 5 here and 37 for the top. Colour 0
  // gives a null palette.
  c.middlePalette = r[7] ? db.Palette(SpritePalette::Dnpc01, ListPaletteIndex(0, r[6], 16, r[7], 2)) : nullptr;
  c.topPalette = r[5] ? db.Palette(SpritePalette::Dnpc01, ListPaletteIndex(32, r[4], 16, r[5], 2)) : nullptr;
  return c;
}

}  // namespace

void Tmainrole::DrawDnpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                              std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                              Twb_PlainPic& target, std::uint8_t small, std::int32_t seeThroughMode) {
  if (code == 0) return;
  CycleFrames(frame, frameCount, 8);
  const auto& r = ListRecord(SpriteList::Dnpc01, code);
  const DnpcCodes c = DnpcLayerCodes(*this, r, action, true);
  auto layer = [&](std::int32_t layerCode, const std::uint16_t* palette, std::int32_t tint) {
    DrawDnpcFrame(x, y, owner, layerCode, action, direction, frame, target, tint, small, seeThroughMode, 1, palette);
  };
  // The pet goes first, so the body layers cover it where they overlap. Number and limit are both
  // 1, which reduces the index to colour minus 1, from 0 to 3.
  if (r[8] != 0) layer(c.pet, r[9] ? Palette(SpritePalette::DnpcPet01, ListPaletteIndex(0, 1, 1, r[9], 4)) : nullptr, r[9]);
  layer(c.base, nullptr, r[3]);
  layer(c.middle, c.middlePalette, r[7]);
  layer(c.top, c.topPalette, r[5]);
}

void Tmainrole::DrawDnpcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                  std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                                  TDirectDrawSurface& surface, const TRect& clip, std::uint8_t small,
                                  std::int32_t seeThroughMode) {
  if (code == 0) return;
  CycleFrames(frame, frameCount, 8);
  const auto& r = ListRecord(SpriteList::Dnpc01, code);
  // No pet is asked for in a window, so the body layers come from the ordinary ranges even when
  // the record names a pet, and c.pet is not used.
  const DnpcCodes c = DnpcLayerCodes(*this, r, action, false);
  auto layer = [&](std::int32_t layerCode, const std::uint16_t* palette, std::int32_t tint) {
    DrawDnpcFrameToSurface(x, y, window, layerCode, action, direction, frame, surface, clip, palette, tint, small,
                           seeThroughMode);
  };
  layer(c.base, nullptr, r[3]);
  layer(c.middle, c.middlePalette, r[7]);
  layer(c.top, c.topPalette, r[5]);
}

namespace {

struct D2npcLayers {
  std::int32_t code[3];
  int paletteIndex[3];  // -1 = the archive's
};

// Bytes 0, 2 and 4 are the layer numbers, and each is followed by its colour. A first layer above
// 10 also switches the second layer to another range of codes and palettes, so the two must be
// chosen together.
D2npcLayers D2npcLayerCodes(const std::array<std::uint8_t, 10>& r) {
  const bool high = r[0] > 10;
  D2npcLayers l{};
  l.code[0] = 20000 + r[0];
  l.code[1] = r[2] + (high ? 400400 : 400100);
  l.code[2] = 50000 + r[4];
  // Each block holds 70 numbers with 4 colours, 280 palettes. The second layer uses the block at
  // 280 or at 560, depending on the first layer.
  const int bases[3] = {0, high ? 280 : 560, 840};
  for (int i = 0; i < 3; ++i) {
    const int number = r[static_cast<std::size_t>(2 * i)];
    const int colour = r[static_cast<std::size_t>(2 * i + 1)];
    // Example for the second layer with byte 0 above 10, number 5 and colour 2: 280 + 4 * 4 + 1 =
    // 297.
    l.paletteIndex[i] = colour == 0 ? -1 : ListPaletteIndex(bases[i], number, 70, colour, 4);
  }
  return l;
}

}  // namespace

void Tmainrole::DrawD2npcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                               std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                               Twb_PlainPic& target, std::uint8_t small, std::int32_t seeThroughMode) {
  if (code == 0) return;
  CycleFrames(frame, frameCount, 8);
  const D2npcLayers l = D2npcLayerCodes(ListRecord(SpriteList::D2npc01, code));
  // Index order is drawing order, so later layers cover earlier ones. An index of -1 must become a
  // null palette before the lookup.
  for (int i = 0; i < 3; ++i) {
    const std::uint16_t* palette = l.paletteIndex[i] < 0 ? nullptr : Palette(SpritePalette::D2npc01, l.paletteIndex[i]);
    DrawD2npcFrame(x, y, owner, l.code[i], action, direction, frame, target, 0, small, seeThroughMode, 1, palette);
  }
}

void Tmainrole::DrawD2npcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                   std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                                   TDirectDrawSurface& surface, const TRect& clip, std::uint8_t small,
                                   std::int32_t seeThroughMode) {
  if (code == 0) return;
  CycleFrames(frame, frameCount, 8);
  const D2npcLayers l = D2npcLayerCodes(ListRecord(SpriteList::D2npc01, code));
  // Same layers, order and palettes as in DrawD2npcToPic; a change to one has to be made in the
  // other to keep the two targets alike.
  for (int i = 0; i < 3; ++i) {
    const std::uint16_t* palette = l.paletteIndex[i] < 0 ? nullptr : Palette(SpritePalette::D2npc01, l.paletteIndex[i]);
    DrawD2npcFrameToSurface(x, y, window, l.code[i], action, direction, frame, surface, clip, palette, 0, small,
                            seeThroughMode);
  }
}

namespace {

// hsnpc01: palette (target mod 1000 - 1) x 5 + colour; editnpc01: (target mod 100 - 1) x 4 + colour - 1.
int HsNpcPalette(std::uint32_t target, std::uint8_t colour) {
  // Here colour counts from 0, so 0 is a real palette, unlike in the other lists. Target 20007
  // with colour 3 gives 6 * 5 + 3 = 33. The largest index is 194 * 5 + 4 = 974.
  return static_cast<int>(checked_index(static_cast<std::int64_t>(target % 1000) - 1, 195)) * 5 +
         static_cast<int>(checked_index(colour, 5));
}

}  // namespace

void Tmainrole::DrawHsNpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                               std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::uint8_t small,
                               std::int32_t seeThroughMode) {
  // These figures have no pictures of their own: the record names another sprite code in Values
  // and a colour in Flags, read at the same index. The result is one plain sprite frame with a
  // substituted palette.
  const SpriteNpcList& list = List(SpriteList::HsNpc01);
  const auto i = static_cast<std::size_t>(FindListCode(SpriteList::HsNpc01, code));
  const std::uint32_t targetCode = list.Values[i];
  DrawNpcFrame(x, y, owner, static_cast<std::int32_t>(targetCode), action, direction, frame, target, 0, small,
               seeThroughMode, 1, Palette(SpritePalette::HsNpc01, HsNpcPalette(targetCode, list.Flags[i])));
}

void Tmainrole::DrawHsNpcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                   std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                   const TRect& clip, std::uint8_t small, std::int32_t seeThroughMode) {
  // Must use the same index for Values and Flags as the picture draw does. An unknown code takes
  // both from record 0.
  const SpriteNpcList& list = List(SpriteList::HsNpc01);
  const auto i = static_cast<std::size_t>(FindListCode(SpriteList::HsNpc01, code));
  const std::uint32_t targetCode = list.Values[i];
  DrawNpcFrameToSurface(x, y, window, static_cast<std::int32_t>(targetCode), action, direction, frame, surface, clip,
                        0, small, seeThroughMode, 0,
                        Palette(SpritePalette::HsNpc01, HsNpcPalette(targetCode, list.Flags[i])));
}

namespace {

const std::uint16_t* EditNpcPalette(const Tmainrole& db, std::uint32_t target, std::uint8_t colour) {
  // Colour 0 keeps the sprite's own palette and has to be caught here, as ListPaletteIndex counts
  // colours from 1.
  if (colour == 0) return nullptr;
  // Target 20012 with colour 2 gives 11 * 4 + 1 = 45. The last two digits of the target must lie
  // between 1 and 50.
  return db.Palette(SpritePalette::Npc01,
                    ListPaletteIndex(0, static_cast<int>(target % 100), 50, colour, 4));
}

}  // namespace

void Tmainrole::DrawEditNpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                                 std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target,
                                 std::uint8_t small, std::int32_t seeThroughMode) {
  // Works like the HsNpc draw, by a substituted sprite code, but the palette may be null when the
  // record's flag is 0.
  const SpriteNpcList& list = List(SpriteList::EditNpc01);
  const auto i = static_cast<std::size_t>(FindListCode(SpriteList::EditNpc01, code));
  DrawNpcFrame(x, y, owner, static_cast<std::int32_t>(list.Values[i]), action, direction, frame, target, 0, small,
               seeThroughMode, 1, EditNpcPalette(*this, list.Values[i], list.Flags[i]));
}

void Tmainrole::DrawEditNpcToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                     std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                     const TRect& clip, std::uint8_t small, std::int32_t seeThroughMode) {
  const SpriteNpcList& list = List(SpriteList::EditNpc01);
  const auto i = static_cast<std::size_t>(FindListCode(SpriteList::EditNpc01, code));
  DrawNpcFrameToSurface(x, y, window, static_cast<std::int32_t>(list.Values[i]), action, direction, frame, surface,
                        clip, 0, small, seeThroughMode, 0, EditNpcPalette(*this, list.Values[i], list.Flags[i]));
}

// --- mounts, steeds and war units ---

namespace {

// The body palette of a steed or mount: row 1..12, colour 0..9 of the horse palettes.
int HorsePalette(std::int32_t row, std::int32_t colour) {
  // Row 3 with colour 4 gives 2 * 10 + 4 = 24. Ponies take their row from the last digit of the
  // mount code, war steeds from row 3 on.
  return static_cast<int>(checked_index(row - 1, 12)) * 10 + static_cast<int>(checked_index(colour, 10));
}

// ArmourPalette does no checking of its own, so this test has to come first. Within these limits
// its index stays between 0 and 179.
bool SteedArmourFits(std::int32_t k, std::int32_t m, std::int32_t colour) {
  return k >= 1 && k <= 10 && m >= 1 && m <= 3 && colour >= 0 && colour <= 5;
}

int ArmourPalette(std::int32_t k, std::int32_t m, std::int32_t colour) {
  // Each steed has 3 armours with 6 colours: k = 2, m = 3 and colour 4 give 18 + 12 + 4 = 34.
  return (k - 1) * 18 + (m - 1) * 6 + colour;
}

}  // namespace

void Tmainrole::DrawMountShadow(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                                std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target,
                                std::int32_t seeThroughMode) {
  // Small is passed as 0 on purpose of the callers' own handling: they move y by 20, and the pony
  // draw also picks another shadow code.
  DrawNpcFrame(x, y, owner, code, action, direction, frame, target, 0, 0, seeThroughMode, 1, nullptr);
}

void Tmainrole::DrawWarSteedToPic(int x, int y, TObject* owner, std::int32_t steedCode, std::int32_t action,
                                  std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                                  Twb_PlainPic& target, std::uint8_t small, std::int32_t seeThroughMode, bool armour,
                                  std::int32_t armourColour) {
  // Takes the hundreds, tens and units apart: 314 is k = 3, m = 1, j = 4. Here k chooses the
  // pictures, j the body colour and m only the armour palette.
  const std::int32_t k = steedCode / 100, m = steedCode % 100 / 10, j = steedCode % 10;
  MountFrames(action, frame, frameCount, true);
  y -= 62;
  // A failure in a later layer ends the drawing without undoing earlier ones, so the shadow or the
  // body may already be in the picture.
  try {
    DrawMountShadow(x, y + 20 * small, owner, 92104 + k, action, direction, frame, target, seeThroughMode);
    // For k = 3 and action 1 this is 5310100, which makes the body 5311100 and the armour 5314101.
    const std::int32_t b = 5000100 + k * 100000 + action * 10000;
    // Adding 2 to k skips the first two palette rows, so steeds 1 to 10 use rows 3 to 12. For k =
    // 3 and j = 4 the palette is 44.
    DrawPaletteFrame(x, y, owner, b + 1000, action, direction, frame, target,
                     Palette(SpritePalette::HPal2, HorsePalette(k + 2, j)), 0, small, seeThroughMode);
    // Drawn after the body so that it lies on top. Values outside the armour table leave the steed
    // bare instead of failing.
    if (armour && SteedArmourFits(k, m, armourColour))
      DrawPaletteFrame(x, y, owner, b + 4001, action, direction, frame, target,
                       Palette(SpritePalette::HPal3, ArmourPalette(k, m, armourColour)), 0, small, seeThroughMode);
  } catch (const std::exception&) {
    // A steed that cannot be drawn is simply not shown.
  }
}

// Unlike the picture draw, this one neither lifts y, nor draws a shadow, nor cycles the frame. The
// caller must bring a frame that already fits the action.
void Tmainrole::DrawWarSteed(int x, int y, Twb_GrBasic* window, std::int32_t steedCode, std::int32_t action,
                             std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                             const TRect& clip, std::uint8_t small, bool armour, std::int32_t armourColour) {
  const std::int32_t k = steedCode / 100, m = steedCode % 100 / 10, j = steedCode % 10;
  try {
    const std::int32_t b = 5000100 + k * 100000 + action * 10000;
    DrawPaletteFrameToSurface(x, y, window, b + 1000, action, direction, frame, surface, clip,
                              Palette(SpritePalette::HPal2, HorsePalette(k + 2, j)), 0, small, 0);
    if (armour && SteedArmourFits(k, m, armourColour))
      DrawPaletteFrameToSurface(x, y, window, b + 4001, action, direction, frame, surface, clip,
                                Palette(SpritePalette::HPal3, ArmourPalette(k, m, armourColour)), 0, small, 0);
  } catch (const std::exception&) {
    // As on the map.
  }
}

void Tmainrole::DrawPonyToPic(int x, int y, TObject* owner, std::int32_t mountCode, std::int32_t riderLookClass,
                              bool riderLayer, std::int32_t colour, std::int32_t action, std::int32_t direction,
                              std::uint8_t& frame, std::uint8_t& frameCount, Twb_PlainPic& target,
                              std::uint8_t small, std::int32_t seeThroughMode) {
  // Mount code 12 gives s = 1 and l = 2. Only whether s is 0 matters below, while l chooses the
  // palette row and the rider layer.
  const std::int32_t s = mountCode / 10, l = mountCode % 10;
  MountFrames(action, frame, frameCount, false);
  if (s == 0) {
    // Codes below 10 are single pictures without shadow or rider layer, and 1 and 2 are the ones
    // drawn. The return comes after the frames have been cycled, so the caller's counters may
    // change even when nothing is drawn.
    if (l != 1 && l != 2) return;
    DrawPaletteFrame(x, y - 6, owner, 30011012 + action * 100000, action, direction, frame, target,
                     Palette(SpritePalette::HPal2, HorsePalette(l, colour)), 0, small, seeThroughMode);
    return;
  }
  // Small must be 0 or 1, as it is used as a factor: 1 gives shadow 92101, placed 20 lower.
  DrawMountShadow(x, y + 20 * small, owner, 92001 + 100 * small, action, direction, frame, target, seeThroughMode);
  DrawPaletteFrame(x, y, owner, 3101100 + action * 10000, action, direction, frame, target,
                   Palette(SpritePalette::HPal2, HorsePalette(l, colour)), 0, small, seeThroughMode);
  // Comes last so that it covers the mount. Class 12 in action 1 gives 3000100 + 10000 + 1200000 +
  // 4001 = 4214101 for l = 1, and 4214201 for other values of l.
  if (riderLayer)
    DrawPaletteFrame(x, y, owner, 3000100 + action * 10000 + riderLookClass * 100000 + (l == 1 ? 4001 : 4101), action,
                     direction, frame, target, nullptr, 0, small, seeThroughMode);
}

void Tmainrole::DrawPony(int x, int y, Twb_GrBasic* window, std::int32_t mountCode, std::int32_t riderLookClass,
                         bool riderLayer, std::int32_t colour, std::int32_t action, std::int32_t direction,
                         std::uint8_t& frame, std::uint8_t& frameCount, TDirectDrawSurface& surface,
                         const TRect& clip, std::uint8_t small) {
  const std::int32_t s = mountCode / 10, l = mountCode % 10;
  // The window draw has its own anchor, 10 to the right and 52 up, so callers pass their point
  // unshifted.
  x += 10;
  y -= 52;
  MountFrames(action, frame, frameCount, false);
  if (action == 3) frameCount = 4;
  if (s == 0) {
    if (l != 1 && l != 2) return;
    DrawPaletteFrameToSurface(x, y - 6, window, 30011012 + action * 100000, action, direction, frame, surface, clip,
                              Palette(SpritePalette::HPal2, HorsePalette(l, colour)), 0, small, 0);
    return;
  }
  // No shadow is drawn here. DrawShadowToSurface has the matching mount shadow under kind 1 with
  // mountShadow set.
  DrawPaletteFrameToSurface(x, y, window, 3101100 + action * 10000, action, direction, frame, surface, clip,
                            Palette(SpritePalette::HPal2, HorsePalette(l, colour)), 0, small, 0);
  if (riderLayer)
    DrawPaletteFrameToSurface(x, y, window,
                              3000100 + action * 10000 + riderLookClass * 100000 + (l == 1 ? 4001 : 4101), action,
                              direction, frame, surface, clip, nullptr, 0, small, 0);
}

void Tmainrole::DrawWarUnitToPic(int x, int y, TObject* owner, std::int32_t unitCode, std::int32_t side,
                                 std::int32_t action, std::int32_t direction, std::uint8_t& frame,
                                 std::uint8_t& frameCount, Twb_PlainPic& target, std::int32_t mode,
                                 std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable) {
  // Unit code 163 gives t = 16 and v = 3. The type t goes into the sprite code, while v is only
  // handed on to the frame draw.
  const std::int32_t t = unitCode / 10, v = unitCode % 10;
  // These types are shown with action 1 in place of 2 and 4, and type 16 in place of 4 alone. The
  // change must come before the draw, which receives the action.
  if ((t == 5 || t == 10 || t == 20) && (action == 2 || action == 4)) action = 1;
  if (t == 16 && action == 4) action = 1;
  CycleFrames(frame, frameCount, 4);
  // Side 2 with type 5 gives code 72005. The side is also passed on separately for type 5, while
  // all other types pass 1 there.
  DrawWarNpcFrame(x, y, owner, 70000 + side * 1000 + t, action, direction, frame, target, mode, small,
                  seeThroughMode, pickable, t, t == 5 ? side : 1, v);
}

// --- single layers ---

void Tmainrole::DrawRoleFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                              std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target, std::int32_t mode,
                              std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t pickable) {
  // Stored in the object and not just in the layer, because DrawPaletteFrame reads it later. A
  // role layer therefore has to be drawn before the palette layers that should share its wading
  // state.
  WadingRows = seeThroughMode == 2 ? Sprite_WadingDefault : 0;
  LayerDraw d;
  d.kind = 1;
  d.x = x, d.y = y, d.owner = owner, d.code = code, d.action = action, d.direction = direction;
  d.frame = Sprite_FoldStandFrame(action, frame);
  d.mode = mode, d.small = small, d.seeThroughMode = seeThroughMode, d.pickable = pickable;
  d.wadingRows = WadingRows;
  d.target = &target;
  DrawLayer(d);
}

void Tmainrole::DrawPaletteFrame(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                                 std::int32_t direction, std::uint8_t frame, Twb_PlainPic& target,
                                 const std::uint16_t* palette, std::int32_t mode, std::uint8_t small,
                                 std::int32_t seeThroughMode) {
  LayerDraw d;
  d.kind = 2;
  d.x = x, d.y = y, d.owner = owner, d.code = code, d.action = action, d.direction = direction;
  d.frame = Sprite_FoldStandFrame(action, frame);
  d.mode = mode, d.small = small, d.seeThroughMode = seeThroughMode, d.pickable = 1;
  d.palette = palette;
  d.paletteCancelsMode = false;
  // Follows the state left in WadingRows, not this call's seeThroughMode. Any nonzero value is
  // turned into the default number of rows.
  d.wadingRows = WadingRows != 0 ? Sprite_WadingDefault : 0;
  d.target = &target;
  DrawLayer(d);
}


void Tmainrole::DrawRoleFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                       std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                       const TRect& clip, std::int32_t mode, std::uint8_t small,
                                       std::int32_t seeThroughMode) {
  // Kind 1 is the same layer kind as in DrawRoleFrame, and the stand frame is folded here too, so
  // both targets pick the same picture.
  DrawLayer(Sprite_WindowLayer(1, x, y, window, code, action, direction, Sprite_FoldStandFrame(action, frame), surface, clip,
                        nullptr, mode, small, seeThroughMode));
}

void Tmainrole::DrawPaletteFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                          std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                          const TRect& clip, const std::uint16_t* palette, std::int32_t mode,
                                          std::uint8_t small, std::int32_t seeThroughMode) {
  // Held in a variable because the flag below must be changed before the layer is drawn;
  // DrawPaletteFrame sets it to the same value.
  LayerDraw d = Sprite_WindowLayer(2, x, y, window, code, action, direction, Sprite_FoldStandFrame(action, frame), surface,
                            clip, palette, mode, small, seeThroughMode);
  d.paletteCancelsMode = false;
  DrawLayer(d);
}

void Tmainrole::DrawDnpcFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                       std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                       const TRect& clip, const std::uint16_t* palette, std::int32_t mode,
                                       std::uint8_t small, std::int32_t seeThroughMode) {
  // The frame is passed on without folding, unlike in the role and palette draws.
  // DrawDnpcToSurface has already wrapped it at eight.
  DrawLayer(Sprite_WindowLayer(4, x, y, window, code, action, direction, frame, surface, clip, palette, mode, small,
                        seeThroughMode));
}

void Tmainrole::DrawD2npcFrameToSurface(int x, int y, Twb_GrBasic* window, std::int32_t code, std::int32_t action,
                                        std::int32_t direction, std::uint8_t frame, TDirectDrawSurface& surface,
                                        const TRect& clip, const std::uint16_t* palette, std::int32_t mode,
                                        std::uint8_t small, std::int32_t seeThroughMode) {
  DrawLayer(Sprite_WindowLayer(7, x, y, window, code, action, direction, frame, surface, clip, palette, mode, small,
                        seeThroughMode));
}

// Kind 1 is chosen with mountShadow for a mount or a standing figure, kind 2 goes by the sprite
// code, and any other kind draws nothing.
void Tmainrole::DrawShadowToSurface(int x, int y, std::int32_t kind, bool mountShadow, std::uint8_t small,
                                    std::int32_t code, std::int32_t action, std::int32_t direction,
                                    std::uint8_t frame, TDirectDrawSurface& surface, const TRect& clip,
                                    Twb_GrBasic* window) {
  // Size is expressed by the shadow code and the shift in y, so the frame draw itself gets small
  // as 0.
  auto shadow = [&](int sy, std::int32_t shadowCode, std::int32_t a, std::int32_t dir, std::uint8_t f) {
    DrawNpcFrameToSurface(x, sy, window, shadowCode, a, dir, f, surface, clip, 0, 0, 0, 0, nullptr);
  };
  if (small == 1) y += 5;
  if (kind == 1) {
    if (mountShadow) {
      // Action 3 runs through six frames on a mount but uses half as many shadow pictures: frames
      // 4 and 5 both show shadow frame 2.
      const std::uint8_t f = action == 3 ? static_cast<std::uint8_t>(frame / 2) : frame;
      // For a small mount the shift adds up to 25, the 5 from above and 20 here, with shadow code
      // 92101.
      shadow(y + 20 * small, 92001 + 100 * small, action, direction, f);
      return;
    }
    if (code == 2) y -= 3;
    shadow(y + 48, small ? 91002 : 91004, 1, 0, 0);
    return;
  }
  if (kind != 2) return;
  // Takes back part of the offset PrepareSpriteCode gave the figure: 20424 was moved down 11, so
  // its shadow ends 4 above the usual place, and 20425 was moved down 7, so its shadow ends 2
  // below.
  if (code == 20424) y -= 15;
  if (code == 20425) y -= 5;
  auto in = [&](std::int32_t lo, std::int32_t hi) { return code >= lo && code <= hi; };
  // Compares the code after preparation. From content level 5 on these three have become list
  // figures in the 52000 range and get the general shadow at the end instead.
  if (code == 20076 || code == 20081 || code == 20095) return shadow(y + 48, small ? 91001 : 91002, 1, 0, 0);
  if (in(20239, 20243) || in(20253, 20255) || in(20263, 20265) || in(20272, 20274) || in(20283, 20284)) {
    // The shadow's frame number carries the direction. Opposite directions share a picture, so
    // direction 6 uses frame 2, and the shadow does not move with the figure's own frame.
    const auto f = static_cast<std::uint8_t>(direction <= 3 ? direction : direction - 4);
    return shadow(y + 48, small ? 92103 : 92003, 1, 0, f);
  }
  // Figures in these ranges get no shadow in a window. The test must stand before the general
  // case, which takes every code that is left, war steeds included.
  if (code <= 0 || in(30000, 49999) || in(61001, 61006) || in(70000, 79999) || in(131001, 131007) ||
      Family(code) == 57)
    return;
  shadow(y + 48, small ? 91002 : 91004, 1, 0, 0);
}

}  // namespace qel
