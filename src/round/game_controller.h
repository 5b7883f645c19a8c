#pragma once

#include "shared/game.h"

namespace payline {

// The table's controller: the table start, the table texts, the back key and the release of the
// hold latches; its timers 2 to 5 run the advert schedule (advert_schedule.cpp).
class GameController final : public Actor {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_back() override;
    void on_release() override;
    void on_draw(platform::Renderer& renderer) override;

private:
    void count_for_advert();      // timer 2
    void open_session_overlay();  // timer 3
    void show_advert();           // timer 4
    void end_advert_round();      // timer 5
};

// Dollars per coin for a denomination in cents; 0 for a value that is none of the seven.
double dollars_per_coin(double cents);
// The coin count of `credit`, rounded to the nearest coin.
double coins_of(double credit, double denom2);
// The table's denomination label: "$1" for 100 cents, else the cents and a cent sign.
std::string denomination_label(double cents);
// Leaving the table stops the long cues and nothing else.
void stop_table_cues(platform::Audio& audio);

}  // namespace payline
