/*
 * Plays effects and music from a shared list of archives along two separate paths. An effect is
 * found in the archives, loaded whole into a wave slot by PlaySound and then started by PlayWave.
 * Music is opened as a stream by PlayMusic, started by StartMusic and kept going by repeated
 * UpdateMusic calls. The Snd_ functions chain these calls in the right order and remember the last
 * names, so that quick repeats of an effect and requests for the current tune are dropped.
 */
#include "media/sound_form.h"

#include <algorithm>

#include "common/big5_text.h"
#include "common/game_clock.h"
#include "media/mrg_file.h"
#include "platform/paths.h"

namespace qel {

TsoundForm* g_Sound = nullptr;

namespace {

// Upper limit of one read from the music stream. A refill with more room than this takes several
// passes.
constexpr std::size_t kMusicChunk = 64 * 1024;

}  // namespace

TsoundForm::TsoundForm(std::string_view firstArchive, AudioOutput* output)
    : out_(output ? *output : Audio_Current()) {
  archives_.push_back(std::make_unique<Twb_MrgFile>(firstArchive));
  for (int i = 2; i <= 5; ++i) archives_.push_back(std::make_unique<Twb_MrgFile>("Sound\\sounds" + std::to_string(i) + ".mrg"));
  // These archives are optional, and a missing one leaves a null entry so that index + 1 stays the
  // archive number. The count becomes the highest number present: with only sounds8 found it is 8,
  // entries 6, 7 and 9 are null, and effects use slots 9 to 20.
  for (int i = 6; i <= 9; ++i) {
    std::string path = "Sound\\sounds" + std::to_string(i) + ".mrg";
    if (File_Exists(path)) {
      archives_.push_back(std::make_unique<Twb_MrgFile>(path));
      archiveCount_ = i;
    } else {
      archives_.push_back(nullptr);
    }
  }
  replaceCursor_ = archiveCount_ + 1;
  device_ = out_.Open();
  if (device_) musicScratch_.resize(kMusicChunk);
}

TsoundForm::~TsoundForm() {
  if (device_) {
    StopEffects();
    StopMusic();
    out_.StreamDestroy();
    waveStream_.reset();
    // The waves are handles of the output, so they are released while the device is still open.
    for (int s = 1; s <= kSlotCount; ++s) EmptySlot(s);
    out_.Close();
  }
}

const std::string& TsoundForm::SlotName(int slot) const { return slots_.at(static_cast<std::size_t>(slot)).name; }

bool TsoundForm::ToggleEffects() {
  effectsOn_ = !effectsOn_;
  // The switch is already off here, so FindWave would answer -1 for effect slots. StopEffects goes
  // through the slot handles instead and still reaches them.
  if (!effectsOn_) StopEffects();
  return effectsOn_;
}

bool TsoundForm::ToggleMusic() {
  musicOn_ = !musicOn_;
  if (!musicOn_) StopMusic();
  return musicOn_;
}

// Archives are searched in number order and the first match wins, so a sound in a lower archive
// hides one of the same name in a higher one. Names must already be upper case.
std::pair<int, int> TsoundForm::FindSound(std::string_view upperName) const {
  for (std::size_t i = 0; i < archives_.size(); ++i) {
    if (!archives_[i]) continue;
    int entry = archives_[i]->FindEntry(upperName);
    if (entry >= 0) return {static_cast<int>(i) + 1, entry};
  }
  return {0, -1};
}

int TsoundForm::FindWave(std::string_view name) const {
  std::string upper = Big5_UpperAscii(name);
  for (int s = 1; s <= kSlotCount; ++s) {
    // Free slots have an empty name too, so an empty search name must not count as a match.
    if (slots_[static_cast<std::size_t>(s)].name != upper || upper.empty()) continue;
    // The slot number decides which switch applies: slots up to the archive count follow the music
    // switch, the ones above it the effects switch.
    if (s > archiveCount_ && !effectsOn_) return -1;
    if (s <= archiveCount_ && !musicOn_) return -1;
    return s - 1;
  }
  return -1;
}

int TsoundForm::FindWaveAny(std::string_view name) const {
  std::string upper = Big5_UpperAscii(name);
  for (int s = 1; s <= kSlotCount; ++s)
    if (!upper.empty() && slots_[static_cast<std::size_t>(s)].name == upper) return s - 1;
  return -1;
}

void TsoundForm::EmptySlot(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.wave) out_.WaveFree(s.wave);
  s = Slot{};
}

