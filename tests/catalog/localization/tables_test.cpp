/*
 * Reads the built-in translation tables themselves, so that a bad row fails here and not on the
 * screen. One pass over all the files collects the keys in a single map, which finds repeats
 * between files as well as within one, and holds each row's translations against its English text.
 */
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "catalog/localization/localization_db.h"
#include "platform/core/strings.h"
#include "platform/text/bidi.h"
#include "util/csv_parser.h"

namespace orvessa::catalog {
namespace {

// "{0:D2} of {count}" gives "{0" and "{count". As a set, it lets a translation reorder or repeat
// them.
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{\w+)");
  return {std::sregex_token_iterator(text.begin(), text.end(), kPlaceholder), std::sregex_token_iterator()};
}

TEST(LocalizationTables, EveryKeyIsDefinedOnceInAllThreeLanguages) {
  // Takes "Raise your hand" for a sentence, but not a name of two words.
  const std::regex threeWords("[a-z]{2} [A-Za-z]{2,} [A-Za-z]{2}");
  std::map<std::string, std::string> fileOfKey;
  for (const auto& path : LocalizationDB::BuiltInFiles()) {
    const std::string file = path.filename();
    const util::Sheet rows = util::CSVParser::LoadFromPath(path);
    // The columns are read by number below, so their order must be exact.
    ASSERT_THAT(rows.at(0), ::testing::ElementsAre("key", "en", "he", "ar")) << file;
    for (const auto& row : std::span(rows).subspan(1)) {
      const std::string& key = row.at(0);
      const std::string where = file + ": " + key;
      EXPECT_TRUE(Contains(key, "_")) << where << " would be taken for a ready text";
      // On a repeat emplace keeps the first entry, so the message can name the earlier file.
      const auto [first, isNew] = fileOfKey.emplace(key, file);
      EXPECT_TRUE(isNew) << where << " is also in " << first->second;
      EXPECT_EQ(row.size(), 4u) << where << " needs three texts, with quotes around any comma";
      // EXPECT does not stop the test, and a short row would be read past its end.
      if (row.size() != 4) continue;

      // A name such as the app's own may stand untranslated; a sentence may not.
      const bool isSentence = std::regex_search(row[1], threeWords);
      for (size_t column = 1; column < 4; ++column) {
        EXPECT_FALSE(IsBlank(row[column])) << where << " lacks " << rows[0][column];
        EXPECT_EQ(Placeholders(row[column]), Placeholders(row[1])) << where;
        if (column > 1 && isSentence) EXPECT_TRUE(HasRightToLeftLetters(row[column])) << where << " is not translated";
      }
    }
  }
  // Without any tables the loops would pass unseen.
  EXPECT_FALSE(fileOfKey.empty());
}

}  // namespace
}  // namespace orvessa::catalog
