/*
 * Checks casts, overlaps and sweeps against colliders by their distances, points and normals. A
 * table of target shapes is crossed with a table of probes: targets have their top at their
 * parent's origin and probes state how far they reach down, so one set of expectations fits every
 * pair. Further tests build small scenes and query them straight after a change, with no
 * simulation step in between. A cast that meets nothing gives an empty result, and much of the
 * checking rests on that.
 */
#include "support/math_matchers.h"
#include "support/physics_fixtures.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Queries = SceneTest;

/// A square of 2 by 2 metres in the x-z plane.
CollisionMesh Square() { return {{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3}}; }
// The flat side lies at y = 0 and the tip points down to y = -1, so scaling it about its origin
// leaves its top at 0.
CollisionMesh Pyramid() {
  return {{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {0, -1, 0}},
          {0, 1, 2, 0, 2, 3, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}};
}

/// Each has its highest point at (0, 0, 0) of its parent.
const std::pair<const char*, Template> kTargets[] = {
    {"huge box", [](SceneObject& o) { o.Add<BoxCollider>({.size = {2000, 2, 2000}, .center = {0, -1, 0}}); }},
    {"turned, mirrored box",
     [](SceneObject& o) {
       // The turn stands the box's x axis upright, so its 6 metres become the height: a middle at
       // -3 plus half of 6 puts the top at 0.
       o.SetLocalPosition({0, -3, 0}).SetLocalEulerAngles({0, 0, 90}).SetLocalScale({-6, 2, 2}).Add<BoxCollider>();
     }},
    {"scaled sphere",
     [](SceneObject& o) { o.SetLocalScale({1, 1, 4}).SetLocalPosition({0, -2, 0}).Add<SphereCollider>(); }},
    {"upright capsule", [](SceneObject& o) { o.Add<CapsuleCollider>({.height = 3, .center = {0, -1.5f, 0}}); }},
    {"lying capsule",
     [](SceneObject& o) { o.Add<CapsuleCollider>({.center = {0, -0.5f, 0}, .axis = CapsuleCollider::Axis::Z}); }},
    {"stretched mesh",
     [](SceneObject& o) {
       // Along x the square reaches from 30 - 50 = -20 to 80, so the probes at 0 meet it away from
       // its middle, and the negative factor mirrors its triangles.
       o.SetLocalPosition({30, 0, 0}).SetLocalScale({-50, 1, 3}).Add<MeshCollider>({.mesh = Square()});
     }},
    {"hull", [](SceneObject& o) { o.SetLocalScale(2).Add<MeshCollider>({.mesh = Pyramid(), .convex = true}); }},
};

/// Each reaches `below` under its middle.
struct Probe {
  const char* name;
  float below;
  std::function<Physics::Hit(Vector3 from, Vector3 direction, float distance)> cast;
  // Empty for the ray, which has no volume, so it has to be tested before it is called.
  std::function<Physics::Colliders(Vector3 at)> overlap;
};
// The ends are the centres of the round caps, so the lowest point is 0.5 + 0.3 = 0.8 under the
// middle.
Capsule CapsuleAt(Vector3 at) { return {at - Vector3{0, 0.5f, 0}, at + Vector3{0, 0.5f, 0}, 0.3f}; }
// The sizes are half extents; the turn about x brings the 0.4 of the z axis upright.
OrientedBox BoxAt(Vector3 at) { return {at, {0.1f, 0.1f, 0.4f}, Quaternion::Euler(90, 0, 0)}; }
const Probe kProbes[] = {
    {"ray", 0, [](Vector3 p, Vector3 d, float max) { return Physics::Raycast(p, d, max); }},
    {"sphere", 0.45f, [](Vector3 p, Vector3 d, float max) { return Physics::SphereCast(p, 0.45f, d, max); },
     [](Vector3 p) { return Physics::OverlapSphere(p, 0.45f); }},
    {"capsule", 0.8f, [](Vector3 p, Vector3 d, float max) { return Physics::CapsuleCast(CapsuleAt(p), d, max); },
     [](Vector3 p) { return Physics::OverlapCapsule(CapsuleAt(p)); }},
    {"box", 0.4f, [](Vector3 p, Vector3 d, float max) { return Physics::BoxCast(BoxAt(p), d, max); },
     [](Vector3 p) { return Physics::OverlapBox(BoxAt(p)); }},
};

