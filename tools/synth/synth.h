// A small synthesiser for the game's sounds: oscillators, envelopes, filters and a little
// sequencing, rendered offline into mono 16-bit WAV files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lumera::synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// Mono sample buffer that grows as sounds are mixed into it.
class Buffer {
  public:
    explicit Buffer(double seconds = 0.0) : samples_(size_t(seconds * kRate), 0.0f) {}

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    double seconds() const { return double(samples_.size()) / kRate; }

    void Add(size_t i, float v) {
        if (i >= samples_.size()) {
            samples_.resize(i + 1, 0.0f);
        }
        samples_[i] += v;
    }
    void Resize(double seconds) { samples_.resize(size_t(seconds * kRate), 0.0f); }

  private:
    std::vector<float> samples_;
};

// A one-pole low-pass, cheap and click-free for smoothing and darkening.
struct OnePole {
    float z = 0.0f;
    float Process(float x, float cutoffHz) {
        float a = 1.0f - float(std::exp(-2.0 * kPi * cutoffHz / kRate));
        z += a * (x - z);
        return z;
    }
};

// A state-variable filter (trapezoidal form, stable at any cutoff): low, band and high outputs.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    struct Out {
        float low, band, high;
    };
    Out Process(float x, float cutoffHz, float q) {
        float g = float(std::tan(kPi * std::min(cutoffHz, kRate * 0.45f) / kRate));
        float k = 1.0f / std::max(q, 0.5f);
        float a1 = 1.0f / (1.0f + g * (g + k));
        float a2 = g * a1;
        float a3 = g * a2;
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
};

float Osc(Wave w, double phase);  // phase in cycles
double Midi(double note);         // frequency of a MIDI note number

class Noise {
  public:
    explicit Noise(uint32_t seed = 1) : rng_(seed) {}
    float Next() { return dist_(rng_); }

  private:
    std::mt19937 rng_;
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
};

// Envelope: linear attack, then exponential decay with time constant `decay` (seconds), cut at
// `length`, with a short release so nothing ends on a step.
float Env(double t, double attack, double decay, double length);

// ----- voices mixed into a buffer at a start time -----

struct Tone {
    double f0 = 440, f1 = 440;  // pitch glides exponentially from f0 to f1 over `glide` seconds
    double glide = 0.0;
    Wave wave = Wave::Sine;
    double amp = 0.5, attack = 0.003, decay = 0.2, length = 0.3;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    double cutoff = 0;                       // low-pass cutoff in Hz, 0 for none
    double cutoffEnd = 0;                    // the cutoff glides to this, 0 to keep it
};
void AddTone(Buffer& b, double at, const Tone& t);

struct NoiseBurst {
    double amp = 0.5, attack = 0.002, decay = 0.1, length = 0.2;
    double f0 = 2000, f1 = 2000;  // band centre glides from f0 to f1
    double q = 0.7;
    enum Kind { Low, Band, High } kind = Low;
    uint32_t seed = 7;
};
void AddNoise(Buffer& b, double at, const NoiseBurst& n);

// A two-operator FM bell: bright metallic strikes for coins, gems and chimes.
void AddBell(Buffer& b, double at, double freq, double amp, double decay, double ratio = 3.5,
             double index = 2.5);

// Drums for the music.
void AddKick(Buffer& b, double at, double amp);
void AddSnare(Buffer& b, double at, double amp, uint32_t seed);
void AddHat(Buffer& b, double at, double amp, bool open, uint32_t seed);

// A buzzing source through two formant filters: a wordless vocal grunt.
void AddGrunt(Buffer& b, double at, double f0, double f1, double formant1, double formant2,
              double amp, double length);

// ----- finishing -----

// Effects: scale so the loudest 50 ms window has the given RMS (dBFS), then pull the gain down if
// the peak would pass `peakDb`; fade the first 2 ms and the last 15 ms.
void FinishEffect(Buffer& b, double rmsDb, double peakDb);
// Music loops: folds everything past `loopSeconds` back onto the start, so the end runs on into
// the beginning without a seam, then normalises the whole-track RMS with the same peak ceiling.
void FinishLoop(Buffer& b, double loopSeconds, double rmsDb, double peakDb);
// Simple feedback echo, mixed in place, for the music and the sniper shot.
void AddEcho(Buffer& b, double delaySeconds, double feedback, double mix, double damping);

bool WriteWav(const std::string& path, const Buffer& b);

// Measurements written into the report.
struct Stats {
    double seconds, peakDb, rmsDb, windowRmsDb;
    double seamJump;  // |last sample - first sample| relative to the track's mean step
};
Stats Measure(const Buffer& b, bool loop);

}  // namespace lumera::synth
