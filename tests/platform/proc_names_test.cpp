// The small /proc parsers: the auxiliary vector that gives a process's pointer width, the entries
// of /proc that are processes, and the names the process list shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/linux/auxv_width.h"
#include "platform/linux/proc_list.h"
#include "tests/support/platform_printers.h"

namespace velmora::platform::procfs {
namespace {

using namespace std::string_view_literals;

// An auxiliary vector of entries (type, value) in words of one width, ending with (0, 0).
template <typename Word>
std::string Auxv(std::initializer_list<std::pair<Word, Word>> entries) {
  std::string bytes;
  for (const auto& [type, value] : entries) {
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  return bytes;
}

TEST(PointerWidthFromAuxv, ReadsTheWordSizeOfTheVector) {
  using W64 = std::uint64_t;
  using W32 = std::uint32_t;
  const std::pair<std::string, std::optional<PointerWidth>> cases[] = {
      {Auxv<W64>({{33, 0x7FFD12345000}, {6, 4096}, {25, 0x7FFD1234A000}, {0, 0}}),
       PointerWidth::Bits64},
      {Auxv<W32>({{32, 0xF7F55560}, {33, 0xF7F55000}, {6, 4096}, {23, 0}, {0, 0}}),
       PointerWidth::Bits32},
      // The kernel reads a 32-bit vector out in 8-byte word pairs: zeros follow its end.
      {Auxv<W32>({{33, 0xF7F55000}, {6, 4096}, {0, 0}, {0, 0}}), PointerWidth::Bits32},
      {Auxv<W32>({{33, 0xF7F55000}, {6, 4096}, {9, 0x8049000}, {0, 0}, {0, 0}, {0, 0}}),
       PointerWidth::Bits32},
      {Auxv<W32>({{33, 0xF7F55000}, {6, 4096}, {0, 0}, {0, 1}}), std::nullopt},
      // Zero values read alike in both widths until the page size tells them apart.
      {Auxv<W64>({{23, 0}, {6, 4096}, {0, 0}}), PointerWidth::Bits64},
      {Auxv<W32>({{23, 0}, {6, 4096}, {0, 0}}), PointerWidth::Bits32},
      {Auxv<W64>({{6, 4096}}), std::nullopt},                       // no end
      {Auxv<W64>({{6, 4096}, {0, 0}, {6, 4096}}), std::nullopt},    // bytes after the end
      {Auxv<W64>({{33, 1}, {0, 0}}), std::nullopt},                 // no page size
      {Auxv<W64>({{6, 4096}, {0x1000, 1}, {0, 0}}), std::nullopt},  // no such type
      {"", std::nullopt},
      {"\x7F"
       "ELF\x02\x01\x01",
       std::nullopt},
  };
  for (const auto& [auxv, width] : cases) {
    EXPECT_EQ(PointerWidthFromAuxv(auxv), width) << ::testing::PrintToString(auxv);
  }
}

TEST(PidFromProcEntry, TakesOnlyWholeDecimalPids) {
  const std::pair<const char*, std::optional<ProcessId>> cases[] = {
      {"1", 1u},
      {"4194304", 4194304u},
      {"2147483647", 2147483647u},
      {"self", {}},
      {"thread-self", {}},
      {"sys", {}},
      {"", {}},
      {"0", {}},
      {"12a", {}},
      {"-1", {}},
      {"+1", {}},
      {" 1", {}},
      {"2147483648", {}},
      {"4294967296", {}},
  };
  for (const auto& [name, pid] : cases) {
    EXPECT_EQ(PidFromProcEntry(name), pid) << '"' << name << '"';
  }
}

TEST(ProcessNameFromExeLink, KeepsTheFileNameAsBytes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/usr/bin/velmora_target32", "velmora_target32"},
      {"/opt/My Games/game (x86).exe", "game (x86).exe"},
      {"/tmp/updated game (deleted)", "updated game"},
      {"/tmp/\x81\xFF\x80 name", "\x81\xFF\x80 name"},                // not UTF-8: kept as it is
      {"/opt/\xE4\xB8\xAD\xE6\x96\x87.exe", "\xD6\xD0\xCE\xC4.exe"},  // UTF-8 becomes GBK
      {"/a/b/", ""},
      {"plain", "plain"},
  };
  for (const auto& [target, name] : cases) {
    EXPECT_EQ(ProcessNameFromExeLink(target), name) << target;
  }
}

TEST(ProcessNameFromComm, DropsOnlyTheTrailingNewline) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"bash\n", "bash"},
      {"(sd-pam)\n", "(sd-pam)"},
      {"kworker/0:1-events\n", "kworker/0:1-events"},
      {"two\n\n", "two\n"},
      {"no newline", "no newline"},
      {"", ""},
  };
  for (const auto& [content, name] : cases) {
    EXPECT_EQ(ProcessNameFromComm(content), name) << content;
  }
}

}  // namespace
}  // namespace velmora::platform::procfs
