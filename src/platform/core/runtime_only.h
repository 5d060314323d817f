#pragma once

namespace orvessa {

/// A member that copies leave behind: the copy starts with a fresh T. For caches, and for run-time state (such as a
/// list of unique_ptr) of a component that can be cloned.
template <class T>
class RuntimeOnly {
 public:
  RuntimeOnly() = default;
  RuntimeOnly(const RuntimeOnly&) {}
  RuntimeOnly(RuntimeOnly&&) = default;
  RuntimeOnly& operator=(const RuntimeOnly&) { return *this = RuntimeOnly(); }
  RuntimeOnly& operator=(RuntimeOnly&&) = default;

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace orvessa
