// Stand-in until the Linux backend lands: every operation fails cleanly.
#include "platform/process_port.h"

namespace velmora::platform {
namespace {

class UnavailableProcessPort final : public ProcessPort {
 public:
  std::optional<ProcessHandle> Open(ProcessId) override { return std::nullopt; }
  void Close(const ProcessHandle&) override {}
  bool Read(const ProcessHandle&, Address, std::span<std::byte>) override { return false; }
  bool Write(const ProcessHandle&, Address, std::span<const std::byte>) override { return false; }
  std::optional<RegionInfo> QueryRegion(const ProcessHandle&, Address) override {
    return std::nullopt;
  }
  bool SetProtection(const ProcessHandle&, Address, std::uint64_t, std::uint32_t) override {
    return false;
  }
  std::optional<std::vector<ProcessEntry>> ListProcesses() override { return std::nullopt; }
};

}  // namespace

ProcessPort& NativeProcessPort() {
  static UnavailableProcessPort port;
  return port;
}

}  // namespace velmora::platform
