#pragma once

#include "input/character/capabilities.h"
#include "platform/animation/animator/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "player/core/capabilities.h"
#include "player/core/player_controller.h"
#include "player/core/player_events.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"
#include "world/capabilities.h"

namespace orvessa::world {

using namespace player;
using test::Near;

/// Has every capability of a player, and moves only when the test or a world object moves it.
class Visitor : public Component,
                public IPlayerController,
                public input::CanCollect,
                public CanTakeDamage,
                public HasScore,
                public CanShake,
                public CanAutoLand,
                public CanJumpOnTarget,
                public ConsumesStamina,
                public input::CanBeTrapped,
                public CanGrab {
 public:
  PlayerTags tags;
  int points = 0, collections = 0, bounces = 0;
  float health = 1, stamina = 100;
  // These are the switches a test sets by hand: refuses turns collectables away, isFalling
  // prevents a shake from starting, and nothing in this class sets finishedShaking, not even
  // StopShake.
  bool refuses = false, isFalling = false, isShaking = false, finishedShaking = false, isTrapped = false;

  SceneObject& GetTransform() const override { return Object(); }
  Ref<Animator> GetAnimator() const override { return nullptr; }
  PlayerTags& GetTagsObject() override { return tags; }
  bool CanCollectItem(input::Collectable&) override { return !refuses; }
  // Does not look at refuses, which only CanCollectItem reports, so a caller that skips that check
  // still raises the count and the score.
  bool Collect(input::Collectable& item) override {
    ++collections;
    points += item.GetScore();
    return true;
  }
  // Takes the full amount with no floor: from health 1, damage of 3 leaves -2 and HasMoreHealth
  // turns false. Resistance and blocking have no effect here.
  float ApplyDamage(float damage, DamageType) override {
    health -= damage;
    return damage;
  }
  void SetDamageResistance(Resistance) override {}
  bool CanApplyDamage(DamageType) const override { return true; }
  void BlockAllDamage(bool) override {}
  bool HasMoreHealth() const override { return health > 0; }
  void AddPoints(int value) override { points += value; }
  // Points may go below zero, so a loss of 1 from a fresh visitor reads as -1.
  void ReducePoints(int value) override { points -= value; }
  int GetPoints() const override { return points; }
  bool CanStartShaking() const override { return !isFalling; }
  bool IsShaking() const override { return isShaking; }
  void StartShake() override { isShaking = true; }
  void StopShake() override { isShaking = false; }
  bool DidFinishShaking() const override { return finishedShaking; }
  bool AutoLandActive() const override { return true; }
  void JumpOffTarget(JumpableTarget&, Vector3, float) override { ++bounces; }
  float GetJumpPower() const override { return 1; }
  void DrainStamina(float amount) override { stamina -= amount; }
  void AddStamina(float amount) override { stamina += amount; }
  bool CanBeTrappedNow() const override { return true; }
  void OnEnterTrap() override { isTrapped = true; }
  void OnExitTrap() override { isTrapped = false; }
  void OnStartGrabbing(Grabbable&) override {}
};

/// An event bus and a visitor, who starts far from the origin.
class WorldTest : public test::SceneTest {
 protected:
  // Well outside a volume of the default radius at the origin.
  static constexpr Vector3 kAway{500, 0, 0};

  WorldTest() {
    Scene::Create("Bus").Add<PlayerEventsTrackingSystem>();
    SceneObject& object = Scene::Create("Visitor").SetPosition(kAway);
    object.Add<Rigidbody>({.isKinematic = true});
    object.Add<SphereCollider>({.radius = 0.1f});
    visitor = object.Add<Visitor>();
  }

  /// A component at the origin, set up before it is created.
  template <class T>
  static T& Make(const std::function<void(T&)>& setUp = [](T&) {}) {
    // The result is looked up on the object that Instantiate returns, not taken from the reference
    // that setUp was given.
    return Instantiate([&](SceneObject& root) { setUp(root.Add<T>()); }).template Get<T>();
  }
  /// The same in a round trigger volume.
  template <class T>
  static T& Volume(const std::function<void(T&)>& setUp = [](T&) {}, float radius = 1) {
    T& component = Make<T>(setUp);
    // The collider comes after Make, so setUp cannot reach it. With the default radius, the
    // visitor's own 0.1 makes contact begin about 1.1 from the centre.
    component.Object().template Add<SphereCollider>({.radius = radius, .isTrigger = true});
    return component;
  }

  /// Long enough for the trigger notice, and for the events that follow from it.
  void GoTo(Vector3 position) {
    // The position is set in one jump, so volumes lying between the two places are not visited on
    // the way.
    visitor->Object().SetPosition(position);
    Step(4);
  }
  void Touch(Vector3 position = {}) {
    GoTo(position);
    // Leaving gets its own steps too, so a following Touch counts as a new entry.
    GoTo(kAway);
  }
  Vector3 Position() const { return visitor->Object().Position(); }

  /// Collects the first event of its type of each frame from now on.
  template <class Event>
  const std::vector<Event>& Record() {
    // Shared with the hook below, which keeps the vector alive after this function returns and so
    // keeps the returned reference usable.
    const auto seen = std::make_shared<std::vector<Event>>();
    recorders_.push_back(FrameLoop::AddSystem(FramePhase::AfterFrameHooks, [seen] {
      // Stores a copy, so the record does not depend on how long the bus keeps the event. Frames
      // without one add nothing.
      if (const Event* event = PlayerEventsTrackingSystem::GetEvent<Event>()) seen->push_back(*event);
    }));
    return *seen;
  }

  Ref<Visitor> visitor;

 private:
  // Holds the subscriptions for the life of the fixture, so that recording goes on after Record
  // returns.
  std::vector<Subscription> recorders_;
};

}  // namespace orvessa::world
