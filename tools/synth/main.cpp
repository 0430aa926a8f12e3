// lumera-synth: renders every sound of the game into a folder, one WAV per sound key.
//
//   lumera-synth OUT_DIR [--only KEY] [--report FILE]
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "synth.h"

namespace {

using namespace lumera::synth;

// ----- small builders for the recipes -----

Tone T(double f0, double f1, double glide, Wave w, double amp, double decay, double length) {
    // Fields that T does not take keep Tone's own defaults. The tone is returned by value, so a
    // recipe can set cutoff, attack or vibrato on its copy before handing it to AddTone.
    Tone t;
    t.f0 = f0;
    t.f1 = f1;
    t.glide = glide;
    t.wave = w;
    t.amp = amp;
    t.decay = decay;
    t.length = length;
    return t;
}

// Without a seed argument a burst carries seed 7, so recipes that layer or repeat bursts pass
// different seeds to keep the layers from sharing one.
NoiseBurst N(double amp, double decay, double length, double f0, double f1,
             NoiseBurst::Kind kind = NoiseBurst::Low, double q = 0.7, uint32_t seed = 7) {
    NoiseBurst n;
    n.amp = amp;
    n.decay = decay;
    n.length = length;
    n.f0 = f0;
    n.f1 = f1;
    n.kind = kind;
    n.q = q;
    n.seed = seed;
    return n;
}

// Plays the notes one after another, step seconds apart, each at a steady pitch. A note lasts four
// times its decay and may ring over the next: at step 0.07 and decay 0.08 it sounds for 0.32 s,
// well into the notes that follow.
void Arp(Buffer& b, double at, std::initializer_list<double> notes, double step, Wave w, double amp,
         double decay, double cutoff = 0) {
    int i = 0;
    for (double n : notes) {
        Tone t = T(Midi(n), Midi(n), 0, w, amp, decay, decay * 4);
        t.cutoff = cutoff;
        // The postfix increment puts the first note exactly at the start time; the second comes
        // one step later.
        AddTone(b, at + step * i++, t);
    }
}

// Scatters count small bells from the start time to spread seconds later, each with a little
// jitter in time and pitch.
void Coins(Buffer& b, double at, int count, double spread, uint32_t seed) {
    // Time and pitch are drawn in turn from this one stream, so adding, removing or swapping a
    // draw changes every later coin of the sound.
    Noise r(seed);
    for (int i = 0; i < count; ++i) {
        // The divisor count - 1 puts the last coin at the full spread: 7 coins over 0.35 s fall
        // about 0.058 s apart. The max keeps a single coin from dividing by zero.
        double t = at + spread * i / std::max(1, count - 1) + 0.01 * r.Next();
        double f = 2200 + 600 * r.Next();
        // A recipe may start its coins at 0, where the jitter could otherwise ask for a time
        // before the start of the buffer.
        AddBell(b, std::max(0.0, t), f, 0.25, 0.06, 2.76, 1.8);
    }
}

// Three layers: a noise burst closing from 1800 to 200, a falling sine under it, and a band of
// rumble 0.05 s later. The size stretches times only, not pitch or loudness: at size 1 the first
// burst lasts 1.2 s, at 0.8 it lasts 1.02 s. It uses up both seed and seed + 1.
void Explosion(Buffer& b, double at, double size, uint32_t seed) {
    AddNoise(b, at, N(0.9, 0.25 * size, 0.9 * size + 0.3, 1800, 200, NoiseBurst::Low, 0.7, seed));
    AddTone(b, at, T(110, 38, 0.4 * size, Wave::Sine, 0.8, 0.3 * size, 0.8 * size + 0.2));
    AddNoise(b, at + 0.05,
             N(0.35, 0.4 * size, 1.0 * size, 500, 120, NoiseBurst::Band, 1.2, seed + 1));
}

// Like Coins, spaces its sounds evenly with the last at the full spread, but jitters only the
// pitch. Eight bubbles over 0.5 s come about 0.071 s apart.
void Bubbles(Buffer& b, double at, int count, double spread, double base, uint32_t seed) {
    Noise r(seed);
    for (int i = 0; i < count; ++i) {
        double t = at + spread * i / std::max(1, count - 1);
        double f = base * (1.0 + 0.3 * r.Next());
        // Each bubble slides up to 2.2 times its starting pitch within 0.06 s of its 0.07 s, so
        // nearly the whole sound is the rise.
        AddTone(b, t, T(f, f * 2.2, 0.06, Wave::Sine, 0.5, 0.03, 0.07));
    }
}

using Recipe = std::function<void(Buffer&)>;

// Builds the table of effect recipes. The key is both the WAV's file name and what --only matches.
// A recipe only adds layers to an empty buffer; main calls FinishEffect once it returns, so none
// does so here. The map sorts by key, so the sounds are rendered in key order, not in the order
// written below.
std::map<std::string, Recipe> Effects() {
    std::map<std::string, Recipe> m;
    // ----- interface -----
    m["RegularClick"] = [](Buffer& b) {
        AddTone(b, 0, T(1800, 1200, 0.03, Wave::Triangle, 0.6, 0.012, 0.05));
        AddNoise(b, 0, N(0.2, 0.004, 0.01, 5000, 5000, NoiseBurst::High));
    };
    m["BuildingClick"] = [](Buffer& b) {
        AddTone(b, 0, T(520, 360, 0.04, Wave::Sine, 0.7, 0.04, 0.12));
        AddNoise(b, 0, N(0.4, 0.01, 0.04, 1500, 800, NoiseBurst::Band, 2.0));
    };
    m["Build"] = [](Buffer& b) {
        for (int i = 0; i < 3; ++i) {
            AddTone(b, i * 0.14, T(180, 90, 0.05, Wave::Sine, 0.8, 0.05, 0.15));
            // Seeds 11, 12 and 13 give each of the three knocks its own noise.
            AddNoise(b, i * 0.14, N(0.5, 0.02, 0.06, 2500, 900, NoiseBurst::Band, 1.5, 11 + i));
        }
        // The last knock starts at 0.28 s and its tone ends at 0.43 s, so the two closing notes
        // come in just after it.
        Arp(b, 0.45, {72, 79}, 0.07, Wave::Triangle, 0.3, 0.08);
    };
    m["BuildingPurchase"] = [](Buffer& b) {
        AddNoise(b, 0, N(0.4, 0.02, 0.06, 3000, 1500, NoiseBurst::Band, 1.0));
        AddBell(b, 0.04, 1568, 0.45, 0.18, 3.5, 1.5);
        AddBell(b, 0.12, 2093, 0.45, 0.25, 3.5, 1.5);
        Coins(b, 0.2, 5, 0.25, 3);
    };
    m["UpgradeBuilding"] = [](Buffer& b) {
        // Five notes at 0.075 s put the last one at 0.3 s, which is when the high noise below
        // begins; the bell follows at 0.38 s.
        Arp(b, 0, {60, 64, 67, 72, 76}, 0.075, Wave::Square, 0.22, 0.09, 3000);
        AddBell(b, 0.38, 2093, 0.3, 0.3);
        AddNoise(b, 0.3, N(0.15, 0.2, 0.45, 6000, 9000, NoiseBurst::High));
    };
    m["SellBuilding"] = [](Buffer& b) {
        Arp(b, 0, {76, 72, 67, 64}, 0.08, Wave::Triangle, 0.35, 0.08);
        Coins(b, 0.3, 4, 0.15, 5);
    };
    m["CollectGold"] = [](Buffer& b) { Coins(b, 0, 7, 0.35, 9); };
    m["CoinsPurchase"] = [](Buffer& b) {
        Coins(b, 0, 14, 0.7, 13);
        AddBell(b, 0, 1047, 0.3, 0.3, 2.0, 1.0);
    };
    m["OilPurchase"] = [](Buffer& b) {
        AddTone(b, 0, T(200, 90, 0.25, Wave::Sine, 0.6, 0.2, 0.35));
        Bubbles(b, 0.1, 8, 0.5, 420, 17);
    };
    m["GemsPurchase"] = [](Buffer& b) {
        double notes[] = {84, 88, 91, 96, 91, 96};
        // The count must match the notes array above. The bells start from 0 to 0.35 s and ring
        // into each other.
        for (int i = 0; i < 6; ++i) {
            AddBell(b, i * 0.07, Midi(notes[i]), 0.3, 0.25, 1.41, 1.2);
        }
        AddNoise(b, 0, N(0.12, 0.3, 0.7, 8000, 10000, NoiseBurst::High));
    };
    m["GemsFinish"] = [](Buffer& b) {
        AddNoise(b, 0, N(0.3, 0.25, 0.45, 600, 6000, NoiseBurst::Band, 1.5));
        AddBell(b, 0.3, Midi(91), 0.4, 0.3, 1.41, 1.0);
        AddBell(b, 0.38, Midi(96), 0.35, 0.35, 1.41, 1.0);
    };
    m["ShieldPurchase"] = [](Buffer& b) {
        // The pitch climbs an octave over 0.5 s while the cutoff is set to move from 400 to 3000;
        // the two bells enter at 0.45 and 0.5 s, as the climb ends.
        Tone hum = T(110, 220, 0.5, Wave::Saw, 0.35, 0.5, 0.8);
        hum.cutoff = 400;
        hum.cutoffEnd = 3000;
        hum.attack = 0.1;
        AddTone(b, 0, hum);
        AddBell(b, 0.45, Midi(88), 0.35, 0.3, 2.0, 1.0);
        AddBell(b, 0.5, Midi(95), 0.3, 0.35, 2.0, 1.0);
    };
    m["GoToCity"] = [](Buffer& b) {
        NoiseBurst n = N(0.8, 0.3, 0.6, 300, 3000, NoiseBurst::Band, 2.0);
        n.attack = 0.2;
        AddNoise(b, 0, n);
        AddTone(b, 0.35, T(Midi(79), Midi(79), 0, Wave::Triangle, 0.25, 0.08, 0.25));
    };
    m["WarningSound"] = [](Buffer& b) {
        for (int i = 0; i < 2; ++i) {
            // Two steady tones, the higher first. Each lasts 0.16 s and the next starts after 0.17
            // s, so they stay apart.
            Tone t = T(i ? 392 : 523, i ? 392 : 523, 0, Wave::Square, 0.3, 0.3, 0.16);
            t.cutoff = 2200;
            AddTone(b, i * 0.17, t);
        }
    };
    m["RouletteSpin"] = [](Buffer& b) {
        double t = 0, gap = 0.03;
        int i = 0;
        // Ticks come evenly, 0.03 s apart, for about 0.9 s, then the wheel slows down: each gap is
        // 12% longer than the one before (0.03, 0.0336, about 0.0376) until it reaches roughly a
        // tenth of a second near the end. The growing gap also brings the time past 1.6 and ends
        // the loop.
        while (t < 1.6) {
            AddNoise(b, t, N(0.6, 0.004, 0.015, 4000, 4000, NoiseBurst::Band, 3.0, 20 + i));
            AddTone(b, t, T(900, 700, 0.01, Wave::Triangle, 0.3, 0.008, 0.02));
            t += gap;
            // The time has already moved on here, so the test looks at the tick about to be
            // played, not the one just added.
            gap *= t > 0.9 ? 1.12 : 1.0;
            ++i;
        }
    };
    m["RouletteWin"] = [](Buffer& b) {
        double chord[][3] = {{60, 64, 67}, {62, 65, 69}, {64, 67, 72}};
        for (int c = 0; c < 3; ++c) {
            for (double n : chord[c]) {
                // The first two chords are short, 0.16 s in steps of 0.17 s, so they do not
                // overlap. The third is held for a full second and is the one given a vibrato
                // rate.
                Tone t = T(Midi(n), Midi(n), 0, Wave::Saw, 0.16, c == 2 ? 0.5 : 0.12,
                           c == 2 ? 1.0 : 0.16);
                t.cutoff = 2500;
                t.attack = 0.01;
                t.vibratoHz = c == 2 ? 5.5 : 0;
                t.vibratoDepth = 0.12;
                AddTone(b, c * 0.17, t);
            }
        }
        // The coins begin at 0.34 s, together with the third chord (2 * 0.17).
        Coins(b, 0.34, 8, 0.6, 31);
    };
    // ----- production -----
    m["ProduceGold"] = [](Buffer& b) {
        for (int i = 0; i < 3; ++i) {
            AddBell(b, i * 0.15, 1300 + i * 80, 0.4, 0.05, 1.7, 2.5);
            AddNoise(b, i * 0.15, N(0.3, 0.01, 0.05, 3000, 2000, NoiseBurst::Band, 2.0, 40 + i));
        }
    };
    m["ProduceOil"] = [](Buffer& b) {
        for (int i = 0; i < 3; ++i) {
            AddTone(b, i * 0.2, T(90, 60, 0.1, Wave::Sine, 0.7, 0.08, 0.18));
            AddNoise(b, i * 0.2, N(0.3, 0.05, 0.12, 400, 300, NoiseBurst::Band, 1.5, 50 + i));
        }
        Bubbles(b, 0.2, 4, 0.3, 380, 3);
    };
    m["ProduceBarracks"] = [](Buffer& b) {
        Tone w = T(2000, 2000, 0, Wave::Sine, 0.35, 0.3, 0.35);
        w.vibratoHz = 30;
        w.vibratoDepth = 0.6;
        AddTone(b, 0, w);
        // The whistle ends at 0.35 s, before the first of the two drum hits at 0.4 and 0.52 s.
        for (int i = 0; i < 2; ++i) {
            AddSnare(b, 0.4 + i * 0.12, 0.5, 60 + i);
        }
    };
    m["ProduceMech"] = [](Buffer& b) {
        Tone s = T(180, 600, 0.35, Wave::Saw, 0.3, 0.4, 0.4);
        s.cutoff = 1500;
        s.attack = 0.05;
        AddTone(b, 0, s);
        AddBell(b, 0.42, 700, 0.4, 0.08, 1.37, 3.0);
    };
    m["ProduceSpecial"] = [](Buffer& b) {
        Tone s = T(Midi(45), Midi(57), 0.5, Wave::Saw, 0.3, 0.5, 0.7);
        s.cutoff = 300;
        s.cutoffEnd = 2500;
        s.attack = 0.2;
        AddTone(b, 0, s);
        AddTone(b, 0.55, T(1800, 200, 0.15, Wave::Square, 0.2, 0.1, 0.2));
    };
    m["CollectElixir"] = [](Buffer& b) {
        Bubbles(b, 0, 6, 0.35, 300, 71);
        AddBell(b, 0.35, Midi(84), 0.3, 0.2, 1.41, 1.0);
    };
    m["CollectBarracks"] = [](Buffer& b) {
        // A roll that swells from 0.35 to 0.75 in six hits; the last falls at 0.3 s, leaving a
        // short gap before the kick and snare that land together at 0.38 s.
        for (int i = 0; i < 6; ++i) {
            AddSnare(b, i * 0.06, 0.35 + 0.08 * i, 80 + i);
        }
        AddKick(b, 0.38, 0.8);
        AddSnare(b, 0.38, 0.6, 90);
    };
    m["CollectMech"] = [](Buffer& b) {
        Arp(b, 0, {79, 84, 79, 91}, 0.08, Wave::Square, 0.18, 0.05, 3000);
        AddBell(b, 0.35, 900, 0.3, 0.1, 1.37, 2.0);
    };
    m["CollectSpecial"] = [](Buffer& b) {
        for (int i = 0; i < 5; ++i) {
            // The notes climb by three semitones, from 72 to 84, and the fifth argument rises with
            // them from 1.0 to 3.0, so each bell differs in more than pitch.
            AddBell(b, i * 0.09, Midi(72 + i * 3), 0.25, 0.3, 1.0 + 0.5 * i, 1.2);
        }
    };
    // ----- research -----
    m["UpgradeBarracks"] = [](Buffer& b) {
        Arp(b, 0, {55, 60, 64, 67}, 0.1, Wave::Saw, 0.18, 0.1, 1800);
        AddSnare(b, 0.4, 0.4, 3);
        AddBell(b, 0.4, Midi(79), 0.3, 0.3, 2.0, 1.0);
    };
    m["UpgradeMech"] = [](Buffer& b) {
        Tone s = T(220, 880, 0.4, Wave::Square, 0.18, 0.45, 0.5);
        s.cutoff = 1800;
        AddTone(b, 0, s);
        Arp(b, 0.45, {84, 91}, 0.08, Wave::Square, 0.15, 0.08, 3000);
    };
    m["UpgradeSpecial"] = [](Buffer& b) {
        Tone s = T(Midi(48), Midi(60), 0.6, Wave::Saw, 0.22, 0.5, 0.8);
        s.cutoff = 400;
        s.cutoffEnd = 3000;
        s.attack = 0.15;
        AddTone(b, 0, s);
        AddBell(b, 0.5, Midi(84), 0.3, 0.35, 1.41, 1.5);
    };
    // ----- towers -----
    m["3TowerMUAttack"] = [](Buffer& b) {
        Tone t = T(2400, 500, 0.12, Wave::Square, 0.3, 0.06, 0.14);
        t.cutoff = 4000;
        AddTone(b, 0, t);
    };
    m["10TowerSUAttack"] = [](Buffer& b) {
        AddNoise(b, 0, N(0.9, 0.12, 0.5, 2500, 300, NoiseBurst::Low, 0.7, 101));
        AddTone(b, 0, T(140, 40, 0.25, Wave::Sine, 0.9, 0.2, 0.6));
    };
    m["11TowerAOEAttack"] = [](Buffer& b) {
        NoiseBurst n = N(0.8, 0.3, 0.55, 700, 1500, NoiseBurst::Band, 0.8, 111);
        n.attack = 0.05;
        AddNoise(b, 0, n);
        AddNoise(b, 0, N(0.3, 0.3, 0.55, 200, 200, NoiseBurst::Low, 0.7, 112));
    };
    m["12TowerAirAttack"] = [](Buffer& b) {
        AddNoise(b, 0, N(0.6, 0.03, 0.08, 2000, 1000, NoiseBurst::Band, 1.0, 121));
        NoiseBurst hiss = N(0.5, 0.35, 0.6, 1500, 5000, NoiseBurst::Band, 1.5, 122);
        hiss.attack = 0.05;
        AddNoise(b, 0.03, hiss);
    };
    m["13TowerStunAttack"] = [](Buffer& b) {
        Noise r(131);
        // Eight zaps, each dropping two octaves from f * 4 to a randomly chosen f. They start
        // every 0.045 s but last 0.07 s, so they run together into one crackle.
        for (int i = 0; i < 8; ++i) {
            double f = 120 + 60 * r.Next();
            Tone z = T(f * 4, f, 0.05, Wave::Saw, 0.3, 0.05, 0.07);
            z.cutoff = 5000;
            AddTone(b, i * 0.045, z);
        }
        AddNoise(b, 0, N(0.25, 0.2, 0.4, 6000, 6000, NoiseBurst::High, 0.7, 132));
    };
    m["BuildingDeath"] = [](Buffer& b) {
        Explosion(b, 0, 1.0, 141);
        Noise r(142);
        // Debris over the tail of the explosion: ten short bursts from about 0.3 to 0.93 s, with
        // seeds 150 to 159.
        for (int i = 0; i < 10; ++i) {
            AddNoise(
                b, 0.3 + i * 0.07 + 0.03 * r.Next(),
                N(0.25, 0.02, 0.06, 1200 + 500 * r.Next(), 800, NoiseBurst::Band, 2.0, 150 + i));
        }
    };
    m["TowerDeath"] = [](Buffer& b) {
        Explosion(b, 0, 1.0, 161);
        AddBell(b, 0.15, 420, 0.35, 0.25, 1.37, 3.0);
        AddBell(b, 0.4, 360, 0.25, 0.2, 1.37, 3.0);
    };
    // ----- units -----
    m["ASoldierAttack"] = [](Buffer& b) {
        AddNoise(b, 0, N(0.9, 0.03, 0.15, 4000, 800, NoiseBurst::Low, 0.7, 171));
        AddTone(b, 0, T(300, 120, 0.05, Wave::Sine, 0.4, 0.03, 0.08));
    };
    m["BSwordmanAttacknew"] = [](Buffer& b) {
        AddBell(b, 0, 1800, 0.4, 0.03, 1.37, 3.0);
        AddNoise(b, 0.05, N(0.6, 0.03, 0.09, 1800, 900, NoiseBurst::Band, 1.5, 181));
        AddBell(b, 0.09, 1500, 0.35, 0.03, 1.37, 3.0);
    };
    m["CTankAttack"] = [](Buffer& b) {
        AddTone(b, 0, T(120, 50, 0.1, Wave::Sine, 0.9, 0.1, 0.25));
        AddNoise(b, 0, N(0.6, 0.04, 0.15, 1200, 400, NoiseBurst::Low, 0.7, 191));
        AddBell(b, 0.01, 300, 0.3, 0.08, 1.37, 3.0);
    };
    m["DMechAttack"] = [](Buffer& b) {
        AddNoise(b, 0, N(0.8, 0.08, 0.35, 3000, 500, NoiseBurst::Low, 0.7, 201));
        AddTone(b, 0, T(200, 60, 0.15, Wave::Sine, 0.7, 0.12, 0.35));
    };
    m["EPlaneAttack"] = [](Buffer& b) {
        AddNoise(b, 0, N(1.0, 0.02, 0.1, 6000, 1500, NoiseBurst::Low, 0.7, 211));
        AddTone(b, 0, T(900, 200, 0.04, Wave::Triangle, 0.3, 0.02, 0.06));
        // The shot is over after 0.1 s. The length is set to 0.7 s before the echo is added, so
        // that its repeats have room to sound.
        b.Resize(0.7);
        AddEcho(b, 0.18, 0.35, 0.5, 1800);
    };
    m["FFemaleSoldierAttack"] = [](Buffer& b) {
        NoiseBurst w = N(0.6, 0.08, 0.18, 800, 4000, NoiseBurst::Band, 2.5, 221);
        w.attack = 0.06;
        AddNoise(b, 0, w);
        AddBell(b, 0.16, 2400, 0.3, 0.06, 1.37, 2.0);
    };
    m["ASoldierDeath"] = [](Buffer& b) { AddGrunt(b, 0, 180, 110, 650, 1100, 0.9, 0.35); };
    m["BSwordmanDeath"] = [](Buffer& b) {
        // The tone falls from 900 to 80 over nearly its whole length, with a short burst of high
        // noise breaking in at 0.1 s.
        Tone d = T(900, 80, 0.5, Wave::Square, 0.25, 0.4, 0.55);
        d.cutoff = 2500;
        AddTone(b, 0, d);
        AddNoise(b, 0.1, N(0.3, 0.05, 0.15, 5000, 5000, NoiseBurst::High, 0.7, 231));
    };
    m["CTankDeath"] = [](Buffer& b) {
        Tone d = T(300, 40, 0.8, Wave::Saw, 0.35, 0.6, 0.9);
        d.cutoff = 1200;
        AddTone(b, 0, d);
        // The bell and the low thud land at 0.5 s, while the falling tone is still sounding.
        AddBell(b, 0.5, 220, 0.4, 0.25, 1.37, 3.0);
        AddNoise(b, 0.5, N(0.5, 0.15, 0.4, 900, 300, NoiseBurst::Low, 0.7, 241));
    };
    m["DMechDeath"] = [](Buffer& b) { Explosion(b, 0, 0.8, 251); };
    m["EPlaneDeath"] = [](Buffer& b) { AddGrunt(b, 0, 150, 90, 550, 900, 0.9, 0.4); };
    m["FFemaleSoldierDeath"] = [](Buffer& b) { AddGrunt(b, 0, 300, 190, 800, 1400, 0.9, 0.35); };
    return m;
}

// ----- music -----

struct Note {
    // Counted from 0, so bar 8 is the ninth.
    int bar;
    // The start within the bar, counted from 0, and the length, both in beats; a bar has four.
    double beat, beats;
    int midi;
};

// The songs below fill this by position, so the order of the fields matters. There must be at
// least one chord, and no chord may be empty: RenderSong takes a remainder by both sizes and reads
// the first note as the bass root.
struct Song {
    double bpm;
    // May be more than the number of chords: 16 bars over 8 chords play the progression twice.
    int bars;
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes) per bar, repeating
    int style;                             // 0 calm map, 1 battle, 2 loading
    std::vector<Note> melody = {};         // a lead line over the chords
};

