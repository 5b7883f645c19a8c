/*
 * Presses the four stake buttons and checks the stake, the sounds, the meters and the button
 * pictures that result. The stake is held in three fields of the global state, which the tests set
 * directly and read back after a tap. A press also touches the remains of the last round's win
 * show, so the fixture can put such a show in place first. The final test plays a whole round and
 * presses the buttons throughout, to show that the stake stays fixed while ispicking is 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "round/round_fixture.h"
#include "shared/layout.h"

namespace payline {
namespace {

using Cues = std::vector<std::string>;
// The order matters: the frames arrays in the dimming test are matched to these names by index.
constexpr std::array<const char*, 4> kButtons = {"SelectLines", "BetPerLine", "BonusBet", "BetMax"};

struct Stake {
    double lines, bpl, bonusbet;
};

// Adds to the round fixture the means to set and read a stake, and to read buttons and meters as
// they were last drawn.
class BetButtons : public RoundTest {
protected:
    void set_stake(const Stake& s) {
        gs().lines = s.lines;
        gs().bpl = s.bpl;
        gs().bonusbet = s.bonusbet;
    }
    Stake stake() { return {gs().lines, gs().bpl, gs().bonusbet}; }
    // The last round's show still running, its paths hidden.
    void after_a_winning_round() {
        // Nonzero values, so that a press that clears the show can be told from one that leaves it
        // alone.
        gs().gameover = 1;
        gs().showboxes = 4;
        gs().newboxes = 1;
    }
    int frame_of(const char* button) { return static_cast<int>(game.runtime().find(button)->frame); }
    // Finds a meter's value by where it is drawn: on the common value row, centred on its box. The
    // comparison is exact, so the expression has to match the one used for drawing. An empty
    // string means nothing was drawn there, which fails against any expected number.
    std::string meter(const layout::Box& box) {
        for (const auto& t : game.renderer.texts)
            if (t.y == layout::kMeterValueY && t.x == box.x + box.w / 2.0f) return t.text;
        return "";
    }
};

// Each case gives the stake before and after one tap. BetPerLine climbs to 5 coins, then turns the
// bonus bet on, then returns to 1 coin with the bonus off. BonusBet turned on raises 3 coins to 5,
// but turned off leaves the 5 coins standing. A refused BetMax and the step into the bonus bet are
// the two kinds of press that leave the show as it was.
TEST_F(BetButtons, presses_change_the_stake_clear_the_show_and_play_their_cues) {
    const std::string M = "MenuSelect", B = "BonusBetSound";
    struct Case {
        const char* what;
        const char* button;
        Stake before;
        double music;
        Stake after;
        bool clears;
        Cues cues;
    };
    const Case cases[] = {
        {"a line more", "SelectLines", {4, 5, 1}, 1, {5, 5, 1}, true, {M}},
        {"9 lines wrap to 1", "SelectLines", {9, 3, 0}, 1, {1, 3, 0}, true, {M}},
        {"a coin more", "BetPerLine", {3, 2, 0}, 1, {3, 3, 0}, true, {M}},
        {"5 coins step into the bonus bet", "BetPerLine", {3, 5, 0}, 1, {3, 5, 1}, false, {M, B}},
        {"the bonus bet steps back to 1 coin", "BetPerLine", {3, 5, 1}, 1, {3, 1, 0}, true, {M}},
        {"max from the bonus off", "BetMax", {2, 1, 0}, 1, {9, 5, 1}, true, {M, B}},
        {"max with the bonus already on", "BetMax", {4, 5, 1}, 1, {9, 5, 1}, true, {M}},
        {"max at the largest stake is refused", "BetMax", {9, 5, 1}, 1, {9, 5, 1}, false, {}},
        {"bonus on from 3 coins", "BonusBet", {2, 3, 0}, 1, {2, 5, 1}, true, {M, B}},
        {"bonus off keeps 5 coins", "BonusBet", {2, 5, 1}, 1, {2, 5, 0}, true, {M, M}},
        {"sound off: lines", "SelectLines", {9, 1, 0}, 2, {1, 1, 0}, true, {}},
        {"sound off: into the bonus bet", "BetPerLine", {3, 5, 0}, 2, {3, 5, 1}, false, {}},
        {"sound off: max", "BetMax", {1, 1, 0}, 2, {9, 5, 1}, true, {}},
        {"sound off: bonus off", "BonusBet", {2, 5, 1}, 0, {2, 5, 0}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_stake(c.before);
        // Cues are expected at 1 alone; the cases with 0 and 2 are silent while the stake still
        // changes.
        gs().music = c.music;
        after_a_winning_round();
        // Drops what earlier cases played, so the list compared below comes from this tap alone.
        game.audio.clear();
        game.tap(c.button);
        const Stake s = stake();
        EXPECT_EQ(s.lines, c.after.lines);
        EXPECT_EQ(s.bpl, c.after.bpl);
        EXPECT_EQ(s.bonusbet, c.after.bonusbet);
        // gameover and newboxes were both set to 1, so one value serves for both; showboxes
        // started at 4 and is checked separately.
        const double kept = c.clears ? 0 : 1;
        EXPECT_EQ(gs().gameover, kept);
        EXPECT_EQ(gs().newboxes, kept);
        EXPECT_EQ(gs().showboxes, c.clears ? 0 : 4);
        EXPECT_EQ(game.audio.cues_played(), c.cues);
    }
}

// Reads the meters straight after down_on, without asking for another frame, so a meter that
// lagged behind the stake would fail. The second press starts from 9 lines, 5 coins and the bonus
// bet, and so wraps to 9 * 1 = 9 coins.
TEST_F(BetButtons, a_press_steps_each_meter_in_its_own_frame) {
    game.down_on("BetMax");
    EXPECT_EQ(gs().bet, 54);  // 9 lines of 5 coins, and 9 more for the bonus bet
    EXPECT_EQ(meter(layout::kBetBox), "54");
    EXPECT_EQ(meter(layout::kLinesBox), "9");
    EXPECT_EQ(meter(layout::kCoinsBox), "5");
    EXPECT_EQ(meter(layout::kBonusBox), "1");
    game.up();
    game.down_on("BetPerLine");
    EXPECT_EQ(meter(layout::kBetBox), "9");
    EXPECT_EQ(meter(layout::kCoinsBox), "1");
    EXPECT_EQ(meter(layout::kBonusBox), "0");
}

// Frame 0 is the usable look and frame 1 the dimmed one. Between rounds just BetMax dims, and that
// needs the bonus bet too: 9 lines of 5 coins without it can still be raised.
TEST_F(BetButtons, look_usable_or_dimmed_by_the_phase_and_the_stake) {
    struct Case {
        const char* what;
        double ispicking;
        Stake stake;
        std::array<int, 4> frames;  // SelectLines, BetPerLine, BonusBet, BetMax
    };
    const Case cases[] = {
        {"between rounds", 0, {3, 2, 0}, {0, 0, 0, 0}},
        {"between rounds at 9 lines of 5 coins", 0, {9, 5, 0}, {0, 0, 0, 0}},
        {"between rounds at the largest stake", 0, {9, 5, 1}, {0, 0, 0, 1}},
        {"during a round", 1, {3, 2, 0}, {1, 1, 1, 1}},
        {"during a round at the largest stake", 1, {9, 5, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gs().ispicking = c.ispicking;
        set_stake(c.stake);
        game.frames(1);
        for (std::size_t i = 0; i < kButtons.size(); ++i)
            EXPECT_EQ(frame_of(kButtons[i]), c.frames[i]) << kButtons[i];
    }
}

TEST_F(BetButtons, every_press_from_the_deal_to_the_round_end_is_ignored) {
    set_stake({4, 2, 0});
    game.tap("DealSpin");
    // A press counts only while the round still runs after it: the round may end in its frame.
    auto press_all = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* button : kButtons) {
            game.audio.clear();
            game.tap(button);
            // The tap may have run the frame that ended the round, after which a changed stake is
            // legitimate, so nothing is checked.
            if (gs().ispicking == 0) return;
            EXPECT_EQ(game.audio.plays("MenuSelect") + game.audio.plays("BonusBetSound"), 0) << button;
            EXPECT_EQ(frame_of(button), 1) << button;
            // These numbers repeat the stake set before the deal and have to change along with it.
            const Stake s = stake();
            EXPECT_EQ(s.lines, 4);
            EXPECT_EQ(s.bpl, 2);
            EXPECT_EQ(s.bonusbet, 0);
        }
    };
    int presses = 0;
    // The taps themselves move the round on. The cap of 100 ends the loop if the hold phase never
    // comes, and the count checked after it proves that presses really fell within the deal.
    for (; gs().stopped != 6 && presses < 100; ++presses) press_all("dealing");
    EXPECT_GT(presses, 3);
    press_all("hold phase");
    // The presses in the hold phase must not have started the draw either.
    ASSERT_EQ(gs().stopped, 6);
    game.tap("DealSpin");
    for (presses = 0; gs().ispicking == 1 && presses < 500; ++presses) press_all("drawing and paying");
    EXPECT_GT(presses, 3);
    EXPECT_EQ(gs().ispicking, 0);
    EXPECT_EQ(gs().gameover, 1);
}

}  // namespace
}  // namespace payline
