/*
 * Sets up what a TLS server needs before it accepts connections: a listening TCP socket, and a TLS
 * context that holds a certificate, its key and its chain. The server context starts from base
 * settings that do not depend on the role, then takes its contents from an opened PKCS#12 store.
 * The listening part does not touch the TLS part, so the two can be prepared in either order.
 */
#include "platform/net/internal/websocket_session.h"

#include <fmt/format.h>
#include <openssl/ssl.h>

#include "platform/net/internal/openssl_objects.h"
#include "platform/net/net_error.h"

namespace orvessa::net::internal {

asio::ssl::context ModernTlsContext(asio::ssl::context::method method) {
  asio::ssl::context context(method);
  context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                      asio::ssl::context::single_dh_use);
  SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
  return context;
}

// Each step runs only if the ones before it left `error` clear, so the message names the first
// failure. With port 0 the system picks a free port, which the returned endpoint then shows.
tcp::endpoint Listen(tcp::acceptor& acceptor, const std::string& address, std::uint16_t port) {
  beast::error_code error;
  const auto ip = asio::ip::make_address(address, error);
  if (error) throw NetError(fmt::format("\"{}\" is not an IP address.", address));
  const tcp::endpoint endpoint(ip, port);
  acceptor.open(endpoint.protocol(), error);
  // This must come before the bind to have an effect on it.
  if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw NetError(fmt::format("Could not listen on {}:{}: {}", address, port, error.message()));
  return acceptor.local_endpoint();
}

asio::ssl::context ServerTlsContext(const ServerCertificate& certificate) {
  asio::ssl::context context = ModernTlsContext(asio::ssl::context::tls_server);
  const OpenedPkcs12 opened = OpenPkcs12(certificate);
  SSL_CTX* native = context.native_handle();
  Require(SSL_CTX_use_certificate(native, opened.certificate.get()) == 1, "use the server certificate");
  Require(SSL_CTX_use_PrivateKey(native, opened.key.get()) == 1, "use the server key");
  for (int i = 0; opened.chain && i < sk_X509_num(opened.chain.get()); ++i) {
    // `add1` takes a reference of its own, so `opened` can still free the whole chain when it goes
    // out of scope.
    Require(SSL_CTX_add1_chain_cert(native, sk_X509_value(opened.chain.get(), i)) == 1, "use the certificate chain");
  }
  Require(SSL_CTX_check_private_key(native) == 1, "match the key to the certificate");
  return context;
}

}  // namespace orvessa::net::internal
