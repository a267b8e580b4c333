/*
 * Tests the program's single shared random generator. SetUp puts it back to its seed before each
 * test, so every draw sequence below is fixed. The tests pin the state sequence and check that
 * each draw moves it one step. They tie each draw's value to its state divided by 2147483647,
 * check that both bounds are reachable whichever order they are given in, and check that the
 * widest int range is handled.
 */
#include "platform/random.h"

#include <set>

#include <gtest/gtest.h>

namespace {

class Random : public testing::Test {
 protected:
  // Without this reset, draws left over from an earlier test would shift every expected state.
  void SetUp() override { platform::ResetRandom(); }
};

TEST_F(Random, StartsAt0x1234AndStepsParkMiller48271) {
  EXPECT_EQ(platform::RandomState(), 0x1234);
  // The first four states after kRandomSeed. The draws below must use them in this order, one
  // state per draw.
  const int32_t expected[] = {224942860, 539475828, 650989866, 1951098782};
  int32_t state = platform::kRandomSeed;
  for (int32_t want : expected) {
    state = platform::NextRandomState(state);
    EXPECT_EQ(state, want);
  }
  // Every draw advances the program's state by exactly one step.
  platform::Rnd();
  EXPECT_EQ(platform::RandomState(), expected[0]);
  platform::Rand(1, 6);
  EXPECT_EQ(platform::RandomState(), expected[1]);
  // This draw uses the third state without checking it. The state is checked again after Rand(3),
  // which shows that ranged float draws and one-argument int draws also cost exactly one step.
  platform::Rnd(-5, 5);
  platform::Rand(3);
  EXPECT_EQ(platform::RandomState(), expected[3]);
}

TEST_F(Random, DrawsDeriveFromTheUnitRealOfEachState) {
  // The unit real is the state divided by 2147483647, the generator's modulus.
  EXPECT_FLOAT_EQ(platform::Rnd(), static_cast<float>(224942860.0 / 2147483647.0));
  // Rand(1, 6) = 1 + floor(u * 6)
  EXPECT_EQ(platform::Rand(1, 6), 1 + static_cast<int>(539475828.0 / 2147483647.0 * 6));
  // A ranged float draw scales the unit real: lo + u * (hi - lo).
  EXPECT_FLOAT_EQ(platform::Rnd(10, 20), static_cast<float>(10 + 650989866.0 / 2147483647.0 * 10));
}

TEST_F(Random, BoundsHoldInEitherOrder) {
  struct Case {
    float a, b;
  };
  // Reversed pairs must give the same range as ordered ones. The 2.5..2.5 case allows nothing but
  // 2.5.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{-3, 7}, Case{7, -3}, Case{2.5f, 2.5f}}) {
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 2000; ++i) {
      float r = platform::Rnd(c.a, c.b);
      ASSERT_GE(r, lo);
      ASSERT_LE(r, hi);
    }
  }
  struct IntCase {
    int a, b, lo, hi;
  };
  for (IntCase c :
       {IntCase{1, 6, 1, 6}, IntCase{6, 1, 1, 6}, IntCase{-2, 2, -2, 2}, IntCase{0, 1, 0, 1},
        IntCase{4, 1, 1, 4} /* Rand(4) */, IntCase{0, 1, 0, 1} /* Rand(0) */}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int r = platform::Rand(c.a, c.b);
      ASSERT_GE(r, c.lo);
      ASSERT_LE(r, c.hi);
      seen.insert(r);
    }
    // With 2000 draws, every integer in the range must appear. This catches a range that can never
    // reach one of its ends.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1)
        << c.a << ".." << c.b << ": both bounds are drawn";
  }
  std::set<int> one;
  for (int i = 0; i < 200; ++i) one.insert(platform::Rand(4));
  EXPECT_EQ(one, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Random, WidestIntegerRangeStaysInside) {
  for (int i = 0; i < 1000; ++i) {
    // This span needs 2^32 values, more than an int32 can hold.
    int r = platform::Rand(INT32_MIN, INT32_MAX);
    (void)r;  // any int is inside; the point is no overflow (UBSan watches)
  }
  EXPECT_EQ(platform::Rand(INT32_MAX, INT32_MAX), INT32_MAX);
}

}  // namespace
