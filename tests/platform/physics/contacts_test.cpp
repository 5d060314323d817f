/*
 * Advances small scenes by a set number of physics steps and compares what the objects hear, or
 * where they end up, with worked-out values. A Listener appends each notice to a string, so one
 * comparison covers the order, the count and the names. Tests that build a scene more than once
 * clear it or restart in between, since objects left over would take part in the next run.
 */
#include "support/math_matchers.h"
#include "support/physics_fixtures.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

/// Writes "+Name", "=Name" and "-Name" for trigger notices, and the same in brackets for contacts.
class Listener : public Component {
 public:
  // Returns the notices since the previous call and starts afresh; the stored collision is left
  // alone.
  std::string Take() { return std::exchange(heard_, ""); }
  std::function<void(Collider&)> onEnter;
  // The latest contact of whichever phase, so after an exit it describes the exit.
  Collision last;

 private:
  void OnTriggerEnter(Collider& other) override {
    heard_ += "+" + other.Object().name;
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { heard_ += "=" + other.Object().name; }
  void OnTriggerExit(Collider& other) override { heard_ += "-" + other.Object().name; }
  void OnCollisionEnter(const Collision& collision) override { Note('+', collision); }
  void OnCollisionStay(const Collision& collision) override { Note('=', collision); }
  void OnCollisionExit(const Collision& collision) override { Note('-', collision); }
  // The name is that of the object holding the other collider, which may be a child of the body. A
  // first contact with Wall reads "[+Wall]".
  void Note(char phase, const Collision& collision) {
    heard_ += fmt::format("[{}{}]", phase, collision.collider->Object().name);
    last = collision;
  }

  std::string heard_;
};

class Contacts : public SceneTest {
 protected:
  // Each frame is a little longer than a fixed step, so rounding cannot leave the clock just short
  // of one and skip it. Over 325 steps the surplus is about 0.0003 s, too little to add a step.
  static void PhysicsSteps(int count) { Step(count, Time::FixedStep() + 1e-6); }
};

TEST_F(Contacts, TriggersNoticeEveryWayInAndOut) {
  enum class Body { Dynamic, Kinematic, OnTrigger, None };
  using Move = std::function<void(SceneObject & zone, SceneObject & visitor)>;
  const Move walkIn = [](SceneObject&, SceneObject& visitor) { visitor.SetPosition({}); };
  const Move teleportAway = [](SceneObject&, SceneObject& visitor) { visitor.SetPosition({0, 900, 0}); };
  const Move zoneComes = [](SceneObject& zone, SceneObject& visitor) { zone.SetPosition(visitor.Position()); };
  const Move zoneLeaves = [](SceneObject& zone, SceneObject&) { zone.SetPosition({}); };
  const char *const zoneAll = "+Hand=Hand-Hand", *const visitorAll = "+Zone=Zone-Zone";
  const struct {
    const char* name;
    Body body;
    Move enter, leave;
    const char *zoneHears, *visitorHears;
  } cases[] = {
      {"dynamic body moved by its transform", Body::Dynamic, walkIn, teleportAway, zoneAll, visitorAll},
      {"kinematic body", Body::Kinematic, walkIn, teleportAway, zoneAll, visitorAll},
      {"moving trigger", Body::Kinematic, zoneComes, zoneLeaves, zoneAll, visitorAll},
      {"trigger with the body", Body::OnTrigger, zoneComes, zoneLeaves, zoneAll, ""},
      {"no body on either side", Body::None, walkIn, teleportAway, "", ""},
      {"visitor deactivated", Body::Dynamic, walkIn, [](auto&, auto& visitor) { visitor.SetActive(false); }, zoneAll,
       "+Zone=Zone"},
      {"zone deactivated", Body::Dynamic, walkIn, [](auto& zone, auto&) { zone.SetActive(false); }, "+Hand=Hand",
       visitorAll},
      {"collider disabled", Body::Kinematic, walkIn,
       [](SceneObject& zone, auto&) { zone.Get<Collider>().SetEnabled(false); }, zoneAll, visitorAll},
      {"collider destroyed", Body::Kinematic, walkIn,
       [](SceneObject&, SceneObject& visitor) { visitor.DestroyChildren(); }, "+Hand=Hand", "+Zone=Zone"},
      {"turning kinematic inside", Body::Dynamic, walkIn,
       [](auto&, SceneObject& visitor) { visitor.Get<Rigidbody>().SetKinematic(true); }, "+Hand=Hand=Hand",
       "+Zone=Zone=Zone"},
  };
  // Each row takes one step apart, two inside and one after leaving. The two inside give an enter
  // and a stay, the last an exit: "+Hand=Hand-Hand". Where the change does not end the overlap, as
  // on turning kinematic, the last step gives a second stay instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& zone = Scene::Create("Zone");
    zone.Add<BoxCollider>({.size = {4, 4, 4}, .isTrigger = true});
    // The visitor's collider is on a child; its body's object hears of it too.
    SceneObject& visitor = Scene::Create("Visitor").SetPosition({10, 0, 0});
    // The zone reaches 2 units from its centre, so at x = 10 the hand starts outside. At the
    // origin its centre, 1 up, lies inside.
    visitor.AddChild("Hand", {0, 1, 0}).Add<CapsuleCollider>();
    // With the body on the zone, the visitor's root has neither a body nor a collider of its own,
    // so its listener hears nothing.
    if (c.body != Body::None)
      (c.body == Body::OnTrigger ? zone : visitor)
          .Add<Rigidbody>({.isKinematic = c.body != Body::Dynamic, .useGravity = false});
    Listener &atZone = zone.Add<Listener>(), &atVisitor = visitor.Add<Listener>();

    PhysicsSteps(1);
    c.enter(zone, visitor);
    PhysicsSteps(2);
    c.leave(zone, visitor);
    PhysicsSteps(1);
    EXPECT_EQ(atZone.Take(), c.zoneHears);
    EXPECT_EQ(atVisitor.Take(), c.visitorHears);
    Scene::Clear();
  }
}

