// The typed form's own reader and writer, held to the JSON library's on what the two forms share.

#include <fmt/format.h>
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
        // Digits about the bounds of the short forms, and names out of order, repeated or escaped.
        "[999999999999999999,-999999999999999999,1000000000000000000,-0.0,0.5e1]",
        "[99999999999999.9,999999999999999.9,0.999999999999999,0.9999999999999999,-12.25]",
        R"({"b":1,"a":2,"b":3,"\u0061":4,"$x":5,"c\n":6})",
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

TEST(Codec, ReadsShortDecimalFractionsToTheNearestDouble) {
  std::mt19937 random(3);
  for (int round = 0; round < 5000; ++round) {
    const double number = std::uniform_real_distribution(-1e7, 1e7)(random);
    const std::string text = fmt::format("{:.{}f}", number, round % 12);
    ASSERT_EQ(Decode(text).AsDouble(), std::strtod(text.c_str(), nullptr)) << text;
  }
}

TEST(Codec, ReadsSomeFieldsOfAMapAndRefusesWhatReadingTheWholeRefuses) {
  const auto wanted = [](std::string_view name) { return name.find('a') != std::string_view::npos; };
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    Map fields;
    for (const char* name : {"a", "b", "ba", "c", "$a", "$c"}) {
      if (random() % 3 == 0) fields[name] = RandomPlain(random, 1);
    }
    if (random() % 2) fields["at"] = DateTime::FromUnixMicroseconds(static_cast<std::int64_t>(random()));
    Map expected = fields;
    std::erase_if(expected, [&](const auto& field) { return !wanted(field.first); });
    ASSERT_TRUE(DecodeSomeFields(Encode(fields), wanted) == expected) << Encode(fields);
  }
  for (const std::string_view damaged :
       {R"({"b":[1,]})", "{\"b\":\"\x01\"}", R"({"b":{"$time":"no"}})", R"({"b":1e400})", R"({"b":01})",
        R"({"b":"\ud800"})", R"({"b":1} 2)", R"({"b":1)", R"([1])", R"({"$time":5})", R"("a")"}) {
    EXPECT_THROW(Decode(damaged).AsMap(), ConversionError) << damaged;
    EXPECT_THROW(DecodeSomeFields(damaged, wanted), ConversionError) << damaged;
  }
  const std::string deep = R"({"b":)" + std::string(200, '[') + std::string(200, ']') + "}";
  EXPECT_THROW(DecodeSomeFields(deep, wanted), ConversionError);
}

TEST(Codec, KeepsTheTextOfTheNamedMapsAndRefusesWhatReadingTheWholeRefuses) {
  // The named member's text as it stands, spaces and a member of its name inside included; other members read.
  const std::string answer =
      R"({"documents":[{"fields": {"b" : [1, 2],"fields":{"$time":5}},"path":"a/b"},{"fields":{}}],"n":{"$time":7}})";
  const Map kept = DecodeKeeping(answer, "fields").AsMap();
  const Array& documents = kept.at("documents").AsArray();
  EXPECT_EQ(documents.at(0).AsMap().at("fields").AsString(), R"({"b" : [1, 2],"fields":{"$time":5}})");
  EXPECT_EQ(documents.at(0).AsMap().at("path").AsString(), "a/b");
  EXPECT_EQ(documents.at(1).AsMap().at("fields").AsString(), "{}");
  EXPECT_EQ(kept.at("n").AsTime(), DateTime::FromUnixMicroseconds(7));

  // Maps that begin with a "$" name are read whole to tell whether they are maps; what they hold stays values.
  for (const std::string_view map : {R"({"$map":{"$time":1}})", R"({"$a":1,"fields":3})", R"({"$a":1,"b":2})"}) {
    const std::string text = fmt::format(R"({{"fields":{}}})", map);
    EXPECT_EQ(DecodeKeeping(text, "fields").AsMap().at("fields").AsString(), map);
    EXPECT_TRUE(Decode(map).TryGet<Map>()) << map;
  }
  for (const std::string_view other : {"3", R"("{}")", R"({"$time":1})", R"({"$do":"delete"})", "[{}]"}) {
    EXPECT_THROW(DecodeKeeping(fmt::format(R"({{"fields":{}}})", other), "fields"), ConversionError) << other;
  }
  // Damage inside a kept map is found as reading it would find it, also at the nesting limit of the whole.
  for (const std::string_view damaged : {R"({"b":[1,]})", "{\"b\":\"\x01\"}", R"({"b":{"$time":"no"}})",
                                         R"({"b":1e400})", R"({"b":01})", R"({"b":"\ud800"})", R"({"b":1)"}) {
    const std::string text = fmt::format(R"({{"fields":{}}})", damaged);
    EXPECT_THROW(Decode(text), ConversionError) << damaged;
    EXPECT_THROW(DecodeKeeping(text, "fields"), ConversionError) << damaged;
  }
  const auto nested = [](int depth) {
    return R"({"a":[{"fields":{"b":)" + std::string(depth, '[') + std::string(depth, ']') + "}}]}";
  };
  EXPECT_NO_THROW(Decode(nested(97)));
  EXPECT_NO_THROW(DecodeKeeping(nested(97), "fields"));
  EXPECT_THROW(Decode(nested(98)), ConversionError);
  EXPECT_THROW(DecodeKeeping(nested(98), "fields"), ConversionError);
}

}  // namespace
}  // namespace orvessa::cloud
