/*
 * Defines the flowers that are carried and the pads that they are delivered to. The meshes are put
 * together from petals and simple solids and shared under names that hold the parameters they
 * depend on. The Flower and DeliveryPad templates create the looks of all four kinds at once and
 * list them on the component, then call Setup with the kind to begin with. The pad's drawn beds
 * and its unpack positions both come from Slot, so they stay together.
 */
#include "content/props/delivery.h"

#include <fmt/format.h>

#include "content/audio/sound_effects.h"
#include "content/hud/art/game_sprites.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/objects/collectables/collectable_flower.h"

namespace orvessa::content {

namespace {

using input::CollectableType;

constexpr Color kLeaf = Color::Hex(0x38B868), kCream = Color::Hex(0xFFF4E0);
// Used for the drawn beds, the unpack positions and the angle between them.
constexpr int kPadSlots = 6;

/// Copies of a petal that points up, round the z axis.
MeshBuilder Rosette(MeshBuilder petal, int count) {
  // RepeatAround turns about the vertical, so the petal is laid down along z, repeated, and the
  // finished ring is stood up again.
  return petal.Rotate({90, 0, 0}).RepeatAround(count).Rotate({-90, 0, 0});
}

MeshBuilder Petal(Vector3 size, float distance) { return shapes::Sphere(0.5f, 8).Scale(size).Move({0, distance, 0}); }

MeshBuilder Bloom(CollectableType type) {
  const Color color = FlowerColor(type);
  const auto heart = [](float radius, Color shade) {
    return shapes::Sphere(radius, 10).Scale({1, 1, 0.85f}).Paint(shade);
  };
  switch (type) {
    case CollectableType::Flower2:
      // The heart's radius of 0.22 reaches past the petals' inner ends at 0.15 and hides them.
      return Rosette(Petal({0.19f, 0.38f, 0.1f}, 0.34f), 10).Paint(color).Add(heart(0.22f, Color::Hex(0x9A5A2A)));
    case CollectableType::Flower3:
      return shapes::Star(0.6f, 0.24f, 5, 0.45f).Paint(color).Add(heart(0.16f, kCream));
    case CollectableType::Flower4:
      return Rosette(Petal({0.44f, 0.46f, 0.16f}, 0.3f), 4)
          .Rotate({0, 0, 45})
          .Paint(color)
          .Add(heart(0.15f, Color::Hex(0xFFD840)));
    // Flower1, and whatever type has no case above. The cup stays upright, so its petals are
    // repeated about the vertical directly, without Rosette.
    default:
      MeshBuilder cup = shapes::Lathe({{0, -0.22f}, {0.2f, 0}, {0.24f, 0.28f}, {0, 0.74f}}, 6)
                            .Scale({1, 1, 0.7f})
                            .Rotate({12, 0, 0})
                            .Move({0, -0.24f, 0.13f});
      return cup.RepeatAround(5).PaintByHeight(color * 0.85f, Lerp(color, Color::White(), 0.2f));
  }
}

MeshPtr PottedFlower(CollectableType type) {
  // The type is the one thing that changes the shape or the colours, so it is the whole key.
  return SharedMesh(fmt::format("props/flower/{}", static_cast<int>(type)), [type] {
    MeshBuilder plant = shapes::Frustum(0.24f, 0.34f, 0.4f, 8).Ground().Flat().Paint(kCream);
    plant.Add(shapes::Cylinder(0.38f, 0.12f, 8).Move({0, 0.42f, 0}).Flat().Paint(FlowerColor(type)));
    plant.Add(shapes::Cylinder(0.045f, 0.9f, 5).Move({0, 0.9f, 0}).Paint(kLeaf));
    // One leaf is tilted outwards and set on the stem, then mirrored for the other side.
    plant.Add(Petal({0.2f, 0.55f, 0.07f}, 0.26f).Rotate({0, 0, 52}).Move({0, 0.58f, 0}).MirrorX().Paint(kLeaf));
    return plant.Add(Bloom(type).Glow(0.25f).Move({0, 1.55f, 0})).Build();
  });
}

Vector3 Slot(int index, float radius) {
  // The half step puts the slots at 30, 90, 150 degrees and so on. With a radius of 3 they lie
  // 1.86 from the middle, at the height of the pad's surface.
  return Quaternion::Euler(0, 360 * (index + 0.5f) / kPadSlots, 0) * Vector3{0, 0.08f, radius * 0.62f};
}

MeshPtr PadMesh(CollectableType type, float radius) {
  return SharedMesh(fmt::format("props/pad/{}/{}", static_cast<int>(type), radius), [=] {
    const Color color = FlowerColor(type);
    MeshBuilder pad =
        shapes::Frustum(radius + 0.3f, radius, 0.08f, 24).Ground().Flat().Paint(Lerp(color, Color::White(), 0.65f));
    pad.Add(shapes::Torus(radius, 0.13f, 24, 5).Move({0, 0.08f, 0}).Paint(color).Glow(0.5f));
    // The soil is drawn 0.02 above the surface, as two faces at the same height would flicker.
    for (int i = 0; i < kPadSlots; ++i)
      pad.Add(shapes::Disc(0.46f, 0, 12).Move(Slot(i, radius).WithY(0.1f)).Paint(Color::Hex(0x8A6248)));
    pad.Add(shapes::Disc(radius * 0.3f, radius * 0.2f, 16).Move({0, 0.1f, 0}).Paint(color).Glow(0.4f));
    const MeshBuilder wall =
        shapes::Lathe({{radius, 0.1f}, {radius, 1.6f}}, 24).PaintByHeight(color.WithAlpha(0.5f), color.WithAlpha(0));
    // The fading wall of light needs a translucent material, so it is a second sub-mesh;
    // DeliveryPad fills that slot, number 1.
    return pad.AddSubMesh(wall).Build();
  });
}

}  // namespace

Color FlowerColor(CollectableType type) { return CollectableColor(type); }

MeshPtr FlowerEmblem(CollectableType type) {
  return SharedMesh(fmt::format("props/emblem/{}", static_cast<int>(type)),
                    [type] { return Bloom(type).Glow(0.3f).Build(); });
}

Template Flower(CollectableType type, int score, float reach) {
  // Captures by value, as the template runs later and perhaps many times.
  return [=](SceneObject& root) {
    root.name = "Flower";
    root.Add<SphereCollider>({.radius = reach, .center = Vector3::Up(), .isTrigger = true});
    auto& flower = root.Add<world::CollectableFlower>();
    SceneObject& plant = root.AddChild("Plant");
    // The motion is on the plant, so whichever kind is shown sways with it, while the pollen hangs
    // from the root and stays still.
    plant.Add<IdleMotion>({.spin = 0, .sway = 4, .bob = 0, .facesCamera = true});
    for (const CollectableType kind : kFlowerKinds)
      flower.visualsList.push_back({kind, AddMeshChild(plant, "Kind", PottedFlower(kind)).Object()});

    auto& pollen = root.AddChild("Pollen", {0, 1.4f, 0}).Add<ParticleSystem>();
    pollen.SetMaterial(materials::Twinkle());
    pollen.rateOverTime = 4;
    pollen.radius = 0.7f;
    pollen.startSpeed = 0.6f;
    pollen.startLifetime = 1.6f;
    pollen.startSize = {0.25f, 0.5f};

    // Called once the list of visuals is complete, so that the chosen kind is among them.
    flower.Setup(type);
    flower.score = score;
    // The pollen stops when the flower is picked up, and does not trail behind the carrier.
    flower.turnOffOnPickup = {pollen};
    flower.peakPointEffect = SparkleBurst(Color::Hex(0xFFF0A0), "game/pick_up");
    flower.peakDelayTime = 0.4f;
    flower.carryScale = Vector3::One() * 0.5f;
  };
}

Template DeliveryPad(CollectableType type, float radius) {
  return [=](SceneObject& root) {
    root.name = "DeliveryPad";
    // A trigger notices the player without getting in the way.
    root.Add<SphereCollider>({.radius = radius, .center = Vector3::Up() * 0.5f, .isTrigger = true});
    auto& pad = root.Add<world::CarriablesUnpackPad>();
    for (const CollectableType kind : kFlowerKinds) {
      MeshRenderer& bed = AddMeshChild(root, "Kind", PadMesh(kind, radius));
      // Slot 1 is the wall of light in PadMesh; the bed itself keeps the material it has.
      bed.SetMaterial(materials::Translucent(), 1);
      bed.castsShadows = false;
      // The sign is a child of its bed, so switching the bed on or off takes the sign along.
      SceneObject& sign = AddMeshChild(bed.Object(), "Sign", FlowerEmblem(kind), {0, 4.6f, 0}).Object();
      sign.SetLocalScale(2.2f).Add<IdleMotion>({.spin = 0, .sway = 6, .bob = 0.2f, .period = 3, .facesCamera = true});
      pad.visualsList.push_back({kind, bed.Object()});
    }
    // Same function and radius as the soil in the mesh, so flowers land in the drawn beds.
    for (int i = 0; i < kPadSlots; ++i) pad.unpackPositions.push_back(Slot(i, radius));
    pad.effects = {Confetti(""), Sfx("game/correct"), Sfx("game/wrong")};
    pad.Setup(type);
  };
}

}  // namespace orvessa::content
