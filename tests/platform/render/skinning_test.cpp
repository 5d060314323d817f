#include "platform/animation/humanoid.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa {
namespace {

using test::Near;

/// An arm of two bones along +x, its mesh a bar from 0 to 2 in the figure's space, bound at the elbow (x = 1).
class SkinningTest : public test::SceneTest {
 protected:
  SkinningTest() {
    figure.SetLocalPosition({5, 0, 0});
    // A strip of quads at y = -0.1 and 0.1, z = 0.1, every 0.5 m along x.
    MeshData bar;
    for (int step = 0; step <= 4; ++step) {
      for (float y : {-0.1f, 0.1f}) bar.vertices.push_back({.position = {step * 0.5f, y, 0.1f}});
    }
    for (std::uint32_t step = 0; step < 4; ++step) {
      const std::uint32_t a = step * 2;
      bar.indices.insert(bar.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    BlendShape thick{.name = "Thick"};
    for (const Vertex& vertex : bar.vertices) thick.offsets.push_back({0, vertex.position.y, 0});
    bar.blendShapes.push_back(thick);
    renderer.mesh = std::make_shared<Mesh>(std::move(bar));
    renderer.bones = {upper, lower};
    renderer.Bind(
        WeightsByNearestBone(renderer.mesh->Data(), {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}, 0}}, 0.3f));
  }

  /// The posed vertex that was bound nearest to this point.
  Vector3 PosedNear(Vector3 bound) const {
    const auto& rest = renderer.mesh->Data().vertices;
    std::size_t best = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (Distance(rest[i].position, bound) < Distance(rest[best].position, bound)) best = i;
    }
    return renderer.Posed().Data().vertices[best].position;
  }

  SceneObject& figure = Scene::Create("Figure");
  SceneObject& upper = figure.AddChild("Upper");
  SceneObject& lower = upper.AddChild("Lower", {1, 0, 0});
  SkinnedMeshRenderer& renderer = figure.AddChild("Skin").Add<SkinnedMeshRenderer>();
};

TEST_F(SkinningTest, VerticesFollowTheirBonesAndBlendAtTheJoint) {
  EXPECT_THAT(PosedNear({2, 0.1f, 0.1f}), Near(Vector3{2, 0.1f, 0.1f}));
  lower.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Forward()));
  Step();
  // The tip turns a quarter about the elbow; the shoulder end stays; the elbow itself goes halfway.
  EXPECT_THAT(PosedNear({2, 0.1f, 0.1f}), Near(Vector3{0.9f, 1, 0.1f}, 1e-3f));
  EXPECT_THAT(PosedNear({0, 0.1f, 0.1f}), Near(Vector3{0, 0.1f, 0.1f}));
  const Vector3 elbow = PosedNear({1, -0.1f, 0.1f});
  EXPECT_GT(elbow.x, 1.0f);
  EXPECT_LT(elbow.y, 0.0f);
  EXPECT_GT(elbow.y, -0.1f);
  // Moving the whole figure moves nothing in the renderer's own space.
  figure.SetLocalPosition({-3, 2, 0});
  Step();
  EXPECT_THAT(PosedNear({2, 0.1f, 0.1f}), Near(Vector3{0.9f, 1, 0.1f}, 1e-3f));
}

TEST_F(SkinningTest, BlendShapesMoveTheMeshBeforeTheBones) {
  renderer.SetBlendShapeWeight(0, 50);
  upper.SetLocalRotation(Quaternion::AngleAxis(180, Vector3::Up()));
  Step();
  EXPECT_EQ(renderer.BlendShapeWeight(0), 50);
  EXPECT_THAT(PosedNear({2, 0.1f, 0.1f}), Near(Vector3{-2, 0.15f, -0.1f}, 1e-3f));
  EXPECT_THROW(renderer.SetBlendShapeWeight(1, 10), std::out_of_range);
  EXPECT_THROW(renderer.Bind({}), std::invalid_argument);
}

TEST_F(SkinningTest, AMissingBoneLeavesItsVerticesWhereTheyWereBound) {
  lower.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Forward()));
  renderer.bones[1] = {};
  Step();
  EXPECT_THAT(PosedNear({2, 0.1f, 0.1f}), Near(Vector3{2, 0.1f, 0.1f}));
}

TEST_F(SkinningTest, AHumanoidNamesItsBonesByTheirObjects) {
  Humanoid& humanoid = figure.Add<Humanoid>();
  EXPECT_FALSE(humanoid.IsHuman());
  upper.name = "Hips";
  lower.name = "LeftUpperArm";
  humanoid.BindByName(figure);
  EXPECT_TRUE(humanoid.IsHuman());
  EXPECT_EQ(humanoid.BoneTransform(HumanoidBone::LeftUpperArm).Get(), &lower);
  EXPECT_FALSE(humanoid.BoneTransform(HumanoidBone::Jaw));
  EXPECT_FALSE(humanoid.BoneTransform(HumanoidBone::LastBone));
  EXPECT_FALSE(humanoid.BoneTransform(HumanoidBone(99)));
}

}  // namespace
}  // namespace orvessa