// Adds the lead line. Notes are placed by their own bar number and do not repeat with the chords,
// so a tune for the second half has to name those bars.
void AddMelody(Buffer& b, const Song& s) {
    double beat = 60.0 / s.bpm;
    for (const Note& n : s.melody) {
        // At 100 bpm a beat is 0.6 s, so a note at bar 9, beat 2 starts at (36 + 2) * 0.6 = 22.8
        // s.
        double at = (n.bar * 4 + n.beat) * beat;
        // A note sounds for 95% of its written length, which leaves a small gap before the next,
        // while its decay of 1.5 times that length keeps it from dying away early. The battle lead
        // has half the amplitude of the others.
        Tone t = T(Midi(n.midi), Midi(n.midi), 0, s.style == 1 ? Wave::Pulse25 : Wave::Triangle,
                   s.style == 1 ? 0.07 : 0.14, n.beats * beat * 1.5, n.beats * beat * 0.95);
        t.attack = 0.015;
        t.vibratoHz = 5.0;
        t.vibratoDepth = 0.08;
        t.cutoff = s.style == 1 ? 2600 : 3200;
        AddTone(b, at, t);
    }
}

// Lays down pad, bass, arpeggio and drums bar by bar, then the melody, then the echo over all of
// it. The buffer is left longer than the song; the caller must follow with FinishLoop, given the
// same length in seconds as bars * bar here.
void RenderSong(Buffer& b, const Song& s) {
    double beat = 60.0 / s.bpm;
    double bar = beat * 4;
    Noise r(5);
    for (int i = 0; i < s.bars; ++i) {
        const auto& ch = s.chords[size_t(i) % s.chords.size()];
        double t0 = i * bar;
        // pad: soft saws through a low-pass, swelling over the bar
        for (int n : ch) {
            // The pad lasts 0.3 s longer than its bar, so each chord overlaps the next instead of
            // stopping dead, and the last one runs past the loop end.
            Tone p =
                T(Midi(n), Midi(n), 0, Wave::Saw, s.style == 1 ? 0.06 : 0.075, bar * 2, bar + 0.3);
            p.attack = s.style == 1 ? 0.05 : 0.4;
            p.cutoff = s.style == 1 ? 1400 : 900;
            p.vibratoHz = 4.5;
            p.vibratoDepth = 0.05;
            AddTone(b, t0, p);
        }
        // bass: root on the beats (battle: driving eighths)
        int root = ch[0] - 12;
        // Battle plays the root on all eight eighths and loading on all four beats; the calm style
        // skips the odd steps below and so plays beats one and three only.
        int steps = s.style == 1 ? 8 : 4;
        for (int k = 0; k < steps; ++k) {
            double tt = t0 + k * bar / steps;
            if (s.style == 0 && k % 2 == 1) {
                continue;
            }
            Tone bs = T(Midi(root), Midi(root), 0, s.style == 1 ? Wave::Saw : Wave::Triangle,
                        s.style == 1 ? 0.22 : 0.3, bar / steps * 0.8, bar / steps * 0.95);
            bs.cutoff = s.style == 1 ? 700 : 500;
            AddTone(b, tt, bs);
        }
        // arpeggio / melody: chord tones in a pattern, one octave up
        int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        int notes = s.style == 1 ? 8 : (s.style == 2 ? 4 : 8);
        for (int k = 0; k < notes; ++k) {
            // With eight notes to a bar this drops the last two, so the arpeggio rests for the
            // fourth beat of bars 3, 7, 11 and so on, counted from 0.
            if (s.style == 0 && (i % 4 == 3) && k > 5) {
                continue;  // breathe at the end of each phrase
            }
            // The pattern picks chord tones by index, and the remainder keeps it within chords of
            // fewer than three notes. For 60, 64, 67 it gives 72, 76, 79, 76, 72, 79, 76, 79.
            int n = ch[size_t(pattern[k % 8]) % ch.size()] + 12;
            // The loading style goes up a second octave, and with four notes to a bar it uses only
            // the first half of the pattern.
            if (s.style == 2) {
                n += 12;
            }
            double tt = t0 + k * bar / notes;
            if (s.style == 2) {
                AddBell(b, tt, Midi(n), 0.09, 0.35, 2.0, 0.8);
            } else {
                Tone a = T(Midi(n), Midi(n), 0, s.style == 1 ? Wave::Square : Wave::Triangle,
                           s.style == 1 ? 0.05 : 0.09, 0.12, bar / notes * 0.9);
                a.cutoff = 2400;
                AddTone(b, tt, a);
            }
        }
        // drums
        if (s.style == 1) {
            // A kick on every beat, with a snare on the second and fourth.
            for (int k = 0; k < 4; ++k) {
                AddKick(b, t0 + k * beat, 0.55);
                if (k % 2 == 1) {
                    // The bar number goes into the seed, so the hits do not share one noise from
                    // bar to bar. Fills start at 500 and hats at 1000, clear of the numbers a
                    // 24-bar song reaches here.
                    AddSnare(b, t0 + k * beat, 0.32, uint32_t(i * 8 + k));
                }
            }
            for (int k = 0; k < 8; ++k) {
                // The even eighths, which fall on the beat, are louder.
                AddHat(b, t0 + k * beat / 2, k % 2 ? 0.12 : 0.18, false,
                       uint32_t(1000 + i * 8 + k));
            }
            // Every fourth bar ends in a fill: four sixteenths across the last beat, growing from
            // 0.18 to 0.33. The first one falls on top of the regular snare.
            if (i % 4 == 3) {
                for (int k = 0; k < 4; ++k) {
                    AddSnare(b, t0 + 3 * beat + k * beat / 4, 0.18 + 0.05 * k,
                             uint32_t(500 + i * 4 + k));
                }
            }
        } else if (s.style == 0) {
            // A much lighter pattern than in battle. The loading style matches neither branch and
            // has no drums.
            AddKick(b, t0, 0.35);
            AddKick(b, t0 + 2.5 * beat, 0.25);
            AddSnare(b, t0 + beat, 0.12, uint32_t(i * 2));
            AddSnare(b, t0 + 3 * beat, 0.12, uint32_t(i * 2 + 1));
            for (int k = 0; k < 8; ++k) {
                AddHat(b, t0 + k * beat / 2, 0.06, k == 7, uint32_t(2000 + i * 8 + k));
            }
        }
    }
    // Comes before the echo so that the tune is echoed along with everything else.
    AddMelody(b, s);
    // a tail past the loop end that folds back onto the start
    b.Resize(s.bars * bar + 3.0);
    // The echo time follows the tempo: three quarters of a beat, 0.45 s at 100 bpm. It comes after
    // the resize so that the last notes can echo into the tail.
    AddEcho(b, beat * 0.75, 0.3, 0.25, 2500);
}

