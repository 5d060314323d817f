#pragma once

#include <memory>

namespace orvessa::util::ScriptableObjectExtension {

/// A copy of a shared data asset that may be changed freely; a default one when there is no source.
template <class T>
std::shared_ptr<T> Clone(const T* source) {
  return source ? std::make_shared<T>(*source) : std::make_shared<T>();
}

}  // namespace orvessa::util::ScriptableObjectExtension
