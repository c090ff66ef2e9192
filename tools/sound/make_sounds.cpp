// make_sounds — synthesises the six sound effects of Bubenwunsch and writes
// them as 16-bit PCM mono WAV files (44100 Hz) into a folder:
//
//   click.wav  a menu button press           ~60 ms
//   swash.wav  a card laid or drawn          ~200 ms
//   tada.wav   the human wins                ~1.2 s
//   boo.wav    the computer wins             ~1.15 s
//   score.wav  the highscore table opens     ~0.45 s
//   error.wav  a move that is not allowed    ~210 ms
//
// Usage: make_sounds OUTPUT_FOLDER          writes the six files
//        make_sounds --check SOUND_FOLDER    compares the files there with
//                                            what would be written; exits 1
//                                            on any difference
//
// The output is byte-identical on every run and on every machine: the noise
// comes from a seeded integer generator, the only floating-point operations
// are + - * / and sqrt (correctly rounded by IEEE 754), and sine, exp, log and
// tan are computed by the small routines below instead of the C library, whose
// results may differ between versions. Build without -ffast-math and with
// floating-point contraction off (tools/CMakeLists.txt does this).
//
// Every sound gets the same treatment at the end: a 20 Hz high-pass against
// DC, a smooth fade-in from an exact zero and a fade-out to an exact zero,
// and a gain that brings its loudness (K-weighted, measured only over its
// audible part) to one common level. The program checks the finished files
// (first and last sample 0, no clipping, peak below the ceiling, no DC,
// duration) and exits with status 1 if anything is off.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLn10 = 2.30258509299404568402;

// Common loudness of all six sounds, in LUFS-like units over the audible
// part, and the highest peak any sound may reach.
constexpr double kTargetLoudness = -19.5;
constexpr double kPeakCeilingDb = -1.0;

// ---------------------------------------------------------------------------
// Deterministic math
// ---------------------------------------------------------------------------

double roundHalfAway(double x) {
    return x >= 0.0 ? std::floor(x + 0.5) : -std::floor(-x + 0.5);
}

