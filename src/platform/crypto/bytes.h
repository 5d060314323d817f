#pragma once

#include <stdexcept>

#include "platform/core/strings.h"

namespace orvessa::crypto {

/// A primitive refused its input: a bad key, an altered text, a broken stream.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Overwrites key material with zeros in a way the compiler cannot drop.
void Wipe(std::span<std::uint8_t> bytes);

/// Compares in a time that does not depend on where the two differ.
bool ConstantTimeEquals(ByteView a, ByteView b);

}  // namespace orvessa::crypto
