#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace saltmere {
namespace {

TEST(Audio, PlaysOnWithOrWithoutADeviceAndAnotherClient) {
  for (const std::string driver : {"dummy", "none"}) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    Audio audio(Audio::Output::Device);
    Audio(Audio::Output::Device).Play("Sounds/cannon_hit_0");
    EXPECT_EQ(audio.HasDevice(), driver == "dummy");

    int heard = 0;
    audio.played.Connect([&](std::string_view, float) { ++heard; });
    for (int i = 0; i < 100; ++i) audio.Play("Sounds/cannon_fire_0", 0.9f);
    audio.Play("Sounds/missing");
    EXPECT_EQ(heard, 101);
  }
}

}  // namespace
}  // namespace saltmere
