/*
 * Hangs particle emitters and looping sounds on a built model and writes references to them into
 * the holder, where the ground behaviour finds what it drives. Most emitters begin with a rate of
 * zero and the loops with no volume, so those stay unseen or silent until something raises them.
 * The power-up glow gets a controller of its own instead. The joints have to exist first, since
 * AddEffects looks them up by name.
 */
#include "content/player/astronaut_effects.h"

#include "content/audio/sound_effects.h"
#include "content/player/astronaut_meshes.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/meshes/shapes.h"
#include "player/effects/power_up_vfx_controller.h"

namespace orvessa::content::astronaut {
namespace {

constexpr Color kDust = Color::Hex(0xF1E6FF, 0.5f);
constexpr Color kSparkle = Color::Hex(0xFFD75E);

/// An emitter that waits for the ground behaviour to set its rate.
ParticleSystem& AddEmitter(SceneObject& parent, const char* name, Vector3 position, MaterialPtr material) {
  auto& emitter = parent.AddChild(name, position).Add<ParticleSystem>();
  emitter.SetMaterial(std::move(material));
  emitter.rateOverTime = 0;
  return emitter;
}

ParticleSystem& AddFlame(SceneObject& shin) {
  auto& flame = AddEmitter(shin, "Flame", {0, -kShinLength, 0.03f}, materials::Spark());
  flame.Object().SetLocalEulerAngles({180, 0, 0});
  // In local space the flame stays attached to a fast-moving leg instead of trailing behind it.
  flame.worldSpace = false;
  flame.radius = 0.03f;
  flame.coneAngle = 8;
  flame.startLifetime = {0.16f, 0.26f};
  flame.startSpeed = {0.8f, 1.4f};
  flame.colorOverLifetime = {Color::White(), kEnergyColor, Color::Hex(0x5557F0)};
  flame.sizeOverLifetime = {1, 0.35f};
  return flame;
}

ParticleSystem& AddDust(SceneObject& model, const char* name, Vector3 position) {
  auto& dust = AddEmitter(model, name, position, materials::Puff());
  dust.shape = EmitterShape::Ring;
  dust.radius = 0.15f;
  dust.startLifetime = {0.4f, 0.7f};
  dust.startSpeed = {0.4f, 0.9f};
  dust.startSize = {0.2f, 0.35f};
  dust.startColor = kDust;
  dust.acceleration = {0, 0.8f, 0};
  dust.sizeOverLifetime = {0.6f, 1.6f};
  return dust;
}

ParticleSystem& AddTrail(SceneObject& wingTip, float side) {
  // The side is -1 on the left and 1 on the right, which puts the emitter at the outer end of
  // either tip.
  auto& trail = AddEmitter(wingTip, "Trail", {side * kWingTipLength, -0.1f, 0}, materials::Spark());
  trail.radius = 0.01f;
  // Without speed of their own the sparks hang where the tip leaves them and draw its path.
  trail.startSpeed = 0;
  trail.startLifetime = 0.45f;
  trail.startSize = 0.17f;
  trail.startColor = kEnergyColor;
  trail.sizeOverLifetime = {1, 0.2f};
  return trail;
}

ParticleSystem& AddSparkles(SceneObject& model, const char* name) {
  auto& sparkles = AddEmitter(model, name, {0, 0.85f, 0}, materials::Twinkle());
  sparkles.shape = EmitterShape::Sphere;
  sparkles.radius = 0.55f;
  sparkles.startLifetime = {0.5f, 0.9f};
  sparkles.startSpeed = {0.3f, 0.9f};
  sparkles.startSize = {0.18f, 0.38f};
  sparkles.startColor = {kSparkle, Color::White(), kEnergyColor};
  sparkles.spin = {-120, 120};
  return sparkles;
}

// AddEffects passes this on as a function, so grit can be built on an object whenever it is
// wanted. With no rate and no loop, five bits burst out once and the object then removes itself.
void BuildHandCrumble(SceneObject& root) {
  auto& grit = root.Add<ParticleSystem>();
  grit.mesh = SharedMesh("Astronaut/Grit", [] { return shapes::Icosphere(0.5f, 0).Build(); });
  grit.SetMaterial(materials::Matte());
  grit.loop = false;
  grit.destroyWhenDone = true;
  grit.duration = 0.1f;
  grit.rateOverTime = 0;
  grit.bursts = {{.count = 5}};
  grit.shape = EmitterShape::Sphere;
  grit.startLifetime = {0.5f, 0.9f};
  grit.startSpeed = {0.2f, 0.8f};
  grit.startSize = {0.04f, 0.09f};
  grit.startColor = Color::Hex(0xD9C3B0);
  grit.acceleration = {0, -6, 0};
  grit.sizeOverLifetime = {1, 1, 0};
}

AudioSource& AddLoop(SceneObject& model, const char* key, float pitch, bool playing) {
  // Volume 0 keeps a loop unheard even when it plays from the start; the hover loops do so, while
  // the wind loops wait to be started.
  return model.Add<AudioSource>({.clip = Sfx(key), .volume = 0, .pitch = pitch, .loop = true, .playOnEnable = playing});
}

void AddPowerUp(SceneObject& model) {
  SceneObject& root = model.AddChild("PowerUp");
  // A copy, because the flames and trails use the Spark material too and must not change when the
  // aura's colour or glow does.
  const MaterialPtr glow = MakeMaterial(*materials::Spark());
  glow->color = kSparkle.WithAlpha(0.4f);
  glow->floats = {{"_Opacity", 0}, {"_Glow_intensity", 0}};
  auto& aura = AddEmitter(root, "Aura", {0, 0.85f, 0}, glow);
  aura.worldSpace = false;
  aura.radius = 0;
  // Two large discs a second at one spot, each fading in and out again, overlap into a soft pulse.
  aura.rateOverTime = 2;
  aura.startSpeed = 0;
  aura.startSize = 2.8f;
  aura.alphaOverLifetime = {0, 1, 0};

  auto& charge = AddEmitter(root, "Charge", {}, materials::Spark());
  charge.shape = EmitterShape::Ring;
  charge.radius = 0.9f;
  charge.rateOverTime = 40;
  charge.worldSpace = false;
  // Negative speed draws the sparks from the ring inward to the body, while the acceleration lifts
  // them.
  charge.startSpeed = -0.7f;
  charge.startSize = 0.16f;
  charge.startColor = kSparkle;
  charge.acceleration = {0, 2.5f, 0};

  auto& powerUp = root.Add<player::PowerUpVfxController>();
  powerUp.chargeUpParticles = charge;
  powerUp.emitParticles = AddSparkles(root, "Sparkles");
  powerUp.emitMaxEmissionRateOverTime = 24;
}

}  // namespace

void AddEffects(SceneObject& model, player::GroundBehaviourComponentsHolder& parts) {
  // The result is dereferenced at once, so each name asked for below has to exist in the model.
  const auto joint = [&](const char* name) -> SceneObject& { return *model.FindDescendant(name); };
  player::GroundBehaviourEffectsManager& effects = parts.effectsManager;

  effects.burnersFlame = {.emitters = {AddFlame(joint("LeftShin")), AddFlame(joint("RightShin"))},
                          .maxRate = 70,
                          .minRate = 36,
                          .maxSize = 0.42f,
                          .minSize = 0.26f};
  effects.burnersDust = {.emitters = {AddDust(model, "Dust", {})}, .maxValue = 22};
  // One recording at two pitches, 0.8 and 1.4, gives a low and a high hum with their own volume
  // limits.
  effects.burnerSounds = {.lowSound = AddLoop(model, "game/hover_loop", 0.8f, true),
                          .lowSoundMaxVolume = 0.06f,
                          .highSound = AddLoop(model, "game/hover_loop", 1.4f, true),
                          .highSoundMaxVolume = 0.2f};
  effects.climbEffects = {.handCrumbleEffect = BuildHandCrumble,
                          .slideEffect = {AddDust(model, "SlideDust", {0, 0.9f, 0.35f})},
                          .maxSlideRate = 30,
                          .leftHand = joint("LeftHand"),
                          .rightHand = joint("RightHand"),
                          .topTransform = model};
  // At 110 sparks a second living 0.45 s, a trail holds about 50 at once, close enough to read as
  // a ribbon.
  effects.glideEffects = {.systems = {AddTrail(joint("LeftWingTip"), -1), AddTrail(joint("RightWingTip"), 1)},
                          .rateOverTime = 110,
                          .openWingsSound = Sfx("game/whoosh"),
                          .flapWingsSound = Sfx("game/flap"),
                          .flightSource = AddLoop(model, "game/wind_loop", 1, false),
                          .flightSourceVol = 0.3f,
                          .diveSource = AddLoop(model, "game/wind_loop", 1.7f, false),
                          .diveSourceVol = 0.4f};

  parts.shakeController.shakeTime = 2;
  parts.shakeController.shakeEffects = {
      {.system = AddSparkles(model, "ShakeSparkles"), .rateOverTime = 45, .speed = 2.5f}};
  AddPowerUp(model);
}

}  // namespace orvessa::content::astronaut
