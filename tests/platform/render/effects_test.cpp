/*
 * Runs particle systems and trails for set times and compares what is left with sums done by hand
 * from rates, lifetimes and distances. The fixture's system sits on one object, which the tests
 * move, switch off or let destroy itself. Frames are a sixtieth of a second unless told otherwise,
 * so counts that depend on timing are given a tolerance. The last test needs no frames: it checks
 * which material and blend shape changes a cloned renderer shares.
 */
#include "platform/render/effects/line_renderer.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "support/scene_test.h"

namespace orvessa {
namespace {

class EffectsTest : public test::SceneTest {
 protected:
  int Count() const { return static_cast<int>(particles.Particles().size()); }

  SceneObject& object = Scene::Create("Effect");
  ParticleSystem& particles = object.Add<ParticleSystem>();
};

TEST_F(EffectsTest, ParticlesFollowRateLifetimeAndLimit) {
  particles.rateOverTime = 30;
  particles.startLifetime = 2;
  RunFor(1);
  EXPECT_NEAR(Count(), 30, 1);
  RunFor(3);
  // Births and deaths balance at 30 a second times 2 seconds of life.
  EXPECT_NEAR(Count(), 60, 1);
  particles.maxParticles = 10;
  // Longer than a lifetime, so the particles from before the limit have died.
  RunFor(3);
  EXPECT_EQ(Count(), 10);
  particles.rateOverTime = 0;
  RunFor(2.1);
  EXPECT_EQ(Count(), 0);

  particles.rateOverDistance = 2;
  object.Translate({3, 0, 0});
  Step();
  // Two for each of the 3 metres, though the move took a single frame.
  EXPECT_EQ(Count(), 6);
  object.SetActive(false);
  EXPECT_FALSE(particles.IsAlive());
}

TEST_F(EffectsTest, BurstsFireOnceInEachCycle) {
  particles.rateOverTime = 0;
  particles.startLifetime = 100;
  particles.duration = 0.5f;
  particles.bursts = {{0, 1}, {0.25f, 10}};
  RunFor(2.1);
  // Cycles start at 0, 0.5, 1, 1.5 and 2 seconds, giving 5 single particles; the burst of 10 comes
  // a quarter second into a cycle, so 2.1 seconds hold only 4 of them.
  EXPECT_EQ(Count(), 5 + 40);
}

TEST_F(EffectsTest, AOneShotPlacedAfterItsCreationBurstsThereAndCleansUp) {
  particles.loop = false;
  particles.destroyWhenDone = true;
  particles.rateOverTime = 0;
  particles.rateOverDistance = 1;
  particles.bursts = {{0, 20}};
  particles.startSpeed = {2, 4};
  // The move comes after creation and must not count as distance travelled, or it would add 50
  // particles to the burst. The turn points the object's up axis, along which the cone opens, to
  // +z.
  object.SetPosition({50, 0, 0}).SetEulerAngles({90, 0, 0});
  const Ref<SceneObject> effect = object;
  RunFor(0.5);
  ASSERT_EQ(Count(), 20);
  for (const Particle& particle : particles.Particles()) {
    // The fastest fly 4 metres a second for half a second, so 2 metres.
    EXPECT_LT(Distance(particle.position, {50, 0, 0}), 2.1f);
    EXPECT_LE(Angle(particle.velocity, Vector3::Forward()), particles.coneAngle + 0.01f);
    EXPECT_NEAR(particle.velocity.Length(), 3, 1);
  }
  RunFor(0.6);
  // The system is gone with its object, so `particles` must not be used from here on.
  EXPECT_FALSE(effect);
}

TEST_F(EffectsTest, ATrailCoversTheLastMomentsOfTheWay) {
  auto& trail = object.Add<TrailRenderer>();
  trail.time = 0.5f;
  // Without width the bounds measure the path alone.
  trail.widthMultiplier = 0;
  for (int frame = 0; frame < 120; ++frame) {
    object.Translate({0.2f, 0, 0});
    Step();
  }
  // Half a second is 30 frames of 0.2 metres; the tolerance allows for one frame more or less.
  EXPECT_NEAR(trail.WorldBounds().Size().x, 6, 0.21f);
  RunFor(0.6);
  EXPECT_EQ(trail.WorldBounds().Size().x, 0);
}

TEST_F(EffectsTest, OwnMaterialsAndBlendShapesStayWithTheirRenderer) {
  const MaterialPtr shared = MakeMaterial();
  const auto rise = [](Vector3 p) { return p + Vector3::Up() * 2; };
  MeshRenderer& original =
      AddMeshChild(object, "Face", shapes::Box({2, 2, 2}).AddBlendShape("Up", rise).Build(), {}, shared);
  original.OwnMaterial()->SetFloat("_Opacity", 0.5f);
  MeshRenderer& clone = original.Object().Clone(nullptr).Get<MeshRenderer>();
  // Comes after the cloning, so it shows that the two no longer share a material, though the clone
  // took over the opacity set before.
  original.OwnMaterial()->SetColor("_BaseColor", Color::Red());
  original.SetBlendShapeWeight(0, 50);

  EXPECT_FALSE(shared->Has("_Opacity"));
  EXPECT_EQ(clone.SharedMaterial()->GetFloat("_Opacity"), 0.5f);
  EXPECT_EQ(clone.SharedMaterial()->color, Color::White());
  // Half the weight of a shape that rises by 2 lifts the bounds by 1.
  EXPECT_EQ(original.WorldBounds().center.y, 1);
  EXPECT_EQ(clone.WorldBounds().center.y, 0);
  EXPECT_THROW(original.SetBlendShapeWeight(1, 50), std::out_of_range);
  EXPECT_THROW(original.OwnMaterial(1), std::out_of_range);
  EXPECT_THROW(shared->SetColor("_Colour", {}), std::invalid_argument);
}

}  // namespace
}  // namespace orvessa
