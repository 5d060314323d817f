/*
 * Provides one-shot effects as templates: a root with a limited lifespan and an optional sound,
 * and below it one child for each burst of particles. A template calls PlayOnce and then combines
 * AddFlash, AddBurst and AddChunks, which all end in AddBurst, where a Burst description is copied
 * onto a particle system. Colours, sizes and sounds are captured by value, because the returned
 * function runs after the call that made it.
 */
#include "content/props/effects.h"

#include "content/audio/sound_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_object.h"
#include "util/scene/lifespan.h"

namespace orvessa::content {

namespace {

void PlayOnce(SceneObject& root, const std::string& sound) {
  // Must outlast the slowest particles of any effect here, which are the confetti's at up to 2.7;
  // longer ones would be cut off.
  root.Add<util::Lifespan>().time = 3;
  // An empty name makes the effect silent.
  if (!sound.empty()) root.Add<AudioSource>({.clip = Sfx(sound), .volume = 0.8f, .playOnEnable = true});
}

struct Burst {
  MaterialPtr material;
  int count = 1;
  Ramp<Color> color = Color::White();
  FloatRange size, speed, lifetime;
  // Counts downwards, so a negative gravity lets particles rise, as the explosion's smoke does.
  float gravity = 0, drag = 0;
  Ramp<float> growth = 1;
  float cone = 0;  ///< Degrees round the vertical; 0 is every direction.
};

// Each burst gets a child of its own, so several can be layered under one root with different
// settings.
ParticleSystem& AddBurst(SceneObject& root, const Burst& burst) {
  auto& particles = root.AddChild("Burst").Add<ParticleSystem>();
  particles.SetMaterial(burst.material);
  particles.castsShadows = false;
  particles.loop = false;
  // No steady stream and no loop: the particles come from the single burst at time 0.
  particles.rateOverTime = 0;
  particles.bursts = {{0, burst.count}};
  particles.shape = burst.cone > 0 ? EmitterShape::Cone : EmitterShape::Sphere;
  particles.coneAngle = burst.cone;
  particles.startColor = burst.color;
  particles.startSize = burst.size;
  particles.startSpeed = burst.speed;
  particles.startLifetime = burst.lifetime;
  particles.acceleration = Vector3::Down() * burst.gravity;
  particles.drag = burst.drag;
  particles.sizeOverLifetime = burst.growth;
  return particles;
}

/// Solid, tumbling pieces that shrink away.
void AddChunks(SceneObject& root, MeshPtr mesh, Burst burst) {
  // Material and growth are overwritten here, so values for them in the caller's description have
  // no effect. The description is taken by value, and the caller's own stays as it was.
  burst.material = materials::Unlit();
  // Keeps the full size for most of the life and ends at 0, so solid pieces do not pop out of
  // sight.
  burst.growth = {1, 1, 1, 0};
  ParticleSystem& particles = AddBurst(root, burst);
  particles.mesh = std::move(mesh);
  particles.spin = {-400, 400};
}

MeshPtr Blob() {
  // A radius of 0.5 makes the blob 1 across, so a particle's size is its diameter. Without
  // subdivision it stays a faceted lump of 20 faces.
  return SharedMesh("props/blob", [] { return shapes::Icosphere(0.5f, 0).Speckle(0.12f).Build(); });
}

void AddFlash(SceneObject& root, Color color, float size) {
  // A single particle that swells from 0.4 of its size to the whole within 0.3.
  AddBurst(root, {.material = materials::Spark(), .color = color, .size = size, .lifetime = 0.3f, .growth = {0.4f, 1}});
}

}  // namespace

Template SparkleBurst(Color color, std::string sound) {
  return [=](SceneObject& root) {
    PlayOnce(root, sound);
    AddFlash(root, color.WithAlpha(0.7f), 2.6f);
    AddBurst(root, {.material = materials::Twinkle(),
                    .count = 12,
                    .color = {color, Color::White()},
                    .size = {0.4f, 0.8f},
                    .speed = {2.5f, 5},
                    .lifetime = {0.5f, 0.9f},
                    .drag = 3});
    // The star has no colour of its own; the particles' start colour tints it, so one mesh serves
    // bursts of any colour.
    const MeshPtr star = SharedMesh("props/spark_star", [] { return shapes::Star(0.5f, 0.3f).Build(); });
    AddChunks(root, star,
              {.count = 8,
               .color = color,
               .size = {0.2f, 0.35f},
               .speed = {3, 5},
               .lifetime = 0.7f,
               .gravity = 5,
               .drag = 2});
  };
}

Template Confetti(std::string sound) {
  return [=](SceneObject& root) {
    PlayOnce(root, sound);
    const Ramp<Color> rainbow{Color::Hex(0xFF5A5F), Color::Hex(0xFFD020), Color::Hex(0x4CE080), Color::Hex(0x45C8FF),
                              Color::Hex(0xC77DFF)};
    // Flat scraps, so that the tumbling shows as they turn their broad and thin sides.
    const MeshPtr scrap = SharedMesh("props/confetti", [] { return shapes::Box({1, 0.6f, 0.05f}).Build(); });
    AddChunks(root, scrap,
              {.count = 70,
               .color = rainbow,
               .size = {0.18f, 0.3f},
               .speed = {5, 12},
               .lifetime = {1.8f, 2.7f},
               .gravity = 5,
               .drag = 2,
               .cone = 60});
  };
}

Template Explosion() {
  return [](SceneObject& root) {
    PlayOnce(root, "game/explosion");
    AddFlash(root, Color::Hex(0xFFC060), 5);
    // Three layers follow the flash: glowing lumps that drag stops quickly, dark debris that is
    // thrown further and falls, and pale smoke that drifts up and outlives both.
    AddChunks(root, Blob(),
              {.count = 14,
               .color = {Color::Hex(0xFF6A2A), Color::Hex(0xFFE060)},
               .size = {0.5f, 1},
               .speed = {2.5f, 6},
               .lifetime = {0.35f, 0.6f},
               .drag = 4});
    AddChunks(root, Blob(),
              {.count = 10,
               .color = Color::Hex(0x3A3F66),
               .size = {0.12f, 0.25f},
               .speed = {5, 9},
               .lifetime = 0.9f,
               .gravity = 12});
    AddBurst(root, {.material = materials::Puff(),
                    .count = 8,
                    .color = Color::Hex(0xE4DCF0, 0.6f),
                    .size = {1, 1.6f},
                    .speed = {2, 4},
                    .lifetime = {0.8f, 1.2f},
                    .gravity = -2,
                    .drag = 3,
                    .growth = {0.3f, 1, 1.3f}});
  };
}

Template Splash(Color color, std::string sound) {
  return [=](SceneObject& root) {
    PlayOnce(root, sound);
    // Without drag, a drop thrown straight up at 8 against a gravity of 14 peaks after 0.57 at a
    // height of about 2.3, and shrinks away on its way down.
    AddChunks(root, Blob(),
              {.count = 22,
               .color = {color, Lerp(color, Color::White(), 0.4f)},
               .size = {0.2f, 0.5f},
               .speed = {4, 8},
               .lifetime = 1,
               .gravity = 14,
               .cone = 35});
  };
}

Template SmokePuff(std::string sound) {
  return [=](SceneObject& root) {
    PlayOnce(root, sound);
    // The narrow cone sends the smoke upwards, and drag slows it while it grows: the largest puffs
    // go from 0.9 to about 2.5 across.
    AddBurst(root, {.material = materials::Puff(),
                    .count = 14,
                    .color = Color::Hex(0xD8D0E4, 0.7f),
                    .size = {1, 1.8f},
                    .speed = {1, 4},
                    .lifetime = {1.2f, 2},
                    .drag = 1,
                    .growth = {0.5f, 1.4f},
                    .cone = 22});
  };
}

}  // namespace orvessa::content
