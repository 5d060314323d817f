/*
 * Makes, packs, opens and inspects server certificates with OpenSSL. Both ways to get one,
 * generating it or reading PEM, end in `Pack`, which yields PKCS#12 bytes with their password. The
 * functions that look into a certificate start from `OpenPkcs12` and decode those bytes anew on
 * each call, as no opened form is kept. Failed steps go through `Require`, which throws a
 * NetError.
 */
#include "platform/net/certificate.h"

#include <fmt/format.h>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/net/internal/openssl_objects.h"
#include "platform/net/net_error.h"

namespace orvessa::net {
namespace internal {

// Takes the newest entry of this thread's OpenSSL error queue as the reason, and leaves the reason
// out when there is none. The queue is emptied before the throw, so that a later failure does not
// report this one's reason.
void Require(bool succeeded, std::string_view action) {
  if (succeeded) return;
  const char* reason = ERR_reason_error_string(ERR_peek_last_error());
  const std::string message = fmt::format("Could not {}{}{}", action, reason ? ": " : "", reason ? reason : "");
  ERR_clear_error();
  throw NetError(message);
}

OpenedPkcs12 OpenPkcs12(const ServerCertificate& certificate) {
  // d2i_PKCS12 moves the pointer it is given past what it read, so it gets a local one.
  const unsigned char* data = certificate.pkcs12.data();
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> file(
      d2i_PKCS12(nullptr, &data, static_cast<long>(certificate.pkcs12.size())), PKCS12_free);
  Require(file != nullptr, "read the certificate file");
  EVP_PKEY* key = nullptr;
  X509* leaf = nullptr;
  STACK_OF(X509)* chain = nullptr;
  // A file can parse well and still hold no key or no certificate, so both are checked beside the
  // result.
  Require(PKCS12_parse(file.get(), certificate.password.c_str(), &key, &leaf, &chain) == 1 && key && leaf,
          "open the certificate file with its password");
  // From here the caller's OpenedPkcs12 owns all three; the chain may be null, when the file holds
  // no further certificates.
  return {std::unique_ptr<EVP_PKEY, FreeKey>(key), std::unique_ptr<X509, FreeCertificate>(leaf),
          std::unique_ptr<STACK_OF(X509), FreeChain>(chain)};
}

// Hashes the certificate's DER form. The 32 bytes become 64 lower-case digits, the form
// `NormalizeFingerprint` gives, so the two compare as plain strings.
std::string Sha256Fingerprint(X509* certificate) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  Require(X509_digest(certificate, EVP_sha256(), digest, &length) == 1, "take the certificate's fingerprint");
  std::string hex;
  for (unsigned i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

}  // namespace internal

namespace {

using internal::Require;

// `value` is in OpenSSL's configuration syntax. The context names the certificate as both issuer
// and subject, which fits only a self-signed one. X509_add_ext adds a copy at the end (-1), so the
// extension made here is still freed here.
void AddExtension(X509* certificate, int id, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
      X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str()), X509_EXTENSION_free);
  Require(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "add a certificate extension");
}

bool IsIpv4(std::string_view host) {
  return !host.empty() &&
         std::ranges::all_of(host, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// The data belongs to the BIO, so it is copied out before the caller frees the BIO.
std::string MemoryText(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(length));
}

// `chain` may be null. The zeros leave the ciphers and iteration counts to OpenSSL's defaults.
ServerCertificate Pack(const std::string& name, EVP_PKEY* key, X509* certificate, STACK_OF(X509) * chain,
                       std::string password) {
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> file(
      PKCS12_create(password.c_str(), name.c_str(), key, certificate, chain, 0, 0, 0, 0, 0), PKCS12_free);
  Require(file != nullptr, "pack the certificate");
  // With no output buffer, this call only measures; the second one below writes into a vector of
  // that size and advances `out`.
  const int length = i2d_PKCS12(file.get(), nullptr);
  Require(length > 0, "write the certificate file");
  ServerCertificate result{std::vector<std::uint8_t>(static_cast<std::size_t>(length)), std::move(password)};
  unsigned char* out = result.pkcs12.data();
  i2d_PKCS12(file.get(), &out);
  return result;
}

}  // namespace

ServerCertificate GenerateSelfSignedCertificate(std::string_view commonName, const std::vector<std::string>& hosts,
                                                std::string password, int days) {
  std::unique_ptr<EVP_PKEY, internal::FreeKey> key(EVP_EC_gen("P-256"));
  Require(key != nullptr, "make a key");
  std::unique_ptr<X509, internal::FreeCertificate> certificate(X509_new());
  Require(certificate != nullptr, "make a certificate");
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(certificate.get(), 2);
  unsigned char serial[16];
  Require(RAND_bytes(serial, sizeof serial) == 1, "draw a serial number");
  // With the top bit clear, the number needs no leading zero byte in DER and stays within 16
  // bytes: 0xFF becomes 0x7F.
  serial[0] &= 0x7F;
  std::unique_ptr<BIGNUM, decltype(&BN_free)> number(BN_bin2bn(serial, sizeof serial, nullptr), BN_free);
  Require(number && BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(certificate.get())),
          "set the serial number");
  // Starting a day back lets clients whose clocks run slow accept the certificate at once. The end
  // below counts from now, not from this start.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -86400);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), static_cast<long>(days) * 86400);
  Require(X509_set_pubkey(certificate.get(), key.get()) == 1, "set the public key");
  X509_NAME* name = X509_get_subject_name(certificate.get());
  const std::string cn(commonName);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
  // Issuer and subject are the same in a self-signed certificate. The name is copied, so its entry
  // must be added first.
  X509_set_issuer_name(certificate.get(), name);

