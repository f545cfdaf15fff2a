/*
 * Plays effect waves on SDL_mixer channels and one music stream through the mixer's music hook.
 * Waves are converted to the device's format when loaded and then played as ready-made chunks;
 * stream bytes wait in a ring buffer and are converted in the mixer's callback. The stream's state
 * is shared with that callback and guarded by its mutex, while the wave table is not locked. Open
 * must succeed before waves or streams can be created, and Close releases both.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace qel {

// 2000 units are 20 dB, a factor of ten: -2000 gives 0.1. The floor is cut to exact silence, where
// the formula would give 0.00001.
double Audio_VolumeGain(int volume) {
  if (volume >= 0) return 1.0;
  if (volume <= -10000) return 0.0;
  return std::pow(10.0, volume / 2000.0);
}

// The inverse of Audio_VolumeGain: 0.5 gives -602. Zero and below are caught first because their
// logarithm is not a finite number.
int Audio_GainVolume(double gain) {
  if (gain >= 1.0) return 0;
  if (gain <= 0.0) return -10000;
  return std::max(-10000, static_cast<int>(std::lround(2000.0 * std::log10(gain))));
}

namespace {

// Scales to SDL_mixer's range of 0 to 128: -600 is a gain of about 0.501, so 64.
int MixerVolume(int volume) {
  return static_cast<int>(std::lround(Audio_VolumeGain(volume) * MIX_MAX_VOLUME));
}

// ALSA's library writes its complaints (no card, no default device) straight to stderr while SDL
// looks for a device; a machine without sound runs silent without a word, so its error handler is
// replaced, for the whole run, by one that drops them. The library stays loaded: SDL opens the same.
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static bool done = false;
  if (done) return;
  // Set before the attempt, so a missing library is not looked for again at the next Open.
  done = true;
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(ErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&DropAlsaError);
}

constexpr int kMixChannels = 32;
constexpr std::size_t kMaxStreamBytes = 64u << 20;

class SdlAudioOutput : public AudioOutput {
 public:
  ~SdlAudioOutput() override { Close(); }

  // Each failure undoes the steps already taken, so a failed Open can be tried again. An open
  // device is left as it is.
  bool Open() override {
    if (open_) return true;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    int channels = 0;
    // The device's actual format is read back because BuildChunk and MakeConverter convert to
    // these values.
    if (Mix_QuerySpec(&devFreq_, &devFormat_, &channels) == 0) {
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    devChannels_ = static_cast<Uint8>(channels);
    Mix_AllocateChannels(kMixChannels);
    // The hook keeps a bare pointer to this object, so Close must remove it before the object goes
    // away.
    Mix_HookMusic(&SdlAudioOutput::MusicHook, this);
    open_ = true;
    return true;
  }

  // The order matters: the hook goes first so the callback no longer reaches the stream, channels
  // stop before their chunks are freed, and the chunks are freed before the mixer closes.
  void Close() override {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, wave] : waves_) ReleaseWave(wave);
    waves_.clear();
    StreamDestroy();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

  int WaveLoad(std::span<const std::uint8_t> riff) override {
    // SDL_RWFromConstMem takes its size as an int, hence the upper limit.
    if (!open_ || riff.empty() || riff.size() > static_cast<std::size_t>(INT32_MAX)) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
    if (!rw) return 0;
    Wave wave;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close rw, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &wave.spec, &buffer, &length)) return 0;
    // The source samples are kept so that WaveSetFrequency can convert them again at another rate.
    wave.samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    if (!BuildChunk(wave)) return 0;
    int id = nextWave_++;
    // The chunk points into the converted vector. Moving the wave hands over that vector's buffer
    // without relocating it, so the pointer stays valid.
    waves_.emplace(id, std::move(wave));
    return id;
  }

  int WaveLoadFile(const std::string& path) override {
    if (!open_ || path.empty()) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return 0;
    Wave wave;
    // The samples vector stays empty here, which is how WaveSetFrequency recognises a wave decoded
    // by the mixer.
    wave.chunk = chunk;
    Mix_VolumeChunk(wave.chunk, MixerVolume(wave.volume));
    int id = nextWave_++;
    waves_.emplace(id, std::move(wave));
    return id;
  }

  bool WavePlaying(int id) override {
    Wave* wave = Find(id);
    if (!wave || !wave->chunk) return false;
    // Mix_GetChunk can still name the last chunk of a channel that has finished, so Mix_Playing is
    // asked as well.
    for (int ch = 0; ch < kMixChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == wave->chunk) return true;
    return false;
  }

  void WaveFree(int id) override {
    auto it = waves_.find(id);
    if (it == waves_.end()) return;
    ReleaseWave(it->second);
    waves_.erase(it);
  }

  void WavePlay(int id, bool looped) override {
    Wave* wave = Find(id);
    if (!wave) return;
    if (looped) HaltChunk(wave->chunk);
    // Channel -1 takes the first free one; when all are busy, this play is dropped. A loop count
    // of -1 repeats without end.
    Mix_PlayChannel(-1, wave->chunk, looped ? -1 : 0);
  }

  void WaveStop(int id) override {
    if (Wave* wave = Find(id)) HaltChunk(wave->chunk);
  }

  void WaveSetVolume(int id, int volume) override {
    Wave* wave = Find(id);
    if (!wave) return;
    // Remembered because BuildChunk must apply it again to a rebuilt chunk.
    wave->volume = volume;
    Mix_VolumeChunk(wave->chunk, MixerVolume(volume));
  }

  void WaveSetGain(int id, double gain) override {
    Wave* wave = Find(id);
    if (!wave) return;
    // The gain goes to the mixer directly, and its rounded decibel value is stored for later
    // rebuilds: 0.5 sets 64 and stores -602, which converts back to 64.
    wave->volume = Audio_GainVolume(gain);
    Mix_VolumeChunk(wave->chunk, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
  }

  void WaveSetFrequency(int id, int frequency) override {
    Wave* wave = Find(id);
    // A wave of a decoded music file keeps its own rate.
    if (!wave || wave->samples.empty() || frequency < 0 || wave->frequency == frequency) return;
    int previous = wave->frequency;
    wave->frequency = frequency;
    // Playing copies read the converted buffer that BuildChunk is about to replace, so they are
    // stopped first. They are not started again.
    HaltChunk(wave->chunk);
    Mix_FreeChunk(wave->chunk);
    wave->chunk = nullptr;
    if (!BuildChunk(*wave)) {
      // If the new rate cannot be converted, the wave is rebuilt at its former one.
      wave->frequency = previous;
      BuildChunk(*wave);
    }
  }

  bool StreamCreate(const AudioWaveFormat& format, int bufferMs) override {
    if (!open_) return false;
    SDL_AudioFormat sdlFormat = 0;
    if (format.formatTag == 1 && format.bitsPerSample == 8) sdlFormat = AUDIO_U8;
    else if (format.formatTag == 1 && format.bitsPerSample == 16) sdlFormat = AUDIO_S16LSB;
    else if (format.formatTag == 1 && format.bitsPerSample == 32) sdlFormat = AUDIO_S32LSB;
    else if (format.formatTag == 3 && format.bitsPerSample == 32) sdlFormat = AUDIO_F32LSB;
    std::size_t frame = static_cast<std::size_t>(format.channels) * (format.bitsPerSample / 8);
    // Checked before the lock and before any change, so a refused format leaves the earlier stream
    // playing.
    if (!sdlFormat || format.channels < 1 || format.channels > 8 || format.samplesPerSec < 1000 ||
        format.samplesPerSec > 384000 || bufferMs <= 0 || frame == 0)
      return false;
    std::lock_guard lock(stream_.mutex);
    FreeConverter();
    stream_.format = format;
    stream_.sdlFormat = sdlFormat;
    stream_.frameBytes = frame;
    // Dividing before multiplying by the frame size keeps whole frames: 44100 Hz, 500 ms and
    // 4-byte frames give 22050 * 4 = 88200 bytes.
    std::size_t capacity = static_cast<std::size_t>(format.samplesPerSec) * static_cast<std::size_t>(bufferMs) / 1000 * frame;
    // Holds at least one frame, and at most the limit rounded down to whole frames.
    capacity = std::clamp(capacity, frame, kMaxStreamBytes / frame * frame);
    stream_.ring.assign(capacity, 0);
    stream_.head = 0;
    stream_.used = 0;
    stream_.playing = false;
    // The rate returns to the format's own, but mixVolume is left alone, so a volume set earlier
    // carries over.
    stream_.frequency = 0;
    return MakeConverter();
  }

  // Freeing the converter marks the stream as absent. The other stream methods test it before
  // using the ring, which is empty from here on.
  void StreamDestroy() override {
    std::lock_guard lock(stream_.mutex);
    FreeConverter();
    stream_.ring.clear();
    stream_.head = stream_.used = 0;
    stream_.playing = false;
  }

  std::size_t StreamFreeBytes() override {
    std::lock_guard lock(stream_.mutex);
    if (!stream_.converter) return 0;
    std::size_t free = stream_.ring.size() - stream_.used;
    return free / stream_.frameBytes * stream_.frameBytes;
  }

  void StreamWrite(std::span<const std::uint8_t> pcm) override {
    std::lock_guard lock(stream_.mutex);
    if (!stream_.converter) return;
    // Bytes that do not fit are dropped without notice, so the caller should ask StreamFreeBytes
    // first.
    std::size_t n = std::min(pcm.size(), stream_.ring.size() - stream_.used);
    std::size_t cap = stream_.ring.size();
    // Writes in up to two pieces around the ring's end: with capacity 100, head 80 and 10 used, 30
    // bytes put 10 at 90 and 20 at 0.
    std::size_t tail = (stream_.head + stream_.used) % cap;
    std::size_t first = std::min(n, cap - tail);
    std::copy_n(pcm.data(), first, stream_.ring.data() + tail);
    std::copy_n(pcm.data() + first, n - first, stream_.ring.data());
    stream_.used += n;
  }

  void StreamPlay() override {
    std::lock_guard lock(stream_.mutex);
    stream_.playing = stream_.converter != nullptr;
  }

  void StreamStop() override {
    std::lock_guard lock(stream_.mutex);
    stream_.playing = false;
  }

  void StreamSetVolume(int volume) override {
    std::lock_guard lock(stream_.mutex);
    stream_.mixVolume = MixerVolume(volume);
  }

  void StreamSetFrequency(int frequency) override {
    std::lock_guard lock(stream_.mutex);
    if (!stream_.converter || frequency < 0 || frequency == stream_.frequency) return;
    stream_.frequency = frequency;
    // Bytes already inside the old converter are lost; those in the ring stay and play at the new
    // rate. If no new converter can be made, the stream falls silent.
    FreeConverter();
    MakeConverter();
  }

 private:
  struct Wave {
    SDL_AudioSpec spec{};
    std::vector<Uint8> samples;    // as stored
    std::vector<Uint8> converted;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
    int frequency = 0;
    int volume = 0;
  };

  // Shared by the main thread and the mixer's callback; everything here is touched with the mutex
  // held.
  struct Stream {
    std::mutex mutex;
    AudioWaveFormat format;
    SDL_AudioFormat sdlFormat = 0;
    std::size_t frameBytes = 1;
    std::vector<std::uint8_t> ring;
    // The position of the oldest unread byte. Together with the count in used, it tells a full
    // ring from an empty one.
    std::size_t head = 0;
    std::size_t used = 0;
    SDL_AudioStream* converter = nullptr;
    std::vector<std::uint8_t> scratch;
    bool playing = false;
    int mixVolume = MIX_MAX_VOLUME;
    int frequency = 0;
  };

  Wave* Find(int id) {
    auto it = waves_.find(id);
    return it == waves_.end() ? nullptr : &it->second;
  }

  // Converts the stored samples to the device's format and wraps them in a new chunk at the wave's
  // volume. The caller must have stopped and freed any earlier chunk.
  bool BuildChunk(Wave& wave) {
    int rate = wave.frequency > 0 ? wave.frequency : wave.spec.freq;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wave.spec.format, wave.spec.channels, rate, devFormat_, devChannels_, devFreq_) < 0)
      return false;
    std::size_t length = wave.samples.size();
    if (length > static_cast<std::size_t>(INT32_MAX / std::max(1, cvt.len_mult))) return false;
    // SDL converts in place and may need len_mult times the source size while working, even when
    // the result is shorter.
    wave.converted.assign(length * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    std::copy(wave.samples.begin(), wave.samples.end(), wave.converted.begin());
    std::size_t outLength = length;
    if (cvt.needed) {
      cvt.buf = wave.converted.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) != 0) return false;
      outLength = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Mix_QuickLoad_RAW does not copy the samples, so the converted buffer must outlive the chunk.
    wave.chunk = Mix_QuickLoad_RAW(wave.converted.data(), static_cast<Uint32>(outLength));
    if (!wave.chunk) return false;
    Mix_VolumeChunk(wave.chunk, MixerVolume(wave.volume));
    return true;
  }

  static void HaltChunk(Mix_Chunk* chunk) {
    if (!chunk) return;
    for (int ch = 0; ch < kMixChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
  }

  void ReleaseWave(Wave& wave) {
    HaltChunk(wave.chunk);
    if (wave.chunk) Mix_FreeChunk(wave.chunk);
    wave.chunk = nullptr;
  }

  // Both with the stream's mutex held.
  bool MakeConverter() {
    // The set frequency is declared as the source rate: 22050 Hz samples declared as 44100 play
    // twice as fast and an octave higher.
    int rate = stream_.frequency > 0 ? stream_.frequency : static_cast<int>(stream_.format.samplesPerSec);
    stream_.converter = SDL_NewAudioStream(stream_.sdlFormat, static_cast<Uint8>(stream_.format.channels), rate,
                                           devFormat_, devChannels_, devFreq_);
    return stream_.converter != nullptr;
  }
  void FreeConverter() {
    if (stream_.converter) SDL_FreeAudioStream(stream_.converter);
    stream_.converter = nullptr;
  }

  // The mixer's thread: moves buffered bytes through the converter into the output.
  static void MusicHook(void* self, Uint8* out, int length) {
    auto* me = static_cast<SdlAudioOutput*>(self);
    Stream& s = me->stream_;
    std::lock_guard lock(s.mutex);
    if (!s.playing || !s.converter || length <= 0) return;
    std::size_t cap = s.ring.size();
    // Feeds the converter until it can fill this request or the ring is empty. Each piece stops at
    // the ring's end so that it is contiguous in memory.
    while (SDL_AudioStreamAvailable(s.converter) < length && s.used > 0) {
      std::size_t n = std::min({s.used, cap - s.head, static_cast<std::size_t>(16384)});
      // A refused piece stays in the ring, since head and used move only after success.
      if (SDL_AudioStreamPut(s.converter, s.ring.data() + s.head, static_cast<int>(n)) != 0) break;
      s.head = (s.head + n) % cap;
      s.used -= n;
    }
    if (s.scratch.size() < static_cast<std::size_t>(length)) s.scratch.resize(static_cast<std::size_t>(length));
    int got = SDL_AudioStreamGet(s.converter, s.scratch.data(), length);
    // Only the bytes received are mixed in; when the ring runs dry, the rest of the output is left
    // as it was.
    if (got > 0) SDL_MixAudioFormat(out, s.scratch.data(), me->devFormat_, static_cast<Uint32>(got), s.mixVolume);
  }

  bool open_ = false;
  int devFreq_ = 44100;
  Uint16 devFormat_ = AUDIO_S16SYS;
  Uint8 devChannels_ = 2;
  std::map<int, Wave> waves_;
  // Counts up and is not reused after WaveFree, so an old handle does not reach a newer wave.
  int nextWave_ = 1;
  Stream stream_;
};

// Not owned; whoever installs an output must keep it alive until it is replaced.
AudioOutput* g_audioOverride = nullptr;

}  // namespace

AudioOutput& Audio_Platform() {
  static SdlAudioOutput output;
  return output;
}

AudioOutput& Audio_Current() { return g_audioOverride ? *g_audioOverride : Audio_Platform(); }

AudioOutput* Audio_SetOverride(AudioOutput* output) {
  AudioOutput* previous = g_audioOverride;
  g_audioOverride = output;
  return previous;
}

}  // namespace qel
