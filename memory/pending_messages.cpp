/*
 * Holds the hook in one atomic pointer that all threads share.
 */
#include "memory/pending_messages.h"

#include <atomic>

namespace velmora::memory {
namespace {

std::atomic<PendingMessagesHook> g_hook{nullptr};

}  // namespace

void SetProcessPendingMessagesHook(PendingMessagesHook hook) {
  g_hook.store(hook, std::memory_order_release);
}

void ProcessPendingMessages() {
  // The hook is loaded once, so a reset running at the same time cannot lead to a call through
  // null.
  if (const PendingMessagesHook hook = g_hook.load(std::memory_order_acquire)) hook();
}

}  // namespace velmora::memory
