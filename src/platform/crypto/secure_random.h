#pragma once

#include "platform/crypto/bytes.h"

namespace orvessa::crypto {

/// Unpredictable bytes. Unlike `Random`, this source ignores the seed. Any thread.
Bytes RandomBytes(std::size_t count);

/// `length` characters, each drawn uniformly from `alphabet` (1 to 256 characters).
std::string RandomText(std::size_t length, std::string_view alphabet);

}  // namespace orvessa::crypto
