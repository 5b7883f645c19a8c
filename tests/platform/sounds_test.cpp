/*
 * Checks the synthesised sound cues as 16-bit samples, without playing them. One test hands
 * add_cues an Audio that only records, and counts the names it receives. The others take the cues
 * synthesised by the fixture, look them up by name and measure length, peak or RMS level. Levels
 * are fractions of full scale, and durations are converted through the audio rate, so the limits
 * in the tests do not depend on that rate.
 */
#include "screens/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace payline {
namespace {

// The largest positive 16-bit sample; the lowest, -32768, measures slightly above 1.
constexpr double kFullScale = 32767;

// Written out here and not taken from the synthesiser, so that a missing or renamed cue fails.
const char* const kCueNames[] = {
    "MenuSelect",   "BonusBetSound", "FirstSpin",     "PickedCard",     "InitialDrawWin",  "BonusLaunching",
    "WinningLeast", "WinningLittle", "WinningMedium", "WinningLongest", "WinningLongSong", "PayoutDone",
};

// Keeps only what add_cues hands over; nothing is ever played.
class CueLog final : public platform::Audio {
public:
    void add_cue(const std::string& name, std::vector<std::int16_t> samples) override {
        added.push_back({name, std::move(samples)});
    }
    void play(const std::string&) override {}
    void stop(const std::string&) override {}
    bool playing(const std::string&) const override { return false; }

    std::vector<CueSamples> added;
};

double seconds(const std::vector<std::int16_t>& samples) {
    return static_cast<double>(samples.size()) / platform::kAudioRate;
}

std::size_t samples_in(double seconds) { return static_cast<std::size_t>(seconds * platform::kAudioRate); }

double peak(std::span<const std::int16_t> samples) {
    int most = 0;
    // Widened first, as the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
    return most / kFullScale;
}

// The span must not be empty, or the mean would be 0 divided by 0.
double rms(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (std::int16_t s : samples) sum += (s / kFullScale) * (s / kFullScale);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The result refers into cues, which must outlive it. An unknown name throws, which fails the test
// and tells the name.
const std::vector<std::int16_t>& find(const std::vector<CueSamples>& cues, const std::string& name) {
    const auto it =
        std::find_if(cues.begin(), cues.end(), [&](const CueSamples& c) { return c.name == name; });
    if (it == cues.end()) throw std::runtime_error("no cue " + name);
    return it->samples;
}

class Sounds : public ::testing::Test {
protected:
    const std::vector<CueSamples>& cues() const { return cues_; }

private:
    // GoogleTest builds a fixture for each test, so the cues are synthesised anew each time.
    const std::vector<CueSamples> cues_ = synthesise_cues();
};

TEST_F(Sounds, add_cues_registers_each_of_the_twelve_names_once) {
    CueLog log;
    add_cues(log);
    std::map<std::string, int> count;
    for (const CueSamples& cue : log.added) ++count[cue.name];
    // The right total together with one of each name leaves no room for an unknown cue.
    EXPECT_EQ(log.added.size(), std::size(kCueNames));
    for (const char* name : kCueNames) EXPECT_EQ(count[name], 1) << name;
}

TEST_F(Sounds, every_cue_is_audible_never_clips_and_fades_in_and_out) {
    for (const char* name : kCueNames) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t>& s = find(cues(), name);
        // Must stop the test when it fails: the spans cut below need at least that many samples.
        ASSERT_GT(s.size(), samples_in(0.03));
        const double top = peak(s);
        EXPECT_GT(top, 0.2);
        // A lone spike could pass the peak check; the RMS level asks for sound throughout.
        EXPECT_GT(rms(s), 0.03);
        EXPECT_LT(top, 0.95);
        // A step from or to silence is heard as a click: both ends must sit at zero and ramp.
        EXPECT_LT(std::abs(s.front()) / kFullScale, 0.01);
        EXPECT_LT(std::abs(s.back()) / kFullScale, 0.01);
        // The start may rise fast, the end must fade longer: with a peak of 0.8, the first 0.1 ms
        // stays below 0.2 and the last 5 ms below 0.08.
        EXPECT_LT(peak(std::span(s).first(samples_in(0.0001))), 0.25 * top);
        EXPECT_LT(peak(std::span(s).last(samples_in(0.005))), 0.1 * top);
    }
}

TEST_F(Sounds, win_cues_grow_with_their_band_and_the_long_song_lasts_seconds) {
    const char* const by_band[] = {"WinningLeast", "WinningLittle", "WinningMedium", "WinningLongSong"};
    for (std::size_t i = 1; i < std::size(by_band); ++i)
        EXPECT_LT(seconds(find(cues(), by_band[i - 1])), seconds(find(cues(), by_band[i]))) << by_band[i];
    const double song = seconds(find(cues(), "WinningLongSong"));
    EXPECT_GE(song, 5.0);
    EXPECT_LE(song, 8.0);
}

TEST_F(Sounds, reel_whirr_outlasts_a_spin_and_is_even_wherever_it_is_cut) {
    const std::vector<std::int16_t>& whirr = find(cues(), "FirstSpin");
    // The reels of a deal or a redraw spin for about 1.2 s, and the cue is stopped when they stop.
    EXPECT_GE(seconds(whirr), 2.0);
    const std::size_t window = samples_in(0.05);
    double quietest = 1;
    double loudest = 0;
    // Leaves out the first window and at least the last one, where the cue fades. For 2 s of
    // sound, the windows cover 0.05 s to about 1.95 s.
    for (std::size_t at = window; at + 2 * window <= whirr.size(); at += window) {
        const double level = rms(std::span(whirr).subspan(at, window));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(quietest, 0.02);
    // With a quietest window of 0.10, the loudest must stay below 0.15, so a cut at any window
    // ends at much the same level.
    EXPECT_LT(loudest / quietest, 1.5);
}

}  // namespace
}  // namespace payline
