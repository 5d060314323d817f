/*
 * Checks the text and file helpers: CSV parsing and decoding, moving and deleting files,
 * identifiers, JSON layout and the end of a day. File tests write real bytes into the fixture's
 * data folder and read them back; the others compare plain strings.
 */
#include "support/scene_test.h"
#include "util/csv_parser.h"
#include "util/date_utils.h"
#include "util/file_utils.h"
#include "util/json_utils.h"
#include "util/string_utils.h"

namespace orvessa::util {
namespace {

namespace fs = std::filesystem;
using Files = test::SceneTest;

TEST(CSVParser, ReadsTheDialect) {
  // A lone \r ends a line too, a blank line is a row with one empty cell, and a closing line end
  // adds no row. Line breaks inside quotes become \r\n, and an unclosed quote runs to the end of
  // the text. A cell of just two quotes reads as one quote.
  const std::pair<std::string_view, Sheet> cases[] = {
      {"", {}},
      {"\"x,y\",z\na,,b", {{"x,y", "z"}, {"a", "", "b"}}},
      {"a,\rb, c\r\n\nd\n", {{"a", ""}, {"b", " c"}, {""}, {"d"}}},
      {"\"say \"\"hi\"\" \",\"two\nlines\"", {{"say \"hi\" ", "two\r\nlines"}}},
      {"a,\"\",b\nlast", {{"a", "\"", "b"}}},
      {"a,\"never, closed\nb", {{"a", "never, closed\r\nb"}}},
  };
  for (const auto& [text, sheet] : cases) EXPECT_EQ(CSVParser::LoadFromString(text), sheet) << text;
  EXPECT_EQ(CSVParser::LoadFromString("a,b\tc", Delimiter::Tab), (Sheet{{"a,b", "c"}}));
  // Plain text has no path to go with it; the table test passes Auto together with a .csv path.
  EXPECT_THROW(CSVParser::LoadFromString("a", Delimiter::Auto), std::invalid_argument);
}

TEST_F(Files, TablesAreReadInTheirEncoding) {
  using namespace std::string_view_literals;
  const fs::path path = dataFolder.Path() / "table.csv";
  // A missing file gives an empty sheet here, while the asynchronous and the resource loader
  // throw.
  EXPECT_EQ(CSVParser::LoadFromPath(path), Sheet{});
  EXPECT_THROW(Await(CSVParser::LoadFromPathAsync(path)), std::system_error);
  EXPECT_THROW(CSVParser::LoadFromResources("no-such-table.csv"), std::system_error);

  // The same table in UTF-8 and in both byte orders of UTF-16, told apart by the byte order mark.
  // The `sv` suffix keeps the zero bytes, at which a C string would end.
  for (const auto bytes :
       {"\xEF\xBB\xBFk,😀"sv, "\xFF\xFEk\0,\0\x3D\xD8\x00\xDE"sv, "\xFE\xFF\0k\0,\xD8\x3D\xDE\x00"sv}) {
    WriteFileAtomically(path, bytes);
    EXPECT_EQ(Await(CSVParser::LoadFromPathAsync(path)), (Sheet{{"k", "😀"}}));
  }
  // A lone \xE9 is not valid UTF-8, so the encoding has to be named.
  WriteFileAtomically(path, "k,\xE9");
  EXPECT_EQ(CSVParser::LoadFromPath(path, Delimiter::Auto, TextEncoding::Latin1), (Sheet{{"k", "é"}}));
}

TEST_F(Files, MovingAndDeletingNeverLoseData) {
  const fs::path folder = dataFolder.Path() / "folder", a = folder / "a", b = folder / "b";
  // Deleting or moving what does not exist is no error, even before the folder is there.
  FileUtils::DeleteFileOrDirectory(a);
  FileUtils::MoveFileOrDirectory(a, b);
  WriteFileAtomically(a, "first");
  WriteFileAtomically(b, "second");
  // An existing target is not overwritten and a folder with contents is not deleted.
  EXPECT_THROW(FileUtils::MoveFileOrDirectory(a, b), fs::filesystem_error);
  EXPECT_THROW(FileUtils::DeleteFileOrDirectory(folder), fs::filesystem_error);
  EXPECT_EQ(ReadFile(b), "second");

  FileUtils::DeleteFileOrDirectory(b);
  FileUtils::MoveFileOrDirectory(a, b);
  EXPECT_EQ(ReadFile(b), "first");
  // Applied twice, the scheme is still added once.
  EXPECT_EQ(FileUtils::PathToUriString(FileUtils::PathToUriString("/data/rec.cr")), "file:///data/rec.cr");
}

TEST(Strings, IdentifiersAndReversal) {
  EXPECT_EQ(StringUtils::SanitizedAsID("  My Game: Lévél-2 "), "My_Game_Lvl-2");
  EXPECT_THAT(StringUtils::GenerateShortId(), ::testing::MatchesRegex("[a-zA-Z0-9]{8,22}"));
  EXPECT_NE(StringUtils::GenerateShortId(), StringUtils::GenerateShortId());
  // Whole characters change places, not bytes, so the emoji survives.
  EXPECT_EQ(StringOpeations::Reverse("ab  ש😀"), "😀ש  ba");
}

TEST(JsonUtils, IndentsWithoutReordering) {
  EXPECT_EQ(JsonUtils::JsonPrettify(R"({"b":[1],"a":null})"), "{\n  \"b\": [\n    1\n  ],\n  \"a\": null\n}");
  EXPECT_THROW(JsonUtils::JsonPrettify("{"), FormatError);
}

TEST(DateUtils, ADayEndsJustBeforeTheNext) {
  EXPECT_EQ(DateUtils::EndOfDay(DateTime::FromUtc({2024, 3, 5, 14})),
            DateTime::FromUtc({2024, 3, 5, 23, 59, 59, 999999}));
}

}  // namespace
}  // namespace orvessa::util
