/*
 * Checks wave parsing and the sound form that plays effects and streams music from numbered
 * archives. The archives go to a temporary install, and a recording audio object logs device
 * calls, so the tests compare call logs and streamed bytes instead of listening. Both must exist
 * before a TsoundForm is built, since it opens the device and the archives in its constructor.
 * Effects are loaded into a limited set of slots that are reused in turn, and music is topped up
 * by repeated UpdateMusic calls. The Snd_ functions reach the form through the global g_Sound,
 * which a test sets and clears itself.
 */
#include <gtest/gtest.h>

#include "common/game_clock.h"
#include "media/sound_form.h"
#include "support/fake_clock.h"
#include "support/mrg_writer.h"
#include "support/recording_audio.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"
#include "support/wave_writer.h"

namespace qel {
namespace {

using test::BuildWave;
using test::CountingBytes;

TEST(WaveLayout, WalksChunksAndChecksSizes) {
  Bytes samples = CountingBytes(10);
  Bytes wave = BuildWave({.channels = 2, .rate = 11025, .bits = 8, .samples = samples,
                          .extraChunks = {{"LIST", Bytes(6, 0x11)}}});
  WaveLayout layout = Wave_ParseLayout(wave);
  EXPECT_EQ(layout.format.channels, 2);
  EXPECT_EQ(layout.format.samplesPerSec, 11025u);
  EXPECT_EQ(layout.format.bitsPerSample, 8);
  // The RIFF header takes 12 bytes, the format chunk 8 + 16 = 24, the LIST chunk 8 + 6 = 14 and
  // the data chunk's own header 8, so the samples start at 58. Without LIST the rebuilt wave
  // starts them at 44.
  EXPECT_EQ(layout.dataOffset, 12 + 24 + 14 + 8);
  EXPECT_EQ(layout.dataSize, 10);
  // A plain copy keeps format and samples only.
  WaveLayout again = Wave_ParseLayout(Wave_Rebuild(layout, wave));
  EXPECT_EQ(again.dataSize, 10);
  EXPECT_EQ(again.dataOffset, 44);

  // A data chunk claiming more than the entry holds is cut to what is there.
  Bytes cut(wave.begin(), wave.end() - 4);
  EXPECT_EQ(Wave_ParseLayout(cut).dataSize, 6);

  Bytes notRiff = wave;
  notRiff[0] = 'X';
  Bytes noFormat = wave;
  noFormat[12] = 'x';  // "xmt " is skipped like any other chunk
  Bytes shortFormat = wave;
  // Byte 16 is the low byte of the format chunk's size, lowered from 16 to 12, too short for the
  // fields. The copy made below ends at byte 30, inside the format data, which runs from 20 to 36.
  shortFormat[16] = 12;
  Bytes fmtPastEnd(wave.begin(), wave.begin() + 30);
  for (const Bytes& bad : {notRiff, noFormat, shortFormat, fmtPastEnd, Bytes(8, 0)}) {
    try {
      Wave_ParseLayout(bad);
      ADD_FAILURE() << "accepted";
    } catch (const ReadError& e) {
      EXPECT_STREQ(e.what(), "Wave is invalid");
    }
  }
}

// An install with the five sound archives; the first holds effects e01..e20 and two tunes.
struct SoundInstall {
  test::TempInstall install;
  test::RecordingMessageBox box;
  test::RecordingAudio audio;
  // Kept as a member so that a test can compare the streamed bytes with the source. It is filled
  // before the constructor body uses it for the "tune" entry.
  Bytes tuneSamples = CountingBytes(700, 3);

