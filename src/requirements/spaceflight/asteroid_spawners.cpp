/*
 * Places asteroids, minerals and scenery at random offsets around a path, a moving target or a
 * centre, and enlarges items already in the scene. Most of it happens once, in OnStart. The
 * exception is SpawnRandomAsteroidsRequirement, which works on every update: a timer adds new
 * pairs at zero size to `objects`, and later updates grow whatever that list holds.
 */
#include "requirements/spaceflight/asteroid_spawners.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "world/scene/can_increase_on_requirement.h"

namespace orvessa::requirements {
namespace {

// Zero gives 0, not a side, so an offset multiplied by it vanishes.
float Sign(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }

SceneObject& SpawnAt(const Template& source, Vector3 position, SceneObject* parent) {
  return Instantiate(source, position, {}, parent);
}

}  // namespace

void SpawnConstantAsteroidsRequirement::OnStart() {
  const Vector3 start = startPosition->Position();
  const Vector3 path = destination->Position() - start;
  const float length = path.Length();
  const Vector3 dir = length < 0.00001f ? Vector3{} : path / length;
  // Keeps the division below from meeting a zero or negative amount.
  if (spawnAmount <= 0) return;
  // With a length of 1000, a buffer of 200 and 30 pairs, the spacing is 600 / 30 = 20. The pairs
  // stand at 200, 220 and so on up to 780, one spacing short of the far buffer.
  const float spacing = (length - 2 * buffer) / spawnAmount;
  const Vector3 right = startPosition->Right();
  for (int i = 0; static_cast<float>(i) < spawnAmount; ++i) {
    const Vector3 place = start + dir * (buffer + spacing * static_cast<float>(i));
    // `r1` sets how far the asteroid strays; of `r2` only the sign is used, to choose the
    // mineral's side.
    const float r1 = Random().Range(-1.0f, 1.0f), r2 = Random().Range(-1.0f, 1.0f);
    const float s = Random().Range(minScale, maxScale);
    SceneObject& asteroid = SpawnAt(asteroidPrefab, place + right * (r1 * spawnRadius), container.Get());
    asteroid.SetLocalScale(asteroid.LocalScale() * s);
    // The asteroid's random scale stretches the gap, so the mineral keeps clear of a large one: at
    // a distance of 20, a scale of 2 puts it 40 away and a scale of 0.5 puts it 10 away.
    SpawnAt(collectablePrefab, asteroid.Position() + right * (s * Sign(r2) * collectableDistance), container.Get());
  }
}

void SpawnRandomAsteroidsRequirement::OnUpdate() {
  elapsedTime += Time::Delta();
  if (elapsedTime >= spawnInterval) {
    // Resetting to zero drops any surplus time, so one long frame spawns a single pair rather than
    // several.
    elapsedTime = 0;
    SpawnMain();
  }
  ScaleAsteroids();
}

void SpawnRandomAsteroidsRequirement::SpawnMain() {
  const float r = Random().Range(-1.0f, 1.0f);
  const float s = Random().Range(minScale, maxScale);
  const float u = Random().InsideUnitCircle().x;
  const Vector3 place = target->Position() + target->Forward() * spawnDistance + target->Right() * (u * spawnRadius);
  SceneObject& asteroid = SpawnAt(asteroidPrefab, place, container.Get());
  // The full size has to be recorded before the next line shrinks the asteroid to nothing.
  objects.push_back({asteroid, asteroid.LocalScale() * s});
  asteroid.SetLocalScale({});
  SceneObject& collectable =
      SpawnAt(collectablePrefab, asteroid.Position() + target->Right() * (Sign(r) * spawnRadius * 2), container.Get());
  collectable.SetLocalScale({});
  // Minerals grow to a scale of 1, whatever scale their template had.
  objects.push_back({collectable, {1, 1, 1}});
}

void SpawnRandomAsteroidsRequirement::ScaleAsteroids() {
  // Each update closes this share of the remaining gap, so growth starts fast and slows down: at
  // 0.02 s a frame it is 2% a step, or about 64% after one second. The upper limit of 1 prevents
  // overshooting after a long frame.
  const float share = std::clamp(Time::Delta(), 0.0f, 1.0f);
  for (const ObjectData& object : objects) {
    if (!object.transform) continue;
    const Vector3 scale = object.transform->LocalScale();
    object.transform->SetLocalScale(scale + (object.targetScale - scale) * share);
  }
}

int GenerateRandomElementsInRange::AmountFor(app::PerformanceProfile profile) const {
  if (amount.empty()) throw std::invalid_argument("Random elements need an amount for at least one profile");
  std::vector<ObjectsByProfile> sorted = amount;
  // Strongest level first, so the first entry at or below the profile is the best fit. With
  // entries for levels 0 and 2, a profile of 1 gets the amount of level 0. Among equal levels that
  // fit, the one listed first wins.
  std::ranges::stable_sort(sorted, std::greater{}, &ObjectsByProfile::level);
  const auto fits = std::ranges::find_if(sorted, [profile](const auto& entry) { return entry.level <= profile; });
  return fits != sorted.end() ? fits->amount : sorted.back().amount;
}

void GenerateRandomElementsInRange::OnStart() {
  const int count = AmountFor(app::PerformanceProfileExtensions::GetProfile());
  if (prefabs.empty()) throw std::invalid_argument("Random elements need at least one template");
  // Tests only the element's centre against each collider's bounds, not its exact shape; empty
  // references are ignored.
  const auto excluded = [this](Vector3 point) {
    return std::ranges::any_of(exclude, [point](const Ref<Collider>& collider) {
      return collider && collider->WorldBounds().Contains(point);
    });
  };
  const Vector3 origin = originContainer->Position();
  for (int i = 0; i < count; ++i) {
    std::optional<Vector3> point;
    // The limit of 100 tries ends the search even if the excluded volumes cover the whole sphere.
    // Such an element is left out, so fewer than `count` may appear.
    for (int attempt = 0; attempt < 100 && !point; ++attempt) {
      const Vector3 candidate = origin + Random().InsideUnitSphere() * radius;
      if (!excluded(candidate)) point = candidate;
    }
    if (!point) continue;
    const ObjectInfo& info = Random().Pick(prefabs);
    SceneObject& object = Instantiate(info.prefab, originContainer.Get());
    const float x = Random().Range(info.scaleRange.x, info.scaleRange.y);
    const float y = info.uniformRange ? x : Random().Range(info.scaleRange.x, info.scaleRange.y);
    const float z = info.uniformRange ? x : Random().Range(info.scaleRange.x, info.scaleRange.y);
    object.SetLocalScale({x, y, z});
    object.SetPosition(*point);
    const Vector3 angles{Random().Range(info.minRotation.x, info.maxRotation.x),
                         Random().Range(info.minRotation.y, info.maxRotation.y),
                         Random().Range(info.minRotation.z, info.maxRotation.z)};
    // Turns the element further from the rotation its template gave it, rather than replacing that
    // rotation.
    object.SetRotation(object.Rotation() * Quaternion::Euler(angles));
  }
}

float IncreaseItemsSizeRequirement::GetScale(MineralSizeType type) {
  switch (type) {
    case MineralSizeType::None:
    case MineralSizeType::Default:
      return 2;
    case MineralSizeType::Medium:
      return 2.5f;
    case MineralSizeType::Large:
      return 3;
  }
  // Reached only by a number cast to the enum that matches none of its values.
  throw std::out_of_range("type");
}

void IncreaseItemsSizeRequirement::OnStart() {
  float factor = scale;
  if (useUserPrefConfiguration) {
    const int stored = catalog::ExperienceConfigurationController::GetMineralSize();
    // 0 to 3 are the values of MineralSizeType; checking before the cast keeps GetScale from
    // throwing.
    if (stored < 0 || stored > 3) {
      // A stored size that no setting offers would otherwise stop the mission from starting, in every frame.
      Log::Warn("Mineral size {} is none of the sizes; items grow by the default size", stored);
      factor = GetScale(MineralSizeType::Default);
    } else {
      factor = GetScale(static_cast<MineralSizeType>(stored));
    }
  }
  for (const auto& item : Scene::FindAll<world::CanIncreaseOnRequirement>()) {
    SceneObject& object = item->Object();
    object.SetLocalScale(object.LocalScale() * factor);
    // Raises the grown item in step with its size: by 0.4 at a factor of 2, by 0.6 at 3. The fixed
    // factor leaves the position alone.
    if (useUserPrefConfiguration) object.SetPosition(object.Position() + Vector3{0, factor * 0.2f, 0});
  }
}

}  // namespace orvessa::requirements
