/*
 * Keeps one TLS certificate per installation in two files, the PKCS#12 data and its encrypted
 * password. Load returns the stored pair or nothing, and nothing for whatever reason makes the
 * caller generate, store and return a new pair. A companion that remembers the fingerprint must
 * therefore pair again after a renewal.
 */
#include "devlink/server/server_certificate_store.h"

#include <vector>

#include "devlink/server/ip_utils.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/crypto/key_store.h"
#include "platform/crypto/secure_random.h"
#include "platform/net/local_address.h"

namespace orvessa::devlink {
namespace {

constexpr std::string_view kCertificateFile = "websocket_server_cert.pfx";
constexpr std::string_view kPasswordFile = "websocket_server_cert.password";
constexpr int kValidDays = 825;
// With 29 days left, 2,505,600 seconds, a certificate is below this limit of 2,592,000 and is
// replaced; with 31 days left it is kept.
constexpr std::int64_t kRenewSeconds = 30 * 86400;
constexpr std::size_t kPasswordLength = 16;

std::string NewPassword() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::string password;
  for (const std::uint8_t byte : crypto::RandomBytes(kPasswordLength)) password += kAlphabet[byte % kAlphabet.size()];
  return password;
}

std::optional<net::ServerCertificate> Load(const std::filesystem::path& folder, const crypto::KeyStore& keys) {
  std::error_code missing;
  // The error_code overload makes a failed lookup count as a missing file instead of throwing
  // outside the try block below.
  if (!std::filesystem::exists(folder / kCertificateFile, missing)) return std::nullopt;
  try {
    const auto wrapped = ReadFile(folder / kPasswordFile);
    const auto pkcs12 = ReadFile(folder / kCertificateFile);
    if (!wrapped || !pkcs12) return std::nullopt;
    const auto password = keys.Decrypt(AsBytes(*wrapped));
    if (!password) return std::nullopt;
    net::ServerCertificate certificate{{pkcs12->begin(), pkcs12->end()}, std::string(AsText(*password))};
    if (net::SecondsUntilExpiry(certificate) < kRenewSeconds) return std::nullopt;
    return certificate;
  } catch (const std::exception& error) {
    Log::Warn("The development link's certificate cannot be used, so a new one is made: {}", error.what());
    return std::nullopt;
  }
}

}  // namespace

net::ServerCertificate LoadOrCreateServerCertificate(const std::filesystem::path& folder) {
  const crypto::KeyStore keys(folder);
  if (auto certificate = Load(folder, keys)) return *std::move(certificate);

  // The host's addresses are those of the moment of creation. Load does not compare them, so a
  // change of network alone does not replace the certificate.
  std::vector<std::string> hosts = net::LocalIPv4Addresses();
  hosts.insert(hosts.end(), {"127.0.0.1", "localhost"});
  net::ServerCertificate certificate =
      net::GenerateSelfSignedCertificate("Orvessa development link", hosts, NewPassword(), kValidDays);
  const std::string& password = certificate.password;
  // The password goes first: when a first run ends between the two writes, there is no certificate
  // file, and the next Load returns at its first check.
  WriteFileAtomically(folder / kPasswordFile, AsText(keys.Encrypt(AsBytes(password))), FileAccess::OwnerOnly);
  WriteFileAtomically(folder / kCertificateFile, AsText(certificate.pkcs12), FileAccess::OwnerOnly);
  Log::Info("Made a new certificate for the development link, fingerprint {}",
            net::CertificateFingerprint(certificate));
  return certificate;
}

}  // namespace orvessa::devlink