  explicit SoundInstall(std::vector<int> extraArchives = {}) {
    test::MrgWriter first;
    for (int i = 1; i <= 20; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "e%02d", i);
      // Each effect's samples start from its own number, so no two effects hold the same bytes.
      first.Add(name, BuildWave(CountingBytes(4, static_cast<std::uint8_t>(i))));
    }
    first.Add("tune", BuildWave(tuneSamples, 2, 44100));
    first.Add("tune-with-a-long-name", BuildWave(CountingBytes(8)));
    first.Add("notwave", std::string_view("plain text"));
    install.Write("Sound/Sounds.mrg", first.SortByName().Build());
    for (int i = 2; i <= 5; ++i) install.Write("Sound/sounds" + std::to_string(i) + ".mrg", test::MrgWriter().Build());
    // The numbers may leave gaps: asking for 7 alone writes sounds7 without a sounds6, and the
    // form then still reports seven archives.
    for (int i : extraArchives)
      install.Write("Sound/sounds" + std::to_string(i) + ".mrg",
                    test::MrgWriter().Add("x" + std::to_string(i), BuildWave(CountingBytes(2))).Build());
  }
};

// Builds the same names as the archive, two digits with a leading zero.
std::string Effect(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "e%02d", i);
  return name;
}

TEST(SoundForm, EffectSlotsFillInOrderThenReplaceInTurn) {
  SoundInstall env;
  TsoundForm snd;
  ASSERT_TRUE(snd.HasDevice());
  EXPECT_TRUE(env.box.shown.empty());
  EXPECT_EQ(snd.ArchiveCount(), 5);
  snd.SavedEffectVolume = -1200;
  snd.SetEffectsOn(true);
  // The returned number is one less than the slot that SlotName takes: the first effect returns 5
  // and sits in slot 6. The 15 effects fill slots 6 to 20, and names are kept in capitals.
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(snd.PlaySound(Effect(i), false, -300, 0, false), 5 + i - 1);
  EXPECT_EQ(snd.SlotName(6), "E01");
  EXPECT_EQ(snd.SlotName(20), "E15");
  EXPECT_TRUE(snd.SlotName(5).empty());
  // Already loaded: found without loading again.
  size_t loads = env.audio.CallsStarting("WaveLoad").size();
  EXPECT_EQ(snd.PlaySound("E03", false, -100, 0, false), 7);
  EXPECT_EQ(env.audio.CallsStarting("WaveLoad").size(), loads);
  EXPECT_EQ(env.audio.waves[3].volume, -100);

  // The 16th different effect replaces slot 6 at the saved volume, the 17th slot 7.
  EXPECT_EQ(snd.PlaySound(Effect(16), false, -300, 0, false), 5);
  EXPECT_EQ(snd.SlotName(6), "E16");
  EXPECT_TRUE(env.audio.waves[1].freed);
  // Waves are numbered from 1 in the order they were loaded, so number 16 is the replacement. It
  // gets the saved -1200 and not the -300 passed in, while the hit on E03 above did take its
  // call's volume.
  EXPECT_EQ(env.audio.waves[16].volume, -1200);
  EXPECT_EQ(snd.PlaySound(Effect(17), false, -300, 0, false), 6);
  EXPECT_EQ(snd.SlotName(7), "E17");
  EXPECT_EQ(snd.ReplaceCursor(), 8);

  // A name in no archive and an entry that is not a wave both end in -1 without an exception;
  // PlayMusic throws for the second.
  EXPECT_EQ(snd.PlaySound("nothing", false, 0, 0, false), -1);
  EXPECT_EQ(snd.PlaySound("notwave", false, 0, 0, false), -1);
}

TEST(SoundForm, LaterArchivesShrinkTheEffectSlots) {
  SoundInstall env({7});
  TsoundForm snd;
  EXPECT_EQ(snd.ArchiveCount(), 7);
  // The effect slots begin after the archive count, so seven archives leave slots 8 to 20, which
  // is 13. "x7" takes slot 8, e01 to e12 fill 9 to 20, and e13 comes round to slot 8 again.
  EXPECT_EQ(snd.ReplaceCursor(), 8);
  snd.SetEffectsOn(true);
  EXPECT_EQ(snd.PlaySound("x7", false, 0, 0, false), 7);
  for (int i = 1; i <= 13; ++i) snd.PlaySound(Effect(i), false, 0, 0, false);
  EXPECT_EQ(snd.SlotName(9), "E01");
  EXPECT_EQ(snd.SlotName(8), "E13");  // 13 effect slots: the 14th sound replaces slot 8
}

