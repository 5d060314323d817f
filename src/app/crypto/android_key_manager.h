#pragma once

#include <optional>

#include "platform/core/strings.h"
#include "platform/crypto/key_store.h"
#include "platform/device/device.h"

/// Wraps secrets with the device's key store.
namespace orvessa::app::AndroidKeyManager {

inline Bytes Encrypt(ByteView input) { return crypto::KeyStore(Device::DataFolder()).Encrypt(input); }
/// None for bytes that were altered, or wrapped on another device.
inline std::optional<Bytes> Decrypt(ByteView input) { return crypto::KeyStore(Device::DataFolder()).Decrypt(input); }

}  // namespace orvessa::app::AndroidKeyManager
