/*
 * Checks that ProcessPendingMessages calls whichever hook SetProcessPendingMessagesHook last set,
 * once per call, and does nothing when no hook is set or after it is reset to nullptr.
 */
#include "memory/pending_messages.h"

#include <gtest/gtest.h>

namespace velmora::memory {
namespace {

int g_calls = 0;
void CountCall() {
  ++g_calls;
}

TEST(ProcessPendingMessages, RunsTheHookThatIsSetAndNothingOtherwise) {
  g_calls = 0;
  ProcessPendingMessages();
  EXPECT_EQ(g_calls, 0);

  SetProcessPendingMessagesHook(&CountCall);
  ProcessPendingMessages();
  ProcessPendingMessages();
  EXPECT_EQ(g_calls, 2);

  SetProcessPendingMessagesHook(nullptr);
  ProcessPendingMessages();
  EXPECT_EQ(g_calls, 2);
}

}  // namespace
}  // namespace velmora::memory
