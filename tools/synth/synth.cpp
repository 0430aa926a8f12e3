/*
 * Builds sounds by adding voices into a shared mono Buffer, then sets their final level and writes
 * or measures the result. Tones and noise bursts are generated sample by sample and shaped by Env,
 * and the drums are presets of those two. Since Buffer::Add sums and grows on demand, voices may
 * overlap and be added in any order. Echo and finishing rework whatever the buffer already holds,
 * so they belong after the voices, with finishing last. WriteWav and Measure only read the
 * samples.
 */
#include "synth.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace lumera::synth {

// Subtracting the floor keeps just the fraction of a cycle, so the phase may grow without limit or
// be negative: both 2.25 and -0.75 give 0.25.
float Osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return float(std::sin(2.0 * kPi * p));
        case Wave::Triangle:
            return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw:
            return float(2.0 * p - 1.0);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Pulse25:
            return p < 0.25 ? 1.0f : -1.0f;
    }
    return 0.0f;
}

// Each 12 notes double the frequency around note 69 at 440 Hz, so 81 gives 880 Hz. Fractional
// notes work too.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Env(double t, double attack, double decay, double length) {
    if (t < 0 || t >= length) {
        return 0.0f;
    }
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = t > attack ? std::exp(-(t - attack) / std::max(decay, 1e-4)) : 1.0;
    // Short sounds get a proportionally shorter release: a 0.02 s click fades over 6 ms instead of
    // 12. It can't be zero here, because a zero length has already returned above.
    const double release = std::min(0.012, length * 0.3);
    double r = std::min(1.0, (length - t) / release);
    return float(a * d * r);
}

namespace {

// Interpolates by ratio, so equal times cover equal musical intervals: from 150 to 45 Hz, the
// halfway point is about 82 Hz, not 97.5. Both ends must be nonzero and share a sign. With no
// glide time the value stays at f0 and f1 is ignored.
double Glide(double f0, double f1, double glide, double t) {
    if (glide <= 0 || t >= glide) {
        return glide <= 0 ? f0 : f1;
    }
    return f0 * std::pow(f1 / f0, t / glide);
}

// Naive oscillators alias; a gentle low-pass on the bright waves keeps them sweet at 22 kHz.
float SoftOsc(Wave w, double phase, double freq) {
    if (w == Wave::Sine || w == Wave::Triangle) {
        return Osc(w, phase);
    }
    // Blend towards a triangle as the pitch rises, which tames the aliasing of high notes.
    double k = std::clamp((freq - 900.0) / 2500.0, 0.0, 0.85);
    // The triangle's share is 0 up to 900 Hz, 0.5 at 2150 Hz and capped at 0.85 from 3025 Hz, so
    // some of the original timbre remains.
    return float((1.0 - k) * Osc(w, phase) + k * Osc(Wave::Triangle, phase));
}

}  // namespace

void AddTone(Buffer& b, double at, const Tone& t) {
    size_t start = size_t(at * kRate);
    size_t n = size_t(t.length * kRate);
    double phase = 0.0;
    OnePole lp1, lp2;
    for (size_t i = 0; i < n; ++i) {
        double time = double(i) / kRate;
        double f = Glide(t.f0, t.f1, t.glide, time);
        if (t.vibratoHz > 0) {
            f *= std::pow(2.0, t.vibratoDepth / 12.0 * std::sin(2 * kPi * t.vibratoHz * time));
        }
        // Phase is accumulated instead of computed as f * time, so a glide or vibrato changes the
        // pitch without making the waveform jump.
        phase += f / kRate;
        float v = SoftOsc(t.wave, phase, f);
        if (t.cutoff > 0) {
            double c = t.cutoffEnd > 0 ? Glide(t.cutoff, t.cutoffEnd, t.length, time) : t.cutoff;
            // Two one-pole stages in series give a steeper slope than one. Their state must last
            // for the whole tone, hence their declaration outside the loop.
            v = lp2.Process(lp1.Process(v, float(c)), float(c));
        }
        b.Add(start + i, float(t.amp) * Env(time, t.attack, t.decay, t.length) * v);
    }
}

void AddNoise(Buffer& b, double at, const NoiseBurst& nb) {
    size_t start = size_t(at * kRate);
    size_t n = size_t(nb.length * kRate);
    // The generator is seeded per burst, so equal settings reproduce the same samples; different
    // seeds keep repeated hits from being identical.
    Noise noise(nb.seed);
    Svf svf;
    for (size_t i = 0; i < n; ++i) {
        double time = double(i) / kRate;
        double f = Glide(nb.f0, nb.f1, nb.length, time);
        auto o = svf.Process(noise.Next(), float(f), float(nb.q));
        float v = nb.kind == NoiseBurst::Low    ? o.low
                  : nb.kind == NoiseBurst::Band ? o.band
                                                : o.high;
        b.Add(start + i, float(nb.amp) * Env(time, nb.attack, nb.decay, nb.length) * v);
    }
}

