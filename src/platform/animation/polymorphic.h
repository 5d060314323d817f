/*
 * Gives value semantics to a class hierarchy: the object sits behind a `Base` pointer, next to a
 * function that still knows its real class and can copy it.
 */
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace orvessa {

/// Owns an object of any class derived from `Base`, and copies it as that class.
template <class Base>
class Polymorphic {
 public:
  template <std::derived_from<Base> T>
  Polymorphic(T value)
      : value_(std::make_unique<T>(std::move(value))), copy_([](const Base& original) -> std::unique_ptr<Base> {
          return std::make_unique<T>(static_cast<const T&>(original));
        }) {}
  // Copying reads through the pointer, so `other` must not have been moved from.
  Polymorphic(const Polymorphic& other) : value_(other.copy_(*other)), copy_(other.copy_) {}
  Polymorphic(Polymorphic&&) = default;
  // The copy is made before anything is replaced, so if it throws, the old value remains.
  Polymorphic& operator=(const Polymorphic& other) { return *this = Polymorphic(other); }
  Polymorphic& operator=(Polymorphic&&) = default;

  Base& operator*() const { return *value_; }
  Base* operator->() const { return value_.get(); }

 private:
  std::unique_ptr<Base> value_;
  std::unique_ptr<Base> (*copy_)(const Base&);
};

}  // namespace orvessa
