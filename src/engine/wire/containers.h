#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/wire/message.h"
#include "platform/core/ordered_map.h"
#include "platform/core/runtime_only.h"

namespace orvessa::engine {

/// An absent sub-message was followed.
class MissingFieldError : public std::runtime_error {
 public:
  explicit MissingFieldError(std::string_view messageName);
};

/// A message inside a message. It may be absent; following it then throws MissingFieldError. Copies are deep.
template <class T>
class SubMessage {
 public:
  SubMessage() = default;
  SubMessage(const SubMessage& other) : value_(other ? std::make_shared<T>(*other.value_) : nullptr) {}
  SubMessage(SubMessage&&) noexcept = default;
  SubMessage& operator=(SubMessage other) noexcept {
    value_ = std::move(other.value_);
    borrowed_ = other.borrowed_;
    return *this;
  }

  explicit operator bool() const { return value_ != nullptr; }
  const T* operator->() const { return &**this; }
  const T& operator*() const {
    if (!value_) throw MissingFieldError(T::kDescriptor.name);
    return *value_;
  }
  /// Null when absent.
  const T* Get() const { return value_.get(); }
  /// A handle that outlives the enclosing message; null when absent.
  const std::shared_ptr<const T>& Shared() const { return value_; }

  void Set(T value) { Own(std::make_shared<T>(std::move(value))); }
  /// Refers to that very object, which is never changed through this field. Null makes the field absent.
  void Share(std::shared_ptr<const T> value) {
    value_ = std::move(value);
    borrowed_ = true;
  }
  /// Creates the message when absent, and copies it first when others can see it.
  T& Mutable() {
    if (!value_) {
      Own(std::make_shared<T>());
    } else if (borrowed_ || value_.use_count() > 1) {
      Own(std::make_shared<T>(*value_));
    }
    return const_cast<T&>(*value_);
  }

 private:
  void Own(std::shared_ptr<T> value) {
    value_ = std::move(value);
    borrowed_ = false;
  }

  std::shared_ptr<const T> value_;
  bool borrowed_ = false;
};

/// A value derived from a message on first use, and kept even when the message changes. Not copied, and not locked.
template <class T>
class Cache {
 public:
  template <class Compute>
  const T& Get(Compute&& compute) const {
    if (!*kept_) kept_->emplace(compute());
    return **kept_;
  }
  bool IsSet() const { return kept_->has_value(); }
  void Set(T value) { kept_->emplace(std::move(value)); }

 private:
  mutable RuntimeOnly<std::optional<T>> kept_;
};

}  // namespace orvessa::engine
