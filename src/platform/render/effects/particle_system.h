#pragma once

#include <cstdint>
#include <span>

#include "platform/render/effects/ramp.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orvessa {

/// A constant, or a range from which each use draws a value.
struct FloatRange {
  FloatRange(float constant = 0) : min(constant), max(constant) {}
  FloatRange(float lower, float upper) : min(lower), max(upper) {}

  float min;
  float max;
};

/// Where particles start and which way they fly, in the object's own axes.
enum class EmitterShape {
  Cone,    ///< From a disc of `radius`, along +y within `coneAngle`.
  Sphere,  ///< From inside a ball of `radius`, outwards.
  Ring,    ///< From a circle of `radius` in the x-z plane, outwards.
  Box,     ///< From inside a box of `boxSize`, along +y.
};

struct ParticleBurst {
  float time = 0;  ///< Seconds into each cycle.
  int count = 0;
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;
  float size = 0;
  float angle = 0;
  float spin = 0;
  float age = 0;
  float lifetime = 0;
};

/// Emits and moves particles on game time, with or without a display. Its material is `materials::Puff()` unless set.
/// It has its own random stream, so effects never change the course of a game.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  bool playOnEnable = true;
  bool loop = true;
  bool prewarm = false;          ///< Starts as if it had already run for a particle's lifetime.
  bool destroyWhenDone = false;  ///< Destroys its object once it has stopped and the last particle is gone.
  float duration = 1;            ///< Seconds of one cycle.
  int maxParticles = 500;

  bool emissionEnabled = true;
  FloatRange rateOverTime = 10;  ///< Particles a second.
  float rateOverDistance = 0;    ///< Particles for each metre that the object moves.
  std::vector<ParticleBurst> bursts;

  EmitterShape shape = EmitterShape::Cone;
  float radius = 0.1f;
  float coneAngle = 20;  ///< Degrees from the axis.
  Vector3 boxSize{1, 1, 1};

  FloatRange startLifetime = 1;
  FloatRange startSpeed = 2;
  FloatRange startSize = 0.3f;                 ///< Metres across.
  float sizeMultiplier = 1;                    ///< Scales the start size.
  FloatRange spin = 0;                         ///< Degrees a second; particles that spin also start at a random angle.
  Ramp<Color> startColor = Color{1, 1, 1, 1};  ///< Each particle takes a random place on the ramp.

  Vector3 acceleration;    ///< Gravity or wind, in metres a second squared.
  float drag = 0;          ///< How fast particles slow down, per second.
  bool worldSpace = true;  ///< Otherwise particles move with the object.
  Ramp<Color> colorOverLifetime = Color{1, 1, 1, 1};
  Ramp<float> alphaOverLifetime{1, 1, 0};
  Ramp<float> sizeOverLifetime = 1;

  float stretch = 0;  ///< Seconds of its flight over which a particle is drawn out: sparks, speed rays.
  MeshPtr mesh;       ///< When set, each particle is a tumbling copy of it instead of a flat picture.

  /// Starts a cycle, unless it is already playing.
  void Play();
  /// Stops emitting; the living particles finish.
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  /// Adds particles at once, playing or not.
  void Emit(int count);
  /// Advances by `seconds`. The frame loop calls it.
  void Simulate(float seconds);

  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  std::span<const Particle> Particles() const { return particles_; }

  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  void RunEmission(float seconds);
  /// Spreads the new particles along the way from `from` to the object's place.
  void EmitAlong(int count, Vector3 from);
  Particle NewParticle();
  float Chance();
  float Draw(FloatRange range);
  float SizeNow(const Particle& particle) const;
  Color ColorNow(const Particle& particle) const;

  std::vector<Particle> particles_;
  Mesh quads_;
  Vector3 lastPosition_;
  int seed_ = 0;
  std::uint32_t draws_ = 0;
  float cycleTime_ = 0;
  float owed_ = 0;  ///< The fraction of a particle that the rates have earned.
  bool playing_ = false;
  bool fresh_ = false;  ///< Played, but not yet simulated: the caller may still place the object.
  bool played_ = false;
};

}  // namespace orvessa
