/*
 * Defines only the constructor; the object keeps just the port's address.
 */
#include "memory/process_memory.h"

namespace velmora::memory {

ProcessMemory::ProcessMemory(platform::ProcessPort& port) : port_(&port) {}

}  // namespace velmora::memory
