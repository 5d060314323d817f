/*
 * Computes digests and derives keys from passwords through OpenSSL. Each result is sized first and
 * then filled in place, and a call that does not report 1 fails in Require.
 */
#include "platform/crypto/hash.h"

#include <openssl/evp.h>

#include "platform/crypto/openssl_support.h"

namespace orvessa::crypto {
namespace {

Bytes Digest(const EVP_MD* algorithm, ByteView data) {
  // The algorithm sets the size: 16 bytes for MD5, 32 for SHA-256.
  Bytes digest(static_cast<std::size_t>(EVP_MD_get_size(algorithm)));
  Require(EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr) == 1, "hash");
  return digest;
}

}  // namespace

Bytes Md5(ByteView data) { return Digest(EVP_md5(), data); }

Bytes Sha256(ByteView data) {
  // Fetched once and kept: named afresh, the algorithm would be looked up in OpenSSL's shared store, under its lock, on
  // each call, which a server makes for every request.
  static const EVP_MD* const kAlgorithm = [] {
    // Runs once, even when several threads make the first call together, and the result is kept
    // until the process ends.
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched ? fetched : EVP_sha256();
  }();
  return Digest(kAlgorithm, data);
}

Bytes Pbkdf2Sha256(std::string_view password, ByteView salt, int iterations, std::size_t keySize) {
  Bytes key(keySize);
  Require(
      PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(keySize), key.data()) == 1,
      "derive a key");
  return key;
}

Bytes Scrypt(std::string_view password, ByteView salt, int log2Cost, std::size_t keySize) {
  constexpr std::uint64_t kBlockSize = 8;
  constexpr std::uint64_t kMaxMemory = 512u << 20;
  // Scrypt needs about 128 * 8 * 2^log2Cost bytes: 256 MiB at 18, within kMaxMemory, while 19
  // would go just over it. The check also keeps the shift below in range.
  Require(log2Cost > 0 && log2Cost < 19, "hash a password at this cost");
  Bytes key(keySize);
  Require(EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), std::uint64_t{1} << log2Cost,
                         kBlockSize, 1, kMaxMemory, key.data(), keySize) == 1,
          "hash a password");
  return key;
}

}  // namespace orvessa::crypto
