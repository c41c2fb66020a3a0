// The /proc/PID/maps parser and what its mappings say in the port's terms, on lines as the
// kernel writes them and on lines it never would.

#include "platform/linux/proc_maps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/maps_regions.h"
#include "tests/support/platform_printers.h"

namespace velmora::platform::procfs {
namespace {

// One line the kernel could write, with each field the parser must extract from it.
struct GoodLine {
  const char* line;
  Address start;
  Address end;
  const char* permissions;  // rwxs as flags: r, w, x, then s for shared or p
  std::uint64_t offset;
  std::uint32_t major;
  std::uint32_t minor;
  std::uint64_t inode;
  const char* path;
};

// Rebuilds the four-character permission field from the parsed flags, so it can be compared with
// the text of a case.
std::string PermissionsOf(const MapsEntry& e) {
  return std::string{e.readable ? 'r' : '-', e.writable ? 'w' : '-', e.executable ? 'x' : '-',
                     e.shared ? 's' : 'p'};
}

// The cases cover a trailing space and no trailing space before an empty path, paths padded with
// spaces or holding spaces, bracketed names, and an address at the top of 64 bits. A " (deleted)"
// suffix is kept as part of the path. Device fields are read as hexadecimal, so 103:02 gives major
// 0x103 and minor 2, while the inode is read as decimal.
TEST(ParseMapsLine, ReadsWhatTheKernelWrites) {
  const GoodLine cases[] = {
      {"00400000-00401000 rw-p 00000000 00:00 0 ", 0x400000, 0x401000, "rw-p", 0, 0, 0, 0, ""},
      {"00400000-00401000 ---p 00000000 00:00 0", 0x400000, 0x401000, "---p", 0, 0, 0, 0, ""},
      {"565a9000-565ad000 r-xp 00002000 fe:00 5309781                            "
       "/work/build/velmora_target32",
       0x565a9000, 0x565ad000, "r-xp", 0x2000, 0xFE, 0, 5309781, "/work/build/velmora_target32"},
      {"7f00aa000000-7f00aa001000 r--p 00000000 103:02 42    /home/u/My Games/save data.bin",
       0x7F00AA000000, 0x7F00AA001000, "r--p", 0, 0x103, 2, 42, "/home/u/My Games/save data.bin"},
      {"7f00aa000000-7f00aa001000 r-xp 00001000 08:01 77    /tmp/old lib.so (deleted)",
       0x7F00AA000000, 0x7F00AA001000, "r-xp", 0x1000, 8, 1, 77, "/tmp/old lib.so (deleted)"},
      {"57125000-57147000 rw-p 00000000 00:00 0                                  [heap]",
       0x57125000, 0x57147000, "rw-p", 0, 0, 0, 0, "[heap]"},
      {"7ffd1000-7ffd2000 rw-p 00000000 00:00 0    [anon:my name (1)]", 0x7FFD1000, 0x7FFD2000,
       "rw-p", 0, 0, 0, 0, "[anon:my name (1)]"},
      {"ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0                  [vsyscall]",
       0xFFFFFFFFFF600000, 0xFFFFFFFFFF601000, "--xp", 0, 0, 0, 0, "[vsyscall]"},
      {"7f0000000000-7f0000100000 rw-s 00000000 00:01 1025   /dev/zero (deleted)", 0x7F0000000000,
       0x7F0000100000, "rw-s", 0, 0, 1, 1025, "/dev/zero (deleted)"},
      {"10000-11000 -w-p 00000000 00:00 0 ", 0x10000, 0x11000, "-w-p", 0, 0, 0, 0, ""},
  };
  // SCOPED_TRACE adds the line to every failure inside this iteration.
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    const auto entry = ParseMapsLine(c.line);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->start, c.start);
    EXPECT_EQ(entry->end, c.end);
    EXPECT_EQ(PermissionsOf(*entry), c.permissions);
    EXPECT_EQ(entry->offset, c.offset);
    EXPECT_EQ(entry->deviceMajor, c.major);
    EXPECT_EQ(entry->deviceMinor, c.minor);
    EXPECT_EQ(entry->inode, c.inode);
    EXPECT_EQ(entry->path, c.path);
  }
}