  std::string names;
  for (const std::string& host : hosts) {
    names += fmt::format("{}{}:{}", names.empty() ? "" : ",", IsIpv4(host) ? "IP" : "DNS", host);
  }
  AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
  AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
  if (!names.empty()) AddExtension(certificate.get(), NID_subject_alt_name, names);
  // Signing comes last, because the signature covers every field and extension set above.
  Require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign the certificate");

  return Pack(cn, key.get(), certificate.get(), nullptr, std::move(password));
}

std::string CertificateFingerprint(const ServerCertificate& certificate) {
  return internal::Sha256Fingerprint(internal::OpenPkcs12(certificate).certificate.get());
}

std::string CertificatePem(const ServerCertificate& certificate) {
  const auto opened = internal::OpenPkcs12(certificate);
  std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
  Require(out && PEM_write_bio_X509(out.get(), opened.certificate.get()) == 1, "write the certificate as PEM");
  return MemoryText(out.get());
}

std::string PrivateKeyPem(const ServerCertificate& certificate) {
  const auto opened = internal::OpenPkcs12(certificate);
  std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
  Require(out && PEM_write_bio_PrivateKey(out.get(), opened.key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "write the key as PEM");
  return MemoryText(out.get());
}

ServerCertificate ServerCertificateFromPem(std::string_view certificatePem, std::string_view keyPem) {
  // These BIOs read the caller's text in place, without a copy.
  std::unique_ptr<BIO, decltype(&BIO_free)> certificates(
      BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())), BIO_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> keys(BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size())),
                                                 BIO_free);
  Require(certificates && keys, "read the PEM files");
  // The server's own certificate must come first in the text; those after it become the chain.
  std::unique_ptr<X509, internal::FreeCertificate> leaf(
      PEM_read_bio_X509(certificates.get(), nullptr, nullptr, nullptr));
  Require(leaf != nullptr, "read the certificate");
  std::unique_ptr<STACK_OF(X509), internal::FreeChain> chain(sk_X509_new_null());
  while (X509* next = PEM_read_bio_X509(certificates.get(), nullptr, nullptr, nullptr)) sk_X509_push(chain.get(), next);
  ERR_clear_error();  // The end of the chain reads as an error.
  std::unique_ptr<EVP_PKEY, internal::FreeKey> key(PEM_read_bio_PrivateKey(keys.get(), nullptr, nullptr, nullptr));
  Require(key != nullptr, "read the private key");
  Require(X509_check_private_key(leaf.get(), key.get()) == 1, "match the key to the certificate");
  // The caller gives no password, so a random one is made, 16 bytes as 32 digits, and travels in
  // the result.
  unsigned char random[16];
  Require(RAND_bytes(random, sizeof random) == 1, "draw a password");
  std::string password;
  for (const unsigned char byte : random) password += fmt::format("{:02x}", byte);
  return Pack("server", key.get(), leaf.get(), chain.get(), std::move(password));
}

std::int64_t SecondsUntilExpiry(const ServerCertificate& certificate) {
  const auto opened = internal::OpenPkcs12(certificate);
  int days = 0, seconds = 0;
  // A null start means the current time. Days and seconds never differ in sign, so a certificate
  // that expired 25 hours ago gives -1 and -3600, in all -90000.
  Require(ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(opened.certificate.get())) == 1,
          "read the certificate's expiry");
  return static_cast<std::int64_t>(days) * 86400 + seconds;
}

std::string NormalizeFingerprint(std::string_view text) {
  std::string hex;
  for (const char c : text) {
    // Separators are skipped wherever they stand, so "AB:cd" and "ab cd" read alike; another
    // character that is no hexadecimal digit voids the whole text.
    if (c == ':' || c == ' ') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return hex.size() == 64 ? hex : std::string();
}

}  // namespace orvessa::net
