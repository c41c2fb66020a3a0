#pragma once

// The pages of target_layout.h as images: where each one goes, what access it gets and every
// byte it holds. The helper targets map them; tests that use the in-memory backend build the
// same memory from them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/targets/target_layout.h"

namespace velmora::target_layout {

enum class PageAccess { kNone, kRead, kReadWrite };

struct PageImage {
  std::uint64_t base = 0;
  PageAccess access = PageAccess::kReadWrite;
  std::vector<std::uint8_t> bytes;  // kPageSize of them
};

namespace detail {

template <typename T>
void Put(PageImage& page, std::uint64_t address, const T& value) {
  std::memcpy(page.bytes.data() + (address - page.base), &value, sizeof value);
}

inline void PutText(PageImage& page, std::uint64_t address, const char* text, std::size_t size) {
  std::memcpy(page.bytes.data() + (address - page.base), text, size);
}

inline PageImage BlankPage(std::uint64_t base, PageAccess access, std::uint8_t fill = 0) {
  return PageImage{base, access, std::vector<std::uint8_t>(kPageSize, fill)};
}

// A pointer as the target stores it: 4 bytes in a 32-bit process, 8 in a 64-bit one.
inline void PutPointer(PageImage& page, std::uint64_t address, std::uint64_t value,
                       bool pointers64) {
  if (pointers64) {
    Put(page, address, value);
  } else {
    Put(page, address, static_cast<std::uint32_t>(value));
  }
}

}  // namespace detail

// The pages of a target, in ascending address order; the high chain only with 8-byte pointers.
inline std::vector<PageImage> TargetPages(bool pointers64) {
  using detail::BlankPage;
  using detail::Put;
  using detail::PutPointer;
  using detail::PutText;

  PageImage chainBase = BlankPage(kChainBase, PageAccess::kReadWrite);
  PutPointer(chainBase, kChainBase, kChainSecond, pointers64);
  PageImage chainSecond = BlankPage(kChainSecond, PageAccess::kReadWrite);
  PutPointer(chainSecond, kChainSecond + 0x10, kChainThird, pointers64);

  PageImage values = BlankPage(kChainThird, PageAccess::kReadWrite);
  Put(values, kInt32At, std::int32_t{0x12345678});
  Put(values, kInt16At, std::uint16_t{0xFFFF});
  Put(values, kInt16BAt, std::uint16_t{0x1234});
  Put(values, kFloatAt, 1.5f);
  Put(values, kByteFFAt, std::uint8_t{0xFF});
  Put(values, kDoubleAt, 2.25);
  Put(values, kDateTimeAt, 45000.5);
  Put(values, kDateHugeAt, 1e10);
  Put(values, kDateTinyAt, -1e10);
  Put(values, kDateNanAt, std::numeric_limits<double>::quiet_NaN());
  PutText(values, kTextShortAt, "AB\0C", 4);
  PutText(values, kText20At, "ABCDEFGHIJKLMNOPQRST", 20);
  PutText(values, kText20NextAt, "~~~~", 4);
  Put(values, kInt64At, std::uint64_t{0x1122334455667788});

  std::vector<PageImage> pages;
  pages.push_back(chainBase);
  pages.push_back(chainSecond);
  pages.push_back(values);
  pages.push_back(BlankPage(kEdgePage, PageAccess::kReadWrite, kEdgeFill));
  pages.push_back(BlankPage(kUnreadablePage, PageAccess::kNone));
  pages.push_back(BlankPage(kReadOnlyPage, PageAccess::kRead, kReadOnlyFill));
  if (pointers64) {
    PageImage highBase = BlankPage(kHighBase, PageAccess::kReadWrite);
    Put(highBase, kHighBase, kHighTarget);
    PageImage highTarget = BlankPage(kHighTarget, PageAccess::kReadWrite);
    Put(highTarget, kHighTarget, kHighValue);
    pages.push_back(highBase);
    pages.push_back(highTarget);
  }
  return pages;
}

}  // namespace velmora::target_layout
