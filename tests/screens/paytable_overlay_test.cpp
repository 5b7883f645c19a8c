#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "round/pay_table.h"
#include "round/table_rounds.h"
#include "screens/pictures.h"
#include "shared/number_text.h"

namespace payline {
namespace {

class PaytableOverlay : public TableTest {
protected:
    platform::Object* overlay() { return game.runtime().find("JOBPayouts"); }
    // Presses Paytable and runs until the overlay has parked.
    void raise_and_park() {
        game.tap("Paytable");
        game.run_until([&] { return overlay()->y == 0; }, 20);
    }
    void close() { game.tap_at(480, 40); }
};

TEST_F(PaytableOverlay, rises_sixty_pixels_a_frame_and_parks_after_its_eleventh_move) {
    game.down_on("Paytable");
    platform::Object* o = overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->speed, 60);
    EXPECT_EQ(o->direction, 90);
    EXPECT_EQ(o->frame, 0);
    game.up();
    std::vector<double> ys = {590, o->y};  // after the frame of the press: its first move from 650
    std::vector<bool> frozen = {false, controller().frozen()};
    for (int i = 0; i < 10; ++i) {
        game.frames(1);
        ys.push_back(o->y);
        frozen.push_back(controller().frozen());
    }
    EXPECT_EQ(ys, (std::vector<double>{590, 530, 470, 410, 350, 290, 230, 170, 110, 50, -10, 0}));
    EXPECT_EQ(frozen, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false,
                                         false, true}));
    EXPECT_EQ(o->x, 0);
    EXPECT_EQ(o->speed, 0);
    EXPECT_TRUE(game.runtime().find("DealSpin")->frozen());

    // Parked, only the overlay is drawn and nothing else acts; it never freezes twice.
    game.frames(30);
    EXPECT_EQ(o->y, 0);
    ASSERT_EQ(game.renderer.pictures.size(), 1u);
    EXPECT_EQ(game.renderer.pictures[0].name, "sJOBPayouts");
    EXPECT_TRUE(game.renderer.texts.empty());

    // A tap where the Deal button stands closes the overlay and does not also deal.
    game.tap("DealSpin");
    EXPECT_FALSE(exists("JOBPayouts"));
    EXPECT_FALSE(controller().frozen());
    EXPECT_EQ(gs().ispicking, 0);
}

TEST_F(PaytableOverlay, shows_the_coins_per_line_of_its_creation) {
    const struct {
        double bpl, bonusbet;
        double frame;
    } cases[] = {{1, 0, 0}, {2, 0, 1}, {4, 0, 3}, {5, 0, 4}, {5, 1, 4}};
    for (const auto& c : cases) {
        gs().bpl = c.bpl;
        gs().bonusbet = c.bonusbet;
        game.tap("Paytable");
        EXPECT_EQ(overlay()->frame, c.frame) << c.bpl;
        gs().bpl = 1;  // a bet change during the rise does not reach it
        gs().bonusbet = 0;
        game.run_until([&] { return overlay()->y == 0; }, 20);
        EXPECT_EQ(overlay()->frame, c.frame) << c.bpl;
        close();
        ASSERT_FALSE(exists("JOBPayouts"));
    }
}

TEST_F(PaytableOverlay, a_second_overlay_waits_frozen_under_the_first_and_rises_on_when_it_closes) {
    game.tap("Paytable");
    // The rising picture already covers the button when the finger comes down again, and would
    // take that press too; so the second press is handed to the button as the frame loop would.
    game.runtime().find("Paytable")->on_press();
    game.frames(2);
    std::vector<platform::Object*> overlays = game.runtime().find_all("JOBPayouts");
    ASSERT_EQ(overlays.size(), 2u);
    platform::Object& first = *overlays[0];
    platform::Object& second = *overlays[1];
    game.run_until([&] { return first.y == 0; }, 20);
    EXPECT_TRUE(second.frozen());
    const double waiting_at = second.y;
    EXPECT_EQ(waiting_at, 110);
    game.frames(20);
    EXPECT_EQ(second.y, waiting_at);
    EXPECT_EQ(game.renderer.count_pictures("sJOBPayouts"), 1);  // the second is not drawn

    game.down(480, 40);  // closes the first; the second, woken by this touch, does not take it
    EXPECT_EQ(game.runtime().count("JOBPayouts"), 1);
    EXPECT_FALSE(second.frozen());
    EXPECT_EQ(second.y, 50);
    game.up();
    EXPECT_EQ(second.y, -10);
    EXPECT_FALSE(controller().frozen());
    game.frames(1);
    EXPECT_EQ(second.y, 0);
    EXPECT_TRUE(controller().frozen());
    close();
    EXPECT_FALSE(exists("JOBPayouts"));
    EXPECT_FALSE(controller().frozen());
}

