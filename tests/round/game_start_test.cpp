/*
 * Starts the game on save files of different shapes and checks what it takes from them, what it
 * writes back and what the menu then shows. Building a TestGame already runs the game start, so
 * the state and the save text can be read at once, while drawn lines are there only after a frame
 * has run. A text passed in is the file found at the start; without one there is no file yet. The
 * last tests leave the menu, come back to it, or make writes fail, to see what the state and the
 * file keep.
 */
#include <gtest/gtest.h>

#include "platform/ini_store.h"
#include "support/harness.h"

namespace payline {
namespace {

using testing_support::TestGame;

const platform::Color kRed{236, 64, 60, 255};
const platform::Color kGreen{84, 222, 110, 255};

TEST(GameStart, first_start_without_a_save_file_writes_the_defaults_and_the_grant) {
    TestGame game;
    EXPECT_EQ(game.save_text(),
              "[prefs]\ndenom=1\nmusic=1\ntheme=1\nfirstlaunch=1\n\n[fakemoney]\ncredit=500\n");
    // Groups 1, 2 and 3 in one replacement: a crash between them must not leave firstlaunch
    // without the grant.
    EXPECT_EQ(game.files.writes, 1);
    game.frames(1);
    const char* expected[] = {
        "CREDIT AVAILABLE $500 | TOTAL WON/LOSS $0",
        "AVG SUPER X MULTIPLIERS: 1 in 0 SPINS | AVG MULTIPLIER: 0X",
        "BEST JACKPOT $0 | NO PAYBACK:  0%",
        "JACKS OR BETTER WON/LOSS $0",
        "DOUBLE DOUBLE BONUS POKER WON/LOSS $0",
        "TRIPLE DOUBLE BONUS POKER WON/LOSS $0",
    };
    // Stops here on a wrong count, because the loop indexes six lines. Exactly six also shows that
    // no save warning is drawn next to the statistics.
    ASSERT_EQ(game.renderer.texts.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(game.renderer.texts[i].text, expected[i]);
        EXPECT_EQ(game.renderer.texts[i].font, "fText");
        if (i >= 3) {
            EXPECT_EQ(game.renderer.texts[i].colour, kGreen);
        }
    }
    EXPECT_EQ(game.random.clock_seeds, 1);
    EXPECT_EQ(game.adverts.initialised, std::vector<std::string>{"test-unit"});
}

TEST(GameStart, kept_settings_and_money_are_used_as_they_stand) {
    // With firstlaunch=1 the grant counts as given, so the credit of 37.5 must come through
    // unchanged.
    TestGame game("[prefs]\ndenom=25\nmusic=2\ntheme=3\nfirstlaunch=1\n[fakemoney]\ncredit=37.5\n");
    EXPECT_EQ(game.gs().denom, 25);
    EXPECT_EQ(game.gs().music, 2);
    EXPECT_EQ(game.gs().credit, 37.5);
    EXPECT_EQ(game.files.writes, 1);  // group 1 only, no grant
    EXPECT_EQ(game.saved("prefs", "denom"), 25);
    EXPECT_EQ(game.saved("prefs", "music"), 2);
    EXPECT_EQ(game.saved("prefs", "theme"), 3);
    game.frames(1);
    // Whole dollars print bare, as $0 does here, while an amount with cents gets two decimals:
    // 37.5 becomes $37.50.
    EXPECT_EQ(game.renderer.texts[0].text, "CREDIT AVAILABLE $37.50 | TOTAL WON/LOSS $0");
}

TEST(GameStart, first_launch_without_credit_grants_nothing) {
    TestGame game("[prefs]\nfirstlaunch=1\n");
    EXPECT_EQ(game.gs().credit, 0);
    // nullopt means that the key is absent: the credit of 0 lives in the state and is not written
    // to the file.
    EXPECT_EQ(game.saved("fakemoney", "credit"), std::nullopt);
}

TEST(GameStart, a_foreign_denomination_is_treated_as_missing) {
    // 3 is a number, so the file stays readable and just this value falls back to 1. A value that
    // is no number makes the game refuse the whole file.
    TestGame game("[prefs]\ndenom=3\nfirstlaunch=1\n");
    EXPECT_EQ(game.gs().denom, 1);
    EXPECT_EQ(game.saved("prefs", "denom"), 1);
}

TEST(GameStart, junk_lines_are_passed_over) {
    // Blanks around a key and its value are dropped and +7 reads as 7. label=ten and the nan under
    // [notes] do no harm, because neither is a key the game reads in that section.
    TestGame game(
        "garbage before any section\n[prefs]\nmusic = 2 \nnot a key line\nlabel=ten\n"
        "firstlaunch=1\n[fakemoney]\ncredit=40\nspins=+7\n[notes]\njacksorbetter=nan\n");
    EXPECT_EQ(game.gs().music, 2);
    EXPECT_EQ(game.gs().credit, 40);
    EXPECT_EQ(game.gs().spins, 7);
    EXPECT_EQ(game.gs().jacksorbetter, 0) << "a key of another section is no key of stats";
    EXPECT_EQ(game.session->game().save.problem(), "");
}

TEST(GameStart, a_value_that_is_no_number_leaves_the_file_alone_and_plays_on_defaults) {
    // One bad value is enough: wins=12abc also discards the good denom, music and credit, so the
    // game plays on 1, 1 and the grant of 500.
    const char* file = "[prefs]\ndenom=25\nmusic=2\nfirstlaunch=1\n[fakemoney]\ncredit=1234\nwins=12abc\n";
    TestGame game(file);
    EXPECT_EQ(game.gs().denom, 1);
    EXPECT_EQ(game.gs().music, 1);
    EXPECT_EQ(game.gs().credit, 500);
    EXPECT_EQ(game.gs().wins, 0);
    // attempts counts failed writes too, so 0 proves that no write was even tried.
    EXPECT_EQ(game.files.attempts, 0);
    EXPECT_EQ(game.save_text(), file);
    game.frames(1);
    EXPECT_TRUE(game.renderer.find_text("cannot read savedata.ini (wins is not a number)"));
}

TEST(MenuStatistics, averages_and_no_payback_figures) {
    // line2 and line3 are fragments looked for inside the second and third menu lines. Nine bonus
    // spins with 2 won give 4.5, shown as 5; multipliers of 7 over 2 won give 3.50; 1 goose egg in
    // 3 spins gives 33.33%.
    struct Case {
        const char* file;
        const char* line2;
        const char* line3;
    } cases[] = {
        {"totalbonusbetspins=7\ntotalbonusbetswon=0\n", "1 in 0 SPINS | AVG MULTIPLIER: 0X",
         "NO PAYBACK:  0%"},
        {"totalbonusbetspins=9\ntotalbonusbetswon=2\ntotalmultipliers=7\n",
         "1 in 5 SPINS | AVG MULTIPLIER: 3.50X", "NO PAYBACK:  0%"},
        {"gooseeggs=1\nspins=3\n", "1 in 0 SPINS", "NO PAYBACK:  33.33%"},
        {"bestwin=1000\n", "1 in 0 SPINS", "BEST JACKPOT $1000 | NO PAYBACK:  0%"},
        // Zero divisors only a hand-edited file can hold: the figures stay 0, never "inf".
        {"totalmultipliers=7\ntotalbonusbetswon=0\n", "AVG MULTIPLIER: 0X", "NO PAYBACK:  0%"},
        {"gooseeggs=2\nspins=0\n", "1 in 0 SPINS", "NO PAYBACK:  0%"},
    };
    for (const Case& c : cases) {
        // The case's text lands under [fakemoney], so its keys have to belong to that section.
        TestGame game((std::string("[prefs]\nfirstlaunch=1\n[fakemoney]\n") + c.file).c_str());
        game.frames(1);
        EXPECT_NE(game.renderer.texts[1].text.find(c.line2), std::string::npos)
            << game.renderer.texts[1].text;
        EXPECT_NE(game.renderer.texts[2].text.find(c.line3), std::string::npos)
            << game.renderer.texts[2].text;
    }
}

TEST(MenuStatistics, variant_lines_are_red_below_zero_and_green_otherwise) {
    // Covers zero, a loss and a win in one file. Zero counts as green, and a loss prints its minus
    // sign after the dollar sign.
    TestGame game(
        "[prefs]\nfirstlaunch=1\n[stats]\njacksorbetter=0\ndoubledoublebonus=-0.05\ntripledoublebonus=12."
        "5\n");
    game.frames(1);
    const auto& t = game.renderer.texts;
    EXPECT_EQ(t[3].colour, kGreen);
    EXPECT_EQ(t[4].text, "DOUBLE DOUBLE BONUS POKER WON/LOSS $-0.05");
    EXPECT_EQ(t[4].colour, kRed);
    EXPECT_EQ(t[5].text, "TRIPLE DOUBLE BONUS POKER WON/LOSS $12.50");
    EXPECT_EQ(t[5].colour, kGreen);
}

TEST(MenuScreen, back_key_minimises_and_changes_nothing) {
    TestGame game;
    game.frames(1);
    const std::string before = game.save_text();
    // This is a copy, not a reference, so the figures below are compared with those from before
    // the key press.
    const payline::GlobalState state = game.gs();
    game.back();
    EXPECT_EQ(game.window.minimised, 1);
    EXPECT_EQ(game.runtime().screen(), "MainMenu");
    EXPECT_EQ(game.save_text(), before);
    EXPECT_EQ(game.gs().credit, state.credit);
    EXPECT_EQ(game.gs().denom, state.denom);
}

TEST(GameStart, runs_once_per_run_not_on_returning_to_the_menu) {
    TestGame game;
    game.gs().credit = 123;  // would be overwritten if the start ran again
    game.open_table(1);
    game.back();
    game.frames(1);
    EXPECT_EQ(game.runtime().screen(), "MainMenu");
    EXPECT_EQ(game.random.clock_seeds, 1);
    EXPECT_EQ(game.adverts.initialised.size(), 1u);
    EXPECT_EQ(game.gs().credit, 123);
    EXPECT_EQ(game.window.minimised, 0);  // one back press leaves the table, it does not also minimise
}

TEST(SaveFile, a_write_that_fails_leaves_the_old_file_and_the_game_goes_on) {
    TestGame game("[prefs]\ndenom=5\nmusic=1\ntheme=1\nfirstlaunch=1\n[fakemoney]\ncredit=80\n");
    const std::string before = game.save_text();
    game.files.fail_writes = true;
    game.tap("De25");
    EXPECT_EQ(game.gs().denom, 25);
    EXPECT_EQ(game.save_text(), before);
    game.files.fail_writes = false;
    // Changes the setting again while the retry of 25 is still waiting. The retry must write the
    // newest value, 10, not the one that failed.
    game.tap("De10");
    game.frames(payline::kFrameRate);  // the retry comes a second after the failure
    EXPECT_EQ(game.saved("prefs", "denom"), 10);
    EXPECT_EQ(game.saved("fakemoney", "credit"), 80);  // nothing else lost on the way
}

}  // namespace
}  // namespace payline
