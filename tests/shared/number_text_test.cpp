/*
 * Checks how figures are written as text and how money is rounded to cents, including values that
 * binary fractions cannot hold exactly and values too large to have cents.
 */
#include "shared/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace payline {
namespace {

TEST(NumberText, whole_numbers_have_no_decimals_others_two) {
    // Only a tiny distance counts as whole: 0.9999999 reads "1", while 0.99999 reads "1.00". A
    // negative value that rounds to nothing loses its minus sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},         {500, "500"},         {37.5, "37.50"},    {-12.5, "-12.50"},
        {-0.05, "-0.05"}, {33.333333, "33.33"}, {499.75, "499.75"}, {4.5, "4.50"},
        {1e-9, "0"},      {0.9999999, "1"},     {1000000, "1000000"}, {97, "97"},
        // Near a whole number but not on it: two decimals, even where they round to one.
        {96.996, "97.00"}, {99.999, "100.00"},  {0.0033, "0.00"},    {16.25, "16.25"},
        {-0.001, "0.00"},  {-99.999, "-100.00"}, {0.99999, "1.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(NumberText, money_that_drifts_is_mended_by_rounding_to_cents) {
    // 0.1 + 0.2 - 0.3 is not 0 in doubles; a figure built that way must still read as 0.
    double drifted = 0;
    drifted += 0.1;
    drifted += 0.2;
    drifted -= 0.3;
    ASSERT_NE(drifted, 0.0);
    EXPECT_EQ(round_cents(drifted), 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit can show a negative zero.
    EXPECT_FALSE(std::signbit(round_cents(-drifted)));

    double credit = 500;
    // Goes down to 400 and back; rounding at each step keeps the errors from adding up.
    for (int i = 0; i < 1000; ++i) credit = round_cents(credit - 0.1);
    for (int i = 0; i < 1000; ++i) credit = round_cents(credit + 0.1);
    EXPECT_EQ(credit, 500.0);
    EXPECT_EQ(number_text(credit), "500");
}

TEST(NumberText, figures_beyond_exact_cents_are_left_as_they_are_and_stay_finite) {
    // From 1.8e306 upwards, multiplying by 100 would overflow a double to infinity.
    for (double huge : {1e14, -1e14, 1.8e306, 1e307, -1.7e308, 1.7976931348623157e308}) {
        EXPECT_EQ(round_cents(huge), huge) << huge;
        EXPECT_EQ(round_cents(huge + 0.25), huge + 0.25) << huge;
    }
    EXPECT_EQ(round_cents(1e13 + 0.123), 1e13 + 0.12) << "inside the range, still rounded";
    EXPECT_EQ(number_text(1e20), "100000000000000000000");
    EXPECT_EQ(number_text(-1e15), "-1000000000000000");
    EXPECT_EQ(number_text(1.7e308).find("inf"), std::string::npos);
}

}  // namespace
}  // namespace payline
