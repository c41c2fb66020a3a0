// The kernel's answers about single mappings say what a reading of the whole map says, on a real
// helper process: its executable and libraries (images and mapped files), anonymous memory,
// gaps, and the top of the space; and the executable files kept between questions follow the
// process's changes.

#include "platform/linux/queried_regions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/address_space.h"
#include "platform/linux/image_files.h"
#include "platform/linux/maps_query.h"
#include "platform/linux/maps_regions.h"
#include "platform/linux/proc_files.h"
#include "platform/linux/proc_maps.h"
#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::platform::procfs {
namespace {

class QueriedRegions : public ::testing::Test {
 protected:
  void SetUp() override {
    VELMORA_ASSERT_TARGET_READY(target_);
    // Mappings one page apart with a page between them, and writable pages beside read-only ones.
    ASSERT_EQ(target_.Command("scatter 20000000 40"), "ok");
    ASSERT_EQ(target_.Command("map 30000000 3000 rw"), "ok");
    ASSERT_EQ(target_.Command("protect 30001000 1000 r"), "ok");
    mapsFd_ = open(ProcPath(target_.Pid(), "maps").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(mapsFd_, 0);
    if (QueryMapping(mapsFd_, 0).status == QueriedMapping::Status::kCannotAsk) {
      GTEST_SKIP() << "this kernel has no PROCMAP_QUERY (Linux 6.11 and later)";
    }
    const auto text = ReadWholeFile(ProcPath(target_.Pid(), "maps"));
    ASSERT_TRUE(text.has_value());
    const auto parsed = ParseMaps(*text);
    ASSERT_TRUE(parsed.has_value());
    mappings_ = *parsed;
  }
  void TearDown() override {
    if (mapsFd_ >= 0) close(mapsFd_);
  }

  test::TargetProcess target_{PointerWidth::Bits64};
  int mapsFd_ = -1;
  ImageFiles images_;
  std::vector<MapsEntry> mappings_;
};

TEST_F(QueriedRegions, EveryRegionIsFoundFromItsFirstItsMiddleAndItsLastByte) {
  constexpr Address kSpaceEnd = UserSpaceEnd(PointerWidth::Bits64);
  const std::vector<RegionInfo> regions = AllRegions(mappings_, kSpaceEnd);
  ASSERT_GT(regions.size(), 128u);
  for (const RegionInfo& region : regions) {
    for (const Address at :
         {region.base, region.base + region.size / 2, region.base + (region.size - 1)}) {
      const auto asked = QueryRegionAt(mapsFd_, target_.Pid(), images_, at, kSpaceEnd);
      ASSERT_TRUE(asked.asked) << std::hex << at;
      EXPECT_EQ(asked.value, RegionAt(mappings_, at, kSpaceEnd)) << std::hex << at;
    }
  }
  for (const Address past : {kSpaceEnd, kSpaceEnd + 1, ~Address{0}}) {
    const auto asked = QueryRegionAt(mapsFd_, target_.Pid(), images_, past, kSpaceEnd);
    EXPECT_TRUE(asked.asked);
    EXPECT_FALSE(asked.value.has_value()) << std::hex << past;
  }
}

TEST_F(QueriedRegions, RangesAreWritableAsTheMapSays) {
  namespace layout = target_layout;
  struct Range {
    Address address;
    std::uint64_t size;
  };
  const Range ranges[] = {
      {layout::kScratchAt, 4},         // writable
      {layout::kReadOnlyPage, 4},      // read-only
      {layout::kEdgePage + 0xFFE, 4},  // into the unreadable page
      {0x30000000, 0x1000},            // a whole writable page
      {0x30000FFE, 4},                 // writable into read-only
      {0x30001FFE, 4},                 // read-only into writable
      {0x30000000, 0x3000},            // across all three
      {0x20000000, 0x1000},            // one scattered page
      {0x20000FFE, 4},                 // into the gap after it
      {0x1FFFFFFE, 4},                 // from a gap into a mapping
  };
  for (const Range& range : ranges) {
    const auto asked = QueryRangeIsWritable(mapsFd_, range.address, range.size);
    ASSERT_TRUE(asked.asked);
    EXPECT_EQ(asked.value, RangeIsWritable(mappings_, range.address, range.size))
        << std::hex << range.address << " " << range.size;
  }
}

// The executable files are kept between questions: a file that becomes mapped executable, and
// then no longer, changes the type of its other mappings at the next question.
TEST(ImageFilesKept, FollowAFileThatBecomesExecutableAndStopsBeing) {
  test::TargetProcess target(PointerWidth::Bits64);
  VELMORA_ASSERT_TARGET_READY(target);
  std::string path = (std::filesystem::temp_directory_path() / "velmora_imageXXXXXX").string();
  const int file = mkstemp(path.data());
  ASSERT_GE(file, 0);
  ASSERT_EQ(ftruncate(file, 0x1000), 0);
  close(file);
  const std::string mapped = target.Command("scatterfile 30000000 2 " + path).value_or("");
  std::filesystem::remove(path);
  ASSERT_EQ(mapped, "ok");

  ProcessPort& port = NativeProcessPort();
  const auto handle = port.Open(target.Pid());
  ASSERT_TRUE(handle.has_value());
  const auto typeOfFirst = [&] {
    const auto region = port.QueryRegion(*handle, 0x30000000);
    return region ? region->type : 0;
  };
  EXPECT_EQ(typeOfFirst(), region_type::kMapped);
  ASSERT_EQ(target.Command("protect 30002000 1000 rx"), "ok");
  EXPECT_EQ(typeOfFirst(), region_type::kImage);
  ASSERT_EQ(target.Command("protect 30002000 1000 r"), "ok");
  EXPECT_EQ(typeOfFirst(), region_type::kMapped);
  port.Close(*handle);
}

TEST(ExecutableKilobytes, AddsTheExecutableAndItsLibraries) {
  EXPECT_EQ(ExecutableKilobytes("Name:\tx\nVmExe:\t     120 kB\nVmLib:\t    2048 kB\n"), 2168u);
  EXPECT_EQ(ExecutableKilobytes("VmExe:\t0 kB\nVmLib:\t4 kB\n"), 4u);
  EXPECT_EQ(ExecutableKilobytes("Name:\tkworker\nThreads:\t1\n"), std::nullopt);
  EXPECT_EQ(ExecutableKilobytes("VmExe:\t12 kB\n"), std::nullopt);
  EXPECT_EQ(ExecutableKilobytes("XVmExe:\t12 kB\nVmLib:\t4 kB\n"), std::nullopt);
}

}  // namespace
}  // namespace velmora::platform::procfs
