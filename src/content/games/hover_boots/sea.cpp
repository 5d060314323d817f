/*
 * Makes a vast glowing sea with drifting ripples, and particles that follow the rider.
 * AddGlowingSea paints one tile of ripples, repeats it over a single quad and hands the surface
 * and both particle systems to a SeaMotion, which moves them every frame.
 */
#include "content/games/hover_boots/sea.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

// The size should stay a whole multiple of the tile; here it makes 50 tiles a side.
constexpr float kSize = 1400, kTileSize = 28;
constexpr int kCellsPerTile = 6;
constexpr Color kSparkle = Color::Hex(0xA8FFF4);

/// 1 on the borders between scattered cells, fading to 0 inside them. It tiles over 0..1.
float CausticAt(Vector2 uv) {
  // Whole numbers of waves, 7 and 5 across the tile, so the wavering lines still meet at its
  // edges.
  const Vector2 waver{std::sin(uv.y * 14 * kPi), std::sin(uv.x * 10 * kPi)};
  const Vector2 point = uv * kCellsPerTile + waver * 0.06f;
  float nearest = kInfinity, second = kInfinity;
  for (int i = 0; i < 9; ++i) {
    const int x = FloorToInt(point.x) + i % 3 - 1, y = FloorToInt(point.y) + i / 3 - 1;
    // Wraps cells round the tile so that opposite edges share their points. Adding the count first
    // keeps the remainder from going negative: x = -1 becomes 5.
    const int cell = (x + kCellsPerTile) % kCellsPerTile + (y + kCellsPerTile) % kCellsPerTile * kCellsPerTile;
    const float distance =
        Distance(point, Vector2{x + 0.1f + 0.8f * Scatter(cell, 1), y + 0.1f + 0.8f * Scatter(cell, 2)});
    // Must come before nearest is updated, as the old nearest may become the second. With 0.3 and
    // 0.5 held, a distance of 0.2 gives 0.2 and 0.3.
    second = std::min(second, std::max(nearest, distance));
    nearest = std::min(nearest, distance);
  }
  const float fromBorder = second - nearest;
  // A thin bright line over a wide, faint halo.
  return 0.6f * SmoothStep(1, 0, fromBorder / 0.09f) + 0.4f * SmoothStep(1, 0, fromBorder / 0.6f);
}

// All four references must be set before the first frame, as they are used unchecked.
class SeaMotion : public Component {
 public:
  Ref<SceneObject> rider;
  Ref<Renderer> surface;
  Ref<ParticleSystem> motes, wake;

 private:
  void OnFrame() override {
    constexpr float kSkimHeight = 0.4f, kMotesAhead = 20;
    time_ += Time::Delta();
    // Two different speeds keep the drift from looking like a circle; it strays at most 0.06 of a
    // tile, about 1.7 units, along each axis.
    surface->OwnMaterial()->offset = Vector2{std::sin(time_ * 0.21f), std::cos(time_ * 0.17f)} * 0.06f;

    const float level = Object().Position().y;
    const Vector3 feet = rider->Position();
    motes->Object().SetPosition(feet + rider->Forward() * kMotesAhead);
    wake->Object().SetPosition(feet.WithY(level + 0.05f));
    // Spray comes only within 0.4 of the surface, so none appears on a lawn, 0.86 above the sea.
    wake->emissionEnabled = feet.y < level + kSkimHeight;
  }

  float time_ = 0;
};

ParticleSystem& AddMotes(SceneObject& sea) {
  auto& motes = sea.AddChild("Motes").Add<ParticleSystem>();
  motes.SetMaterial(materials::Twinkle());
  motes.shape = EmitterShape::Box;
  motes.boxSize = {40, 5, 36};
  motes.prewarm = true;
  motes.rateOverTime = 22;
  motes.startLifetime = {3, 5};
  motes.startSpeed = {0.3f, 0.8f};
  motes.startSize = {0.15f, 0.4f};
  motes.startColor = {kSparkle, Color::Hex(0xFFD0F4)};
  motes.alphaOverLifetime = {0, 1, 1, 0};
  return motes;
}

ParticleSystem& AddWake(SceneObject& sea) {
  auto& wake = sea.AddChild("Wake").Add<ParticleSystem>();
  wake.SetMaterial(materials::Spark());
  wake.radius = 0.3f;
  wake.coneAngle = 70;
  wake.rateOverTime = 10;
  // Emission by distance makes a faster rider throw more spray.
  wake.rateOverDistance = 16;
  wake.startLifetime = {0.5f, 0.9f};
  wake.startSpeed = {1.2f, 2.6f};
  wake.acceleration = {0, -3.5f, 0};
  wake.startSize = {0.12f, 0.34f};
  wake.startColor = kSparkle;
  return wake;
}

}  // namespace

SceneObject& AddGlowingSea(SceneObject& parent, SceneObject& rider, Color water, Color light) {
  SceneObject& sea = parent.AddChild("Sea");
  // Four deep and centred at -2, so its top lies level with the visible surface.
  sea.Add<BoxCollider>({.size = {kSize, 4, kSize}, .center = {0, -2, 0}});

  const MeshPtr plane =
      SharedMesh("lagoon/sea", [] { return shapes::Quad({kSize, kSize}).Rotate({90, 0, 0}).Build(); });
  // Painted anew on each call because the colours vary, unlike the shared plane.
  const TexturePtr ripples = PaintTexture(256, 256, [&](Vector2 uv) { return Lerp(water, light, CausticAt(uv)); },
                                          {.repeat = true, .mipmaps = true});
  MeshRenderer& surface = AddMesh(
      sea, plane, MakeMaterial({.glow = 0.4f, .texture = ripples, .tiling = Vector2{1, 1} * (kSize / kTileSize)}));
  surface.castsShadows = false;

  auto& motion = sea.Add<SeaMotion>();
  motion.rider = rider;
  motion.surface = surface;
  motion.motes = AddMotes(sea);
  motion.wake = AddWake(sea);
  return sea;
}

}  // namespace orvessa::content
