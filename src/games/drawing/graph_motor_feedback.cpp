/*
 * Plays the drawing game's course as a cannon shooting at meteors. The game's calls make the
 * feedback controllers spawn meteors, mark them with shouldHit and queue them as targets; the
 * cannon takes an order only when idle, then aims or waits, and spawns projectiles that steer
 * themselves to the target. An arriving projectile sets the meteor's wasHit, and the controller's
 * next sweep takes that meteor off its list. Between the two marks IsInAnimation is true, which
 * holds the game back.
 */
#include "games/drawing/graph_motor_feedback.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace orvessa::games {
namespace {

// Seconds that the head takes to turn to a single target before the shot.
constexpr float kAimTime = 0.5f;

// The share of the duration that has passed, held between 0 and 1: 0.25 of 0.5 seconds gives 0.5.
// A duration of 0 counts as over at once, without a division.
float Elapsed(float elapsed, float duration) { return duration > 0 ? Clamp01(elapsed / duration) : 1; }

// The resting state, and the only one in which the cannon accepts an order.
class CannonIdleState final : public CannonState {
 public:
  void Start(GraphMotorCannonController& cannon) override { cannon_ = &cannon; }
  void Update() override {
    if (!cannon_->followTarget || !cannon_->cannonHead) return;
    SceneObject& head = *cannon_->cannonHead;
    // Each update covers a share of the turn that is left, a tenth at 0.02 seconds a frame, so the
    // head eases in and trails a moving target.
    head.SetRotation(Slerp(head.Rotation(), cannon_->AimAt(cannon_->followTarget->Position()), Time::Delta() * 5));
  }

 private:
  GraphMotorCannonController* cannon_ = nullptr;
};

// Plays the shot's effect at once and lets the projectile follow after the delay. If the target
// vanishes in between, nothing is spawned, but the cannon still returns to idle.
class CannonFireState final : public CannonState {
 public:
  explicit CannonFireState(Ref<SceneObject> target) : target_(std::move(target)) {}
  void Start(GraphMotorCannonController& cannon) override {
    cannon_ = &cannon;
    if (cannon.shotFeedback) cannon.shotFeedback->PlayFeedbacks();
  }
  void Update() override {
    elapsedTime_ += Time::Delta();
    if (elapsedTime_ <= projectileDelay_) return;
    if (target_) cannon_->SpawnProjectile(target_);
    cannon_->ChangeState(std::make_unique<CannonIdleState>());
  }

 private:
  Ref<SceneObject> target_;
  GraphMotorCannonController* cannon_ = nullptr;
  float projectileDelay_ = 0.7f, elapsedTime_ = 0;
};

class CannonAimState final : public CannonState {
 public:
  CannonAimState(Ref<SceneObject> target, float duration) : target_(std::move(target)), duration_(duration) {}
  void Start(GraphMotorCannonController& cannon) override {
    cannon_ = &cannon;
    // The turn is blended from this fixed rotation, so it ends exactly on the aim when t reaches
    // 1. The target's position is read anew at each update, so a moving target is followed.
    if (cannon.cannonHead) originalRotation_ = cannon.cannonHead->Rotation();
  }
  void Update() override {
    elapsedTime_ += Time::Delta();
    const float t = Elapsed(elapsedTime_, duration_);
    if (cannon_->cannonHead && target_)
      cannon_->cannonHead->SetRotation(Slerp(originalRotation_, cannon_->AimAt(target_->Position()), t));
    // The change does not depend on the target, so one that has vanished cannot leave the cannon
    // stuck in aiming.
    if (t >= 1) cannon_->ChangeState(std::make_unique<CannonFireState>(target_));
  }

