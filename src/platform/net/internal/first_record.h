#pragma once

// For this module's .cpp files only.

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace orvessa::net::internal {

/// The most that one TLS record carries.
inline constexpr std::size_t kTlsRecordBytes = 16384;

/// What goes out first of a message whose body is one run of bytes (a string or a span of characters): its header as on
/// the wire, and after it as much of the body as fills one TLS record with it. A TLS stream writes each buffer in
/// records of its own, so a header written apart would be a record and a send of its own, and wake the peer once more;
/// a small message this way is one record. `bodyTaken` is set to how much of the body it holds. It is written over
/// `first`, whose room is used again: a connection that keeps one for its messages allocates none for each.
template <bool isRequest, class Body, class Fields>
void FirstRecord(const boost::beast::http::message<isRequest, Body, Fields>& message, std::size_t* bodyTaken,
                 std::string& first) {
  namespace beast = boost::beast;
  beast::http::serializer<isRequest, Body, Fields> serializer(message);
  serializer.split(true);
  first.clear();
  beast::error_code error;
  while (!error && !serializer.is_header_done()) {
    serializer.next(error, [&](beast::error_code&, const auto& buffers) {
      for (const auto buffer : beast::buffers_range_ref(buffers)) {
        first.append(static_cast<const char*>(buffer.data()), buffer.size());
      }
      serializer.consume(beast::buffer_bytes(buffers));
    });
  }
  const std::string_view body(message.body().data(), message.body().size());
  *bodyTaken = std::min(body.size(), kTlsRecordBytes - std::min(kTlsRecordBytes, first.size()));
  first.append(body.substr(0, *bodyTaken));
}

}  // namespace orvessa::net::internal
