/*
 * Passes once the test program compiles, links and starts; exercises no game code.
 */
#include <gtest/gtest.h>
TEST(Placeholder, builds) { SUCCEED(); }
