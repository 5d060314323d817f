/*
 * Compares the complete head that WriteRequestHead produces, byte for byte, with text written out
 * in a table, and checks which requests it turns down by throwing. The body enters as a size
 * alone, and the head ends with the blank line.
 */
#include "platform/net/internal/request_head.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace orvessa::net::internal {
namespace {

TEST(RequestHeadTest, FramesEachKindOfRequestAsTheServerExpectsIt) {
  const struct {
    std::string_view method, target;
    std::size_t bodySize;
    std::string_view expected;
  } cases[] = {
      {"POST", "/v1/request", 7,
       "POST /v1/request HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\nContent-Type: application/json\r\n"
       "Content-Length: 7\r\n\r\n"},
      // A POST states its length and type though it sends nothing; PUT and OPTIONS state only the length.
      {"POST", "/e", 0,
       "POST /e HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\nContent-Type: application/json\r\n"
       "Content-Length: 0\r\n\r\n"},
      {"PUT", "/p", 0, "PUT /p HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\nContent-Length: 0\r\n\r\n"},
      {"OPTIONS", "*", 0,
       "OPTIONS * HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\nContent-Length: 0\r\n\r\n"},
      {"GET", "/health", 0, "GET /health HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\n\r\n"},
      {"HEAD", "/x?y=1", 0, "HEAD /x?y=1 HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\n\r\n"},
      {"GET", "/b", 20000,
       "GET /b HTTP/1.1\r\nHost: 127.0.0.1:4433\r\nUser-Agent: orvessa\r\nContent-Type: application/json\r\n"
       "Content-Length: 20000\r\n\r\n"},
  };
  // Written over what a longer request left.
  std::string head(300, 'x');
  // One string serves all the rows, so the function must replace its contents and not append.
  // Short heads follow longer ones, as "/health" follows "OPTIONS", and a leftover tail would
  // break the comparison.
  for (const auto& each : cases) {
    WriteRequestHead(head, each.method, each.target, "127.0.0.1:4433", "application/json", each.bodySize);
    EXPECT_EQ(head, each.expected) << each.method << " " << each.target;
  }
}

TEST(RequestHeadTest, RefusesAMethodThatHttpDoesNotKnowAndTraceWithABody) {
  std::string head;
  EXPECT_THROW(WriteRequestHead(head, "FETCH", "/", "h", "text/plain", 0), std::invalid_argument);
  // Methods are matched by exact case, so "get" is as unknown as "FETCH".
  EXPECT_THROW(WriteRequestHead(head, "get", "/", "h", "text/plain", 0), std::invalid_argument);
  EXPECT_THROW(WriteRequestHead(head, "TRACE", "/", "h", "text/plain", 1), std::invalid_argument);
  // With a size of 0 TRACE is allowed and states neither length nor type. The exact comparison
  // also shows that the refused calls before it left nothing behind in the result.
  WriteRequestHead(head, "TRACE", "/", "h", "text/plain", 0);
  EXPECT_EQ(head, "TRACE / HTTP/1.1\r\nHost: h\r\nUser-Agent: orvessa\r\n\r\n");
}

}  // namespace
}  // namespace orvessa::net::internal
