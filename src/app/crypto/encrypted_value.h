#pragma once

#include <optional>
#include <string>

#include "app/users/user_keys.h"

namespace orvessa::app {

/// The stored form of one encrypted value. All three are Base64.
struct EncryptedValue {
  /// A key for this value alone, wrapped with the therapist's public key; none for the default session key.
  std::optional<std::string> encapsulation;
  std::string secret;  ///< The AES-256-GCM ciphertext, then its tag.
  std::string nonce;

  bool HasEncapsulation() const { return encapsulation && !encapsulation->empty(); }
  Bytes EncapsulationBytes() const { return DecodeStoredBytes(encapsulation.value_or("")); }
  Bytes SecretBytes() const { return DecodeStoredBytes(secret); }
  Bytes NonceBytes() const { return DecodeStoredBytes(nonce); }

  bool operator==(const EncryptedValue&) const = default;
};
BOOST_DESCRIBE_STRUCT(EncryptedValue, (), (encapsulation, secret, nonce))

}  // namespace orvessa::app
