#pragma once

#include <vector>

#include "platform/render/lighting/sky.h"
#include "platform/scene/scene_object.h"
#include "world/builders/hover_course/hovering_course_creator.h"

namespace orvessa::content {

enum class LagoonTime { Morning, Twilight, Night };

Sky LagoonSky(LagoonTime time);

/// The world of the hover boots: garden islands, with their lawns at y = 0, in a glowing sea. The boots carry the
/// player over the sea too, and every island has a beach, so that no fall leaves anyone stranded.
class Lagoon {
 public:
  static constexpr float kSeaLevel = -0.9f;

  /// The sea and what drifts over it.
  Lagoon(SceneObject& world, SceneObject& player, LagoonTime time);

  /// `radius` is that of the level lawn.
  SceneObject& AddIsland(Vector3 center, float radius);
  /// A rock in the sea that the player must go round.
  void AddReef(Vector3 center, float radius);

  /// Nothing tall will grow within `radius` of the line.
  void KeepClear(Vector3 from, Vector3 to, float radius);
  /// Not even low blossoms will grow here.
  void Pave(Vector3 center, float radius);
  void Pave(const world::HoveringCourseCreator& course);

  /// Last of all: plants the islands and the sea around what is there, and leads back a player who strays too far.
  void Grow(int seed);

 private:
  struct Spot {
    Vector3 center;
    float radius = 0;
  };

  static bool AnyReaches(const std::vector<Spot>& spots, Vector3 place, float margin);
  bool IsNearClearing(Vector3 place, float margin) const { return AnyReaches(clearings_, place, margin); }
  /// Around all islands and clearings.
  Spot Extent() const;
  void PlantIsland(const Spot& island, int seed);
  void PlantSea(const Spot& extent, int seed);

  SceneObject& root_;
  std::vector<Spot> islands_, clearings_, pavings_;
};

}  // namespace orvessa::content