// sin(x) for any x: reduce to [-pi/2, pi/2] and sum the Taylor series
// (error below 1e-12 there).
double dsin(double x) {
    x -= kTwoPi * roundHalfAway(x / kTwoPi);  // now in [-pi, pi]
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    const double x2 = x * x;
    double term = x, sum = x;
    for (int k = 1; k <= 8; ++k) {
        term *= -x2 / double((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

double dcos(double x) { return dsin(x + kPi / 2); }

double dtan(double x) { return dsin(x) / dcos(x); }

// exp(x): x = k ln2 + r with |r| <= ln2/2, Taylor series for e^r, then scale
// by 2^k exactly.
double dexp(double x) {
    if (x < -700.0) return 0.0;
    const double k = roundHalfAway(x / kLn2);
    const double r = x - k * kLn2;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 14; ++n) {
        term *= r / double(n);
        sum += term;
    }
    return std::ldexp(sum, int(k));
}

// ln(x) for x > 0: split off the power of two exactly, then the series of
// 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172.
double dlog(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
    if (m < 0.70710678118654752440) { m *= 2.0; --e; }
    const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
    double term = s, sum = s;
    for (int k = 3; k <= 31; k += 2) {
        term *= s2;
        sum += term / double(k);
    }
    return 2.0 * sum + double(e) * kLn2;
}

double dbOf(double amplitude) { return 20.0 * dlog(amplitude) / kLn10; }

double dbToGain(double db) { return dexp(db / 20.0 * kLn10); }

// Frequency of a note given in semitones from A4 = 440 Hz.
double noteHz(double semitonesFromA4) {
    return 440.0 * dexp(semitonesFromA4 / 12.0 * kLn2);
}

// Smooth 0 -> 1 step over u in [0, 1] (raised cosine); exactly 0 at u <= 0.
double smoothRise(double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    const double s = dsin(kPi / 2 * u);
    return s * s;
}

// Gain that fades partials out smoothly between 13 and 17 kHz, far below the
// 22.05 kHz Nyquist limit, so no synthesised partial can alias.
double bandLimit(double hz) {
    const double lo = 13000.0, hi = 17000.0;
    if (hz <= lo) return 1.0;
    if (hz >= hi) return 0.0;
    return 1.0 - smoothRise((hz - lo) / (hi - lo));
}

// ---------------------------------------------------------------------------
// Noise and filters
// ---------------------------------------------------------------------------

// xorshift64* — small, seeded, identical everywhere.
struct Noise {
    std::uint64_t state;
    explicit Noise(std::uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint32_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return std::uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform white noise in [-1, 1).
    double white() { return double(next()) / 2147483648.0 - 1.0; }
};

// Biquad in direct form I (coefficients after the usual audio cookbook).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }

    static Biquad lowPass(double hz, double q) {
        const double w = kTwoPi * hz / kRate, c = dcos(w), alpha = dsin(w) / (2 * q);
        const double a0 = 1 + alpha;
        Biquad f;
        f.b0 = (1 - c) / 2 / a0; f.b1 = (1 - c) / a0; f.b2 = (1 - c) / 2 / a0;
        f.a1 = -2 * c / a0; f.a2 = (1 - alpha) / a0;
        return f;
    }
    static Biquad highPass(double hz, double q) {
        const double w = kTwoPi * hz / kRate, c = dcos(w), alpha = dsin(w) / (2 * q);
        const double a0 = 1 + alpha;
        Biquad f;
        f.b0 = (1 + c) / 2 / a0; f.b1 = -(1 + c) / a0; f.b2 = (1 + c) / 2 / a0;
        f.a1 = -2 * c / a0; f.a2 = (1 - alpha) / a0;
        return f;
    }
};

// State-variable filter (trapezoidal integration) — stays stable and quiet
// while its cutoff is swept every sample.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    void process(double x, double hz, double q) {
        const double g = dtan(kPi * hz / kRate), k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2; band = v1; high = x - k * v1 - v2;
    }
};

// A small room: four damped feedback combs in parallel, then two all-passes.
// Used lightly on the tonal sounds so they do not sound bone-dry.
void addRoom(std::vector<double>& s, double wet) {
    const int combLen[4] = {1116, 1188, 1277, 1356};
    const int apLen[2] = {556, 441};
    std::vector<double> comb[4], ap[2];
    double combLow[4] = {0, 0, 0, 0};
    int combPos[4] = {0, 0, 0, 0}, apPos[2] = {0, 0};
    for (int i = 0; i < 4; ++i) comb[i].assign(combLen[i], 0.0);
    for (int i = 0; i < 2; ++i) ap[i].assign(apLen[i], 0.0);
    const double feedback = 0.72, damp = 0.35;
    for (double& x : s) {
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            const double out = comb[i][combPos[i]];
            combLow[i] = out * (1 - damp) + combLow[i] * damp;
            comb[i][combPos[i]] = x + combLow[i] * feedback;
            combPos[i] = (combPos[i] + 1) % combLen[i];
            sum += out;
        }
        double y = sum * 0.25;
        for (int i = 0; i < 2; ++i) {
            const double buf = ap[i][apPos[i]];
            const double out = buf - y * 0.5;
            ap[i][apPos[i]] = y + buf * 0.5;
            apPos[i] = (apPos[i] + 1) % apLen[i];
            y = out;
        }
        x += wet * y;
    }
}

// ---------------------------------------------------------------------------
// Building blocks
// ---------------------------------------------------------------------------

using Buffer = std::vector<double>;

int samplesFor(double seconds) { return int(roundHalfAway(seconds * kRate)); }

double timeOf(int i) { return double(i) / kRate; }

