#pragma once

#include <memory>

#include "platform/crypto/bytes.h"

struct evp_pkey_st;

namespace orvessa::crypto {

/// An immutable RSA public key; copies share it. Every operation throws `CryptoError` on bad input.
class RsaPublicKey {
 public:
  /// Reads a "PUBLIC KEY" block (subject public key info).
  static RsaPublicKey FromPem(std::string_view pem);
  std::string ToPem() const;

  /// OAEP with SHA-1 as hash and mask hash, and an empty label.
  Bytes EncryptOaep(ByteView plainText) const;

 private:
  friend class RsaPrivateKey;
  explicit RsaPublicKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}

  std::shared_ptr<evp_pkey_st> key_;
};

/// An immutable RSA key pair; copies share it.
class RsaPrivateKey {
 public:
  /// Exponent 65537. It takes up to a second: keep it off the main thread.
  static RsaPrivateKey Generate(int bits);

  /// The DER bytes of the PKCS#1 private key structure.
  static RsaPrivateKey FromPkcs1(ByteView der);
  Bytes ToPkcs1() const;

  RsaPublicKey PublicKey() const { return RsaPublicKey(key_); }

  /// The reverse of `RsaPublicKey::EncryptOaep`.
  Bytes DecryptOaep(ByteView cipherText) const;

 private:
  explicit RsaPrivateKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}

  std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace orvessa::crypto
