/*
 * Checks the session overlay that a lost round opens when an advert is ready: its texts, the
 * totals behind them and the way out of it. The first test sets the totals by hand and opens the
 * overlay directly, while the others reach it by playing rounds. Until Continue is pressed the
 * round stays unfinished; the press then starts a fixed count of frames to the advert and to the
 * end of the round.
 */
#include <gtest/gtest.h>

#include <string>

#include "round/table_rounds.h"

namespace payline {
namespace {

class SessionOverlay : public TableTest {};

TEST_F(SessionOverlay, prints_the_session_figures_and_the_payback_percentage) {
    const struct {
        double wagered, won;
        const char* figures;
        const char* percent;
    } cases[] = {
        {12.5, 0, "WAGERED: $12.50     WON: $0", "PAYBACK PERCENTAGE: 0%"},
        {400, 389.4, "WAGERED: $400     WON: $389.40", "PAYBACK PERCENTAGE: 97.35%"},
        {3, 1, "WAGERED: $3     WON: $1", "PAYBACK PERCENTAGE: 33.33%"},
        {2, 40.5, "WAGERED: $2     WON: $40.50", "PAYBACK PERCENTAGE: 2025%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        gs().sessionwagered = c.wagered;
        gs().sessionmoney = c.won;
        open_session_overlay();
        ASSERT_TRUE(exists("AdTransparent"));
        const auto* heading = game.renderer.find_text("CURRENT SESSION");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->font, "fText");
        EXPECT_EQ(heading->align, platform::Align::center);
        const auto* figures = game.renderer.find_text("WAGERED:");
        const auto* percent = game.renderer.find_text("PAYBACK");
        ASSERT_NE(figures, nullptr);
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(figures->text, c.figures);
        EXPECT_EQ(percent->text, c.percent);
        EXPECT_LT(heading->y, figures->y);
        EXPECT_LT(figures->y, percent->y);
        EXPECT_EQ(gs().sessionpercent, c.won / c.wagered * 100);  // not rounded
        // Removes this case's overlay and runs a frame, so that the next case does not find the
        // old texts.
        game.runtime().destroy_all("AdTransparent");
        game.runtime().destroy_all("AdContinue");
        game.frames(1);
    }
}

TEST_F(SessionOverlay, the_figures_run_on_across_visits_variants_and_denominations) {
    lose_round();
    win_round();
    const double wagered = gs().sessionwagered, won = gs().sessionmoney;
    // Two rounds at one cent each, of which one paid 25 cents.
    EXPECT_EQ(wagered, 0.02);
    EXPECT_EQ(won, 0.25);
    game.back();
    game.tap("De25");
    game.open_table(3);
    game.frames(1);
    // Changing the denomination and the table must leave both totals as they were.
    EXPECT_EQ(gs().sessionwagered, wagered);
    EXPECT_EQ(gs().sessionmoney, won);
    gs().adisready = 1;
    lose_round();  // a quarter more
    ASSERT_TRUE(exists("AdTransparent"));
    EXPECT_EQ(game.renderer.find_text("WAGERED:")->text, "WAGERED: $0.27     WON: $0.25");
    // 0.25 / 0.27 is 92.59%, where 0.27 is the earlier 0.02 plus the new quarter.
    EXPECT_EQ(game.renderer.find_text("PAYBACK")->text, "PAYBACK PERCENTAGE: 92.59%");
}

TEST_F(SessionOverlay, continue_acts_once_then_the_advert_comes_at_ninety_frames_and_the_round_ends_at_120) {
    gs().adisready = 1;
    lose_round();
    ASSERT_TRUE(exists("AdContinue"));
    EXPECT_EQ(gs().ispicking, 1);
    EXPECT_EQ(gs().stopped, 12);
    game.audio.clear();
    const std::uint64_t pressed = press_continue();
    EXPECT_TRUE(game.audio.events.empty());  // the press plays no cue
    EXPECT_FALSE(exists("AdContinue"));
    EXPECT_EQ(game.runtime().count("AdSpinner"), 1);
    EXPECT_EQ(game.renderer.find_text("CURRENT SESSION"), nullptr);  // hidden behind the spinner
    EXPECT_EQ(game.renderer.count_pictures("sAdTransparent"), 1);
    EXPECT_EQ(game.renderer.count_pictures("sAdSpinner"), 1);
    game.tap_at(480, 405);  // where the button stood: nothing more happens
    EXPECT_EQ(game.runtime().count("AdSpinner"), 1);

    // Zero stands for not seen yet, so each variable keeps the first frame at which its event was
    // noticed.
    std::uint64_t shown = 0, ended = 0;
    game.run_until([&] {
        if (!shown && game.adverts.shows == 1) shown = game.frame_number();
        if (!ended && gs().ispicking == 0) ended = game.frame_number();
        return ended != 0;
    });
    // Both counts start at the press, so the round ends 30 frames after the advert is shown.
    EXPECT_EQ(shown - pressed, 90u);
    EXPECT_EQ(ended - pressed, 120u);
    EXPECT_EQ(game.adverts.shows, 1);
    EXPECT_FALSE(exists("AdTransparent"));
    EXPECT_FALSE(exists("AdSpinner"));
    EXPECT_EQ(gs().gameover, 1);
    EXPECT_EQ(gs().spin, 0);
}

TEST_F(SessionOverlay, nothing_but_continue_acts_while_it_is_up) {
    gs().adisready = 1;
    lose_round();
    ASSERT_TRUE(exists("AdTransparent"));
    game.frames(600);  // no time limit
    EXPECT_TRUE(exists("AdTransparent"));
    game.back();
    game.frames(1);
    EXPECT_EQ(game.runtime().screen(), "GameRoom");
    // Read after the bet was taken, so an unchanged value shows that neither tap started a new
    // round.
    const double credit = gs().credit;
    game.tap("DealSpin");
    game.tap("AllCards8");
    EXPECT_EQ(gs().credit, credit);
    EXPECT_EQ(gs().ispicking, 1);
    EXPECT_EQ(gs().stopped, 12);
    EXPECT_TRUE(exists("AdContinue"));
}

}  // namespace
}  // namespace payline
