/*
 * Tests PageProtectionToProt, which turns a protection value into mmap PROT flags and a
 * copy-on-write flag, or refuses it. Each of the eight single-bit values from 0x01 to 0x80 must
 * map. Zero, values with two low bits set, and values with bits above 0x80 must be refused.
 */
#include "platform/linux/page_protection.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

namespace velmora::platform {
namespace {

TEST(PageProtectionToProt, MapsEveryBaseValue) {
  struct Case {
    std::uint32_t protect;
    int prot;
    bool copyOnWrite;
  };
  const Case cases[] = {
      {0x01, PROT_NONE, false},
      {0x02, PROT_READ, false},
      {0x04, PROT_READ | PROT_WRITE, false},
      {0x08, PROT_READ | PROT_WRITE, true},
      {0x10, PROT_EXEC, false},
      {0x20, PROT_READ | PROT_EXEC, false},
      {0x40, PROT_READ | PROT_WRITE | PROT_EXEC, false},
      {0x80, PROT_READ | PROT_WRITE | PROT_EXEC, true},
  };
  for (const Case& c : cases) {
    const auto flags = PageProtectionToProt(c.protect);
    // The assertion stops the test at the first value that is not mapped, and the value is printed
    // in hexadecimal.
    ASSERT_TRUE(flags) << std::hex << c.protect;
    EXPECT_EQ(flags->prot, c.prot) << std::hex << c.protect;
    EXPECT_EQ(flags->copyOnWrite, c.copyOnWrite) << std::hex << c.protect;
  }
}

TEST(PageProtectionToProt, RefusesWhatLinuxCannotExpress) {
  // The list covers zero, values with two of the eight low bits set, single high bits alone, base
  // values combined with a high bit, and a value with every bit set.
  for (const std::uint32_t protect : {0x0u, 0x104u, 0x204u, 0x404u, 0x101u, 0x06u, 0x22u, 0x100u,
                                      0x200u, 0x400u, 0x800u, 0x40000000u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(PageProtectionToProt(protect)) << std::hex << protect;
  }
}

}  // namespace
}  // namespace velmora::platform
