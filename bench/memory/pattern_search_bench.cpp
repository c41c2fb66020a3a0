// SearchPattern over a 64-bit helper target that maps 1 GiB of pseudo-random bytes with a few
// planted copies of a 16-byte pattern, side by side in the same run with scanmem searching the
// same bytes in the same process, and with memmem over a local copy of the 1 GiB (the practical
// limit). Prints the three rates, their ratios, and whether all three found the same hits.
//
//   pattern_search_bench [--benchmark_...]     VELMORA_SEARCH_BENCH_MIB sets the size (1024)

#include <benchmark/benchmark.h>
#include <string.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "memory/process_memory.h"
#include "tests/support/target_process.h"

namespace {

using velmora::memory::ByteString;
using velmora::memory::HitAddressList;
using velmora::platform::Address;

constexpr Address kArea = 0x10000000;
const ByteString kPattern = {0x5E, 0x1F, 0x77, 0xC3, 0x9A, 0x2B, 0x60, 0xD4,
                             0xC8, 0xB6, 0x41, 0x0C, 0x29, 0xF3, 0x6E, 0x10};

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string PatternHex(const char* separator) {
  std::string text;
  for (const std::uint8_t b : kPattern) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", b);
    if (!text.empty()) text += separator;
    text += pair;
  }
  return text;
}

// What every benchmark of the run shares: the target with its memory, and what each one found.
struct World {
  std::uint64_t size = 0;
  std::unique_ptr<velmora::test::TargetProcess> target;
  std::vector<std::uint8_t> localCopy;
  HitAddressList planted;
  HitAddressList searchHits, scanmemHits, memmemHits;
  double searchRate = 0, scanmemRate = 0, memmemRate = 0;  // bytes per second
};
World* g_world = nullptr;

bool SetUpWorld(World& world) {
  const char* mib = std::getenv("VELMORA_SEARCH_BENCH_MIB");
  world.size = static_cast<std::uint64_t>(mib != nullptr ? std::atoi(mib) : 1024) << 20;
  world.target =
      std::make_unique<velmora::test::TargetProcess>(velmora::platform::PointerWidth::Bits64);
  auto& target = *world.target;
  if (!target.Ready()) return false;
  const auto slow = std::chrono::milliseconds(120000);
  if (target.Command("map " + Hex(kArea) + " " + Hex(world.size) + " rw") != "ok" ||
      target.Command("fill " + Hex(kArea) + " " + Hex(world.size) + " 9e3779b97f4a7c15", slow) !=
          "ok") {
    return false;
  }
  // At the start, across the boundaries of the search's 1 MiB chunks, in the middle, at the end.
  world.planted = {kArea + 0x100, kArea + (1 << 20) - 7, kArea + (3 << 20) - 1,
                   kArea + world.size / 2, kArea + world.size - kPattern.size()};
  for (const Address at : world.planted) {
    if (target.Command("write " + Hex(at) + " " + PatternHex("")) != "ok") return false;
  }
  // The local copy, read through the port outside any timing.
  auto& port = velmora::platform::NativeProcessPort();
  const auto handle = port.Open(target.Pid());
  if (!handle) return false;
  world.localCopy.resize(world.size);
  const bool read = port.Read(*handle, kArea, std::as_writable_bytes(std::span(world.localCopy)));
  port.Close(*handle);
  return read;
}

double Rate(std::uint64_t bytes, std::chrono::steady_clock::duration elapsed) {
  return static_cast<double>(bytes) / std::chrono::duration<double>(elapsed).count();
}

