#pragma once
// Reader of Windows cursor files: animated cursors (RIFF form "ACON" with an "anih" header,
// optional "rate" and "seq " chunks and a "LIST" "fram" list of "icon" chunks) and single cursor
// or icon files. Frames are decoded into 32-bit ARGB pixels, top row first.
#include <cstdint>
#include <span>
#include <vector>

namespace qel {

struct AniFrame {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint32_t> argb;  // width x height, top row first
};

struct AniCursor {
  std::vector<AniFrame> frames;
  // Frame index of each animation step (frame order when the file has no sequence).
  std::vector<int> sequence;
  // Display time of each step in milliseconds.
  std::vector<std::uint32_t> stepMs;
};

// Largest frame side and counts accepted from a file.
inline constexpr int kAniMaxSide = 256;
inline constexpr int kAniMaxFrames = 256;
inline constexpr int kAniMaxSteps = 1024;

// Parses an animated cursor or a single cursor / icon file. Throws ReadError for a truncated
// file and RangeError for counts, sizes or indexes outside their limits.
AniCursor Ani_Parse(std::span<const std::uint8_t> file);

// Decodes one cursor or icon file (the first image of its directory).
AniFrame Ani_ParseIconFile(std::span<const std::uint8_t> file);

}  // namespace qel
