#pragma once

#include <string>

namespace orvessa::cloud {

/// Carries requests to a backend: in this process today, over a network tomorrow.
class Transport {
 public:
  virtual ~Transport() = default;

  /// Blocks until the answer is there; called by the client's worker only. Throws `Error` (`Unavailable`) when
  /// there is no answer, whether or not the request arrived.
  virtual std::string Send(const std::string& request) = 0;
};

}  // namespace orvessa::cloud
