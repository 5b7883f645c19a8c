#include "shared/number_text.h"

#include <cmath>
#include <cstdio>

namespace payline {

double round_cents(double dollars) {
    const double cents = std::round(dollars * 100.0);
    return cents == 0 ? 0.0 : cents / 100.0;
}

std::string number_text(double value) {
    const double cents = std::round(value * 100.0);
    char buffer[64];
    if (std::fmod(cents, 100.0) == 0)
        std::snprintf(buffer, sizeof buffer, "%.0f", cents == 0 ? 0.0 : cents / 100.0);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f", cents / 100.0);
    return buffer;
}

}  // namespace payline
