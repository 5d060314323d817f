#pragma once

#include <filesystem>
#include <optional>

#include "platform/crypto/bytes.h"

namespace orvessa::crypto {

/// Wraps secrets under a key that never leaves this device: "device.key" in `folder`, readable by its owner only and
/// made at the first encryption. On a phone, the system's key store takes this class's place. Any thread.
class KeyStore {
 public:
  explicit KeyStore(const std::filesystem::path& folder) : keyFile_(folder / "device.key") {}

  /// Throws when the device key can neither be read nor made.
  Bytes Encrypt(ByteView secret) const;

  /// None when the bytes were altered or wrapped on another device.
  std::optional<Bytes> Decrypt(ByteView wrapped) const;

 private:
  std::optional<Bytes> ReadKey() const;
  Bytes ReadOrCreateKey() const;

  std::filesystem::path keyFile_;
};

}  // namespace orvessa::crypto
