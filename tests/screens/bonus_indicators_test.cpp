/*
 * Checks which bonus indicators are drawn, and with which picture frame, for given values of the
 * global state. Most tests write the fields, run a frame and compare the pictures the renderer
 * recorded, so they need no real round. Pictures carry the object kind's name with an s in front,
 * so drawn() looks up the former and frame_of() the latter. The last test plays a scripted bonus
 * round instead, to check the very frame in which the indicators change over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "support/bonus_round.h"
#include "support/harness.h"

namespace payline {
namespace {

// Pictures outside this set are ignored by drawn(), so an indicator missing here could appear
// wrongly without a test noticing.
const std::set<std::string> kIndicators = {"sPlaceBet_Blink", "sMoneyMove",     "sPlusSymbol",
                                           "sPlaceLarge",     "sArrows_Left",   "sTopScroller",
                                           "sLastGamePaid",   "sBlocker_Center"};

// Opens a fresh table for each test, with one frame already run so that there are pictures to
// read.
class BonusIndicators : public ::testing::Test {
protected:
    void SetUp() override {
        game.open_table(1);
        game.frames(1);
    }

    // The indicators drawn in the last frame, each with its frame.
    std::map<std::string, int> drawn() const {
        // Keyed by name, so two pictures of the same name in one frame would count as one, with
        // the later frame number kept.
        std::map<std::string, int> found;
        for (const auto& p : game.renderer.pictures)
            if (kIndicators.count(p.name)) found[p.name] = p.frame;
        return found;
    }

    // Reads the object and not the picture, so it works for hidden indicators too. An animated
    // frame can be fractional and is rounded down.
    int frame_of(const std::string& kind) {
        return static_cast<int>(std::floor(game.runtime().find(kind)->frame));
    }

    testing_support::TestGame game{"[prefs]\nfirstlaunch=1\nmusic=1\n[fakemoney]\ncredit=200\n"};
};

// The bonus bet swaps the blinking prompt for the money and plus pictures. The large prompt needs
// one line, no bonus bet and no round running. The arrows and scroller follow bonusnowactive, and
// the last multiplier paid is shown after a round that had one above 1: a lastbonus of 1 draws
// nothing, 5 draws frame 5.
TEST_F(BonusIndicators, show_by_the_fields_and_stand_on_the_multiplier) {
    constexpr int kRuns = -1;  // the animation runs: any frame
    const struct {
        const char* what;
        double bonusbet, lines, bpl, ispicking, bonusnowactive, multiplier, lastbonus;
        std::map<std::string, int> shown;
    } cases[] = {
        {"one line between rounds", 0, 1, 3, 0, 0, 1, 0, {{"sPlaceBet_Blink", kRuns}, {"sPlaceLarge", 0}}},
        {"after a plain round", 0, 1, 1, 0, 0, 1, 1, {{"sPlaceBet_Blink", kRuns}, {"sPlaceLarge", 0}}},
        {"two lines", 0, 2, 1, 0, 0, 1, 0, {{"sPlaceBet_Blink", kRuns}}},
        {"one line during a round", 0, 1, 1, 1, 0, 1, 0, {{"sPlaceBet_Blink", kRuns}}},
        {"bonus bet on", 1, 1, 5, 0, 0, 1, 0, {{"sMoneyMove", kRuns}, {"sPlusSymbol", 0}}},
        {"bonus running, multiplier not drawn",
         1,
         9,
         5,
         1,
         1,
         1,
         0,
         {{"sMoneyMove", kRuns}, {"sPlusSymbol", 0}, {"sArrows_Left", kRuns}, {"sTopScroller", kRuns}}},
        {"bonus running, 8 drawn",
         1,
         9,
         5,
         1,
         1,
         8,
         0,
         {{"sMoneyMove", kRuns}, {"sPlusSymbol", 0}, {"sArrows_Left", kRuns}, {"sTopScroller", 8}}},
        {"after a 5X round, bonus bet off",
         0,
         1,
         1,
         0,
         0,
         5,
         5,
         {{"sPlaceBet_Blink", kRuns}, {"sPlaceLarge", 0}, {"sLastGamePaid", 5}}},
        {"after a 10X round",
         1,
         9,
         5,
         0,
         0,
         10,
         10,
         {{"sMoneyMove", kRuns}, {"sPlusSymbol", 0}, {"sLastGamePaid", 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalState& g = game.gs();
        g.bonusbet = c.bonusbet;
        g.lines = c.lines;
        g.bpl = c.bpl;
        g.ispicking = c.ispicking;
        g.bonusnowactive = c.bonusnowactive;
        g.multiplier = c.multiplier;
        g.lastbonus = c.lastbonus;
        game.frames(1);
        std::map<std::string, int> seen = drawn();
        // Replaces the frame of a running animation by the marker, so that the whole maps can be
        // compared. That way a missing indicator fails as well as an unexpected one.
        for (auto& [name, frame] : seen)
            if (c.shown.count(name) && c.shown.at(name) == kRuns) frame = kRuns;
        EXPECT_EQ(seen, c.shown);
        // The multiplier frames are set also while hidden.
        if (c.multiplier > 1) {
            // Checked above 1 alone, since at 1 the scroller is still rolling and its frame
            // depends on the time run.
            EXPECT_EQ(frame_of("TopScroller"), c.multiplier);
        }
        EXPECT_EQ(frame_of("LastGamePaid"), c.lastbonus);
    }
}

TEST_F(BonusIndicators, the_centre_cover_rolls_until_the_multiplier_is_drawn_then_stands_on_it) {
    // Placed by hand, as no bonus round is played here to bring it in.
    game.runtime().create("Blocker_Center", 408, 253);
    std::set<int> rolled;
    // 11 pictures of 4 frames each make 44 frames, exactly one full turn.
    for (int i = 0; i < 44; ++i) {
        game.frames(1);
        rolled.insert(drawn().at("sBlocker_Center"));
    }
    EXPECT_EQ(rolled.size(), 11u);  // all its frames, one every four
    // The roll must stop on picture 3 in the very next frame and not move on from there.
    game.gs().multiplier = 3;
    for (int i = 0; i < 10; ++i) {
        game.frames(1);
        EXPECT_EQ(drawn().at("sBlocker_Center"), 3);
    }
}

// Measures how many game frames each animation holds one picture, over three pictures in a row.
TEST_F(BonusIndicators, animate_at_their_own_speeds) {
    const struct {
        const char* kind;
        double bonusbet, bonusnowactive;
        int frames_per_picture_frame;
    } cases[] = {
        {"PlaceBet_Blink", 0, 0, 20}, {"MoneyMove", 1, 0, 2},      {"Arrows_Left", 0, 1, 20},
        {"TopScroller", 0, 1, 5},     {"Blocker_Center", 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        game.gs().bonusbet = c.bonusbet;
        game.gs().bonusnowactive = c.bonusnowactive;
        // Keeps the scroller and the centre cover rolling; a drawn multiplier would hold them
        // still.
        game.gs().multiplier = 1;
        if (!game.runtime().exists(c.kind)) game.runtime().create(c.kind, 408, 253);
        const std::string picture = std::string("s") + c.kind;
        // Runs a frame as a side effect, so every call moves the animation on. It gives -1 when
        // the picture is not drawn.
        auto now = [&] {
            game.frames(1);
            return drawn().count(picture) ? drawn().at(picture) : -1;
        };
        // Frames until the drawn picture frame moves on, at most 100.
        auto frames_to_change = [&] {
            // The count starts at 1 to include the frame that brings the change: for a speed of 4,
            // three frames look the same and the fourth differs, giving 1 + 3 = 4. An animation
            // that stands still returns 100 and fails the comparison.
            const int from = drawn().at(picture);
            int frames = 1;
            while (now() == from && frames < 100) ++frames;
            return frames;
        };
        ASSERT_NE(now(), -1);
        // The first stretch may begin in the middle of a picture, so its length is thrown away.
        frames_to_change();  // to the start of a picture frame
        for (int step = 0; step < 3; ++step) EXPECT_EQ(frames_to_change(), c.frames_per_picture_frame);
    }
}

TEST_F(BonusIndicators, the_running_bonus_hands_over_to_the_last_game_paid_in_the_frame_the_round_ends) {
    GlobalState& g = game.gs();
    testing_support::bet_the_bonus(game);
    testing_support::script_triggered_deal(game, {1, 16, 31, 46, 9}, 4);  // 5
    game.tap("DealSpin");
    // Waits for the hold phase, the drawn multiplier and the departure of the side cover together,
    // since reaching one does not imply the others.
    game.run_until(
        [&] { return g.stopped == 6 && g.multiplier == 5 && !game.runtime().exists("Blocker_Left"); });
    game.frames(2);
    // Cells 6 to 10 are the middle row, one in each column, so every column is held.
    for (int c = 6; c <= 10; ++c) game.tap("AllCards" + std::to_string(c));  // a losing hand held
    game.tap("DealSpin");
    std::map<std::string, int> before = drawn();
    // before is taken ahead of each frame, so when the loop ends it holds the last frame of the
    // round while drawn() gives the first frame after it. Comparing these two shows that there is
    // no gap and no overlap.
    while (g.ispicking == 1) {
        before = drawn();
        game.frames(1);
    }
    EXPECT_TRUE(before.count("sTopScroller"));
    EXPECT_TRUE(before.count("sArrows_Left"));
    EXPECT_FALSE(before.count("sLastGamePaid"));
    const std::map<std::string, int> after = drawn();
    EXPECT_FALSE(after.count("sTopScroller"));
    EXPECT_FALSE(after.count("sArrows_Left"));
    EXPECT_EQ(after.count("sLastGamePaid") ? after.at("sLastGamePaid") : 0, 5);

    // The old result has to vanish with the tap itself, without waiting for the new round to
    // finish.
    game.tap("DealSpin");  // the next deal
    EXPECT_FALSE(drawn().count("sLastGamePaid"));
}

}  // namespace
}  // namespace payline
