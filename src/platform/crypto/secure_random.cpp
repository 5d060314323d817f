#include "platform/crypto/secure_random.h"

#include <openssl/rand.h>

#include "platform/crypto/openssl_support.h"

namespace orvessa::crypto {

Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  Require(RAND_bytes(bytes.data(), static_cast<int>(count)) == 1, "draw random bytes");
  return bytes;
}

std::string RandomText(std::size_t length, std::string_view alphabet) {
  Require(!alphabet.empty() && alphabet.size() <= 256, "draw from this alphabet");
  // Bytes past the last whole multiple of the alphabet would favour its first characters.
  const std::size_t fairLimit = 256 - 256 % alphabet.size();
  std::string text;
  while (text.size() < length) {
    for (const std::uint8_t byte : RandomBytes(length - text.size())) {
      if (byte < fairLimit) text += alphabet[byte % alphabet.size()];
    }
  }
  return text;
}

}  // namespace orvessa::crypto
