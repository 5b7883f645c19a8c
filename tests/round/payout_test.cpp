/*
 * Checks how a round is valued, counted up, credited and saved, and what remains when the player
 * leaves in the middle. The count-up tests set the round's state by hand and fire its timer, while
 * the others play scripted cards through the buttons. Valuation comes first and fills tempwin; one
 * frame later the money is credited and win starts climbing to tempwin, and ispicking falls to 0
 * when the round is over. The checks therefore depend on the frame they run in, and the tests step
 * to it with run_until or run_to_evaluation.
 */
#include <gtest/gtest.h>

#include <string>

#include "round_fixture.h"
#include "shared/number_text.h"

namespace payline {
namespace {

// Sets the round up as the evaluation leaves a winning round and starts the count-up.
void start_count_up(RoundTest& t, testing_support::TestGame& game, double tempwin) {
    (void)t;
    GlobalState& g = game.gs();
    // ispicking stays 1 while the round runs; its fall to 0 is what the callers wait for.
    g.ispicking = 1;
    g.spin = 2;
    g.stopped = 12;
    g.tempwin = tempwin;
    g.win = 0;
    // Timer 10 of DealSpin sets off the count-up. Set to 1 it fires in the next frame run, so the
    // callers see the first step after frames(1).
    game.runtime().find("DealSpin")->set_timer(10, 1);
}

struct Band {
    double tempwin;
    const char* cue;
    bool payout_done;
};

TEST_F(RoundTest, the_count_up_plays_its_band_and_ends_the_round_when_the_meter_reaches_the_total) {
    // The amounts sit on both sides of each limit: the cue changes at 25, 40, 66 and 250 coins.
    // Only the band from 66 to 249 ends with PayoutDone.
    const Band bands[] = {{1, "WinningLeast", false},      {24, "WinningLeast", false},
                          {25, "WinningLittle", false},    {39, "WinningLittle", false},
                          {40, "WinningMedium", false},    {65, "WinningMedium", false},
                          {66, "WinningLongest", true},    {249, "WinningLongest", true},
                          {250, "WinningLongSong", false}, {4000, "WinningLongSong", false}};
    for (const Band& b : bands) {
        SCOPED_TRACE(b.tempwin);
        // Forgets the cues of the band before, so that the counts below belong to this amount
        // alone.
        game.audio.clear();
        start_count_up(*this, game, b.tempwin);
        game.frames(1);
        // Below 250 the meter climbs one coin a frame and stands at 1 after the first; from 250 on
        // the whole total shows at once.
        EXPECT_EQ(gs().win, b.tempwin >= 250 ? b.tempwin : 1);
        const int frames = game.run_until([&] { return gs().ispicking == 0; });
        // One frame has already run, so 24 coins need 23 more. run_until gives 0 when its
        // condition holds from the start, as it does for 1 coin and from 250 on.
        EXPECT_EQ(frames, b.tempwin >= 250 ? 0 : static_cast<int>(b.tempwin) - 1);
        EXPECT_EQ(gs().win, b.tempwin);
        EXPECT_EQ(gs().gameover, 1);
        // At least once, since a cue shorter than the count-up is started again.
        EXPECT_GE(game.audio.plays(b.cue), 1);
        ASSERT_FALSE(game.audio.cues_played().empty());
        EXPECT_EQ(game.audio.cues_played().front(), b.cue);
        EXPECT_EQ(game.audio.plays("PayoutDone"), b.payout_done ? 1 : 0);
        EXPECT_EQ(game.audio.stops("WinningLongest"), b.payout_done ? 1 : 0);
        game.frames(600);  // let every cue end
    }
}

TEST_F(RoundTest, the_band_cue_starts_again_whenever_it_ends_while_the_meter_counts) {
    game.audio.set_length("WinningLongest", 50);
    // 200 lies in the band of WinningLongest and below 250, so the meter really counts. The cue
    // starts at the first frame and again after 50, 100 and 150 frames, which makes 4.
    start_count_up(*this, game, 200);
    game.run_until([&] { return gs().ispicking == 0; });
    EXPECT_EQ(game.audio.plays("WinningLongest"), 4);  // 200 frames of a 50-frame cue
}

TEST_F(RoundTest, with_the_sound_off_the_meter_counts_the_same_and_no_cue_starts_or_stops) {
    gs().music = 2;
    game.audio.clear();
    start_count_up(*this, game, 66);
    const int frames = game.run_until([&] { return gs().ispicking == 0; });
    // 66 and not 65 as in the band test, because no frame was run before run_until began to count.
    EXPECT_EQ(frames, 66);
    EXPECT_TRUE(game.audio.events.empty());
    start_count_up(*this, game, 300);
    game.frames(1);
    EXPECT_EQ(gs().win, 300);
}

// A round of Jacks or Better at 1 line, every column held so the dealt hand is the line's hand.
struct HeldRound {
    // The dealt hand, the coins bet on the line, the multiplier in force and the coins the round
    // must pay with that multiplier applied.
    std::vector<int> cards;
    double bpl;
    double multiplier;
    double tempwin;
};

TEST_F(RoundTest, a_winning_round_is_multiplied_credited_saved_and_counted) {
    // Four aces and a king at 5 coins: 25 x 5 = 125 coins; with multiplier 2, 250.
    const HeldRound rounds[] = {
        {{13, 26, 39, 52, 12}, 5, 1, 125},
        {{13, 26, 39, 52, 12}, 1, 10, 250},  // 25 coins become 250 and show at once
        {{9, 10, 11, 12, 13}, 5, 1, 4000},   // royal flush, flat 4000
    };
    for (const HeldRound& r : rounds) {
        gs().bpl = r.bpl;
        game.frames(1);
        const double credit_before = gs().credit;
        // Read before the deal, since the check below needs both credit and stake as they stood
        // before the round. In the first round 5 coins of 1 cent are staked and 125 won: 200 -
        // 0.05 + 1.25 = 201.20.
        const double stake = gs().bet * gs().denom2;
        deal(r.cards);
        // AllCards6 to AllCards10 hold columns 1 to 5. With all five held the draw cannot change
        // the line's hand.
        for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
        gs().multiplier = r.multiplier;  // as a bonus reveal would leave it
        press("DealSpin");
        const std::uint64_t e = run_to_evaluation();
        // tempwin already includes the multiplier: 25 coins times 10 is 250 in the second round.
        EXPECT_EQ(gs().tempwin, r.tempwin);
        EXPECT_EQ(gs().lineswon, 1);
        EXPECT_EQ(gs().newboxes, 1);
        game.frames(1);  // crediting, count-up and the show start together
        const double won = r.tempwin * 0.01;
        EXPECT_EQ(gs().credit, round_cents(credit_before - stake + won));
        // Compares the figure with its own rounding, which fails as soon as adding up wins leaves
        // a fraction of a cent.
        EXPECT_EQ(gs().sessionmoney, round_cents(gs().sessionmoney));
        EXPECT_EQ(game.saved("fakemoney", "credit"), gs().credit);
        EXPECT_EQ(game.saved("fakemoney", "bestwin"), gs().bestwin);
        EXPECT_EQ(game.saved("stats", "jacksorbetter"), gs().jacksorbetter);
        EXPECT_TRUE(game.runtime().exists("WinRed1"));
        game.run_until([&] { return gs().ispicking == 0; });
        EXPECT_EQ(gs().win, r.tempwin);
        EXPECT_EQ(gs().lastbonus, r.multiplier);
        (void)e;
    }
    EXPECT_EQ(gs().wins, 3);
    EXPECT_EQ(gs().royals, 1);
    EXPECT_EQ(gs().fourofakinds, 2);
    // bestwin is kept in dollars: the royal flush pays 4000 coins of 1 cent, which is 40.
    EXPECT_EQ(gs().bestwin, 40);
    EXPECT_EQ(game.saved("fakemoney", "royals"), 1);
    EXPECT_EQ(game.saved("fakemoney", "wins"), 3);
}

TEST_F(RoundTest, a_losing_round_counts_a_goose_egg_and_ends_at_once) {
    deal(losing_deal());
    for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
    press("DealSpin");
    const std::uint64_t e = run_to_evaluation();
    // Holds in the frame of the valuation itself: with nothing won there is no count-up to wait
    // for.
    EXPECT_EQ(gs().ispicking, 0);
    EXPECT_EQ(gs().gameover, 1);
    EXPECT_EQ(gs().lastbonus, 1);
    EXPECT_EQ(gs().gooseeggs, 1);
    EXPECT_EQ(gs().tempwin, 0);
    EXPECT_EQ(gs().newboxes, 0);
    EXPECT_EQ(game.saved("fakemoney", "gooseeggs"), 1);
    // These keys are written by a winning round, so after a loss on a fresh save they are absent,
    // not 0.
    for (const char* key : {"wins", "bestwin", "royals", "fourofakinds"})
        EXPECT_EQ(game.saved("fakemoney", key), std::nullopt) << key;
    EXPECT_EQ(game.runtime().find("GameController")->timer_left(2), 60);
    (void)e;
}

TEST_F(RoundTest, only_active_lines_are_valued_and_paid) {
    // Top row would hold a pair of aces if line 2 were played; with one line it is not valued.
    deal({1, 16, 31, 46, 9});
    game.random.script_cards({2, 17, 32, 47, 5, 13, 26, 35, 50, 7, 22, 37, 8, 27, 42});
    press("DealSpin");
    run_to_evaluation();
    EXPECT_EQ(gs().z[6], 13);
    EXPECT_EQ(gs().z[7], 26);
    EXPECT_EQ(gs().drawwin2, 0);
    EXPECT_EQ(gs().gooseeggs, 1);
}

TEST_F(RoundTest, leaving_mid_round_keeps_the_stake_and_nothing_more) {
    deal(losing_deal());
    // Taken after the deal, when the stake is already off the credit and in the file.
    const std::string saved = game.save_text();
    const double credit = gs().credit;
    game.back();
    EXPECT_EQ(game.runtime().screen(), "MainMenu");
    // Gives timers of the abandoned round time to fire, if any were still running; a late
    // valuation would change the file or count a goose egg.
    game.frames(200);
    EXPECT_EQ(game.save_text(), saved);
    EXPECT_EQ(gs().credit, credit);
    EXPECT_EQ(gs().gooseeggs, 0);
    // Opening the table again must bring back its starting state and clear all twenty cells, while
    // credit carries over.
    game.open_table(1);
    game.frames(1);
    EXPECT_EQ(gs().lines, 1);
    EXPECT_EQ(gs().bpl, 1);
    EXPECT_EQ(gs().showcredits, 1);
    EXPECT_EQ(gs().stopped, 0);
    for (int cell = 1; cell <= 20; ++cell) EXPECT_EQ(gs().z[cell], 0);
    EXPECT_EQ(gs().credit, credit);
}

TEST_F(RoundTest, leaving_during_the_count_up_keeps_the_credited_win) {
    deal({13, 26, 39, 52, 12});
    for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
    press("DealSpin");
    run_to_evaluation();
    // Four aces at 1 coin pay 25 coins, so after three frames the win is credited but the meter is
    // still counting.
    game.frames(3);
    const double credit = gs().credit;
    game.back();
    game.frames(100);
    EXPECT_EQ(gs().credit, credit);
    EXPECT_EQ(game.saved("fakemoney", "credit"), credit);
    EXPECT_EQ(game.audio.stops("WinningLongest"), 0);  // only the four long cues are stopped
    // 25 coins play WinningLittle, so this stop comes from leaving the table and not from the cue
    // in play.
    EXPECT_EQ(game.audio.stops("WinningMedium"), 1);
}

}  // namespace
}  // namespace payline

