#pragma once

#include "platform/crypto/bytes.h"

namespace orvessa::crypto {

/// 16 bytes. For deriving names only: it protects nothing.
Bytes Md5(ByteView data);

/// 32 bytes.
Bytes Sha256(ByteView data);

/// PBKDF2 with HMAC-SHA256 over the password's bytes.
Bytes Pbkdf2Sha256(std::string_view password, ByteView salt, int iterations, std::size_t keySize);

/// scrypt with N = 2^`log2Cost`, r = 8 and p = 1; it needs 2^`log2Cost` KiB of memory.
Bytes Scrypt(std::string_view password, ByteView salt, int log2Cost, std::size_t keySize);

}  // namespace orvessa::crypto