// Fields must be separated by exactly one space, with no prefix, sign or leading space. The
// permission field must be four characters in rwx order, ending in s or p. The range must be
// non-empty and fit in 64 bits. A tab before the path is also refused.
TEST(ParseMapsLine, RefusesWhatTheKernelNeverWrites) {
  const char* const cases[] = {
      "",
      "00400000 rw-p 00000000 00:00 0",             // no range
      "00401000-00400000 rw-p 00000000 00:00 0",    // end before start
      "00400000-00400000 rw-p 00000000 00:00 0",    // empty
      "0040000g-00401000 rw-p 00000000 00:00 0",    // not hexadecimal
      "0x400000-0x401000 rw-p 00000000 00:00 0",    // prefixed
      "+0400000-00401000 rw-p 00000000 00:00 0",    // signed
      "-00400000-00401000 rw-p 00000000 00:00 0",   // signed
      "00400000-00401000 rw- 00000000 00:00 0",     // short permissions
      "00400000-00401000 rw-pp 00000000 00:00 0",   // long permissions
      "00400000-00401000 rwzp 00000000 00:00 0",    // unknown flag
      "00400000-00401000 wr-p 00000000 00:00 0",    // flags out of place
      "00400000-00401000 rw-x 00000000 00:00 0",    // neither private nor shared
      "00400000-00401000 rw-p 0000000z 00:00 0",    // offset not hexadecimal
      "00400000-00401000 rw-p 00000000 0000 0",     // device without colon
      "00400000-00401000 rw-p 00000000 00: 0",      // device without minor
      "00400000-00401000 rw-p 00000000 00:00 12a",  // inode not decimal
      "00400000-00401000 rw-p 00000000 00:00 -1",   // negative inode
      "00400000-00401000 rw-p 00000000 00:00",      // no inode
      "00400000-00401000  rw-p 00000000 00:00 0",   // two spaces
      " 00400000-00401000 rw-p 00000000 00:00 0",   // leading space
      "00400000-00401000 rw-p 00000000 00:00 0\t/x",
      "10000000000000000-10000000000000001 rw-p 00000000 00:00 0",  // past 64 bits
  };
  for (const char* line : cases) {
    EXPECT_FALSE(ParseMapsLine(line).has_value()) << '"' << line << '"';
  }
}

// A text parses only when each line parses. An empty text gives an empty list, not a failure, and
// a final newline is allowed, but a blank line counts as a bad line and fails the whole text.
TEST(ParseMaps, TakesEveryLineOrNone) {
  const auto entries = ParseMaps(
      "00400000-00401000 rw-p 00000000 00:00 0 \n"
      "00500000-00501000 r--p 00000000 fe:00 12     /a b\n");
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[1].path, "/a b");

  // Dereferences the result directly, so it relies on an empty text parsing successfully.
  EXPECT_EQ(ParseMaps("")->size(), 0u);
  EXPECT_FALSE(ParseMaps("00400000-00401000 rw-p 00000000 00:00 0\ngarbage\n").has_value());
  EXPECT_FALSE(ParseMaps("00400000-00401000 rw-p 00000000 00:00 0\n\n").has_value());
}

// Records a failure for a line that does not parse, but returns a default entry so the rest of the
// test can still run.
MapsEntry Entry(const char* line) {
  auto entry = ParseMapsLine(line);
  EXPECT_TRUE(entry.has_value()) << line;
  return entry.value_or(MapsEntry{});
}

// A write flag without a read flag still gives ReadWrite, since no write-only value exists. The
// shared flag leaves the protection unchanged.
TEST(ProtectionOf, GivesTheNearestWindowsValue) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"---p", page::kNoAccess},    {"r--p", page::kReadOnly},
      {"rw-p", page::kReadWrite},   {"--xp", page::kExecute},
      {"r-xp", page::kExecuteRead}, {"rwxp", page::kExecuteReadWrite},
      {"-w-p", page::kReadWrite},   {"-wxp", page::kExecuteReadWrite},
      {"rw-s", page::kReadWrite},   {"r--s", page::kReadOnly},
  };
  for (const auto& [permissions, protect] : cases) {
    // Only the permission field changes from case to case; the range and the file fields are
    // fixed.
    const std::string line = std::string("1000-2000 ") + permissions + " 00000000 00:00 0";
    EXPECT_EQ(ProtectionOf(Entry(line.c_str())), protect) << permissions;
  }
}

// TypeOf is given the whole list, because the cases need a mapping's type to depend on the other
// mappings. Every mapping of /usr/bin/game, the read-only one at offset 0 included, is an image,
// and so are both mappings of the deleted libold.so. The locale file and /mnt/other are mapped
// files, even though /mnt/other has the same inode as the game on a different device. Shared
// mappings are mapped, while [heap], [vdso] and anonymous memory are private.
TEST(TypeOf, TellsImagesFromMappedFilesFromPrivateMemory) {
  const std::vector<MapsEntry> all = {
      Entry("1000-2000 r--p 00000000 fe:00 5 /usr/bin/game"),
      Entry("2000-3000 r-xp 00001000 fe:00 5 /usr/bin/game"),
      Entry("3000-4000 rw-p 00002000 fe:00 5 /usr/bin/game"),
      Entry("4000-5000 rw-p 00000000 00:00 0 "),
      Entry("5000-6000 r--p 00000000 fe:00 9 /usr/lib/locale/locale-archive"),
      Entry("6000-7000 rw-s 00000000 00:01 7 /dev/zero (deleted)"),
      Entry("7000-8000 rwxs 00000000 00:01 8 /memfd:jit (deleted)"),
      Entry("8000-9000 r--p 00000000 fe:01 5 /mnt/other"),
      Entry("9000-a000 rw-p 00000000 00:00 0 [heap]"),
      Entry("a000-b000 r-xp 00000000 00:00 0 [vdso]"),
      Entry("b000-c000 r--p 00000000 fe:00 11 /usr/lib/libold.so (deleted)"),
      Entry("c000-d000 r-xp 00001000 fe:00 11 /usr/lib/libold.so (deleted)"),
  };
  // The expected types line up with the entries above by index.
  const std::uint32_t expected[] = {
      region_type::kImage,   region_type::kImage,   region_type::kImage,  region_type::kPrivate,
      region_type::kMapped,  region_type::kMapped,  region_type::kMapped, region_type::kMapped,
      region_type::kPrivate, region_type::kPrivate, region_type::kImage,  region_type::kImage,
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(TypeOf(all[i], all), expected[i])
        << all[i].path << " at " << std::hex << all[i].start;
  }
}

