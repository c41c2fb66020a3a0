#pragma once

// The memory layer's two long operations (the pattern search and the hex-text conversion) give
// the caller's thread a chance to handle its waiting window messages as they go. The memory
// layer knows no window system, so a caller that runs them on a window's thread sets the hook;
// until one does, nothing runs. The program itself sets none: its window calls neither
// operation (its jobs run on workers), and only the tests set a hook, to count the calls.

namespace velmora::memory {

using PendingMessagesHook = void (*)();

// Sets the routine that ProcessPendingMessages runs; nullptr sets it back to doing nothing.
// Safe to call from any thread.
void SetProcessPendingMessagesHook(PendingMessagesHook hook);

// Runs the hook that is set, if any.
void ProcessPendingMessages();

}  // namespace velmora::memory
