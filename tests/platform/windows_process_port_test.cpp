// The Windows backend against a real helper process with pages at fixed addresses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/process_port.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::platform {
namespace {

namespace layout = target_layout;

std::vector<std::byte> Bytes(std::initializer_list<unsigned> values) {
  std::vector<std::byte> bytes;
  for (unsigned v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

class WindowsPortTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target_.Ready()) << target_.Error();
    auto opened = port_.Open(target_.Pid());
    ASSERT_TRUE(opened.has_value());
    handle_ = *opened;
  }
  void TearDown() override {
    if (handle_.native != 0) port_.Close(handle_);
  }

  std::optional<std::vector<std::byte>> Read(Address address, std::size_t size) {
    std::vector<std::byte> out(size, std::byte{0xCC});
    if (!port_.Read(handle_, address, out)) return std::nullopt;
    return out;
  }

  ProcessPort& port_ = NativeProcessPort();
  test::TargetProcess target_{PointerWidth::Bits32};
  ProcessHandle handle_;
};

TEST_F(WindowsPortTest, OpensA32BitTarget) {
  EXPECT_EQ(handle_.pid, target_.Pid());
  EXPECT_EQ(handle_.width, PointerWidth::Bits32);
}

TEST_F(WindowsPortTest, ReadsThePointerChain) {
  EXPECT_EQ(Read(layout::kChainBase, 4), Bytes({0x00, 0x00, 0x50, 0x00}));
  EXPECT_EQ(Read(layout::kChainSecond + 0x10, 4), Bytes({0x00, 0x00, 0x60, 0x00}));
  EXPECT_EQ(Read(layout::kInt64At, 8), Bytes({0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
}

struct ReadCase {
  const char* name;
  Address address;
  std::size_t size;
  bool succeeds;
};

const ReadCase kReads[] = {
    {"WholeEdgePage", layout::kEdgePage, layout::kPageSize, true},
    {"LastBytesBeforeTheUnreadablePage", layout::kUnreadablePage - 4, 4, true},
    {"RunningIntoTheUnreadablePage", layout::kUnreadablePage - 4, 8, false},
    {"UnreadablePage", layout::kUnreadablePage, 1, false},
    {"ReadOnlyPage", layout::kReadOnlyPage, 16, true},
    {"NullPage", 0x10, 4, false},
    {"PastTheReadOnlyPage", layout::kReadOnlyPage + layout::kPageSize - 2, 4, false},
    {"BeyondWhatA32BitBuildAddresses", 0x100000000ULL + layout::kChainBase, 4, false},
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowsPortReadTest : public WindowsPortTest, public testing::WithParamInterface<ReadCase> {};

// A read is whole or nothing: a range that touches an unreadable page gives no bytes at all.
TEST_P(WindowsPortReadTest, ReadsWholeRangesOrNothing) {
  EXPECT_EQ(Read(GetParam().address, GetParam().size).has_value(), GetParam().succeeds);
}

INSTANTIATE_TEST_SUITE_P(Ranges, WindowsPortReadTest, testing::ValuesIn(kReads),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowsPortTest, WritesWritableMemory) {
  const auto data = Bytes({1, 2, 3});
  ASSERT_TRUE(port_.Write(handle_, layout::kScratchAt, data));
  EXPECT_EQ(Read(layout::kScratchAt, 4), Bytes({1, 2, 3, 0}));
}

TEST_F(WindowsPortTest, RefusesWritesToMemoryThatIsNotWritable) {
  const auto data = Bytes({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA});
  EXPECT_FALSE(port_.Write(handle_, layout::kReadOnlyPage, data));
  EXPECT_FALSE(port_.Write(handle_, layout::kUnreadablePage, data));
  EXPECT_FALSE(port_.Write(handle_, layout::kUnreadablePage - 4, data));
  EXPECT_EQ(Read(layout::kReadOnlyPage, 4), Bytes({0x5A, 0x5A, 0x5A, 0x5A}));
  EXPECT_EQ(Read(layout::kUnreadablePage - 4, 4), Bytes({0x3C, 0x3C, 0x3C, 0x3C}));
}

TEST_F(WindowsPortTest, SeesWritesTheTargetMakes) {
  ASSERT_TRUE(target_.WriteMemory(layout::kScratchAt + 0x10, Bytes({0xDE, 0xAD})));
  EXPECT_EQ(Read(layout::kScratchAt + 0x10, 2), Bytes({0xDE, 0xAD}));
}

TEST_F(WindowsPortTest, QueriesTheRegionOfAnAddress) {
  struct Expected {
    Address address;
    std::uint32_t protect;
  };
  for (const auto [address, protect] : {Expected{layout::kEdgePage + 0x10, page::kReadWrite},
                                        Expected{layout::kUnreadablePage, page::kNoAccess},
                                        Expected{layout::kReadOnlyPage + 0xFFF, page::kReadOnly}}) {
    SCOPED_TRACE(address);
    const auto region = port_.QueryRegion(handle_, address);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->base, address & ~Address{layout::kPageSize - 1});
    EXPECT_EQ(region->size, layout::kPageSize);
    EXPECT_EQ(region->state, region_state::kCommit);
    EXPECT_EQ(region->type, region_type::kPrivate);
    EXPECT_EQ(region->protect, protect);
  }
}

// The system reports a region from the page of the queried address on; the port reports it whole.
TEST_F(WindowsPortTest, QueriesARegionWholeFromAnyAddressInIt) {
  ASSERT_EQ(target_.Command("map 720000 4000 rw"), "ok");
  struct Expected {
    Address address;
    Address base;
    Address end;
    std::uint32_t state;
  };
  for (const auto& c : {Expected{0x723FFF, 0x720000, 0x724000, region_state::kCommit},
                        Expected{layout::kUnreadablePage + 0x5000, layout::kUnreadablePage + 0x1000,
                                 layout::kReadOnlyPage, region_state::kFree}}) {
    SCOPED_TRACE(c.address);
    const auto region = port_.QueryRegion(handle_, c.address);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->base, c.base);
    EXPECT_EQ(region->base + region->size, c.end);
    EXPECT_EQ(region->state, c.state);
  }
}

TEST_F(WindowsPortTest, QueryFailsPastTheAddressSpace) {
  EXPECT_FALSE(port_.QueryRegion(handle_, 0xFFFFF000).has_value());
  EXPECT_FALSE(port_.QueryRegion(handle_, 0x100000000ULL).has_value());
}

TEST_F(WindowsPortTest, ChangesProtection) {
  ASSERT_TRUE(
      port_.SetProtection(handle_, layout::kReadOnlyPage, layout::kPageSize, page::kReadWrite));
  EXPECT_EQ(port_.QueryRegion(handle_, layout::kReadOnlyPage)->protect, page::kReadWrite);
  EXPECT_TRUE(port_.Write(handle_, layout::kReadOnlyPage, Bytes({7})));
  EXPECT_EQ(Read(layout::kReadOnlyPage, 2), Bytes({7, 0x5A}));
}

TEST_F(WindowsPortTest, RefusesAProtectionOfNoRegion) {
  EXPECT_FALSE(port_.SetProtection(handle_, 0x10, layout::kPageSize, page::kReadWrite));
}

TEST_F(WindowsPortTest, ListsTheTargetByItsFileName) {
  const auto processes = port_.ListProcesses();
  ASSERT_TRUE(processes.has_value());
  const auto found = std::find_if(processes->begin(), processes->end(),
                                  [&](const ProcessEntry& e) { return e.pid == target_.Pid(); });
  ASSERT_NE(found, processes->end());
  EXPECT_EQ(found->name, "velmora_target32.exe");
}

TEST_F(WindowsPortTest, FailsCleanlyOnceTheTargetHasExited) {
  ASSERT_TRUE(target_.EndInputAndWait());
  std::array<std::byte, 4> out{};
  EXPECT_FALSE(port_.Read(handle_, layout::kChainBase, out));
  EXPECT_FALSE(port_.Write(handle_, layout::kScratchAt, out));
  EXPECT_FALSE(port_.Open(target_.Pid()).has_value());
}

TEST(WindowsPortFailureTest, DoesNotOpenAProcessThatDoesNotExist) {
  EXPECT_FALSE(NativeProcessPort().Open(0x7FFFFFF0).has_value());
}

// A handle that was never opened is refused by every operation, never passed to the system.
TEST(WindowsPortFailureTest, RefusesAHandleThatWasNeverOpened) {
  ProcessPort& port = NativeProcessPort();
  const ProcessHandle none{};
  std::array<std::byte, 4> out{};
  EXPECT_FALSE(port.Read(none, layout::kChainBase, out));
  EXPECT_FALSE(port.Write(none, layout::kScratchAt, out));
  EXPECT_FALSE(port.QueryRegion(none, layout::kChainBase).has_value());
  EXPECT_FALSE(port.SetProtection(none, layout::kChainBase, layout::kPageSize, page::kReadWrite));
  port.Close(none);
}

std::wstring Widen(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

// Names are GBK texts, whatever the system's code page: the wide name is converted.
TEST(WindowsProcessNameTest, ListsANonAsciiNameInGbk) {
  const std::string helper = test::TargetProcess::ExecutablePath(PointerWidth::Bits32);
  const std::string copy = helper.substr(0, helper.find_last_of('/') + 1) + "目标.exe";
  ASSERT_TRUE(CopyFileW(Widen(helper).c_str(), Widen(copy).c_str(), FALSE));
  {
    test::TargetProcess target(copy);
    ASSERT_TRUE(target.Ready()) << target.Error();
    const auto processes = NativeProcessPort().ListProcesses();
    ASSERT_TRUE(processes.has_value());
    const auto found = std::find_if(processes->begin(), processes->end(),
                                    [&](const ProcessEntry& e) { return e.pid == target.Pid(); });
    ASSERT_NE(found, processes->end());
    EXPECT_EQ(found->name, "\xC4\xBF\xB1\xEA.exe");
  }
  DeleteFileW(Widen(copy).c_str());
}

}  // namespace
}  // namespace velmora::platform
