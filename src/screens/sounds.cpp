#include "screens/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace payline {
namespace {

constexpr double kRate = platform::kAudioRate;

// Every cue is in C major, so cues that overlap (a win over the tail of the reel whirr) never clash.
// clang-format off
enum Pitch : int {
    kC2 = 36, kD2 = 38, kE2 = 40, kF2 = 41, kG2 = 43, kA2 = 45, kB2 = 47,
    kC3 = 48, kD3 = 50, kE3 = 52, kF3 = 53, kG3 = 55, kA3 = 57, kB3 = 59,
    kC4 = 60, kD4 = 62, kE4 = 64, kF4 = 65, kG4 = 67, kA4 = 69, kB4 = 71,
    kC5 = 72, kD5 = 74, kE5 = 76, kF5 = 77, kG5 = 79, kA5 = 81, kB5 = 83,
    kC6 = 84, kD6 = 86, kE6 = 88, kF6 = 89, kG6 = 91, kA6 = 93, kB6 = 95,
    kC7 = 96,
};
// clang-format on

// One tempo (160 beats a minute) for every tune, so the win cues feel like one family.
constexpr double kEighth = 60.0 / 160.0 / 2;
constexpr double kSixteenth = kEighth / 2;

enum class Wave { sine, triangle, soft_square };

struct Envelope {
    double attack;   // seconds from silence to full level
    double decay;    // time constant of the fall from full level towards the sustain level
    double sustain;  // level while the note is held
    double release;  // seconds from the end of the hold to silence
};

struct Voice {
    Wave wave;
    Envelope envelope;
};

struct Note {
    double start;   // seconds into the cue
    double length;  // seconds held; the release follows
    int pitch;      // MIDI note number
    double gain = 1;
    double bend = 0;  // semitones glided over the hold
};

// Band-passed noise with an attack and an exponential decay: clicks, whirrs, hats, cymbals and risers.
struct NoiseBurst {
    double start;
    double length;
    double gain;
    double attack;
    double decay;  // time constant
    double low_hz;
    double high_hz;
    double high_end_hz = 0;  // when set, the upper edge glides there over the length: a whoosh
};

constexpr Voice kPluck{Wave::triangle, {0.003, 0.12, 0.0, 0.04}};
constexpr Voice kBell{Wave::sine, {0.002, 0.22, 0.0, 0.05}};
constexpr Voice kShimmer{Wave::sine, {0.001, 0.05, 0.0, 0.03}};
constexpr Voice kLead{Wave::soft_square, {0.006, 0.1, 0.45, 0.04}};
constexpr Voice kBass{Wave::triangle, {0.004, 0.15, 0.55, 0.04}};
constexpr Voice kBrass{Wave::soft_square, {0.02, 0.25, 0.7, 0.2}};

std::size_t to_samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// The coefficient of a one-pole low-pass filter with its corner at `hz`.
double one_pole(double hz) { return 1 - std::exp(-2 * std::numbers::pi * hz / kRate); }

double pitch_hz(double pitch) { return 440.0 * std::exp2((pitch - 69) / 12.0); }

// A sine for every sample of every note would take most of the start-up; a table is exact enough (-100 dB).
class SineTable final {
public:
    SineTable() {
        for (std::size_t i = 0; i <= kSize; ++i) values_[i] = std::sin(2 * std::numbers::pi * i / kSize);
    }
    // `phase` in turns, from 0 up to but not including 1.
    double operator()(double phase) const {
        const double x = phase * kSize;
        const auto i = static_cast<std::size_t>(x);
        return values_[i] + (x - i) * (values_[i + 1] - values_[i]);
    }

private:
    static constexpr std::size_t kSize = 1024;
    std::array<double, kSize + 1> values_;
};

double wave_value(Wave wave, double s) {
    if (wave == Wave::sine) return s;
    // Only the first three odd harmonics, from sin x alone: round, and no aliasing even on high notes.
    const double s3 = s * s * s;
    const double sin3 = 3 * s - 4 * s3;
    const double sin5 = 5 * s - 20 * s3 + 16 * s3 * s * s;
    if (wave == Wave::triangle) return (s - sin3 / 9 + sin5 / 25) / 1.1511;
    return (s + sin3 / 3 + sin5 / 5) / 0.9333;
}

// Above the knee the level bends smoothly towards the ceiling, so a loud chord never reaches full scale.
float soft_limit(double x) {
    constexpr double kKnee = 0.6;
    constexpr double kCeiling = 0.9;
    const double magnitude = std::abs(x);
    if (magnitude <= kKnee) return static_cast<float>(x);
    const double bent = kKnee + (kCeiling - kKnee) * std::tanh((magnitude - kKnee) / (kCeiling - kKnee));
    return static_cast<float>(std::copysign(bent, x));
}

class Mix final {
public:
    explicit Mix(double seconds) : samples_(to_samples(seconds), 0.0f) {}

