// QueryRegion and WriteInt32 against a 64-bit helper target with 60,000 mappings of a file with a
// long path (a map of tens of megabytes, as large programs with many mapped files have), each
// beside the same answer made by reading and parsing the whole map, as every query and write
// once did, in the same run. Prints how many times faster each is (goal: at least 100x).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/rate_reporter.h"
#include "memory/process_memory.h"
#include "platform/address_space.h"
#include "platform/linux/maps_regions.h"
#include "platform/linux/proc_files.h"
#include "platform/linux/proc_maps.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace {

using velmora::memory::MemoryRegionInfo;
using velmora::memory::ProcessMemory;
using velmora::platform::Address;
using velmora::platform::PointerWidth;
using velmora::platform::ProcessHandle;
using velmora::platform::RegionInfo;
using velmora::test::TargetProcess;
namespace procfs = velmora::platform::procfs;

constexpr Address kArea = 0x20000000;
constexpr std::uint64_t kMappings = 60000;
constexpr Address kPage = 0x1000;
// Anonymous memory of the helper's own layout; a mapping of the file halfway up the area, whose
// type asks whether the file is mapped executable anywhere (a walk over the mappings in the
// kernel); and the free page after it, whose base is closed in on by halves.
constexpr Address kInMapping = kArea + 2 * kPage * (kMappings / 2) + 0x10;
constexpr Address kInGap = kInMapping + kPage;
constexpr Address kAnonymous = velmora::target_layout::kInt32At;
constexpr Address kWriteAt = velmora::target_layout::kScratchAt;

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

struct World {
  std::filesystem::path directory;
  std::unique_ptr<TargetProcess> target;
  std::optional<ProcessHandle> handle;
  int memFd = -1;
};
World g_world;

// A one-page file four directories of 240 characters deep.
std::optional<std::filesystem::path> MakeLongPathFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora_mapsXXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  g_world.directory = pattern;
  std::filesystem::path file = g_world.directory;
  for (char c = 'a'; c < 'e'; ++c) file /= std::string(240, c);
  std::filesystem::create_directories(file);
  file /= "mapped";
  std::ofstream(file) << std::string(kPage, 'x');
  return file;
}

// The region as it once was found: the whole map read and parsed.
std::optional<RegionInfo> RegionFromWholeMap(velmora::platform::ProcessId pid, Address address) {
  const auto text = procfs::ReadWholeFile(procfs::ProcPath(pid, "maps"));
  const auto mappings = text ? procfs::ParseMaps(*text) : std::nullopt;
  if (!mappings) return std::nullopt;
  return procfs::RegionAt(*mappings, address,
                          velmora::platform::UserSpaceEnd(PointerWidth::Bits64));
}

// A write as it once was made: checked against the whole map, then made through
// /proc/PID/mem.
bool WriteCheckedAgainstWholeMap(velmora::platform::ProcessId pid, Address address,
                                 std::int32_t value) {
  const auto text = procfs::ReadWholeFile(procfs::ProcPath(pid, "maps"));
  const auto mappings = text ? procfs::ParseMaps(*text) : std::nullopt;
  if (!mappings || !procfs::RangeIsWritable(*mappings, address, sizeof value)) return false;
  return pwrite(g_world.memFd, &value, sizeof value, static_cast<off_t>(address)) == sizeof value;
}

