/*
 * Checks how a character picks up, uses and collects things. The pickup and interaction fixtures
 * store a closure in puppet.act that calls the controller under test once a frame; the tests
 * change plain fields such as held or motion and then let simulated time run. The closures read
 * those fields live, so a change counts from the next frame on, and the controller's last answer
 * stays in carried or worked. Collecting needs no closure, since it follows from moving the hero's
 * collider into the item's trigger.
 */
#include "character_test.h"
#include "input/character/capsule_collectable.h"
#include "input/character/interactables.h"
#include "input/character/interaction_controller.h"
#include "input/character/physics_pickable_object.h"
#include "input/character/simple_pickup_controller.h"
#include "platform/animation/animator/animator.h"

namespace orvessa::input {
namespace {

using test::AddBlock;
using test::Near;

class PickingUp : public CharacterTest {
 protected:
  PickingUp() {
    puppet.act = [this] { carried = picker.HandlePickUp([this] { return held; }, puppet, hero); };
    crate.Add<PhysicsPickableObject>();
  }
  void Hold(bool hold, double seconds) {
    held = hold;
    RunFor(seconds);
  }

  SceneObject& crate = AddBlock({0, 0.5f, 1.5f}, Vector3::One()).Object();
  Rigidbody& body = crate.Add<Rigidbody>();
  SimplePickupController picker;
  bool held = false;
  Ref<Pickupable> carried;
};

TEST_F(PickingUp, AHoldAttachesAndTheReleaseThrows) {
  Hold(true, 0.6);
  EXPECT_TRUE(carried);
  EXPECT_EQ(crate.Parent(), &hero);
  EXPECT_EQ(crate.LocalPosition(), (Vector3{0, 4, 0}));

  Hold(false, 0.2);
  Hold(true, 0.5);
  // The throw comes between 0.28 and 0.34 s after a release. The earlier 0.2 s must not count
  // towards it, or 0.2 + 0.28 = 0.48 s would already have thrown the crate here.
  Hold(false, 0.28);
  EXPECT_TRUE(carried) << "pressing again took the throw back";
  ASSERT_TRUE(RunUntil([&] { return !carried; }, 0.06));
  EXPECT_EQ(crate.Parent(), nullptr);
  EXPECT_THAT(body.Velocity(), Near(Vector3{0, 1, 1}.Normalized() * 6));
}

// Holding for 0.4 s is too short to attach the crate, whereas 0.6 s is enough in the test above.
// Moving 50 units off before a full second's hold shows that the broken attempt left no crate
// remembered.
TEST_F(PickingUp, AShortHoldLeavesNothingInHandAndNothingToTakeFromAfar) {
  Hold(true, 0.4);
  Hold(false, kFrame);
  EXPECT_FALSE(carried);
  hero.SetPosition({50, 0.1f, 0});
  Hold(true, 1);
  EXPECT_FALSE(carried);
  EXPECT_EQ(crate.Parent(), nullptr);
}

// The rival faces the crate from the other side, 1.5 units off like the hero, but starts 0.1 s
// later. Its check runs in each of its frames while it holds and then releases, and the hero keeps
// holding throughout.
TEST_F(PickingUp, ASecondPickerCanNeitherTakeNorThrowIt) {
  Puppet& rival = Scene::Create("Rival").SetPosition({0, 0.1f, 3}).SetEulerAngles({0, 180, 0}).Add<Puppet>();
  SimplePickupController rivalPicker;
  bool rivalHolds = true;
  Hold(true, 0.1);
  rival.act = [&] { EXPECT_FALSE(rivalPicker.HandlePickUp([&] { return rivalHolds; }, rival, rival.Object())); };
  RunFor(1);
  rivalHolds = false;
  RunFor(1);
  EXPECT_EQ(crate.Parent(), &hero);
}

TEST_F(PickingUp, WhatWasJustDroppedMustBePickedUpAnew) {
  Hold(true, 0.6);
  picker.Abort(puppet);
  EXPECT_FALSE(body.IsKinematic());
  crate.SetPosition({0, 0.5f, 1.5f});
  body.SetVelocity({});
  // The count starts afresh after the abort: 0.2 s takes nothing, and a further 0.4 s makes up 0.6
  // s. Had the first hold still counted, the crate would have attached at once.
  Hold(true, 0.2);
  EXPECT_FALSE(carried);
  Hold(true, 0.4);
  EXPECT_EQ(crate.Parent(), &hero);
}

TEST_F(PickingUp, AMissedThrowChargesAgainEvenAfterAnotherPress) {
  Hold(true, 0.6);
  Hold(false, 0.1);
  // A disabled puppet does not call the picker, so the moment for the throw passes unseen. The
  // later release has to charge again, and its 0.4 s is longer than a throw needs.
  puppet.SetEnabled(false);
  RunFor(1);
  puppet.SetEnabled(true);
  Hold(true, 0.1);
  EXPECT_EQ(crate.Parent(), &hero);
  Hold(false, 0.4);
  EXPECT_EQ(crate.Parent(), nullptr);
}

class Interacting : public CharacterTest {
 protected:
  Interacting() {
    puppet.act = [this] {
      // An empty motion stands for no input; without the first test, a query with an empty key
      // would match it.
      worked = controller.Update([this](const std::string& key) { return !key.empty() && key == motion; }, puppet, hero,
                                 Time::Delta());
    };
  }
  void Perform(std::string name, double seconds) {
    motion = std::move(name);
    RunFor(seconds);
  }

