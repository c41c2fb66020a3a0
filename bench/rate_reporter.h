#pragma once

// A console reporter that also keeps each run's rows per second, so a benchmark can print its
// ratios against the baseline of the same run after the table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velmora::bench {

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      const auto it = run.counters.find("rows_per_second");
      if (run.run_type == Run::RT_Iteration && it != run.counters.end()) {
        rates[run.benchmark_name()] = it->second.value;
      }
    }
  }

  std::map<std::string, double> rates;
};

}  // namespace velmora::bench