// Attack-decay envelope: a raised-cosine rise over `attack` seconds, then an
// exponential decay with time constant `tau`.
double attackDecay(double t, double attack, double tau) {
    if (t <= 0.0) return 0.0;
    if (t < attack) return smoothRise(t / attack);
    return dexp(-(t - attack) / tau);
}

// One harmonic tone, band-limited, with a per-note amplitude envelope and
// harmonics that decay faster than the fundamental (bright onset, mellow
// ring). `detuneCents` lets two copies beat slightly for warmth.
struct BrightNote {
    double start, hz, amp, tau, harmonicTau;
    int harmonics;
    double tilt;         // harmonic n has level 1 / n^tilt (tilt ~ 1..1.5)
    double vibratoDelay; // seconds after onset before vibrato begins (< 0: none)
};

void addBrightNote(Buffer& s, const BrightNote& n, double detuneCents, double startPhase) {
    const double hz = n.hz * dexp(detuneCents / 1200.0 * kLn2);
    std::vector<double> level(n.harmonics + 1);
    for (int h = 1; h <= n.harmonics; ++h)
        level[h] = dexp(-n.tilt * dlog(double(h)));  // log only in setup
    double phase = startPhase;
    const int first = samplesFor(n.start);
    for (int i = first; i < int(s.size()); ++i) {
        const double t = timeOf(i - first);
        double f = hz;
        if (n.vibratoDelay >= 0.0 && t > n.vibratoDelay) {
            const double depth = 0.004 * smoothRise((t - n.vibratoDelay) / 0.15);
            f *= 1.0 + depth * dsin(kTwoPi * 5.5 * (t - n.vibratoDelay));
        }
        phase += kTwoPi * f / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        const double env = attackDecay(t, 0.006, n.tau);
        double v = 0.0;
        for (int h = 1; h <= n.harmonics; ++h) {
            const double g = level[h] * bandLimit(f * h) *
                             (h == 1 ? 1.0 : dexp(-(h - 1) * t / n.harmonicTau));
            v += g * dsin(phase * h);
        }
        s[i] += n.amp * env * v;
    }
}

// ---------------------------------------------------------------------------
// The six sounds
// ---------------------------------------------------------------------------

// A crisp, short button press: a bright high-passed noise tick for the edge,
// a wooden "tock" of two inharmonic modes with a tiny pitch drop, and a soft
// low knock for body.
Buffer makeClick() {
    Buffer s(samplesFor(0.060), 0.0);
    Noise noise(0xC11C);
    Biquad hp = Biquad::highPass(3000.0, 0.8);
    Biquad lp = Biquad::lowPass(11000.0, 0.7);
    double ph1 = 0, ph2 = 0, ph3 = 0;
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = timeOf(i);
        const double tick = lp.process(hp.process(noise.white())) * attackDecay(t, 0.0004, 0.0022);
        const double f1 = 1250.0 * (1.0 + 0.25 * dexp(-t / 0.002));
        ph1 += kTwoPi * f1 / kRate;
        ph2 += kTwoPi * 3180.0 / kRate;
        ph3 += kTwoPi * 430.0 / kRate;
        const double tock = dsin(ph1) * attackDecay(t, 0.0005, 0.008) +
                            0.35 * dsin(ph2) * attackDecay(t, 0.0005, 0.004);
        const double knock = dsin(ph3) * attackDecay(t, 0.0015, 0.013);
        s[i] = 0.55 * tick + 0.8 * tock + 0.45 * knock;
    }
    return s;
}

