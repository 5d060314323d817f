#pragma once

#include "platform/cloud/connection_handle.h"
#include "platform/cloud/error.h"
#include "platform/cloud/value.h"
#include "platform/core/task.h"

namespace orvessa::cloud {

/// The backend's callable functions in one region.
class Functions {
 public:
  /// Bound to no client: every call fails.
  Functions() = default;
  Functions(ConnectionHandle connection, std::string region)
      : connection_(std::move(connection)), region_(std::move(region)) {}

  /// Runs after all earlier writes, and fails with `Unavailable` offline. Listeners have seen what the function wrote
  /// by the time the task completes.
  Task<Value> Call(std::string name, Value argument = {}) const;

 private:
  ConnectionHandle connection_;
  std::string region_;
};

}  // namespace orvessa::cloud
