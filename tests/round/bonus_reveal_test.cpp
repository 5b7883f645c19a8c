/*
 * Plays bonus rounds with scripted draws a frame at a time and checks that covers, multiplier,
 * counters, sounds and accepted touches change on fixed frames, counted from F, the frame of the
 * Deal press. The fixture places the bonus bet in SetUp; deal_triggered then queues the draws,
 * presses Deal and hands back F, from which run_to and the loops measure. Results are read from
 * the global state, the drawn pictures, the recorded audio events and the saved values. The later
 * tests cover the end of a round, leaving midway, and deals without the bet or without sound.
 */
#include "round/bonus_reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "round_fixture.h"
#include "shared/layout.h"
#include "support/bonus_round.h"

namespace payline {
namespace {

// The last test expects no cue at all under music=2; the stand-alone games further down, which
// listen for cues, use music=1.
constexpr const char* kSoundOff = "[prefs]\nfirstlaunch=1\ndenom=1\nmusic=2\n[fakemoney]\ncredit=200\n";

// A pair of jacks, then three cards that pair with nothing.
const std::vector<int> kJacksDeal = {10, 23, 27, 44, 7};

// Nine lines of five coins with the bonus bet, the round's chance and multiplier scripted.
class BonusTest : public RoundTest {
protected:
    BonusTest() = default;
    explicit BonusTest(const char* save) : RoundTest(save) {}

    void SetUp() override {
        RoundTest::SetUp();
        testing_support::bet_the_bonus(game);
    }

    // Presses Deal on a hand whose bonus triggers with the multiplier `draw` picks (see
    // script_triggered_deal). Returns the frame of the press; the frame after it has run too.
    std::uint64_t deal_triggered(const std::vector<int>& cards, int draw) {
        // The draws have to be queued first, since the press sets off the deal that uses them. On
        // return the game stands at F+1, so a loop that runs a frame before checking starts at
        // F+2.
        testing_support::script_triggered_deal(game, cards, draw);
        return press("DealSpin");
    }

    // Does nothing when the frame is already reached, so a target has to lie beyond F+1, where
    // deal_triggered leaves off.
    void run_to(std::uint64_t frame) {
        while (game.frame_number() < frame) game.frames(1);
    }

    // The covers as drawn this frame, in drawing order (creation order within their depth).
    std::vector<std::string> drawn_covers() {
        // The prefix sBlocker_ is nine characters long, so sBlocker_Left drawn at x 48 becomes
        // Left@48.
        std::vector<std::string> covers;
        for (const auto& p : game.renderer.pictures)
            if (p.name.starts_with("sBlocker_"))
                covers.push_back(p.name.substr(9) + "@" + std::to_string(int(p.x)));
        return covers;
    }

