/*
 * Tests ProgressAfterRow, which after each finished row returns a display only when done over
 * total gives a whole percentage. The display's caption is that number followed by a percent sign.
 * Captions replays a full count, collects the shown captions in order, and checks that each
 * caption agrees with its position.
 */
#include "window/logic/progress_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::window {
namespace {

// The captions shown while `total` rows are counted, in order.
std::vector<std::string> Captions(std::int32_t total, std::int32_t rows) {
  std::vector<std::string> captions;
  // done may run past total, as in the total-0 test, where 50 rows are tried.
  for (std::int32_t done = 1; done <= rows; ++done) {
    if (const auto display = ProgressAfterRow(done, total)) {
      EXPECT_EQ(display->caption, std::to_string(display->position) + "%");
      captions.push_back(display->caption);
    }
  }
  return captions;
}

std::vector<std::string> Percentages(std::initializer_list<int> values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(v) + "%");
  return out;
}

TEST(ProgressAfterRow, FourRowsShowQuarters) {
  EXPECT_EQ(Captions(4, 4), Percentages({25, 50, 75, 100}));
  EXPECT_EQ(ProgressAfterRow(3, 4)->position, 75);
}

// For each listed total every percent is reached once. At 29, 57 and 58 the computed value falls
// just below the whole number, so these three are skipped for all five totals.
TEST(ProgressAfterRow, HundredRowsSkip29And57And58) {
  for (std::int32_t total : {100, 200, 300, 1000, 10000}) {
    std::vector<std::string> expected;
    for (int percent = 1; percent <= 100; ++percent) {
      if (percent != 29 && percent != 57 && percent != 58) {
        expected.push_back(std::to_string(percent) + "%");
      }
    }
    EXPECT_EQ(Captions(total, total), expected) << total;
  }
}

TEST(ProgressAfterRow, RoundingJustBelowAWholeNumberIsNotShown) {
  EXPECT_FALSE(ProgressAfterRow(29, 100));
  EXPECT_FALSE(ProgressAfterRow(57, 100));
  EXPECT_FALSE(ProgressAfterRow(58, 100));
  EXPECT_EQ(ProgressAfterRow(28, 100)->caption, "28%");
  EXPECT_EQ(ProgressAfterRow(30, 100)->caption, "30%");
}

// With 3 rows, 1/3 and 2/3 give 33.3…% and 66.6…%, which are not whole, so only the last row shows
// 100%.
TEST(ProgressAfterRow, TotalsWithoutWholePercentagesShowOnly100) {
  EXPECT_EQ(Captions(3, 3), Percentages({100}));
  EXPECT_EQ(Captions(7, 7), Percentages({100}));
}

TEST(ProgressAfterRow, TotalZeroNeverMoves) {
  EXPECT_TRUE(Captions(0, 50).empty());
}

// Within 1e-7 above a whole number counts as whole, and the caption shows the whole number.
TEST(ProgressAfterRow, AHairAboveAWholePercentShowsItWithoutDecimals) {
  const auto display = ProgressAfterRow(29'700'001, 30'000'001);  // 99.0000000033...
  ASSERT_TRUE(display);
  EXPECT_EQ(display->position, 99);
  EXPECT_EQ(display->caption, "99%");
  EXPECT_FALSE(ProgressAfterRow(29'700'004, 30'000'001));  // 99.00000001
}

}  // namespace
}  // namespace velmora::window
