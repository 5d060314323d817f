#pragma once

// For this module's .cpp files and their tests.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/internal/body_budget.h"

namespace orvessa::net::internal {

/// The room of answers that have gone out, and of requests' bodies that are done with, kept by one network thread to
/// be handed with its next requests for their answers: a handler that builds its answer in it allocates nothing, and
/// the memory goes back to the thread that frees it rather than to another's. Only room that an answer may hold
/// without drawing on the body budget is kept, and in all no more than `kBytes`; the rest is freed. One thread's.
class AnswerRooms {
 public:
  static constexpr std::size_t kLargest = kUnbudgetedBytes;
  static constexpr std::size_t kBytes = std::size_t(2) << 20;

  /// Room kept before, empty; or an empty string.
  std::string Take() {
    if (rooms_.empty()) return {};
    std::string room = std::move(rooms_.back());
    rooms_.pop_back();
    bytes_ -= room.capacity();
    return room;
  }

  /// Keeps the string's room, if it is worth keeping and fits.
  void Give(std::string room) {
    // A short string's room is inside it, and there is nothing to keep.
    if (room.capacity() < kSmallest || room.capacity() > kLargest || bytes_ + room.capacity() > kBytes) return;
    room.clear();
    bytes_ += room.capacity();
    rooms_.push_back(std::move(room));
  }

  /// What the rooms kept hold.
  std::size_t Bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kSmallest = 1024;

  std::vector<std::string> rooms_;
  std::size_t bytes_ = 0;
};

}  // namespace orvessa::net::internal