  SceneObject& target = AddBlock({0, 1, 1.5f}, {1, 2, 1}).Object();
  InteractionController controller;
  std::string motion;
  Ref<Interactable> worked;
};

TEST_F(Interacting, ADoorTogglesAtOnceButNotWhileItMoves) {
  InteractableDoor& door = target.Add<InteractableDoor>();
  door.doorAnimator = target.Add<Animator>();
  Perform("Interact", 1.9);
  EXPECT_EQ(door.GetState(), InteractableDoor::State::Opening);
  EXPECT_TRUE(door.doorAnimator->GetBool("IsOpen"));
  Perform("", 0.2);
  EXPECT_EQ(door.GetState(), InteractableDoor::State::Opened);
  Perform("Interact", kFrame);
  EXPECT_FALSE(door.doorAnimator->GetBool("IsOpen"));
}

TEST_F(Interacting, AHoldOfItsOwnMotionUsesAnObjectUp) {
  InteractableObject& lever = target.Add<InteractableObject>();
  SceneObject& glow = Scene::Create("Glow");
  lever.interactionMotionName = "Defend";
  lever.turnOffWhenNotInteractable = {glow};
  lever.interactionEffect = [](SceneObject&) {};
  Perform("Interact", 2);
  Perform("Defend", 0.9);
  // Five frames without the motion clear the 0.9 s held so far, but the four frames further down
  // do not: there 0.9 + 0.2 = 1.1 s completes the use.
  Perform("", 5 * kFrame);
  Perform("Defend", 0.9);
  EXPECT_FALSE(lever.didInteract) << "a gap forgets the time";
  Perform("", 4 * kFrame);
  Perform("Defend", 0.2);
  EXPECT_EQ(target.ChildCount(), 1);
  EXPECT_FALSE(glow.IsActive());
  lever.Reset();
  EXPECT_FALSE(controller.CanTraceInteraction(puppet, hero));
}

TEST_F(Interacting, AReleaseTypeFiresOnTheFifthFrameAfterALongEnoughHold) {
  InteractableObject& lever = target.Add<InteractableObject>();
  lever.waitForInteractionRelease = true;
  Perform("Interact", 0.5);
  Perform("", 1);
  Perform("Interact", 1.5);
  Perform("", 4 * kFrame);
  EXPECT_TRUE(worked);
  EXPECT_FALSE(lever.didInteract);
  Step();
  EXPECT_TRUE(lever.didInteract);
}

class Collector : public Component, public CanCollect {
 public:
  bool accepts = true, takes = true;
  int taken = 0;

  bool CanCollectItem(Collectable&) override { return accepts; }
  bool Collect(Collectable& item) override {
    taken += takes ? item.GetAmount() : 0;
    return takes;
  }
  SceneObject& GetTransform() const override { return Object(); }
};

using Collecting = CharacterTest;

TEST_F(Collecting, AnItemIsTakenOnceAndOnlyByAWillingCollector) {
  const Ref<CapsuleCollectable> item = Scene::Create("Item").SetPosition({9, 1, 0}).Add<CapsuleCollectable>();
  item->Object().Add<CapsuleCollider>({.isTrigger = true});
  item->collectEffect = [](SceneObject& effect) { effect.name = "Sparkle"; };
  hero.Add<SphereCollider>({.center = {0, 1, 0}});
  // Each visit ends away from the item, so that the next one enters its trigger anew. The four
  // visits meet no collector, one that refuses beforehand, one that fails in Collect, and one that
  // takes the item.
  const auto visit = [&] {
    for (const float x : {9.0f, 0.0f}) {
      hero.SetPosition({x, 0.1f, 0});
      Step(3);
    }
  };
  visit();
  Collector& collector = hero.Add<Collector>();
  collector.accepts = false;
  visit();
  collector.accepts = true;
  collector.takes = false;
  visit();
  EXPECT_TRUE(item);
  EXPECT_FALSE(Scene::FindObject("Sparkle"));

  collector.takes = true;
  visit();
  EXPECT_FALSE(item);
  EXPECT_EQ(collector.taken, 1);
  EXPECT_EQ(Scene::FindObject("Sparkle")->Position(), (Vector3{9, 1, 0}));
}

}  // namespace
}  // namespace orvessa::input
