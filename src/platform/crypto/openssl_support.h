#pragma once

// For this module's .cpp files only.

#include <memory>
#include <string_view>

namespace orvessa::crypto {

/// Throws a `CryptoError` naming `action` and OpenSSL's reason unless `succeeded`.
void Require(bool succeeded, std::string_view action);

/// Takes ownership of an OpenSSL object; a null one is an error.
template <class T, class Free>
std::unique_ptr<T, Free> Own(T* object, Free free, std::string_view action) {
  Require(object != nullptr, action);
  return {object, free};
}

}  // namespace orvessa::crypto
