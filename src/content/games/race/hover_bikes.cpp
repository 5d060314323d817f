/*
 * Assembles the race's bikes from code-made meshes and hands the scene nodes to the
 * HoverbikeController that drives them. BuildHoverBike does the shared work and must run first on
 * an object, as the two ways of seating a rider read the controller and its seat1 from it.
 * AddGhostRider puts a bare figure on that seat, while BotHoverBike returns a template that builds
 * bike, rider and bot together when it is run.
 */
#include "content/games/race/hover_bikes.h"

#include <fmt/format.h>

#include "level/physics/layer_mask_util.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "player/vehicles/hoverbike_controller.h"
#include "requirements/racing/racing_bots.h"
#include "world/scene/mini_map.h"
#include "world/scene/object_id.h"

namespace orvessa::content {
namespace {

constexpr Color kTrim = Color::Hex(0x1B2240);
constexpr Color kFlame = Color::Hex(0x6FE3FF);

// The paint is part of the mesh's name because it is baked into the mesh: under one name, bikes of
// two colours would share a look. kTrim is the same for each bike and stays out of it.
MeshPtr HullMesh(Color paint) {
  return SharedMesh(fmt::format("race/bike_hull/{}", paint.ToHex()), [paint] {
    MeshBuilder hull = shapes::RoundedBox({1.0f, 0.45f, 2.2f}, 0.2f).Paint(paint);
    hull.Add(shapes::RoundedBox({0.7f, 0.25f, 0.9f}, 0.1f).Move({0, 0.3f, -0.35f}).Paint(kTrim));
    hull.Add(shapes::Cone(0.35f, 0.7f, 10).Rotate({90, 0, 0}).Move({0, 0, 1.35f}).Paint(paint));
    hull.Add(shapes::Box({1.5f, 0.08f, 0.5f}).Move({0, 0.05f, -0.7f}).Paint(kTrim));
    hull.Add(shapes::Cylinder(0.04f, 0.8f, 6).Rotate({0, 0, 90}).Move({0, 0.55f, 0.55f}).Paint(kTrim));
    return hull.Build();
  });
}

MeshPtr FlameMesh() {
  return SharedMesh("race/bike_flame", [] {
    return shapes::Cone(0.16f, 0.6f, 8).Rotate({-90, 0, 0}).Move({0, 0, -0.3f}).Paint(kFlame).Glow(1).Build();
  });
}

MeshPtr HelmetMesh(Color paint) {
  return SharedMesh(fmt::format("race/bot_rider/{}", paint.ToHex()), [paint] {
    MeshBuilder rider = shapes::Capsule(0.28f, 0.9f, 10).Move({0, 0.45f, 0}).Paint(Color::Hex(0xE8ECF5));
    rider.Add(shapes::Sphere(0.27f, 12).Move({0, 1.05f, 0}).Paint(paint));
    rider.Add(shapes::RoundedBox({0.36f, 0.14f, 0.1f}, 0.04f).Move({0, 1.07f, 0.22f}).Paint(kTrim).Glow(0.3f));
    return rider.Build();
  });
}

}  // namespace

void BuildHoverBike(SceneObject& root, Color paint) {
  auto& bike = root.Add<player::HoverbikeController>();
  bike.movementSpeed = 15;
  bike.turnSpeed = 90;
  bike.accelerationSpeed = 1.2f;
  // Widened by their radius, these points span z -1.1 to 1.1, the length of the hull's main box.
  // They lie at a height of 1, above the collider's top at 0.7.
  bike.hoveringController.traceDownInfo = {.startPos = {0, 1, -0.8f}, .endPos = {0, 1, 0.8f}, .radius = 0.3f};
  bike.hoveringController.traceForwardInfo = {.startPos = {0, 0.6f, -0.6f}, .endPos = {0, 0.6f, 0.6f}, .radius = 0.45f};
  bike.hoveringController.overlapInfo = {.startPos = {0, 0.6f, -0.6f}, .endPos = {0, 0.6f, 0.6f}, .radius = 0.4f};
  bike.playerBehaviour.autoPilot.parameters = {
      .maxSpeed = 0.8f, .turnSpeed = 0.6f, .maxTurn = 1, .maxTraceDistance = 20};
  // On the riders' layer, which the bikes' own downward sweeps leave out: they would find their own hull.
  root.Add<BoxCollider>({.size = {1.1f, 0.7f, 2.3f}, .center = {0, 0.35f, 0}});
  root.SetLayer(level::LayerMaskUtil::GetLayer(level::GameplayLayers::PlayerCharacter));
  // Kinematic, so physics forces and gravity leave the bike alone and its motion comes from code.
  root.Add<Rigidbody>().SetKinematic(true);

  SceneObject& visuals = root.AddChild("Visuals");
  AddMeshChild(visuals, "Hull", HullMesh(paint), {0, 0.25f, 0});
  // At the hull's height and at the rear face of its 2.2 long box, 1.1 behind the middle.
  SceneObject& burners = visuals.AddChild("Burners", {0, 0.25f, -1.1f});
  for (const float side : {-0.3f, 0.3f}) AddMeshChild(burners, "Flame", FlameMesh(), {side, 0, 0});
  bike.visuals = visuals;
  bike.burners.root = burners;
  bike.seat1 = root.AddChild("Seat", {0, 0.45f, -0.35f});
  bike.driverLocalPosition = {};
}

void AddGhostRider(SceneObject& bike, Color paint) {
  AddMeshChild(*bike.Get<player::HoverbikeController>().seat1, "GhostRider", HelmetMesh(paint));
}

Template BotHoverBike(Color paint) {
  return [paint](SceneObject& root) {
    root.name = "BotBike";
    BuildHoverBike(root, paint);
    root.Add<world::ObjectId>();
    root.Add<world::MiniMapObject>().type = world::MiniMapObject::MiniMapObjectType::Bot;
    // Under the seat rather than the root, so the rider goes wherever the seat does.
    SceneObject& rider = root.Get<player::HoverbikeController>().seat1->AddChild("Rider");
    AddMeshChild(rider, "Body", HelmetMesh(paint));
    auto& bot = rider.Add<requirements::RacingBot>();
    bot.racer = root.Get<player::HoverbikeController>();
  };
}

}  // namespace orvessa::content