// RegionAt returns the mapping or the gap that holds an address. Gaps are free, with no access,
// type 0 and allocation base 0. A mapping that crosses spaceEnd is cut off there, and a gap below
// spaceEnd reaches up to the next mapping or to spaceEnd.
TEST(RegionAt, MappingsGapsAndTheTopOfTheSpace) {
  const std::vector<MapsEntry> entries = {
      Entry("00400000-00401000 rw-p 00000000 00:00 0 "),
      Entry("00500000-00502000 r-xp 00000000 fe:00 5 /bin/a"),
      Entry("ffffe000-100001000 rw-p 00000000 00:00 0 "),
      Entry("ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0 [vsyscall]"),
  };
  constexpr Address k32 = Address{1} << 32;
  constexpr Address k47 = Address{1} << 47;
  struct Case {
    Address address;
    Address spaceEnd;
    Address base;
    Address end;
    std::uint32_t state;
    std::uint32_t protect;
  };
  const Case cases[] = {
      {0, k32, 0, 0x400000, region_state::kFree, page::kNoAccess},
      {0x400FFF, k32, 0x400000, 0x401000, region_state::kCommit, page::kReadWrite},
      {0x401000, k32, 0x401000, 0x500000, region_state::kFree, page::kNoAccess},
      {0x501234, k32, 0x500000, 0x502000, region_state::kCommit, page::kExecuteRead},
      {0xFFFFFFFF, k32, 0xFFFFE000, k32, region_state::kCommit, page::kReadWrite},  // clipped
      {0x100000800, k47, 0xFFFFE000, 0x100001000, region_state::kCommit, page::kReadWrite},
      {0x100001000, k47, 0x100001000, k47, region_state::kFree, page::kNoAccess},
      {k47 - 1, k47, 0x100001000, k47, region_state::kFree, page::kNoAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const auto region = RegionAt(entries, c.address, c.spaceEnd);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->base, c.base);
    EXPECT_EQ(region->base + region->size, c.end);
    EXPECT_EQ(region->state, c.state);
    EXPECT_EQ(region->protect, c.protect);
    if (c.state == region_state::kFree) {
      EXPECT_EQ(region->type, 0u);
      EXPECT_EQ(region->allocationBase, 0u);
    }
  }
  // An address equal to spaceEnd is outside the space, and so is [vsyscall], which lies above
  // 2^47.
  EXPECT_FALSE(RegionAt(entries, k32, k32).has_value());
  EXPECT_FALSE(RegionAt(entries, k47, k47).has_value());
  EXPECT_FALSE(RegionAt(entries, 0xFFFFFFFFFF600000, k47).has_value());  // [vsyscall]
  // With no mappings, one free region covers the whole space from 0.
  EXPECT_EQ(RegionAt({}, 0x1234, k32)->size, k32);
}

// Neighbouring writable mappings can together cover a range, a write-only mapping counts as
// writable, and an empty range is always writable. For example, 0x3FFF + 0x1002 runs to 0x5001: it
// ends inside the writable mapping at 0x5000, but it passes over a read-only byte and a gap, so it
// fails.
TEST(RangeIsWritable, EveryByteMustBeInAWritableMapping) {
  const std::vector<MapsEntry> entries = {
      Entry("1000-2000 rw-p 00000000 00:00 0 "),
      Entry("2000-3000 rw-p 00000000 fe:00 5 /data"),
      Entry("3000-4000 r--p 00000000 00:00 0 "),
      Entry("5000-6000 -w-p 00000000 00:00 0 "),
  };
  const std::tuple<Address, std::uint64_t, bool> cases[] = {
      {0x1000, 0x1000, true},  {0x1FF0, 0x20, true},  // across two writable mappings
      {0x2FF0, 0x20, false},                          // into a read-only one
      {0x3000, 1, false},      {0x4000, 1, false},    // a gap
      {0x3FFF, 0x1002, false},                        // over a gap
      {0x5000, 0x1000, true},                         // write-only
      {0x1000, 0, true},
  };
  for (const auto& [address, size, writable] : cases) {
    EXPECT_EQ(RangeIsWritable(entries, address, size), writable)
        << std::hex << address << "+" << size;
  }
}

}  // namespace
}  // namespace velmora::platform::procfs
