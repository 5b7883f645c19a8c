#include "screens/bonus_indicators.h"

#include <memory>
#include <optional>
#include <string>

#include "shared/game.h"
#include "shared/layout.h"

namespace payline {

namespace {

// Covers sit over the cards and their reels; the indicators stand with the table's buttons.
constexpr int kCoverDepth = 15;
constexpr int kIndicatorDepth = 60;

using Test = bool (*)(const GlobalState&);
// The frame to stand on, or none to let the picture's animation run.
using Pin = std::optional<double> (*)(const GlobalState&);

struct Rule {
    const char* kind;
    double anim_speed;
    Test shown;
    Pin pinned;  // may be null
    int depth;
};

bool bonus_bet_on(const GlobalState& g) { return g.bonusbet > 0; }
bool bonus_running(const GlobalState& g) { return g.bonusnowactive == 1; }
bool always(const GlobalState&) { return true; }
std::optional<double> drawn_multiplier(const GlobalState& g) {
    if (g.multiplier > 1) return g.multiplier;
    return std::nullopt;
}

constexpr Rule kRules[] = {
    {"PlaceBet_Blink", 0.05, [](const GlobalState& g) { return !bonus_bet_on(g); }, nullptr, kIndicatorDepth},
    {"MoneyMove", 0.5, bonus_bet_on, nullptr, kIndicatorDepth},
    {"PlusSymbol", 0, bonus_bet_on, nullptr, kIndicatorDepth},
    {"PlaceLarge", 0,
     [](const GlobalState& g) { return !(g.bonusbet > 0 || g.lines > 1 || g.ispicking > 0); }, nullptr,
     kIndicatorDepth},
    {"Arrows_Left", 0.05, bonus_running, nullptr, kIndicatorDepth},
    {"TopScroller", 0.2, bonus_running, drawn_multiplier, kIndicatorDepth},
    {"LastGamePaid", 0, [](const GlobalState& g) { return g.lastbonus > 1; },
     [](const GlobalState& g) { return std::optional(g.lastbonus); }, kIndicatorDepth},
    {"Blocker_Left", 0, always, nullptr, kCoverDepth},
    {"Blocker_Right", 0, always, nullptr, kCoverDepth},
    {"Blocker_Center", 0.25, always, drawn_multiplier, kCoverDepth},
};

class BonusIndicator final : public Actor {
public:
    explicit BonusIndicator(const Rule& rule) : rule_(rule) {
        picture = std::string("s") + rule.kind;
        depth = rule.depth;
    }

    void on_create() override { anim_speed = rule_.anim_speed; }

    // A pinned frame is set before the animation moves on, so it holds against it.
    void on_step() override {
        const GlobalState& g = gs();
        if (rule_.pinned)
            if (const std::optional<double> f = rule_.pinned(g)) frame = *f;
        visible = rule_.shown(g);
    }

    // Touches go through to whatever lies beneath, the covered card cells included.
    std::optional<platform::Rect> bounds() const override { return std::nullopt; }

private:
    const Rule& rule_;
};

}  // namespace

void register_bonus_kinds(platform::Runtime& runtime) {
    for (const Rule& rule : kRules)
        runtime.register_kind(rule.kind, [&rule] { return std::make_unique<BonusIndicator>(rule); });
}

void add_bonus_indicators(std::vector<platform::Placement>& table) {
    namespace L = layout;
    const struct {
        const char* kind;
        L::Box box;
    } kPlaces[] = {
        {"PlaceBet_Blink", L::kBonusBetMarkBox}, {"MoneyMove", L::kBonusBetMarkBox},
        {"PlusSymbol", L::kPlusSymbolBox},       {"PlaceLarge", L::kPlaceLargeBox},
        {"Arrows_Left", L::kBonusArrowsBox},     {"TopScroller", L::kTopScrollerBox},
        {"LastGamePaid", L::kLastGamePaidBox},
    };
    for (const auto& p : kPlaces) table.push_back({p.kind, double(p.box.x), double(p.box.y)});
}

}  // namespace payline
