#pragma once
// How long the client spends on each tick, draw and present, in microseconds: the last of each,
// and their average and largest value over the last measuring window (one second of frames),
// which the main window closes together with its frame-rate count.
#include <cstdint>

namespace qel {

struct FrameTimeFigures {
  std::uint32_t Tick = 0;
  std::uint32_t Draw = 0;
  std::uint32_t Present = 0;
};

class FrameTimes {
 public:
  // One tick (drawn or not); a tick without a draw adds no draw or present time.
  void AddTick(std::uint32_t micros);
  void AddDraw(std::uint32_t drawMicros, std::uint32_t presentMicros);
  // Ends the window: its averages and maxima become the figures, and a new window starts.
  void CloseWindow();

  const FrameTimeFigures& Last() const { return last_; }
  const FrameTimeFigures& Average() const { return average_; }
  const FrameTimeFigures& Largest() const { return largest_; }

 private:
  FrameTimeFigures last_, average_, largest_, windowMax_;
  std::uint64_t tickSum_ = 0, drawSum_ = 0, presentSum_ = 0;
  std::uint32_t ticks_ = 0, draws_ = 0;
};

// The client's own figures, written by the main window.
FrameTimes& Shell_FrameTimes();

}  // namespace qel