 private:
  Ref<SceneObject> target_;
  float duration_;
  GraphMotorCannonController* cannon_ = nullptr;
  float elapsedTime_ = 0;
  Quaternion originalRotation_;
};

// Fires at all its targets in one update after a single delay, without turning the head to any of
// them.
class CannonMultiTargetFireState final : public CannonState {
 public:
  explicit CannonMultiTargetFireState(std::vector<Ref<SceneObject>> targets) : targets_(std::move(targets)) {}
  void Start(GraphMotorCannonController& cannon) override {
    cannon_ = &cannon;
    if (cannon.shotFeedback) cannon.shotFeedback->PlayFeedbacks();
  }
  void Update() override {
    // The return to idle comes one update after the volley. An empty list ends here at the first
    // update.
    if (index_ >= targets_.size()) return cannon_->ChangeState(std::make_unique<CannonIdleState>());
    elapsedTime_ += Time::Delta();
    if (elapsedTime_ <= projectileDelay_) return;
    for (; index_ < targets_.size(); ++index_) {
      if (targets_[index_]) cannon_->SpawnProjectile(targets_[index_]);
    }
  }

 private:
  std::vector<Ref<SceneObject>> targets_;
  GraphMotorCannonController* cannon_ = nullptr;
  float projectileDelay_ = 0.7f, elapsedTime_ = 0;
  size_t index_ = 0;
};

}  // namespace

// Only marks the hit. The controller that lists the meteor reads the mark in its own frame and
// destroys the object later, so the effect has time to play.
void MeteorBehaviour::OnHit() {
  wasHit = true;
  if (onHitFeedback) onHitFeedback->PlayFeedbacks();
}

void GraphMotorCannonController::OnCreate() { ChangeState(std::make_unique<CannonIdleState>()); }

void GraphMotorCannonController::ChangeState(std::unique_ptr<CannonState> state) {
  // A state may hand over from within its own update: it lives on until that returns.
  retired_.push_back(std::move(state_));
  state_ = std::move(state);
  state_->Start(*this);
}

// Before the first state is set the cast yields null, so the answer is false then as well.
bool GraphMotorCannonController::CanFire() const { return dynamic_cast<const CannonIdleState*>(state_.get()); }

bool GraphMotorCannonController::FireAt(Ref<SceneObject> target, float aimTime) {
  if (!CanFire()) return false;
  ChangeState(std::make_unique<CannonAimState>(std::move(target), aimTime));
  return true;
}

bool GraphMotorCannonController::FireAt(std::vector<Ref<SceneObject>> targets) {
  if (!CanFire()) return false;
  ChangeState(std::make_unique<CannonMultiTargetFireState>(std::move(targets)));
  return true;
}

// Needs a cannonHead, which the states check before they call.
Quaternion GraphMotorCannonController::AimAt(Vector3 point) const {
  const Vector3 direction = (point - cannonHead->Position()).Normalized();
  // A point right at the head gives no direction to look in, so the head keeps its rotation.
  if (direction == Vector3{}) return cannonHead->Rotation();
  // The quarter turn about the up axis acts in the head's own space, so its forward axis stands
  // across the line of aim, not along it.
  return Quaternion::LookRotation(direction) * Quaternion::AngleAxis(90, Vector3::Up());
}

void GraphMotorCannonController::SpawnProjectile(Ref<SceneObject> target) {
  const Vector3 start = projectileSpawnPoint ? projectileSpawnPoint->Position() : Object().Position();
  SceneObject& projectile =
      Instantiate(projectilePrefab, SpawnOptions{.parent = projectileContainer.Get(), .name = "Projectile"});
  projectile.SetPosition(start);
  // The speed varies by a tenth either way, from 36 to 44 at the default of 40, so the shots of a
  // volley drift apart.
  activeProjectiles.push_back(
      {.projectile = projectile, .target = std::move(target), .speed = projectileSpeed * Random().Range(0.9f, 1.1f)});
}

// An object that can take a hit is only told of it, and its removal is left to whoever lists it.
// Anything else, such as the marker of a miss, is destroyed here.
void GraphMotorCannonController::TriggerFeedbackOrDestroy(SceneObject& object) {
  if (const auto hit = object.Find<CanTriggerHitEvent>()) {
    hit->OnHit();
  } else {
    object.Destroy();
  }
}