// A card sliding over the table: noise through a band-pass that sweeps up
// and back down, swelling in and dying away, roughened by a slow random
// "paper grain", with a faint soft tap where the card settles.
Buffer makeSwash() {
    const double length = 0.200, peakAt = 0.070;
    Buffer s(samplesFor(length), 0.0);
    Noise noise(0x5A54), grainNoise(0x6A41);
    Svf band;
    Biquad air = Biquad::lowPass(9000.0, 0.7);
    Biquad grainLp = Biquad::lowPass(120.0, 0.7);
    Biquad tapLp = Biquad::lowPass(900.0, 0.9);
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = timeOf(i);
        // Centre frequency: 1.3 kHz -> 4.2 kHz at the peak -> 2.4 kHz.
        double hz;
        if (t < peakAt) hz = 1300.0 * dexp(dlog(4200.0 / 1300.0) * smoothRise(t / peakAt));
        else hz = 4200.0 * dexp(dlog(2400.0 / 4200.0) * smoothRise((t - peakAt) / (length - peakAt)));
        band.process(noise.white(), hz, 0.75);
        double env;
        if (t < peakAt) env = smoothRise(t / peakAt);
        else {
            const double c = dcos(kPi / 2 * (t - peakAt) / (length - peakAt));
            env = c * c;
        }
        double grain = 1.0 + 7.0 * grainLp.process(grainNoise.white());
        if (grain < 0.2) grain = 0.2;
        const double swish = air.process(band.band * env * grain);
        const double tap = tapLp.process(noise.white()) * attackDecay(t - 0.125, 0.002, 0.010);
        s[i] = swish + 0.6 * tap;
    }
    return s;
}

// The human wins: a quick rising arpeggio (G4 C5 E5 G5) that lands on a
// ringing C major chord with a gentle vibrato.
Buffer makeTada() {
    Buffer s(samplesFor(1.20), 0.0);
    const double g4 = noteHz(-2), c5 = noteHz(3), e5 = noteHz(7), g5 = noteHz(10), c6 = noteHz(15);
    const double step = 0.085;
    const BrightNote arpeggio[4] = {
        {0 * step, g4, 0.55, 0.16, 0.10, 12, 1.2, -1},
        {1 * step, c5, 0.55, 0.16, 0.10, 12, 1.2, -1},
        {2 * step, e5, 0.55, 0.16, 0.10, 12, 1.2, -1},
        {3 * step, g5, 0.55, 0.16, 0.10, 12, 1.2, -1},
    };
    for (const BrightNote& n : arpeggio) addBrightNote(s, n, 0.0, 0.0);
    // The chord is strummed by a few milliseconds, bottom up, and each voice
    // starts at its own phase, so the partials do not all peak together.
    const double chordAt = 4 * step + 0.03;
    const BrightNote chord[4] = {
        {chordAt + 0.000, c5, 0.50, 0.38, 0.22, 14, 1.1, 0.12},
        {chordAt + 0.006, e5, 0.42, 0.38, 0.22, 14, 1.1, 0.12},
        {chordAt + 0.012, g5, 0.42, 0.38, 0.22, 14, 1.1, 0.12},
        {chordAt + 0.018, c6, 0.36, 0.34, 0.20, 12, 1.2, 0.12},
    };
    for (int k = 0; k < 4; ++k) {
        addBrightNote(s, chord[k], -4.0, 0.9 * k);
        addBrightNote(s, chord[k], +4.0, 0.9 * k + 2.1);
    }
    addRoom(s, 0.22);
    return s;
}

