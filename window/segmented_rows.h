#pragma once

// The rows of a result list, held as the batches they arrived in. Appending a batch moves its
// vector in whole: the rows were allocated and written on the worker that made them, so the
// window thread neither allocates nor touches a row to take a batch, however many rows it holds.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velmora::window {

template <typename Row>
class SegmentedRows {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const Row& operator[](std::size_t at) const {
    // The segment holding `at`: the last whose first row is not past it.
    const auto next = std::upper_bound(firstRows_.begin(), firstRows_.end(), at);
    const auto segment = static_cast<std::size_t>(next - firstRows_.begin()) - 1;
    return segments_[segment][at - firstRows_[segment]];
  }
  const Row& at(std::size_t at) const {
    if (at >= size_) throw std::out_of_range("SegmentedRows::at");
    return (*this)[at];
  }

  void Append(std::vector<Row> rows) {
    if (rows.empty()) return;
    firstRows_.push_back(size_);
    size_ += rows.size();
    segments_.push_back(std::move(rows));
  }

 private:
  std::vector<std::vector<Row>> segments_;
  std::vector<std::size_t> firstRows_;  // the number, from 0, of each segment's first row
  std::size_t size_ = 0;
};

}  // namespace velmora::window
