#pragma once

#include "platform/cloud/model/protocol.h"
#include "platform/cloud/record.h"
#include "platform/cloud/transport.h"

namespace orvessa::cloud {

/// Sends one request and gives its result; throws the backend's refusal as an `Error`. The values of members named
/// `kept` stay encoded (see `DecodeKeeping`).
Value Exchange(Transport& transport, std::string_view op, const std::string& token, Value body,
               std::string_view kept = {});

/// The same for a request record of the protocol.
template <class Request>
typename Request::Reply Call(Transport& transport, const std::string& token, const Request& request) {
  return FromValue<typename Request::Reply>(Exchange(transport, Request::kName, token, ToFields(request)));
}

/// The name under which a read's answer holds each document's fields.
inline constexpr std::string_view kDocumentFields = "fields";

/// A read whose answer keeps each document's fields as they travelled: checked, but not read.
inline std::vector<protocol::EncodedAnswer> CallEncoded(Transport& transport, const std::string& token,
                                                        const protocol::Read& request) {
  return FromValue<std::vector<protocol::EncodedAnswer>>(
      Exchange(transport, protocol::Read::kName, token, ToFields(request), kDocumentFields));
}

}  // namespace orvessa::cloud
