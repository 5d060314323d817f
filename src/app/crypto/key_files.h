#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/crypto/secret_bytes.h"
#include "platform/crypto/rsa.h"

namespace orvessa::app {

/// One account's three key files in the data folder: the public key as PEM, and the private key and the default session
/// key wrapped by the device's key store. Each is read once, and secrets stay wrapped in memory. Failures throw.
class KeyFiles {
 public:
  explicit KeyFiles(const std::string& accountId);

  bool AllExist() const;
  /// Whether the files exist, belong to this public key and can be unwrapped. Never throws.
  bool AreUsableFor(std::string_view publicKeyPem);
  void Save(const crypto::RsaPrivateKey& privateKey, const crypto::RsaPublicKey& publicKey, ByteView sessionKey);
  /// Never throws.
  void Remove();

  const crypto::RsaPublicKey& LoadPublicKey();
  /// The PKCS#1 structure.
  SecretBytes RetrievePrivateKeyBytes();
  /// None when the key store cannot unwrap it.
  std::optional<SecretBytes> RetrieveDefaultSessionKey();

 private:
  std::filesystem::path publicKeyFile_, privateKeyFile_, sessionKeyFile_;
  std::optional<crypto::RsaPublicKey> publicKey_;
  std::optional<Bytes> privateKeyEncrypted_, defaultSessionKeyEncrypted_;
};

}  // namespace orvessa::app
