/*
 * Encrypts and decrypts with OpenSSL's AES-256-GCM. Both directions share RunCipher, which returns
 * the open context so that the caller can deal with the tag. Encryption must finish before it
 * reads the tag; decryption must set the tag before it finishes, as finishing is what checks it.
 */
#include "platform/crypto/aes_gcm.h"

#include <openssl/evp.h>

#include "platform/crypto/openssl_support.h"

namespace orvessa::crypto {
namespace {

enum class Direction { Decrypt, Encrypt };

/// Runs `input` through the cipher into `output`; the caller finishes with the tag.
auto RunCipher(Direction direction, ByteView key, ByteView nonce, ByteView input, Bytes& output) {
  // OpenSSL gets bare pointers and would read past the end of a shorter key or nonce.
  Require(key.size() == kAesKeySize && nonce.size() == kGcmNonceSize, "use a key or nonce of this size");
  auto cipher = Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free, "start AES-GCM");
  Require(EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data(),
                            direction == Direction::Encrypt) == 1,
          "start AES-GCM");
  int written = 0;
  // Empty input skips the update, since an empty buffer may be null and OpenSSL takes a null
  // output to mean associated data.
  Require(input.empty() || EVP_CipherUpdate(cipher.get(), output.data(), &written, input.data(),
                                            static_cast<int>(input.size())) == 1,
          "run AES-GCM");
  return cipher;
}

bool Finish(EVP_CIPHER_CTX* cipher) {
  // GCM has no padding, so nothing is written here, but the call wants a buffer.
  unsigned char unused[EVP_MAX_BLOCK_LENGTH];
  int written = 0;
  return EVP_CipherFinal_ex(cipher, unused, &written) == 1;
}

}  // namespace

Bytes AesGcmEncrypt(ByteView key, ByteView nonce, ByteView plainText) {
  // Five bytes of text give 21: the ciphertext in 0 to 4, the tag in 5 to 20.
  Bytes sealed(plainText.size() + kGcmTagSize);
  const auto cipher = RunCipher(Direction::Encrypt, key, nonce, plainText, sealed);
  Require(Finish(cipher.get()) && EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize,
                                                      sealed.data() + plainText.size()) == 1,
          "encrypt");
  return sealed;
}

Bytes AesGcmDecrypt(ByteView key, ByteView nonce, ByteView sealed) {
  // Must come before the subtraction, which would wrap around for a shorter value.
  Require(sealed.size() >= kGcmTagSize, "decrypt a value without a tag");
  Bytes plainText(sealed.size() - kGcmTagSize);
  Bytes tag(sealed.end() - kGcmTagSize, sealed.end());
  const auto cipher = RunCipher(Direction::Decrypt, key, nonce, sealed.first(plainText.size()), plainText);
  const bool authentic =
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize, tag.data()) == 1 && Finish(cipher.get());
  // The text was already decrypted before the tag was checked, so it is cleared before the error
  // leaves.
  if (!authentic) Wipe(plainText);
  Require(authentic, "authenticate the encrypted value");
  return plainText;
}

}  // namespace orvessa::crypto
