// The small /proc parsers: the ELF class that gives a process's pointer width, the entries of
// /proc that are processes, and the names the process list shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/elf_class.h"
#include "platform/linux/proc_list.h"
#include "tests/support/platform_printers.h"

namespace velmora::platform::procfs {
namespace {

using namespace std::string_view_literals;

TEST(PointerWidthFromElfIdent, ReadsTheClassByteOfAnElfHeader) {
  const std::pair<std::string_view, std::optional<PointerWidth>> cases[] = {
      {"\x7F"
       "ELF\x01\x01\x01\0\0\0\0\0\0\0\0\0"sv,
       PointerWidth::Bits32},
      {"\x7F"
       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0"sv,
       PointerWidth::Bits64},
      {"\x7F"
       "ELF\x02"sv,
       PointerWidth::Bits64},
      {"\x7F"
       "ELF"sv,
       std::nullopt},  // cut before the class
      {"\x7F"
       "ELF\x00\x01"sv,
       std::nullopt},  // no class
      {"\x7F"
       "ELF\x03\x01"sv,
       std::nullopt},  // unknown class
      {"\x7F"
       "elf\x02\x01"sv,
       std::nullopt},  // wrong magic
      {"#!/bin/sh\n"sv, std::nullopt},
      {""sv, std::nullopt},
  };
  for (const auto& [ident, width] : cases) {
    EXPECT_EQ(PointerWidthFromElfIdent(ident), width) << ::testing::PrintToString(ident);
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
