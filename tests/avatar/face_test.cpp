/*
 * Checks how face rules turn a distance between two points into a blend shape weight, and how the
 * mouth and eye components register such rules with an animator they share. The rules are tested
 * as plain values, the components in a scene.
 */
#include "avatar/holistic/face_animators.h"
#include "support/scene_test.h"

namespace orvessa::avatar {
namespace {

using Rule = AvatarFaceBlendshapeAnimator::BlendShapeRule;

TEST(FaceRules, MapMaskedDistancesOntoWeights) {
  // The range maps linearly onto 0 to 100. For the eye, 0.575 gives (0.575 - 0.5) / 0.15, or 50;
  // for the mouth, 0.6 gives (0.6 - 0.2) / 0.8, also 50.
  const Rule eye{.vertexPair = {386, 374}, .minMaxDistance = {0.5f, 0.65f}, .deltaMask = {0, 1, 0}};
  const Rule mouth{.vertexPair = {13, 14}, .minMaxDistance = {0.2f, 1}, .deltaMask = {0, 1, 0}};
  // Inverting swaps the ends: 0.5 now gives 100 and 0.65 gives 0.
  Rule closing = eye;
  closing.invert = true;
  Rule positive{.mode = BlendShapeControlMode::Positive, .minMaxDistance = {0, 1}};
  const struct {
    const Rule& rule;
    Vector3 v;
    float weight;
  } cases[] = {{mouth, {0, -0.6f, 0}, 50},  {eye, {0, 0.5f, 0}, 0},          {eye, {0, -0.65f, 0}, 100},
               {eye, {0, 0.575f, 0}, 50},   {eye, {9, 0.4f, 9}, 0},          {closing, {0, 0.5f, 0}, 100},
               {closing, {0, 0.65f, 0}, 0}, {positive, {-0.2f, 0.3f, 0}, 30}};
  for (const auto& [rule, v, weight] : cases) EXPECT_NEAR(rule.TargetFor(v), weight, 1e-3f) << v.x << " " << v.y;
}

class FaceAnimators : public test::SceneTest {};

TEST_F(FaceAnimators, ADisabledShapeKeepsItsWeightAndComesBackWhenEnabled) {
  SceneObject& face = Scene::Create("Face");
  // Kept inactive until the eye's side is chosen, because the rule's name and vertex pair depend
  // on it.
  face.SetActive(false);
  auto& mouth = face.Add<AvatarMouthAnimator>();
  auto& eye = face.Add<AvatarEyeAnimator>();
  eye.eye = AvatarEyeAnimator::Eye::Right;
  face.SetActive(true);
  Step();
  auto& animator = face.Get<AvatarFaceBlendshapeAnimator>();
  ASSERT_EQ(animator.rules.size(), 2u);
  EXPECT_EQ(animator.rules[0].name, "AvatarMouthAnimator");
  EXPECT_EQ(animator.rules[1].name, "AvatarEyeAnimator - Right");
  EXPECT_EQ(animator.rules[1].vertexPair, (std::pair{159, 145}));
  mouth.SetEnabled(false);
  // A disabled rule stays in the list with its flag set, so the positions of the others do not
  // shift.
  EXPECT_TRUE(animator.rules[0].disable);
  EXPECT_FALSE(animator.rules[1].disable);
  mouth.SetEnabled(true);
  EXPECT_FALSE(animator.rules[0].disable);
}

}  // namespace
}  // namespace orvessa::avatar
