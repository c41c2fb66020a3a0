#include "window/logic/watch_period.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velmora::window {
namespace {

struct PeriodCase {
  const char* text;
  std::int32_t period;
  bool runs;  // a period of 0 or less leaves the refresh stopped
};

const PeriodCase kPeriodCases[] = {
    {"500", 500, true},
    {"250.9", 250, true},
    {"0.9", 0, false},
    {"", 0, false},
    {"abc", 0, false},
    {"0", 0, false},
    {"-100", -100, false},
    {"  75ms", 75, true},
    {"1e3", 1000, true},
    {"\xA3\xB1\xA3\xB0\xA3\xB0", 100, true},  // full-width digits
    // Only the low 32 bits count: 2^32 + 250 runs at 250, 2^31 is negative.
    {"4294967546", 250, true},
    {"2147483648", std::numeric_limits<std::int32_t>::min(), false},
    // A value beyond 64 bits truncates to the integer indefinite, whose low 32 bits are 0.
    {"1e30", 0, false},
    {"-1e30", 0, false},
};

TEST(WatchPeriod, FollowsTheTypedNumber) {
  for (const PeriodCase& c : kPeriodCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WatchPeriod(c.text), c.period);
    EXPECT_EQ(WatchPeriod(c.text) > 0, c.runs);
  }
}

}  // namespace
}  // namespace velmora::window