void BM_SearchPattern(benchmark::State& state) {
  World& world = *g_world;
  const velmora::memory::ProcessMemory memory;
  HitAddressList hits;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    memory.SearchPattern(world.target->Pid(), kPattern, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  world.searchRate =
      Rate(world.size * state.iterations(), std::chrono::steady_clock::now() - start);
  world.searchHits = hits;
  state.SetBytesProcessed(static_cast<std::int64_t>(world.size * state.iterations()));
  state.counters["hits"] = static_cast<double>(hits.size());
}

// scanmem attaches to the target and searches every readable region for the byte array.
std::optional<HitAddressList> RunScanmem(velmora::platform::ProcessId pid) {
  const std::string command = "scanmem -p " + std::to_string(pid) +
                              " -c 'option scan_data_type bytearray;option region_scan_level 3;" +
                              PatternHex(" ") + ";list;exit' 2>&1";
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return std::nullopt;
  HitAddressList hits;
  const std::regex listed(R"(^\[\s*\d+\]\s+([0-9a-f]+),)");
  char line[4096];
  while (std::fgets(line, sizeof line, output) != nullptr) {
    std::cmatch match;
    if (std::regex_search(line, match, listed)) hits.push_back(std::stoull(match[1], nullptr, 16));
  }
  if (pclose(output) != 0) return std::nullopt;
  return hits;
}

void BM_Scanmem(benchmark::State& state) {
  World& world = *g_world;
  std::optional<HitAddressList> hits;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) hits = RunScanmem(world.target->Pid());
  world.scanmemRate =
      Rate(world.size * state.iterations(), std::chrono::steady_clock::now() - start);
  if (!hits) {
    state.SkipWithError("scanmem did not run");
    return;
  }
  world.scanmemHits = *hits;
  state.SetBytesProcessed(static_cast<std::int64_t>(world.size * state.iterations()));
  state.counters["hits"] = static_cast<double>(hits->size());
}

void BM_LocalMemmem(benchmark::State& state) {
  World& world = *g_world;
  const std::uint8_t* bytes = world.localCopy.data();
  HitAddressList hits;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    hits.clear();
    for (std::size_t at = 0; at + kPattern.size() <= world.size;) {
      const void* found = memmem(bytes + at, world.size - at, kPattern.data(), kPattern.size());
      if (found == nullptr) break;
      const auto offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes);
      hits.push_back(kArea + offset);
      at = offset + kPattern.size();
    }
    benchmark::DoNotOptimize(hits.data());
  }
  world.memmemRate =
      Rate(world.size * state.iterations(), std::chrono::steady_clock::now() - start);
  world.memmemHits = hits;
  state.SetBytesProcessed(static_cast<std::int64_t>(world.size * state.iterations()));
  state.counters["hits"] = static_cast<double>(hits.size());
}

BENCHMARK(BM_SearchPattern)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Scanmem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LocalMemmem)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The hits in the mapped area; a search of the whole process may also meet stray copies of the
// pattern elsewhere (none are expected, and the comparison shows it).
HitAddressList InArea(const HitAddressList& hits, std::uint64_t size) {
  HitAddressList inside;
  for (const Address a : hits) {
    if (a >= kArea && a < kArea + size) inside.push_back(a);
  }
  return inside;
}

void PrintSummary(const World& world) {
  const double gb = 1e9;
  std::printf("\nSearchPattern %.3f GB/s, scanmem %.3f GB/s, local memmem %.3f GB/s\n",
              world.searchRate / gb, world.scanmemRate / gb, world.memmemRate / gb);
  if (world.scanmemRate > 0) {
    std::printf("SearchPattern / scanmem      = %.1fx (goal: at least 10x)\n",
                world.searchRate / world.scanmemRate);
  }
  if (world.memmemRate > 0) {
    std::printf("SearchPattern / local memmem = %.0f%% (goal: at least 60%%)\n",
                100 * world.searchRate / world.memmemRate);
  }
  const bool same = world.searchHits == world.scanmemHits &&
                    InArea(world.searchHits, world.size) == world.memmemHits &&
                    world.memmemHits == world.planted;
  std::printf("hits: SearchPattern %zu, scanmem %zu, local memmem %zu, planted %zu: %s\n",
              world.searchHits.size(), world.scanmemHits.size(), world.memmemHits.size(),
              world.planted.size(), same ? "the same" : "DIFFERENT");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  World world;
  if (!SetUpWorld(world)) {
    std::cerr << "pattern_search_bench: the helper target could not be set up: "
              << (world.target ? world.target->Error() : "") << '\n';
    return 1;
  }
  g_world = &world;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary(world);
  return 0;
}