// Projectiles move before the state runs, so one spawned in this frame starts to move in the next.
// Retired states are freed last, when none of their updates can still be running.
void GraphMotorCannonController::OnFrame() {
  UpdateProjectiles();
  state_->Update();
  retired_.clear();
}

void GraphMotorCannonController::UpdateProjectiles() {
  std::erase_if(activeProjectiles, [this](ProjectileInfo& shot) {
    if (!shot.projectile) return true;
    if (!shot.target) {
      // A projectile whose target has gone has nowhere to fly, so it goes too.
      shot.projectile->Destroy();
      return true;
    }
    shot.elapsedTime += Time::Delta();
    // Blends the aim from the follow target to the shot's own target. With the default times of
    // 0.2 and 1.5, t is 0 until 0.2 seconds, 0.5 at 0.85 and 1 from 1.5 on.
    const float t =
        Clamp01((shot.elapsedTime - shot.minFullPowerTime) / (shot.maxFullPowerTime - shot.minFullPowerTime));
    // Without a follow target both ends of the blend are the same point, and the projectile heads
    // for its target from the start.
    const Vector3 follow = followTarget ? followTarget->Position() : shot.target->Position();
    const Vector3 aim = follow + (shot.target->Position() - follow) * t;
    const Vector3 toAim = aim - shot.projectile->Position();
    const Vector3 step = toAim.Normalized() * shot.speed * Time::Delta();
    // Within a hair of its aim a projectile has no direction left to step in: it is there.
    if (toAim.Length() > kMinNormalizableLength && step.SqrLength() < toAim.SqrLength()) {
      shot.projectile->SetPosition(shot.projectile->Position() + step);
      if (step != Vector3{}) shot.projectile->SetRotation(Quaternion::LookRotation(step.Normalized()));
      return false;
    }
    // Reached when the step would meet or pass the aim: the projectile is set on it rather than
    // beyond.
    shot.projectile->SetPosition(aim);
    TriggerFeedbackOrDestroy(*shot.projectile);
    TriggerFeedbackOrDestroy(*shot.target);
    return true;
  });
}

void MeteorFeedbackController::OnCreate() {
  // Replaces whatever value the component was set up with. Frozen meteors still turn and count
  // their time, but neither move nor strike.
  freezeMeteors = catalog::ExperienceConfigurationController::ShouldNoDamage();
}

void MeteorFeedbackController::OnChallengePresented(GraphMotorFeedbackDelegate& game) {
  // One meteor at a time: if the last one is still listed, a new presentation leaves it flying
  // with its clock unchanged.
  if (!meteors.empty() || game.IsFinished() || !meteorSpawnPoint) return;
  SceneObject& object = Instantiate(meteorPrefab, SpawnOptions{.parent = meteorSpawnPoint.Get(), .name = "Meteor"});
  // Shifts the start along the spawn point's negative x axis: a draw of -250 at a scale of 0.01
  // gives -2.5. This must come before the origin is stored below, because the flight is measured
  // from there.
  object.SetLocalPosition({static_cast<float>(Random().Range(-500, 0)) * spawnOffsetScale, 0, 0});
  const float duration = game.GetCurrentChallenge().durationRequirement;
  meteors.push_back({.meteor = object.GetOrAdd<MeteorBehaviour>(),
                     .target = meteorTarget,
                     .originPosition = object.Position(),
                     .feedbackDelegate = &game,
                     .duration = duration});
  if (cannon) cannon->IdleAimAtTarget(object);
}

void MeteorFeedbackController::OnUserSuccess(GraphMotorFeedbackDelegate& game) {
  for (auto info = meteors.rbegin(); info != meteors.rend(); ++info) {
    if (!info->meteor) continue;
    // From here until the hit the game waits, and OnFrame lets no meteor strike, even if its time
    // runs out while the shot is under way.
    info->shouldHit = true;
    queuedShots_.push_back({.target = info->meteor->Object(), .required = true});
  }
  FireQueued();
}

