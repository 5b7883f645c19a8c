#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_rounds.h"

namespace payline {
namespace {

class AdvertSchedule : public TableTest {
protected:
    // One count of the advert counter, as an evaluation arms it.
    void count() {
        controller().set_timer(2, 1);
        game.frames(1);
    }
};

TEST_F(AdvertSchedule, loads_at_the_fifth_count_asks_at_the_seventh_and_only_exactly_ready_counts) {
    const struct {
        const char* answer;
        double ready;
    } answers[] = {{"Ready", 1}, {"ready", 0}, {"Ready ", 0}, {"READY", 0}, {"NotLoaded", 0}, {"", 0}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        game.adverts = {};
        game.adverts.answer = a.answer;
        gs().adisready = 0;
        for (int n = 1; n <= 7; ++n) {
            count();
            EXPECT_EQ(gs().adcount, n % 7);
            EXPECT_EQ(game.adverts.loads, n >= 5 ? 1 : 0) << n;
            EXPECT_EQ(game.adverts.status_requests, n == 7 ? 1 : 0) << n;
        }
        EXPECT_EQ(gs().adisready, a.ready);
        // The next cycle starts from nothing: its load comes at its own fifth count.
        for (int n = 1; n <= 5; ++n) count();
        EXPECT_EQ(game.adverts.loads, 2);
        for (int n = 6; n <= 7; ++n) count();
        gs().adcount = 0;
    }
}

TEST_F(AdvertSchedule, each_evaluated_round_is_counted_one_second_later_whether_it_won_or_not) {
    play_to_evaluation(four_aces());
    EXPECT_EQ(controller().timer_left(2), 60);
    game.run_until([&] { return gs().ispicking == 0; });
    lose_round();
    EXPECT_EQ(controller().timer_left(2), 60);
    EXPECT_EQ(gs().adcount, 1);  // the winning round's count, taken during the second round
    game.frames(59);
    EXPECT_EQ(gs().adcount, 1);
    game.frames(1);
    EXPECT_EQ(gs().adcount, 2);
}

TEST_F(AdvertSchedule, the_first_overlay_needs_eight_rounds_and_the_next_eight_more) {
    game.adverts.answer = "Ready";
    std::vector<int> overlay_rounds;
    for (int round = 1; round <= 16; ++round) {
        lose_round();
        if (exists("AdTransparent")) {
            overlay_rounds.push_back(round);
            EXPECT_EQ(gs().adisready, 0);
            EXPECT_EQ(gs().ispicking, 1);  // the round waits for the advert
            press_continue();
            game.run_until([&] { return gs().ispicking == 0; });
            EXPECT_FALSE(exists("AdTransparent"));
        }
    }
    EXPECT_EQ(overlay_rounds, (std::vector<int>{8, 16}));
    EXPECT_EQ(game.adverts.shows, 2);
}

TEST_F(AdvertSchedule, while_ready_winning_rounds_pass_uncounted_until_a_round_without_a_win) {
    gs().adisready = 1;
    for (int round = 0; round < 3; ++round) {
        play_to_evaluation(four_aces());
        EXPECT_EQ(controller().timer_left(2), 0);
        game.run_until([&] { return gs().ispicking == 0; });
        EXPECT_FALSE(exists("AdTransparent"));
    }
    game.frames(120);
    EXPECT_EQ(gs().adcount, 0);
    play_to_evaluation(losing_deal());
    EXPECT_EQ(controller().timer_left(3), 1);
    game.frames(1);
    EXPECT_TRUE(exists("AdTransparent"));
    EXPECT_TRUE(exists("AdContinue"));
    EXPECT_EQ(controller().timer_left(2), 0);
}

TEST_F(AdvertSchedule, a_count_pending_when_the_table_is_left_is_lost) {
    lose_round();
    game.frames(30);
    game.back();
    game.open_table(2);
    game.frames(120);
    EXPECT_EQ(gs().adcount, 0);

    // A ready advert outlives the visit: the next round without a win, in any variant, brings it.
    gs().adisready = 1;
    lose_round();
    EXPECT_TRUE(exists("AdTransparent"));
}

TEST_F(AdvertSchedule, a_count_pending_under_a_parked_paytable_is_taken_after_it_closes) {
    lose_round();
    game.tap("Paytable");
    game.frames(10);  // parked
    ASSERT_TRUE(controller().frozen());
    const int left = controller().timer_left(2);
    ASSERT_GT(left, 0);
    game.frames(200);
    EXPECT_EQ(controller().timer_left(2), left);
    EXPECT_EQ(gs().adcount, 0);
    game.tap_at(480, 40);  // closes it; the table answers touches again from the next frame
    EXPECT_EQ(controller().timer_left(2), left - 1);
    game.frames(left - 2);
    EXPECT_EQ(gs().adcount, 0);
    game.frames(1);
    EXPECT_EQ(gs().adcount, 1);
}

TEST_F(AdvertSchedule, a_bonus_round_without_a_win_ends_through_the_overlay_with_its_multiplier) {
    gs().adisready = 1;
    deal(losing_deal());
    gs().nowbonus = 1;  // as a triggered deal leaves them
    gs().bonusnowactive = 1;
    gs().multiplier = 8;
    for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
    press("DealSpin");
    game.run_until([&] { return exists("AdTransparent"); });
    EXPECT_EQ(gs().lastbonus, 0);
    press_continue();
    game.run_until([&] { return gs().ispicking == 0; });
    EXPECT_EQ(gs().lastbonus, 8);
    EXPECT_EQ(gs().nowbonus, 0);
    EXPECT_EQ(gs().bonusnowactive, 0);
    EXPECT_EQ(gs().gameover, 1);
}

// The shown advert covers the game for a second, half a second past the end of its round.
class AdvertCard : public AdvertSchedule {
protected:
    // Opens the overlay, presses Continue and runs to the frame before the advert is shown.
    void run_to_the_show() {
        game.adverts.cover_frames = 60;
        gs().adisready = 1;
        lose_round();
        press_continue();
        game.run_until([&] { return controller().timer_left(4) == 1; });
    }
};

TEST_F(AdvertCard, touches_and_the_back_key_while_it_is_up_reach_nothing_and_the_table_answers_after) {
    run_to_the_show();
    game.frames(1);
    ASSERT_EQ(game.adverts.shows, 1);
    const std::uint64_t shown = game.frame_number();
    const std::string save = game.save_text();
    const double spins = gs().spins, credit = gs().credit;
    game.audio.clear();
    // Presses on everything the table has, the back key between them, in every frame the card is up;
    // the round ends beneath it half-way.
    const char* const targets[] = {"DealSpin",    "BetMax",      "HomeMenu", "Paytable",
                                   "SelectLines", "BlankCredit", "Turbo",    "AllCards8"};
    for (int i = 0; game.adverts.showing(); ++i) {
        if (i % 3 == 0)
            game.down_on(targets[(i / 3) % 8]);
        else if (i % 3 == 1)
            game.up();
        else
            game.back();
    }
    EXPECT_EQ(game.frame_number(), shown + 59);
    EXPECT_EQ(gs().ispicking, 0);  // the round has ended beneath the card
    EXPECT_EQ(game.runtime().screen(), "GameRoom");
    EXPECT_TRUE(game.audio.cues_played().empty());
    EXPECT_EQ(gs().spins, spins);
    EXPECT_EQ(gs().credit, credit);
    EXPECT_EQ(gs().lines, 1);
    EXPECT_EQ(gs().turbo, 0);
    EXPECT_EQ(gs().showcredits, 1);
    EXPECT_FALSE(exists("JOBPayouts"));
    EXPECT_EQ(game.save_text(), save);

    game.random.script_cards(losing_deal());
    game.down_on("DealSpin");  // the first frame without the card
    EXPECT_EQ(gs().spins, spins + 1);
    EXPECT_EQ(game.audio.cues_played(), std::vector<std::string>{"MenuSelect"});
}

TEST_F(AdvertCard, a_finger_down_through_it_is_lifted_for_the_table_and_must_touch_again_after) {
    run_to_the_show();
    gs().swiping8 = 1;  // as a hold toggled by this touch would leave it
    game.down_on("DealSpin");  // the show's frame; refused, the round waits for its advert
    ASSERT_EQ(game.adverts.shows, 1);
    EXPECT_EQ(gs().swiping8, 1);
    game.frames(1);
    EXPECT_EQ(gs().swiping8, 0);  // the table saw the finger lift
    const double spins = gs().spins;
    game.run_until([&] { return !game.adverts.showing(); });
    game.frames(5);  // still down on the Deal button, the round over
    EXPECT_EQ(gs().ispicking, 0);
    EXPECT_EQ(gs().spins, spins);
    game.up();
    game.random.script_cards(losing_deal());
    game.down_on("DealSpin");
    EXPECT_EQ(gs().spins, spins + 1);
}

}  // namespace
}  // namespace payline
