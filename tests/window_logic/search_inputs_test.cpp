/*
 * Checks CheckSearchInputs, which returns the first warning text for a mode's search boxes, or
 * none. Outside Between only an empty search box is warned about, whatever the maximum holds.
 * Under Between an empty minimum is reported before an empty maximum. Only emptiness is checked,
 * so " " and "abc" pass.
 */
#include "window/logic/search_inputs.h"

#include <gtest/gtest.h>

#include "window/logic/warning_texts.h"

namespace velmora::window {
namespace {

struct InputCase {
  SearchMode mode;
  const char* searchText;
  const char* maximumText;
  std::string_view warning;  // empty: none
};

const InputCase kInputCases[] = {
    {SearchMode::kEqual, "", "", kSearchTextEmptyText},
    {SearchMode::kNotEqual, "", "100", kSearchTextEmptyText},
    {SearchMode::kContains, "", "", kSearchTextEmptyText},
    {SearchMode::kEqual, " ", "", {}},
    {SearchMode::kContains, "0", "", {}},
    {SearchMode::kBetween, "", "", kMinimumEmptyText},
    {SearchMode::kBetween, "", "100", kMinimumEmptyText},
    {SearchMode::kBetween, "0", "", kMaximumEmptyText},
    {SearchMode::kBetween, "abc", " ", {}},
};

TEST(CheckSearchInputs, WarnsInTheirOrder) {
  for (const InputCase& c : kInputCases) {
    const auto warning = CheckSearchInputs(c.mode, c.searchText, c.maximumText);
    if (c.warning.empty()) {
      // No warning is expected, so the optional must be empty.
      EXPECT_FALSE(warning) << static_cast<int>(c.mode) << " '" << c.searchText << "'";
    } else {
      // value_or turns a missing warning into a text that can never equal an expected one, so the
      // failure message stays readable.
      EXPECT_EQ(warning.value_or("(none)"), c.warning)
          << static_cast<int>(c.mode) << " '" << c.searchText << "'";
    }
  }
}

}  // namespace
}  // namespace velmora::window
