#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <utility>

namespace orvessa::backend {

/// Blocks of one size that the containers using it gave back, kept for them to take again. The ordered sets and maps
/// that a store fills anew in each transaction, with some ten documents each, so take the nodes of the transaction
/// before, which lie in memory that this thread touched last, rather than ask the allocator for them and give them
/// back each time. At most `kKept`; the rest go back to the allocator. One thread at a time, as the store.
class RecycledNodes {
 public:
  static constexpr std::size_t kKept = 128;

  RecycledNodes() = default;
  RecycledNodes(const RecycledNodes&) = delete;
  RecycledNodes& operator=(const RecycledNodes&) = delete;
  ~RecycledNodes() {
    while (free_) ::operator delete(std::exchange(free_, free_->next), size_);
  }

  void* Take(std::size_t size) {
    if (!free_ || size != size_) return ::operator new(size);
    --count_;
    return std::exchange(free_, free_->next);
  }

  void Give(void* block, std::size_t size) noexcept {
    // The size is the first one given: the containers that share it have nodes of one size.
    if (size_ == 0 && size >= sizeof(Free)) size_ = size;
    if (size != size_ || count_ == kKept) return ::operator delete(block, size);
    free_ = ::new (block) Free{free_};
    ++count_;
  }

 private:
  struct Free {
    Free* next;
  };
  Free* free_ = nullptr;
  std::size_t size_ = 0, count_ = 0;
};

/// An allocator of single nodes from `RecycledNodes`; anything else from the allocator itself.
template <class T>
class FromRecycled {
 public:
  using value_type = T;

  explicit FromRecycled(RecycledNodes& nodes) noexcept : nodes_(&nodes) {}
  template <class U>
  FromRecycled(const FromRecycled<U>& other) noexcept : nodes_(other.nodes_) {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return static_cast<T*>(n == 1 ? nodes_->Take(sizeof(T)) : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    if (n == 1) return nodes_->Give(block, sizeof(T));
    ::operator delete(block, n * sizeof(T));
  }

  template <class U>
  bool operator==(const FromRecycled<U>& other) const noexcept {
    return nodes_ == other.nodes_;
  }

 private:
  template <class>
  friend class FromRecycled;
  RecycledNodes* nodes_;
};

template <class Key, class Mapped>
using RecycledMap = std::map<Key, Mapped, std::less<>, FromRecycled<std::pair<const Key, Mapped>>>;
template <class Key>
using RecycledSet = std::set<Key, std::less<>, FromRecycled<Key>>;

}  // namespace orvessa::backend
