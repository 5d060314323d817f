#pragma once

#include <stdexcept>

namespace orvessa::net {

/// A connection, an address, a certificate or a peer failed; `what()` says which and why.
class NetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvessa::net
