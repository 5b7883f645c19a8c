/*
 * Plays a table through its global state and the text it draws. The first test builds its own game
 * per save file and reads the coin values that opening the table derives. The others take a game
 * from the shared fixture, write fields directly and run a frame, because the meters, bet and
 * banners they look for are refreshed by a frame and not by the assignment. The last two send a
 * back key and a finger press and check what these stop or release.
 */
#include <gtest/gtest.h>

#include "round/game_controller.h"
#include "round_fixture.h"

namespace payline {
namespace {

// Coins are the saved money divided by the denomination with the fraction dropped: 20.35 / 1 gives
// 20, and 37.6 / 0.25 = 150.4 gives 150.
TEST(TableStart, turns_the_denomination_into_coins) {
    const struct {
        const char* save;
        double denom2;
        double credits;
        const char* label;
    } cases[] = {
        {"denom=5\n[fakemoney]\ncredit=20.35", 0.05, 407, "5\u00a2"},
        {"denom=100\n[fakemoney]\ncredit=20.35", 1, 20, "$1"},
        {"denom=25\n[fakemoney]\ncredit=37.6", 0.25, 150, "25\u00a2"},
        {"denom=1\n[fakemoney]\ncredit=0.07", 0.01, 7, "1\u00a2"},
    };
    for (const auto& c : cases) {
        // The denom line at the start of c.save has to follow firstlaunch directly, so that it
        // still falls in the [prefs] section.
        testing_support::TestGame game((std::string("[prefs]\nfirstlaunch=1\n") + c.save + "\n").c_str());
        game.open_table(2);
        game.frames(1);
        EXPECT_EQ(game.gs().denom2, c.denom2) << c.save;
        EXPECT_EQ(game.gs().credits, c.credits) << c.save;
        ASSERT_NE(game.renderer.find_text(c.label), nullptr) << c.label;
        EXPECT_EQ(game.renderer.find_text(c.label)->font, "fDenomination");
    }
}

TEST_F(RoundTest, the_table_texts_follow_the_phase) {
    EXPECT_NE(game.renderer.find_text("JACKS OR BETTER"), nullptr);
    EXPECT_EQ(game.renderer.find_text("JACKS OR BETTER")->font, "fTitle");
    EXPECT_NE(game.renderer.find_text("20000"), nullptr);  // the credit meter in coins
    EXPECT_EQ(game.renderer.find_text("20000")->align, platform::Align::right);
    // With showcredits at 0 the meter shows money: cents appear for 499.75 but are left off for a
    // whole 500.
    gs().showcredits = 0;
    gs().credit = 499.75;
    game.frames(1);
    EXPECT_NE(game.renderer.find_text("$499.75"), nullptr);
    gs().credit = 500;
    game.frames(1);
    EXPECT_NE(game.renderer.find_text("$500"), nullptr);

    // The bonus bet costs one more coin per line: 3 * 5 + 3 = 18, and without it 3 * 2 = 6.
    gs().lines = 3;
    gs().bpl = 5;
    gs().bonusbet = 1;
    game.frames(1);
    EXPECT_EQ(gs().bet, 18);
    gs().bonusbet = 0;
    gs().bpl = 2;
    game.frames(1);
    EXPECT_EQ(gs().bet, 6);

    gs().stopped = 6;
    game.frames(1);
    EXPECT_NE(game.renderer.find_text("SELECT REELS TO HOLD THEN PRESS DRAW SPIN"), nullptr);
    EXPECT_EQ(game.renderer.find_text("WINNER!"), nullptr);
    gs().stopped = 12;
    game.frames(1);
    EXPECT_EQ(game.renderer.find_text("WINNER!"), nullptr);  // win is 0
    gs().win = 3;
    game.frames(1);
    EXPECT_NE(game.renderer.find_text("WINNER!"), nullptr);
    EXPECT_EQ(game.renderer.find_text("SELECT REELS"), nullptr);
}

TEST_F(RoundTest, the_back_key_at_the_table_goes_to_the_menu_and_stops_the_long_cues) {
    game.back();
    EXPECT_EQ(game.runtime().screen(), "MainMenu");
    for (const char* cue : {"WinningLittle", "WinningLongSong", "WinningMedium", "FirstSpin"})
        EXPECT_EQ(game.audio.stops(cue), 1) << cue;
    // This cue is not among those the back key stops.
    EXPECT_EQ(game.audio.stops("WinningLeast"), 0);
    EXPECT_EQ(game.window.minimised, 0);
}

TEST_F(RoundTest, lifting_the_finger_anywhere_releases_the_hold_latches) {
    for (int c = 1; c <= 5; ++c) gs().swiping_of(c) = 1;
    game.down(5, 5);
    EXPECT_EQ(gs().swiping7, 1);
    game.up();
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(gs().swiping_of(c), 0);
}

}  // namespace
}  // namespace payline
