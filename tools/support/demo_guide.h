#pragma once
// The new-player guide of the demo install: its hints file (dat/evthand1.dat, 121-byte records),
// its arrows file (dat/evthand2.dat, 33-byte records) and the pictures of the hint bubble, the
// arrows and the markers (pic/guide01.mrg). The tests write their own records with the same
// writers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

struct GuideHint {
  std::int16_t firstMap = 0, lastMap = 0;
  std::int16_t left = -1, right = -1, top = -1, bottom = -1;
  std::int16_t subScene = -1;
  std::string text;  // Big5, at most 102 bytes
};

struct GuideArrow {
  std::int16_t firstMap = 0, lastMap = 0;
  std::int16_t left = -1, right = -1, top = -1, bottom = -1;
  std::int16_t subScene = -1;
  std::int16_t targetX = 0, targetY = 0;
  std::uint16_t group = 0;
  std::string label;  // Big5, at most 10 bytes
};

Bytes GuideHintFile(const std::vector<GuideHint>& hints);
Bytes GuideArrowFile(const std::vector<GuideArrow>& arrows);

// The demo's hints and arrows on the village map, and the guide's pictures.
std::vector<std::pair<std::string, Bytes>> DemoGuide_InstallFiles();

}  // namespace qel::test