TEST_F(Queries, EveryProbeMeetsEveryShape) {
  // The direction is 3 long, so a distance of 5 comes out only if casts measure in metres and not
  // in multiples of the direction.
  const Vector3 top{40, 7, -20}, down{0, -3, 0};
  for (const auto& [name, build] : kTargets) {
    SceneObject& root = Scene::Create("Root").SetPosition(top);
    const Ref<Collider> target = Instantiate(build, &root).Find<Collider>();
    for (const Probe& probe : kProbes) {
      SCOPED_TRACE(fmt::format("{} on {}", probe.name, name));
      // Puts the probe's lowest point `gap` above the target's top; a negative gap sinks it in.
      const auto above = [&](float gap) { return top + Vector3{0, probe.below + gap, 0}; };

      const Physics::Hit hit = probe.cast(above(5), down, kInfinity);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->collider, target);
      EXPECT_NEAR(hit->distance, 5, 1e-4);
      EXPECT_NEAR(hit->point.y, top.y, 1e-4);
      EXPECT_THAT(hit->normal, Near(Vector3::Up(), 1e-3f));

      EXPECT_FALSE(probe.cast(above(5), down, 4.99f)) << "too short";
      EXPECT_FALSE(probe.cast(above(5), -down, kInfinity)) << "away";
      EXPECT_FALSE(probe.cast(above(5), {}, kInfinity)) << "no direction";
      // A cast passes over what it overlaps at its start, whereas a mere touch, tested below,
      // counts as a hit.
      EXPECT_FALSE(probe.cast(above(-0.05f), down, kInfinity)) << "overlapping at the start";
      if (!probe.overlap) continue;
      EXPECT_TRUE(probe.cast(above(0), down, 1)) << "touching at the start";
      EXPECT_FALSE(probe.cast(above(0.01f), Vector3::Right(), 5)) << "skimming";
      EXPECT_THAT(probe.overlap(above(-0.01f)), ElementsAre(target));
      EXPECT_THAT(probe.overlap(above(0.01f)), IsEmpty());
    }
    EXPECT_THAT(target->ClosestPoint(top + Vector3{0, 30, 0}), Near(top, 1e-3f)) << name;
    EXPECT_NEAR(target->WorldBounds().Max().y, top.y, 1e-3) << name;
    // The targets share one place, so this one has to be gone before the next is probed.
    root.DestroyNow();
  }
}

TEST_F(Queries, ACastFromInsideOneColliderHitsTheNearestOfTheOthers) {
  AddBlock({}, Vector3::One(), "Own");
  // The farthest block is added first, so order of creation can't pass for nearness. The ray from
  // z = 301 starts in the gap between block 100, which ends at 300.5, and block 101, which begins
  // at 302.5.
  for (int i = 200; i > 0; --i) AddBlock({0, 0, 3.0f * i}, Vector3::One(), std::to_string(i));
  EXPECT_EQ(Physics::SphereCast({}, 0.3f, Vector3::Forward())->collider->Object().name, "1");
  EXPECT_EQ(Physics::Raycast({0, 0, 301}, Vector3::Back())->collider->Object().name, "100");
}

TEST_F(Queries, SlopesAndEdgesGiveTheirOwnNormals) {
  AddBlock({}, {20, 0, 20}).Object().SetEulerAngles({0, 0, 30});
  // A slope of 30 degrees has the normal (-sin 30, cos 30, 0). The block has no thickness and must
  // be hit all the same.
  EXPECT_THAT(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::Down())->normal, Near(Vector3{-0.5f, 0.866f, 0}, 1e-3f));

  AddBlock({100, -1, 0}, {2, 2, 2});
  // The sphere comes down 0.3 beside the edge at x = 101. With a radius of 0.5 its centre stops
  // 0.4 above the edge, so the normal is (0.3, 0.4) / 0.5 = (0.6, 0.8).
  const Physics::Hit edge = Physics::SphereCast({101.3f, 5, 0}, 0.5f, Vector3::Down());
  EXPECT_THAT(edge->point, Near(Vector3{101, 0, 0}, 1e-3f));
  EXPECT_THAT(edge->normal, Near(Vector3{0.6f, 0.8f, 0}, 1e-3f));
}