// Fills a slot only after the output has accepted the wave, so a failure leaves the slot as it
// was. The archive must be a number that FindSound returned, since its entry in the list is used
// without a null test.
bool TsoundForm::LoadSlot(int slot, const std::string& upperName, int archive, int entry, int volume, int frequency) {
  Twb_MrgFile& mrg = *archives_[static_cast<std::size_t>(archive - 1)];
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // The entry is checked and handed to the output as a plain WAV of its format and samples.
  std::int32_t size = mrg.GetEntrySize(entry);
  // An entry that extends past the end of its archive is refused before its bytes are read.
  if (size < 0 || mrg.BytesAvailable(entry) < size) return false;
  Bytes data = mrg.ReadEntry(entry);
  int wave = 0;
  try {
    WaveLayout layout = Wave_ParseLayout(data);
    wave = out_.WaveLoad(Wave_Rebuild(layout, data));
  } catch (const ReadError&) {
    wave = 0;
  }
  if (!wave) return false;
  s.name = upperName;
  s.wave = wave;
  out_.WaveSetVolume(wave, volume);
  out_.WaveSetFrequency(wave, frequency);
  return true;
}

// Picks a slot in three steps: the first one that is free or already holds the name, else the one
// at the replace cursor. A sound that is already loaded is not read again but still gets the new
// volume, frequency and loop flag.
int TsoundForm::PlaySound(std::string_view name, bool looped, int volume, int frequency, bool forced) {
  if (!device_ || (!forced && !effectsOn_)) return -1;
  std::string upper = Big5_UpperAscii(name);
  auto [archive, entry] = FindSound(upper);
  if (entry < 0) return -1;
  int useVolume = volume;
  int slot = 0;
  for (int s = archiveCount_ + 1; s <= kSlotCount && !slot; ++s) {
    const Slot& candidate = slots_[static_cast<std::size_t>(s)];
    if (candidate.name.empty() || candidate.name == upper) slot = s;
  }
  bool replaced = false;
  if (!slot) {
    // Every effect slot holds another sound: replace the one at the cursor.
    slot = replaceCursor_;
    EmptySlot(slot);
    // A sound that replaces another one takes the saved effect volume instead of the caller's,
    // both here and in the final volume call.
    useVolume = SavedEffectVolume;
    // The cursor cycles through the effect slots. With 5 archives it runs from 6 to 20 and then
    // returns to 6.
    replaceCursor_ = replaceCursor_ >= kSlotCount ? archiveCount_ + 1 : replaceCursor_ + 1;
    replaced = true;
  }
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.name.empty() && !LoadSlot(slot, upper, archive, entry, useVolume, frequency)) return -1;
  // The lookup answers slot - 1, hence the + 1 below. Unless forced, it tests the effects switch
  // again.
  int index = Find(upper, forced);
  if (index < 0) return -1;
  Slot& found = slots_[static_cast<std::size_t>(index + 1)];
  out_.WaveSetVolume(found.wave, replaced ? SavedEffectVolume : volume);
  out_.WaveSetFrequency(found.wave, frequency);
  found.looped = looped;
  return index;
}

void TsoundForm::PlayWave(std::string_view name, bool forced) {
  if (!device_) return;
  int index = Find(name, forced);
  if (index < 0) return;
  const Slot& s = slots_[static_cast<std::size_t>(index + 1)];
  // The loop flag is the one stored by the last PlaySound for this slot, so PlaySound has to come
  // first.
  out_.WavePlay(s.wave, s.looped);
}

void TsoundForm::StopSound(std::string_view name) {
  if (!device_) return;
  int index = FindWave(name);
  if (index >= 0) out_.WaveStop(slots_[static_cast<std::size_t>(index + 1)].wave);
}

void TsoundForm::StopEffects() {
  if (!device_) return;
  for (int s = archiveCount_ + 1; s <= kSlotCount; ++s)
    if (slots_[static_cast<std::size_t>(s)].wave) out_.WaveStop(slots_[static_cast<std::size_t>(s)].wave);
}

int TsoundForm::PlayMusic(std::string_view name, bool looped, int volume, int frequency, bool forced) {
  if (!device_ || (!forced && !musicOn_)) return -1;
  auto [archive, entry] = FindSound(Big5_UpperAscii(name));
  if (entry < 0) return -1;
  out_.StreamDestroy();
  waveStream_.reset();
  // The new stream is opened before it becomes the current one. If Open throws, waveStream_ stays
  // null, and StartMusic and UpdateMusic then do nothing.
  auto stream = std::make_unique<Twb_WaveStream>(*archives_[static_cast<std::size_t>(archive - 1)], entry);
  stream->Open();
  waveStream_ = std::move(stream);
  musicLooped_ = looped;
  if (out_.StreamCreate(waveStream_->Format(), kMusicBufferMs)) {
    out_.StreamSetVolume(volume);
    out_.StreamSetFrequency(frequency);
    // Fills the buffer at once, so that samples are there before StartMusic and the first tick.
    UpdateMusic();
  }
  return entry;
}

