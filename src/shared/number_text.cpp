#include "shared/number_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace payline {

namespace {

// A figure this close to a whole number is that number, drifted.
constexpr double kWholeTolerance = 1e-6;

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
    // Whole is decided before any rounding to cents: 96.996 is not 97, and must not read as it.
    const double whole = std::round(value);
    if (std::fabs(value - whole) <= kWholeTolerance) {
        std::snprintf(buffer, sizeof buffer, "%.0f", whole == 0 ? 0.0 : whole);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    const std::string_view text = buffer;
    return text == "-0.00" ? std::string("0.00") : std::string(text);
}

}  // namespace payline