namespace payline {
namespace {

// Plays one round of Jacks or Better at one line of one coin, holding everything.
void play_held_round(testing_support::TestGame& game, std::vector<int> cards) {
    // The cards have to be scripted before the press that deals them. The table must be open, and
    // the function returns when the round is over.
    game.random.script_cards(std::move(cards));
    game.tap("DealSpin");
    game.run_until([&] { return game.gs().stopped == 6; });
    for (int c = 1; c <= 5; ++c) game.tap("AllCards" + std::to_string(5 + c));
    game.tap("DealSpin");
    game.run_until([&] { return game.gs().ispicking == 0; });
}

// Three aces and a king held at one coin, the fifth column redrawn: 3 coins, counted up over three
// frames.
void play_to_the_draw(testing_support::TestGame& game) {
    // Returns right after the draw press, before the valuation, so that the caller can choose the
    // frame in which to leave.
    game.open_table(1);
    game.frames(1);
    game.random.script_cards({13, 26, 39, 12, 5, 1, 2, 3});
    game.tap("DealSpin");
    game.run_until([&] { return game.gs().stopped == 6; });
    for (int c = 1; c <= 4; ++c) game.tap("AllCards" + std::to_string(5 + c));
    game.tap("DealSpin");
}

// The values index kHow in the test below, so the order of both must stay the same.
enum class Leave { back_key, home_menu, quit };

TEST(LeavingTheTable, a_valued_win_is_credited_and_saved_once_whenever_and_however_the_table_is_left) {
    constexpr const char* kSave = "[prefs]\nfirstlaunch=1\ndenom=1\nmusic=1\n[fakemoney]\ncredit=200\n";
    // The reference: the same round played to its end without leaving. It supplies the frame
    // numbers and the save text for the other runs.
    testing_support::TestGame kept(kSave);
    play_to_the_draw(kept);
    const platform::Object* controller = kept.runtime().find("GameController");
    kept.run_until([&] { return controller->timer_left(2) == 60; });
    const std::uint64_t valued = kept.frame_number();
    kept.run_until([&] { return kept.gs().ispicking == 0; });
    const std::uint64_t ended = kept.frame_number();
    // Three coins take three frames, so the loop below covers five frames for each way of leaving.
    // The credit is 200 - 0.01 + 0.03 = 200.02.
    ASSERT_EQ(ended, valued + 3);
    ASSERT_EQ(kept.gs().credit, 200.02);
    const std::string kept_save = kept.save_text();

    for (Leave how : {Leave::back_key, Leave::home_menu, Leave::quit}) {
        // From the frame before the valuation, whose leaving forfeits the stake, to RoundEnd's.
        for (std::uint64_t at = valued - 1; at <= ended; ++at) {
            static const char* const kHow[] = {"the back key", "HomeMenu", "quitting"};
            std::string when = std::string("leaving by ") + kHow[static_cast<int>(how)] + " at valuation";
            // The frame numbers are unsigned, so at - valued would wrap round for the frame before
            // the valuation; that one is spelled out.
            if (at < valued)
                when += "-1";
            else
                when.append("+").append(std::to_string(at - valued));
            SCOPED_TRACE(when);
            testing_support::TestGame game(kSave);
            play_to_the_draw(game);
            // Stops one frame early because the leaving itself runs frame `at`: the press does it
            // for the back key and HomeMenu, and frames(1) does it for quitting.
            game.run_until([&] { return game.frame_number() == at - 1; });
            const double money = game.gs().sessionmoney;
            switch (how) {
                case Leave::back_key: game.back(); break;
                case Leave::home_menu: game.down_on("HomeMenu"); break;
                case Leave::quit:
                    game.frames(1);
                    game.session->finish("test");
                    break;
            }
            ASSERT_EQ(game.frame_number(), at);
            EXPECT_NE(game.runtime().screen(), "GameRoom");
            if (how != Leave::quit) game.up();
            const GlobalState& g = game.gs();
            if (at < valued) {
                EXPECT_EQ(g.credit, 199.99);
                EXPECT_EQ(g.wins, 0);
                EXPECT_EQ(g.sessionmoney, money);
                EXPECT_EQ(game.saved("fakemoney", "credit"), 199.99);
                continue;
            }
            EXPECT_EQ(g.credit, 200.02);
            EXPECT_EQ(g.overall, 0.02);
            EXPECT_EQ(g.jacksorbetter, 0.02);
            EXPECT_EQ(g.wins, 1);
            // sessionmoney rises by the whole win of 0.03, while overall and jacksorbetter also
            // carry the stake of 0.01 and end at 0.02.
            EXPECT_EQ(g.sessionmoney, 0.03);
            // Comparing the whole text catches a win credited twice as well as a group of keys
            // that was not written.
            EXPECT_EQ(game.save_text(), kept_save);
        }
    }
}

TEST(SaveFile, holds_exactly_the_groups_written_after_a_losing_then_a_winning_round) {
    testing_support::TestGame game;
    game.open_table(1);
    game.frames(1);
    play_held_round(game, {1, 16, 31, 46, 9});
    EXPECT_EQ(game.save_text(),
              "[prefs]\ndenom=1\nmusic=1\ntheme=1\nfirstlaunch=1\n\n"
              "[fakemoney]\ncredit=499.99\noverall=-0.01\nspins=1\ntotalbonusbetspins=0\ngooseeggs=1\n\n"
              "[stats]\njacksorbetter=-0.01\ndoubledoublebonus=0\ntripledoublebonus=0\n");
    play_held_round(game, {10, 23, 31, 46, 3});  // a pair of jacks pays 1 coin
    // The stake of 0.01 and the win of 0.01 cancel out, so credit stays at 499.99 while spins goes
    // to 2. The first win adds its four keys at the end of [fakemoney].
    EXPECT_EQ(game.save_text(),
              "[prefs]\ndenom=1\nmusic=1\ntheme=1\nfirstlaunch=1\n\n"
              "[fakemoney]\ncredit=499.99\noverall=-0.01\nspins=2\ntotalbonusbetspins=0\ngooseeggs=1\n"
              "bestwin=0.01\nwins=1\nroyals=0\nfourofakinds=0\n\n"
              "[stats]\njacksorbetter=-0.01\ndoubledoublebonus=0\ntripledoublebonus=0\n");
}

}  // namespace
}  // namespace payline