void MeteorFeedbackController::OnUserFailure(GraphMotorFeedbackDelegate& game) {
  // Shapes without a presentation have no meteor to miss.
  const auto first =
      std::ranges::find_if(meteors, [](const MeteorInfo& info) { return static_cast<bool>(info.meteor); });
  if (first == meteors.end() || !meteorSpawnPoint) return;
  const auto scatter = [] { return static_cast<float>(Random().Range(-100, 100)); };
  SceneObject& miss = meteorSpawnPoint->AddChild("Miss");
  // The marker lands near the meteor: draws of up to 100 at a scale of 0.01 put it within 1 unit
  // on each axis.
  miss.SetPosition(first->meteor->Object().Position() + Vector3{scatter(), scatter(), scatter()} * spawnOffsetScale);
  // No meteor is marked for this shot, so the game does not wait for it.
  queuedShots_.push_back({.target = miss});
  FireQueued();
}

// A meteor that was destroyed in some other way no longer counts, so it cannot hold the game up
// for ever.
bool MeteorFeedbackController::IsInAnimation() const {
  return std::ranges::any_of(
      meteors, [](const MeteorInfo& info) { return info.shouldHit && info.meteor && !info.meteor->wasHit; });
}

// An accepted order takes the cannon out of idle, so the loop runs on only past targets that have
// vanished; those are dropped. The shot is copied because its place in the queue is erased before
// it is used.
void MeteorFeedbackController::FireQueued() {
  while (!queuedShots_.empty() && cannon && cannon->CanFire()) {
    const Shot shot = queuedShots_.front();
    queuedShots_.erase(queuedShots_.begin());
    if (shot.target) cannon->FireAt(shot.target, kAimTime);
  }
}

void MeteorFeedbackController::OnFrame() {
  FireQueued();
  // The game answers a strike by asking for the next meteor, which it gets only once the struck one has left the list.
  std::vector<Ref<GraphMotorFeedbackDelegate>> struck;
  std::erase_if(meteors, [this, &struck](MeteorInfo& info) {
    if (!info.meteor || info.meteor->wasHit) {
      // The object lingers for its effect, but its entry goes at once, which frees the list for
      // the next meteor.
      if (info.meteor) info.meteor->Object().Destroy(kMeteorLinger);
      return true;
    }
    // A meteor whose time has run out without a strike stays where it is until it is hit or
    // removed.
    if (info.elapsedTime >= info.duration) return false;
    info.elapsedTime += Time::Delta();
    const float p = info.duration > 0 ? info.elapsedTime / info.duration : 1;
    SceneObject& meteor = info.meteor->Object();
    const Vector3 target = info.target ? info.target->Position() : info.originPosition;
    if (const Vector3 way = (target - info.originPosition).Normalized(); way != Vector3{})
      meteor.SetRotation(Quaternion::LookRotation(way));
    if (freezeMeteors) return false;
    // Squaring p makes the meteor speed up: halfway through its time it has covered a quarter of
    // the way.
    meteor.SetPosition(info.originPosition + (target - info.originPosition) * (p * p));
    // Once the game is over, a meteor that arrives strikes nothing.
    const bool finished = !info.feedbackDelegate || info.feedbackDelegate->IsFinished();
    // A shot already on its way to a marked meteor wins over the arrival.
    if (p < 1 || IsInAnimation() || finished) return false;
    info.meteor->wasHit = true;
    if (info.meteor->onHitFeedback) info.meteor->onHitFeedback->PlayFeedbacks();
    meteor.Destroy(kMeteorLinger);
    struck.push_back(info.feedbackDelegate);
    return true;
  });
  for (const auto& game : struck) {
    if (game) game->OnFailAnimationCompleted();
  }
}

void MultiMeteorFeedbackSystem::OnFirstFrame() {
  // With a whole ring there is no single meteor to track, so the idle head turns to the spawn
  // point, and projectiles head there first.
  if (cannon) cannon->IdleAimAtTarget(meteorSpawnPoint);
}