// Unlike the effects, each recipe here finishes its own buffer, because main skips that step for
// music. A new piece must therefore end with FinishLoop or FinishEffect. Main measures all of them
// as loops except the key LogoSound.
std::map<std::string, Recipe> Music() {
    std::map<std::string, Recipe> m;
    m["MainMusic"] = [](Buffer& b) {
        // C - Am - F - G, then F - G - Em - Am: bright and easy to leave on
        Song s{100,
               16,
               {{60, 64, 67},
                {57, 60, 64},
                {53, 57, 60},
                {55, 59, 62},
                {53, 57, 60},
                {55, 59, 62},
                {52, 55, 59},
                {57, 60, 64}},
               0};
        // The second half sings a tune over the same chords.
        s.melody = {{8, 0, 1, 76},  {8, 1, 1, 79},  {8, 2, 1, 76},  {8, 3, 1, 74},  {9, 0, 2, 72},
                    {9, 2, 2, 76},  {10, 0, 1, 77}, {10, 1, 1, 81}, {10, 2, 1, 79}, {10, 3, 1, 77},
                    {11, 0, 3, 74}, {12, 0, 1, 72}, {12, 1, 1, 74}, {12, 2, 1, 77}, {12, 3, 1, 81},
                    {13, 0, 2, 79}, {13, 2, 1, 71}, {13, 3, 1, 74}, {14, 0, 2, 76}, {14, 2, 1, 74},
                    {14, 3, 1, 71}, {15, 0, 3, 72}};
        RenderSong(b, s);
        // 16 bars of four beats at 100 bpm make a loop of 38.4 s, the length RenderSong used
        // before adding its tail.
        FinishLoop(b, s.bars * 4 * 60.0 / s.bpm, -20, -1);
    };
    m["AttackMusic"] = [](Buffer& b) {
        Song s{132,
               24,
               {{57, 60, 64},
                {57, 60, 64},
                {53, 57, 60},
                {55, 59, 62},
                {57, 60, 64},
                {50, 53, 57},
                {52, 56, 59},
                {52, 56, 59}},
               1};
        // A call to arms from the ninth bar on: the chord's tones, climbing.
        for (int bar = 8; bar < 24; ++bar) {
            // The same remainder as in RenderSong, so the tune always takes its notes from the
            // chord sounding under it.
            const auto& ch = s.chords[size_t(bar) % s.chords.size()];
            // One octave above the chord; this needs chords of three notes. Bar 8 has 57, 60, 64
            // and gives 69, 72, 76.
            int a = ch[0] + 12, c = ch[1] + 12, e = ch[2] + 12;
            if (bar % 2 == 0) {
                // Even bars climb to the octave and step back: 69, 72, 76, 81, 76 in bar 8. The
                // lengths add up to the bar's four beats, as they do in the odd bars.
                s.melody.insert(s.melody.end(), {{bar, 0, 1, a},
                                                 {bar, 1, 0.5, c},
                                                 {bar, 1.5, 0.5, e},
                                                 {bar, 2, 1.5, a + 12},
                                                 {bar, 3.5, 0.5, e}});
            } else {
                s.melody.insert(s.melody.end(),
                                {{bar, 0, 1.5, c}, {bar, 1.5, 0.5, a}, {bar, 2, 2, e}});
            }
        }
        RenderSong(b, s);
        FinishLoop(b, s.bars * 4 * 60.0 / s.bpm, -19, -1);
    };
    m["LoadingMusic"] = [](Buffer& b) {
        // Four chords played three times, 32 s in all. The melody is left at its empty default, so
        // AddMelody adds nothing.
        Song s{90, 12, {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}, 2};
        RenderSong(b, s);
        FinishLoop(b, s.bars * 4 * 60.0 / s.bpm, -21, -1);
    };
    m["LogoSound"] = [](Buffer& b) {
        NoiseBurst w = N(0.3, 0.4, 0.8, 300, 4000, NoiseBurst::Band, 1.5, 3);
        // The noise swells for 0.5 s and so leads into the chord, kick and bell that strike
        // together at 0.55 s.
        w.attack = 0.5;
        AddNoise(b, 0, w);
        for (int n : {48, 55, 60, 64, 67}) {
            Tone t = T(Midi(n), Midi(n), 0, Wave::Saw, 0.12, 0.9, 2.2);
            t.attack = 0.02;
            t.cutoff = 2200;
            t.cutoffEnd = 700;
            AddTone(b, 0.55, t);
        }
        AddKick(b, 0.55, 0.8);
        AddBell(b, 0.55, Midi(84), 0.3, 0.5, 1.41, 1.0);
        AddBell(b, 0.7, Midi(91), 0.25, 0.5, 1.41, 1.0);
        // A one-off sound, not a loop, so it is finished as an effect. It has to happen here,
        // since main does this only for the Effects table.
        FinishEffect(b, -14, -1);
    };
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    // Asking for help succeeds, while a call without a folder prints the same text but returns 2.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: lumera-synth OUT_DIR [--only KEY] [--report FILE]\n");
        return argc < 2 ? 2 : 0;
    }
    std::string out = argv[1];
    std::string only, report;
    // Options are read as pairs of a name and its value, hence the step of two.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        } else if (std::strcmp(argv[i], "--report") == 0) {
            report = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    // Stays null without --report; emit then writes no rows, and the WAV files do not depend on
    // it.
    FILE* rep = report.empty() ? nullptr : std::fopen(report.c_str(), "w");
    // Renders, finishes, writes and measures one sound. It returns false only when the WAV cannot
    // be written.
    auto emit = [&](const std::string& key, const Recipe& r, bool effect, bool loop) {
        if (!only.empty() && key != only) {
            // A sound left out by --only counts as a success, so it does not affect the exit code.
            return true;
        }
        Buffer b;
        r(b);
        if (effect) {
            // Music recipes have already finished their own buffers and must not go through this
            // as well.
            FinishEffect(b, -14, -1);
        }
        std::string path = out + "/" + key + ".wav";
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        Stats st = Measure(b, loop);
        // The seam text is a temporary string that lives until the whole printf call ends, which
        // keeps its c_str valid; storing that pointer in a variable first would leave it dangling.
        // The substr cuts a value such as 1.234567 to 1.23.
        std::printf(
            "%-22s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest 50 ms %6.1f dBFS%s\n",
            key.c_str(), st.seconds, st.peakDb, st.rmsDb, st.windowRmsDb,
            loop ? ("  seam " + std::to_string(st.seamJump).substr(0, 4) + "x mean step").c_str()
                 : "");
        if (rep) {
            // Writes one Markdown table row per sound; no heading row is written.
            std::fprintf(rep, "| %s | %.2f | %.1f | %.1f | %.1f |\n", key.c_str(), st.seconds,
                         st.peakDb, st.rmsDb, st.windowRmsDb);
        }
        return true;
    };
    bool ok = true;
    for (auto& [k, r] : Effects()) {
        // The call stands to the left of && so that it still runs after an earlier failure: one
        // unwritable file does not stop the remaining sounds, yet the program returns 1.
        ok = emit(k, r, true, false) && ok;
    }
    for (auto& [k, r] : Music()) {
        ok = emit(k, r, false, k != "LogoSound") && ok;
    }
    if (rep) {
        std::fclose(rep);
    }
    return ok ? 0 : 1;
}