    // Gives the frame of the first matching event, where play is false for a stop. A result of 0
    // means none was recorded, which cannot equal F plus an offset.
    std::uint64_t event_frame(const char* cue, bool play) {
        for (const auto& e : game.audio.events)
            if (e.cue == cue && e.play == play) return e.frame;
        return 0;
    }
};

// The save is passed at construction, so a game with other preferences needs a fixture class of
// its own.
class BonusSoundOffTest : public BonusTest {
protected:
    BonusSoundOffTest() : BonusTest(kSoundOff) {}
};

TEST_F(BonusTest, a_triggered_deal_runs_its_reveal_to_the_frame) {
    const std::uint64_t f = deal_triggered(kJacksDeal, 5);  // 8
    EXPECT_EQ(gs().nowbonus, 1);
    EXPECT_EQ(game.audio.plays("FirstSpin"), 0);
    EXPECT_EQ(game.runtime().count("ReelSpinner1"), 2);

    // Covers arrive from the outside inwards: columns 1 and 5, then 2 and 4, then 3, with columns
    // 180 apart in x.
    const std::vector<std::string> first = {"Left@48", "Right@768"};
    const std::vector<std::string> second = {"Left@48", "Right@768", "Left@228", "Right@588"};
    const std::vector<std::string> all = {"Left@48", "Right@768", "Left@228", "Right@588", "Center@408"};
    double saved_before = -1;
    for (std::uint64_t frame = f + 2; frame <= f + 380; ++frame) {
        // Read before the frame runs, so this is what was saved up to F+372. The start value of -1
        // would show that the sample was never taken.
        if (frame == f + 73 + 300) saved_before = game.saved("fakemoney", "totalbonusbetswon").value_or(0);
        game.frames(1);
        const std::uint64_t k = frame - f;
        const auto covers = drawn_covers();
        SCOPED_TRACE("F+" + std::to_string(k));
        const std::vector<std::string> none;
        // 8, 21 and 34 are also the frames at which a plain deal makes its first three column
        // stops. The covers lift at 373, which is the last stop at 73 plus 300 frames; F+20 still
        // shows two covers, F+21 shows four.
        const auto& expected = k < 8 ? none : k < 21 ? first : k < 34 ? second : k < 373 ? all : none;
        EXPECT_EQ(covers, expected);
        for (const auto& p : game.renderer.pictures) {
            if (p.name.starts_with("sBlocker_")) {
                EXPECT_EQ(p.y, 253);
            }
        }
        // Turns on with the centre cover and stays on after the covers have lifted.
        EXPECT_EQ(gs().bonusnowactive, k >= 34 ? 1 : 0);
        if (k >= 73)
            EXPECT_EQ(gs().stopped, 6);
        else
            EXPECT_LT(gs().stopped, 6);
        // The multiplier comes in halfway between the last stop and the lift: it reads 1 at F+222
        // and 8 at F+223.
        EXPECT_EQ(gs().multiplier, k >= 73 + 150 ? 8 : 1);
        // Both counters move at the lift, a frame ahead of the dealt-hand box. One round at 8 adds
        // 1 to the first and 8 to the second.
        EXPECT_EQ(gs().totalbonusbetswon, k >= 373 ? 1 : 0);
        EXPECT_EQ(gs().totalmultipliers, k >= 373 ? 8 : 0);
        EXPECT_EQ(game.runtime().exists("WinRed1"), k >= 374);
    }
    EXPECT_EQ(saved_before, 0);
    EXPECT_EQ(game.saved("fakemoney", "totalbonusbetswon"), 1);
    EXPECT_EQ(game.saved("fakemoney", "totalmultipliers"), 8);
    EXPECT_EQ(game.audio.plays("BonusLaunching"), 1);
    EXPECT_EQ(event_frame("BonusLaunching", true), f + 8);
    EXPECT_EQ(event_frame("FirstSpin", false), f + 374);  // the dealt-hand check
    EXPECT_EQ(event_frame("InitialDrawWin", true), f + 374);
    EXPECT_EQ(game.runtime().find("WinRed1")->frame, 9);  // the dealt hand's jacks, not a payline
    EXPECT_EQ(gs().ispicking, 1);
    EXPECT_EQ(gs().spin, 1);
}

TEST_F(BonusTest, the_multiplier_follows_the_draw_of_one_to_six) {
    // Indexed by the scripted draw, which counts from 0: draw 0 gives 10 and draw 5 gives 8. The
    // other tests script their multipliers with the same index.
    const double expected[] = {10, 2, 3, 4, 5, 8};
    for (int draw = 0; draw < 6; ++draw) {
        GlobalState g;
        testing_support::ScriptedRandom random;
        random.script(5, {draw});
        draw_multiplier(g, random);
        EXPECT_EQ(g.multiplier, expected[draw]) << "drawn " << draw + 1;
    }
}

// Touches during the reveal: holds refused until the covers lift (F+373), the Draw press until the
// dealt-hand check one frame later (F+374).
TEST(BonusReveal, holds_wait_for_the_covers_to_lift_and_the_draw_for_the_dealt_hand_check) {
    // The two limits lie one frame apart, so at F+373 a hold is taken and a Draw press is not. A
    // hold at F+373 comes before the box is made and the box stands; a hold at F+374 leaves no
    // box.
    const struct {
        const char* kind;
        int at;  // frames after the Deal press
        bool taken;
        bool box_kept;  // the dealt-hand box stands once the check has run
    } cases[] = {
        {"DealSpin", 73, false, true},   {"DealSpin", 223, false, true},  {"DealSpin", 373, false, true},
        {"DealSpin", 374, true, false},  {"AllCards8", 73, false, true},  {"AllCards8", 223, false, true},
        {"AllCards8", 372, false, true}, {"AllCards8", 373, true, true},  {"AllCards8", 374, true, false},
        {"AllCards13", 300, false, true}, {"AllCards3", 373, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at F+" + std::to_string(c.at));
        // A new game for each case keeps a hold or a Draw taken in one from reaching the next.
        testing_support::TestGame game("[prefs]\nfirstlaunch=1\ndenom=1\nmusic=1\n[fakemoney]\ncredit=200\n");
        game.open_table(1);
        game.frames(1);
        GlobalState& g = game.gs();
        testing_support::bet_the_bonus(game);
        testing_support::script_triggered_deal(game, kJacksDeal, 0);
        game.down_on("DealSpin");
        const std::uint64_t f = game.frame_number();
        game.up();
        // down_on runs a frame itself, so stopping one short makes the touch land exactly on F +
        // at.
        game.run_until([&] { return game.frame_number() == f + c.at - 1; });
        game.audio.clear();
        game.down_on(c.kind);
        const bool draw = c.kind == std::string("DealSpin");
        // The earliest case is at F+73, so stopped is already 6; only a Draw press that is taken
        // moves it on to 7.
        ASSERT_EQ(g.stopped, c.taken && draw ? 7 : 6);
        // Cells 3, 8 and 13 are the three rows of column 3, so the holds tried here all act on
        // that column. The 0 for a Draw press is not read.
        const int column = draw ? 0 : 3;
        if (draw) {
            EXPECT_EQ(g.spin, c.taken ? 2 : 1);
            EXPECT_EQ(game.audio.plays("MenuSelect"), c.taken ? 1 : 0);
        } else {
            // A hold copies the dealt card into the column's other two cells: with 27 in cell 3,
            // cells 8 and 13 go from 0 to 27.
            EXPECT_EQ(g.z[5 + column], c.taken ? g.z[column] : 0);
            EXPECT_EQ(g.z[10 + column], c.taken ? g.z[column] : 0);
            EXPECT_EQ(g.swiping_of(column), c.taken ? 1 : 0);
            EXPECT_EQ(game.audio.plays("PickedCard"), c.taken ? 1 : 0);
        }
        if (!c.taken) {
            EXPECT_TRUE(game.audio.cues_played().empty());
            EXPECT_EQ(g.spin, 1);
        }
        game.up();
        game.run_until([&] { return game.frame_number() >= f + 374; });
        EXPECT_EQ(game.runtime().exists("WinRed1"), c.box_kept);
    }
}

// The reveal looks like what it does: no hold prompt and a still Deal button until the Draw press
// is taken, then both at once.
TEST_F(BonusTest, while_the_reveal_runs_the_table_neither_prompts_nor_lights_the_draw_button) {
    const std::uint64_t f = deal_triggered(kJacksDeal, 4);
    run_to(f + 72);
    // Looked up once, so the button has to live through the whole reveal and change in place.
    const platform::Object& button = *game.runtime().find("DealSpin");
    for (std::uint64_t k = 73; k <= 376; ++k) {
        game.frames(1);
        SCOPED_TRACE("F+" + std::to_string(k));
        ASSERT_EQ(gs().stopped, 6);
        // stopped reads 6 from F+73 on, so it cannot tell a running reveal from an open draw. The
        // prompt and the button must wait for the dealt-hand check instead.
        const bool open = k >= 374;
        EXPECT_EQ(game.renderer.find_text("SELECT REELS TO HOLD THEN PRESS DRAW SPIN") != nullptr, open);
        EXPECT_EQ(button.picture, open ? "sDrawSpin" : "sDealSpin");
        EXPECT_EQ(button.anim_speed, open ? 1 : 0);
        if (!open) {
            EXPECT_EQ(button.frame, 1);
        }
        EXPECT_EQ(game.renderer.count_pictures("sDrawSpin"), open ? 1 : 0);
    }
}

TEST_F(BonusTest, a_finger_resting_on_a_cell_holds_its_column_as_the_covers_lift_and_keeps_the_box) {
    const std::uint64_t f = deal_triggered(kJacksDeal, 1);
    run_to(f + 360);
    // The touch lands at F+361 and is not lifted before the check, so the hold at F+373 has to
    // come from the resting finger and not from a new press.
    game.down_on("AllCards7");
    game.run_until([&] { return game.frame_number() == f + 372; });
    EXPECT_EQ(gs().swiping7, 0);  // no latch was set while refused
    EXPECT_EQ(gs().z[7], 0);
    game.frames(1);  // F+373: the covers lift
    EXPECT_FALSE(game.runtime().exists("Blocker_Center"));
    EXPECT_EQ(gs().z[7], gs().z[2]);
    EXPECT_EQ(gs().z[12], gs().z[2]);
    EXPECT_EQ(game.audio.plays("PickedCard"), 1);
    game.frames(1);  // F+374: the check, whose box the finger does not touch again
    EXPECT_TRUE(game.runtime().exists("WinRed1"));
    EXPECT_EQ(game.audio.plays("InitialDrawWin"), 1);
    game.up();
    game.frames(1);
    EXPECT_TRUE(game.runtime().exists("WinRed1"));
    EXPECT_EQ(gs().z[7], gs().z[2]);
    press("DealSpin");
    EXPECT_EQ(gs().spin, 2);
    EXPECT_FALSE(game.runtime().exists("WinRed1"));
}

TEST_F(BonusTest, the_whole_win_is_multiplied_counted_up_and_credited) {
    const std::uint64_t f = deal_triggered(kJacksDeal, 1);  // 2
    run_to(f + 374);
    // With all five columns held, each of the nine lines reads the dealt hand, which fixes the win
    // beforehand.
    for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));  // every column held
    // The stake went at the Deal press, so any later difference is the win alone.
    const double credit = gs().credit;
    press("DealSpin");
    const std::uint64_t evaluated = run_to_evaluation();
    // Nine lines of a pair of jacks at five coins: 45 coins, doubled.
    EXPECT_EQ(gs().tempwin, 90);
    EXPECT_EQ(gs().lineswon, 9);
    game.frames(1);
    // The full 90 coins of one cent reach the credit in the frame after evaluation, while the win
    // meter is only at 1.
    EXPECT_EQ(gs().credit, credit + 0.90);
    EXPECT_EQ(gs().win, 1);
    game.run_until([&] { return gs().ispicking == 0; });
    // The meter needs a frame for each coin: 1 at evaluated + 1 and 90 at evaluated + 90.
    EXPECT_EQ(game.frame_number(), evaluated + 90);
    EXPECT_EQ(gs().win, 90);
    EXPECT_EQ(game.audio.plays("WinningLongest"), 1);  // the band of the multiplied total
    EXPECT_EQ(game.audio.plays("PayoutDone"), 1);
    game.frames(1);
    bool meter_shows_it = false;
    for (const auto& t : game.renderer.texts)
        meter_shows_it |= t.text == "90" && t.x == layout::kWinBox.x + layout::kWinBox.w / 2.0f;
    EXPECT_TRUE(meter_shows_it);
}

// lastbonus stays 0 during the round and takes the multiplier at its end. Going through the menu
// to another variant drops the bonus bet but keeps both values; the next Deal press sets them to 0
// and 1.
TEST_F(BonusTest, lastbonus_holds_the_multiplier_after_the_round_and_through_a_visit_to_the_menu) {
    const std::uint64_t f = deal_triggered(losing_deal(), 2);  // 3
    run_to(f + 374);
    EXPECT_EQ(gs().lastbonus, 0);
    for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));  // the losing hand stays
    press("DealSpin");
    game.run_until([&] { return gs().ispicking == 0; });
    EXPECT_EQ(gs().lineswon, 0);  // no win: the multiplier still ends in lastbonus
    EXPECT_EQ(gs().lastbonus, 3);
    EXPECT_EQ(gs().nowbonus, 0);
    EXPECT_EQ(gs().bonusnowactive, 0);

    game.back();
    game.frames(1);
    ASSERT_EQ(game.runtime().screen(), "MainMenu");
    game.open_table(3);
    game.frames(1);
    EXPECT_EQ(gs().lastbonus, 3);
    EXPECT_EQ(gs().multiplier, 3);
    EXPECT_EQ(gs().bonusbet, 0);

    press("DealSpin");
    EXPECT_EQ(gs().lastbonus, 0);
    EXPECT_EQ(gs().multiplier, 1);
}