TEST(SoundForm, SwitchesGateAndForcedCallsPass) {
  SoundInstall env;
  TsoundForm snd;
  EXPECT_EQ(snd.PlaySound("e01", false, 0, 0, false), -1);
  EXPECT_EQ(snd.PlaySound("e01", true, 0, 0, true), 5);
  // PlaySound loads and prepares the effect but does not start it; PlayWave does that, and its own
  // flag is what passes the switch. The looping recorded below was set by the earlier PlaySound
  // call.
  snd.PlayWave("e01", false);
  EXPECT_TRUE(env.audio.CallsStarting("WavePlay").empty());
  snd.PlayWave("e01", true);
  EXPECT_EQ(env.audio.CallsStarting("WavePlay"), std::vector<std::string>{"WavePlay 1 looped"});
  // Forced also when the slot must be replaced.
  for (int i = 2; i <= 16; ++i) EXPECT_GE(snd.PlaySound(Effect(i), false, 0, 0, true), 0);
  EXPECT_EQ(snd.SlotName(6), "E16");

  snd.SetEffectsOn(true);
  env.audio.calls.clear();
  snd.ToggleEffects();
  // All 15 effect slots are in use by now, and turning effects off stops each one.
  EXPECT_EQ(env.audio.CallsStarting("WaveStop").size(), 15u);
  snd.SetMusicOn(true);
  snd.ToggleMusic();
  EXPECT_EQ(env.audio.CallsStarting("StreamStop").size(), 1u);
}

TEST(SoundForm, FrontEndDropsRepeatsWithinTheWindow) {
  SoundInstall env;
  test::FakeClock clock(5000);
  TsoundForm snd;
  snd.SetEffectsOn(true);
  // The Snd_ functions work on this global. It points at a local object, so it has to be cleared
  // before the test returns.
  g_Sound = &snd;
  auto plays = [&] { return env.audio.CallsStarting("WavePlay").size(); };
  Snd_PlaySound("e01", false, true, false);
  // The window includes its end: 720 after the first play the repeat is still dropped, and one
  // more unit lets it through. Names are matched without regard to case.
  clock.Advance(720);
  Snd_PlaySound("E01", false, true, false);
  EXPECT_EQ(plays(), 1u);
  clock.Advance(1);
  Snd_PlaySound("e01", false, true, false);
  EXPECT_EQ(plays(), 2u);
  Snd_PlaySound("e01", false, false, false);  // without the flag: always
  EXPECT_EQ(plays(), 3u);
  // Only the last name of the same procedure counts: A, B, A plays all three.
  Snd_PlayEffect("e02", false, true, -500, false);
  Snd_PlayEffect("e03", false, true, -500, false);
  Snd_PlayEffect("e02", false, true, -500, false);
  EXPECT_EQ(plays(), 6u);
  // Each procedure keeps its own memory; a negative window never filters.
  Snd_PlayEffectEx("e02", -1, 0, false, true, false);
  Snd_PlayEffectEx("e02", -1, 0, false, true, false);
  Snd_PlayEffectEx("e04", 5000, 0, false, true, false);
  // 4000 is within the window of 5000 that the call itself passes, so this repeat of e04 is
  // dropped. The total rises from 6 to 9: e02 twice and e04 once.
  clock.Advance(4000);
  Snd_PlayEffectEx("e04", 5000, 0, false, true, false);
  EXPECT_EQ(plays(), 9u);
  // Effects off: nothing unless forced.
  snd.ToggleEffects();
  Snd_PlaySound("e05", false, false, false);
  EXPECT_EQ(plays(), 9u);
  Snd_PlaySound("e05", false, false, true);
  EXPECT_EQ(plays(), 10u);
  g_Sound = nullptr;
}

