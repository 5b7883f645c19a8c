#include "shared/number_text.h"

#include <cmath>
#include <cstdio>

namespace payline {

namespace {

// Beyond this many dollars a double no longer holds every cent, and scaling by 100 could
// overflow: such a figure is left as it is.
constexpr double kCentsExact = 9007199254740992.0 / 100.0;  // 2^53 cents

bool cents_exact(double dollars) { return std::fabs(dollars) < kCentsExact; }

}  // namespace

double round_cents(double dollars) {
    if (!cents_exact(dollars)) return dollars;
    const double cents = std::round(dollars * 100.0);
    return cents == 0 ? 0.0 : cents / 100.0;
}

std::string number_text(double value) {
    char buffer[400];  // room for the 309 digits of the largest double
    if (!cents_exact(value)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::isfinite(value) ? value : 0.0);
        return buffer;
    }
    const double cents = std::round(value * 100.0);
    if (std::fmod(cents, 100.0) == 0)
        std::snprintf(buffer, sizeof buffer, "%.0f", cents == 0 ? 0.0 : cents / 100.0);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f", cents / 100.0);
    return buffer;
}

}  // namespace payline