    void add(const Voice& voice, const std::vector<Note>& notes, double gain = 1, int transpose = 0) {
        for (const Note& note : notes) add_note(voice, note, gain, transpose);
    }

    // A sine with two faster-fading overtones, an octave and a twelfth up.
    void add_bell(const std::vector<Note>& notes, double gain) {
        add(kBell, notes, gain);
        add(kShimmer, notes, gain * 0.3, 12);
        add(kShimmer, notes, gain * 0.12, 19);
    }

    void add(const NoiseBurst& burst) {
        const std::size_t first = to_samples(burst.start);
        const std::size_t length = to_samples(burst.length);
        const std::size_t attack = std::max<std::size_t>(1, to_samples(burst.attack));
        const std::size_t tail = std::min(length, to_samples(0.003));
        const double fall_step = std::exp(-1 / (burst.decay * kRate));
        const bool sweeps = burst.high_end_hz > 0;
        const double sweep_step =
            sweeps ? std::pow(burst.high_end_hz / burst.high_hz, 1.0 / static_cast<double>(length)) : 1;
        const double low_coeff = one_pole(burst.low_hz);
        double high_hz = burst.high_hz;
        double high_coeff = one_pole(high_hz);
        double stage1 = 0;
        double stage2 = 0;
        double low = 0;
        double fall = 1;
        for (std::size_t i = 0; i < length && first + i < samples_.size(); ++i) {
            if (sweeps) {
                high_hz *= sweep_step;
                high_coeff = one_pole(high_hz);
            }
            // Two low-pass stages set the upper edge; subtracting a slower one sets the lower edge.
            stage1 += high_coeff * (next_noise() - stage1);
            stage2 += high_coeff * (stage1 - stage2);
            low += low_coeff * (stage2 - low);
            double level = fall;
            if (i < attack) {
                level = static_cast<double>(i) / attack;
            } else {
                fall *= fall_step;
            }
            if (length - i < tail) level *= static_cast<double>(length - i) / tail;
            samples_[first + i] += static_cast<float>((stage2 - low) * level * burst.gain);
        }
    }

    // Both ends are faded so that no cue starts or stops with a click, even one cut mid-note.
    std::vector<std::int16_t> finish(double gain, double fade_in, double fade_out) const {
        const std::size_t size = samples_.size();
        const std::size_t in = std::max<std::size_t>(1, to_samples(fade_in));
        const std::size_t out = std::max<std::size_t>(1, to_samples(fade_out));
        std::vector<std::int16_t> pcm(size);
        for (std::size_t i = 0; i < size; ++i) {
            double edge = 1;
            if (i < in) edge = static_cast<double>(i) / in;
            if (size - 1 - i < out) edge = std::min(edge, static_cast<double>(size - 1 - i) / out);
            const double value = soft_limit(samples_[i] * gain) * edge;
            pcm[i] = static_cast<std::int16_t>(std::lround(value * 32767));
        }
        return pcm;
    }

private:
    void add_note(const Voice& voice, const Note& note, double gain, int transpose) {
        const Envelope& env = voice.envelope;
        const std::size_t first = to_samples(note.start);
        const std::size_t held = std::max<std::size_t>(1, to_samples(note.length));
        const std::size_t release = std::max<std::size_t>(1, to_samples(env.release));
        const std::size_t attack = std::max<std::size_t>(1, to_samples(env.attack));
        const std::size_t end = std::min(samples_.size(), first + held + release);
        const double fall_step = std::exp(-1 / (env.decay * kRate));
        const double bend_step = std::exp2(note.bend / 12 / static_cast<double>(held));
        double step = pitch_hz(note.pitch + transpose) / kRate;
        double phase = 0;
        double fall = 1;  // share of the way from the sustain level up to full level
        double level = 0;
        double released_from = 0;
        for (std::size_t i = 0; first + i < end; ++i) {
            if (i < held) {
                if (i < attack) {
                    level = static_cast<double>(i) / attack;
                } else {
                    level = env.sustain + (1 - env.sustain) * fall;
                    fall *= fall_step;
                }
                // A note that decays to nothing has died away long before its hold ends.
                if (env.sustain == 0 && fall < 1e-4) break;
                step *= bend_step;
            } else {
                if (i == held) released_from = level;
                level = released_from * static_cast<double>(held + release - i) / release;
            }
            samples_[first + i] +=
                static_cast<float>(wave_value(voice.wave, sine_(phase)) * level * note.gain * gain);
            phase += step;
            if (phase >= 1) phase -= 1;
        }
    }

