#pragma once

#include "platform/cloud/record.h"
#include "platform/cloud/transport.h"

namespace orvessa::cloud {

/// Sends one request and gives its result; throws the backend's refusal as an `Error`.
Value Exchange(Transport& transport, std::string_view op, const std::string& token, Value body);

/// The same for a request record of the protocol.
template <class Request>
typename Request::Reply Call(Transport& transport, const std::string& token, const Request& request) {
  return FromValue<typename Request::Reply>(Exchange(transport, Request::kName, token, ToFields(request)));
}

}  // namespace orvessa::cloud
