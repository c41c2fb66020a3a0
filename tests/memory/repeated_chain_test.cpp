// An expression read again is asked for in one call at the addresses its last reading found, and
// kept only where every pointer still agrees. Whatever changes between two readings (a pointer
// rewritten, a page made unreadable or readable again), each reading must give the bytes of a
// fresh evaluation, one pointer after another.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "memory/address_expression.h"
#include "memory/process_memory.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"
#include "tests/support/hex_address.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::memory {
namespace {

using platform::Address;
using platform::PointerWidth;

constexpr Address kPage = platform::kPageSize;
constexpr std::int32_t kCount = 8;

using test::HexAddress;

// The expression evaluated from scratch through the port's plain reads: every pointer read on
// its own (0 when it cannot be read) and every byte of the end on its own.
ByteString FreshReading(platform::ProcessPort& port, platform::ProcessId pid,
                        const std::string& expression) {
  const auto handle = port.Open(pid);
  if (!handle) return ByteString(kCount, 0);
  const auto size = static_cast<std::size_t>(handle->width);
  const Address mask = handle->width == PointerWidth::Bits32 ? 0xFFFFFFFF : ~Address{0};
  const Address end = EvaluateAddressExpression(expression, handle->width, [&](Address at) {
    if (at > mask - (size - 1)) return std::int64_t{0};
    std::int64_t value = 0;
    std::vector<std::byte> bytes(size);
    if (!port.Read(*handle, at, bytes)) return std::int64_t{0};
    if (size == 4) {
      std::int32_t narrow = 0;
      std::memcpy(&narrow, bytes.data(), 4);
      value = narrow;
    } else {
      std::memcpy(&value, bytes.data(), 8);
    }
    return value;
  });
  ByteString out(kCount, 0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    std::byte byte{};
    if (port.Read(*handle, (end + k) & mask, std::span(&byte, 1))) {
      out[k] = static_cast<std::uint8_t>(byte);
    }
  }
  port.Close(*handle);
  return out;
}

// Pages of pointers into a pool of interesting addresses (mapped, unmapped, before a page that
// cannot be read, near the top), rewritten and re-protected between readings.
class ChangingLayout : public ::testing::TestWithParam<PointerWidth> {
 protected:
  static constexpr platform::ProcessId kPid = 91;

  void SetUp() override {
    width_ = GetParam();
    ASSERT_TRUE(port_.AddProcess(kPid, width_, "changing"));
    pages_ = {0x10000, 0x11000, 0x12000, platform::UserSpaceEnd(width_) - kPage};
    for (const Address page : pages_) pool_.push_back(page), pool_.push_back(page + kPage - 4);
    for (const Address extra : {Address{0x13FFC}, Address{0x20000}, Address{0xFFFFFFF8}}) {
      pool_.push_back(extra);
    }
    for (const Address page : pages_) {
      std::vector<std::byte> bytes(kPage);
      for (std::size_t at = 0; at + 8 <= kPage; at += 8) {
        const Address value = PoolValue();
        std::memcpy(bytes.data() + at, &value, 8);
      }
      ASSERT_TRUE(port_.MapRegion(kPid, {page, std::move(bytes), platform::page::kReadWrite}));
    }
  }

  Address PoolValue() { return pool_[random_() % pool_.size()] + random_() % 0x18; }

  std::string RandomExpression() {
    std::string text = HexAddress(pool_[random_() % pool_.size()]);
    const int offsets = 1 + static_cast<int>(random_() % 4);
    for (int k = 0; k < offsets; ++k) text += "+" + HexAddress(random_() % 0x20);
    return text;
  }

  // One change a reading after the last one cannot know of.
  void ChangeSomething() {
    const Address page = pages_[random_() % pages_.size()];
    if (random_() % 4 == 0) {
      const auto handle = port_.Open(kPid);
      ASSERT_TRUE(handle);
      const std::uint32_t protect =
          random_() % 2 == 0 ? platform::page::kNoAccess : platform::page::kReadWrite;
      port_.SetProtection(*handle, page, kPage, protect);
      port_.Close(*handle);
      return;
    }
    const Address value = PoolValue();
    const Address at = page + (random_() % (kPage / 8)) * 8;
    ASSERT_TRUE(port_.Poke(kPid, at, std::as_bytes(std::span(&value, 1))));
  }