    float next_noise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return static_cast<float>(noise_ * (1.0 / 2147483648.0) - 1.0);
    }

    SineTable sine_;
    std::vector<float> samples_;
    std::uint32_t noise_ = 0x2545F491u;  // fixed, so every start-up builds the same cues
};

// A crisp blip for every button press.
std::vector<std::int16_t> menu_select() {
    Mix mix(0.06);
    mix.add(Voice{Wave::soft_square, {0.001, 0.012, 0, 0.012}}, {{0, 0.028, kC6}}, 0.45);
    mix.add(Voice{Wave::sine, {0.001, 0.01, 0, 0.01}}, {{0, 0.028, kG6}}, 0.35);
    mix.add(NoiseBurst{0, 0.006, 1.2, 0.0003, 0.0012, 2500, 10000});
    return mix.finish(0.8, 0.001, 0.01);
}

// Softer and lower than the button blip: a finger sliding across the columns plays it in quick succession.
std::vector<std::int16_t> picked_card() {
    Mix mix(0.07);
    mix.add(Voice{Wave::triangle, {0.001, 0.012, 0, 0.015}}, {{0, 0.035, kG5, 1, -5}}, 0.4);
    mix.add(NoiseBurst{0, 0.012, 1.0, 0.0005, 0.003, 400, 3000});
    return mix.finish(1, 0.001, 0.012);
}

std::vector<std::int16_t> bonus_bet_sound() {
    Mix mix(0.4);
    mix.add(Voice{Wave::sine, {0.01, 1, 1, 0.03}}, {{0, 0.14, kC5, 1, 12}}, 0.12);
    std::vector<Note> chime;
    const int pitches[] = {kC6, kE6, kG6, kC7};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.045 * i;
        chime.push_back({start, 0.3 - start, pitches[i], 0.6 + 0.1 * i});
    }
    mix.add_bell(chime, 0.35);
    return mix.finish(0.85, 0.001, 0.02);
}

// The reels' rattle. A whole number of even ticks and no swell anywhere, so it may be cut at any moment
// and sounds the same for a deal as for a redraw.
std::vector<std::int16_t> first_spin() {
    constexpr int kTicks = 60;
    constexpr double kTick = 3.0 / kTicks;
    Mix mix(kTicks * kTick);
    std::vector<Note> pings;
    for (int i = 0; i < kTicks; ++i) {
        const double t = i * kTick;
        const bool strong = i % 2 == 0;
        mix.add(NoiseBurst{t, 0.012, strong ? 1.2 : 0.8, 0.0003, 0.002, 2000, 6000});
        mix.add(NoiseBurst{t, kTick * 1.4, 1.1, 0.01, 0.025, 200, 1200});
        pings.push_back({t, 0.006, strong ? kC7 : kG6, strong ? 1.0 : 0.7});
    }
    mix.add(Voice{Wave::sine, {0.0005, 0.004, 0, 0.006}}, pings, 0.1);
    mix.add(Voice{Wave::triangle, {0.005, 1, 1, 0.02}}, {{0, 3.0, kC3}}, 0.06);
    return mix.finish(1, 0.003, 0.03);
}

std::vector<std::int16_t> initial_draw_win() {
    Mix mix(0.35);
    mix.add_bell({{0, 0.1, kG5, 0.8}, {0.11, 0.17, kC6, 1.0}}, 0.45);
    return mix.finish(1, 0.001, 0.02);
}

// A swelling sweep up two octaves, a three-note pickup and a fanfare chord with a crash.
std::vector<std::int16_t> bonus_launching() {
    Mix mix(1.5);
    constexpr double kHit = 0.86;
    const Voice riser{Wave::soft_square, {0.6, 1, 1, 0.03}};
    mix.add(riser, {{0, kHit, kC3, 1, 24}}, 0.34);
    mix.add(riser, {{0, kHit, kG3, 1, 24}}, 0.2);
    mix.add(NoiseBurst{0, kHit, 0.45, 0.8, 100, 300, 600, 9000});
    mix.add(kLead, {{0.56, 0.07, kG5}, {0.66, 0.07, kG5}, {0.76, 0.07, kG5}}, 0.3);
    mix.add(kBrass, {{kHit, 0.42, kC4}, {kHit, 0.42, kE4}, {kHit, 0.42, kG4}, {kHit, 0.42, kC5}}, 0.17);
    mix.add(kLead, {{kHit, 0.42, kC6}}, 0.25);
    mix.add(kBass, {{kHit, 0.45, kC2}, {kHit, 0.45, kC3}}, 0.3);
    mix.add_bell({{kHit, 0.4, kC7, 0.6}}, 0.25);
    mix.add(NoiseBurst{kHit, 0.6, 0.8, 0.002, 0.18, 4000, 14000});
    return mix.finish(0.8, 0.002, 0.02);
}

