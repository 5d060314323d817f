#include "platform/net/internal/websocket_session.h"

#include <openssl/ssl.h>

#include "platform/net/internal/openssl_objects.h"

namespace orvessa::net::internal {

asio::ssl::context ModernTlsContext(asio::ssl::context::method method) {
  asio::ssl::context context(method);
  context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                      asio::ssl::context::single_dh_use);
  SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
  return context;
}

asio::ssl::context ServerTlsContext(const ServerCertificate& certificate) {
  asio::ssl::context context = ModernTlsContext(asio::ssl::context::tls_server);
  const OpenedPkcs12 opened = OpenPkcs12(certificate);
  SSL_CTX* native = context.native_handle();
  Require(SSL_CTX_use_certificate(native, opened.certificate.get()) == 1, "use the server certificate");
  Require(SSL_CTX_use_PrivateKey(native, opened.key.get()) == 1, "use the server key");
  for (int i = 0; opened.chain && i < sk_X509_num(opened.chain.get()); ++i) {
    Require(SSL_CTX_add1_chain_cert(native, sk_X509_value(opened.chain.get(), i)) == 1, "use the certificate chain");
  }
  Require(SSL_CTX_check_private_key(native) == 1, "match the key to the certificate");
  return context;
}

}  // namespace orvessa::net::internal
