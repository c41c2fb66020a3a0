#include "window/workers.h"

#include <atomic>

#include "app/globals.h"

namespace velmora::window {
namespace {

std::atomic<bool> workerRunning{false};

void JoinIfDone(std::thread& thread) {
  if (thread.joinable()) thread.join();
}

}  // namespace

bool StartWorker(std::thread& handle, std::function<void()> job) {
  if (workerRunning.exchange(true)) return false;
  // The earlier workers have returned; their threads are joined before the handle is reused.
  JoinIfDone(app::TraversalThread);
  JoinIfDone(app::SearchThread);
  handle = std::thread([job = std::move(job)] {
    job();
    workerRunning.store(false);
    // Wakes a window thread that waits in StopAndJoinWorkers.
    if (QCoreApplication* application = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(
          application, [] {}, Qt::QueuedConnection);
    }
  });
  return true;
}

bool WorkerRunning() {
  return workerRunning.load();
}

void StopAndJoinWorkers() {
  if (workerRunning.load()) app::StopRequested.store(true);
  // The worker may be waiting for a call on this thread; serving calls until it has returned
  // lets it reach its stop point.
  while (workerRunning.load()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  }
  JoinIfDone(app::TraversalThread);
  JoinIfDone(app::SearchThread);
  app::StopRequested.store(false);
}

}  // namespace velmora::window
