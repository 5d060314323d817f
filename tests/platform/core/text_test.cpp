/*
 * Checks the conversions between values and text: enum names, UTF-8, Base64, numbers, templates
 * and ISO 8601 dates. Most tests pair accepted input with a list of malformed input. Parsers
 * report failure by an empty result and templates by FormatError, while UTF-8 decoding puts in
 * replacement characters instead.
 */
#include <gtest/gtest.h>

#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"
#include "platform/core/text_template.h"
#include "platform/math/scalar.h"

namespace orvessa {
namespace {

// The values are negative, far apart or at the top of their type, so a search for names over a
// small range from zero would miss some.
enum class Sparse { Unknown = -1, Zero, Far = 200, Bit = 1 << 20 };
enum class Small : uint8_t { One = 1, Last = 255 };

TEST(Text, EnumsHaveNames) {
  EXPECT_EQ(EnumValues<Sparse>(), (std::vector{Sparse::Unknown, Sparse::Zero, Sparse::Far, Sparse::Bit}));
  EXPECT_EQ(EnumValues<Small>(), (std::vector{Small::One, Small::Last}));
  // A value without an enumerator is written as its number.
  EXPECT_EQ(EnumName(Sparse::Bit) + EnumName(Sparse(7)), "Bit7");
  EXPECT_EQ(ParseEnum<Sparse>("far", true), Sparse::Far);
  EXPECT_FALSE(ParseEnum<Sparse>("far"));
}

TEST(Text, Utf8RoundTripsAndReplacesWhatIsMalformed) {
  EXPECT_EQ(DecodeUtf8("aש€🚀"), U"aש€🚀");
  EXPECT_EQ(EncodeUtf8(U"aש€🚀"), "aש€🚀");
  // Each pair of bytes gives two replacements, also the last, which is the cut start of one
  // three-byte character.
  for (const char* bad : {"\x80\x80", "\xC0\xAF", "\xE2\x82"}) EXPECT_EQ(DecodeUtf8(bad), U"\uFFFD\uFFFD");
}

TEST(Text, Base64IsStrict) {
  for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFF", "Zm9v/w=="}}) {
    EXPECT_EQ(EncodeBase64(AsBytes(plain)), coded);
    EXPECT_EQ(AsText(*DecodeBase64(coded)), plain);
  }
  // In turn: padding missing, too much padding, data after the padding, and a space inside.
  for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm 8"}) EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

TEST(Text, NumbersAreWrittenShortAndReadStrictly) {
  EXPECT_EQ(NumberText(0.1f) + " " + NumberText(2.0) + " " + NumberText(1e-5f), "0.1 2 1E-05");
  // Halves round away from zero here, unlike in RoundToInt, and a value that rounds to zero loses
  // its minus sign.
  EXPECT_EQ(FixedText(2.5, 0) + " " + FixedText(-0.001, 2) + " " + FixedText(1, 2), "3 0.00 1.00");
  EXPECT_EQ(ParseFloat(" +1.5e1 "), 15);
  for (const char* bad : {"", "1,5", "2x", "+-1", "99999999999"}) EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Text, TemplatesFillOrFail) {
  // Doubled braces stand for literal ones, so {{{2:D3}}} is "{", then -7 in three digits, then
  // "}". The sign does not count as a digit.
  EXPECT_EQ(FillTemplate("{1} {0:F1}% {{{2:D3}}} {2:00}", {12.25f, "is", -7}), "is 12.3% {-007} -07");
  EXPECT_EQ(FillTemplate("{0:0.00} {0:000.0} {1:0} {2:0.00} {3:F2}", {-2.5, 0.125, "n/a", kInfinity}),
            "-2.50 -002.5 0 n/a Infinity");
  // Text that was filled in is not searched for placeholders again.
  EXPECT_EQ(FillNamedTemplate("Hi {name}", {{"name", "{0}"}}), "Hi {0}");
  for (const char* bad : {"{1}", "{0", "0}", "{name}", "{0:Q}", "{}", "{0:0.}", "{0:.00}", "{0:0.0x}"})
    EXPECT_THROW(FillTemplate(bad, {1}), FormatError) << bad;
  EXPECT_THROW(FillTemplate("{0:0#}", {NAN}), FormatError);
}

TEST(Calendar, ReadsAndWritesIso8601) {
  for (const char* text : {"2024-02-29T23:59:59Z", "1969-12-31T00:00:00.250000-03:30"}) {
    EXPECT_EQ(DateTime::ParseIso8601(text)->ToIso8601(), text);
  }
  // Two hours off 00:13:20 gives 22:13:20 UTC on the day before.
  EXPECT_EQ(DateTime::ParseIso8601("2023-11-15T00:13:20+02:00")->UnixSeconds(), 1700000000);
  for (const char* bad : {"", "2023-02-29", "2023-13-01", "2023-01-01T25:00:00", "2023-01-01T10:00:00Zx"}) {
    EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
  }
}

TEST(Calendar, CountsInTheOffsetOfTheValue) {
  const DateTime time = *DateTime::ParseIso8601("2024-01-31T01:07:09+02:00");
  EXPECT_EQ(time.DayOfWeek(), 3);
  EXPECT_EQ(time.StartOfDay().ToUtc().Format("d.M.yy HH:mm"), "30.1.24 22:00");
  // February has no 31st, so the day falls back to the 29th, the last of that leap year.
  EXPECT_EQ(time.AddMonths(1).Format("yyyy-MM-dd-HH-mm-ss"), "2024-02-29-01-07-09");
}

}  // namespace
}  // namespace orvessa
