// The /proc parsers: maps lines and files, process entries and names, auxiliary vectors.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/linux/auxv_width.h"
#include "platform/linux/maps_regions.h"
#include "platform/linux/proc_list.h"
#include "platform/linux/proc_maps.h"

using namespace velmora::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto entries = procfs::ParseMaps(text)) {
    for (const procfs::MapsEntry& entry : *entries) {
      if (entry.end < entry.start) std::abort();
    }
    // The regions tile the space without gaps or overlaps.
    const auto regions = procfs::AllRegions(*entries, Address{1} << 47);
    Address at = 0;
    for (const RegionInfo& region : regions) {
      if (region.base != at || region.size == 0) std::abort();
      at = region.base + region.size;
    }
    if (!regions.empty() && at != Address{1} << 47) std::abort();
  }
  procfs::ParseMapsLine(text);
  procfs::PidFromProcEntry(text);
  procfs::ProcessNameFromExeLink(text);
  procfs::ProcessNameFromComm(text);
  procfs::PointerWidthFromAuxv(text);
  return 0;
}