// The computer wins: the sad "wah wah wah waaah" of a muted trombone. Four
// notes step down by semitones; each one scoops up into pitch and is shaped
// by a mute that opens and closes (a low-pass over the harmonics); the last
// note is long, sags a little and wobbles.
Buffer makeBoo() {
    const double length = 1.15;
    Buffer s(samplesFor(length), 0.0);
    struct Wah { double start, length, semis; };
    // B-flat 3, A 3, A-flat 3, G 3.
    const Wah notes[4] = {{0.00, 0.215, -11}, {0.22, 0.215, -12}, {0.44, 0.215, -13}, {0.66, 0.49, -14}};
    constexpr int kHarmonics = 60;
    for (int k = 0; k < 4; ++k) {
        const Wah& n = notes[k];
        const bool last = (k == 3);
        const double base = noteHz(n.semis);
        double phase = 0.0;
        const int first = samplesFor(n.start);
        const int count = samplesFor(n.length);
        for (int i = 0; i < count && first + i < int(s.size()); ++i) {
            const double t = timeOf(i), u = t / n.length;
            // Pitch: scoop up from a little flat; the last note sags and wobbles.
            double f = base * (1.0 - 0.03 * dexp(-t / 0.025));
            if (last) {
                f *= 1.0 - 0.02 * smoothRise((t - 0.10) / 0.35);
                f *= 1.0 + 0.03 * smoothRise((t - 0.08) / 0.12) * dsin(kTwoPi * 4.5 * (t - 0.08));
            }
            phase += kTwoPi * f / kRate;
            if (phase > kTwoPi) phase -= kTwoPi;
            // The mute: cutoff rises while the note opens and falls as it closes;
            // on the last note it also flutters with the wobble.
            double open = last ? smoothRise(t / 0.09) * (1.0 - 0.75 * smoothRise((t - 0.12) / 0.36))
                               : smoothRise(u / 0.35) * (1.0 - smoothRise((u - 0.45) / 0.55));
            if (last) open *= 1.0 + 0.4 * smoothRise((t - 0.08) / 0.12) * dsin(kTwoPi * 4.5 * (t - 0.08));
            const double cutoff = 320.0 + 1500.0 * open;
            double v = 0.0;
            for (int h = 1; h <= kHarmonics; ++h) {
                const double hz = f * h;
                const double r = hz / cutoff, r2 = r * r;
                const double mute = 1.0 / std::sqrt(1.0 + r2 * r2);
                const double brass = 1.0 / std::sqrt(double(h));
                v += brass * mute * bandLimit(hz) * dsin(phase * h);
            }
            // Amplitude: soft tongued onset, a body, and a release into the next note.
            double env = smoothRise(t / 0.025);
            if (last) env *= 1.0 - smoothRise((t - 0.20) / (n.length - 0.20));
            else env *= (0.85 + 0.15 * (1.0 - u)) * (1.0 - smoothRise((u - 0.78) / 0.22));
            s[first + i] += 0.25 * env * v;
        }
    }
    addRoom(s, 0.18);
    return s;
}

// The highscore table opens: three bell-like notes rising G5 C6 E6, each
// with a short metallic strike partial over a sine-like ring.
Buffer makeScore() {
    Buffer s(samplesFor(0.45), 0.0);
    const double notes[3] = {noteHz(10), noteHz(15), noteHz(19)};
    const double step = 0.075;
    for (int k = 0; k < 3; ++k) {
        const int first = samplesFor(k * step);
        const double f = notes[k];
        const double amp = (k == 2) ? 1.0 : 0.8;
        for (int i = first; i < int(s.size()); ++i) {
            const double t = timeOf(i - first);
            const double p = kTwoPi * f * t;
            const double v = 1.00 * dsin(p) * attackDecay(t, 0.002, 0.20) +
                             0.30 * dsin(2.0 * p) * attackDecay(t, 0.002, 0.09) +
                             0.08 * dsin(3.0 * p) * attackDecay(t, 0.002, 0.05) +
                             0.10 * dsin(4.16 * p) * attackDecay(t, 0.001, 0.015);
            s[i] += amp * v;
        }
    }
    addRoom(s, 0.15);
    return s;
}

