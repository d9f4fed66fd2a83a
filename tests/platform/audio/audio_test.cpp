/*
 * Checks that playing works with a device, without one and beside a second client, and that volume
 * changes reach sounding voices. The driver set in the environment outlives a test, so each sets
 * its own before it makes an Audio.
 */
#include "platform/audio/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/numbers.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

TEST(Audio, PlaysOnWithOrWithoutADeviceAndAnotherClient) {
  for (const std::string driver : {"dummy", "none"}) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    Audio audio(Audio::Output::Device);
    // This second client is gone by the end of the line, and its end must not close the device
    // under the first.
    Audio(Audio::Output::Device).Play("Sounds/cannon_hit_0");
    EXPECT_EQ(audio.HasDevice(), driver == "dummy");

    int heard = 0;
    audio.played.Connect([&](std::string_view, float) { ++heard; });
    for (int i = 0; i < 100; ++i) audio.Play("Sounds/cannon_fire_0", 0.9f);
    audio.Play("Sounds/missing");
    // The 100 shots and the missing sound are all announced, even with no device.
    EXPECT_EQ(heard, 101);
  }
}

// ALSA prints each step of a failed search for a device, and a new user would read that before our line.
TEST(Audio, AMissingSoundCardIsOneLineOfOurLog) {
  const TempDir dir;
  dir.Write("asound.conf", "");
  setenv("ALSA_CONFIG_PATH", dir.Path("asound.conf").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  const LogCapture log;
  testing::internal::CaptureStderr();
  const bool sounds = Audio(Audio::Output::Device).HasDevice();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(sounds);
  EXPECT_EQ(log.CountOf("ses aygiti yok, oyun sessiz calisacak"), 1);
  unsetenv("ALSA_CONFIG_PATH");
}

TEST(Audio, TheMasterVolumeReachesWhatIsPlayingAlready) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio audio(Audio::Output::Device);
  ASSERT_TRUE(audio.HasDevice());
  audio.Play("Sounds/cannon_fire_0", 0.8f);
  ASSERT_EQ(Mix_Playing(-1), 1);
  const auto levelOfPlaying = [] {
    // An argument of -1 makes both mixer calls report without changing anything.
    for (int voice = 0; voice < Mix_AllocateChannels(-1); ++voice) {
      if (Mix_Playing(voice)) return Mix_Volume(voice, -1);
    }
    return -1;
  };
  // The mixer's full volume is 128, so 0.8 gives 102.4, rounded to 102; halved by the master it is
  // 51.2, so 51.
  EXPECT_EQ(levelOfPlaying(), RoundToInt(0.8 * MIX_MAX_VOLUME));
  audio.SetMasterVolume(0.5f);
  EXPECT_EQ(levelOfPlaying(), RoundToInt(0.4 * MIX_MAX_VOLUME));
  audio.SetMasterVolume(0);
  EXPECT_EQ(levelOfPlaying(), 0);
}

}  // namespace
}  // namespace saltmere
