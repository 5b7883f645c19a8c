/*
 * Checks what a Deal press does to the money and the saved figures, and then the deal that
 * follows, frame by frame. After the press at frame F cards enter the middle row one a frame, the
 * five columns stop 13 frames apart, and the dealt-hand check comes one frame after the last stop.
 * Cards are scripted before the press so that repeats, losing hands and pairs arise on purpose.
 * The final test plays whole rounds to show that the dollar figures stay exact.
 */
#include <gtest/gtest.h>

#include "round_fixture.h"

namespace payline {
namespace {

// Three lines of two coins make 6 coins, which at one cent is 0.06 dollars: 200 falls to 199.94,
// or 19994 coins.
TEST_F(RoundTest, deal_press_takes_the_stake_and_saves_group_six) {
    gs().lines = 3;
    gs().bpl = 2;
    // The table works out bet from lines and bpl while a frame runs, so one has to pass before the
    // press.
    game.frames(1);
    ASSERT_EQ(gs().bet, 6);
    press("DealSpin");
    EXPECT_EQ(gs().credit, 199.94);
    EXPECT_EQ(gs().credits, 19994);
    EXPECT_EQ(gs().overall, -0.06);
    // The loss is booked both overall and under the variant being played; the other variant's
    // figure stays 0.
    EXPECT_EQ(gs().jacksorbetter, -0.06);
    EXPECT_EQ(gs().doubledoublebonus, 0);
    EXPECT_EQ(gs().sessionwagered, 0.06);
    EXPECT_EQ(gs().spins, 1);
    for (const char* key : {"credit", "overall", "spins", "totalbonusbetspins"})
        EXPECT_TRUE(game.saved("fakemoney", key)) << key;
    EXPECT_EQ(game.saved("fakemoney", "credit"), 199.94);
    EXPECT_EQ(game.saved("fakemoney", "totalbonusbetspins"), 0);
    EXPECT_EQ(game.saved("stats", "tripledoublebonus"), 0);
    // A figure that is 0 is still written, as the two checks above show, so nullopt here means
    // that this press does not save the key at all.
    EXPECT_EQ(game.saved("fakemoney", "gooseeggs"), std::nullopt);
}

TEST(DealPress, tops_up_below_100_dollars_only) {
    // The credit is compared before the one-cent stake is taken, and exactly 100 gets nothing.
    // 99.99 becomes 99.99 + 500 - 0.01 = 599.98.
    const struct {
        const char* credit;
        double after;
    } cases[] = {{"100", 99.99}, {"99.99", 599.98}, {"0", 499.99}};
    for (const auto& c : cases) {
        testing_support::TestGame game(
            (std::string("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=") + c.credit + "\n").c_str());
        game.open_table(1);
        game.frames(1);
        game.tap("DealSpin");
        EXPECT_EQ(game.gs().credit, c.after) << c.credit;
    }
}

TEST_F(RoundTest, the_deal_runs_to_the_frame) {
    game.random.script_cards(losing_deal());
    const std::uint64_t f = press("DealSpin");
    EXPECT_EQ(game.audio.plays("MenuSelect"), 2);  // the variant button, then this press
    auto stops = watch_stops([&] { return game.frame_number() >= f + 75; });
    // Stop 0 is first seen at F+2 because press has already run F+1. Five cards fill F+2 to F+6,
    // the first column stops two frames later, and the rest follow every 13 frames.
    const std::map<int, std::uint64_t> expected = {{0, f + 2},  {1, f + 8},  {2, f + 21}, {3, f + 34},
                                                   {4, f + 47}, {5, f + 60}, {6, f + 73}};
    EXPECT_EQ(stops, expected);
    for (int cell = 1; cell <= 5; ++cell) EXPECT_EQ(gs().z[cell], losing_deal()[cell - 1]);
    EXPECT_EQ(gs().cardpicked, 0);
    // FirstSpin starts with the reels and stops at the dealt-hand check.
    const auto& events = game.audio.events;
    auto at = [&](const char* cue, bool play) {
        for (const auto& e : events)
            if (e.cue == cue && e.play == play) return e.frame;
        return std::uint64_t{0};
    };
    EXPECT_EQ(at("FirstSpin", true), f + 1);
    EXPECT_EQ(at("FirstSpin", false), f + 74);
}

TEST_F(RoundTest, cards_go_in_one_per_frame_and_a_repeat_costs_one_frame) {
    // Card 1 lands at F+2, its repeat uses up F+3, 16 and 31 land at F+4 and F+5, the second
    // repeat uses up F+6, and 46 and 9 land at F+7 and F+8. Each stop therefore comes two frames
    // later than in a deal without repeats.
    game.random.script_cards({1, 1, 16, 31, 31, 46, 9});  // two repeats
    const std::uint64_t f = press("DealSpin");
    std::vector<int> filled;  // frames (after F) at which each middle cell got its card
    std::map<int, int> stops;
    for (int i = 0; i < 80; ++i) {
        game.frames(1);
        // Goes on from the first cell not yet recorded, so two cards in one frame would be listed
        // with the same number and fail the comparison.
        for (int cell = static_cast<int>(filled.size()) + 1; cell <= 5 && gs().z[cell] != 0; ++cell)
            filled.push_back(static_cast<int>(game.frame_number() - f));
        // try_emplace keeps the first frame seen for each stop and ignores later ones.
        stops.try_emplace(static_cast<int>(gs().stopped), static_cast<int>(game.frame_number() - f));
    }
    EXPECT_EQ(filled, (std::vector<int>{2, 4, 5, 7, 8}));
    EXPECT_EQ(stops[1], 10);
    EXPECT_EQ(stops[6], 75);
}

TEST_F(RoundTest, deal_images_run_over_the_middle_row_and_go_at_their_column_stop) {
    game.random.script_cards(losing_deal());
    const std::uint64_t f = press("DealSpin");  // the next frame made the images
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(game.runtime().count("ReelSpinner" + std::to_string(c)), 2);
    const auto reels = game.runtime().find_all("ReelSpinner3");
    EXPECT_EQ(reels[0]->x, 408);
    // One move is 15 down, which puts the two images at 148 and 263.
    EXPECT_EQ(reels[0]->y, 253 - 120 + 15);  // created at y - 120, moved once
    EXPECT_EQ(reels[1]->y, 253 - 5 + 15);
    game.run_until([&] { return game.frame_number() == f + 21; });
    EXPECT_FALSE(game.runtime().exists("ReelSpinner2"));
    int column_two = 0;  // its three cells, and no reel image
    for (const auto& p : game.renderer.pictures) column_two += p.name == "sCards" && p.x == 228;
    EXPECT_EQ(column_two, 3);
    EXPECT_TRUE(game.runtime().exists("ReelSpinner3"));
}

TEST_F(RoundTest, presses_are_refused_while_dealing) {
    game.random.script_cards(losing_deal());
    press("DealSpin");
    // F+11 falls between the first column stop at F+8 and the second at F+21, in the middle of the
    // deal.
    game.frames(10);
    const double credit = gs().credit;
    // Counts events of every kind, so a cue stopped by the refused press would show as well as one
    // played.
    const int cues = static_cast<int>(game.audio.events.size());
    press("DealSpin");
    EXPECT_EQ(gs().credit, credit);
    EXPECT_EQ(gs().spin, 1);
    EXPECT_EQ(static_cast<int>(game.audio.events.size()), cues);
}

TEST_F(RoundTest, dealt_hand_box_shows_the_category_and_goes_at_the_first_hold) {
    // A pair of jacks: 10 clubs-jack, 23 diamonds-jack.
    const std::uint64_t f = deal({10, 23, 31, 46, 3});
    EXPECT_EQ(game.audio.plays("InitialDrawWin"), 1);
    const platform::Object* box = game.runtime().find("WinRed1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame, 9);
    // The box is placed from the middle cell of column 3, at 408 and 253.
    EXPECT_EQ(box->x, 408 + 72);
    EXPECT_EQ(box->y, 253 + 57);
    EXPECT_EQ(gs().drawwin, 0);
    (void)f;
    // Time alone must not remove the box; only the hold that follows does.
    game.frames(30);
    EXPECT_TRUE(game.runtime().exists("WinRed1"));
    press("AllCards13");
    EXPECT_FALSE(game.runtime().exists("WinRed1"));
}

TEST_F(RoundTest, a_dealt_hand_without_a_category_shows_nothing) {
    deal(losing_deal());
    EXPECT_FALSE(game.runtime().exists("WinRed1"));
    EXPECT_EQ(game.audio.plays("InitialDrawWin"), 0);
    EXPECT_EQ(gs().drawwin, 0);
}

}  // namespace
}  // namespace payline

namespace payline {
namespace {

// 100.3 dollars less three stakes of 10 cents is 99.99999999999997 in plain doubles, which
// would wrongly top the credit up at the next Deal press and show "$-0.00"-style figures.
TEST(Money, dollar_figures_stay_in_whole_cents_so_no_drift_brings_a_top_up) {
    testing_support::TestGame game("[prefs]\nfirstlaunch=1\ndenom=10\n[fakemoney]\ncredit=100.3\n");
    game.open_table(1);
    game.frames(1);
    // The fourth press is the one that matters: three stakes bring 100.3 to 100, which must not
    // count as below 100. A top-up there would end at 599.9 instead of 99.9.
    for (int round = 0; round < 4; ++round) {
        game.random.script_cards({1, 16, 31, 46, 9});
        game.tap("DealSpin");
        game.run_until([&] { return game.gs().stopped == 6; });
        // Holding all five columns keeps the losing hand, so no win mixes with the four stakes.
        for (int c = 1; c <= 5; ++c) game.tap("AllCards" + std::to_string(5 + c));
        game.tap("DealSpin");
        game.run_until([&] { return game.gs().ispicking == 0; });
    }
    // Compared exactly, not within a tolerance, since the smallest drift is what this test is
    // after.
    EXPECT_EQ(game.gs().credit, 99.9);
    EXPECT_EQ(game.gs().overall, -0.4);
    EXPECT_EQ(game.gs().sessionwagered, 0.4);
    EXPECT_EQ(game.saved("fakemoney", "credit"), 99.9);
}

}  // namespace
}  // namespace payline
