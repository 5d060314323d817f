#include <gmock/gmock.h>

#include <algorithm>

#include "platform/text/collation.h"

namespace orvessa {
namespace {

std::vector<std::string> Sorted(std::string_view language, std::vector<std::string> texts) {
  const Collation collation(language);
  std::ranges::stable_sort(texts, {}, [&](const std::string& text) { return collation.SortKey(text); });
  // The keys and the direct comparison agree.
  for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_FALSE(collation.Less(texts[i], texts[i - 1])) << texts[i];
  return texts;
}

TEST(Collation, OrdersAsReadersOfTheLanguageDo) {
  const struct {
    std::string_view language;
    std::vector<std::string> texts, ordered;
  } cases[] = {
      {"en",
       {"Zoe Adler", "Émile Roux", "erik", "Emil", "", "Room 10", "Room 9"},
       {"", "Emil", "Émile Roux", "erik", "Room 9", "Room 10", "Zoe Adler"}},
      // The language's own letters in their alphabet's order, and before Latin ones.
      {"he", {"תמר", "אבי", "Ben", "גל", "בני"}, {"אבי", "בני", "גל", "תמר", "Ben"}},
      {"ar", {"يوسف", "أحمد", "بشير", "Zed"}, {"أحمد", "بشير", "يوسف", "Zed"}},
      {"en", {"תמר", "Ben", "אבי"}, {"Ben", "אבי", "תמר"}},
      // A language that has no order of its own takes the common one.
      {"xx", {"Zoe", "Émile", "eve"}, {"Émile", "eve", "Zoe"}},
  };
  for (const auto& [language, texts, ordered] : cases) EXPECT_EQ(Sorted(language, texts), ordered) << language;
}

TEST(Collation, CaseAndMarksCountOnlyBetweenOtherwiseEqualTexts) {
  const Collation english("en");
  EXPECT_TRUE(english.Less("ada", "Ada"));
  EXPECT_TRUE(english.Less("Ada", "adam"));
  EXPECT_TRUE(english.Less("Emile", "Émile"));
  EXPECT_FALSE(english.Less("Émile", "Émile"));
  EXPECT_LT(english.SortKey("Emile"), english.SortKey("Émile"));
}

}  // namespace
}  // namespace orvessa
