// Without a sound device the game is silent and nothing fails.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl_audio_device.h"

namespace lumera {
namespace {

// Opens the audio device under a driver name SDL does not have and under SDL's dummy one, checking
// that a device still comes back.
TEST(AudioDevice, NoSoundDeviceMeansSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = OpenAudioDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Load("/no/such/sound.ogg"), nullptr);
    device->StopMusic();
    device->PauseAll(true);
    device->PauseAll(false);
}

TEST(AudioDevice, TheMixerRefusesFilesItCannotRead) {
    // SDL's dummy driver needs no hardware, so here the files themselves are what make Load return
    // null.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = OpenAudioDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Load("/no/such/sound.ogg"), nullptr);
    EXPECT_EQ(device->Load("/etc/hostname"), nullptr);
}

}  // namespace
}  // namespace lumera
