#pragma once

#include <string>
#include <string_view>

#include "shared/card_code.h"

namespace payline {

// The one record through which every object of the game shares its state. Every number is a
// double, as the save file stores it; counts, flags and coins hold whole numbers, dollar figures
// whole cents.
struct GlobalState {
    // Settings, saved in [prefs].
    double denom = 0;  // cents per coin: 1, 2, 5, 10, 25, 50, 100
    double music = 0;  // 1 on, anything else off
    double theme = 0;
    double firstlaunch = 0;

    // Money and all-time statistics, saved in [fakemoney].
    double credit = 0;  // dollars
    double overall = 0;
    double wins = 0;
    double spins = 0;
    double royals = 0;
    double fourofakinds = 0;
    double gooseeggs = 0;
    double bestwin = 0;
    double totalbonusbetspins = 0;
    double totalbonusbetswon = 0;
    double totalmultipliers = 0;

    // Won minus staked per variant, in dollars, saved in [stats].
    double jacksorbetter = 0;
    double doubledoublebonus = 0;
    double tripledoublebonus = 0;

    // Menu and session figures, never saved.
    double avgspins = 0;
    double avgmultipliers = 0;
    double gooseeggspercent = 0;
    double sessionwagered = 0;
    double sessionmoney = 0;
    double sessionpercent = 0;

    // Variant, money and bet at the table.
    double pokertype = 0;  // 1 Jacks or Better, 2 Double Double Bonus, 3 Triple Double Bonus
    std::string pokergame;
    double denom2 = 0;  // dollars per coin
    double credits = 0;
    double showcredits = 0;
    double lines = 0;
    double bpl = 0;
    double bonusbet = 0;
    double bet = 0;
    double turbo = 0;

    // Round phase and dealing.
    double stopped = 0;
    double spin = 0;
    double ispicking = 0;
    double gameover = 0;
    double cardpicked = 0;
    double alreadypicked = 0;
    double same = 0;
    Board z;

    // Results of the evaluation and the win.
    double drawwin = 0;
    double drawwin1 = 0, drawwin2 = 0, drawwin3 = 0, drawwin4 = 0, drawwin5 = 0, drawwin6 = 0, drawwin7 = 0,
           drawwin8 = 0, drawwin9 = 0;
    double aces234 = 0, aces = 0, twos234 = 0, twos = 0;
    double tempwin = 0;
    double win = 0;
    double lineswon = 0;
    double newboxes = 0;
    double showboxes = 0;
    double showing1 = 0, showing2 = 0, showing3 = 0, showing4 = 0, showing5 = 0, showing6 = 0, showing7 = 0,
           showing8 = 0, showing9 = 0;

    // Bonus, adverts and hold input.
    double nowbonus = 0;
    double bonusnowactive = 0;
    double multiplier = 0;
    double lastbonus = 0;
    double adcount = 0;
    double adisready = 0;
    double swiping6 = 0, swiping7 = 0, swiping8 = 0, swiping9 = 0, swiping10 = 0;

    // The numbered families by number.
    double& drawwin_of(int line);  // drawwin1 .. drawwin9
    double drawwin_of(int line) const;
    double& showing_of(int line);  // showing1 .. showing9
    double showing_of(int line) const;
    double& swiping_of(int column);  // swiping6 .. swiping10 for columns 1 .. 5
    double swiping_of(int column) const;

    // Clears every line's category and showing flag and the four bonus-kind flags.
    void clear_line_results();

    // The won/loss figure of the variant being played, or null outside 1 to 3.
    double* variant_figure();

    // A numeric field by its name, for tools and tests; null for an unknown name.
    double* field(std::string_view name);
};

}  // namespace payline