TEST_F(Contacts, AHookMayPutAwayOrDestroyWhatItHeardOf) {
  for (const bool destroys : {false, true}) {
    SceneObject& coin = Scene::Create("Coin");
    coin.Add<SphereCollider>({.isTrigger = true});
    coin.Add<Listener>().onEnter = [&](Collider&) { destroys ? coin.DestroyNow() : coin.SetActive(false); };
    SceneObject& hero = Scene::Create("Hero");
    hero.Add<Rigidbody>({.isKinematic = true});
    hero.Add<SphereCollider>();
    hero.Add<BoxCollider>();
    Listener& listener = hero.Add<Listener>();
    PhysicsSteps(3);
    // Both hero colliders overlap the coin from the first step, yet the hero hears one enter and
    // one exit, since the hook puts the coin away at the first notice. A coin destroyed in its
    // hook is not reported to the hero at all.
    EXPECT_EQ(listener.Take(), destroys ? "" : "+Coin-Coin");
    Scene::Clear();
  }
}

TEST_F(Contacts, ABodyWalkedIntoAWallTouchesItAndIsPushedOutWithoutGainingSpeed) {
  Listener& atWall = AddBlock({0, 0, 2}, {4, 4, 2}, "Wall").Object().Add<Listener>();
  SceneObject& hero = Scene::Create("Hero");
  hero.Add<CapsuleCollider>();
  Rigidbody& body = hero.Add<Rigidbody>({.useGravity = false, .freezeRotation = true});
  Listener& atHero = hero.Add<Listener>();
  PhysicsSteps(5);
  EXPECT_EQ(hero.Position(), Vector3::Zero());

  // The wall's near face is at z = 1 and the capsule's radius is 0.5, so at 0.53 it is 0.03 deep
  // in the wall. It has to be pushed back to 0.5 and be left with no speed.
  hero.SetPosition({0, 0, 0.53f});
  PhysicsSteps(2);
  EXPECT_EQ(atHero.Take(), "[+Wall][=Wall]");
  // The normal points from the other collider towards the listener, so the two sides see opposite
  // directions.
  EXPECT_THAT(atHero.last.normal, Near(Vector3::Back()));
  EXPECT_THAT(atWall.last.normal, Near(Vector3::Forward()));
  EXPECT_NEAR(atHero.last.point.z, 1, 1e-3);
  PhysicsSteps(50);
  EXPECT_NEAR(hero.Position().z, 0.5f, 0.01);
  EXPECT_THAT(body.Velocity(), Near(Vector3::Zero()));

  // Throws away the stay notices of the 50 steps, so the next comparison holds the exit alone.
  atHero.Take();
  hero.SetPosition({});
  PhysicsSteps(2);
  EXPECT_EQ(atHero.Take(), "[-Wall]");
}