// An illegal move: two soft, low "bonk"s, the second a little lower
// ("uh-uh"). Each is a warm, mostly odd-harmonic buzz under a low-pass with a
// quick downward pitch blip at its onset.
Buffer makeError() {
    Buffer s(samplesFor(0.210), 0.0);
    struct Bonk { double start, hz; };
    const Bonk bonks[2] = {{0.000, 196.0}, {0.110, 164.8}};
    const double bonkLength = 0.095;
    for (const Bonk& b : bonks) {
        const int first = samplesFor(b.start);
        const int count = samplesFor(bonkLength);
        double phase = 0.0;
        for (int i = 0; i < count && first + i < int(s.size()); ++i) {
            const double t = timeOf(i);
            const double f = b.hz * (1.0 + 0.12 * dexp(-t / 0.008));
            phase += kTwoPi * f / kRate;
            if (phase > kTwoPi) phase -= kTwoPi;
            const double cutoff = 700.0 + 900.0 * dexp(-t / 0.02);
            double v = 0.0;
            for (int h = 1; h <= 24; ++h) {
                const double hz = f * h;
                const double r = hz / cutoff, r2 = r * r;
                const double level = (h % 2 ? 1.0 : 0.3) / h / std::sqrt(1.0 + r2 * r2);
                v += level * bandLimit(hz) * dsin(phase * h);
            }
            const double env = smoothRise(t / 0.004) * (0.55 + 0.45 * dexp(-t / 0.03)) *
                               (1.0 - smoothRise((t - 0.060) / (bonkLength - 0.060)));
            s[first + i] += env * v;
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// Finishing, measuring, writing
// ---------------------------------------------------------------------------

// Fade in over `in` seconds from an exact 0 and out over `out` seconds to an
// exact 0 at the last sample.
void fadeEdges(Buffer& s, double in, double out) {
    const int n = int(s.size());
    const int nIn = samplesFor(in), nOut = samplesFor(out);
    for (int i = 0; i < nIn && i < n; ++i) s[i] *= smoothRise(double(i) / nIn);
    for (int j = 0; j < nOut && j < n; ++j) s[n - 1 - j] *= smoothRise(double(j) / nOut);
    s.front() = 0.0;
    s.back() = 0.0;
}

// Loudness of the audible part: K-weighted (a high shelf of +4 dB above
// 1.7 kHz and a high-pass below 38 Hz, as loudness meters use), mean square
// in 20 ms blocks hopped by 5 ms, keeping only blocks within 20 dB of the
// loudest block, so that silence and long tails do not dilute the figure.
double activeLoudness(const Buffer& s) {
    Biquad shelf, hp;
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = dtan(kPi * f0 / kRate);
        const double vh = dbToGain(gainDb);
        const double vb = dexp(0.4996667741545416 * dlog(vh));
        const double a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = dtan(kPi * f0 / kRate);
        const double a0 = 1.0 + k / q + k * k;
        hp.b0 = 1.0; hp.b1 = -2.0; hp.b2 = 1.0;
        hp.a1 = 2.0 * (k * k - 1.0) / a0;
        hp.a2 = (1.0 - k / q + k * k) / a0;
    }
    std::vector<double> sq(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double y = hp.process(shelf.process(s[i]));
        sq[i] = y * y;
    }
    const int block = samplesFor(0.020), hop = samplesFor(0.005);
    std::vector<double> blocks;
    for (int start = 0; start + block <= int(sq.size()); start += hop) {
        double sum = 0.0;
        for (int i = start; i < start + block; ++i) sum += sq[i];
        blocks.push_back(sum / block);
    }
    double loudest = 0.0;
    for (double b : blocks) if (b > loudest) loudest = b;
    double sum = 0.0;
    int kept = 0;
    for (double b : blocks)
        if (b >= loudest * 0.01) { sum += b; ++kept; }
    return -0.691 + 10.0 * dlog(sum / kept) / kLn10;
}

double peakOf(const Buffer& s) {
    double p = 0.0;
    for (double x : s) p = std::fmax(p, std::fabs(x));
    return p;
}

struct Effect {
    const char* name;
    Buffer (*make)();
    double fadeIn, fadeOut;    // seconds
    double minSec, maxSec;     // allowed length
};

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}
void putTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// A canonical 44-byte-header RIFF/WAVE file: PCM, mono, 16-bit, 44100 Hz.
std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& pcm) {
    const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF"); put32(out, 36 + dataBytes); putTag(out, "WAVE");
    putTag(out, "fmt "); put32(out, 16);
    put16(out, 1);                 // PCM
    put16(out, 1);                 // mono
    put32(out, kRate);
    put32(out, kRate * 2);         // bytes per second
    put16(out, 2);                 // bytes per frame
    put16(out, 16);                // bits per sample
    putTag(out, "data"); put32(out, dataBytes);
    for (std::int16_t v : pcm) put16(out, static_cast<std::uint16_t>(v));
    return out;
}

