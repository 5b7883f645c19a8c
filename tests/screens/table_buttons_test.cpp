/*
 * Checks what a press on five of the table's buttons does in each of five phases of a round. The
 * parameterised suite drives the table into a phase, takes a snapshot of the state and the save
 * text, presses, and compares. The plain tests after it cover what a single press cannot show:
 * switching back and forth, play with the sound off, leaving in mid-round, cues during a count-up,
 * and the buttons' pictures. The audio recorder keeps adding to one list, so it is cleared before
 * a press whose cues are compared as a whole.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "round/table_rounds.h"
#include "screens/pictures.h"

namespace payline {
namespace {

// case_name indexes its phases array with these values, so both must keep the same order.
enum class Phase { between_rounds, deal, hold, count_up, overlay };

struct Case {
    const char* button;
    Phase phase;
    bool accepted;
};

// GoogleTest finds this by argument lookup, in the namespace of Case, and uses it to print a
// failing parameter in words instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.button << (c.accepted ? " accepted" : " refused"); }

// Turbo in the hold phase becomes "Turbo_hold". GoogleTest allows only letters, digits and
// underscores here and needs each name to be unique, so a pair may occur only once in all_cases.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    static const char* const phases[] = {"between_rounds", "deal", "hold", "count_up", "overlay"};
    return std::string(info.param.button) + "_" + phases[static_cast<int>(info.param.phase)];
}

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const char* button : {"HomeMenu", "SoundOnOff", "Turbo", "Paytable", "BlankCredit"}) {
        // These two buttons also work in the middle of a round; the other three work only between
        // rounds.
        const bool in_every_phase = std::string(button) == "HomeMenu" || std::string(button) == "SoundOnOff";
        // Of the 25 pairs 11 are accepted: all five buttons between rounds, and two buttons in
        // each of deal, hold and count_up. The overlay refuses every button.
        for (Phase p : {Phase::between_rounds, Phase::deal, Phase::hold, Phase::count_up, Phase::overlay})
            cases.push_back(
                {button, p, p == Phase::between_rounds || (in_every_phase && p != Phase::overlay)});
    }
    return cases;
}

class TableButtonPress : public TableTest, public ::testing::WithParamInterface<Case> {
protected:
    // Starts from the fixture's fresh table, which is already between rounds. It returns void
    // because the ASSERT macros need that.
    void go_to(Phase p) {
        switch (p) {
            case Phase::between_rounds: break;
            case Phase::deal:
                // The cards must be queued before the press, or the deal would draw from the
                // seeded engine.
                game.random.script_cards(losing_deal());
                press("DealSpin");
                game.frames(20);
                break;
            case Phase::hold: deal(losing_deal()); break;
            case Phase::count_up:
                play_to_evaluation(four_aces());
                game.frames(5);
                // Proves that the count has not finished, since a finished one would no longer
                // test this phase.
                ASSERT_LT(gs().win, gs().tempwin);
                break;
            case Phase::overlay:
                // Set before the round is lost, so that the advert overlay is up when the button
                // is pressed.
                gs().adisready = 1;
                lose_round();
                ASSERT_TRUE(exists("AdTransparent"));
                break;
        }
    }
};

using Event = testing_support::RecordingAudio::Event;
// Keeps the order of the events and drops their frame numbers, so one comparison covers which cues
// were stopped or played and in what sequence.
std::vector<std::string> described(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const Event& e : events) out.push_back((e.play ? "play " : "stop ") + e.cue);
    return out;
}

TEST_P(TableButtonPress, is_accepted_or_refused_by_the_phase) {
    const Case& c = GetParam();
    go_to(c.phase);
    // A copy, not a reference, so the press cannot change the values compared against.
    const GlobalState before = gs();
    const std::string save_before = game.save_text();
    game.audio.clear();
    game.down_on(c.button);
    // Taken before the release, so that nothing played by up() or later gets into the list.
    const std::vector<std::string> cues = described(game.audio.events);
    game.up();
    const std::string button = c.button;

    if (!c.accepted) {
        EXPECT_TRUE(cues.empty());
        EXPECT_EQ(game.runtime().screen(), "GameRoom");
        EXPECT_EQ(gs().music, before.music);
        EXPECT_EQ(gs().turbo, before.turbo);
        EXPECT_EQ(gs().showcredits, before.showcredits);
        EXPECT_FALSE(exists("JOBPayouts"));
        // Comparing the whole save text catches a write to any key, not just those of the five
        // buttons.
        EXPECT_EQ(game.save_text(), save_before);
        return;
    }
    if (button == "HomeMenu") {
        // The four stops are expected in every accepted phase, even between rounds with no win
        // counting up, and they come before the click.
        EXPECT_EQ(cues,
                  (std::vector<std::string>{"stop WinningLittle", "stop WinningLongSong", "stop FirstSpin",
                                            "stop WinningMedium", "play MenuSelect"}));
        EXPECT_EQ(game.runtime().screen(), "MainMenu");
        EXPECT_EQ(gs().credit, before.credit);  // a stake taken stays taken, a win credited stays
    } else if (button == "SoundOnOff") {
        EXPECT_TRUE(cues.empty());  // turning the sound off is silent
        EXPECT_EQ(gs().music, 2);
        EXPECT_EQ(game.saved("prefs", "music"), 2);
    } else {
        EXPECT_EQ(cues, (std::vector<std::string>{"play MenuSelect"}));
        if (button == "Turbo") {
            EXPECT_EQ(gs().turbo, 1);
        } else if (button == "Paytable") {
            EXPECT_TRUE(exists("JOBPayouts"));
        } else {
            EXPECT_EQ(gs().showcredits, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByPhase, TableButtonPress, ::testing::ValuesIn(all_cases()), case_name);

// Adds nothing to TableTest; it only gives the tests below a suite name of their own.
class TableButtons : public TableTest {};

TEST_F(TableButtons, the_sound_switch_saves_each_press_and_clicks_only_when_turning_the_sound_on) {
    game.audio.clear();
    game.tap("SoundOnOff");
    EXPECT_EQ(gs().music, 2);
    EXPECT_TRUE(game.audio.events.empty());
    // The whole text is compared, so the press has to store music=2 and leave the other keys
    // alone.
    EXPECT_EQ(game.save_text(),
              "[prefs]\nfirstlaunch=1\ndenom=1\nmusic=2\ntheme=1\n\n[fakemoney]\ncredit=200\n");
    game.audio.clear();
    for (double off : {2.0, 0.0, 7.0}) {  // any value but 1 counts as off
        gs().music = off;
        game.tap("SoundOnOff");
        EXPECT_EQ(game.audio.cues_played(), std::vector<std::string>{"MenuSelect"}) << off;
        EXPECT_EQ(gs().music, 1);
        EXPECT_EQ(game.saved("prefs", "music"), 1);
        game.audio.clear();
    }
    // The button's picture is read after a further frame: 0 with the sound on, 1 with it off.
    game.frames(1);
    EXPECT_EQ(game.runtime().find("SoundOnOff")->frame, 0);
    game.tap("SoundOnOff");
    game.frames(1);
    EXPECT_EQ(game.runtime().find("SoundOnOff")->frame, 1);
}

TEST(TableButtonsSoundOff, every_accepted_press_but_the_sound_switch_is_silent) {
    const struct {
        const char* button;
        bool in_the_hold_phase;
    } cases[] = {{"HomeMenu", false}, {"HomeMenu", true}, {"Turbo", false}, {"Paytable", false},
                 {"BlankCredit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.in_the_hold_phase ? " in the hold phase" : ""));
        // Each case gets a game of its own, loaded with music=2, so the sound is off from the
        // start and no earlier press carries over.
        testing_support::TestGame game("[prefs]\nfirstlaunch=1\ndenom=1\nmusic=2\n[fakemoney]\ncredit=200\n");
        game.open_table(1);
        game.frames(1);
        GlobalState& g = game.gs();
        if (c.in_the_hold_phase) {
            game.random.script_cards(losing_deal());
            game.tap("DealSpin");
            // A stopped value of 6 marks the hold phase; g is a reference, so the condition sees
            // each change.
            game.run_until([&] { return g.stopped == 6; });
        }
        game.audio.clear();
        game.tap(c.button);
        game.frames(1);
        EXPECT_TRUE(game.audio.cues_played().empty());
        const std::string button = c.button;
        // Taken, not refused.
        if (button == "HomeMenu") {
            EXPECT_EQ(game.runtime().screen(), "MainMenu");
        } else if (button == "Turbo") {
            EXPECT_EQ(g.turbo, 1);
        } else if (button == "Paytable") {
            EXPECT_TRUE(game.runtime().exists("JOBPayouts"));
        } else {
            EXPECT_EQ(g.showcredits, 0);
        }
    }
}

TEST_F(TableButtons, leaving_in_the_hold_phase_keeps_the_stake) {
    deal(losing_deal());
    game.tap("HomeMenu");
    EXPECT_EQ(game.runtime().screen(), "MainMenu");
    // One coin of 0.01 was staked from 200, and leaving neither returns it nor takes another.
    EXPECT_EQ(gs().credit, 199.99);
    EXPECT_EQ(game.saved("fakemoney", "credit"), 199.99);
    game.open_table(1);
    game.frames(1);
    EXPECT_EQ(gs().credit, 199.99);
    // Coming back opens a fresh table; the abandoned round is not taken up again.
    EXPECT_EQ(gs().ispicking, 0);
    EXPECT_EQ(gs().stopped, 0);
}

TEST_F(TableButtons, short_and_long_count_up_cues_play_on_over_the_menu) {
    // Neither cue is among the four that HomeMenu stops, which is why they are still heard on the
    // menu.
    for (const auto& [tempwin, cue] : {std::pair{10.0, "WinningLeast"}, std::pair{100.0, "WinningLongest"}}) {
        SCOPED_TRACE(cue);
        // Sets up the end of a round by hand; the timer on DealSpin then starts the count-up
        // without a deal.
        gs().ispicking = 1;
        gs().spin = 2;
        gs().stopped = 12;
        gs().tempwin = tempwin;
        gs().win = 0;
        game.runtime().find("DealSpin")->set_timer(10, 1);
        game.frames(3);
        ASSERT_TRUE(game.audio.playing(cue));
        game.tap("HomeMenu");
        EXPECT_EQ(game.runtime().screen(), "MainMenu");
        EXPECT_TRUE(game.audio.playing(cue));
        EXPECT_EQ(game.audio.stops(cue), 0);
        game.frames(600);
        game.open_table(1);
        game.frames(1);
    }
}

TEST_F(TableButtons, the_sound_switch_during_a_count_up_leaves_the_cue_and_restarts_it_when_on) {
    // At ten frames the cue ends by itself within the 20 frames run below, so silence there shows
    // that it was not started again.
    game.audio.set_length("WinningLongest", 10);
    gs().ispicking = 1;
    gs().spin = 2;
    gs().stopped = 12;
    gs().tempwin = 200;
    gs().win = 0;
    game.runtime().find("DealSpin")->set_timer(10, 1);
    game.frames(3);
    game.tap("SoundOnOff");  // off
    EXPECT_EQ(game.audio.stops("WinningLongest"), 0);
    EXPECT_TRUE(game.audio.playing("WinningLongest"));
    game.frames(20);
    const int plays = game.audio.plays("WinningLongest");
    EXPECT_FALSE(game.audio.playing("WinningLongest"));
    game.frames(20);
    EXPECT_EQ(game.audio.plays("WinningLongest"), plays);  // nothing starts while off

    game.down_on("SoundOnOff");  // on: the click now, the cue again at the count's next step
    EXPECT_EQ(game.audio.cues_played().back(), "MenuSelect");
    EXPECT_EQ(game.audio.plays("WinningLongest"), plays);
    game.up();
    EXPECT_EQ(game.audio.plays("WinningLongest"), plays + 1);
    // The restart only means something while the count is still running, hence a win as large as
    // 200.
    EXPECT_LT(gs().win, gs().tempwin);
}

TEST_F(TableButtons, the_credit_meter_switches_between_coins_and_dollars_between_rounds) {
    const platform::Object& area = *game.runtime().find("BlankCredit");
    EXPECT_EQ(area.bounds(), (platform::Rect{20, 500, 200, 50}));
    EXPECT_EQ(game.renderer.count_pictures(""), 0);
    // The meter spans x 20 to 219 and y 500 to 549, so this tap and the one at 210, 545 lie near
    // opposite corners.
    game.tap_at(30, 510);  // any point of the meter
    game.frames(1);
    EXPECT_NE(game.renderer.find_text("$200"), nullptr);
    game.tap_at(210, 545);
    game.frames(1);
    // The same credit in coins: 200 dollars at 0.01 a coin is 20000.
    EXPECT_NE(game.renderer.find_text("20000"), nullptr);
}

TEST_F(TableButtons, paytable_and_turbo_show_their_state_in_two_different_frames) {
    game.frames(1);
    EXPECT_EQ(game.runtime().find("Paytable")->frame, 0);
    EXPECT_EQ(game.runtime().find("Turbo")->frame, 0);
    game.tap("Turbo");
    game.frames(1);
    EXPECT_EQ(game.runtime().find("Turbo")->frame, 1);
    deal(losing_deal());
    EXPECT_EQ(game.runtime().find("Paytable")->frame, 1);  // dimmed during a round
    EXPECT_EQ(game.runtime().find("Turbo")->frame, 1);     // not dimmed: it shows its state only

    platform::PictureCatalog catalog;
    add_pictures(catalog);
    for (const char* name : {"sTurbo", "sPaytable", "sSoundOnOff"}) {
        const platform::PictureDef* def = catalog.find(name);
        ASSERT_NE(def, nullptr) << name;
        ASSERT_EQ(def->frames, 2) << name;
        // One recorder for each frame, so the two pictures can be compared side by side.
        testing_support::RecordingRenderer looks[2];
        for (int f = 0; f < 2; ++f) def->paint(looks[f], f);
        // A different number of rectangles settles it at once. The loop runs only when the counts
        // are equal, so the index is valid in both lists.
        bool differ = looks[0].rects.size() != looks[1].rects.size();
        for (std::size_t i = 0; !differ && i < looks[0].rects.size(); ++i)
            differ = !(looks[0].rects[i].colour == looks[1].rects[i].colour);
        EXPECT_TRUE(differ) << name;
    }
}

}  // namespace
}  // namespace payline
