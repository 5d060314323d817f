/*
 * Follows texts from the translation tables to the screen: Hebrew is prepared for the
 * right-to-left mode, keys are resolved with fallbacks, durations and dates are worded, and the
 * chosen language outlasts a restart. The scene tests share one state, the database and the static
 * functions of the manager. Most of them change the language and then read what listeners,
 * preferences, texts or layout components have made of it. Text components catch up during a Step,
 * so their display text is read only after one.
 */
#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/preferences/app_preferences.h"
#include "catalog/localization/hebrew_text_supporter.h"
#include "catalog/localization/localization_db.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/localization/localized_string.h"
#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/localization/rtl_components.h"
#include "platform/core/strings.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/ui.h"
#include "support/scene_test.h"
#include "util/csv_parser.h"

namespace orvessa::catalog {
namespace {

using LocalizationTest = test::SceneTest;
using Manager = LocalizationManager;

TEST(HebrewText, IsStoredForTheRightToLeftMode) {
  // Hebrew keeps its reading order, while Latin words and numbers are stored backwards, since the
  // right-to-left mode turns the whole line. Latin words in a row are turned as one run: "hello
  // big world" becomes "dlrow gib olleh". Brackets around Hebrew are swapped, and each result ends
  // in a space.
  const std::pair<const char*, const char*> cases[] = {
      {"שלום world 123", "שלום dlrow 321 "},
      {"hello big world שלום", "dlrow gib olleh שלום "},
      {"(שלום) 3.14", ")שלום( 41.3 "},
      {"  \u200Fשלום\u200E ", "שלום "},
      {"אחת שתיים\\nשלוש ארבע", "אחת שתיים \nשלוש ארבע "},
      {"אחת\n\nשתיים", "אחת \n \nשתיים "},
      {"בשעה 12:30, 1,000 או 3/7", "בשעה 03:21, 000,1 או 7/3 "},
      // Dates and ranges read from the left, each as one number; the words around them keep their order.
      {"שבוע 04/03/2024 - 10/03/2024", "שבוע 4202/30/40 - 4202/30/01 "},
      {"ב-2024-03-06, שלבים 3-5", "ב-60-30-4202, שלבים 5-3 "},
      {"טוען… אחת; שתיים", "טוען… אחת; שתיים "},
  };
  for (const auto& [logical, stored] : cases)
    EXPECT_EQ(TextMeshProHebrewTextSupporter::GetStraightText(logical), stored);
}

TEST(HebrewText, NoShippedTextGluesPunctuationToALatinWord) {
  // The right-to-left mode turns a Latin word round as a whole, with whatever sticks to it: "video)." would show its
  // bracket and full stop on the wrong side of the word. A Latin word stands apart, or joined only by @ - _ and digits.
  for (const auto& file : LocalizationDB::BuiltInFiles()) {
    const util::Sheet sheet = util::CSVParser::LoadFromPath(file);
    ASSERT_FALSE(sheet.empty()) << file;
    const auto column = std::ranges::find(sheet.front(), "he");
    if (column == sheet.front().end()) continue;
    // The header gives the column's place, and the rows are then read by that number.
    const auto at = std::size_t(column - sheet.front().begin());
    for (const auto& row : sheet) {
      // Short rows have no Hebrew cell, and a text without Hebrew has no mixed line to go wrong.
      if (row.size() <= at || !TextMeshProHebrewTextSupporter::ContainsHebrew(row[at])) continue;
      for (const std::string& word : Split(row[at], ' ')) {
        // A placeholder or a tag is filled or taken out before the text is shown.
        if (word.find_first_of("{<") != std::string::npos) continue;
        // Hebrew letters in UTF-8 are bytes above 127, negative where char is signed, and isalpha
        // is undefined for those; hence the cast.
        const bool latin = std::ranges::any_of(word, [](char c) { return std::isalpha((unsigned char)c); });
        const bool glued = std::ranges::any_of(
            word, [](char c) { return std::string_view(".,;:!?()\"'").find(c) != std::string_view::npos; });
        // Marks inside a word are allowed, as in "a.b", which begins and ends with a letter.
        // "video)." ends in a full stop and fails.
        const bool inner =
            !word.empty() && std::isalnum((unsigned char)word.front()) && std::isalnum((unsigned char)word.back());
        EXPECT_FALSE(latin && glued && !inner) << file.filename() << " " << row.front() << ": " << word;
      }
    }
  }
}

TEST_F(LocalizationTest, ResolvesLiteralsFallbacksAndMissingKeys) {
  const auto file = dataFolder.Path() / "extra.csv";
  // The rows are cases of their own: only_en comes twice, one row has no key, month_name_may is in
  // the built-in tables already, too_long has five fields under four columns, and last_row stops
  // after its English text.
  WriteFileAtomically(
      file,
      "key,en,he,fr\nonly_en,\"a, b\",,x\n,none\nmonth_name_may,Maytime\nonly_en,c\ntoo_long,1,2,3,4\nlast_row,z\n");
  LocalizationDB& db = LocalizationDB::GetLocalizationDB();
  db.LoadFromFile(file, true);
  EXPECT_EQ(log.TakeErrors("Duplicate localization key only_en for locale en $4"), 1);
  EXPECT_EQ(log.TakeErrors("Duplicate localization key month_name_may"), 1);
  EXPECT_EQ(log.TakeErrors("Failed to add localization key too_long"), 1);
  // A file that is not there is logged, and the entries loaded before stay usable.
  db.LoadFromFile(dataFolder.Path() / "absent.csv", false);
  EXPECT_EQ(log.TakeErrors("with error:List is empty"), 1);
  LocalizationDB::InjectEntry("he", "last_row", "ת");

  // Text that is not a key comes back as it is. only_en gives the later of its two rows, in
  // English for want of Hebrew, while month_name_may keeps its Hebrew, as the file brought English
  // alone.
  const std::pair<const char*, const char*> inHebrew[] = {
      {"hello", "hello"}, {"", ""}, {"only_en", "c"}, {"month_name_may", "מאי"}, {"last_row", "ת"}};
  for (const auto& [key, text] : inHebrew) EXPECT_EQ(db.TryParseKey(key, Language::Hebrew), text);
  // The underscore makes this a key and not a ready text, so it is reported as missing where
  // "hello" was simply returned.
  EXPECT_FALSE(Manager::ContainsKey("no_such"));
  EXPECT_EQ(Manager::GetLocalizedStringForKey("no_such"), "Key 'no_such' is missing");
  EXPECT_EQ(log.TakeErrors("Failed to parse key 'no_such'"), 1);
}

TEST_F(LocalizationTest, WritesDurationsDatesAndReadyTranslations) {
  // The long format names two units at most and rounds the smaller: 3690 s is 1 h and 1.5 min,
  // written as 1 h 2 min. The short one rounds 90 s to 2 min. 90000 s is a day and an hour, and
  // the hour is dropped.
  const std::tuple<float, bool, const char*> cases[] = {{45, true, "45 sec"},      {90, true, "1 min 30 sec"},
                                                        {90, false, "2 min"},      {120, true, "2 min"},
                                                        {3690, true, "1 h 2 min"}, {90000, true, "1 d"}};
  for (const auto& [seconds, longFormat, text] : cases) EXPECT_EQ(Manager::LocalizeDuration(seconds, longFormat), text);
  const DateTime date = DateTime::FromUtc({2026, 12, 27});
  EXPECT_EQ(Manager::GetLocalizedDayName(date) + Manager::GetLocalizedMonthName(date), "SundayDecember");

  LocalizedString text;
  EXPECT_EQ(text.Localize("he", "default"), "default");
  text.translations.emplace();
  EXPECT_EQ(text.Localize("he"), "missing translation");
  (*text.translations)["en"] = "english";
  EXPECT_EQ(text.Localize("he"), "english");
  // A default given by the caller goes before the English text when the Hebrew one is missing.
  EXPECT_EQ(text.Localize("he", "default"), "default");
}

TEST_F(LocalizationTest, ChosenLanguageOutlastsARestartAndBeatsTheDevice) {
  Device::SetLanguage("ar");
  EXPECT_TRUE(Manager::IsArabic());
  int calls = 0;
  const Subscription listener = Manager::RegisterForLocaleChangeEvents([&](Language) { ++calls; });
  Manager::ChangeLanguage(Language::Arabic);
  Manager::ChangeLanguage(Language::Hebrew);
  // Arabic was already in use through the device, so choosing it tells nobody; only the change to
  // Hebrew is counted.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(app::AppPreferences::GetString("key-app-language", ""), "Hebrew");

  RestartProcess();
  // The parts are joined backwards because the language read back from the preferences runs from
  // right to left.
  EXPECT_EQ(Manager::Join(", ", {"a", "b", "c"}), "c, b, a");
  EXPECT_TRUE(Ui::IsRightToLeft());
}

TEST_F(LocalizationTest, LanguageOfTheRunBeatsTheStoredOneUntilTheUserChooses) {
  Manager::ChangeLanguage(Language::Hebrew);
  RestartProcess();
  // Counts at once but is not stored: the preference below is still Hebrew, and reading it anew
  // does not bring Hebrew back during this run.
  Manager::UseLanguageOfThisRun(Language::Arabic);
  EXPECT_TRUE(Manager::IsArabic());
  // As after sign-in, when the preferences come anew.
  Manager::ReloadLanguage();
  EXPECT_TRUE(Manager::IsArabic());
  EXPECT_EQ(app::AppPreferences::GetString("key-app-language", ""), "Hebrew");

  // Choosing the language of the run keeps it for the next runs too.
  Manager::ChangeLanguage(Language::Arabic);
  EXPECT_EQ(app::AppPreferences::GetString("key-app-language", ""), "Arabic");
  RestartProcess();
  Manager::UseLanguageOfThisRun(Language::English);
  // A choice made after the language of the run was set ends its hold, so the reload keeps Hebrew.
  Manager::ChangeLanguage(Language::Hebrew);
  Manager::ReloadLanguage();
  EXPECT_TRUE(Manager::IsHebrew());
  RestartProcess();
  EXPECT_TRUE(Manager::IsHebrew());
}

TEST_F(LocalizationTest, TextsFollowTheLanguageAndAreConvertedOnce) {
  Text& keyed = Scene::Create("Keyed").Add<Text>();
  Text& ready = Scene::Create("Ready").Add<Text>();
  Manager::LocalizeTMP(keyed, "month_name_may");
  Manager::ChangeLanguage(Language::Hebrew);
  Manager::LocalizeTMPWithValue(ready, "שלום world 123");
  // Several steps, because converting the result a second time would turn "dlrow" back into
  // "world".
  Step(3);
  EXPECT_EQ(keyed.DisplayText(), "מאי ");
  EXPECT_EQ(ready.DisplayText(), "שלום dlrow 321 ");
  // The text as written is kept beside the converted one, so callers never read back reversed
  // words.
  EXPECT_EQ(ready.GetText(), "שלום world 123");
  // The clone starts from a text already converted and must not turn it again.
  EXPECT_EQ(ready.Object().Clone(nullptr).Get<Text>().DisplayText(), ready.DisplayText());

  ready.SetText("ראו <link=x>כאן</link>");
  Step(4);
  // The tag is markup and has to stay as written; turned round, it would no longer be a link.
  EXPECT_EQ(ready.DisplayText(), "ראו <link=x>כאן</link> ");

  Manager::ChangeLanguage(Language::Arabic);
  Step();
  // These are the presentation forms of the Arabic letters, each in the shape its neighbours call
  // for and in reading order.
  EXPECT_EQ(keyed.DisplayText(), "\uFEE3\uFE8E\uFEF3\uFEEE");
  EXPECT_TRUE(keyed.IsRightToLeft());
  Manager::ChangeLanguage(Language::English);
  Step();
  EXPECT_EQ(keyed.DisplayText(), "May");
  EXPECT_FALSE(keyed.IsRightToLeft());
}

TEST_F(LocalizationTest, DirectionComponentsFlipEvenWhenTheySwitchOtherListeners) {
  // Made inactive, so that nothing starts before all the components and their targets are in
  // place. A scale of 2 shows that the flip changes the sign and keeps the size.
  SceneObject& object = Scene::Create("Object", false).SetLocalScale({2, 1, 1});
  Text& forRtl = object.AddChild("Rtl").Add<Text>();
  Text& forLtr = object.AddChild("Ltr").Add<Text>();
  for (Text* text : {&forRtl, &forLtr}) Manager::LocalizeTMP(text, "month_name_may");
  RTLEnable& enable = object.Add<RTLEnable>();
  enable.Targets = {forRtl.Object()};
  enable.InvertedTargets = {forLtr.Object()};
  auto& group = object.Add<HorizontalLayoutGroup>();
  auto& slider = object.Add<Slider>();
  object.Add<RTLHorizontalLayoutGroup>().overrideChildAlignment = true;
  object.Add<RTLIcon>();
  object.Add<RTLSlider>();
  object.SetActive(true);

  // Going from Arabic to Hebrew changes the language but not the direction: a flip that merely
  // toggled would be back at 2 there instead of -2.
  for (Language language : {Language::Arabic, Language::Hebrew, Language::English}) {
    Manager::ChangeLanguage(language);
    const bool rtl = language != Language::English;
    EXPECT_EQ(forRtl.Object().IsActive(), rtl);
    EXPECT_EQ(forLtr.Object().IsActive(), !rtl);
    // The active text was switched on by this very change of language, and must show the new
    // language all the same.
    EXPECT_EQ((rtl ? forRtl : forLtr).GetText(), Manager::GetLocalizedStringForKey("month_name_may"));
    EXPECT_EQ(group.reverseArrangement, rtl);
    EXPECT_EQ(group.childAlignment, rtl ? Alignment::Right : Alignment::TopLeft);
    EXPECT_EQ(slider.direction, rtl ? SliderDirection::RightToLeft : SliderDirection::LeftToRight);
    EXPECT_EQ(object.LocalScale().x, rtl ? -2 : 2);
  }
}

}  // namespace
}  // namespace orvessa::catalog
