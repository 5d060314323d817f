// The typed form's own reader and writer, held to the JSON library's on what the two forms share.

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud {
namespace {

/// A value that the plain form also keeps: no times, instructions, non-finite numbers or "$" names.
Value RandomPlain(std::mt19937& random, int depth) {
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  constexpr std::array<std::string_view, 8> kTexts{"",
                                                   "a",
                                                   "quote \" and \\ slash /",
                                                   "\n\t\b\f\r\x01\x1f\x7f",
                                                   "שלום",
                                                   "\xF0\x9F\x9A\x80",
                                                   "\xC3\xA9t\xC3\xA9",
                                                   std::string_view("x\0y", 3)};
  constexpr std::array<double, 14> kDoubles{0.0,  -0.0,   0.1,  1.0 / 3,  12.0,   1e14,       1e15,
                                            1e16, 1.5e-5, 1e-4, -2.5e300, 5e-324, 123456.789, 0.001};
  switch (depth > 3 ? pick(5) : pick(7)) {
    case 0:
      return nullptr;
    case 1:
      return pick(2) == 1;
    case 2:
      return std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(random) >> pick(64);
    case 3:
      return pick(2) ? kDoubles[pick(14)]
                     : std::ldexp(std::uniform_real_distribution(-1.0, 1.0)(random), pick(200) - 100);
    case 4: {
      return kTexts[pick(8)];
    }
    case 5: {
      Array items;
      for (int i = pick(4); i > 0; --i) items.push_back(RandomPlain(random, depth + 1));
      return items;
    }
    default: {
      Map fields;
      for (int i = pick(4); i > 0; --i)
        fields.insert_or_assign(std::string(kTexts[pick(5)]) + "k", RandomPlain(random, depth + 1));
      return fields;
    }
  }
}

TEST(Codec, WritesWhatTheLibraryReadsBackAndReadsWhatTheLibraryWrites) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    const Value value = RandomPlain(random, 0);
    const std::string written = Encode(value);
    ASSERT_TRUE(ParseJson(written) == value) << testing::PrintToString(written);
    ASSERT_TRUE(Decode(ToJson(value)) == value) << ToJson(value);
  }
  // Numbers are written as the library writes them, though its digits are at times one longer than need be.
  for (const double number : {0.0, -0.0, 12.0, 0.1, 1e14, 1e15, 1.5e-5, 1e-4, 1e-5, -2.5e300, 5e-324, 123456.789}) {
    EXPECT_EQ(Encode(number), ToJson(number));
  }
  // Bytes that are no UTF-8 are replaced alike.
  EXPECT_EQ(Encode("a\xFF"
                   "b\xC3"),
            ToJson("a\xFF"
                   "b\xC3"));
}

TEST(Codec, AcceptsAndRefusesTheTextsThatTheLibraryDoes) {
  for (const std::string_view text :
       {" [1, 2.5e3 ,-0, 1E-2, true,false,null] ", R"({"a":{"b":[]},"a":2})", R"("\u00e9\ud83d\ude80\/")",
        "9223372036854775807", "9223372036854775808", "-9223372036854775809", "1e-400", "{}", "[]", R"("")",
        // Refused
        "", " ", "{", "[1,]", "[1 2]", "{\"a\" 1}", "{a:1}", "01", "1.", ".5", "+1", "1e", "-", "tru", "nul",
        "\"\x01\"", "\"\\x\"", "\"\\ud800\"", "\"\\udc00\"", "\"\xC3\"", "\"\xED\xA0\x80\"", "\"\xC0\x80\"", "1 2",
        "[1]]", "1e400", "\"abc"}) {
    const auto outcome = [](auto read) -> std::string {
      try {
        return Encode(read());
      } catch (const ConversionError&) {
        return "refused";
      }
    };
    EXPECT_EQ(outcome([&] { return Decode(text); }), outcome([&] { return ParseJson(text); })) << text;
  }
  EXPECT_THAT([] { Decode("not json"); }, testing::ThrowsMessage<ConversionError>("not valid JSON at byte 2"));
}

}  // namespace
}  // namespace orvessa::cloud