std::vector<std::int16_t> winning_least() {
    Mix mix(0.4);
    mix.add(kPluck, {{0, 0.08, kC5}, {0.06, 0.08, kE5}, {0.12, 0.08, kG5}, {0.18, 0.14, kC6}}, 0.5);
    mix.add_bell({{0.18, 0.14, kC6}}, 0.2);
    return mix.finish(0.8, 0.001, 0.02);
}

std::vector<std::int16_t> winning_little() {
    Mix mix(0.7);
    std::vector<Note> run;
    const int pitches[] = {kC5, kE5, kG5, kC6, kE6, kG6};
    for (int i = 0; i < 6; ++i) run.push_back({0.055 * i, 0.09, pitches[i]});
    mix.add(kPluck, run, 0.45);
    mix.add(kBass, {{0, 0.3, kC3}}, 0.3);
    mix.add_bell({{0.33, 0.28, kC7}}, 0.3);
    return mix.finish(0.85, 0.001, 0.02);
}

std::vector<std::int16_t> winning_medium() {
    Mix mix(1.2);
    const double s = kSixteenth;
    mix.add(kLead,
            {{0, 0.9 * s, kE5},
             {s, 0.9 * s, kG5},
             {2 * s, 1.8 * s, kC6},
             {4 * s, 0.9 * s, kB5},
             {5 * s, 0.9 * s, kC6},
             {6 * s, 1.8 * s, kD6},
             {8 * s, 3.6 * s, kE6}},
            0.3);
    mix.add_bell({{8 * s, 3.6 * s, kE6}}, 0.15);
    mix.add(kPluck, {{8 * s, 3 * s, kC5}, {8 * s, 3 * s, kE5}, {8 * s, 3 * s, kG5}}, 0.18);
    mix.add(kBass, {{0, 1.8 * s, kC3}, {4 * s, 1.8 * s, kG2}, {8 * s, 3 * s, kC3}}, 0.35);
    return mix.finish(0.85, 0.001, 0.02);
}

// One bar that ends on the leading tone, so the restart during a long count-up resolves it.
std::vector<std::int16_t> winning_longest() {
    Mix mix(1.5);
    const double e = kEighth;
    const int melody[] = {kC5, kE5, kG5, kE5, kF5, kA5, kG5, kB4};
    std::vector<Note> lead;
    for (int i = 0; i < 8; ++i) lead.push_back({i * e, (i == 7 ? 0.6 : 0.75) * e, melody[i]});
    mix.add(Voice{Wave::soft_square, {0.006, 0.08, 0.4, 0.03}}, lead, 0.3);
    mix.add(kBass, {{0, 1.6 * e, kC3}, {2 * e, 1.6 * e, kG2}, {4 * e, 1.6 * e, kF2}, {6 * e, 1.5 * e, kG2}},
            0.35);
    const int stabs[4][3] = {{kE4, kG4, kC5}, {kE4, kG4, kC5}, {kF4, kA4, kC5}, {kD4, kG4, kB4}};
    for (int beat = 0; beat < 4; ++beat) {
        const double t = (2 * beat + 1) * e;
        for (int pitch : stabs[beat]) mix.add(kPluck, {{t, 0.35 * e, pitch}}, 0.1);
        mix.add(NoiseBurst{t, 0.05, 0.5, 0.001, 0.015, 6000, 14000});
    }
    return mix.finish(0.9, 0.001, 0.015);
}

