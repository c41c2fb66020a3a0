#pragma once

// The chain text of a result row, kept compact. The rows of a traversal differ only in their
// swept offsets, so a row keeps a shared shape (the base and the offset texts) and the values of
// its swept levels, and makes its text when the text is asked for; a search copy shares the same
// shape. Any other text is a shape of its own.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "window/logic/chain_expression.h"

namespace velmora::window {

struct ChainShape {
  std::string base;
  OffsetTexts offsets;
  // The levels (1 to 10) whose text is a row's own swept value; 0 for none.
  std::array<int, 2> sweptLevels{0, 0};
};

// A shape shared by the rows of a run, one pointer wide: a std::shared_ptr would take two in every
// row. The last copy to go deletes the shape.
class SharedChainShape {
 public:
  SharedChainShape() = default;
  explicit SharedChainShape(ChainShape shape) : counted_(new Counted{std::move(shape)}) {}
  SharedChainShape(const SharedChainShape& other) noexcept : counted_(other.counted_) {
    if (counted_ != nullptr) counted_->references.fetch_add(1, std::memory_order_relaxed);
  }
  SharedChainShape(SharedChainShape&& other) noexcept
      : counted_(std::exchange(other.counted_, nullptr)) {}
  SharedChainShape& operator=(SharedChainShape other) noexcept {
    std::swap(counted_, other.counted_);
    return *this;
  }
  ~SharedChainShape() {
    if (counted_ != nullptr && counted_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete counted_;
    }
  }

  const ChainShape* get() const { return counted_ != nullptr ? &counted_->shape : nullptr; }
  const ChainShape* operator->() const { return get(); }
  const ChainShape& operator*() const { return *get(); }
  explicit operator bool() const { return counted_ != nullptr; }

 private:
  struct Counted {
    ChainShape shape;
    std::atomic<std::size_t> references{1};
  };
  Counted* counted_ = nullptr;
};

class ChainText {
 public:
  ChainText() = default;
  // A chain of its own text. Implicit, so a row can be written as {"[[B]+O1]+O2", bytes}.
  ChainText(std::string text);  // NOLINT(google-explicit-constructor)
  ChainText(const char* text) : ChainText(std::string(text)) {}
  // A row of `shape` whose swept levels hold the canonical texts of these values.
  ChainText(SharedChainShape shape, std::array<std::uint32_t, 2> swept)
      : shape_(std::move(shape)), swept_(swept) {}

  // The text in bracket form: BuildChainExpression of the shape's base and offsets.
  std::string Text() const;
  operator std::string() const { return Text(); }

  const ChainShape* Shape() const { return shape_.get(); }
  const std::array<std::uint32_t, 2>& Swept() const { return swept_; }

  friend bool operator==(const ChainText& a, const ChainText& b) { return a.Text() == b.Text(); }
  friend bool operator==(const ChainText& a, const std::string& b) { return a.Text() == b; }

 private:
  SharedChainShape shape_;
  std::array<std::uint32_t, 2> swept_{};
};

// The value of a text that FormatHexOffset writes (1 to 8 upper-case hex digits, no leading
// zero); nullopt for any other text.
std::optional<std::uint32_t> CanonicalOffsetValue(std::string_view text);

}  // namespace velmora::window
