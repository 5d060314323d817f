#include "backend/request_operation.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/cloud/model/protocol.h"
#include "platform/cloud/record.h"

namespace orvessa::backend {
namespace {

/// The operation that the backend itself acts on, or none when it refuses the request as malformed.
std::optional<std::string> Decoded(std::string_view request) {
  try {
    return cloud::FromValue<cloud::protocol::Request>(cloud::Decode(request)).op;
  } catch (const cloud::ConversionError&) {
    return std::nullopt;
  }
}

TEST(RequestOperation, IsTheOperationThatTheBackendActsOnHoweverTheRequestTriesToMisleadIt) {
  using cloud::protocol::Request;
  const struct {
    std::string request;
    std::string operation;
  } cases[] = {
      {cloud::Encode(cloud::ToValue(Request{"download", "t", cloud::Map{{"bucket", "b"}, {"path", "p"}}})), "download"},
      // Nested deeper, before or after the request's own.
      {R"({"body":{"bucket":"b","path":"p"},"op":"download","token":"t","zz":{"op":"read"}})", "download"},
      {R"({"op":"download","body":{"op":"read","x":[{"op":"read"}]},"token":"t"})", "download"},
      {R"({"body":{"x":["]}\"[",{"op":"read"}]},"op":"download","zz":[1,"{",{"a":"}"},[]]})", "download"},
      // Inside texts, with quotes and backslashes escaped.
      {R"({"body":{},"op":"download","token":"\"op\":\"read\""})", "download"},
      {R"({"op":"download","token":"a\\","zz":"\\\"op\\\":\"read\"}"})", "download"},
      {R"({"op":"download","zz":"\\\\\"op\":\"read"})", "download"},
      // Escaped names and texts.
      {R"({"body":{},"\u006fp":"read","token":"t"})", "read"},
      {R"({"op":"re\u0061d"})", "read"},
      {R"({"op":"\u0064ownload","\u006Fp":"read"})", "read"},
      // Duplicated names: the decoder keeps the last.
      {R"({"op":"read","body":{},"op":"download"})", "download"},
      {R"({"op":"download","op":"read","token":"t"})", "read"},
      // A map wrapped as the only member "$map", once; with other members it is an ordinary one.
      {R"({"$map":{"body":{},"op":"download","token":"t"}})", "download"},
      {R"({"$map":{"op":"read"},"op":"download"})", "download"},
      {R"({"\u0024map":{"op":"download"}})", "download"},
      {R"({"$map":{"$map":{"op":"read"},"op":"download"}})", "download"},
      {R"({"$map":{"$map":{"op":"read"}}})", ""},
      // Whitespace wherever the decoder allows it.
      {" \r\n{ \"op\" :\t\"read\" ,\n\"token\" : \"t\" }\n ", "read"},
      // None, or null, which reads as none.
      {R"({"body":{"op":"read"},"token":"t"})", ""},
      {R"({"op":null,"zz":{"op":"read"}})", ""},
      {R"({})", ""},
  };
  for (const auto& [request, operation] : cases) {
    ASSERT_EQ(Decoded(request), operation) << request << ": the table is wrong";
    EXPECT_EQ(RequestOperation(request), operation) << request;
  }
}

/// Random requests of the kinds above, each member's text and whitespace drawn anew.
class RandomRequests {
 public:
  explicit RandomRequests(unsigned seed) : random_(seed) {}

  std::string Request() {
    std::string members;
    const int count = Below(5);
    for (int i = 0; i < count; ++i) {
      if (i > 0) members += Space() + ",";
      const int kind = Below(4);
      const std::string name = kind == 0 ? "op" : kind == 1 ? "body" : kind == 2 ? "token" : Word();
      const std::string value = name == "op" && Below(4) > 0 ? Operation() : name == "token" ? Text(Word()) : Any(2);
      members += Space() + Text(name) + Space() + ":" + Space() + value;
    }
    std::string request = "{" + members + Space() + "}";
    if (Below(5) == 0) request = "{" + Space() + Text("$map") + ":" + Space() + request + "}";
    return Space() + request + Space();
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::string Space() {
    static constexpr std::string_view kSpaces[] = {"", "", "", " ", "\n", "\t ", "\r\n"};
    return std::string(kSpaces[Below(std::size(kSpaces))]);
  }
  std::string Word() {
    static constexpr std::string_view kWords[] = {"op", "read", "download", "commit", "$map", "\"op\":\"read\"",
                                                  "}]", "{[",   "\\",       "a\\\"b", "é"};
    return std::string(kWords[Below(std::size(kWords))]);
  }
  std::string Operation() { return Text(Below(2) == 0 ? "read" : Below(2) == 0 ? "download" : "commit"); }

  /// Encoded as a text, each character escaped or not at random.
  std::string Text(std::string_view text) {
    std::string encoded = "\"";
    for (const char c : text) {
      const int how = Below(6);
      if (c == '"' || c == '\\') {
        encoded += how == 0 ? fmt::format("\\u{:04x}", c) : std::string{'\\', c};
      } else if (how == 0 && static_cast<unsigned char>(c) < 0x80) {
        encoded += fmt::format("\\u{:04X}", c);
      } else {
        encoded += c;
      }
    }
    return encoded + "\"";
  }

  std::string Any(int depth) {
    switch (depth > 0 ? Below(7) : Below(3)) {
      case 0:
        return Text(Word());
      case 1:
        return Below(2) == 0 ? "-12.5e3" : Below(2) == 0 ? "true" : "null";
      case 2:
        return "0";
      case 3:
      case 4: {
        std::string map = "{";
        for (int i = 0, count = Below(4); i < count; ++i) {
          if (i > 0) map += ",";
          map += Space() + Text(Below(2) == 0 ? "op" : Word()) + ":" + Space() +
                 (Below(2) == 0 ? Operation() : Any(depth - 1));
        }
        return map + Space() + "}";
      }
      default: {
        std::string array = "[";
        for (int i = 0, count = Below(4); i < count; ++i) array += (i > 0 ? "," : "") + Space() + Any(depth - 1);
        return array + "]";
      }
    }
  }

  std::mt19937 random_;
};

TEST(RequestOperation, AgreesWithTheBackendOnRandomRequestsAndReadsBrokenOnesSafely) {
  RandomRequests requests(37);
  std::mt19937 random(38);
  int read = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string request = requests.Request();
    // Every fifth cut short or with a byte changed, which the decoder mostly refuses: then any answer will do, but
    // reading must stay within the request (the sanitizers' run checks that).
    if (i % 5 == 4) {
      const auto at = std::uniform_int_distribution<std::size_t>(0, request.size() - 1)(random);
      if (i % 10 == 4) {
        request.resize(at);
      } else {
        request[at] = "\\\"{}[],: x"[at % 10];
      }
    }
    const std::string operation = RequestOperation(request);
    const std::optional<std::string> decoded = Decoded(request);
    if (!decoded) continue;
    ++read;
    ASSERT_EQ(operation, *decoded) << request;
  }
  EXPECT_GT(read, 10000) << "too few of the random requests were ones that the backend reads";
}

}  // namespace
}  // namespace orvessa::backend
