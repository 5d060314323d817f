/*
 * Plays short drive scripts against the control sheet, without the rest of the app, and checks
 * what the steps did to its widgets. A step that cannot be carried out throws out of Run, so the
 * failure tests match on the exception's message. Each test gets its own sheet and driver from the
 * fixture.
 */
#include "content/kit/control_sheet.h"
#include "content/kit/kit.h"
#include "main/drive/steps.h"
#include "support/scene_test.h"

namespace orvessa::main {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class UiStepsTest : public test::SceneTest {
 protected:
  UiStepsTest() {
    // Set before the sheet is built, since the scripts find some labels by their Hebrew text.
    Device::SetLanguage("he");
    sheet = Instantiate(content::BuildControlSheet);
    AddUiSteps(driver);
  }

  void Run(std::string_view script) { driver.RunScript(script, "test.drive"); }

  Ref<SceneObject> sheet;
  Driver driver;
};

TEST_F(UiStepsTest, TapsTypesAndScrollsLikeAUser) {
  Run(R"(tap "השם שלך"
         type "דנה Lee"
         wait-for "דנה Lee" 0
         tap #Banner/play
         tap @kit_open_dialog
         wait-for "אחר כך"
         tap #kit_later
         scroll 9000
         wait-for @kit_welcome 0)");
  EXPECT_EQ(sheet->FindDescendant("kit_name")->Get<InputField>().GetText(), "דנה Lee");
  EXPECT_EQ(sheet->FindInChildren<ScrollView>()->NormalizedPosition().y, 0);
}

TEST_F(UiStepsTest, TapScrollsDownAndSidewaysToItsTargetAndBack) {
  // The last item of the carousel, so reaching it takes sideways scrolling too; the second tap on
  // it comes after kit_week has been tapped elsewhere on the sheet.
  Button& last = content::MakeButton(*sheet->FindDescendant("Carousel")->Child(0).ChildList().back());
  last.Object().name = "Last";
  int clicks = 0;
  last.Keep(last.onClick.Add([&] { ++clicks; }));
  Run("tap #Last\ntap @kit_week\ntap #Last");
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(sheet->FindDescendant("kit_week")->Get<Toggle>().IsOn());
}

TEST_F(UiStepsTest, FailsWhereAUserWouldBeStuck) {
  // All cases run on one sheet, and the last leaves its dialog open, so a case added after it
  // would start with the sheet covered.
  const std::pair<const char*, const char*> cases[] = {
      {"tap Nothing", "no such thing"},
      {"tap @kit_locked", "disabled"},
      {"type a", "No field"},
      {"wait-for @kit_progress 1", "did not appear"},
      {"tap @kit_open_dialog\ntap @kit_music", "covered"},
  };
  for (const auto& [script, message] : cases)
    EXPECT_THAT([&] { Run(script); }, ThrowsMessage<std::exception>(HasSubstr(message))) << script;
}

TEST_F(UiStepsTest, AMissingKeyOnScreenFailsTheScript) {
  content::AddLabel(*sheet, "no_such");
  EXPECT_THAT([&] { Run("scroll 0"); }, ThrowsMessage<std::exception>(HasSubstr("no_such")));
  log.TakeErrors("no_such");
}

}  // namespace
}  // namespace orvessa::main
