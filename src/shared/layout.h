#pragma once

// Where things stand on the two 960x640 screens. Pictures and objects share these numbers, so a
// label painted into a background and the figure drawn over it never drift apart.
namespace payline::layout {

inline constexpr int kScreenWidth = 960;
inline constexpr int kScreenHeight = 640;
inline constexpr int kCentreX = 480;

// ---- Menu ----
inline constexpr int kVariantButtonWidth = 600;
inline constexpr int kVariantButtonHeight = 60;
inline constexpr int kVariantButtonX = 180;                 // top-left
inline constexpr int kVariantButtonY[3] = {110, 180, 250};  // JOB, DDBP, TDBP

inline constexpr int kDenomButtonSize = 84;
inline constexpr int kDenomButtonY = 335;                                     // top
inline constexpr int kDenomButtonX[7] = {138, 238, 338, 438, 538, 638, 738};  // left, 1c .. $1

inline constexpr int kStatsLineY[6] = {450, 474, 498, 546, 570, 594};  // tops, font fText

// While the save file is not being written, a line says so: font fText, centred.
inline constexpr int kSaveProblemMenuY = 4;  // above the title, font fNotice

// ---- Table ----
// Card cells are 144x114 with their origin at the top-left; columns centred on x 120, 300, 480,
// 660, 840 and rows on y 185 (top), 310 (middle), 435 (bottom).
inline constexpr int kCellWidth = 144;
inline constexpr int kCellHeight = 114;
inline constexpr int kColumnLeft[5] = {48, 228, 408, 588, 768};
inline constexpr int kRowTop[3] = {128, 253, 378};  // top, middle, bottom
// The grid: reel images are clipped to it.
inline constexpr int kGridTop = 128;
inline constexpr int kGridBottom = 492;

inline constexpr int kTitleY = 10;       // pokergame, font fTitle, centred
inline constexpr int kDenomLabelX = 66;  // centre of the denomination badge
inline constexpr int kDenomLabelY = 30;  // top of its text, font fDenomination
// The hold prompt and "WINNER!", font fPrompt, centred, their capitals on the middle of the strip
// between kLastGamePaidBox and kBonusBetMarkBox; they keep 16 px clear of both boxes, so the mark's
// words never read as the prompt's last.
inline constexpr int kPromptY = 89;

inline constexpr int kSaveProblemTableY = 550;  // in the gap between the meters and the buttons, font fNotice

// Meter boxes along the bottom: framed boxes with a label above the figure (painted into the
// table picture); the figure is drawn on top in font fText at kMeterValueY.
struct Box {
    int x, y, w, h;
};
inline constexpr int kMeterLabelY = 503;
inline constexpr int kMeterValueY = 524;
inline constexpr Box kCreditBox = {20, 500, 200, 50};  // figure right-aligned inside
inline constexpr Box kBetBox = {236, 500, 100, 50};
inline constexpr Box kLinesBox = {352, 500, 100, 50};
inline constexpr Box kCoinsBox = {468, 500, 100, 50};
inline constexpr Box kBonusBox = {584, 500, 100, 50};
inline constexpr Box kWinBox = {700, 500, 240, 50};

// The Deal/Draw button, its origin at the top-left.
inline constexpr int kDealSpinX = 770;
inline constexpr int kDealSpinY = 562;
inline constexpr int kDealSpinWidth = 170;
inline constexpr int kDealSpinHeight = 70;

// Win boxes stand at their anchor cell's centre and hang from there as a banner across the cell's
// lower edge, clear of the middle half of the card where rank and suit are; halos cover a cell
// from its top-left.
inline constexpr int kWinBoxWidth = 200;
inline constexpr int kWinBoxHeight = 30;
inline constexpr int kWinBoxOriginX = kWinBoxWidth / 2;
inline constexpr int kWinBoxOriginY = -30;  // the banner's top, this far below the cell's centre

// ---- Bet buttons and payline markers ----
// The bet buttons stand in a row left of the Deal button, in the Deal button's band.
inline constexpr int kBetButtonY = 562;  // top
inline constexpr int kBetButtonWidth = 110;
inline constexpr int kBetButtonHeight = 70;
inline constexpr int kBetButtonX[4] = {271, 397, 523, 649};  // SelectLines, BetPerLine, BonusBet, BetMax

// Payline markers stand beside the grid, ArrowLeft1-9 in x 0-47 and Arrow1-9 in x 912-959, each
// centred on its path end's band. A marker draws its coin number with its top 2 px below its
// position, centred 39 px (left) or 19 px (right) from it; the left markers stand 10 px off the
// screen's edge so that both numbers sit the same way towards the grid.
inline constexpr int kMarkerWidth = 48;
inline constexpr int kMarkerHeight = 37;
inline constexpr int kLeftMarkerX = -10;  // its picture starts at x 0
inline constexpr int kRightMarkerX = 912;
inline constexpr int kMarkerAboveBand = 11;    // a marker's y is its band's y less this
inline constexpr int kMarkerPictureAbove = 6;  // its picture starts this far above its y
inline constexpr int kMarkerNumberTop = 2;
inline constexpr int kLeftMarkerNumberX = 39;
inline constexpr int kRightMarkerNumberX = 19;

// ---- Table buttons, paytable and session overlays ----
// Buttons have their origin at the top-left. BlankCredit presses on kCreditBox itself.
inline constexpr Box kHomeMenuButton = {756, 8, 96, 70};
inline constexpr Box kSoundButton = {858, 8, 96, 70};
inline constexpr Box kPaytableButton = {22, 562, 114, 70};
inline constexpr Box kTurboButton = {142, 562, 110, 70};

// The paytable rises from below the screen; the session summary stands on a plaque mid-screen.
inline constexpr int kPaytableStartY = 650;
inline constexpr Box kSessionPlaque = {190, 160, 580, 320};
inline constexpr int kSessionHeadingY = 196;  // tops of the texts, font fText, centred
inline constexpr int kSessionFiguresY = 262;
inline constexpr int kSessionPercentY = 304;
inline constexpr Box kContinueButton = {370, 372, 220, 66};
inline constexpr int kSpinnerSize = 96;  // centred on the plaque, origin at its centre
inline constexpr int kSpinnerX = 480;
inline constexpr int kSpinnerY = 286;

// ---- Bonus indicators ----
// The band under the title carries the running bonus's scroller between its arrows, or, between
// rounds of one line without the bonus bet, the hint to bet more; both centred on the screen.
inline constexpr Box kTopScrollerBox = {370, 46, 220, 36};
inline constexpr Box kBonusArrowsBox = {210, 46, 540, 36};  // Arrows_Left, hollow under the scroller
inline constexpr Box kPlaceLargeBox = {210, 46, 540, 36};
// The ends of the prompt strip: the last game's multiplier left, the bonus bet's mark right.
inline constexpr Box kLastGamePaidBox = {18, 86, 130, 36};
inline constexpr Box kBonusBetMarkBox = {812, 86, 130, 36};  // PlaceBet_Blink or MoneyMove
// The plus between the COINS/LINE and BONUS meters, lit while the bonus bet is on.
inline constexpr Box kPlusSymbolBox = {568, 516, 16, 18};

}  // namespace payline::layout
