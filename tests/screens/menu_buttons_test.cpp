/*
 * Plays the main menu through a simulated game: taps the stake and game buttons, then checks the
 * game state, the saved preferences, the sound count and the screen that opens. No TestGame is
 * shared between tests, but within one the counts of sounds and file writes add up, so a check
 * compares with a total or with a value taken earlier.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

namespace payline {
namespace {

using testing_support::TestGame;

// Runs parallel to kDenoms: index 3 is De10 here and 10 there, so a change of order or length must
// be made in both.
const char* const kDenomKinds[] = {"De1", "De2", "De5", "De10", "De25", "De50", "De100"};
const int kDenoms[] = {1, 2, 5, 10, 25, 50, 100};

// Frame 0 is the lit picture. `which` receives the last lit kind and keeps its old value when none
// is lit, so the count must be checked too. Each find is dereferenced unchecked, so all seven
// buttons must exist.
int lit_buttons(TestGame& game, std::string* which = nullptr) {
    int lit = 0;
    for (const char* kind : kDenomKinds)
        if (game.runtime().find(kind)->frame == 0) {
            ++lit;
            if (which) *which = kind;
        }
    return lit;
}

TEST(DenominationButtons, exactly_one_is_lit_and_a_first_start_lights_one_cent) {
    TestGame game;
    game.frames(1);
    std::string lit;
    EXPECT_EQ(lit_buttons(game, &lit), 1);
    EXPECT_EQ(lit, "De1");
    for (int i = 0; i < 7; ++i) {
        game.tap(kDenomKinds[i]);
        EXPECT_EQ(game.gs().denom, kDenoms[i]);
        EXPECT_EQ(lit_buttons(game, &lit), 1);
        EXPECT_EQ(lit, kDenomKinds[i]);
        EXPECT_EQ(game.saved("prefs", "denom"), kDenoms[i]);
    }
}

TEST(DenominationButtons, the_lit_button_is_silent_and_saves_nothing) {
    TestGame game;
    game.tap("De5");
    EXPECT_EQ(game.audio.plays("MenuSelect"), 1);
    const int writes = game.files.writes;
    game.tap("De5");
    EXPECT_EQ(game.audio.plays("MenuSelect"), 1);
    EXPECT_EQ(game.files.writes, writes);
}

TEST(MenuButtons, with_the_sound_off_every_press_is_silent_and_otherwise_the_same) {
    for (const char* music : {"1", "2"}) {
        TestGame game((std::string("[prefs]\nfirstlaunch=1\nmusic=") + music + "\n").c_str());
        const int writes = game.files.writes;
        game.tap("De50");
        EXPECT_EQ(game.saved("prefs", "denom"), 50);
        EXPECT_EQ(game.files.writes, writes + 1);
        game.tap("TDBP");
        EXPECT_EQ(game.runtime().screen(), "GameRoom");
        EXPECT_EQ(game.gs().pokertype, 3);
        EXPECT_EQ(game.gs().pokergame, "TRIPLE DOUBLE BONUS POKER");
        // With music=1 the stake tap and the variant tap sound once each, making 2.
        EXPECT_EQ(game.audio.plays("MenuSelect"), music == std::string("1") ? 2 : 0);
    }
}

TEST(VariantButtons, each_sets_its_variant_and_opens_the_table_also_for_the_last_one_played) {
    const struct {
        const char* kind;
        int type;
        const char* title;
    } cases[] = {{"JOB", 1, "JACKS OR BETTER"},
                 {"DDBP", 2, "DOUBLE DOUBLE BONUS POKER"},
                 {"TDBP", 3, "TRIPLE DOUBLE BONUS POKER"}};
    TestGame game;
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            game.frames(1);
            game.tap(c.kind);
            EXPECT_EQ(game.runtime().screen(), "GameRoom");
            EXPECT_EQ(game.gs().pokertype, c.type);
            EXPECT_EQ(game.gs().pokergame, c.title);
            game.back();
            game.frames(1);
        }
    // Two rounds of three presses; the back key adds no MenuSelect.
    EXPECT_EQ(game.audio.plays("MenuSelect"), 6);
}

}  // namespace
}  // namespace payline
