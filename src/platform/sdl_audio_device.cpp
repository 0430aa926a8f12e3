/*
 * Plays short sounds and music through SDL2_mixer. Opening starts SDL audio, then the mixer, and
 * falls back to the silent device if either fails; the destructor undoes those steps in reverse.
 * The device turns a path into a clip, and the clip holds its data in up to two forms, each loaded
 * when first needed. Clips can outlive their device, so they hold a weak pointer to a token the
 * device owns and check it before freeing mixer data.
 */
#include "platform/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"

namespace lumera {
namespace {

// Files above this size stream as music; smaller ones are decoded whole for one-shots. Either
// kind is loaded the other way on first use when it is asked to play the other part.
constexpr std::uintmax_t kStreamAbove = 1u << 20;
// Limits how many one-shots sound at once: a 25th finds no free channel and is not played.
constexpr int kChannels = 24;

// Maps 0..1 to the mixer's 0..128, rounded to the nearest step, so 0.5 gives 64. Values outside
// the range are clamped first.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerClip final : public AudioClip {
  public:
    MixerClip(std::string path, std::weak_ptr<char> mixer)
        : path_(std::move(path)), mixer_(mixer) {}
    // Freeing a chunk or music that is still playing stops it, so a clip must be held for as long
    // as it should be heard.
    ~MixerClip() override {
        if (mixer_.expired()) {
            return;  // the mixer is closed and took its data with it
        }
        if (chunk_ != nullptr) {
            Mix_FreeChunk(chunk_);
        }
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
        }
    }
    double length() const override { return length_; }

    Mix_Chunk* chunk() {
        if (chunk_ == nullptr && !chunkFailed_) {
            chunk_ = Mix_LoadWAV(path_.c_str());
            // A failure is remembered, so a bad file is not opened again on each play.
            chunkFailed_ = chunk_ == nullptr;
            if (chunk_ != nullptr && length_ <= 0) {
                int freq = 0, channels = 0;
                Uint16 format = 0;
                Mix_QuerySpec(&freq, &format, &channels);
                double bytesPerSecond =
                    static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
                // The chunk is already converted to the device's format, so its bytes give the
                // time: at 22050 Hz, mono, 16 bits, 88200 bytes are 88200 / 44100 = 2 seconds.
                length_ = bytesPerSecond > 0 ? chunk_->alen / bytesPerSecond : 0;
            }
        }
        return chunk_;
    }
    Mix_Music* music() {
        if (music_ == nullptr && !musicFailed_) {
            music_ = Mix_LoadMUS(path_.c_str());
            musicFailed_ = music_ == nullptr;
            if (music_ != nullptr && length_ <= 0) {
                // The mixer reports an unknown duration as -1, which is stored as 0 and leaves the
                // length open for chunk() to fill in.
                length_ = std::max(0.0, Mix_MusicDuration(music_));
            }
        }
        return music_;
    }

  private:
    std::string path_;
    std::weak_ptr<char> mixer_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false, musicFailed_ = false;
    double length_ = 0;
};

class MixerAudioDevice final : public AudioDevice {
  public:
    MixerAudioDevice() : alive_(std::make_shared<char>(0)) {}
    ~MixerAudioDevice() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Must precede closing the mixer: from here on a clip's destructor makes no mixer calls.
        alive_.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    AudioClipPtr Load(const std::string& path) override {
        std::error_code ec;
        auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            log::Warning("sound: cannot read " + path);
            return nullptr;
        }
        auto clip = std::make_shared<MixerClip>(path, alive_);
        // Decoding now rather than on first play lets a bad file be reported here, as a null clip.
        // A file of exactly 1048576 bytes still counts as small.
        bool ok = size > kStreamAbove ? clip->music() != nullptr : clip->chunk() != nullptr;
        if (!ok) {
            log::Warning("sound: cannot decode " + path + ": " + Mix_GetError());
            return nullptr;
        }
        clip->key = path;
        return clip;
    }

    void PlayOneShot(const AudioClip& clip, float volume) override {
        // The clip must come from this device's Load, as the cast is unchecked. Constness is
        // dropped because the first use may load the data.
        Mix_Chunk* chunk = const_cast<MixerClip&>(static_cast<const MixerClip&>(clip)).chunk();
        if (chunk == nullptr || volume <= 0) {
            return;
        }
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            // Set on every play, since a channel keeps the volume of the sound it played before.
            Mix_Volume(channel, MixerVolume(volume));
        }
    }

    void PlayMusic(const AudioClip& clip, float volume, bool loop) override {
        Mix_Music* music = const_cast<MixerClip&>(static_cast<const MixerClip&>(clip)).music();
        if (music == nullptr) {
            return;
        }
        Mix_VolumeMusic(MixerVolume(volume));
        // For the mixer -1 repeats without end and 1 plays once.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            log::Warning(std::string("sound: cannot play music: ") + Mix_GetError());
        }
    }

    void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixerVolume(volume)); }
    void StopMusic() override { Mix_HaltMusic(); }
    void PauseAll(bool paused) override {
        if (paused) {
            // Channel calls do not reach the music, so it is paused and resumed separately.
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

  private:
    std::shared_ptr<char> alive_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info(std::string("sound: no audio device (") + SDL_GetError() + "); playing silent");
        return MakeSilentAudioDevice();
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The game's sounds are all 22.05 kHz mono: mixed as they were recorded they sound the same
    // and their decoded samples take a quarter of the memory they would at 44.1 kHz stereo.
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
        log::Info(std::string("sound: cannot open the sound device (") + Mix_GetError() +
                  "); playing silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return MakeSilentAudioDevice();
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioDevice>();
}

}  // namespace lumera
