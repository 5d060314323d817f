/*
 * Hands clearing and comparing of byte buffers to OpenSSL; buffers of different sizes are unequal
 * without a comparison.
 */
#include "platform/crypto/bytes.h"

#include <openssl/crypto.h>

namespace orvessa::crypto {

void Wipe(std::span<std::uint8_t> bytes) { OPENSSL_cleanse(bytes.data(), bytes.size()); }

bool ConstantTimeEquals(ByteView a, ByteView b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace orvessa::crypto
