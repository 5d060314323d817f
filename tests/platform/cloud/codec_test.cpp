// The typed form's own reader and writer, held to the JSON library's on what the two forms share.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <tuple>
#include <utility>

#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/value.h"
#include "platform/cloud/value_codec.h"
#include "support/log_capture.h"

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
    // A map or a list is written as it stands just as it is as a value.
    if (const auto* fields = value.TryGet<Map>()) ASSERT_EQ(Encode(*fields), written);
    if (const auto* items = value.TryGet<Array>()) ASSERT_EQ(Encode(*items), written);
  }
  // Also one that reads as a tagged value, and so is wrapped.
  const Map tagged{{"$time", 5}};
  EXPECT_EQ(Encode(tagged), Encode(Value(tagged)));
  EXPECT_EQ(Decode(Encode(tagged)), Value(tagged));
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
        "[1]]", "1e400", "\"abc",
        // A control byte or a broken sequence past the first blocks of plain bytes.
        "\"aaaaaaaaaaaaaaaaaaaa\x1f"
        "aaaaaaaaaaaaaaaaaaaa\"",
        "\"aaaaaaaaaaaaaaaaaaaa\xC3"
        "aaaaaaaaaaaaaaaaaaaa\""}) {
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

TEST(Codec, ARunOfPlainBytesEndsAtTheFirstThatAStringCannotHoldAsItStands) {
  // Every length about the sixteen bytes taken at once, and every place of each kind of byte that ends a run; a text is
  // written escaped there and read back as it was.
  for (std::size_t length = 0; length <= 49; ++length) {
    // Of the bytes next to those that end a run.
    std::string plain;
    for (std::size_t i = 0; i < length; ++i) plain += " a~\x7f/!#["[i % 8];
    ASSERT_EQ(codec::PlainRunEnd(plain, 0), length);
    for (std::size_t at = 0; at < length; ++at) {
      for (const char special : {'"', '\\', '\x01', '\x1f', '\xC3'}) {
        std::string text = plain;
        text[at] = special;
        for (std::size_t from = 0; from <= at; from += 7) ASSERT_EQ(codec::PlainRunEnd(text, from), at) << length;
        ASSERT_EQ(codec::PlainRunEnd(text, at + 1), length) << at;
        const std::string written = Encode(text);
        ASSERT_EQ(written.size(), length + 2 + (special == '"' || special == '\\' ? 1 : special == '\xC3' ? 2 : 5));
        ASSERT_EQ(Decode(written),
                  special == '\xC3' ? Value(std::string(text).replace(at, 1, "\xEF\xBF\xBD")) : Value(text));
      }
    }
  }
}

TEST(Codec, ReadsShortDecimalFractionsToTheNearestDouble) {
  std::mt19937 random(3);
  for (int round = 0; round < 5000; ++round) {
    const double number = std::uniform_real_distribution(-1e7, 1e7)(random);
    const std::string text = fmt::format("{:.{}f}", number, round % 12);
    ASSERT_EQ(Decode(text).AsDouble(), std::strtod(text.c_str(), nullptr)) << text;
  }
}

TEST(Codec, WritesEachNumberWithTheShortestDigitsThatReadBackAsIt) {
  // The digits of std::to_chars's shortest form, which reads back exactly, against those that the writer wrote.
  const auto significant = [](std::string_view text) {
    std::string digits;
    for (const char c : text.substr(0, text.find('e'))) {
      if (c >= '0' && c <= '9') digits += c;
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
  };
  const auto check = [&](double number) {
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific).ptr;
    const std::string written = Encode(number);
    ASSERT_EQ(significant(written), significant(std::string_view(buffer, end))) << written;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Decode(written).AsDouble()), std::bit_cast<std::uint64_t>(number))
        << written;
  };
  std::mt19937_64 random(5);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int round = 0; round < 20000; ++round) {
    // Short decimal fractions of every length up to and past the digits that a double holds, the largest of each
    // length among them, and their neighbours.
    const std::int64_t digits = pick(1, 17);
    const std::int64_t most = static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(digits))) - 1;
    const std::int64_t whole = round % 7 == 0 ? most : pick(0, most);
    double number = 0;
    const std::string text = fmt::format("{}e{}", whole, pick(-20, 20));
    std::from_chars(text.data(), text.data() + text.size(), number);
    for (const double each : {number, -number, std::nextafter(number, 0.0), std::nextafter(number, 1e300)}) {
      check(each);
    }
    // Any bits at all.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) check(any);
  }
  for (int exponent = -30; exponent <= 30; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (const double each : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), 9.5 * power}) {
      check(each);
    }
  }
  EXPECT_EQ(Encode(Array{0.0, -0.0, 55.0, 12.25, -0.125, 1e15, 1e14, 123456.789, 0.001, 1e-5, 5e-324}),
            "[0.0,-0.0,55.0,12.25,-0.125,1e+15,100000000000000.0,123456.789,0.001,1e-05,5e-324]");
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
  // So are maps within that begin with such a name or with an escape; a member of the kept name in them is an
  // ordinary one, of any type.
  for (const Map& fields : {Map{{"a", Map{{"$x", 1}, {"fields", 3}}}}, Map{{"a", Map{{"\n", 1}, {"fields", "x"}}}},
                            Map{{"a", Array{Map{{"$map", true}, {"fields", Array{}}}}}}}) {
    const std::string encoded = Encode(fields);
    const std::string text = fmt::format(R"({{"fields":{}}})", encoded);
    ASSERT_NO_THROW(Decode(text)) << encoded;
    EXPECT_EQ(DecodeKeeping(text, "fields").AsMap().at("fields").AsString(), encoded);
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

/// Any value that the typed form keeps, at most `depth` levels deep, with texts long enough to cross the reader's
/// blocks of bytes.
Value RandomTyped(std::mt19937& random, int depth) {
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  switch (depth <= 0 ? pick(3) : pick(6)) {
    case 0:
      return RandomPlain(random, 4);
    case 1: {
      const std::array<Value, 6> tagged{DateTime::FromUnixMicroseconds(static_cast<std::int64_t>(random()) << 20),
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        FieldValue::Delete,
                                        FieldValue::ServerTimestamp};
      return tagged[pick(6)];
    }
    case 2: {
      constexpr std::array<std::string_view, 9> kPieces{
          "a", "abcdefgh", "\"", "\\", "\n", "\x01", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80"};
      std::string text;
      for (int i = pick(12); i > 0; --i) text += kPieces[pick(9)];
      return text;
    }
    case 3:
    case 4: {
      Array items;
      for (int i = pick(4); i > 0; --i) items.push_back(RandomTyped(random, depth - 1));
      return items;
    }
    default: {
      constexpr std::array<std::string_view, 6> kNames{"a", "b", "$time", "$x", "", "a name of some length"};
      Map fields;
      for (int i = pick(4); i > 0; --i)
        fields.insert_or_assign(std::string(kNames[pick(6)]), RandomTyped(random, depth - 1));
      return fields;
    }
  }
}

/// `value` inside so many arrays and maps, in random order.
Value Nested(Value value, int levels, std::mt19937& random) {
  for (; levels > 0; --levels) {
    if (random() % 2) {
      Array items;
      items.push_back(std::move(value));
      value = std::move(items);
    } else {
      Map fields;
      fields.emplace("a", std::move(value));
      value = std::move(fields);
    }
  }
  return value;
}

/// The text with one to three changes: a byte inserted (whitespace among them), erased or replaced, or its end cut off.
std::string Mutated(std::string text, std::mt19937& random) {
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
  constexpr std::string_view kBytes =
      "\"\\{}[],:-.0159eE+$tfnu/ \n\t\r"
      "\x01\x1f\x7f\x80\xBF\xC0\xC3\xE0\xED\xF0\xF4\xFF";
  for (std::size_t i = 1 + pick(3); i > 0; --i) {
    const std::size_t at = pick(text.size() + 1);
    switch (pick(4)) {
      case 0:
        text.insert(at, 1, kBytes[pick(kBytes.size())]);
        break;
      case 1:
        if (at < text.size()) text.erase(at, 1);
        break;
      case 2:
        if (at < text.size()) text[at] = kBytes[pick(kBytes.size())];
        break;
      default:
        text.resize(at);
    }
  }
  return text;
}

/// Checking the members of a map unread refuses exactly what reading it refuses, or what is no map, and gives the
/// same reason when the text begins as a map does. Whether it is a map.
bool ExpectCheckedAsRead(std::string_view text) {
  const auto outcome = [](auto read) -> std::string {
    try {
      return read() ? "a map" : "not a map";
    } catch (const ConversionError& error) {
      return error.what();
    }
  };
  const std::string read = outcome([&] { return Decode(text).TryGet<Map>() != nullptr; });
  const std::string checked = outcome([&] {
    DecodeSomeFields(text, [](std::string_view) { return false; });
    return true;
  });
  if (text.find_first_not_of(" \t\n\r") < text.size() && text[text.find_first_not_of(" \t\n\r")] == '{') {
    EXPECT_EQ(checked, read) << testing::PrintToString(std::string(text));
  } else {
    EXPECT_EQ(checked == "a map", read == "a map") << testing::PrintToString(std::string(text));
  }
  return read == "a map";
}

TEST(Codec, ChecksUnreadMembersAsReadingThemWould) {
  const auto nested = [](int levels, std::string_view open, std::string_view inner, std::string_view close) {
    std::string text = R"({"a":)";
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text + "}";
  };
  for (const std::string& text : std::initializer_list<std::string>{
           // Numbers about the short forms and the bounds of range.
           R"({"a":[0,-0,0.5,-0.125,12.25,123456789012345678,-12345678901234567,0.12345678901234567]})",
           R"({"a":1234567890123456789})", R"({"a":-1234567890123456789})", R"({"a":9223372036854775808})",
           R"({"a":1.5e3})", R"({"a":1E-400})", R"({"a":1e400})", R"({"a":-1E+400})", R"({"a":0.5e309})",
           R"({"a":)" + std::string(400, '9') + "}", R"({"a":0.)" + std::string(400, '9') + "}",
           R"({"a":1)" + std::string(400, '0') + ".5}", R"({"a":01})", R"({"a":-01})", R"({"a":1.})", R"({"a":.5})",
           R"({"a":-})", R"({"a":--1})", R"({"a":+1})", R"({"a":1e})", R"({"a":1e+})", R"({"a":0x1})", R"({"a":1.5.5})",
           R"({"a":NaN})", R"({"a":-Infinity})", R"({"a":[1/2]})", R"({"a":[1-2]})", R"({"a":[1+2]})", R"({"a":[00]})",
           R"({"a":[0.]})", R"({"a":[-0.0,1.5.]})",
           R"({"a":[1234567890123456.5,-123456789012345.5,12345678901234567.5,-1234567890123456.5]})",
           // Strings: escapes, surrogates, control bytes and UTF-8.
           R"({"a":"\"\\\/\b\f\n\r\t\u0041\u00e9\ud83d\ude80"})", R"({"a":"\x"})", R"({"a":"\u12"})",
           R"({"a":"\u12G4"})", R"({"a":"\ud800"})", R"({"a":"\ud800\u0041"})", R"({"a":"\ud800\n"})",
           R"({"a":"\udc00"})", R"({"a":"\)", R"({"a":"\u)", R"({"a":"abc)", "{\"a\":\"\x01\"}", "{\"a\":\"\x7f\"}",
           "{\"a\":\"\xC3\"}", "{\"a\":\"\xC3(\"}", "{\"a\":\"\xE0\x80\x80\"}", "{\"a\":\"\xED\xA0\x80\"}",
           "{\"a\":\"\xF4\x90\x80\x80\"}", "{\"a\":\"\xF5\x80\x80\x80\"}", "{\"a\":\"\xC0\xAF\"}",
           "{\"a\":\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x9A\x80\"}", "{\"\xFF\":1}", "{\"a\x01\":1}",
           // Tags, and objects that only look tagged.
           R"({"a":{"$time":5}})", R"({"a":{"$time":"x"}})", R"({"a":{"$time":"2024-01-02T03:04:05Z"}})",
           R"({"a":{"$time":1.5}})", R"({"a":{"$time":5,"b":1}})", R"({"a":{"$double":"nan"}})",
           R"({"a":{"$double":"x"}})", R"({"a":{"$do":"delete"}})", R"({"a":{"$do":"x"}})",
           R"({"a":{"$map":{"$b":1}}})", R"({"a":{"$map":5}})", R"({"a":{"$map":{"b":1},"c":2}})", R"({"a":{"$x":1}})",
           R"({"a":{"\u0024time":"x"}})", R"({"a":{ "$time" : "x" }})", R"({"a":{"$time":})", R"({"$time":5})",
           R"({"$time":"x"})", R"({"$map":{}})", R"({"a":[{"$time":-0},{"$time":01}]})", R"({"a":{"$time":-}})",
           R"({"a":{"$time":5 }})", R"({"a":{"$time":5})",
           R"({"a":[{"$time":123456789012345678},{"$time":1234567890123456789},{"$time":12345678901234567890}]})",
           // Structure and whitespace.
           "{", "{}", " {} ", "{}x", "{} {}", "{,}", R"({"a"})", R"({"a":})", R"({"a":1,})", R"({"a":1 "b":2})",
           R"({"a":[1,]})", R"({"a":[,1]})", R"({"a":[1 2]})", R"({"a":{"b":1]})", R"({"a":[1}})", R"({"a":[[]]]})",
           " {\t\"a\"\n:\r[ 1 , { } , [ ] ] , \"b\" : { \"c\" : null } } ", "{\"a\":\f1}", "{\"a\":\v1}",
           R"({"a":tru})", R"({"a":nul})", R"({"a":falsey})", R"({"a":[true,false,null]})", R"({1:2})", R"({a:1})", "",
           " ", "[1]", "[1,]", R"("a")", "5", "nul",
           // Nesting about its bound, with arrays, objects and both.
           nested(99, "[", "1", "]"), nested(100, "[", "1", "]"), nested(100, "[", "", "]"), nested(101, "[", "", "]"),
           nested(100, "[", " x", "]"), nested(99, R"({"b":)", "1", "}"), nested(100, R"({"b":)", "1", "}"),
           nested(99, R"({"b":)", "{}", "}"), nested(100, R"({"b":)", "{}", "}"), nested(50, R"([{"b":)", "1", "}]"),
           nested(51, R"([{"b":)", "1", "}]"), nested(99, "[", R"({"$map":{}})", "]"),
           nested(99, "[", R"({"$map":{"$b":1}})", "]"), nested(99, "[", R"({"$time":5})", "]"),
           nested(98, "[", R"({"$time":5})", "]")}) {
    // As they are, and with enough bytes about them that the reader takes them in its blocks of bytes.
    ExpectCheckedAsRead(text);
    ExpectCheckedAsRead(text + std::string(70, ' '));
    if (text.starts_with("{\""))
      ExpectCheckedAsRead(R"({"0":")" + std::string(70, '-') + "\"," + text.substr(1) + std::string(70, ' '));
  }
  // A byte that ends a run of plain bytes, or a text that ends, at each place of the first blocks of a string.
  for (const std::string_view special : {"\"", "\x01", "\x7f", "\x80", "\xC3\xA9", "\xE2\x82", "\\n", "\\x", "\xFF"}) {
    for (std::size_t length = 0; length < 40; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text = std::string(at, 'a') + std::string(special) + std::string(length - at, 'b');
        ExpectCheckedAsRead(R"({"a":")" + text + R"("})");
        ExpectCheckedAsRead(R"({")" + text + R"(":1})" + std::string(70, ' '));
      }
      ExpectCheckedAsRead(R"({"a":")" + std::string(length, 'a'));
    }
  }
  // Encoded maps, most of them valid (some nested about the bound), and texts a few bytes from them, of which some are.
  std::mt19937 random(17);
  int validMaps = 0, validMutants = 0;
  for (int round = 0; round < 3000 && !testing::Test::HasFailure(); ++round) {
    Map fields;
    for (int i = std::uniform_int_distribution(0, 4)(random); i > 0; --i) {
      Value field = RandomTyped(random, 4);
      if (random() % 16 == 0) field = Nested(std::move(field), 94 + static_cast<int>(random() % 8), random);
      fields.insert_or_assign(fmt::format("f{}", i), std::move(field));
    }
    const std::string encoded = Encode(fields);
    validMaps += ExpectCheckedAsRead(encoded);
    for (int i = 0; i < 3; ++i) validMutants += ExpectCheckedAsRead(Mutated(encoded, random));
  }
  EXPECT_GT(validMaps, 2000);
  EXPECT_GT(validMutants, 300);
}