TEST_F(BonusTest, leaving_during_the_reveal_abandons_it_uncounted) {
    const std::uint64_t f = deal_triggered(losing_deal(), 0);  // 10
    // F+250 lies between the multiplier at F+223 and the counting at F+373, so the round is left
    // with its multiplier set but nothing counted.
    run_to(f + 250);
    ASSERT_EQ(gs().multiplier, 10);
    game.back();
    game.frames(1);
    game.open_table(1);
    // The reveal had 123 frames to go, so 400 would bring out any step of it that outlived the
    // table.
    game.frames(400);
    EXPECT_EQ(gs().nowbonus, 0);
    EXPECT_EQ(gs().bonusnowactive, 0);
    EXPECT_EQ(gs().lastbonus, 0);
    EXPECT_EQ(gs().totalbonusbetswon, 0);
    EXPECT_EQ(gs().totalmultipliers, 0);
    EXPECT_FALSE(game.runtime().exists("Blocker_Center"));
    EXPECT_FALSE(bonus_reveal_running(game.runtime()));

    // The next deal is a plain one that the player may draw at once.
    game.random.script_cards(losing_deal());
    press("DealSpin");
    EXPECT_EQ(gs().multiplier, 1);
    // A plain deal has no covers to wait for, so stopped at 6 is enough for the Draw press.
    game.run_until([&] { return gs().stopped == 6; });
    press("DealSpin");
    EXPECT_EQ(gs().spin, 2);
}