  PointerWidth width_{};
  platform::InMemoryProcessPort port_;
  std::vector<Address> pages_;
  std::vector<Address> pool_;
  std::mt19937 random_{5};
};

TEST_P(ChangingLayout, EveryReadingGivesTheBytesOfAFreshEvaluation) {
  const ProcessMemory memory(port_);
  for (int chain = 0; chain < 400; ++chain) {
    const std::string expression = RandomExpression();
    for (int reading = 0; reading < 6; ++reading) {
      ASSERT_EQ(memory.ReadBytesAtExpression(kPid, expression, kCount),
                FreshReading(port_, kPid, expression))
          << expression << ", reading " << reading;
      // Most pointers a watch follows stay put between two readings.
      for (int change = 0; change < 8; ++change) ChangeSomething();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, ChangingLayout,
                         ::testing::Values(PointerWidth::Bits32, PointerWidth::Bits64),
                         [](const auto& test) {
                           return test.param == PointerWidth::Bits32 ? "Bits32" : "Bits64";
                         });

// The live helper: one pointer on its scratch page, rewritten between readings of one chain.
class RepeatedChainInTarget : public ::testing::TestWithParam<PointerWidth> {
 protected:
  void SetUp() override { VELMORA_ASSERT_TARGET_READY(target); }

  void PointScratchAt(Address value) {
    const std::size_t size = static_cast<std::size_t>(GetParam());
    ASSERT_TRUE(target.WriteMemory(target_layout::kScratchAt,
                                   std::as_bytes(std::span(&value, 1)).first(size)));
  }

  test::TargetProcess target{GetParam()};
  ProcessMemory memory;
};

TEST_P(RepeatedChainInTarget, FollowsThePointerAsItChanges) {
  namespace layout = target_layout;
  const ByteString int64Bytes = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
  const ByteString edgeThenNothing = {0x3C, 0x3C, 0x3C, 0x3C, 0, 0, 0, 0};
  struct Case {
    Address pointer;
    Address offset;
    ByteString bytes;
  };
  const Case cases[] = {
      {layout::kInt64At, 0, int64Bytes},
      {layout::kInt64At - 0x10, 0x10, int64Bytes},
      {layout::kUnreadablePage, 0, ByteString(kCount, 0)},
      {layout::kEdgePage + 0xFF0, 0xC, edgeThenNothing},
      {0, 0, ByteString(kCount, 0)},
      {layout::kInt64At, 0, int64Bytes},
  };
  // Through the scratch pointer and on to its end: [[scratch] + offset + 0].
  for (const Case& c : cases) {
    PointScratchAt(c.pointer);
    const std::string expression = HexAddress(layout::kScratchAt) + "+" + HexAddress(c.offset);
    for (int reading = 0; reading < 2; ++reading) {
      EXPECT_EQ(memory.ReadBytesAtExpression(target.Pid(), expression, kCount), c.bytes)
          << std::hex << c.pointer << ", reading " << reading;
    }
  }
}

// A Windows build has the helper target of its own width only.
std::vector<PointerWidth> HelperWidths() {
#ifdef _WIN32
  return {sizeof(void*) == 8 ? PointerWidth::Bits64 : PointerWidth::Bits32};
#else
  return {PointerWidth::Bits32, PointerWidth::Bits64};
#endif
}

INSTANTIATE_TEST_SUITE_P(HelperWidths, RepeatedChainInTarget, ::testing::ValuesIn(HelperWidths()),
                         [](const auto& test) {
                           return test.param == PointerWidth::Bits32 ? "Bits32" : "Bits64";
                         });

}  // namespace
}  // namespace velmora::memory
