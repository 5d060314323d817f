#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "platform/core/date_time.h"
#include "platform/core/strings.h"

namespace orvessa::app {

/// Throws FormatError for a text that is not Base64, as do the records' byte accessors.
Bytes DecodeStoredBytes(std::string_view base64);

/// A therapist's public key and wrapped session key.
struct UserEncryptionKey {
  std::string encSecret;      ///< Base64 of the session key, wrapped with the public key.
  std::string publicKey;      ///< PEM.
  std::string publicKeyInfo;  ///< Names the kind of key.
  DateTime createdAt;

  Bytes EncryptedSecretBytes() const { return DecodeStoredBytes(encSecret); }
};
BOOST_DESCRIBE_STRUCT(UserEncryptionKey, (), (encSecret, publicKey, publicKeyInfo, createdAt))

/// A therapist's private key under a recovery password. All but `keyInfo` are Base64.
struct UserRecoveryKey {
  DateTime createdAt;
  std::string nonce;
  std::string salt;
  std::string keyInfo;  ///< Names the scheme.
  std::string encryptedKey;

  Bytes NonceBytes() const { return DecodeStoredBytes(nonce); }
  void SetNonceBytes(ByteView bytes) { nonce = EncodeBase64(bytes); }
  Bytes SaltBytes() const { return DecodeStoredBytes(salt); }
  void SetSaltBytes(ByteView bytes) { salt = EncodeBase64(bytes); }
  Bytes EncryptedKeyBytes() const { return DecodeStoredBytes(encryptedKey); }
  void SetEncryptedKeyBytes(ByteView bytes) { encryptedKey = EncodeBase64(bytes); }
};
BOOST_DESCRIBE_STRUCT(UserRecoveryKey, (), (createdAt, nonce, salt, keyInfo, encryptedKey))

}  // namespace orvessa::app
