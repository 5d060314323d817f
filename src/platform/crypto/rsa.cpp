#include "platform/crypto/rsa.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "platform/crypto/openssl_support.h"

namespace orvessa::crypto {
namespace {

std::shared_ptr<EVP_PKEY> ShareRsaKey(EVP_PKEY* key, std::string_view action) {
  auto owned = Own(key, EVP_PKEY_free, action);
  Require(EVP_PKEY_is_a(key, "RSA") == 1, action);
  return owned;
}

Bytes RunOaep(EVP_PKEY* key, ByteView input, decltype(&EVP_PKEY_encrypt_init) start, decltype(&EVP_PKEY_encrypt) run) {
  const auto context = Own(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free, "start RSA-OAEP");
  Require(start(context.get()) == 1 && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) == 1 &&
              EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) == 1 &&
              EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1()) == 1,
          "start RSA-OAEP");
  auto size = static_cast<std::size_t>(EVP_PKEY_get_size(key));
  Bytes output(size);
  Require(run(context.get(), output.data(), &size, input.data(), input.size()) == 1, "run RSA-OAEP");
  output.resize(size);
  return output;
}

}  // namespace

RsaPublicKey RsaPublicKey::FromPem(std::string_view pem) {
  constexpr std::string_view kAction = "read an RSA public key";
  const auto input = Own(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free, kAction);
  return RsaPublicKey(ShareRsaKey(PEM_read_bio_PUBKEY(input.get(), nullptr, nullptr, nullptr), kAction));
}

std::string RsaPublicKey::ToPem() const {
  constexpr std::string_view kAction = "write an RSA public key";
  const auto output = Own(BIO_new(BIO_s_mem()), BIO_free, kAction);
  Require(PEM_write_bio_PUBKEY(output.get(), key_.get()) == 1, kAction);
  char* text = nullptr;
  const long size = BIO_get_mem_data(output.get(), &text);
  return {text, static_cast<std::size_t>(size)};
}

Bytes RsaPublicKey::EncryptOaep(ByteView plainText) const {
  return RunOaep(key_.get(), plainText, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt);
}

RsaPrivateKey RsaPrivateKey::Generate(int bits) {
  return RsaPrivateKey(ShareRsaKey(EVP_RSA_gen(static_cast<unsigned>(bits)), "generate an RSA key pair"));
}

RsaPrivateKey RsaPrivateKey::FromPkcs1(ByteView der) {
  const unsigned char* cursor = der.data();
  return RsaPrivateKey(ShareRsaKey(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der.size())),
                                   "read an RSA private key"));
}

Bytes RsaPrivateKey::ToPkcs1() const {
  const int size = i2d_PrivateKey(key_.get(), nullptr);
  Require(size > 0, "write an RSA private key");
  Bytes der(static_cast<std::size_t>(size));
  unsigned char* cursor = der.data();
  Require(i2d_PrivateKey(key_.get(), &cursor) == size, "write an RSA private key");
  return der;
}

Bytes RsaPrivateKey::DecryptOaep(ByteView cipherText) const {
  return RunOaep(key_.get(), cipherText, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt);
}

}  // namespace orvessa::crypto
