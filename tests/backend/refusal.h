#pragma once

#include <optional>

#include "platform/cloud/error.h"

namespace orvessa::test {

/// The code of the `cloud::Error` that the action throws; none when it succeeds.
template <class Action>
std::optional<cloud::ErrorCode> Refusal(Action action) {
  try {
    action();
    return std::nullopt;
  } catch (const cloud::Error& error) {
    return error.Code();
  }
}

}  // namespace orvessa::test
