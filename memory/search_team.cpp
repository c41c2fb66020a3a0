/*
 * Runs the numbered tasks of one job on helper threads and the calling thread together. Run
 * publishes the job under the mutex and wakes the helpers through work_. Each member then takes
 * the next task number in RunTasks, dropping the lock while its task runs, and the last to finish
 * signals done_. Helpers start on the first StartMembers or Run; the destructor sets ending_ and
 * joins them.
 */
#include "memory/search_team.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace velmora::memory::detail {

// Zero members is taken as one: the caller alone.
SearchTeam::SearchTeam(unsigned members) : wanted_(std::max(members, 1u)) {}

SearchTeam::~SearchTeam() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

unsigned SearchTeam::StartMembers() {
  StartHelpers();
  return static_cast<unsigned>(helpers_.size()) + 1;
}

void SearchTeam::StartHelpers() {
  if (started_) return;
  started_ = true;
  helpers_.reserve(wanted_ - 1);
  for (unsigned member = 1; member < wanted_; ++member) {
    try {
      helpers_.emplace_back([this, member] { Help(member); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones started share the work
    }
  }
}

void SearchTeam::Run(std::size_t count, const Task& task) {
  StartHelpers();
  std::unique_lock lock(mutex_);
  task_ = &task;
  count_ = count;
  next_ = 0;
  error_ = nullptr;
  work_.notify_all();
  RunTasks(lock, 0);
  // Waiting for running_ to reach 0 means no helper still holds the task reference when Run
  // returns; a count of 0 returns at once.
  done_.wait(lock, [this] { return running_ == 0; });
  task_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void SearchTeam::Help(unsigned member) {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return ending_ || (task_ != nullptr && next_ < count_); });
    if (ending_) return;
    RunTasks(lock, member);
  }
}

void SearchTeam::RunTasks(std::unique_lock<std::mutex>& lock, unsigned member) {
  while (task_ != nullptr && next_ < count_) {
    const std::size_t number = next_++;
    const Task& task = *task_;
    ++running_;
    lock.unlock();
    std::exception_ptr error;
    try {
      task(number, member);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !error_) {
      error_ = error;
      next_ = count_;  // the tasks not yet begun are not run
    }
    // Only the member that ends the last running task, with none left to take, wakes Run.
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
  }
}

}  // namespace velmora::memory::detail
