#include <fmt/format.h>

#include "content/games/hover_boots/hover_level.h"
#include "content/games/hover_boots/levels.h"
#include "content/guidelines/goal_pictures.h"
#include "content/missions/target_markers.h"
#include "content/props/pickups.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "requirements/collecting/collect_items.h"
#include "requirements/collecting/max_score.h"
#include "requirements/flow/control_metrics_gatherer.h"
#include "requirements/staging/scene_objects.h"
#include "world/scene/object_id.h"

// One tank shows at a time, on an island across the sea, and the way that the player takes to it is measured.
namespace orvessa::content {
namespace {

using namespace requirements;

constexpr float kIslandRadius = 5, kReefRadius = 3;
constexpr int kStarsPerLeg = 5;
constexpr Color kOxygenBlue = Color::Hex(0x1E9CF0);

/// The way from one tank to the next.
struct Leg {
  float turn = 0;  ///< Degrees to the right of the leg before.
  float length = 45;
  int reefSide = 0;  ///< With -1 or 1 a reef is in the way, and the stars pass it on the left or on the right.
};

/// A pillar of light that can be seen from anywhere.
void AddBeacon(SceneObject& tank) {
  const MeshPtr pillar = SharedMesh("lagoon/beacon", [] {
    return shapes::Frustum(1, 1.6f, 26, 12)
        .Ground()
        .PaintByHeight(Color::Hex(0xFFE890, 0.16f), Color::Hex(0xFFE890, 0))
        .Build();
  });
  SceneObject& beacon = AddMeshChild(tank, "Beacon", pillar, {0, 2.8f, 0}, materials::Beam()).Object();
  MarkTarget(beacon, kOxygenBlue, 2);
}

void AddStars(HoverLevel& level, SceneObject& parent, Vector3 from, Vector3 to, int reefSide) {
  const Vector3 right = Cross(Vector3::Up(), (to - from).Normalized());
  // The first stretch is left empty, for turning.
  const Vector3 first = MoveTowards(from, to, 14), last = MoveTowards(to, from, 9);
  if (reefSide != 0) level.lagoon.AddReef(Lerp(first, last, 0.5f) - right * reefSide, kReefRadius);
  for (int i = 0; i < kStarsPerLeg; ++i) {
    const float share = static_cast<float>(i) / (kStarsPerLeg - 1);
    const float swerve = reefSide * (1.5f + kReefRadius * std::sin(share * kPi));
    const Vector3 place = (Lerp(first, last, share) + right * swerve).WithY(Lagoon::kSeaLevel + 1.1f);
    Instantiate(Star(10, input::CollectableType::SpaceGlow, 0.9f), place, Quaternion::Identity(), &parent);
  }
  level.lagoon.KeepClear(from, to, reefSide != 0 ? 6 : 3.5f);
}

/// Shows a leg's stars and beacon, and waits for its tank.
void AddErrand(Script& play, SceneObject& leg, const std::string& tankId) {
  auto& wait = play.Then<CollectItemWithId>();
  wait.container = leg;
  wait.objectId = tankId;
  auto& reveal = play.With<ToggleObject>();
  reveal.target = leg;
  reveal.on = true;

  auto target = std::make_shared<games::BootsHoverConfig>();
  target->targetId = tankId;
  auto& measure = play.With<ControlMetricsGatherer>();
  measure.metricsGathererConfig = target;
  measure.updateConfig = true;
  measure.pauseOnEnd = false;
}

void BuildOxygenHunt(SceneObject& root, LagoonTime time, const std::vector<Leg>& legs) {
  HoverLevel level(root, {.type = HoverGameType::OxygenTank, .time = time});
  level.lagoon.AddIsland({}, 8);
  SceneObject& pickups = level.World().AddChild("Pickups");
  level.Intro().Then<AddMaxScoreFromCollectableContainer>().container = pickups;

  Vector3 from;
  float heading = 0;
  for (size_t i = 0; i < legs.size(); ++i) {
    const Vector3 to = from + Quaternion::Euler(0, heading += legs[i].turn, 0) * Vector3{0, 0, legs[i].length};
    const std::string tankId = fmt::format("OxygenTank{}", i + 1);
    level.lagoon.AddIsland(to, kIslandRadius);
    SceneObject& leg = pickups.AddChild("Leg");
    AddStars(level, leg, from, to, legs[i].reefSide);
    SceneObject& station = leg.AddChild("Station", to);
    station.Add<world::ObjectId>(tankId);
    Instantiate(OxygenTank(1), &station).SetLocalPosition({0, 1.4f, 0}).SetLocalScale(1.9f);
    AddBeacon(station);

    // Every leg is there while the score is counted.
    if (i > 0) level.Intro().Then<DisableGameObject>().gameObject = leg;
    AddErrand(level.Play(), leg, tankId);
    if (i > 0) level.Play().Saying(i + 1 < legs.size() ? "r:hover_next_tank" : "hover/last_tank");
    level.Play().Then<DisableGameObject>().gameObject = station.FindChild("Beacon");
    from = to;
  }
  level.Brief({.key = "tanks", .picture = goal_pictures::OxygenTanks(), .voiceOver = "hover/find_tanks"});
  level.Outro().Saying("hover/all_tanks");
  level.lagoon.Grow(static_cast<int>(legs.size()));
}

}  // namespace

void BuildBubbleBay(SceneObject& root) {
  BuildOxygenHunt(root, LagoonTime::Morning, {{10}, {35}, {-45, 50}, {-50}, {-55, 50}, {45}});
}

void BuildReefRun(SceneObject& root) {
  BuildOxygenHunt(root, LagoonTime::Night,
                  {{-15}, {70, 55, 1}, {85, 50}, {-60, 55, -1}, {115, 55, 1}, {-40, 50}, {105, 55, -1}, {-65, 55, 1}});
}

}  // namespace orvessa::content