TEST_F(PaytableOverlay, a_frozen_winning_line_show_goes_on_with_the_same_time_left) {
    gs().lines = 2;  // two winning lines, so the show moves on
    game.frames(1);
    win_round();
    platform::Object& deal_spin = *game.runtime().find("DealSpin");
    game.frames(50);
    raise_and_park();
    const int left = deal_spin.timer_left(11);
    ASSERT_GT(left, 1);
    const double showing = gs().showboxes;
    game.frames(400);
    EXPECT_EQ(deal_spin.timer_left(11), left);
    EXPECT_EQ(gs().showboxes, showing);
    close();
    EXPECT_EQ(deal_spin.timer_left(11), left - 1);  // counted in the frame after the closing press
}

TEST_F(PaytableOverlay, a_deal_during_the_rise_stops_where_it_stands_when_the_overlay_parks) {
    game.tap("Paytable");
    // No finger reaches the Deal button past the rising picture between two presses, so the press
    // is handed to it as the frame loop would.
    game.random.script_cards(losing_deal());
    game.runtime().find("DealSpin")->on_press();
    EXPECT_EQ(gs().ispicking, 1);
    game.run_until([&] { return overlay()->y == 0; }, 20);
    const double stopped = gs().stopped;
    const double cardpicked = gs().cardpicked;
    game.frames(300);
    EXPECT_EQ(gs().stopped, stopped);
    EXPECT_EQ(gs().cardpicked, cardpicked);
    EXPECT_LT(stopped, 6);
    close();
    game.run_until([&] { return gs().stopped == 6; });
    EXPECT_EQ(gs().stopped, 6);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(gs().z[c], losing_deal()[static_cast<std::size_t>(c - 1)]);
}

TEST_F(PaytableOverlay, the_back_key_is_frozen_while_parked_and_leaves_during_the_rise) {
    raise_and_park();
    game.back();
    game.frames(1);
    EXPECT_EQ(game.runtime().screen(), "GameRoom");
    close();

    game.tap("Paytable");
    game.back();
    game.frames(1);
    EXPECT_EQ(game.runtime().screen(), "MainMenu");
    EXPECT_FALSE(exists("JOBPayouts"));
}

// Every frame of every pay table, painted through a recording canvas: each row prints the pays
// of the pay-table data for one to five coins, and the chosen count stands out.
TEST(PaytablePictures, print_the_pays_of_the_pay_table_for_every_coin_count) {
    platform::PictureCatalog catalog;
    add_pictures(catalog);
    const char* pictures[] = {"sJOBPayouts", "sDDBPPayouts", "sTDBPPayouts"};
    for (int pokertype = 1; pokertype <= 3; ++pokertype) {
        const platform::PictureDef* def = catalog.find(pictures[pokertype - 1]);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->frames, 5);
        EXPECT_EQ(def->width, 960);
        EXPECT_EQ(def->height, 640);
        const std::vector<PaidHand> hands = paid_hands(pokertype);
        for (int frame = 0; frame < 5; ++frame) {
            SCOPED_TRACE(std::string(pictures[pokertype - 1]) + " frame " + std::to_string(frame));
            testing_support::RecordingRenderer canvas;
            def->paint(canvas, frame);
            std::vector<const testing_support::DrawnText*> names;
            for (const auto& t : canvas.texts)
                if (t.font == "fPayHand" && t.align == platform::Align::left) names.push_back(&t);
            ASSERT_EQ(names.size(), hands.size());
            for (std::size_t row = 0; row < hands.size(); ++row) {
                std::vector<const testing_support::DrawnText*> pays;
                for (const auto& t : canvas.texts)
                    if (t.align == platform::Align::center && std::abs(t.y - names[row]->y) < 6 &&
                        (t.font == "fPayHand" || t.font == "fPayChosen") && t.colour.a == 255 &&
                        t.x > 400)  // a raised pay's drop is translucent
                        pays.push_back(&t);
                std::sort(pays.begin(), pays.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
                ASSERT_EQ(pays.size(), 5u) << names[row]->text;
                for (int coins = 1; coins <= 5; ++coins) {
                    const auto* t = pays[static_cast<std::size_t>(coins - 1)];
                    EXPECT_EQ(t->text,
                              number_text(line_pay(pokertype, hands[row].category, hands[row].kind, coins)))
                        << names[row]->text << " at " << coins;
                    EXPECT_EQ(t->font == "fPayChosen", coins == frame + 1) << names[row]->text;
                }
            }
        }
    }
    // The table is the game's: a royal flush at five coins pays the flat 4000, four aces with a
    // low kicker 800 a coin only in Triple Double Bonus, and Jacks or Better pays no quad apart.
    EXPECT_EQ(line_pay(1, kRoyalFlush, BonusQuadKind::none, 5), 4000);
    EXPECT_EQ(line_pay(3, kFourOfAKind, BonusQuadKind::aces234, 1), 800);
    EXPECT_EQ(paid_hands(1).size(), 9u);
    EXPECT_EQ(paid_hands(2).size(), 13u);
}

}  // namespace
}  // namespace payline
