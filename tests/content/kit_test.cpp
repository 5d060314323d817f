/*
 * Builds the sheet of all kit controls in English, Hebrew and Arabic and checks its layout, its
 * drawn pixels and its mirroring. The fixture chooses the language, builds the sheet and lets it
 * settle for two steps; the tests then measure rectangles or capture the offscreen screen and
 * sample single pixels. Taps open and close the overlays on the way, so the order of steps in the
 * drawing test matters. The last test changes the language of a standing sheet and compares it
 * with a new one.
 */
#include "content/kit/kit.h"

#include "catalog/localization/localization_manager.h"
#include "content/kit/control_sheet.h"
#include "platform/render/window/offscreen_screen.h"
#include "support/scene_test.h"
#include "support/screenshots.h"
#include "support/touch.h"

namespace orvessa::content {
namespace {

class ControlSheetTest : public test::SceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ControlSheetTest() {
    // The language is set before the sheet is built, so that its texts and directions start out in
    // it.
    Device::SetLanguage(GetParam());
    sheet = Instantiate(BuildControlSheet);
    Step(2);
  }

  SceneObject& Named(const char* name) const { return *sheet->FindDescendant(name); }

  Bitmap Capture(const char* name) {
    // The language is added to the name, as in "top-he", so the pictures of the three runs do not
    // overwrite one another.
    return test::KeepScreenshot(screen.Capture(), fmt::format("{}-{}", name, GetParam()));
  }

  Ref<SceneObject> sheet;
  OffscreenScreen screen;
};

TEST_P(ControlSheetTest, TextsFitAndControlsAreLargeEnough) {
  // Both overlays are opened so that their texts and controls are measured too, and the step after
  // it gives them their layout.
  for (const char* overlay : {"Dialog", "Sheet"}) Named(overlay).SetActive(true);
  Step();
  for (const Ref<Text>& text : sheet->FindAllInChildren<Text>()) {
    EXPECT_FALSE(text->Layout().truncated || text->Layout().splitsWord) << text->GetText();
    // One unit of slack absorbs rounding between the measured text and its rectangle.
    EXPECT_LE(text->Layout().size.x, RectOf(*text).Width() + 1) << text->GetText();
    EXPECT_LE(text->Layout().size.y, RectOf(*text).Height() + 1) << text->GetText();
  }
  for (const Ref<Selectable>& control : sheet->FindAllInChildren<Selectable>())
    EXPECT_GE(std::min(RectOf(*control).Width(), RectOf(*control).Height()), Theme::kTouchSize)
        << control->Object().Path();
}

TEST_P(ControlSheetTest, IsDrawnInTheThemeAndMirrored) {
  const bool rightToLeft = catalog::LocalizationManager::IsRtlLanguage();
  const auto shows = [](const Bitmap& picture, Vector2 at, Color color) {
    return picture.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)).ToHex() == color.ToHex();
  };
  const Bitmap top = Capture("top");
  const Rect launch = RectOf(Named("kit_open_dialog")).ScreenRect();
  // In a right-to-left language the button must begin beyond x = 270, and in the others before it.
  EXPECT_EQ(launch.x > 270, rightToLeft);
  EXPECT_TRUE(shows(top, {launch.Center().x, launch.y + 5}, Theme::kPrimary));
  EXPECT_TRUE(shows(top, {270, 955}, Theme::kBackground));
  const Rect track = RectOf(*Named("kit_music").FindChild("Track")).ScreenRect();
  // The slider fills from the side where reading starts, so the sample is taken 15 pixels in from
  // the right end when mirrored and from the left end otherwise.
  EXPECT_TRUE(shows(top, {rightToLeft ? track.Max().x - 15 : track.x + 15, track.Center().y}, Theme::kPrimary));

  // The title's ink stands at the side where reading starts.
  const Rect title = RectOf(Named("Title")).ScreenRect();
  // Walks 60 pixels inwards from the starting edge along the title's middle row. Each dark pixel
  // adds one, as the comparison yields 0 or 1.
  int inked = 0;
  for (int x = 0; x < 60; ++x)
    inked +=
        top.Pixel(static_cast<int>(rightToLeft ? title.Max().x - x : title.x + x), static_cast<int>(title.Center().y))
            .r < 0.5f;
  EXPECT_GT(inked, 5);
  if (catalog::LocalizationManager::IsArabic()) {
    // Arabic is shown in its joined presentation forms, none of its letters left in their bare code.
    const std::u32string shown = DecodeUtf8(Named("Title").Get<Text>().DisplayText());
    EXPECT_TRUE(std::ranges::any_of(shown, [](char32_t c) { return c >= 0xFE70 && c <= 0xFEFC; }));
    EXPECT_TRUE(std::ranges::none_of(shown, [](char32_t c) { return c >= 0x0621 && c <= 0x064A; }));
  }

  test::Tap(RectOf(Named("kit_open_dialog")));
  // This is the point that showed the plain background before; with the dialog open it has to be
  // darkened.
  EXPECT_LT(Capture("dialog").Pixel(270, 955).r, 0.4f);
  // The dialog is closed again before the next tap, as it would otherwise lie over the button that
  // opens the sheet.
  test::Tap(RectOf(Named("kit_later")));
  test::Tap(RectOf(Named("kit_open_sheet")));
  EXPECT_TRUE(shows(Capture("sheet"), {2, 2}, Theme::kSurface));
  test::Tap(RectOf(Named("Close")));

  ScrollView& list = *sheet->FindInChildren<ScrollView>();
  list.SetNormalizedPosition({0, 0.36f});
  test::Tap(RectOf(Named("kit_name")));
  // The text goes to the field that the tap just focused, so these two steps cannot be swapped.
  test::SendInput(TextEvent{catalog::LocalizationManager::GetLocalizedStringForKey("kit_level")});
  Capture("middle");
  list.SetNormalizedPosition({0, 0});
  Step();
  Capture("end");
  EXPECT_EQ(test::ScreenCenterOf(Named("Picture")).x > 270, rightToLeft);
}

TEST_P(ControlSheetTest, AfterAChangeOfLanguageLooksAsIfBuiltInIt) {
  using catalog::LocalizationManager;
  // English and Arabic change to Hebrew and Hebrew changes to English, so the runs cover both
  // changes of direction and one between two right-to-left languages.
  LocalizationManager::ChangeLanguage(LocalizationManager::IsHebrew() ? catalog::Language::English
                                                                      : catalog::Language::Hebrew);
  SceneObject& fresh = Instantiate(BuildControlSheet);
  Step(2);
  const auto changedRects = sheet->FindAllInChildren<RectTransform>(),
             freshRects = fresh.FindAllInChildren<RectTransform>();
  // The pairs are matched by position in the list, so the loop needs both trees to be of equal
  // size; a mismatch ends the test here.
  ASSERT_EQ(changedRects.size(), freshRects.size());
  for (size_t i = 0; i < freshRects.size(); ++i) {
    const Rect changed = changedRects[i]->ScreenRect(), expected = freshRects[i]->ScreenRect();
    EXPECT_LT(Distance(changed.Min(), expected.Min()) + Distance(changed.Max(), expected.Max()), 0.1f)
        << freshRects[i]->Object().Path();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ControlSheetTest, ::testing::Values("en", "he", "ar"));

}  // namespace
}  // namespace orvessa::content
