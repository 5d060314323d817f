#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::net {

/// A server's certificate with its private key, as a PKCS#12 file and its password.
struct ServerCertificate {
  std::vector<std::uint8_t> pkcs12;
  std::string password;
};

/// How a client decides to trust the server. With neither set, it trusts nobody and every connection fails.
struct PeerCheck {
  /// A certificate in PEM form that the server's chain must end in; its name must also match the host.
  std::string trustedCertificatePem;
  /// The SHA-256 of the server's own certificate (DER), in hexadecimal; colons and case do not matter. It alone
  /// decides.
  std::string sha256Fingerprint;
};

/// A new self-signed certificate with a fresh P-256 key, for `commonName` and the given host names or IPv4 addresses,
/// valid from a day ago for `days` days. Throws NetError.
ServerCertificate GenerateSelfSignedCertificate(std::string_view commonName, const std::vector<std::string>& hosts,
                                                std::string password, int days);

/// The SHA-256 fingerprint of the certificate, as 64 lower-case hexadecimal digits. Throws NetError when the file or
/// its password is wrong.
std::string CertificateFingerprint(const ServerCertificate& certificate);
/// The certificate alone, in PEM form, for a client to trust. Throws NetError.
std::string CertificatePem(const ServerCertificate& certificate);
/// The private key alone, in unencrypted PEM form, for a file that only the server may read. Throws NetError.
std::string PrivateKeyPem(const ServerCertificate& certificate);
/// A certificate (with its chain behind it) and its private key, both in PEM form, packed for a server. Throws
/// NetError when either is unreadable or they do not belong together.
ServerCertificate ServerCertificateFromPem(std::string_view certificatePem, std::string_view keyPem);
/// Seconds until the certificate expires, negative once it has. Throws NetError.
std::int64_t SecondsUntilExpiry(const ServerCertificate& certificate);

/// Lower-case hexadecimal digits without separators; empty unless `text` holds exactly 32 bytes' worth.
std::string NormalizeFingerprint(std::string_view text);

}  // namespace orvessa::net
