/*
 * Collects tick, draw and present times until CloseWindow turns the sums into averages and the
 * running maxima into the published largest values. The last values change with each call, but
 * averages and maxima stay as the previous close left them, zero before the first.
 */
#include "shell/frame_times.h"

#include <algorithm>

namespace qel {

void FrameTimes::AddTick(std::uint32_t micros) {
  last_.Tick = micros;
  tickSum_ += micros;
  ++ticks_;
  windowMax_.Tick = std::max(windowMax_.Tick, micros);
}

void FrameTimes::AddDraw(std::uint32_t drawMicros, std::uint32_t presentMicros) {
  last_.Draw = drawMicros;
  last_.Present = presentMicros;
  drawSum_ += drawMicros;
  presentSum_ += presentMicros;
  ++draws_;
  windowMax_.Draw = std::max(windowMax_.Draw, drawMicros);
  windowMax_.Present = std::max(windowMax_.Present, presentMicros);
}

void FrameTimes::CloseWindow() {
  // A window without ticks or draws gives 0 rather than a division by zero. Fractions are dropped:
  // 3 ticks totalling 10 average 3.
  average_.Tick = ticks_ ? static_cast<std::uint32_t>(tickSum_ / ticks_) : 0;
  average_.Draw = draws_ ? static_cast<std::uint32_t>(drawSum_ / draws_) : 0;
  average_.Present = draws_ ? static_cast<std::uint32_t>(presentSum_ / draws_) : 0;
  largest_ = windowMax_;
  windowMax_ = {};
  tickSum_ = drawSum_ = presentSum_ = 0;
  ticks_ = draws_ = 0;
}

FrameTimes& Shell_FrameTimes() {
  static FrameTimes times;
  return times;
}

}  // namespace qel
