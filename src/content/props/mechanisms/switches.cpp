/*
 * Builds switches and the machines they work. `FloorButton`, `PressurePlate` and `BatterySocket`
 * are the switches, and `Battery` is the item that the socket collects; `SpikeTrap`, `ForceField`
 * and `GhostPlatform` are the targets. No template here joins a switch to a target. Changes of
 * state mostly pass through feedback players: the gameplay component plays one, and its callback
 * sets an animator's bool, starts a sound or activates an object.
 */
#include "content/props/mechanisms/switches.h"

#include <fmt/format.h>

#include "content/audio/sound_effects.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "content/props/mechanisms/machine_look.h"
#include "level/audio/play_sound.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/feedbacks.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "world/objects/collectables/collectable_battery.h"
#include "world/objects/effects.h"
#include "world/objects/switches/activation_switches.h"
#include "world/objects/switches/switch_targets.h"
#include "world/objects/switches/switchable_blinking_island.h"

namespace orvessa::content {

using namespace machine;

namespace {

// Socket and battery both use this constant, because the socket has to ask for the very type that
// the battery is.
constexpr auto kBatteryKind = input::CollectableType::ActivationSwitchItem1;

/// Feedbacks that take a machine to its pose for on, and for off.
struct Poses {
  Ref<FeedbackPlayer> on, off;
};

// Takes the pose for off first, though `Poses` lists on first. An empty pose leaves the parts as
// they were built. Both players set the bool `On` of one animator, which holds a still clip for
// each state.
Poses AddPoses(SceneObject& root, FigurePose off, FigurePose on) {
  const Ref animator = root.Add<Animator>().SetController(AnimatorController::Switch(
      "On", AnimationClip::Still(std::move(off)), AnimationClip::Still(std::move(on)), 0.15f));
  const auto setting = [&](bool value) -> FeedbackPlayer& {
    // The callback runs long after this function has returned, so it copies the animator's handle
    // and the value. Captured by reference, both would dangle.
    return root.Add<FeedbackPlayer>().Add(CallbackFeedback([=] { animator->SetBool("On", value); }));
  };
  return {setting(true), setting(false)};
}

// The sound is looked up when it is played, not when the feedback is built, so the closure owns
// its key.
CallbackFeedback Sound(std::string key) {
  return CallbackFeedback([key = std::move(key)] { level::PlaySound(Sfx(key)); });
}

// Gives the three switches the same trigger, 2 m square and 1 m high, and the players for their
// two poses. It overwrites `onFeedback` and `offFeedback`, so add to them only afterwards.
void AddSwitchBody(SceneObject& root, world::ActivationSwitchBase& device, FigurePose off, FigurePose on) {
  root.Add<BoxCollider>({.size = {2, 1, 2}, .center = {0, 0.5f, 0}, .isTrigger = true});
  const Poses poses = AddPoses(root, std::move(off), std::move(on));
  device.onFeedback = poses.on;
  device.offFeedback = poses.off;
}

// Returns the builder and not a finished mesh, so that `BatterySocket` can add its claws. The top
// is at 0.14, the height at which the cap and the plate are placed.
MeshBuilder Pedestal() {
  return shapes::Frustum(1.25f, 1.1f, 0.14f, 16)
      .Ground()
      .Paint(kCasing)
      .Add(shapes::Box({0.24f, 0.04f, 0.16f}).Move({0, 0.14f, 0.97f}).RepeatAround(10).Paint(kCaution));
}

MeshPtr BatteryMesh() {
  return SharedMesh("props/battery", [] {
    const std::vector<Vector2> bolt{{0.06f, 0.22f},   {-0.13f, -0.04f}, {-0.01f, -0.04f},
                                    {-0.06f, -0.22f}, {0.13f, 0.04f},   {0.01f, 0.04f}};
    MeshBuilder cell = shapes::Cylinder(0.3f, 0.62f, 12).Paint(kSafe).Glow(0.4f);
    cell.Add(shapes::Cylinder(0.33f, 0.14f, 12).Move({0, -0.36f, 0}).Repeat(2, {0, 0.72f, 0}).Paint(kCasing));
    cell.Add(shapes::Cylinder(0.12f, 0.14f, 8).Move({0, 0.48f, 0}).Paint(kSteel));
    return cell.Add(shapes::Extrusion(bolt, 0.08f).Move({0, 0, -0.29f}).RepeatAround(2).Paint(kCasing)).Build();
  });
}

}  // namespace

Template FloorButton() {
  return [](SceneObject& root) {
    root.name = "FloorButton";
    AddMesh(root, SharedMesh("props/pedestal", [] { return Pedestal().Build(); }));
    const MeshPtr cap = SharedMesh(
        "props/button_cap", [] { return shapes::Dome(0.8f).Scale({1, 0.5f, 1}).Paint(kDanger).Glow(0.2f).Build(); });
    AddMeshChild(root, "Cap", cap, {0, 0.14f, 0}, materials::Glossy());
    auto& button = root.Add<world::ButtonActivationSwitch>();
    AddSwitchBody(root, button, FigurePose().Scale("Cap", {1, 0.15f, 1}), {});
    button.onPressFeedback = root.Add<FeedbackPlayer>().Add(Sound("game/switch"));
  };
}

Template PressurePlate(float seconds) {
  return [=](SceneObject& root) {
    root.name = "PressurePlate";
    // `FloorButton` uses the same key, so both have to build the same mesh under it.
    AddMesh(root, SharedMesh("props/pedestal", [] { return Pedestal().Build(); }));
    const MeshPtr plate = SharedMesh("props/plate", [] {
      // `sole` is const, so a copy of it is mirrored to make the pair of footprints.
      const MeshBuilder sole = shapes::Cylinder(0.15f, 0.04f, 10).Scale({1, 1, 2}).Move({0.24f, 0.14f, 0});
      return shapes::Cylinder(0.82f, 0.14f).Ground().Paint(kEnergy).Glow(0.3f).Add(MeshBuilder(sole).MirrorX()).Build();
    });
    AddMeshChild(root, "Plate", plate, {0, 0.14f, 0});
    auto& device = root.Add<world::PressureActivationSwitch>();
    device.onExpiration = seconds;
    // The plate is 0.14 thick and sits at 0.14. Pressed, its top goes from 0.28 to 0.16, which
    // leaves it just proud of the pedestal.
    AddSwitchBody(root, device, {}, FigurePose().Move("Plate", {0, -0.12f, 0}));
    // This has to follow `AddSwitchBody`, which sets `onFeedback`. The off player gets no sound.
    device.onFeedback->Add(Sound("game/switch"));
  };
}

Template BatterySocket() {
  return [](SceneObject& root) {
    root.name = "BatterySocket";
    AddMesh(root, SharedMesh("props/socket", [] {
              MeshBuilder claw = shapes::Tube({{0.7f, 0.1f, 0}, {0.78f, 0.6f, 0}, {0.5f, 1, 0}}, 0.1f).Paint(kSteel);
              claw.Add(shapes::Sphere(0.15f, 8).Move({0.5f, 1, 0}).Paint(kSafe).Glow(0.6f));
              return Pedestal()
                  .Add(claw.MirrorX())
                  .Add(shapes::Torus(0.42f, 0.08f).Move({0, 0.16f, 0}).Paint(kSafe))
                  .Build();
            }));
    // The battery reaches 0.43 below its centre, so at 0.58 it stands at 0.15, just on top of the
    // pedestal.
    AddMeshChild(root, "Cell", BatteryMesh(), {0, 0.58f, 0});
    auto& socket = root.Add<world::CollectorActivationSwitch>();
    socket.type = kBatteryKind;
    socket.shouldSwitchOn = false;
    // The empty braces in `Scale` are a zero vector, which hides the cell while the socket is off.
    // The empty pose for on shows it at full size.
    AddSwitchBody(root, socket, FigurePose().Scale("Cell", {}), {});
    socket.addItemFeedback = root.Add<FeedbackPlayer>().Add(SpawnFeedback(SparkleBurst(kSafe, "game/power_up"), 3));
  };
}

Template Battery() {
  return [](SceneObject& root) {
    root.name = "Battery";
    root.Add<SphereCollider>({.radius = 0.9f, .isTrigger = true});
    AddMeshChild(root, "Visuals", BatteryMesh(), {}, materials::Glossy()).Object().Add<IdleMotion>({.spin = 60});
    auto& battery = root.Add<world::CollectableBattery>();
    battery.type = kBatteryKind;
    battery.score = 0;
    battery.carryOffset = {0, 0.3f, 0};
    battery.collectEffect = SparkleBurst(kSafe, "game/pick_up");
  };
}

Template SpikeTrap(float width) {
  return [=](SceneObject& root) {
    root.name = "SpikeTrap";
    AddMesh(root, SharedMesh(fmt::format("props/spike_bed/{}", width), [=] {
              MeshBuilder edge = shapes::Box({width, 0.1f, 0.14f}).Move({0, 0.05f, 0.8f}).Paint(kCaution);
              return shapes::Box({width, 0.08f, 1.6f}).Ground().Paint(kCasing).Add(edge.RepeatAround(2)).Build();
            }));
    const MeshPtr spikes = SharedMesh(fmt::format("props/spikes/{}", width), [=] {
      // One spike for each full 0.6 m, and at least one. A width of 2 gives 3 in a row, at x =
      // -0.6, 0 and 0.6; the half turn adds the second row at the other side of z.
      const int count = std::max(1, TruncateToInt(width / 0.6f));
      return shapes::Crystal(0.17f, 0.9f)
          .PaintByHeight(kEnergy, kShell)
          .Move({-0.3f * (count - 1), 0, 0.35f})
          .Repeat(count, {0.6f, 0, 0})
          .RepeatAround(2)
          .Build();
    });
    SceneObject& visuals = AddMeshChild(root, "Spikes", spikes, {}, materials::Glossy()).Object();

    auto& trap = root.Add<world::AnimatedSwitchBindTrap>();
    trap.type = world::DamageDealerType::IceSpikes;
    // The same cost as `Arm` sets in hazards.cpp, which is local to that file, so a change there
    // has to be repeated here.
    trap.damage = 1.0f / 3;
    trap.scoreReduction = 10;
    // The pose moves `Spikes` and the punch below scales it, so the two do not contend for one
    // property.
    const Poses poses = AddPoses(root, FigurePose().Move("Spikes", {0, -0.78f, 0}), {});
    trap.switchOnFeedback = poses.on;
    trap.switchOffFeedback = poses.off;
    trap.hitFeedback = root.Add<FeedbackPlayer>().Add(PunchScaleFeedback(visuals, {0, 0.4f, 0})).Add(Sound("game/hit"));

    // The trigger stays in place when the spikes sink, so it is for the trap to decide whether a
    // touch hurts. The handler passes the contacts of this child on to the trap on the root.
    SceneObject& reach = root.AddChild("Reach", {0, 0.45f, 0});
    reach.Add<BoxCollider>({.size = {width, 0.9f, 1}, .isTrigger = true});
    reach.Add<world::TriggerHandler>().AddDelegate(trap);
  };
}

Template ForceField(float width) {
  return [=](SceneObject& root) {
    root.name = "ForceField";
    AddMesh(root, SharedMesh(fmt::format("props/field_posts/{}", width), [=] {
              MeshBuilder post = shapes::Frustum(0.4f, 0.22f, 3.1f, 8).Ground().Flat().PaintByHeight(kCasing, kSteel);
              post.Add(shapes::Sphere(0.32f, 10).Move({0, 3.3f, 0}).Paint(kDanger).Glow(0.6f));
              return post.Move({width / 2, 0, 0}).MirrorX().Build();
            }));
    const MeshPtr beams = SharedMesh(fmt::format("props/field/{}", width), [=] {
      // The five bars lie at -1.2 to 1.2 in steps of 0.6, and 0.02 in front of the pane so that
      // they do not flicker against it.
      MeshBuilder bars = shapes::Quad({width, 0.1f}).Move({0, -1.2f, -0.02f}).Repeat(5, {0, 0.6f, 0}).Paint(kDanger);
      return shapes::Quad({width, 3}).Paint(kDanger.WithAlpha(0.25f)).Add(bars).Build();
    });
    // Mesh and solid collider share this child, so deactivating it opens the way and hides the
    // field in one step. The target and its players are on the root, and so stay active to switch
    // it on again.
    SceneObject& field = AddMeshChild(root, "Field", beams, {0, 1.5f, 0}, materials::Translucent()).Object();
    field.Add<BoxCollider>({.size = {width, 3, 0.4f}});

    auto& target = root.Add<world::PlayFeedbackOnActivationSwitch>();
    target.startOn = true;
    target.onSwitchOnFeedback = root.Add<FeedbackPlayer>().Add(ActivateFeedback(field));
    target.onSwitchOffFeedback = root.Add<FeedbackPlayer>().Add(ActivateFeedback(field, false));
  };
}

Template GhostPlatform(float size) {
  return [=](SceneObject& root) {
    root.name = "GhostPlatform";
    const MeshPtr corners = SharedMesh(fmt::format("props/ghost_corners/{}", size), [=] {
      return shapes::Icosphere(0.16f, 0).Move({size / 2, 0, size / 2}).RepeatAround(4).Paint(kShell).Glow().Build();
    });
    // The corner markers are drawn by the root and not by `Surface`, so they are apart from the
    // renderer that the island is given.
    AddMesh(root, corners);
    const MeshPtr slab = SharedMesh(fmt::format("props/ghost/{}", size), [=] {
      return shapes::RoundedBox({size, 0.4f, size}, 0.15f, 1).Paint(Color::Hex(0xC77DFF)).Glow(0.4f).Build();
    });
    MeshRenderer& surface = AddMeshChild(root, "Surface", slab, {0, -0.2f, 0}, materials::Glass());
    surface.Object().Add<BoxCollider>({.size = {size, 0.4f, size}});
    // This trigger lies over the slab, from its top at 0 up to 1, and is on the root beside the
    // island component.
    root.Add<BoxCollider>({.size = {size, 1, size}, .center = {0, 0.5f, 0}, .isTrigger = true});
    auto& island = root.Add<world::SwitchableBlinkingIsland>();
    island.surfaceRenderer = surface;
    island.playerEnteredFeedback = root.Add<FeedbackPlayer>().Add(Sound("game/correct"));
  };
}

}  // namespace orvessa::content