// Four bars of I-IV-V-I with a melody, oom-pah bass, off-beat chords and hats, then a held final chord.
std::vector<std::int16_t> winning_long_song() {
    Mix mix(7.3);
    const double e = kEighth;
    struct Event {
        double at;      // in eighths
        double length;  // in eighths
        int pitch;
    };
    const Event melody[] = {
        {0, 1, kC5},  {1, 1, kE5},  {2, 1, kG5},  {3, 1, kC6},  {4, 1, kB5},  {5, 1, kC6},  {6, 2, kE6},
        {8, 1, kD6},  {9, 1, kC6},  {10, 1, kA5}, {11, 1, kF5}, {12, 1, kA5}, {13, 1, kC6}, {14, 2, kF6},
        {16, 1, kE6}, {17, 1, kD6}, {18, 1, kB5}, {19, 1, kG5}, {20, 1, kA5}, {21, 1, kB5}, {22, 2, kD6},
        {24, 1, kC6}, {25, 1, kE6}, {26, 2, kG6}, {28, 1, kF6}, {29, 1, kD6}, {30, 2, kB5}, {32, 5, kC6},
    };
    std::vector<Note> lead;
    for (const Event& ev : melody) lead.push_back({ev.at * e, (ev.length - 0.2) * e, ev.pitch});
    mix.add(kLead, lead, 0.26);
    mix.add(kShimmer, lead, 0.08, 12);

    const int bass[16] = {kC3, kG2, kC3, kG2, kF2, kC3, kF2, kC3, kG2, kD3, kG2, kD3, kC3, kG2, kG2, kB2};
    std::vector<Note> bass_line;
    for (int i = 0; i < 16; ++i) bass_line.push_back({2 * i * e, 1.7 * e, bass[i]});
    bass_line.push_back({32 * e, 5 * e, kC2, 0.7});
    bass_line.push_back({32 * e, 5 * e, kC3, 0.5});
    mix.add(kBass, bass_line, 0.33);

    const int chords[8][3] = {{kE4, kG4, kC5}, {kE4, kG4, kC5}, {kF4, kA4, kC5}, {kF4, kA4, kC5},
                              {kD4, kG4, kB4}, {kD4, kG4, kB4}, {kE4, kG4, kC5}, {kF4, kG4, kB4}};
    for (int half_bar = 0; half_bar < 8; ++half_bar) {
        for (int k = 0; k < 2; ++k) {
            const double t = (4 * half_bar + 2 * k + 1) * e;
            for (int pitch : chords[half_bar]) mix.add(kPluck, {{t, 0.4 * e, pitch}}, 0.09);
            mix.add(NoiseBurst{t, 0.05, 0.45, 0.001, 0.015, 6000, 14000});
        }
    }
    mix.add(NoiseBurst{0, 0.5, 0.45, 0.002, 0.15, 4000, 14000});

    const double end = 32 * e;
    mix.add(kBrass, {{end, 5 * e, kC4}, {end, 5 * e, kE4}, {end, 5 * e, kG4}, {end, 5 * e, kC5}}, 0.1);
    mix.add_bell({{end, 0.5, kC6}, {end + 0.06, 0.5, kE6}, {end + 0.12, 0.5, kG6}, {end + 0.18, 0.5, kC7}},
                 0.15);
    mix.add(NoiseBurst{end, 0.9, 0.7, 0.002, 0.3, 4000, 14000});
    return mix.finish(0.9, 0.002, 0.03);
}

// Dominant to tonic: the full stop after a counted-up win.
std::vector<std::int16_t> payout_done() {
    Mix mix(0.6);
    mix.add(kBrass, {{0, 0.1, kG4}, {0, 0.1, kB4}, {0, 0.1, kD5}}, 0.16);
    constexpr double kTonic = 0.13;
    mix.add(kBrass, {{kTonic, 0.28, kC5}, {kTonic, 0.28, kE5}, {kTonic, 0.28, kG5}}, 0.16);
    mix.add(kLead, {{kTonic, 0.28, kC6}}, 0.2);
    mix.add(kBass, {{0, 0.1, kG2}, {kTonic, 0.28, kC3}}, 0.35);
    mix.add_bell({{kTonic, 0.3, kC7}}, 0.18);
    return mix.finish(0.8, 0.001, 0.02);
}

// Every cue of the game by name, in the order they are listed.
constexpr std::pair<const char*, std::vector<std::int16_t> (*)()> kCues[] = {
    {"MenuSelect", menu_select},
    {"BonusBetSound", bonus_bet_sound},
    {"FirstSpin", first_spin},
    {"PickedCard", picked_card},
    {"InitialDrawWin", initial_draw_win},
    {"BonusLaunching", bonus_launching},
    {"WinningLeast", winning_least},
    {"WinningLittle", winning_little},
    {"WinningMedium", winning_medium},
    {"WinningLongest", winning_longest},
    {"WinningLongSong", winning_long_song},
    {"PayoutDone", payout_done},
};

}  // namespace

std::vector<CueSamples> synthesise_cues() {
    std::vector<CueSamples> cues;
    for (const auto& [name, make] : kCues) cues.push_back({name, make()});
    return cues;
}

void add_cues(platform::Audio& audio) {
    // Made when the audio sees fit: the menu is shown before any cue is needed.
    for (const auto& [name, make] : kCues) audio.add_cue_maker(name, make);
}

}  // namespace payline
