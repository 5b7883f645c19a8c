// The pay tables that rise over the table, one picture per variant with a frame per coin count.
// Every amount is read from the pay-table data, so a picture cannot disagree with what is paid.

#include <algorithm>
#include <cmath>
#include <string>

#include "round/pay_table.h"
#include "screens/paint.h"
#include "screens/paytable_overlay.h"
#include "screens/picture_sets.h"
#include "shared/layout.h"
#include "shared/number_text.h"
#include "shared/poker_variant.h"

namespace payline {

using namespace paint;

namespace {
constexpr Font kPayTitleFont{"fPayTitle", 26};
constexpr Font kHeadFont{"fPayHead", 13};
constexpr Font kHandFont{"fPayHand", 17};
constexpr Font kChosenFont{"fPayChosen", 20};
constexpr Font kNoteFont{"fPayNote", 12};

// The panel the rows stand on, and where each column's figures are centred.
constexpr double kPanelX = 36, kPanelY = 82, kPanelW = kScreenW - 72;
constexpr double kHandX = 66;
// The step equals the width of the lit band, 88, so neighbouring columns touch: column 5 is
// centred on 506 + 4 * 88 = 858 and its band spans 814 to 902.
constexpr double kCoinX0 = 506, kCoinStep = 88;
constexpr double kHeadY = 104;
constexpr double kRowsTop = 126, kRowsBottom = 548;

constexpr Color kHandColour = rgb(255, 246, 220);
constexpr Color kDimAmount = rgb(150, 162, 196);
constexpr Color kChosenAmount = rgb(255, 226, 110);

double coin_x(int coins) { return kCoinX0 + kCoinStep * (coins - 1); }

// Letters starting at x, centred on cy by their capitals as caption() centres them.
void caption_left(Canvas& canvas, const Font& font, double x, double cy, std::string_view s, Color colour) {
    // Rounded to a whole pixel: size 17 centred on 148 gives 148 - 9.605 = 138.395, so 138.
    canvas.text(font.name, static_cast<float>(x), static_cast<float>(std::round(cy - 0.565 * font.size)), s,
                colour, Align::left);
}

std::string paid_hand_name(int pokertype, const PaidHand& hand) {
    // The bonus kind is tested first because it is the narrower of the two: a bonus hand gets its
    // own name, and only `none` goes on to the category.
    switch (hand.kind) {
        case BonusQuadKind::aces234: return "FOUR ACES WITH 2, 3 OR 4";
        case BonusQuadKind::aces: return "FOUR ACES";
        case BonusQuadKind::twos234: return "FOUR 2S, 3S OR 4S WITH A, 2, 3 OR 4";
        case BonusQuadKind::twos: return "FOUR 2S, 3S OR 4S";
        case BonusQuadKind::none: break;
    }
    switch (hand.category) {
        case kRoyalFlush: return "ROYAL FLUSH";
        case kStraightFlush: return "STRAIGHT FLUSH";
        // In variants 2 and 3 the bonus kinds above name the aces and the 2s to 4s, so what is
        // left of this category is 5s to kings.
        case kFourOfAKind: return pokertype == 1 ? "FOUR OF A KIND" : "FOUR 5S THRU KINGS";
        case kFullHouse: return "FULL HOUSE";
        case kFlush: return "FLUSH";
        case kStraight: return "STRAIGHT";
        case kThreeOfAKind: return "THREE OF A KIND";
        case kTwoPair: return "TWO PAIR";
        case kJacksOrBetter: return "JACKS OR BETTER";
        case kNoWin: break;
    }
    return "";
}

void paint_pay_table(Canvas& canvas, int pokertype, int frame) {
    // The frame number carries the bet: frame 0 lights the 1-coin column and frame 4 the 5-coin
    // one, undoing the bpl - 1 of PaytableOverlay::on_create.
    const int chosen = frame + 1;
    paint_felt(canvas, rgb(22, 30, 78), rgb(12, 18, 52), rgb(5, 8, 26));
    paint_light(canvas, kScreenW / 2.0, 300);

    paint_plaque(canvas, 180, 12, 600, 56, 18, rgb(124, 18, 34), rgb(54, 4, 12));
    raised_caption(canvas, kPayTitleFont, kScreenW / 2.0, 40, variant_title(pokertype), kGoldLight,
                   rgb(0, 0, 0, 170));

    const std::vector<PaidHand> hands = paid_hands(pokertype);
    const double rows = static_cast<double>(hands.size());
    // Up to nine rows keep the full 44 pixels. Ten would need 440 of the 422 available, so they
    // shrink to 42.2 each and the last still ends at 548.
    const double row_h = std::min(44.0, (kRowsBottom - kRowsTop) / rows);
    // Measured from the panel's top to 12 pixels under the last row: nine rows end at 126 + 396 =
    // 522, so the panel reaches 534 and is 452 high.
    const double panel_h = kRowsTop + row_h * rows + 12 - kPanelY;
    fill(canvas, rounded(kPanelX, kPanelY, kPanelW, panel_h, 16), rgb(0, 0, 0, 120));
    fill(canvas, ring(kPanelX, kPanelY, kPanelW, panel_h, 16, 2), gold_gradient(kPanelY, kPanelY + panel_h));

    // The column of the coins being bet is lit from the heading to the last row.
    const double cx = coin_x(chosen);
    const double lit_top = kHeadY - 14, lit_bottom = kRowsTop + row_h * rows + 4;
    // Painted after the panel and before the headings and amounts, so that the text lies on top of
    // the band.
    fill(canvas, rounded(cx - 44, lit_top, 88, lit_bottom - lit_top, 10),
         gradient(lit_top, lit_bottom, {rgb(150, 24, 40), rgb(92, 10, 24)}));
    fill(canvas, ring(cx - 44, lit_top, 88, lit_bottom - lit_top, 10, 2), kGold);

    // Left-aligned, so caption() does not serve and the height is set here: 0.565 * 13 rounds to
    // 7, which keeps it level with the coin headings.
    canvas.text(kHeadFont.name, static_cast<float>(kHandX), static_cast<float>(kHeadY - 7), "WINNING HAND",
                kGold, Align::left);
    for (int coins = 1; coins <= 5; ++coins) {
        const std::string head = coins == 1 ? "1 COIN" : std::to_string(coins) + " COINS";
        caption(canvas, kHeadFont, coin_x(coins), kHeadY, head, coins == chosen ? kWhite : kGold);
    }

    for (std::size_t i = 0; i < hands.size(); ++i) {
        const double top = kRowsTop + row_h * static_cast<double>(i), mid = top + row_h / 2;
        if (i % 2 == 0)
            fill(canvas, rounded(kPanelX + 8, top, kPanelW - 16, row_h, 6), rgb(255, 255, 255, 14));
        caption_left(canvas, kHandFont, kHandX, mid, paid_hand_name(pokertype, hands[i]), kHandColour);
        for (int coins = 1; coins <= 5; ++coins) {
            // The row's bonus kind is passed along with its category, so a bonus four of a kind
            // shows its own amount rather than that of the plain hand.
            const std::string pay = number_text(line_pay(pokertype, hands[i].category, hands[i].kind, coins));
            if (coins == chosen)
                raised_caption(canvas, kChosenFont, coin_x(coins), mid, pay, kChosenAmount, rgb(0, 0, 0, 200),
                               1);
            else
                caption(canvas, kHandFont, coin_x(coins), mid, pay, kDimAmount);
        }
    }

    caption(canvas, kNoteFont, kScreenW / 2.0, 580,
            "PAYS ARE COINS PER WINNING LINE. BONUS BET AT 5 COINS: A CHANCE AT A 2X TO 10X MULTIPLIER",
            kGold);
    caption(canvas, kHeadFont, kScreenW / 2.0, 608, "TOUCH ANYWHERE TO RETURN TO THE GAME", kWhite);
}

}  // namespace

void add_paytable_pictures(platform::PictureCatalog& catalog) {
    for (const Font& f : {kPayTitleFont, kHeadFont, kHandFont, kChosenFont, kNoteFont}) add_font(catalog, f);
    // Stays within 1 to 3, outside which paytable_picture returns null. Each picture has five
    // frames, for 1 to 5 coins, and pokertype is captured by value so that each painter keeps its
    // own variant once the loop has moved on.
    for (int pokertype = 1; pokertype <= 3; ++pokertype)
        add(catalog, paytable_picture(pokertype), kScreenW, kScreenH, 5,
            [pokertype](Canvas& c, int frame) { paint_pay_table(c, pokertype, frame); });
}

}  // namespace payline