/// Maps and arrays changed in their encoded form, field by field and item by item, encode as the changed values do.
TEST(Codec, EncodedPartsChangeAsTheirValuesDo) {
  std::mt19937 random(37);
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  // Names with quotes, backslashes and brackets, and values long enough to be read many bytes at a time.
  constexpr std::array<std::string_view, 5> kPrefixes{"", "\"", "]}", "\\\"[", "{\\"};
  const auto randomName = [&] { return fmt::format("{}k{}", kPrefixes[pick(5)], pick(8)); };
  const auto randomValue = [&] {
    if (pick(4) > 0) return RandomPlain(random, 1);
    Map fields;
    for (int i = pick(12); i > 0; --i)
      fields.insert_or_assign(randomName() + std::string(pick(20), '"'), Array(pick(9), randomName()));
    return Value(fields);
  };
  // A map kept as it is and then erased or replaced leaves nothing of itself once the maps' texts are made.
  for (const bool erased : {true, false}) {
    const Map nested{{"x", 1}};
    EncodedMap parts(Encode(Map{{"a", 1}, {"b", 2}, {"c", 3}}));
    parts.SetNested("b", EncodedMap(Encode(nested)));
    Map expected{{"a", 1}, {"c", 3}};
    if (erased) {
      parts.Erase("b");
    } else {
      parts.SetNested("b", EncodedMap(Encode(Map{{"y", 2}})));
      expected["b"] = Map{{"y", 2}};
    }
    const EncodedMap reread(Encode(expected));
    ASSERT_EQ(parts.Fields().size(), reread.Fields().size()) << erased;
    for (std::size_t i = 0; i < reread.Fields().size(); ++i) {
      EXPECT_EQ(parts.Fields()[i].value, reread.Fields()[i].value) << reread.Fields()[i].name;
    }
    EXPECT_EQ(parts.Encoded(), Encode(expected)) << erased;
  }
  for (int round = 0; round < 2000; ++round) {
    Map fields;
    for (int i = pick(6); i > 0; --i) fields.insert_or_assign(randomName(), randomValue());
    const std::string encoded = Encode(fields);
    EncodedMap parts(encoded);
    ASSERT_EQ(parts.Encoded(), encoded);
    // Maps read as parts of their own in the same pass.
    EncodedMap byParts(encoded, {"k0", "k1", "\"k2", "]}k3", "\\\"[k4", "{\\k5"});
    for (const auto& [name, value] : fields) {
      if (value.TryGet<Map>()) ASSERT_EQ(byParts.TakeNested(name).Encoded(), Encode(value)) << name;
    }
    for (int change = pick(4); change > 0; --change) {
      const std::string name = randomName();
      if (pick(3) == 0) {
        fields.erase(name), parts.Erase(name);
      } else {
        Value value = randomValue();
        // In pieces that the map holds, made into the value's text only as the map's is made or a value asked for.
        const auto setInPieces = [&](EncodedMap& map, std::string_view field, const std::string& text) {
          std::vector<std::string_view> pieces;
          for (std::size_t at = 0; at < text.size();) {
            const auto size = std::min<std::size_t>(text.size() - at, static_cast<std::size_t>(1 + pick(8)));
            pieces.push_back(map.Hold(text.substr(at, size)));
            at += size;
          }
          map.SetPieces(field, std::move(pieces));
        };
        if (value.TryGet<Map>() && pick(2) == 0) {
          // Kept as it is until its text is asked for, or read again from its text; its first field now and then in
          // pieces.
          EncodedMap nested(Encode(value));
          if (!nested.Fields().empty() && pick(2) == 0) {
            const std::string first = nested.Fields().front().name;
            setInPieces(nested, first, Encode(value.AsMap().begin()->second));
          }
          if (pick(2) == 0) {
            parts.SetNested(name, std::move(nested));
          } else {
            parts.SetNested(name, std::as_const(nested));
          }
        } else if (pick(3) == 0) {
          setInPieces(parts, name, Encode(value));
        } else {
          parts.Set(name, Encode(value));
        }
        fields.insert_or_assign(name, std::move(value));
      }
      ASSERT_EQ(parts.Encoded(), Encode(fields));
    }
    // Its fields as a list, which makes the text of the maps kept as they are, name by name: none of a map set so and
    // then erased or replaced.
    if (pick(2) == 0) {
      const EncodedMap reread(Encode(fields));
      ASSERT_EQ(parts.Fields().size(), reread.Fields().size());
      for (std::size_t i = 0; i < reread.Fields().size(); ++i) {
        ASSERT_EQ(parts.Fields()[i].name, reread.Fields()[i].name);
        ASSERT_EQ(parts.Fields()[i].value, reread.Fields()[i].value) << parts.Fields()[i].name;
      }
      ASSERT_EQ(parts.Encoded(), Encode(fields));
    }
    // Joined into one text without reading it, the map is the one read from that text, nested maps and all; before
    // or after its values were asked for.
    const bool joinedFirst = pick(2) == 0;
    std::optional<EncodedMap> joinedBefore;
    if (joinedFirst) joinedBefore = parts.Joined();
    for (const auto& [name, value] : fields) ASSERT_EQ(parts.Find(name), std::optional(Encode(value))) << name;
    EncodedMap joined = joinedFirst ? std::move(*joinedBefore) : parts.Joined();
    ASSERT_EQ(joined.JoinedText(), std::optional<std::string_view>(Encode(fields)));
    const EncodedMap reread(Encode(fields));
    ASSERT_EQ(joined.Fields().size(), reread.Fields().size());
    for (std::size_t i = 0; i < reread.Fields().size(); ++i) {
      ASSERT_EQ(joined.Fields()[i].name, reread.Fields()[i].name);
      ASSERT_EQ(joined.Fields()[i].encodedName, reread.Fields()[i].encodedName);
      ASSERT_EQ(joined.Fields()[i].value, reread.Fields()[i].value);
    }
    for (const auto& [name, value] : fields) {
      if (value.TryGet<Map>()) ASSERT_EQ(joined.TakeNested(name).Encoded(), Encode(value)) << name;
    }
    joined.Set("k0", "0");
    ASSERT_FALSE(joined.JoinedText()) << "changed since";

    Array items(fields.size());
    std::ranges::transform(fields, items.begin(), [](const auto& field) { return field.second; });
    const std::string encodedItems = Encode(items);
    EncodedArray list(encodedItems);
    ASSERT_EQ(list.Size(), items.size());
    ASSERT_EQ(list.Encoded(), encodedItems);
    const auto at = static_cast<std::size_t>(pick(static_cast<int>(items.size()) + 1));
    list.Insert(at, Encode(fields));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), fields);
    list.Erase(0, at / 2);
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(at / 2));
    ASSERT_EQ(list.Encoded(), Encode(items));
  }

  // A map of one field whose name begins with "$" is written wrapped, so that it does not read as a tagged value; a
  // tagged value is no map.
  EncodedMap tagged(Encode(Map{{"$a", 1}}));
  ASSERT_EQ(tagged.Fields().size(), 1u);
  tagged.Set("b", "2");
  EXPECT_EQ(tagged.Encoded(), Encode(Map{{"$a", 1}, {"b", 2}}));
  tagged.Erase("b"), tagged.Set("$map", "3");
  EXPECT_EQ(tagged.Encoded(), Encode(Map{{"$a", 1}, {"$map", 3}}));
  tagged.Erase("$a");
  EXPECT_EQ(tagged.Encoded(), Encode(Map{{"$map", 3}}));
  EXPECT_EQ(EncodedMap(Encode(Map{{"$map", Map{{"x", 1}}}, {"b", 2}})).Find("b"), "2");

  for (const std::string_view text : {"", "[", "{", "{}x", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{\"a\":\"b}",
                                      "{\"$time\":5}", "[1,2", "[1,]", "5", "\"x\""}) {
    EXPECT_THROW(EncodedMap{text}, ConversionError) << text;
  }
  for (const std::string_view text : {"", "[", "[1,", "[1,]", "[\"a]", "{}"}) {
    EXPECT_THROW(EncodedArray{text}, ConversionError) << text;
  }
}

