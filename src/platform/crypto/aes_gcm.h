#pragma once

#include "platform/crypto/bytes.h"

namespace orvessa::crypto {

inline constexpr std::size_t kAesKeySize = 32;
inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;

/// AES-256-GCM without associated data: the ciphertext, then the tag. Never use a nonce twice with one key.
Bytes AesGcmEncrypt(ByteView key, ByteView nonce, ByteView plainText);

/// The reverse. Throws `CryptoError` when the key is wrong or anything was altered.
Bytes AesGcmDecrypt(ByteView key, ByteView nonce, ByteView sealed);

}  // namespace orvessa::crypto
