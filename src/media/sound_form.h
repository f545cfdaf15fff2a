#pragma once
// Sound effects and music. TsoundForm (a plain object, not a window) loads effects from the sound
// archives into 20 wave slots and plays them, and streams music from one WAV entry at a time into
// the platform's music buffer, refilled once per tick on the main thread. Two switches, effects
// and music, gate all playing; callers can force a sound past its switch. The Snd_ procedures are
// the front end every other part of the game calls; they act on the one instance in g_Sound.
//
// Without a sound device everything stays silent: every operation does nothing or answers -1.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"
#include "media/wave_stream.h"
#include "platform/audio.h"

namespace qel {

class Twb_MrgFile;

class TsoundForm {
 public:
  static constexpr int kSlotCount = 20;
  // Length of the music buffer.
  static constexpr int kMusicBufferMs = 20000;
  // Repeat window of the effect front ends.
  static constexpr std::uint32_t kRepeatWindowMs = 720;

  // Opens the archives (the given first one, Sound\sounds2..5.mrg, and sounds6..9 when present)
  // and the sound device of the output (the platform's when none is given).
  explicit TsoundForm(std::string_view firstArchive = "Sound\\Sounds.mrg", AudioOutput* output = nullptr);
  ~TsoundForm();
  TsoundForm(const TsoundForm&) = delete;
  TsoundForm& operator=(const TsoundForm&) = delete;

  bool ToggleEffects();
  bool ToggleMusic();
  bool EffectsOn() const { return effectsOn_; }
  bool MusicOn() const { return musicOn_; }
  // Sets a switch through the toggles (the settings object uses them at start).
  void SetEffectsOn(bool on) { if (on != effectsOn_) ToggleEffects(); }
  void SetMusicOn(bool on) { if (on != musicOn_) ToggleMusic(); }

  // Loads the sound into an effect slot when needed and prepares it; answers its wave index
  // (slot - 1) or -1. Does not start it.
  int PlaySound(std::string_view name, bool looped, int volume, int frequency, bool forced);
  // Starts the prepared sound once.
  void PlayWave(std::string_view name, bool forced);
  // Stops every playing copy of the sound (refused while its switch is off).
  void StopSound(std::string_view name);
  void StopEffects();
  // Replaces the current wave stream by one over the named entry; answers the entry index or -1.
  // Throws "Wave is invalid" for an entry that is no RIFF WAVE file.
  int PlayMusic(std::string_view name, bool looped, int volume, int frequency, bool forced);
  void StartMusic();
  void StopMusic();
  // Refills the music buffer from the wave stream; once per tick.
  void UpdateMusic();

  // Wave index of a loaded sound, -1 when absent or when its switch is off.
  int FindWave(std::string_view name) const;
  // The same without the switch test.
  int FindWaveAny(std::string_view name) const;

  bool HasDevice() const { return device_; }
  // n: 5, or the number of the highest of sounds6..sounds9 present. Effects use slots n+1..20.
  int ArchiveCount() const { return archiveCount_; }
  // The upper-cased name held by slot 1..20 (empty = free).
  const std::string& SlotName(int slot) const;
  int ReplaceCursor() const { return replaceCursor_; }
  bool HasMusicStream() const { return waveStream_ != nullptr; }

  // The saved volumes of the settings (hundredths of a decibel, -5,000 .. 0).
  int SavedEffectVolume = 0;
  int SavedMusicVolume = 0;

  // Memory of the front end: per effect procedure the last name (first 100 characters) and its
  // time on the game clock; the current tune (first 15 characters).
  struct LastPlayed {
    std::string name;
    std::uint32_t time = 0;
  };
  std::array<LastPlayed, 3> FrontEndLast;
  std::string CurrentTune;

 private:
  struct Slot {
    std::string name;
    int wave = 0;  // the output's handle, 0 = none
    bool looped = false;
  };

  // Archive number (1-based) and entry index of a sound, or {0, -1}.
  std::pair<int, int> FindSound(std::string_view upperName) const;
  bool LoadSlot(int slot, const std::string& upperName, int archive, int entry, int volume, int frequency);
  void EmptySlot(int slot);
  int Find(std::string_view name, bool forced) const { return forced ? FindWaveAny(name) : FindWave(name); }

  AudioOutput& out_;
  std::vector<std::unique_ptr<Twb_MrgFile>> archives_;  // index 0 = archive number 1; null = absent
  int archiveCount_ = 5;
  bool device_ = false;
  bool effectsOn_ = false;
  bool musicOn_ = false;
  std::array<Slot, kSlotCount + 1> slots_;  // 1..20
  int replaceCursor_ = 6;
  std::unique_ptr<Twb_WaveStream> waveStream_;
  bool musicLooped_ = false;
  Bytes musicScratch_;
};

// The one sound object, owned by the game manager; null until made.
extern TsoundForm* g_Sound;

// Effect front ends: when not forced and effects are off, nothing; with the no-repeat flag the
// same name as this procedure's last one within the repeat window (720 ms, or the caller's; a
// negative window never filters) is dropped.
void Snd_PlayEffect(std::string_view name, bool looped, bool noRepeat, int volume, bool forced);
void Snd_PlaySound(std::string_view name, bool looped, bool noRepeat, bool forced);
void Snd_PlayEffectEx(std::string_view name, int repeatWindowMs, int volume, bool looped, bool noRepeat, bool forced);
void Snd_StopEffect(std::string_view name);
// Music front end: starts the tune unless it is already the current one.
void Snd_PlayMusic(std::string_view name, bool forced);
void Snd_StopMusic(std::string_view name);
void Snd_MusicOff();

}  // namespace qel