void TsoundForm::StartMusic() {
  if (device_ && waveStream_) out_.StreamPlay();
}

void TsoundForm::StopMusic() {
  if (device_) out_.StreamStop();
}

// Reads and writes in passes until the free space is used up or the tune ends. With 100,000 bytes
// free, the first pass asks for 65,536 and the second for the remaining 34,464.
void TsoundForm::UpdateMusic() {
  if (!device_ || !waveStream_) return;
  std::size_t free = out_.StreamFreeBytes();
  bool rewound = false;
  while (free > 0) {
    std::size_t want = std::min(free, musicScratch_.size());
    std::int32_t got = waveStream_->Read(std::span(musicScratch_).first(want));
    if (got <= 0) {
      // At the end: a looping tune starts over (once per refill, so a stream that yields nothing
      // cannot keep the tick busy), another one stops filling.
      if (!musicLooped_ || rewound) return;
      waveStream_->SetPosition(0);
      rewound = true;
      continue;
    }
    // Data arrived, so another rewind is allowed. A tune shorter than the free space can thus
    // repeat several times in one refill.
    rewound = false;
    out_.StreamWrite(std::span(musicScratch_).first(static_cast<std::size_t>(got)));
    free -= std::min(free, static_cast<std::size_t>(got));
  }
}

// ---- front end ----

namespace {

// Common path of the three effect front ends. The procedure number 0 to 2 selects the memory
// entry, so a sound played through one front end does not suppress the same sound through another.
void PlayEffectFrontEnd(int procedure, std::string_view name, std::int64_t windowMs, int volume, bool looped,
                        bool noRepeat, bool forced) {
  TsoundForm* snd = g_Sound;
  if (!snd) return;
  if (!forced && !snd->EffectsOn()) return;
  std::string upper = Big5_UpperAscii(name);
  auto& last = snd->FrontEndLast[static_cast<std::size_t>(procedure)];
  // A dropped call returns before the time is stored, so the window counts from the last call that
  // got through. With 720 ms, calls at 0, 500 and 800 play, drop and play.
  if (noRepeat && windowMs >= 0 && upper == last.name && GameClock::Since(last.time) <= windowMs) return;
  // PlaySound loads and sets up the slot, and PlayWave then finds it by name and starts it. Both
  // need the same forced flag, or the second lookup could fail on the switch.
  snd->PlaySound(upper, looped, volume, 0, forced);
  snd->PlayWave(upper, forced);
  last.name = upper.substr(0, 100);
  last.time = GameClock::Now();
}

}  // namespace

void Snd_PlayEffect(std::string_view name, bool looped, bool noRepeat, int volume, bool forced) {
  PlayEffectFrontEnd(0, name, TsoundForm::kRepeatWindowMs, volume, looped, noRepeat, forced);
}

void Snd_PlaySound(std::string_view name, bool looped, bool noRepeat, bool forced) {
  // Volume 0 is the top of the volume range, so this front end plays without attenuation.
  PlayEffectFrontEnd(1, name, TsoundForm::kRepeatWindowMs, 0, looped, noRepeat, forced);
}

void Snd_PlayEffectEx(std::string_view name, int repeatWindowMs, int volume, bool looped, bool noRepeat, bool forced) {
  PlayEffectFrontEnd(2, name, repeatWindowMs, volume, looped, noRepeat, forced);
}

void Snd_StopEffect(std::string_view name) {
  if (g_Sound) g_Sound->StopSound(name);
}

void Snd_PlayMusic(std::string_view name, bool forced) {
  TsoundForm* snd = g_Sound;
  if (!snd) return;
  if (!forced && !snd->MusicOn()) {
    // Forgets the tune, so that asking for the same one after music is switched on again is not
    // dropped as already current.
    snd->CurrentTune.clear();
    return;
  }
  if (name == snd->CurrentTune) return;
  if (!snd->CurrentTune.empty()) snd->StopMusic();
  snd->CurrentTune = std::string(name.substr(0, 15));
  snd->PlayMusic(snd->CurrentTune, true, snd->SavedMusicVolume, 0, forced);
  snd->StartMusic();
}

void Snd_StopMusic(std::string_view) {
  if (g_Sound) g_Sound->StopMusic();
}

void Snd_MusicOff() {
  if (g_Sound) g_Sound->StopMusic();
}

}  // namespace qel
