/*
 * Writes the head of an HTTP/1.1 request into a caller's string, up to and including the blank
 * line, and leaves the body to the caller.
 */
#include "platform/net/internal/request_head.h"

#include <charconv>
#include <ostream>
#include <stdexcept>

#include <boost/beast/http/verb.hpp>

namespace orvessa::net::internal {

void WriteRequestHead(std::string& head, std::string_view method, std::string_view target, std::string_view host,
                      std::string_view contentType, std::size_t bodySize) {
  namespace http = boost::beast::http;
  const http::verb verb = http::string_to_verb(method);
  // Both checks come before `head` is touched, so a throw leaves it as it was. Method names are
  // case-sensitive: "get" is unknown.
  if (verb == http::verb::unknown) throw std::invalid_argument("unknown method");
  if (verb == http::verb::trace && bodySize > 0) throw std::invalid_argument("invalid request body");
  head.clear();
  head.append(method).append(" ").append(target).append(" HTTP/1.1\r\nHost: ").append(host);
  head.append("\r\nUser-Agent: orvessa\r\n");
  if (bodySize > 0 || verb == http::verb::post) head.append("Content-Type: ").append(contentType).append("\r\n");
  // An empty body still gets "Content-Length: 0" with POST, PUT and OPTIONS; an empty GET gets no
  // length at all.
  if (bodySize > 0 || verb == http::verb::post || verb == http::verb::put || verb == http::verb::options) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, bodySize);
    head.append("Content-Length: ").append(digits, written.ptr).append("\r\n");
  }
  head.append("\r\n");
}

}  // namespace orvessa::net::internal