TEST_F(Contacts, BodiesFallComeToRestAndFallOnWhenTheFloorGoes) {
  SceneObject& floor = Scene::Create("Floor").SetLocalScale(50);
  floor.Add<MeshCollider>({.mesh = {{{-1, 0, -1}, {0, 0, 1}, {1, 0, -1}}, {0, 1, 2}}});
  // After a fall of 60 it moves at about 34 units a second, or 0.7 in a step of 0.02 s, while it
  // is only 0.2 across. Checking for overlap at the end of each step could miss the floor.
  SceneObject& pebble = Scene::Create("Pebble").SetPosition({5, 60, 0});  // Fast enough to skip over the floor.
  pebble.Add<SphereCollider>({.radius = 0.1f});
  pebble.Add<Rigidbody>();
  SceneObject& table = Scene::Create("Table").SetPosition({0, 3, 0});
  table.Add<Rigidbody>({.mass = 5});
  for (const float x : {-1.0f, 1.0f}) table.AddChild("Leg", {x, -1, 0}).Add<BoxCollider>();

  PhysicsSteps(25);
  // 25 steps of 0.02 s make half a second of free fall, hence half of 9.81.
  EXPECT_NEAR(pebble.Get<Rigidbody>().Velocity().y, -9.81f / 2, 1e-3);
  PhysicsSteps(300);
  EXPECT_NEAR(pebble.Position().y, 0.1f, 0.01);
  // The legs are centred 1 below the table's origin and reach another 0.5 down, so it stands at
  // 1.5.
  EXPECT_THAT(table.Position(), Near(Vector3{0, 1.5f, 0}, 0.1f));
  EXPECT_THAT(table.Up(), Near(Vector3::Up(), 0.01f));

  floor.DestroyNow();
  PhysicsSteps(50);
  // One second of fall covers about 4.9, from 1.5 to about -3.4. A body that had come to rest must
  // therefore start moving again at once when its support goes.
  EXPECT_LT(table.Position().y, -3);
}

TEST_F(Contacts, ImpulsesMoveAndSpinDynamicBodiesOnly) {
  SceneObject& crate = AddBlock({}, Vector3::One()).Object();
  Rigidbody& body = crate.Add<Rigidbody>({.mass = 2, .useGravity = false});
  // An impulse of 4 on a mass of 2 gives a speed of 2, and five steps, 0.1 s, carry the crate 0.2.
  // Applied 0.5 to the left of the centre, it also turns the crate about its upright axis.
  body.AddImpulseAtPosition({0, 0, 4}, {-0.5f, 0, 0});
  EXPECT_EQ(body.Velocity(), (Vector3{0, 0, 2}));
  PhysicsSteps(5);
  EXPECT_THAT(crate.Position(), Near(Vector3{0, 0, 0.2f}));
  EXPECT_GT(crate.Forward().x, 0.3f) << "pushed on its left, it turns right";

  // Turning kinematic has to drop the speed it had as well as ignore the new impulse, or the crate
  // would leave 0.2.
  body.SetKinematic(true);
  body.AddImpulse({9, 0, 0});
  PhysicsSteps(5);
  EXPECT_THAT(crate.Position(), Near(Vector3{0, 0, 0.2f}));
}

TEST_F(Contacts, APileEndsTheSameEachTime) {
  const auto run = [this] {
    AddFloor();
    for (int i = 0; i < 12; ++i)
      AddBlock({0.3f * i, 1.0f + 1.2f * i, 0.1f * i}, Vector3::One()).Object().Add<Rigidbody>();
    PhysicsSteps(150);
    std::vector<Vector3> positions;
    for (const SceneObject* root : Scene::Roots()) positions.push_back(root->Position());
    // The positions are copied out before the restart, which gives the second run the same
    // starting state as the first. The comparison is exact, without a tolerance.
    RestartProcess();
    return positions;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace orvessa::test
