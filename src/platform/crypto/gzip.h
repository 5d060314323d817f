#pragma once

#include "platform/crypto/bytes.h"

namespace orvessa::crypto {

/// One gzip stream.
Bytes Gzip(ByteView data);

/// Throws `CryptoError` for a broken or cut stream, or one that unpacks to more than `maxSize` bytes.
Bytes Gunzip(ByteView stream, std::size_t maxSize = 64u << 20);

}  // namespace orvessa::crypto