bool sameAsFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> have(bytes.size() + 1);
    const std::size_t got = std::fread(have.data(), 1, have.size(), f);
    std::fclose(f);
    return got == bytes.size() && std::equal(bytes.begin(), bytes.end(), have.begin());
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER | --check SOUND_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    const Effect effects[] = {
        {"click", makeClick, 0.0005, 0.010, 0.040, 0.080},
        {"swash", makeSwash, 0.002, 0.015, 0.150, 0.250},
        {"tada", makeTada, 0.002, 0.200, 0.800, 1.300},
        {"boo", makeBoo, 0.002, 0.120, 0.800, 1.200},
        {"score", makeScore, 0.001, 0.080, 0.300, 0.500},
        {"error", makeError, 0.002, 0.015, 0.150, 0.250},
    };
    const double ceiling = dbToGain(kPeakCeilingDb);
    bool allGood = true;
    std::printf("%-6s %8s %9s %9s %9s\n", "sound", "seconds", "loudness", "peak dB", "gain dB");
    for (const Effect& e : effects) {
        Buffer s = e.make();
        Biquad dc = Biquad::highPass(20.0, 0.7071);
        for (double& x : s) x = dc.process(x);
        fadeEdges(s, e.fadeIn, e.fadeOut);

        const double gain = dbToGain(kTargetLoudness - activeLoudness(s));
        std::vector<std::int16_t> pcm(s.size());
        double sum = 0.0;
        bool clipped = false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double v = roundHalfAway(s[i] * gain * 32767.0);
            if (v > 32767.0 || v < -32768.0) clipped = true;
            pcm[i] = std::int16_t(v > 32767.0 ? 32767.0 : (v < -32768.0 ? -32768.0 : v));
            sum += pcm[i];
        }
        const double seconds = double(pcm.size()) / kRate;
        const double peak = peakOf(s) * gain;
        Buffer written(pcm.size());
        for (std::size_t i = 0; i < pcm.size(); ++i) written[i] = pcm[i] / 32767.0;
        const double dcOffset = sum / double(pcm.size()) / 32768.0;
        std::printf("%-6s %8.3f %9.2f %9.2f %9.2f\n", e.name, seconds, activeLoudness(written),
                    dbOf(peak), dbOf(gain));

        const char* problem = nullptr;
        if (pcm.front() != 0 || pcm.back() != 0) problem = "does not start and end at 0";
        else if (clipped) problem = "clips";
        else if (peak > ceiling) problem = "peaks above the ceiling";
        else if (std::fabs(dcOffset) > 0.001) problem = "has a DC offset";
        else if (seconds < e.minSec || seconds > e.maxSec) problem = "has the wrong length";
        if (problem) {
            std::fprintf(stderr, "%s.wav %s\n", e.name, problem);
            allGood = false;
            continue;
        }
        const std::string path = folder + "/" + e.name + ".wav";
        if (check) {
            if (!sameAsFile(path, wavBytes(pcm))) {
                std::fprintf(stderr, "%s is missing or differs from the generator's output\n",
                             path.c_str());
                allGood = false;
            }
        } else if (!writeFile(path, wavBytes(pcm))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            allGood = false;
        }
    }
    return allGood ? 0 : 1;
}
