/*
 * Builds the things that carry or launch the player, each as a closure that fills an object when
 * it is run. They share a pattern: a solid collider where the player is to stand, a trigger where
 * the player is to be noticed, and a gameplay component that reacts. The balloon has no solid
 * part, as it is held and not stood on. Meshes that depend on a parameter carry its value in their
 * key, so that two sizes do not get the same mesh.
 */
#include "content/props/mechanisms/lifts.h"

#include <fmt/format.h>

#include "content/audio/sound_effects.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "content/props/mechanisms/machine_look.h"
#include "platform/animation/animator/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "world/objects/landing/automatic_landing_target.h"
#include "world/objects/landing/grabbable_target.h"
#include "world/objects/obstacles/jumpable.h"
#include "world/objects/triggers/player_triggers.h"
#include "world/objects/triggers/volume_overlap_monitor.h"

namespace orvessa::content {

using namespace machine;

namespace {

// The origin is the centre of the ring to be grabbed, not the foot of the balloon, so `Balloon`
// can place mesh and trigger at the same point.
MeshPtr BalloonMesh() {
  const auto stripes = [](Vector3 centre, Vector3) {
    // Adding pi brings the angle into 0 to 2 pi, and each 30 degrees is one stripe, to match the
    // 12 sides of the lathe. For x = z = 0.5 the sum is 1.25 pi, which gives 7.5, so stripe 7:
    // odd, and `kShell`.
    return TruncateToInt((std::atan2(centre.x, centre.z) + kPi) / (kPi / 6)) % 2 ? kShell : kDanger;
  };
  MeshBuilder balloon =
      shapes::Lathe({{0, 0}, {0.2f, 0.05f}, {0.85f, 0.8f}, {1.05f, 1.4f}, {0.9f, 1.95f}, {0.5f, 2.3f}, {0, 2.4f}}, 12)
          .PaintFaces(stripes)
          .Move({0, 1.1f, 0});
  balloon.Add(shapes::Cylinder(0.025f, 1, 5).Move({0, 0.65f, 0}).Paint(kShell));
  return balloon.Add(shapes::Torus(0.2f, 0.05f, 12, 6).Rotate({90, 0, 0}).Paint(kCaution).Glow(0.4f)).Build();
}

}  // namespace

Template BoostPad(float multiplier, float seconds) {
  return [=](SceneObject& root) {
    root.name = "BoostPad";
    AddMesh(root, SharedMesh("props/boost_pad", [] {
              const std::vector<Vector2> chevron{{-1, 0}, {0, 0.6f}, {1, 0}, {1, 0.45f}, {0, 1.05f}, {-1, 0.45f}};
              MeshBuilder arrows = shapes::Extrusion(chevron, 0.04f).Rotate({90, 0, 0}).Move({0, 0.08f, -1.6f});
              arrows.Repeat(3, {0, 0, 1.05f}).Paint(kSafe).Glow(0.7f);
              return shapes::RoundedBox({2.8f, 0.16f, 4}, 0.07f, 1).Paint(kCasing).Add(arrows).Build();
            }));
    // The trigger is 3 m long on a pad of 4 m, so the outer half metre at each end does not count
    // as a crossing.
    root.Add<BoxCollider>({.size = {2.8f, 1, 3}, .center = {0, 0.5f, 0}, .isTrigger = true});
    auto& boost = root.Add<world::BoostOnTrigger>();
    boost.boostSpeedMultiplier = multiplier;
    boost.boostTime = seconds;
    root.Add<world::PlayAudioOnTrigger>().playOnJump = Sfx("game/whoosh");
  };
}

Template Trampoline(float radius) {
  return [=](SceneObject& root) {
    constexpr float kHeight = 0.6f;
    root.name = "Trampoline";
    const MeshPtr mesh = SharedMesh(fmt::format("props/trampoline/{}", radius), [=] {
      MeshBuilder bed =
          shapes::Torus(radius, 0.18f).Paint(kCaution).Add(shapes::Disc(radius).Paint(Color::Hex(0x6B6DFF)));
      // The last move raises ring, disc and star together to the top. The legs are added after it,
      // since they stand on the ground.
      bed.Add(shapes::Star(radius * 0.5f, 0.04f).Rotate({90, 0, 0}).Move({0, 0.01f, 0})).Move({0, kHeight, 0});
      return bed.Add(shapes::Cylinder(0.09f, kHeight, 6).Ground().Move({0, 0, radius}).RepeatAround(6).Paint(kCasing))
          .Build();
    });
    AddMeshChild(root, "Bed", mesh)
        .Object()
        .Add<BoxCollider>({.size = {radius * 1.6f, kHeight, radius * 1.6f}, .center = {0, kHeight / 2, 0}});
    // This is a sibling of `Bed`, so the squash below leaves the trigger in place. It begins where
    // the solid box ends, at 0.6.
    SceneObject& top = root.AddChild("Top", {0, kHeight, 0});
    top.Add<BoxCollider>({.size = {radius * 1.6f, 0.6f, radius * 1.6f}, .center = {0, 0.3f, 0}, .isTrigger = true});

    // `Bounce` flattens the bed to 0.4, stretches it to 1.3 and is back at its built shape after
    // 0.5 s, then falls through to `Rest`. Nothing here leads into `Bounce`; the animator is
    // handed to the trampoline. The poses find the bed by its child name.
    AnimatorController states;
    states.AddState("Rest");
    states
        .AddState("Bounce", AnimationClip::Once(0.5f)
                                .Key(0.12f, FigurePose().Scale("Bed", {1.12f, 0.4f, 1.12f}))
                                .Key(0.3f, FigurePose().Scale("Bed", {0.95f, 1.3f, 0.95f}))
                                .Key(0.5f, {}))
        .Then("Rest");
    auto& trampoline = root.Add<world::TrampolineBehaviour>();
    trampoline.jumpObject = top.Add<world::JumpableObject>();
    trampoline.animator = root.Add<Animator>().SetController(std::move(states));
    trampoline.handler = {.hitFromAboveEffect = SparkleBurst(kCaution, "game/jump"), .jumpPower = 9};
  };
}

Template Balloon(float rise) {
  return [=](SceneObject& root) {
    constexpr Vector3 kHandle{0, 1.7f, 0};
    root.name = "Balloon";
    AddMeshChild(root, "Visuals", SharedMesh("props/balloon", BalloonMesh), kHandle, materials::Glossy())
        .Object()
        .Add<IdleMotion>({.spin = 0, .sway = 4, .bob = 0, .period = 3});
    root.Add<SphereCollider>({.radius = 0.6f, .center = kHandle, .isTrigger = true});
    auto& handle = root.Add<world::GrabbableTarget>();
    handle.onGrabEffect = SparkleBurst(kCaution, "game/grab");
    auto& lift = root.Add<world::FloatingWhenGrabbed>();
    lift.grabbableTarget = handle;
    // The probe has radius 1 and runs from 4 to 4.2, so it covers heights 3 to 5.2. The crown of
    // the balloon is at 1.7 + 1.1 + 2.4 = 5.2: change them together.
    lift.traceHandler = {.localStart = {0, 4, 0}, .localEnd = {0, 4.2f, 0}, .radius = 1};
    lift.maxFloatHeight = rise;
    lift.floatingUpSpeed = 2.5f;
  };
}

Template Raft(float size) {
  return [=](SceneObject& root) {
    root.name = "Raft";
    const MeshPtr logs = SharedMesh(fmt::format("props/raft/{}", size), [=] {
      constexpr int kLogs = 6;
      const float width = size / kLogs;
      // The logs lie along x with their tops at height 0. At size 4 each is 0.667 wide, the first
      // is centred at z = -1.667 and the sixth at 1.667, so their outer edges fall exactly on -2
      // and 2.
      MeshBuilder raft =
          shapes::Cylinder(width / 2, size, 8).Rotate({0, 0, 90}).Move({0, -width / 2, (width - size) / 2});
      raft.Repeat(kLogs, {0, 0, width}).Paint(Color::Hex(0xD8985C)).Speckle(0.06f);
      return raft.Add(shapes::Box({0.16f, 0.08f, size}).Move({size * 0.36f, 0, 0}).MirrorX().Paint(kShell)).Build();
    });
    AddMeshChild(root, "Deck", logs).Object().Add<BoxCollider>({.size = {size, 0.5f, size}, .center = {0, -0.25f, 0}});
    root.Add<BoxCollider>({.size = {size, 1, size}, .center = {0, 0.5f, 0}, .isTrigger = true});
    root.Add<world::FloatingPlatform>().sinkDistance = 0.25f;
    root.Add<world::MovingPlatformAreaTrigger>();
  };
}

// The trigger always reaches from `-reach` up to 8. At a reach of 5 it is 13 high and centred at
// 1.5, so it spans -5 to 8.
Template TractorBeam(float reach) {
  return [=](SceneObject& root) {
    root.name = "TractorBeam";
    const MeshPtr saucer = SharedMesh("props/beam_pad", [] {
      MeshBuilder pad = shapes::Lathe({{0, -0.9f}, {0.8f, -0.8f}, {2.4f, -0.25f}, {2.2f, 0}, {0, 0}});
      pad.PaintByHeight(kCasing, kShell).Add(shapes::Disc(1.5f, 1.25f).Move({0, 0.02f, 0}).Paint(kEnergy).Glow());
      return pad.Add(shapes::Sphere(0.16f, 8).Move({0, -0.28f, 2.35f}).RepeatAround(10).Paint(kCaution).Glow()).Build();
    });
    AddMeshChild(root, "Pad", saucer, {}, materials::Glossy())
        .Object()
        .Add<BoxCollider>({.size = {3.6f, 0.4f, 3.6f}, .center = {0, -0.2f, 0}});
    const MeshPtr light = SharedMesh(fmt::format("props/beam/{}", reach), [=] {
      // The cone opens downwards at 45 degrees from the point (0.8, -0.8) of the pad's own
      // outline, so it joins the pad without a gap. `reach` has to be above 0.8 for it to open at
      // all.
      return shapes::Lathe({{reach, -reach}, {0.8f, -0.8f}}, 24)
          .PaintByHeight(kEnergy.WithAlpha(0.08f), kEnergy.WithAlpha(0.6f))
          .Build();
    });
    AddMeshChild(root, "Light", light, {}, materials::Translucent());
    // Tall enough for the whole arc of the pull, which ends if it leaves the volume.
    root.Add<BoxCollider>(
        {.size = {2 * reach, reach + 8, 2 * reach}, .center = {0, 4 - reach / 2, 0}, .isTrigger = true});
    root.Add<world::AutomaticLandingTarget>().pullTime = 2.5f;
  };
}

}  // namespace orvessa::content