TEST(SoundForm, MusicStreamsTheEntryInOrderAndLoops) {
  SoundInstall env;
  TsoundForm snd;
  snd.SavedMusicVolume = -800;
  snd.SetMusicOn(true);
  g_Sound = &snd;
  env.audio.streamCapacity = 300;
  Snd_PlayMusic("tune", false);
  // The old stream is destroyed before the new one is created, also on the first tune.
  EXPECT_EQ(env.audio.CallsStarting("Stream"), (std::vector<std::string>{"StreamDestroy", "StreamCreate 20000", "StreamPlay"}));
  EXPECT_EQ(env.audio.streamFormat.channels, 2);
  EXPECT_EQ(env.audio.streamVolume, -800);
  // The stream is filled as far as its capacity before any tick, which takes the first 300 of the
  // tune's 700 bytes.
  EXPECT_EQ(env.audio.streamed, Bytes(env.tuneSamples.begin(), env.tuneSamples.begin() + 300));
  // Each tick refills what was played; at the end the tune starts over.
  for (int tick = 0; tick < 5; ++tick) {
    env.audio.Drain(250);
    snd.UpdateMusic();
  }
  // Five ticks of 250 bytes on top of the first 300 make 1550, so the 700-byte tune wraps twice
  // and ends 150 bytes into its third pass. Indexing by i % 700 shows that no byte is lost or
  // repeated at a seam.
  ASSERT_EQ(env.audio.streamed.size(), 300u + 5 * 250);
  for (size_t i = 0; i < env.audio.streamed.size(); ++i)
    ASSERT_EQ(env.audio.streamed[i], env.tuneSamples[i % 700]) << i;

  // The current tune again: nothing happens.
  env.audio.calls.clear();
  Snd_PlayMusic("tune", false);
  EXPECT_TRUE(env.audio.calls.empty());
  // Music off and not forced: the tune is forgotten, so it starts again once music is back.
  snd.ToggleMusic();
  // This call plays nothing but still matters: it clears CurrentTune. Otherwise the later call
  // with the same name would count as the tune already playing and be ignored.
  Snd_PlayMusic("tune", false);
  EXPECT_TRUE(snd.CurrentTune.empty());
  snd.ToggleMusic();
  env.audio.calls.clear();
  Snd_PlayMusic("tune", false);
  EXPECT_EQ(env.audio.CallsStarting("StreamPlay").size(), 1u);
  // A name longer than 15 characters is kept cut, so every call restarts the tune.
  env.audio.calls.clear();
  Snd_PlayMusic("tune-with-a-long-name", false);
  Snd_PlayMusic("tune-with-a-long-name", false);
  EXPECT_EQ(env.audio.CallsStarting("StreamPlay").size(), 2u);
  EXPECT_EQ(snd.CurrentTune, "tune-with-a-lon");
  g_Sound = nullptr;

  try {
    snd.PlayMusic("notwave", false, 0, 0, false);
    ADD_FAILURE() << "accepted";
  } catch (const ReadError& e) {
    EXPECT_STREQ(e.what(), "Wave is invalid");
  }
  // The failed call leaves no stream behind, so the periodic update has to cope with that state.
  EXPECT_FALSE(snd.HasMusicStream());
  snd.UpdateMusic();  // nothing to fill from
}

TEST(SoundForm, WithoutADeviceEverythingIsSilent) {
  SoundInstall env;
  // Has to be set before the form is built, because the form opens the device in its constructor.
  env.audio.hasDevice = false;
  {
    TsoundForm snd;
    snd.SetEffectsOn(true);
    snd.SetMusicOn(true);
    EXPECT_FALSE(snd.HasDevice());
    EXPECT_EQ(snd.PlaySound("e01", false, 0, 0, true), -1);
    snd.PlayWave("e01", true);
    EXPECT_EQ(snd.PlayMusic("tune", true, 0, 0, true), -1);
    snd.StartMusic();
    snd.UpdateMusic();
  }
  // Compared after the inner block, so the form's destructor is covered too: beyond the one
  // attempt to open, no call may reach the device, even when forced.
  EXPECT_EQ(env.audio.calls, std::vector<std::string>{"Open"});
}

TEST(SoundForm, MissingFirstArchivesAreReported) {
  test::TempInstall install;
  test::RecordingMessageBox box;
  test::RecordingAudio audio;
  install.Write("Sound/Sounds.mrg", test::MrgWriter().Build());
  TsoundForm snd;
  // One of the five expected archives exists, so there is one message for each of the other four.
  // The form can still be used afterwards, and a name it cannot find gives -1.
  EXPECT_EQ(box.shown.size(), 4u);
  EXPECT_EQ(snd.PlaySound("e01", false, 0, 0, true), -1);
}

}  // namespace
}  // namespace qel