void CountRate(benchmark::State& state) {
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void QueryRegion(benchmark::State& state, Address address) {
  const ProcessMemory memory;
  MemoryRegionInfo info;
  for (auto _ : state) {
    if (!memory.QueryRegion(*g_world.handle, address, info)) state.SkipWithError("no region");
  }
  const auto expected = RegionFromWholeMap(g_world.target->Pid(), address);
  if (!expected || info.BaseAddress != expected->base || info.RegionSize != expected->size ||
      info.Type != expected->type) {
    state.SkipWithError("the region differs from the whole map's");
  }
  CountRate(state);
}

void BM_QueryRegionInAnonymousMemory(benchmark::State& state) {
  QueryRegion(state, kAnonymous);
}
void BM_QueryRegionInMapping(benchmark::State& state) {
  QueryRegion(state, kInMapping);
}
void BM_QueryRegionInGap(benchmark::State& state) {
  QueryRegion(state, kInGap);
}

void BM_QueryRegionFromWholeMap(benchmark::State& state) {
  for (auto _ : state) {
    if (!RegionFromWholeMap(g_world.target->Pid(), kInMapping)) state.SkipWithError("no region");
  }
  CountRate(state);
}

void BM_WriteInt32(benchmark::State& state) {
  const ProcessMemory memory;
  std::int32_t value = 0;
  for (auto _ : state) {
    if (!memory.WriteInt32(g_world.target->Pid(), kWriteAt, ++value)) {
      state.SkipWithError("the write failed");
    }
  }
  CountRate(state);
}

void BM_WriteInt32CheckedAgainstWholeMap(benchmark::State& state) {
  std::int32_t value = 0;
  for (auto _ : state) {
    if (!WriteCheckedAgainstWholeMap(g_world.target->Pid(), kWriteAt, ++value)) {
      state.SkipWithError("the write failed");
    }
  }
  CountRate(state);
}

BENCHMARK(BM_QueryRegionInAnonymousMemory)->UseRealTime();
BENCHMARK(BM_QueryRegionInMapping)->UseRealTime();
BENCHMARK(BM_QueryRegionInGap)->UseRealTime();
BENCHMARK(BM_QueryRegionFromWholeMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteInt32)->UseRealTime();
BENCHMARK(BM_WriteInt32CheckedAgainstWholeMap)->Unit(benchmark::kMillisecond)->UseRealTime();

bool SetUp() {
  const auto file = MakeLongPathFile();
  if (!file) return false;
  g_world.target = std::make_unique<TargetProcess>(PointerWidth::Bits64);
  if (!g_world.target->Ready() ||
      g_world.target->Command("scatterfile " + Hex(kArea) + " " + Hex(kMappings) + " " +
                              file->string()) != "ok") {
    return false;
  }
  g_world.handle = velmora::platform::NativeProcessPort().Open(g_world.target->Pid());
  g_world.memFd = open(procfs::ProcPath(g_world.target->Pid(), "mem").c_str(), O_RDWR | O_CLOEXEC);
  return g_world.handle.has_value() && g_world.memFd >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bool ready = SetUp();
  if (ready) {
    const auto mapSize = procfs::ReadWholeFile(procfs::ProcPath(g_world.target->Pid(), "maps"));
    std::printf("the target's map: %.1f MB\n",
                mapSize ? static_cast<double>(mapSize->size()) / 1e6 : 0.0);
    velmora::bench::RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* fast, const char* slow) {
      const double a = reporter.rates[std::string(fast) + "/real_time"];
      const double b = reporter.rates[std::string(slow) + "/real_time"];
      return b > 0 ? a / b : 0.0;
    };
    std::printf("QueryRegion in anonymous memory: %.0fx the whole map's parse (goal: 100x)\n",
                ratio("BM_QueryRegionInAnonymousMemory", "BM_QueryRegionFromWholeMap"));
    std::printf("QueryRegion in a file mapping: %.0fx the whole map's parse (goal: 100x)\n",
                ratio("BM_QueryRegionInMapping", "BM_QueryRegionFromWholeMap"));
    std::printf("QueryRegion in a gap: %.0fx the whole map's parse (goal: 100x)\n",
                ratio("BM_QueryRegionInGap", "BM_QueryRegionFromWholeMap"));
    std::printf("WriteInt32: %.0fx a write checked against the whole map (goal: 100x)\n",
                ratio("BM_WriteInt32", "BM_WriteInt32CheckedAgainstWholeMap"));
  } else {
    std::fprintf(stderr, "the helper target could not be set up\n");
  }
  if (g_world.handle) velmora::platform::NativeProcessPort().Close(*g_world.handle);
  if (g_world.memFd >= 0) close(g_world.memFd);
  g_world.target.reset();
  if (!g_world.directory.empty()) std::filesystem::remove_all(g_world.directory);
  benchmark::Shutdown();
  return ready ? 0 : 1;
}
