#pragma once
// Sound output: effect waves played from memory and one music stream fed by the main thread.
// The game's sound object talks only to AudioOutput; the platform's implementation sits on
// SDL2_mixer, and tests install a recording fake.
//
// Threads: every call comes from the main thread. The music stream's buffer is filled only by
// StreamWrite; the mixer's callback thread takes bytes out of it and never reads files or
// archives. When the buffer runs dry the stream plays silence.
//
// Volumes are in hundredths of a decibel (0 = full, -10,000 = silent); frequency 0 keeps a wave's
// own sample rate, any other value plays its samples at that rate.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qel {

// The "fmt " chunk of a RIFF WAVE file, as far as playing it needs.
struct AudioWaveFormat {
  std::uint16_t formatTag = 1;  // 1 = PCM
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

// Hundredths of a decibel of a linear gain (1 and above = 0, 0 and below = -10,000).
int Audio_GainVolume(double gain);

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Opens the sound device; false when there is none (the caller then stays silent).
  virtual bool Open() = 0;
  virtual void Close() = 0;

  // Makes a wave from a whole RIFF WAVE file held in memory: a handle above 0, or 0 when the
  // data cannot be played. The bytes are copied.
  virtual int WaveLoad(std::span<const std::uint8_t> riff) = 0;
  virtual void WaveFree(int wave) = 0;
  // Starts the wave. A non-looped play adds one more copy (copies overlap); a looped play stops
  // the wave's copies first and starts it from the beginning, repeating.
  virtual void WavePlay(int wave, bool looped) = 0;
  // Stops every playing copy of the wave.
  virtual void WaveStop(int wave) = 0;
  virtual void WaveSetVolume(int wave, int volume) = 0;
  virtual void WaveSetFrequency(int wave, int frequency) = 0;
  // Sets the wave's volume as a linear gain 0..1 of full volume (the music player's wave-out
  // volume); the same as the volume of that many hundredths of a decibel.
  virtual void WaveSetGain(int wave, double gain) { WaveSetVolume(wave, Audio_GainVolume(gain)); }
  // Makes a wave from a whole music file of the player's own (a path of the computer, in any
  // format the mixer decodes): a handle above 0, or 0 when it cannot be played. Played, stopped,
  // set and freed like any wave; its frequency stays its own.
  virtual int WaveLoadFile(const std::string& path) { return 0; }
  // Whether a copy of the wave is playing.
  virtual bool WavePlaying(int wave) { return false; }

  // The music stream: PCM bytes of the given format. Creating it replaces an earlier stream; its
  // buffer holds bufferMs milliseconds of that format. False when the format cannot be played.
  virtual bool StreamCreate(const AudioWaveFormat& format, int bufferMs) = 0;
  virtual void StreamDestroy() = 0;
  // Bytes the buffer can take now, a whole number of sample frames.
  virtual std::size_t StreamFreeBytes() = 0;
  virtual void StreamWrite(std::span<const std::uint8_t> pcm) = 0;
  virtual void StreamPlay() = 0;
  virtual void StreamStop() = 0;
  virtual void StreamSetVolume(int volume) = 0;
  virtual void StreamSetFrequency(int frequency) = 0;
};

// The platform's output over SDL2_mixer (one per process).
AudioOutput& Audio_Platform();

// The output the sound object uses: the platform's unless a test installed another.
AudioOutput& Audio_Current();
// Installs an output (null restores the platform's) and returns the previous override.
AudioOutput* Audio_SetOverride(AudioOutput* output);

// Linear gain 0..1 of a volume in hundredths of a decibel (0 and above = 1).
double Audio_VolumeGain(int volume);

}  // namespace qel
