/*
 * Provides a device that loads clips but makes no sound, and the logic that sends a source either
 * to the music channel or to one-shots. A source never asks the device whether it is playing: Play
 * records a flag and an end time, and isPlaying compares that with the game clock.
 */
#include "engine/audio.h"

#include <filesystem>

#include "engine/engine.h"

namespace lumera {
namespace {

class SilentClip final : public AudioClip {
  public:
    double length() const override { return 0; }
};

class SilentAudioDevice final : public AudioDevice {
  public:
    AudioClipPtr Load(const std::string& path) override {
        std::error_code ec;
        // The error_code overload reports false instead of throwing, so a path that cannot be
        // examined gives null like a missing file.
        if (!std::filesystem::is_regular_file(path, ec)) {
            return nullptr;
        }
        auto clip = std::make_shared<SilentClip>();
        clip->key = path;
        return clip;
    }
    void PlayOneShot(const AudioClip&, float) override {}
    void PlayMusic(const AudioClip&, float, bool) override {}
    void SetMusicVolume(float) override {}
    void StopMusic() override {}
    void PauseAll(bool) override {}
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() {
    return std::make_unique<SilentAudioDevice>();
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    AudioDevice& device = engine().audio();
    if (isMusic) {
        device.PlayMusic(*clip, volume, loop);
        playing_ = true;
        until_ = -1;
    } else {
        device.PlayOneShot(*clip, volume);
        playing_ = true;
        // A 0.5 s clip started at time 10 counts as playing until 10.5; a SilentClip has length 0
        // and is over at once.
        until_ = engine().clock().time() + clip->length();
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot) {
    if (shot) {
        engine().audio().PlayOneShot(*shot, volume);
    }
}

void AudioSource::Stop() {
    // AudioDevice has no call to stop a one-shot, so for a sound only the flag is cleared.
    if (playing_ && isMusic) {
        engine().audio().StopMusic();
    }
    playing_ = false;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (playing_ && isMusic) {
        engine().audio().SetMusicVolume(value);
    }
}

bool AudioSource::isPlaying() const {
    if (!playing_) {
        return false;
    }
    return isMusic || engine().clock().time() < until_;
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace lumera
