/*
 * Checks IsReadableProtection and IsWritableProtection on each Windows page protection in a table,
 * one parameterised test per entry. The table expects a guard page to be neither readable nor
 * writable. It expects the no-cache and write-combine modifiers to leave the base protection's
 * answer unchanged. A modifier on its own, or zero, gives neither access.
 */
#include "platform/windows/page_access.h"

#include <gtest/gtest.h>

namespace velmora::platform::windows {
namespace {

struct ProtectionCase {
  const char* name;
  DWORD protect;
  bool readable;
  bool writable;
};

const ProtectionCase kProtections[] = {
    {"NoAccess", PAGE_NOACCESS, false, false},
    {"ReadOnly", PAGE_READONLY, true, false},
    {"ReadWrite", PAGE_READWRITE, true, true},
    {"WriteCopy", PAGE_WRITECOPY, true, true},
    {"Execute", PAGE_EXECUTE, false, false},
    {"ExecuteRead", PAGE_EXECUTE_READ, true, false},
    {"ExecuteReadWrite", PAGE_EXECUTE_READWRITE, true, true},
    {"ExecuteWriteCopy", PAGE_EXECUTE_WRITECOPY, true, true},
    {"ReadWriteGuard", PAGE_READWRITE | PAGE_GUARD, false, false},
    {"ReadWriteNoCache", PAGE_READWRITE | PAGE_NOCACHE, true, true},
    {"ReadOnlyWriteCombine", PAGE_READONLY | PAGE_WRITECOMBINE, true, false},
    {"NoCacheAlone", PAGE_NOCACHE, false, false},
    {"Zero", 0, false, false},
};

// gtest prints a parameter through this overload, so a failure shows the case's name instead of
// the raw bytes of the struct.
void PrintTo(const ProtectionCase& c, std::ostream* os) {
  *os << c.name;
}

class PageAccessTest : public testing::TestWithParam<ProtectionCase> {};

TEST_P(PageAccessTest, ReadableAndWritableFollowTheBaseProtection) {
  EXPECT_EQ(IsReadableProtection(GetParam().protect), GetParam().readable);
  EXPECT_EQ(IsWritableProtection(GetParam().protect), GetParam().writable);
}

// The name generator turns each case's name into the name of its test instance.
INSTANTIATE_TEST_SUITE_P(Protections, PageAccessTest, testing::ValuesIn(kProtections),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmora::platform::windows
