#include "platform/cloud/network_transport.h"

#include <fmt/format.h>

#include "platform/cloud/error.h"
#include "platform/cloud/model/protocol.h"
#include "platform/net/https.h"
#include "platform/net/net_error.h"

namespace orvessa::cloud {

namespace {

bool IsAnswer(const std::string& body) {
  try {
    return FromValue<protocol::Response>(Decode(body)).error.has_value();
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace

NetworkTransport::NetworkTransport(NetworkTransportOptions options) {
  try {
    client_ = std::make_unique<net::HttpsClient>(net::HttpsClientOptions{
        .url = options.url,
        .trustedCertificatePem = std::move(options.trustedCertificatePem),
        .trustSystem = options.trustSystem,
        .timeoutSeconds = options.timeoutSeconds,
    });
  } catch (const net::NetError& error) {
    throw Error(ErrorCode::InvalidArgument, error.what());
  }
}

NetworkTransport::~NetworkTransport() = default;

std::string NetworkTransport::Send(const std::string& request) {
  if (offline_) {
    client_->Disconnect();
    throw Error(ErrorCode::Unavailable, "There is no connection");
  }
  net::HttpResponse response;
  try {
    response = client_->Send("POST", kRequestPath, request);
  } catch (const net::NetError& error) {
    throw Error(ErrorCode::Unavailable, error.what());
  }
  if (response.status == 200) return std::move(response.body);
  // The server refused the request before the backend saw it: an answer like the backend's own, so that the
  // caller learns why and does not send it again.
  if (response.status == 413 || response.status == 400 || response.status == 431) {
    const std::string message = response.status == 413 ? fmt::format("The request is larger than the limit of {} MiB",
                                                                     protocol::kMaxRequestBytes >> 20)
                                                       : fmt::format("Malformed request: {}", response.body);
    return Encode(ToValue(protocol::Response{.error = protocol::Failure{ErrorCode::InvalidArgument, message}}));
  }
  // Too busy for it just now: the backend's own answer says so, as `TooManyRequests`, and the caller may try again
  // in a moment.
  if (response.status == 429 && IsAnswer(response.body)) return response.body;
  throw Error(ErrorCode::Unavailable, fmt::format("The server answered {}: {}", response.status, response.body));
}

}  // namespace orvessa::cloud
