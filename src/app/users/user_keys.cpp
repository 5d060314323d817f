/*
 * Decodes the stored Base64 key material, turning text that cannot be decoded into a FormatError.
 */
#include "app/users/user_keys.h"

#include "platform/core/errors.h"

namespace orvessa::app {

Bytes DecodeStoredBytes(std::string_view base64) {
  if (auto bytes = DecodeBase64(base64)) return *std::move(bytes);
  throw FormatError("The stored text is not Base64");
}

}  // namespace orvessa::app
