/*
 * Checks small parts of the home one at a time: fading, billboards, an anchored bar that slides,
 * and the star row with its progress bar. Each test builds its own objects, lets frames pass where
 * a part works over time, and reads the result back from the objects that the part drives.
 */
#include "screens/home/home_parts.h"

#include "platform/render/mesh_renderer.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::screens {
namespace {

using test::Near;

using HomeParts = test::SceneTest;

TEST_F(HomeParts, FadesGoLinearlyToTheirTypesEndsAndKeepTheColour) {
  // Each case holds the type, the alpha after fading out and the alpha after fading in. Custom
  // ends at 0 and 0.75 where the others end at 0.25 and 1.
  const std::tuple<FadeOutType, float, float> cases[] = {
      {FadeOutType::DefaultMaterial, 0.25f, 1}, {FadeOutType::TextElement, 0.25f, 1}, {FadeOutType::Custom, 0, 0.75f}};
  for (const auto& [type, out, in] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    SceneObject& stage = Scene::Create("Stage");
    MeshRenderer& mesh = stage.Add<MeshRenderer>();
    mesh.SetMaterial(MakeMaterial({.color = Color::Red(), .outlineColor = Color::Blue()}));
    mesh.tint = Color::Green();
    TextRenderer& label = stage.AddChild("Label").Add<TextRenderer>({.text = "3"});
    label.tint = Color::Yellow();
    FadeComponent& fade = stage.Add<FadeComponent>();
    fade.fadeOutType = type;
    if (type == FadeOutType::TextElement) fade.text = label;
    const auto shown = [&] {
      if (type == FadeOutType::TextElement) return label.tint;
      if (type == FadeOutType::Custom) return mesh.OwnMaterial()->GetColor("_Outline_Color");
      return mesh.tint;
    };
    const Color colour = shown();
    fade.FadeOut();
    RunFor(0.25);
    // Fading starts at alpha 1, so the middle is (1 + 0.25) / 2 = 0.625, or 0.5 for Custom; the
    // tolerance of 0.05 leaves room for the length of a frame.
    EXPECT_NEAR(fade.Alpha(), (1 + out) / 2, 0.05f) << "halfway";
    RunFor(0.3);
    EXPECT_EQ(shown(), colour.WithAlpha(out));
    if (type == FadeOutType::Custom)
      EXPECT_EQ(mesh.OwnMaterial()->GetColor("_InnerColor"), Color::Red().WithAlpha(out));
    fade.FadeIn();
    RunFor(0.6);
    EXPECT_EQ(shown(), colour.WithAlpha(in));
    fade.FadeOutInstant();
    EXPECT_EQ(shown(), colour.WithAlpha(0.25f)) << "an instant fade takes the usual end";
    Scene::Clear();
  }
}

TEST_F(HomeParts, BillboardsLookTheCamerasWayWholeOrAboutOneOwnAxis) {
  Camera& camera = Scene::Create("Camera").Add<Camera>();
  camera.Object().SetEulerAngles({30, 40, 0});
  const Vector3 look = camera.Object().Forward();
  // Turning about one axis alone ignores the part of the look along that axis, so the expected
  // direction drops that component and is brought back to length 1.
  const std::pair<PivotAxis, Vector3> cases[] = {{PivotAxis::Free, look},
                                                 {PivotAxis::Y, Vector3{look.x, 0, look.z}.Normalized()},
                                                 {PivotAxis::X, Vector3{0, look.y, look.z}.Normalized()}};
  for (const auto& [axis, forward] : cases) {
    SCOPED_TRACE(static_cast<int>(axis));
    SceneObject& sign = Scene::Create("Sign");
    sign.Add<BillboardComponent>().pivotAxis = axis;
    Step();
    EXPECT_THAT(sign.Forward(), Near(forward, 1e-4f));
    if (axis == PivotAxis::Y) EXPECT_THAT(sign.Up(), Near(Vector3::Up()));
    if (axis == PivotAxis::X) EXPECT_THAT(sign.Right(), Near(Vector3::Right()));
    sign.DestroyNow();
  }
}

TEST_F(HomeParts, AnAnchorTweenerSlidesUpAndDownAndKeepsItsFirstX) {
  RectTransform& bar = Scene::Create("Bar").Add<RectTransform>();
  bar.SetAnchoredPosition({30, -111});
  AnchorTweenerComponent& tweener = bar.Object().Add<AnchorTweenerComponent>();
  // The first position is taken by the time this frame has run: x changes to 45 only afterwards,
  // yet the bar must return to 30.
  Step();
  bar.SetAnchoredPosition({45, -111});
  tweener.MoveY(90, 0.5f);
  RunFor(0.25);
  EXPECT_GT(bar.AnchoredPosition().y, -111);
  EXPECT_LT(bar.AnchoredPosition().y, 90);
  // The first move still has 0.25 s to go. The 0.3 s that follow outlast both moves, so a first
  // move left running would end with the bar at 90.
  tweener.MoveToInitialYPosition(0.2f);
  RunFor(0.3);
  EXPECT_THAT(bar.AnchoredPosition(), Near(Vector2{30, -111})) << "the later move wins, and x is the first one's";
  EXPECT_THAT(tweener.InitialAnchoredPosition(), Near(Vector2{30, -111}));
}

TEST_F(HomeParts, StarsShowTheirFormUpToTheMostAndTheBarCountsTowardTheNextLevel) {
  SceneObject& row = Scene::Create("Stars");
  StarsContainerComponent& stars = row.Add<StarsContainerComponent>();
  for (int i = 0; i < 6; ++i) {
    stars.emptyStars.push_back(row.AddChild("Empty"));
    stars.achievedStars.push_back(row.AddChild("Achieved"));
  }
  // Only five stars are in play, so the sixth pair must stay untouched; turning its achieved form
  // off here makes its empty form the one that shows.
  stars.achievedStars[5]->SetActive(false);
  stars.ShowAchievedStars(5, 2);
  std::string forms;
  for (int i = 0; i < 6; ++i)
    forms += stars.achievedStars[i]->IsActiveSelf() ? 'A' : stars.emptyStars[i]->IsActiveSelf() ? 'e' : '-';
  EXPECT_EQ(forms, "AAeeee") << "the sixth, beyond the most, keeps its empty form as it was";
  EXPECT_FALSE(stars.emptyStars[0]->IsActiveSelf());

  SceneObject& bar = Scene::Create("Bar");
  BarDisplayComponent& display = bar.Add<BarDisplayComponent>();
  display.label = bar.AddChild("Label").Add<Text>();
  display.barImage = bar.AddChild("Fill").Add<Image>();
  // The fill is the share reached, held at 1 for 12 of 10, and a threshold of 0 shows a full bar
  // instead of dividing by zero.
  const std::tuple<int, int, std::string, float> cases[] = {
      {3, 10, "3/10", 0.3f}, {12, 10, "12/10", 1}, {0, 0, "0/0", 1}};
  for (const auto& [forNext, threshold, text, fill] : cases) {
    display.SetValue(40, forNext, threshold);
    EXPECT_EQ(display.Value(), 40);
    EXPECT_EQ(display.label->GetText(), text);
    EXPECT_FLOAT_EQ(display.barImage->FillAmount(), fill);
  }
}

}  // namespace
}  // namespace orvessa::screens
