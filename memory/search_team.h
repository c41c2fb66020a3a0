#pragma once

// A few threads that share the numbered tasks of one job with the thread that hands it to them,
// so a long search can read and search several parts of a range at once. The threads start with
// the first job and are joined when the team is destroyed; between jobs they wait, never poll.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::memory::detail {

class SearchTeam {
 public:
  // A task: its number, and which member of the team runs it (0 is the calling thread, the
  // others 1 to StartMembers() - 1), so each member can keep buffers of its own.
  using Task = std::function<void(std::size_t task, unsigned member)>;

  // A team of `members` threads, the caller included; at least one.
  explicit SearchTeam(unsigned members);
  ~SearchTeam();
  SearchTeam(const SearchTeam&) = delete;
  SearchTeam& operator=(const SearchTeam&) = delete;

  // Starts the team's threads, the first time only, and gives the members a job may use: fewer
  // than asked for when the system would start no more threads.
  unsigned StartMembers();
  // Runs tasks 0 to count - 1 on the members, the caller among them, and returns when all have
  // run. The first exception a task throws is thrown here once every member has stopped; the
  // tasks not yet begun then do not run.
  void Run(std::size_t count, const Task& task);

 private:
  void StartHelpers();
  void Help(unsigned member);
  // Takes and runs tasks of the current job until none is left; called with the lock held.
  void RunTasks(std::unique_lock<std::mutex>& lock, unsigned member);

  unsigned wanted_;
  bool started_ = false;
  std::vector<std::thread> helpers_;

  std::mutex mutex_;
  std::condition_variable work_;  // a job has tasks to take, or the team ends
  std::condition_variable done_;  // the job's last task has ended
  const Task* task_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::size_t running_ = 0;
  std::exception_ptr error_;
  bool ending_ = false;
};

}  // namespace velmora::memory::detail
