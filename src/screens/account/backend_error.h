#pragma once

#include <exception>
#include <optional>

#include "platform/cloud/error.h"

namespace orvessa::screens {

/// None for a failure that is not the backend's.
inline std::optional<cloud::ErrorCode> BackendErrorCode(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const cloud::Error& error) {
    return error.Code();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace orvessa::screens