void MultiMeteorFeedbackSystem::OnChallengePrepared(GraphMotorFeedbackDelegate& game) {
  for (const auto& other : additionalFeedbacks) {
    if (other) other->OnChallengePrepared(game);
  }
  // The additional feedbacks have been told by now, whatever happens to the ring. A ring that
  // still has meteors listed is kept, not built again.
  if (!meteors.empty() || !meteorSpawnPoint) return;
  const Vector3 centre = game.GetCameraTargetPosition();
  const Ref<Camera> camera = game.GetCamera();
  // A tile on the screen is seen in the world at the target's depth; without a camera its position is the world's.
  const float depth = camera ? camera->WorldToScreenPoint(centre).z : 0;
  for (const Ref<RectTransform>& tile : game.GetTiles()) {
    if (!tile) continue;
    const Vector3 at = tile->Object().Position();
    const Vector3 seen = camera ? camera->ScreenToWorldPoint(at.WithZ(depth)) : at;
    Vector3 out = (seen - centre).Normalized();
    // A tile seen right at the target has no direction of its own: its meteor stands above, still on the circle.
    if (out == Vector3{}) out = camera ? camera->Object().Up() : Vector3::Up();
    // With the centre at the origin, a tile seen at (3, 4, 0) gives the direction (0.6, 0.8, 0),
    // and at a distance of 1000 the meteor stands at (600, 800, 0). How far off the tile is seen
    // makes no difference.
    const Vector3 place = centre + out * meteorsDistance;
    SceneObject& object = Instantiate(meteorPrefab, SpawnOptions{.parent = meteorSpawnPoint.Get(), .name = "Meteor"});
    object.SetPosition(place);
    // Turns the meteor to face the centre.
    if (const Vector3 back = (centre - place).Normalized(); back != Vector3{})
      object.SetRotation(Quaternion::LookRotation(back));
    meteors.push_back({.meteor = object.GetOrAdd<MeteorBehaviour>()});
  }
}

void MultiMeteorFeedbackSystem::OnChallengePresented(GraphMotorFeedbackDelegate& game) {
  for (const auto& other : additionalFeedbacks) {
    if (other) other->OnChallengePresented(game);
  }
}

void MultiMeteorFeedbackSystem::OnUserSuccess(GraphMotorFeedbackDelegate& game) {
  for (const auto& other : additionalFeedbacks) {
    if (other) other->OnUserSuccess(game);
  }
  for (auto info = meteors.rbegin(); info != meteors.rend(); ++info) {
    if (!info->meteor) continue;
    info->shouldHit = true;
    queuedVolley_.push_back(info->meteor->Object());
  }
  // FireAt takes the list by value, so a refusal leaves the queue whole, and OnFrame offers it
  // again until the cannon is idle.
  if (cannon && cannon->FireAt(queuedVolley_)) queuedVolley_.clear();
}

void MultiMeteorFeedbackSystem::OnUserFailure(GraphMotorFeedbackDelegate& game) {
  for (const auto& other : additionalFeedbacks) {
    if (other) other->OnUserFailure(game);
  }
}

bool MultiMeteorFeedbackSystem::IsInAnimation() const {
  return std::ranges::any_of(
      meteors, [](const MeteorInfo& info) { return info.shouldHit && info.meteor && !info.meteor->wasHit; });
}

// Retries a waiting volley, then sweeps out the meteors that were hit. Nothing here moves a meteor
// or counts its time.
void MultiMeteorFeedbackSystem::OnFrame() {
  if (!queuedVolley_.empty() && cannon && cannon->FireAt(queuedVolley_)) queuedVolley_.clear();
  std::erase_if(meteors, [](const MeteorInfo& info) {
    if (!info.meteor || info.meteor->wasHit) {
      if (info.meteor) info.meteor->Object().Destroy(kMeteorLinger);
      return true;
    }
    return false;
  });
}

}  // namespace orvessa::games
