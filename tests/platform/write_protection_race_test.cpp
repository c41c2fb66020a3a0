// A write meets the target's page protection as it stands at the moment the write is made: a
// target turns a page read-only and back, round after round, while writes keep coming, and no
// read-only phase sees its word changed (tests/targets/flipping_page.h tells how it looks).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "platform/process_port.h"
#include "tests/support/target_process.h"
#include "tests/targets/flip_words.h"

namespace velmora::platform {
namespace {

constexpr Address kFlipBase = 0x20000000;
constexpr std::uint64_t kRounds = 200;

bool WriteWord(ProcessPort& port, const ProcessHandle& handle, Address address,
               std::uint64_t value) {
  return port.Write(handle, address, std::as_bytes(std::span(&value, 1)));
}

TEST(WriteUnderFlippingProtection, NoReadOnlyPhaseSeesItsWordChanged) {
  ProcessPort& port = NativeProcessPort();
  test::TargetProcess target(PointerWidth::Bits64);
  VELMORA_ASSERT_TARGET_READY(target);
  // A map of some length, as real programs have: a write checked against a reading of it would
  // land well after the reading.
  ASSERT_EQ(target.Command("scatter 30000000 7d0"), "ok");
  const auto handle = port.Open(target.Pid());
  ASSERT_TRUE(handle.has_value());

  std::atomic<bool> finished{false};
  std::optional<std::string> answer;
  std::thread flips([&] {
    answer = target.Command("flip 20000000 c8", std::chrono::minutes(5));
    finished = true;
  });
  // The writes count themselves in the page beside the flipping one, where the target waits
  // for them.
  std::uint64_t attempts = 0;
  std::uint64_t landed = 0;
  std::uint64_t refused = 0;
  while (!finished) {
    ++(WriteWord(port, *handle, kFlipBase + flip_words::kWord, attempts + 1) ? landed : refused);
    WriteWord(port, *handle, kFlipBase + flip_words::kAttempts, ++attempts);
  }
  flips.join();
  port.Close(*handle);

  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "ok 0") << "read-only phases in which the word changed";
  // Every writable phase waited for a write to land, every read-only one for two whole writes.
  EXPECT_GE(landed, kRounds);
  EXPECT_GE(refused, 2 * kRounds);
}

}  // namespace
}  // namespace velmora::platform
