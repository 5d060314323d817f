/*
 * Emits particles from timed bursts and rates, moves and ages them, and draws them as
 * camera-facing quads or mesh copies. Each late frame runs `Simulate`, which advances the living,
 * removes the expired and then emits, so new particles first move in the next step. Positions are
 * kept in world space or in the object's own space as `worldSpace` says, and emission, bounds and
 * drawing each convert to match. Random values come from `Chance`, which depends on the system's
 * seed and a running draw count.
 */
#include "platform/render/effects/particle_system.h"

#include "platform/core/process_state.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/pipeline/draw_list.h"

namespace orvessa {
namespace {

struct SeedCounter {
  int last = 0;
};

// Keeps `RunEmission` from dividing by a `duration` of 0.
constexpr float kShortestCycle = 0.01f;

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(materials::Puff()) { castsShadows = false; }

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Each enabling takes a new seed, so systems with equal settings do not emit in step.
  seed_ = ++ProcessState<SeedCounter>().last;
  fresh_ = true;
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop();
  Clear();
  // Otherwise a system enabled again with `destroyWhenDone` could destroy its object before it has
  // played.
  played_ = false;
}

void ParticleSystem::OnLateFrame() {
  Simulate(Time::Delta());
  if (destroyWhenDone && played_ && !IsAlive()) Object().Destroy();
}

// To restart a running cycle, call `Stop` first, as `ParticleFeedback` does.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = fresh_ = played_ = true;
  cycleTime_ = owed_ = 0;
}

void ParticleSystem::Emit(int count) {
  played_ = true;
  EmitAlong(count, Object().Position());
}

void ParticleSystem::Simulate(float seconds) {
  if (!IsAlive()) return;
  // The start position is read here and not in `Play`, so placing the object in between does not
  // count as travel. The flag is cleared before the prewarm steps, which call this method again.
  if (std::exchange(fresh_, false)) {
    constexpr int kPrewarmSteps = 40;
    lastPosition_ = Object().Position();
    // Covers the longest lifetime in 40 steps: 2 seconds are run as 40 steps of 0.05.
    for (int i = 0; prewarm && loop && i < kPrewarmSteps; ++i) Simulate(startLifetime.max / kPrewarmSteps);
  }
  // The exponential makes drag independent of the frame rate: two half steps keep as much speed as
  // one whole step.
  const float speedKept = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + acceleration * seconds) * speedKept;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  // Done before emission, so that expired particles free their places under `maxParticles`.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (playing_) RunEmission(seconds);
  lastPosition_ = Object().Position();
}

void ParticleSystem::RunEmission(float seconds) {
  const float cycle = std::max(duration, kShortestCycle);
  // Cuts a long step at the end of a single cycle: at 0.9 of 1 second, a step of 0.3 emits for
  // 0.1.
  if (!loop) seconds = std::min(seconds, cycle - cycleTime_);
  const float end = cycleTime_ + seconds;
  if (emissionEnabled) {
    // With a cycle of 1 and a burst at 0.2, a step from 0.9 to 1.3 gives ceil(1.1) - ceil(0.7) = 1
    // burst. The open end keeps a burst at 0 from firing both as one cycle ends and as the next
    // begins.
    for (const ParticleBurst& burst : bursts) {
      // How often the burst's moment lies in [cycleTime_, end).
      const int times = CeilToInt((end - burst.time) / cycle) - CeilToInt((cycleTime_ - burst.time) / cycle);
      if (burst.time < cycle) Emit(times * burst.count);
    }
    const float moved = Distance(lastPosition_, Object().Position());
    owed_ += std::max(0.0f, Draw(rateOverTime) * seconds) + std::max(0.0f, rateOverDistance * moved);
    EmitAlong(FloorToInt(owed_), lastPosition_);
    // The fraction carries over: at 10 a second, steps of 0.03 seconds earn 0.3, 0.6, 0.9, then
    // 1.2, which emits one and keeps 0.2. Whole particles refused for lack of room are not owed
    // later.
    owed_ -= std::floor(owed_);
  }
  if (!loop && end >= cycle) playing_ = false;
  // Keeps the overshoot, so a loop does not drift: 1.3 in a cycle of 1 goes on from 0.3.
  cycleTime_ = std::fmod(end, cycle);
}

void ParticleSystem::EmitAlong(int count, Vector3 from) {
  // The room is negative when `maxParticles` has been set below the living count; the next line
  // covers that too.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const Matrix4x4& toWorld = Object().LocalToWorld();
  for (int i = 0; i < count; ++i) {
    Particle particle = NewParticle();
    if (worldSpace) {
      // Of four particles the first sits at the object's present place and the others 0.25, 0.5
      // and 0.75 of the way back to `from`.
      const Vector3 behind = (from - toWorld.Position()) * (static_cast<float>(i) / count);
      particle.position = toWorld.MultiplyPoint3x4(particle.position) + behind;
      particle.velocity = toWorld.MultiplyVector(particle.velocity);
      // Takes the scale of the x axis for the whole size. Local particles are scaled in `Submit`
      // instead.
      particle.size *= toWorld.MultiplyVector(Vector3::Right()).Length();
    }
    particles_.push_back(particle);
  }
}

