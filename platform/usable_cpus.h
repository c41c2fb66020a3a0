#pragma once

// How many CPUs this process may keep busy at once, for sizing its thread teams: not the
// machine's cores, but those the process may run on, and no more than a CPU limit set on it
// allows.

namespace velmora::platform {

// At least 1.
unsigned UsableCpuCount();

}  // namespace velmora::platform
