#pragma once
// What the number displays of men and NPCs share: the per-character display mode, digit lists,
// the 31-entry list of floating numbers that enter 250 ms apart and fly along one curve, and the
// small drawing helpers of the overlay pass (into the frame's work picture).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qel {

// One floating number: value, start clock (0 = empty; up to 1,000 ms ahead of the clock), its
// place in a series (0 for single numbers) and its kind.
struct TFloatNumber {
  std::uint16_t Value = 0;
  std::uint32_t Stamp = 0;
  std::uint8_t Index = 0;
  std::uint8_t Kind = 0;
};
inline constexpr int kFloatNumbers = 31;
using TFloatNumbers = std::array<TFloatNumber, kFloatNumbers>;

// Adds a number 250 ms after the latest one (or now when that lies in the past). A value that does
// not fit 16 bits is a RangeError; when every entry starts a second or more ahead, nothing is
// added (false).
bool FloatNumbers_Push(TFloatNumbers& list, std::uint8_t kind, std::int32_t value, std::uint8_t index);

// How a kind of number is drawn.
enum class TFloatStyle : std::uint8_t {
  Plain,   // the digits along the curve
  Strong,  // the digits, with a burst and a large copy over the head in the floating modes
  Miss,    // the miss picture
  Grow,    // growing over the head in the floating modes, along the curve in the arc mode
  GrowAlways,  // growing over the head in every mode
};

struct TFloatLook {
  // The display mode: 1..3 floating numbers, 4 numbers flying in an arc.
  int Mode = 3;
  // In the arc mode the numbers fly to the left.
  bool ArcLeft = false;
  std::function<TFloatStyle(std::uint8_t kind)> Style;
  // The digit family of a kind's numbers at a size 2..5.
  std::function<int(std::uint8_t kind, int size)> Family;
  // An entry is drawn while it is due less than this long (ms): 2,000 for an NPC's numbers, 2,001
  // for a man's, whose numbers still show at exactly 2,000 ms (at the curve's last point).
  std::int32_t ShownMs = 2000;
};

// Where an entry flies now: its step of 100 ms (0..20), its size and its screen point; not shown
// when it is not yet due or has been due for the look's ShownMs.
struct TFloatPlace {
  bool Shown = false;
  int Step = 0;
  int Size = 2;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};
TFloatPlace FloatNumbers_Place(const TFloatNumber& entry, std::int32_t screenX, std::int32_t screenY,
                               const TFloatLook& look);

// Draws every entry due in the last 2,000 ms over the figure at map point (x, y) and frees entries
// older than 3,000 ms; false when no entry was due.
bool FloatNumbers_Draw(TFloatNumbers& list, std::int32_t x, std::int32_t y, std::int32_t viewX, std::int32_t viewY,
                       const TFloatLook& look);

// The per-character setting that chooses the number displays (0 classic digits, 1..3 floating, 4
// arc); 3, the fresh setting, while no settings are loaded.
int Numbers_DisplayMode();

// The digit picture of each character of the decimal value, in reading order (-1 where missing).
std::vector<std::int32_t> Numbers_Digits(int family, std::uint32_t value);
// A window picture into the work picture (colour key 31); -1 draws nothing.
void Numbers_DrawPic(std::int32_t id, std::int32_t x, std::int32_t y);
// "Miss" in the small font, white with a black outline.
void Numbers_DrawMiss(std::int32_t x, std::int32_t y);
// The hit spark over a struck man, follower or steed: one of five sprites at random, and whether
// it is drawn flipped (all but the first).
struct THitSparkPick {
  std::int32_t Sprite = 0;
  std::uint8_t Flip = 0;
};
THitSparkPick Numbers_PickHitSpark();

}  // namespace qel