Particle ParticleSystem::NewParticle() {
  const float turn = Chance() * 2 * kPi;
  const Vector3 outwards{std::cos(turn), 0, std::sin(turn)};
  Vector3 position;
  Vector3 direction = Vector3::Up();
  switch (shape) {
    case EmitterShape::Cone: {
      // The root spreads particles evenly over the disc: a draw of 0.25 gives half the radius,
      // which encloses a quarter of the area. The lean grows with it, from straight up in the
      // middle to `coneAngle` at the rim.
      const float reach = std::sqrt(Chance());
      const float lean = reach * coneAngle * kDegToRad;
      position = outwards * (reach * radius);
      direction = outwards * std::sin(lean) + Vector3::Up() * std::cos(lean);
      break;
    }
    case EmitterShape::Sphere: {
      // An even draw of height gives directions spread evenly over a sphere; the cube root below
      // does the same for the ball's volume.
      const float height = Chance() * 2 - 1;
      direction = (outwards * std::sqrt(1 - height * height)).WithY(height);
      position = direction * (radius * std::cbrt(Chance()));
      break;
    }
    case EmitterShape::Ring:
      direction = outwards;
      position = outwards * radius;
      break;
    case EmitterShape::Box:
      position = Scale(Vector3{Chance(), Chance(), Chance()} - Vector3::One() / 2, boxSize);
      break;
  }
  // Braced initializers run in order, so reordering these fields shifts which random draw each one
  // gets.
  return {.position = position,
          .velocity = direction * Draw(startSpeed),
          .color = startColor.At(Chance()),
          .size = Draw(startSize) * sizeMultiplier,
          .angle = spin.min != 0 || spin.max != 0 ? Chance() * 360 : 0,
          .spin = Draw(spin),
          .lifetime = Draw(startLifetime)};
}

float ParticleSystem::Chance() { return Scatter(static_cast<int>(++draws_), seed_); }

float ParticleSystem::Draw(FloatRange range) {
  // A constant takes no draw and leaves the random stream where it was.
  return range.min == range.max ? range.min : Lerp(range.min, range.max, Chance());
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return {Object().Position(), {}};
  Vector3 low = particles_.front().position;
  Vector3 high = low;
  float margin = 0;
  for (const Particle& particle : particles_) {
    low = Min(low, particle.position);
    high = Max(high, particle.position);
    // A turned square's corner lies about 0.71 sizes from its centre, so a whole size covers it.
    margin = std::max(margin, SizeNow(particle) + (stretch > 0 ? stretch * particle.velocity.Length() : 0));
  }
  const Bounds bounds = Bounds::FromMinMax(low - Vector3::One() * margin, high + Vector3::One() * margin);
  return worldSpace ? bounds : bounds.Transformed(Object().LocalToWorld());
}

float ParticleSystem::SizeNow(const Particle& particle) const {
  // A new particle with a lifetime of 0 gives 0 / 0 here; `Ramp::At` answers that NaN with its
  // first stop.
  return particle.size * sizeOverLifetime.At(particle.age / particle.lifetime);
}

Color ParticleSystem::ColorNow(const Particle& particle) const {
  const float life = particle.age / particle.lifetime;
  return particle.color * colorOverLifetime.At(life) * tint * Color{1, 1, 1, alphaOverLifetime.At(life)};
}

void ParticleSystem::Submit(DrawList& list) {
  if (particles_.empty()) return;
  const Matrix4x4 toWorld = worldSpace ? Matrix4x4{} : Object().LocalToWorld();
  if (mesh) {
    for (const Particle& particle : particles_) {
      const Quaternion tumble = Quaternion::Euler(particle.angle, particle.angle * 0.7f, 0);
      const Matrix4x4 place = Matrix4x4::TRS(particle.position, tumble, Vector3::One() * SizeNow(particle));
      list.Add(*mesh, *SharedMaterial(), toWorld * place, ColorNow(particle));
    }
    return;
  }

  MeshData& quads = quads_.Edit();
  quads.Clear();
  const Vector3 viewRight = list.View().rotation * Vector3::Right();
  const Vector3 viewUp = list.View().rotation * Vector3::Up();
  // This is 1 for world-space particles, whose size took the object's scale at emission.
  const float scale = toWorld.MultiplyVector(Vector3::Right()).Length();
  for (const Particle& particle : particles_) {
    const Vector3 centre = toWorld.MultiplyPoint3x4(particle.position);
    const Vector3 facing = list.View().DirectionToViewer(centre);
    const float half = SizeNow(particle) * scale / 2;
    const float cosine = std::cos(particle.angle * kDegToRad);
    const float sine = std::sin(particle.angle * kDegToRad);
    Vector3 right = (viewRight * cosine + viewUp * sine) * half;
    Vector3 up = (viewUp * cosine - viewRight * sine) * half;
    const Vector3 flight = toWorld.MultiplyVector(particle.velocity) * stretch;
    // Without stretch, or when flying straight at the viewer, there is no direction to align to
    // and the turned square stays. Otherwise, for flight across the view, size 0.1 and a flight of
    // 0.4 give a quad 0.5 long.
    if (const Vector3 along = ProjectOnPlane(flight, facing).Normalized(); along != Vector3{}) {
      right = Cross(facing, along) * half;
      up = along * half + flight / 2;
    }
    const Color color = ColorNow(particle);
    quads.AddQuad({centre - right - up, facing, color, {0, 0}}, {centre - right + up, facing, color, {0, 1}},
                  {centre + right + up, facing, color, {1, 1}}, {centre + right - up, facing, color, {1, 0}});
  }
  // The vertices are already in world space and `ColorNow` has applied `tint`, so neither is
  // passed again.
  list.Add(quads_, *SharedMaterial(), {}, {});
}

}  // namespace orvessa