void AddBell(Buffer& b, double at, double freq, double amp, double decay, double ratio,
             double index) {
    size_t start = size_t(at * kRate);
    // After five time constants the level is down to exp(-5), about 0.7%, so stopping there is
    // barely audible.
    double length = decay * 5.0;
    size_t n = size_t(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The modulation dies 2.5 times faster than the loudness, so the strike starts bright and
        // mellows towards a plain sine.
        double modEnv = std::exp(-t / (decay * 0.4));
        double mod = index * modEnv * std::sin(2 * kPi * freq * ratio * t);
        double v = std::sin(2 * kPi * freq * t + mod);
        b.Add(start + i, float(amp) * Env(t, 0.001, decay, length) * float(v));
    }
}

void AddKick(Buffer& b, double at, double amp) {
    Tone t;
    t.f0 = 150;
    t.f1 = 45;
    // The pitch drops from 150 to 45 Hz in the first 0.12 s and then holds at 45 for the rest of
    // the tone.
    t.glide = 0.12;
    t.amp = amp;
    t.attack = 0.001;
    t.decay = 0.16;
    t.length = 0.4;
    AddTone(b, at, t);
    NoiseBurst click;
    click.amp = amp * 0.25;
    click.decay = 0.006;
    click.length = 0.02;
    click.f0 = click.f1 = 3000;
    AddNoise(b, at, click);
}

void AddSnare(Buffer& b, double at, double amp, uint32_t seed) {
    Tone body;
    body.f0 = 240;
    body.f1 = 180;
    body.glide = 0.05;
    body.amp = amp * 0.5;
    body.decay = 0.05;
    body.length = 0.15;
    AddTone(b, at, body);
    NoiseBurst n;
    n.amp = amp;
    n.decay = 0.07;
    n.length = 0.25;
    n.f0 = n.f1 = 3500;
    n.kind = NoiseBurst::Band;
    n.q = 0.8;
    n.seed = seed;
    AddNoise(b, at, n);
}

void AddHat(Buffer& b, double at, double amp, bool open, uint32_t seed) {
    NoiseBurst n;
    n.amp = amp;
    n.decay = open ? 0.12 : 0.025;
    n.length = open ? 0.3 : 0.08;
    n.f0 = n.f1 = 7000;
    n.kind = NoiseBurst::High;
    n.seed = seed;
    AddNoise(b, at, n);
}

void AddGrunt(Buffer& b, double at, double f0, double f1, double formant1, double formant2,
              double amp, double length) {
    size_t start = size_t(at * kRate);
    size_t n = size_t(length * kRate);
    Svf a, c;
    double phase = 0;
    Noise noise(99);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = Glide(f0, f1, length, t);
        phase += f / kRate;
        float src = Osc(Wave::Saw, phase) * 0.8f + noise.Next() * 0.25f;
        // Both filters take the same source in parallel, each with its own state, so the two
        // resonances add up instead of one filtering the other.
        float v = a.Process(src, float(formant1), 5.0f).band * 0.7f +
                  c.Process(src, float(formant2), 6.0f).band * 0.45f;
        b.Add(start + i, float(amp) * Env(t, 0.02, length * 0.5, length) * v);
    }
}

// The buffer keeps its length, so repeats running past the end are lost unless it has been
// extended first. The delay must span at least one sample, and feedback must stay below 1 for the
// echoes to die away.
void AddEcho(Buffer& b, double delaySeconds, double feedback, double mix, double damping) {
    auto& s = b.samples();
    size_t d = size_t(delaySeconds * kRate);
    std::vector<float> line(d, 0.0f);
    OnePole lp;
    size_t pos = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float delayed = line[pos];
        float fb = lp.Process(delayed, float(damping));
        // Only the recirculated signal is damped: the first repeat is heard unfiltered, and each
        // later one has passed the low-pass once more.
        line[pos] = s[i] + fb * float(feedback);
        s[i] += delayed * float(mix);
        pos = (pos + 1) % d;
    }
}

namespace {

// The floor keeps silence finite, at -180 dB.
double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

double PeakOf(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) {
        p = std::max(p, double(std::fabs(v)));
    }
    return p;
}

