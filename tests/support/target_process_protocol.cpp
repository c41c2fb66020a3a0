// What the owner of a helper target does the same way on every platform: which program to
// start, waiting for its "ready", and the memory commands.
#include <charconv>
#include <utility>

#include "tests/support/target_process.h"

namespace velmora::test {
namespace {

// Writes each byte as two uppercase digits, high nibble first; for example {0xA1, 0x0F} gives
// "A10F", the form the target's write command takes.
std::string ToHex(std::span<const std::byte> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::byte byte : bytes) {
    text += kDigits[std::to_integer<unsigned>(byte) >> 4];
    text += kDigits[std::to_integer<unsigned>(byte) & 0xF];
  }
  return text;
}

// A 64-bit value needs at most 16 hex digits, so the buffer always fits. to_chars writes lowercase
// digits with no prefix, so 0x6007FF becomes "6007ff".
std::string HexNumber(std::uint64_t value) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
  return std::string(text, end);
}

std::optional<std::vector<std::byte>> FromHex(std::string_view text) {
  // An odd count cannot be whole bytes, so the answer is refused rather than cut short.
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::byte> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // from_chars stops at the first non-digit, so checking that exactly two characters were used
    // rejects a pair such as "A?", which would otherwise parse as 0xA.
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(static_cast<std::byte>(value));
  }
  return bytes;
}

}  // namespace

std::string TargetProcess::ExecutablePath(platform::PointerWidth width) {
  return width == platform::PointerWidth::Bits32 ? VELMORA_TARGET32_PATH : VELMORA_TARGET64_PATH;
}

TargetProcess::TargetProcess(platform::PointerWidth width, std::vector<std::string> arguments)
    : TargetProcess(ExecutablePath(width), std::move(arguments)) {
  // A 32-bit target that cannot run here gets its reason wrapped, so a skipped test names the
  // kernel's missing 32-bit support next to the underlying error text.
  if (cannotRunHere_ && width == platform::PointerWidth::Bits32) {
    cannotRunHere_ = "this kernel cannot run 32-bit programs (" + *cannotRunHere_ + ")";
  }
}

TargetProcess::TargetProcess(const std::string& executable, std::vector<std::string> arguments) {
  Start(executable, arguments);
  // A failed Start leaves pid_ at its initial value, and error_ already holds the reason, so there
  // is no line to wait for.
  if (pid_ <= 0) return;
  const auto line = ReadLine(std::chrono::steady_clock::now() + kTimeout);
  // A nullopt line compares unequal to "ready", so a silent or vanished target takes the else
  // branch.
  if (line == "ready") {
    ready_ = true;
  } else {
    error_ = line ? "the target answered \"" + *line + "\" instead of \"ready\""
                  : "the target did not say \"ready\" in time";
  }
}

bool TargetProcess::WriteMemory(std::uint64_t address, std::span<const std::byte> bytes) {
  // For example, address 0x600800 with bytes A1 B2 C3 sends "write 600800 A1B2C3"; only the exact
  // answer "ok" counts as success.
  return Command("write " + HexNumber(address) + " " + ToHex(bytes)) == "ok";
}

std::optional<std::vector<std::byte>> TargetProcess::ReadMemory(std::uint64_t address,
                                                                std::size_t size) {
  const auto answer = Command("read " + HexNumber(address) + " " + HexNumber(size));
  // An "error ..." answer and a missing answer both give nullopt; any other answer is decoded as
  // hex, and a malformed one also gives nullopt.
  if (!answer || answer->starts_with("error")) return std::nullopt;
  return FromHex(*answer);
}

}  // namespace velmora::test