/// What the answer of a read gives the device, or how it is refused, as text: read in one pass where it is written as
/// the backend writes it, or read whole as any answer was before (the reference).
std::string ReadAnswerOutcome(const std::string& answer, bool whole, CheckedDocuments* checked = nullptr) {
  try {
    if (checked) return Encode(ToValue(ReadEncodedAnswers(answer, *checked)));
    if (!whole) return Encode(ToValue(ReadEncodedAnswers(answer)));
    protocol::Response response;
    try {
      response = FromValue<protocol::Response>(DecodeKeeping(answer, kDocumentFields));
    } catch (const ConversionError& error) {
      throw Error(ErrorCode::Unavailable, fmt::format("The backend's answer is damaged: {}", error.what()));
    }
    if (response.error) throw Error(response.error->code, response.error->message);
    return Encode(ToValue(FromValue<std::vector<protocol::EncodedAnswer>>(std::move(response.result))));
  } catch (const Error& error) {
    return fmt::format("refused, {}: {}", EnumName(error.Code()), error.what());
  } catch (const ConversionError& error) {
    return fmt::format("not converted: {}", error.what());
  }
}

TEST(Codec, AReadsAnswerAsTheBackendWritesItIsReadInOnePassAsReadingItWholeReadsIt) {
  test::LogCapture log;
  std::mt19937 random(37);
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  // As the backend writes it: each document's stored fields as they stand, members in its own order.
  const auto written = [&] {
    std::string answer = R"({"result":[)";
    for (int interest = pick(3); interest >= 0; --interest) {
      const auto number = [&] { return std::to_string(static_cast<std::int64_t>(random() >> pick(32))); };
      answer += R"({"version":)" + number();
      if (pick(4) > 0) {
        answer += R"(,"documents":[)";
        for (int document = pick(4); document > 0; --document) {
          constexpr std::array<std::string_view, 5> kPaths{"UserData/u1/LevelResultLogs/r12", "", "a", "\xC3\xA9",
                                                           "quote\"d"};
          const Map fields = pick(8) == 0 ? Map{{"a", Nested(1, 92 + pick(4), random)}}
                                          : Map{{"a", RandomTyped(random, 3)}, {"status", "Success"}};
          answer += R"({"path":)" + Encode(std::string(kPaths[pick(5)])) + R"(,"sequence":)" + number() +
                    R"(,"fields":)" + Encode(fields) + "}";
          if (document > 1) answer += ',';
        }
        answer += ']';
      }
      answer += '}';
      if (interest > 0) answer += ',';
    }
    return answer + "]}";
  };
  // Also as a device reads them, one after another, each document that it checked before known by its bytes: the
  // damaged answers mostly hold those documents again, some of them changed.
  CheckedDocuments checked;
  int plain = 0, mutations = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string answer = written();
    plain += ReadPlainEncodedAnswers(answer) ? 1 : 0;
    const std::string outcome = ReadAnswerOutcome(answer, true);
    ASSERT_EQ(ReadAnswerOutcome(answer, false), outcome) << answer;
    ASSERT_EQ(ReadAnswerOutcome(answer, false, &checked), outcome) << answer;
    for (int i = 0; i < 10; ++i) {
      const std::string damaged = Mutated(answer, random);
      const std::string damagedOutcome = ReadAnswerOutcome(damaged, true);
      ASSERT_EQ(ReadAnswerOutcome(damaged, false), damagedOutcome) << damaged;
      ASSERT_EQ(ReadAnswerOutcome(damaged, false, &checked), damagedOutcome) << damaged;
      ASSERT_EQ(ReadAnswerOutcome(answer, false, &checked), outcome) << answer;
      mutations += damaged == answer ? 0 : 1;
    }
  }
  // A document known from the last answer, once more as it was, then damaged in its fields or cut within them.
  const std::string known =
      R"({"result":[{"version":2,"documents":[{"path":"a","sequence":1,"fields":{"s":"Success","t":{"$time":5}}}]}]})";
  ReadAnswerOutcome(known, false, &checked);
  for (const std::string& again :
       {known, std::string(known).replace(known.find("Succ") + 4, 1, "\x01"),
        std::string(known).replace(known.find("$time") + 8, 1, "-"), known.substr(0, known.find("}}}") + 1) + "]}]}",
        std::string(known).insert(known.find("}}}") + 2, "x")}) {
    EXPECT_EQ(ReadAnswerOutcome(again, false, &checked), ReadAnswerOutcome(again, true)) << again;
  }
  // Documents known further on than the next few, as when a day's documents leave a week's answer: found, and taken
  // only as they were.
  const auto week = [](int first, int last, int damaged) {
    std::string answer = R"({"result":[{"version":9,"documents":[)";
    for (int day = first; day <= last; ++day) {
      answer += fmt::format(R"({}{{"path":"r{}","sequence":{},"fields":{{"day":{},"status":"{}"}}}})",
                            day > first ? "," : "", day, day, day, day == damaged ? "Succ\\x" : "Success");
    }
    return answer + "]}]}";
  };
  ReadAnswerOutcome(week(0, 11, -1), false, &checked);
  for (const std::string& again : {week(8, 12, -1), week(6, 12, 10), week(0, 11, 11), week(3, 14, 9)}) {
    EXPECT_EQ(ReadAnswerOutcome(again, false, &checked), ReadAnswerOutcome(again, true)) << again;
  }
  // Many go the one pass: all but those with a path that is not plain bytes or fields nested too deeply.
  EXPECT_GT(plain, 100);
  EXPECT_GT(mutations, 2500);

  // Written otherwise, or refused: read or refused as before, and taken in one pass only where noted.
  const std::set<std::string> plainOnes{
      R"({"result":[]})",
      R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1,"fields":{"$map":{"$time":1}}}]}]})"};
  for (const std::string& other : {
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1,"fields":{"a":1}}]}]} )",
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":2,"fields" :{"a":1}}]}]})",
           R"({"result":[{"version":1,"documents":[{"path":"\u0061","sequence":1,"fields":{"a":1}}]}]})",
           R"({"result":[{"version":01,"documents":[]}]})",
           R"({"result":[{"version":-1}]})",
           R"({"result":[{"version":1.0}]})",
           R"({"result":[{"version":1e2}]})",
           R"({"result":[{"version":1234567890123456789}]})",
           R"({"result":[{"version":1,"documents":[{"sequence":1,"path":"a","fields":{"a":1}}]}]})",
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1,"fields":{"a":1},"more":2}]}]})",
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1,"fields":{"$time":1}}]}]})",
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1,"fields":{"$map":{"$time":1}}}]}]})",
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1,"fields":[]}]}]})",
           R"({"result":[{"version":1,"documents":[{"path":"a","sequence":1}]}]})",
           R"({"result":[{"version":1,"documents":null,"error":{"code":"PermissionDenied","message":"no"}}]})",
           R"({"error":{"code":"PermissionDenied","message":"not yours"}})",
           R"({"result":[]})",
           R"({"result":null})",
           R"({"result":[{"version":1}]}x)",
           R"({"result":[{"version":1})",
       }) {
    EXPECT_EQ(ReadAnswerOutcome(other, false), ReadAnswerOutcome(other, true)) << other;
    EXPECT_EQ(ReadPlainEncodedAnswers(other).has_value(), plainOnes.contains(other)) << other;
  }
  EXPECT_EQ(ReadAnswerOutcome(R"({"error":{"code":"PermissionDenied","message":"not yours"}})", false),
            "refused, PermissionDenied: not yours");
  log.TakeErrors("The backend's answer is damaged");
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(Codec, ARequestIsWrittenAsTheEncodingOfItsRecord) {
  const DateTime at = DateTime::FromUtc({2026, 3, 1});
  const protocol::Commit commit{
      "device",
      "w1",
      {{MutationKind::Set,
        "UserData/u1/LevelResultLogs/r1",
        {{"startedAt", at}, {"score", 0.25}, {"text", "a \"quote\" \xC3\xA9\n"}, {"metrics", Array(2, Map{{"m", 1}})}}},
       {MutationKind::Update, "UserData/u1/Notes/a", {{"at", FieldValue::ServerTimestamp}}}}};
  const protocol::Read read{{{Selection{.collection = "UserData/u1/LevelResultLogs",
                                        .filters = {{"startedAt", Comparison::GreaterOrEqual, at}}}}}};
  for (const auto& [op, token, body] :
       std::vector<std::tuple<std::string, std::string, Value>>{{"commit", "t0k3n", ToFields(commit)},
                                                                {"read", "t\"\\\xC3\xA9", ToFields(read)},
                                                                {"signInAnonymously", "", Map{}},
                                                                {"callFunction", "t", Map{{"$x", 1}}},
                                                                {"signOut", "t", nullptr}}) {
    EXPECT_EQ(EncodeRequest(op, token, body), Encode(ToFields(protocol::Request{op, token, body}))) << op;
  }
}

}  // namespace
}  // namespace orvessa::cloud
