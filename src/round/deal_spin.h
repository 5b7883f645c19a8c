#pragma once

#include <string>

#include "shared/game.h"

namespace payline {

// The Deal/Draw button and, through its timers, the controller of every round:
//   0-3  the deal (deal.cpp)           4    the end of a bonus reveal (bonus_reveal.cpp)
//   5-7  the draw and redraw (draw.cpp)
//   8-10 evaluation, crediting, count-up (payout.cpp)
//   11   the winning-line show (win_line_show.cpp)
class DealSpin final : public Actor {
public:
    void on_create() override;
    void on_press() override;
    void on_step() override;
    void on_timer(int n) override;
    // A win that has been valued is owed: leaving the table or quitting before the crediting
    // frame credits it now.
    void on_screen_end() override;

    // The bonus reveal of this round is running (see bonus_reveal_running), and its covers are
    // still up (see bonus_covers_up).
    bool revealing() const { return revealing_; }
    bool covers_up() const { return covers_up_; }

private:
    void deal_press();
    void start_deal();        // timer 0
    void deal_card();         // timer 1
    void middle_stop();       // timer 2
    void check_dealt_hand();  // timer 3

    // At each middle stop of a triggered deal: the covers, and at the sixth stop the start of the
    // reveal, which then takes the place of the dealt-hand check; true in that case.
    bool bonus_stop();
    void end_reveal();  // timer 4

    void draw_press();
    void start_draw();   // timer 5
    void redraw_card();  // timer 6
    void column_stop();  // timer 7

    void evaluate();    // timer 8
    void credit_win();  // timer 9
    void count_up();    // timer 10

    void show_next_line();  // timer 11

    platform::Object& cell(int card_cell) const;  // AllCards1 .. AllCards15
    // A reel image moving straight down.
    void create_falling(const std::string& kind, double x, double y, double speed) const;

    bool revealing_ = false;
    bool covers_up_ = false;
};

// Ends a round: the buttons work again, the winning-line show runs on.
void RoundEnd(GlobalState& g);

// Values the dealt hand, Board cells 1 to 5, into `drawwin`, with the bonus kinds off.
void InitialWin(GlobalState& g);

}  // namespace payline
