#pragma once

// For this module's .cpp files and its tests only.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvessa::net::internal {

/// Writes over `head` the header of an HTTP/1.1 request that keeps its connection alive, as it goes on the wire: the
/// request line, then Host, User-Agent, and Content-Type with a body or for POST, and Content-Length with a body or for
/// a method that takes one (POST, PUT, OPTIONS). Its room is used again: a connection that keeps one for its requests
/// allocates none for each. Throws std::invalid_argument for a method that HTTP does not know, or TRACE with a body.
void WriteRequestHead(std::string& head, std::string_view method, std::string_view target, std::string_view host,
                      std::string_view contentType, std::size_t bodySize);

}  // namespace orvessa::net::internal
