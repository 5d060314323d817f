#include "platform/crypto/openssl_support.h"

#include <fmt/format.h>
#include <openssl/err.h>

#include "platform/crypto/bytes.h"

namespace orvessa::crypto {

void Require(bool succeeded, std::string_view action) {
  if (succeeded) return;
  const char* reason = ERR_reason_error_string(ERR_peek_last_error());
  const std::string message = fmt::format("Could not {}{}{}", action, reason ? ": " : "", reason ? reason : "");
  ERR_clear_error();
  throw CryptoError(message);
}

}  // namespace orvessa::crypto