TEST_F(RoundTest, without_the_bonus_bet_no_deal_triggers) {
    gs().lines = 9;
    gs().bpl = 5;
    for (int round = 0; round < 3; ++round) {
        game.random.script(14, {0});  // a trigger, were the chance taken
        deal(losing_deal());
        EXPECT_EQ(gs().nowbonus, 0);
        EXPECT_FALSE(game.runtime().exists("Blocker_Left"));
        for (int c = 1; c <= 5; ++c) press("AllCards" + std::to_string(5 + c));
        press("DealSpin");
        game.run_until([&] { return gs().ispicking == 0; });
    }
    EXPECT_EQ(game.audio.plays("FirstSpin"), 3);
    EXPECT_EQ(game.audio.plays("BonusLaunching"), 0);
    EXPECT_EQ(gs().totalbonusbetspins, 0);
    EXPECT_EQ(gs().totalbonusbetswon, 0);
    // A plain round ends with its multiplier of 1 in lastbonus.
    EXPECT_EQ(gs().lastbonus, 1);
}

TEST_F(BonusSoundOffTest, a_triggered_deal_without_sound_plays_no_reel_cue_and_no_fanfare) {
    const std::uint64_t f = deal_triggered(kJacksDeal, 3);
    // Runs past F+374, so both the fanfare and the dealt-hand cue have had their turn to sound.
    run_to(f + 380);
    EXPECT_EQ(gs().multiplier, 4);
    EXPECT_EQ(gs().totalbonusbetswon, 1);
    EXPECT_TRUE(game.audio.cues_played().empty());
}

}  // namespace
}  // namespace payline