TEST_F(Queries, FiltersChooseLayersAndTriggers) {
  BoxCollider& block = AddBlock({0, 0, 5}, Vector3::One());
  const struct {
    int layer;
    bool isTrigger, global;
    // Left empty, it leaves out kIgnoreCastsLayer and follows the global trigger setting; a mask
    // or a trigger choice given here overrides that default.
    QueryFilter filter;
    bool hits;
  } cases[] = {
      {0, false, false, {}, true},
      {kIgnoreCastsLayer, false, false, {}, false},
      {kIgnoreCastsLayer, false, false, LayerMask::All(), true},
      {8, false, false, LayerMask::Of({0, 9}), false},
      {0, true, false, {}, false},
      {0, true, false, Triggers::Hit, true},
      {0, true, true, {}, true},
      {0, true, true, Triggers::Ignore, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    block.Object().SetLayer(c.layer);
    block.SetTrigger(c.isTrigger);
    Physics::SetQueriesHitTriggers(c.global);
    EXPECT_EQ(Physics::Raycast({}, Vector3::Forward(), 10, c.filter).has_value(), c.hits);
    EXPECT_EQ(Physics::OverlapSphere({}, 10, c.filter).size(), c.hits ? 1u : 0u);
  }
}

TEST_F(Queries, EveryChangeShowsAtOnce) {
  SceneObject& parent = Scene::Create("Parent");
  BoxCollider& box = parent.AddChild("Box", {0, 0, 5}).Add<BoxCollider>();
  // The steps build on each other, so their order matters. With the parent at 100 and scaled by 2,
  // the box's middle is at 100 + 2 * 5 = 110 and its face at 109; a depth of 3 moves the face to
  // 110 - 3 = 107. A position that is not a number leaves the old one in force, and a box scaled
  // to nothing is still hit, as a point.
  const std::pair<std::function<void()>, float> steps[] = {
      {[] {}, 4.5f},
      {[&] { parent.SetPosition({0, 0, 0.1f}); }, 4.6f},
      {[&] { parent.SetPosition({0, 0, 100}); }, 104.5f},
      {[&] { parent.SetLocalScale(2); }, 109},
      {[&] { box.SetSize({1, 1, 3}); }, 107},
      {[&] { box.SetCenter({0, 0, 1}); }, 109},
      {[&] { box.Object().SetParent(nullptr, KeepPose::Local); }, 4.5f},
      {[&] { box.SetEnabled(false); }, -1},
      {[&] { box.Object().SetPosition({0, 0, 8}), box.SetEnabled(true); }, 7.5f},
      {[&] { box.Object().SetPosition({0, 0, std::nanf("")}); }, 7.5f},
      {[&] { box.Object().SetPosition({0, 0, 9}).SetLocalScale(0); }, 9},
      {[&] { box.Object().Clone(nullptr).SetPosition({0, 0, 3}); }, 3},
      {[] { Scene::Clear(); }, -1},
  };
  for (const auto& step : steps) {
    step.first();
    const Physics::Hit hit = Physics::Raycast({}, Vector3::Forward());
    // A miss counts as -1, which no real distance can be.
    EXPECT_NEAR(hit ? hit->distance : -1, step.second, 1e-3) << "step " << &step - steps;
  }
}

TEST_F(Queries, ABodySweepsAllItsCollidersButNotAgainstThem) {
  SceneObject& body = Scene::Create("Body");
  body.Add<Rigidbody>({.isKinematic = true});
  body.Add<SphereCollider>();
  body.AddChild("Nose", {0, 0, 2}).Add<SphereCollider>();
  body.AddChild("Sensor", {0, 0, 4}).Add<SphereCollider>({.isTrigger = true});
  AddBlock({0, 0, 10}, Vector3::One());
  // The nose's front is at 2.5 and the block's face at 9.5, which leaves 7. Had the sensor
  // counted, its front at 4.5 would have left only 5.
  EXPECT_NEAR(body.Get<Rigidbody>().SweepTest(Vector3::Forward())->distance, 7, 1e-4);
}

TEST_F(Queries, BrokenMeshesAreRefused) {
  // Three vertices allow indices up to 2; below, two indices don't make up a whole triangle.
  EXPECT_THROW(CollisionMesh({{}, {}, {}}, {0, 1, 3}), std::out_of_range);
  EXPECT_THROW(CollisionMesh({{}, {}, {}}, {0, 1}), std::invalid_argument);
  EXPECT_THROW(Scene::Create("Empty").Add<MeshCollider>({}), MissingReferenceError);
}

}  // namespace
}  // namespace orvessa::test
