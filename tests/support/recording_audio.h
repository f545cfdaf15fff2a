/*
 * Stands in for the sound device and keeps what the code under test asked of it. The constructor
 * swaps it in and the destructor puts the previous output back, so nested recorders must end in
 * reverse order. Loading, playing, stopping and stream control go into `calls` in order, while
 * volume, gain and frequency setters leave only their last value. Tests steer it through the
 * public fields, EndWave and Drain.
 */
#pragma once
// A sound output that records every call instead of playing, installed as the current output
// while it lives. The music buffer is a byte counter the test drains by hand.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "platform/audio.h"

namespace qel::test {

class RecordingAudio : public AudioOutput {
 public:
  RecordingAudio() { previous_ = Audio_SetOverride(this); }
  ~RecordingAudio() override { Audio_SetOverride(previous_); }
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;

  // What the recorder knows of one wave. It outlives WaveFree, which only sets `freed`, so a test
  // can inspect a wave after its release.
  struct WaveState {
    Bytes riff;
    int volume = 0;
    double gain = -1;  // the last linear gain set, -1 none
    int frequency = 0;
    bool freed = false;
    std::string file;
  };

  // Logged even when hasDevice is false and the opening fails.
  bool Open() override { calls.push_back("Open"); return hasDevice; }
  void Close() override { calls.push_back("Close"); }
  int WaveLoad(std::span<const std::uint8_t> riff) override {
    // Numbers are shared with WaveLoadFile and not reused, so the first load of either kind gets
    // 1.
    int id = nextWave++;
    waves[id].riff.assign(riff.begin(), riff.end());
    calls.push_back("WaveLoad " + std::to_string(id));
    return id;
  }
  // Indexing the map creates an entry for an unknown number. A freed wave also stays in
  // playingWaves until WaveStop or EndWave.
  void WaveFree(int wave) override { waves[wave].freed = true; calls.push_back("WaveFree " + std::to_string(wave)); }
  void WavePlay(int wave, bool looped) override {
    playingWaves.insert(wave);
    calls.push_back("WavePlay " + std::to_string(wave) + (looped ? " looped" : ""));
  }
  void WaveStop(int wave) override {
    playingWaves.erase(wave);
    calls.push_back("WaveStop " + std::to_string(wave));
  }
  void WaveSetVolume(int wave, int volume) override { waves[wave].volume = volume; }
  void WaveSetFrequency(int wave, int frequency) override { waves[wave].frequency = frequency; }
  // Also updates the volume, so a test can check either value whichever setter was used.
  void WaveSetGain(int wave, double gain) override {
    waves[wave].gain = gain;
    waves[wave].volume = Audio_GainVolume(gain);
  }

  bool StreamCreate(const AudioWaveFormat& format, int bufferMs) override {
    calls.push_back("StreamCreate " + std::to_string(bufferMs));
    streamFormat = format;
    // Only the fill level starts afresh; `streamed` keeps the bytes of earlier streams.
    streamUsed = 0;
    streamExists = true;
    return true;
  }
  void StreamDestroy() override { calls.push_back("StreamDestroy"); streamExists = false; }
  // With the default capacity of 1000 and 300 bytes written, 700 are free; without a stream it is
  // 0.
  std::size_t StreamFreeBytes() override { return streamExists ? streamCapacity - streamUsed : 0; }
  void StreamWrite(std::span<const std::uint8_t> pcm) override {
    streamed.insert(streamed.end(), pcm.begin(), pcm.end());
    // The capacity is not checked here. A caller must stay within StreamFreeBytes, or the unsigned
    // subtraction there wraps.
    streamUsed += pcm.size();
  }
  void StreamPlay() override { calls.push_back("StreamPlay"); }
  void StreamStop() override { calls.push_back("StreamStop"); }
  void StreamSetVolume(int volume) override { streamVolume = volume; }
  void StreamSetFrequency(int frequency) override { streamFrequency = frequency; }
  // A music file plays when its path is one of playableFiles; a playing file wave plays until
  // EndWave.
  int WaveLoadFile(const std::string& path) override {
    calls.push_back("WaveLoadFile " + path);
    // The failed load is already logged; 0 cannot be mistaken for a wave, as numbers start at 1.
    if (!playableFiles.contains(path)) return 0;
    const int id = nextWave++;
    waves[id].file = path;
    return id;
  }
  bool WavePlaying(int wave) override { return playingWaves.contains(wave); }
  // Ends a wave as if it had run out, without logging a WaveStop.
  void EndWave(int wave) { playingWaves.erase(wave); }

  // Plays n bytes out of the music buffer.
  void Drain(std::size_t n) { streamUsed -= std::min(n, streamUsed); }
  // Calls starting with a prefix.
  std::vector<std::string> CallsStarting(const std::string& prefix) const {
    // A plain prefix match: "WaveLoad" also finds "WaveLoadFile" lines, and "WavePlay 1" finds
    // wave 10.
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  bool hasDevice = true;
  std::set<std::string> playableFiles;
  std::set<int> playingWaves;
  std::vector<std::string> calls;
  std::map<int, WaveState> waves;
  int nextWave = 1;
  AudioWaveFormat streamFormat;
  bool streamExists = false;
  std::size_t streamCapacity = 1000;
  // Grows with StreamWrite and shrinks only through Drain; StreamPlay does not consume anything.
  std::size_t streamUsed = 0;
  Bytes streamed;
  int streamVolume = 0;
  int streamFrequency = 0;

 private:
  AudioOutput* previous_ = nullptr;
};

}  // namespace qel::test
