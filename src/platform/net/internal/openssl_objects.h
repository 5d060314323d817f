#pragma once

// For this module's .cpp files only.

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/certificate.h"

namespace orvessa::net::internal {

/// Throws a NetError naming `action` and OpenSSL's reason unless `succeeded`.
void Require(bool succeeded, std::string_view action);

struct FreeKey {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCertificate {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct FreeChain {
  void operator()(STACK_OF(X509) * chain) const { sk_X509_pop_free(chain, X509_free); }
};

struct OpenedPkcs12 {
  std::unique_ptr<EVP_PKEY, FreeKey> key;
  std::unique_ptr<X509, FreeCertificate> certificate;
  std::unique_ptr<STACK_OF(X509), FreeChain> chain;
};

/// Throws NetError when the bytes are no PKCS#12 file or the password is wrong.
OpenedPkcs12 OpenPkcs12(const ServerCertificate& certificate);

std::string Sha256Fingerprint(X509* certificate);

}  // namespace orvessa::net::internal
