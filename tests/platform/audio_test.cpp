#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/memory_info.h"
#include "support/wave_writer.h"

namespace qel {
namespace {

TEST(Audio, VolumesAreHundredthsOfADecibel) {
  EXPECT_DOUBLE_EQ(Audio_VolumeGain(0), 1.0);
  EXPECT_DOUBLE_EQ(Audio_VolumeGain(-10000), 0.0);
  EXPECT_NEAR(Audio_VolumeGain(-2000), 0.1, 1e-9);
  EXPECT_NEAR(Audio_VolumeGain(-600), 0.501, 1e-3);
}

// Runs against SDL's dummy driver in the tests; without any driver Open fails and nothing plays.
TEST(Audio, PlatformOutputPlaysWavesAndTakesStreamBytes) {
  AudioOutput& out = Audio_Platform();
  if (!out.Open()) GTEST_SKIP() << "no audio driver";
  int wave = out.WaveLoad(test::BuildWave(test::CountingBytes(400), 1, 22050, 8));
  ASSERT_GT(wave, 0);
  EXPECT_EQ(out.WaveLoad(Bytes{1, 2, 3}), 0);
  out.WaveSetVolume(wave, -1000);
  out.WaveSetFrequency(wave, 11025);
  out.WavePlay(wave, true);
  out.WavePlay(wave, false);
  out.WaveStop(wave);
  out.WaveFree(wave);

  AudioWaveFormat format{1, 2, 22050, 88200, 4, 16};
  ASSERT_TRUE(out.StreamCreate(format, 1000));
  EXPECT_EQ(out.StreamFreeBytes(), 88200u);
  out.StreamWrite(test::CountingBytes(4000));
  EXPECT_EQ(out.StreamFreeBytes(), 84200u);
  out.StreamSetVolume(-500);
  out.StreamSetFrequency(44100);
  out.StreamPlay();
  out.StreamStop();
  AudioWaveFormat adpcm = format;
  adpcm.formatTag = 2;
  EXPECT_FALSE(out.StreamCreate(adpcm, 1000));
  out.StreamDestroy();
  EXPECT_EQ(out.StreamFreeBytes(), 0u);
  out.Close();
}

// The sound library's own driver complains on stderr where there is no sound card; the platform
// keeps it quiet, and with a card there is nothing to say either.
TEST(Audio, OpeningTheSoundCardSaysNothing) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> previous = driver ? std::optional<std::string>(driver) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  AudioOutput& out = Audio_Platform();
  out.Open();
  out.Close();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  if (previous) {
    setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

TEST(MemoryInfo, ReadsTheSystemUnlessReplaced) {
  EXPECT_GT(Platform_InstalledMemory(), 0u);
  auto previous = Platform_SetInstalledMemoryOverride(123456789);
  EXPECT_EQ(Platform_InstalledMemory(), 123456789u);
  Platform_SetInstalledMemoryOverride(previous);
  EXPECT_NE(Platform_InstalledMemory(), 123456789u);
}

}  // namespace
}  // namespace qel
