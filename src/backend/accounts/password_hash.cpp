/*
 * Turns a password into a text that carries its own scrypt cost and salt, and checks a password by
 * hashing it again with the cost and salt read from that text.
 */
#include "backend/accounts/password_hash.h"

#include <fmt/format.h>

#include "platform/core/number_text.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::backend {
namespace {

constexpr std::size_t kSaltSize = 16;
// Unlike the cost, this size is not written into the text, so with another value here the hashes
// stored before would no longer match.
constexpr std::size_t kHashSize = 32;

}  // namespace

std::string HashPassword(std::string_view password, int log2Cost) {
  const Bytes salt = crypto::RandomBytes(kSaltSize);
  return fmt::format("scrypt${}${}${}", log2Cost, EncodeBase64(salt),
                     EncodeBase64(crypto::Scrypt(password, salt, log2Cost, kHashSize)));
}

bool PasswordMatches(std::string_view password, std::string_view hash) {
  const std::vector<std::string> pieces = Split(hash, '$');
  if (pieces.size() != 4 || pieces[0] != "scrypt") return false;
  const auto cost = ParseInt(pieces[1]);
  const auto salt = DecodeBase64(pieces[2]);
  const auto expected = DecodeBase64(pieces[3]);
  return cost && salt && expected &&
         crypto::ConstantTimeEquals(*expected, crypto::Scrypt(password, *salt, *cost, kHashSize));
}

}  // namespace orvessa::backend
