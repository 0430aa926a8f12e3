#pragma once
// Sound. The platform supplies an AudioDevice; without a sound card the null device keeps
// everything silent and nothing fails.

#include <memory>
#include <string>

#include "engine/object.h"

namespace lumera {

class AudioClip {
  public:
    virtual ~AudioClip() = default;
    virtual double length() const = 0;  // seconds
    std::string key;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual AudioClipPtr Load(const std::string& path) = 0;  // null when it cannot be read
    // Plays once over whatever is playing; volume 0..1.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    // The one music channel: starts the clip looping, replacing the previous track.
    virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseAll(bool paused) = 0;
};

std::unique_ptr<AudioDevice> MakeSilentAudioDevice();

// An audio source on a scene object. The music source plays on the device's music channel;
// every other source plays one-shots.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool isMusic = false;

    void Play();
    void PlayOneShot(const AudioClipPtr& shot);
    void Stop();
    void SetVolume(float value);
    // Music plays until stopped; a sound until its clip's length has passed.
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool playing_ = false;
    double until_ = 0;
};

}  // namespace lumera
