// A cast among 2,000 static colliders, through the scene and with bare Bullet. The first may cost twice the second.
#include <benchmark/benchmark.h>

#include "platform/core/random.h"
#include "platform/physics/internal/bullet.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"

namespace orvessa {
namespace {

using physics_internal::ToBullet;

constexpr int kColliders = 2000;
constexpr float kCastLength = 20;
constexpr float kRadius = 0.45f;
constexpr Vector3 kBlockSize{2, 3, 2};

// Fifty blocks to a row, 4 apart in x and z, so 2,000 make 40 rows: block 51 stands at {4, 0, 4}
// and the last at {196, 0, 156}.
Vector3 BlockPosition(int i) { return {4.0f * (i % 50), 0, 4.0f * (i / 50)}; }

/// From above the field, slanting down into it.
std::vector<Ray> Rays() {
  // The fixed seed gives the scene and bare Bullet the same rays, so their times and hit shares
  // can be compared.
  RandomSource random(1);
  std::vector<Ray> rays(1024);
  for (Ray& ray : rays) {
    ray = {{random.Range(0.0f, 200.0f), 3, random.Range(0.0f, 160.0f)},
           random.OnUnitSphere().WithY(-0.4f).Normalized()};
  }
  return rays;
}

template <class Cast>
void Measure(benchmark::State& state, Cast cast) {
  const std::vector<Ray> rays = Rays();
  size_t next = 0, hits = 0;
  // Any work that only the first query triggers is done here, outside the timed loop; this cast
  // counts in neither `hits` nor `next`.
  cast(rays[0]);
  for (auto _ : state) hits += cast(rays[next++ % rays.size()]);
  // `next` is wrapped only when it indexes, so after the loop it equals the number of timed casts.
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(next);
}

void BuildField() {
  for (int i = 0; i < kColliders; ++i)
    Scene::Create("Block").SetPosition(BlockPosition(i)).Add<BoxCollider>({.size = kBlockSize});
}

void PhysicsCast(benchmark::State& state) {
  BuildField();
  const float radius = state.range(0) ? kRadius : 0;
  Measure(state, [&](const Ray& ray) {
    return Physics::SphereCast(ray.origin, radius, ray.direction, kCastLength).has_value();
  });
  // The library may call a benchmark several times while it settles the iteration count, and each
  // call builds the field anew.
  Application::Shutdown();
}
BENCHMARK(PhysicsCast)->ArgName("sphere")->Arg(0)->Arg(1);

void BareBulletCast(benchmark::State& state) {
  // Bullet takes half extents: {2, 3, 2} becomes {1, 1.5, 1}. All objects share this one shape, so
  // it must outlive them.
  btBoxShape block(ToBullet(kBlockSize / 2));
  const btSphereShape sphere(kRadius);
  std::vector<btCollisionObject> objects(kColliders);
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  // Declared last so that it is destroyed first, while the objects, dispatcher and broadphase it
  // points to still exist.
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  for (int i = 0; i < kColliders; ++i) {
    objects[i].setCollisionShape(&block);
    objects[i].setWorldTransform(ToBullet(BlockPosition(i), {}));
    world.addCollisionObject(&objects[i]);
  }
  broadphase.optimize();
  Measure(state, [&](const Ray& ray) {
    const btTransform from = ToBullet(ray.origin, {}), to = ToBullet(ray.PointAt(kCastLength), {});
    if (state.range(0)) {
      btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
      world.convexSweepTest(&sphere, from, to, result);
      return result.hasHit();
    }
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    world.rayTest(from.getOrigin(), to.getOrigin(), result);
    return result.hasHit();
  });
}
BENCHMARK(BareBulletCast)->ArgName("sphere")->Arg(0)->Arg(1);

/// One physics step of a level: the field, and a character that is moved through it by its transform.
void PhysicsStep(benchmark::State& state) {
  BuildField();
  SceneObject& hero = Scene::Create("Hero");
  hero.Add<CapsuleCollider>();
  hero.Add<Rigidbody>({.useGravity = false, .freezeRotation = true});
  int step = 0;
  for (auto _ : state) {
    // x runs from 0 to 199.95 along the row at z = 40, then jumps back to 0 at step 4,000, so each
    // step sees a moved transform.
    hero.SetPosition({0.05f * (step++ % 4000), 2.5f, 40});
    FrameLoop::Step(Time::FixedStep());
  }
  Application::Shutdown();
}
BENCHMARK(PhysicsStep);

}  // namespace
}  // namespace orvessa