double RmsOf(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) {
        sum += double(v) * v;
    }
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Slides a running sum of squares along the signal, adding the new sample and dropping the one
// that leaves, which avoids summing each window afresh. Only full windows compete for the maximum;
// a signal no longer than one window yields its plain RMS.
double WindowRms(const std::vector<float>& s, double window) {
    size_t w = std::max<size_t>(1, size_t(window * kRate));
    if (s.size() <= w) {
        return RmsOf(s);
    }
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= w) {
            sum -= double(s[i - w]) * s[i - w];
        }
        if (i + 1 >= w) {
            best = std::max(best, sum / w);
        }
    }
    return std::sqrt(std::max(best, 0.0));
}

void Scale(std::vector<float>& s, double g) {
    for (float& v : s) {
        v = float(v * g);
    }
}

}  // namespace

void FinishEffect(Buffer& b, double rmsDb, double peakDb) {
    auto& s = b.samples();
    // Trim the silent tail, then fade the edges.
    size_t end = s.size();
    double peak = PeakOf(s);
    // The threshold is about 66 dB below the peak. In an all-zero buffer nothing is strictly below
    // zero, so its length is kept.
    while (end > 0 && std::fabs(s[end - 1]) < peak * 0.0005) {
        --end;
    }
    s.resize(std::max<size_t>(end, 1));
    double g = std::pow(10.0, rmsDb / 20.0) / std::max(WindowRms(s, 0.05), 1e-9);
    double ceiling = std::pow(10.0, peakDb / 20.0);
    // The smaller gain wins. For -14 dB RMS and a -1 dB peak, a window RMS of 0.1 asks for about
    // 2.0, but a peak of 0.8 allows only about 1.11.
    g = std::min(g, ceiling / std::max(PeakOf(s), 1e-9));
    Scale(s, g);
    size_t in = std::min(s.size(), size_t(0.002 * kRate));
    size_t out = std::min(s.size(), size_t(0.015 * kRate));
    // Fading after scaling can only lower samples, so the peak ceiling still holds.
    for (size_t i = 0; i < in; ++i) {
        s[i] *= float(i) / in;
    }
    for (size_t i = 0; i < out; ++i) {
        s[s.size() - 1 - i] *= float(i) / out;
    }
}

void FinishLoop(Buffer& b, double loopSeconds, double rmsDb, double peakDb) {
    auto& s = b.samples();
    size_t n = size_t(loopSeconds * kRate);
    std::vector<float> loop(n, 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        // With a loop of 100 samples, sample 130 is added to sample 30. A shorter buffer leaves
        // the rest of the loop silent.
        loop[i % n] += s[i];
    }
    // Start where the wave is nearest to zero and calmest, within the first 0.2 s, so the first
    // play begins without a click; the loop is circular, so turning it keeps the join seamless.
    size_t start = 0;
    double best = 1e9;
    for (size_t i = 1; i < std::min<size_t>(n, kRate / 5); ++i) {
        double score = std::fabs(loop[i]) + std::fabs(loop[i] - loop[i - 1]);
        if (score < best) {
            best = score;
            start = i;
        }
    }
    std::rotate(loop.begin(), loop.begin() + long(start), loop.end());
    s = std::move(loop);
    // Levels are measured after folding, because the overlapped tail changes both RMS and peak. No
    // edge fades follow, as they would put a dip at the join.
    double g = std::pow(10.0, rmsDb / 20.0) / std::max(RmsOf(s), 1e-9);
    double ceiling = std::pow(10.0, peakDb / 20.0);
    g = std::min(g, ceiling / std::max(PeakOf(s), 1e-9));
    Scale(s, g);
}

bool WriteWav(const std::string& path, const Buffer& b) {
    const auto& s = b.samples();
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        return false;
    }
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(s.size() * 2);
    f.write("RIFF", 4);
    // The 36 covers the header bytes after this size field: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float v : s) {
        // Clamping first keeps out-of-range samples from wrapping when narrowed to 16 bits; 0.5
        // becomes 16384 and -1 becomes -32767.
        int q = int(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(uint16_t(int16_t(q)));
    }
    return bool(f);
}

Stats Measure(const Buffer& b, bool loop) {
    const auto& s = b.samples();
    Stats st{b.seconds(), Db(PeakOf(s)), Db(RmsOf(s)), Db(WindowRms(s, 0.05)), 0.0};
    if (loop && s.size() > 2) {
        double step = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            step += std::fabs(s[i] - s[i - 1]);
        }
        step /= double(s.size() - 1);
        // A value near 1 means the join steps about as much as neighbouring samples do on average.
        // It stays 0 when the sound isn't a loop.
        st.seamJump = std::fabs(s.front() - s.back()) / std::max(step, 1e-9);
    }
    return st;
}

}  // namespace lumera::synth
