#pragma once
// Sound with SDL2_mixer: one-shots on the mixer's channels and one music channel. Without a sound
// device the engine's silent device takes over, with a log line; a missing sound card is never a
// failure.

#include <memory>
#include <string>

#include "engine/audio.h"

namespace lumera {

// The SDL2_mixer device, or the silent one when no sound device can be opened.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace lumera
