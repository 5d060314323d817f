/*
 * Builds the app's introduction: a pager with four pages, a row of dots and a button below. Each
 * page is tagged with the audience it is for: two for all, one for patients and one for
 * therapists. The dots are made on their component's first frame from the panels the pager has by
 * then, and afterwards follow the pager's event.
 */
#include "content/screens/shell_screens.h"
#include "content/screens/sky_page.h"
#include "screens/intro/app_intro_screen_controller.h"
#include "screens/intro/intro_screen_animator.h"

namespace orvessa::content {
namespace {

using ScreenType = screens::AppIntroScreen::ScreenType;

/// A dot for each of the pager's pages; that of the centred one is long and white.
class PageDots final : public Component {
 public:
  // Has to be set before the first frame, which reads it; BuildAppIntro does so as it adds the
  // component.
  Ref<Pager> pager;

 private:
  void OnFirstFrame() override {
    // Counted once: a panel that joins the pager later gets no dot.
    for (size_t i = 0; i < pager->Panels().size(); ++i) AddShape(*this, "Dot", Theme::kSurface, {});
    Keep(pager->onPanelCentered.Add([this](int current, int) { Mark(current); }));
    // The listener hears only of later changes, so the page centred at the start is marked by
    // hand.
    Mark(pager->CenteredPanel());
  }

  // A dot's child index is its panel's index, so this row may hold nothing but dots. With four
  // dots, Mark(1) makes the second 72 by 24 and opaque, and the other three 24 by 24 at 0.45
  // alpha.
  void Mark(int current) {
    for (int i = 0; i < Object().ChildCount(); ++i) {
      FixSize(Object().Child(i), i == current ? 72 : 24, 24);
      Object().Child(i).Get<Image>().SetAlpha(i == current ? 1 : 0.45f);
    }
  }
};

void AddIntroPage(SceneObject& pages, ScreenType audience, const std::string& key, std::string_view icon, Color planet,
                  const AstronautPose& pose) {
  SceneObject& page =
      AddColumn(pages, {.name = key, .gap = 24, .padding = Insets::All(80), .align = Alignment::Center});
  page.Add<screens::AppIntroScreen>().screenType = audience;
  AddAstronautScene(page, icon, planet, 1, pose);
  AddSpacer(page, 24);
  // The page's key is the stem of both text keys: "app_intro_move" gives "app_intro_move_title"
  // and "app_intro_move_text".
  page.Add<screens::IntroScreenAnimator>().textsToAnimate = {AddLabel(page, key + "_title", kSkyTitle).Object(),
                                                             AddLabel(page, key + "_text", kSkyText).Object()};
}

}  // namespace

void BuildAppIntro(SceneObject& root) {
  auto& intro = root.Add<screens::AppIntroScreenController>();
  SceneObject& column = MakeSkyColumn(root, {.gap = 0});
  SceneObject& pages = AddUiChild(column, "Pages");
  Grow(pages);
  pages.Add<Mask>();
  intro.pagesView = pages.Add<Pager>();
  intro.screensTransform = pages;
  AddIntroPage(pages, ScreenType::All, "app_intro_move", "run", kMint, {});
  AddIntroPage(pages, ScreenType::All, "app_intro_camera", "camera", kCoral, {.leftArm = 90, .rightArm = 90});
  AddIntroPage(pages, ScreenType::Patient, "app_intro_stars", "trophy", Theme::kStar,
               {.leftArm = 125, .rightArm = 125, .lean = 5});
  AddIntroPage(pages, ScreenType::Therapist, "app_intro_tune", "tune", Theme::kStar, {.rightArm = 105, .lean = -6});

  SceneObject& footer = AddColumn(column, {.name = "Footer", .gap = 56, .padding = Insets{80, 80, 0, 80}});
  AddRow(footer, {.name = "Dots", .gap = 16, .align = Alignment::Center}).Add<PageDots>().pager = intro.pagesView;
  intro.nextBtn = AddButton(footer, "app_intro_start", {.kind = ButtonKind::Surface});
}

}  // namespace orvessa::content
