#include "window/freed_rows.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::window {
namespace {

// glibc gives back the free top of a heap only once it has outgrown a threshold that rises with
// the large blocks freed, to 64 MB, and malloc_trim leaves the tops of the threads' own heaps
// alone: each worker's heap kept tens of megabytes. A fixed threshold has every heap give its top
// back as it is freed.
void KeepHeapTopsSmall() {
#if defined(__GLIBC__)
  static const bool set = mallopt(M_TRIM_THRESHOLD, 1 << 20) != 0;
  static_cast<void>(set);
#endif
}

}  // namespace

void FreeRows(ResultRows rows) {
  if (rows.empty()) return;
  KeepHeapTopsSmall();
  rows = {};
  GiveFreeHeapBack();
}

void GiveFreeHeapBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace velmora::window
