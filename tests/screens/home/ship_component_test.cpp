/*
 * Drives a ship's thrusters, engine sound and hovering through simulated time. Switching the
 * thrusters off takes effect after a moment, so that switching back on can cancel it, while
 * hovering and gliding home both measure from the position the ship first had.
 */
#include "screens/home/ship_component.h"

#include "platform/core/time.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::screens {
namespace {

using test::Near;

class Ships : public test::SceneTest {
 protected:
  Ships() {
    ship.leftThruster = root.AddChild("Left");
    ship.rightThruster = root.AddChild("Right");
    ship.audioSource = root.Add<AudioSource>();
    // Two seconds of silence: the 0.75 s played below do not reach the loop's end, so a position
    // that grows proves the sound was not restarted.
    ship.engineSound = std::make_shared<AudioClip>(Waveform{std::vector<int16_t>(22050 * 2)});
    ship.leftThruster->SetActive(false);
    ship.rightThruster->SetActive(false);
    Step();
  }
  bool ThrustersShown() const { return ship.leftThruster->IsActiveSelf() && ship.rightThruster->IsActiveSelf(); }

  SceneObject& root = Scene::Create("Ship").SetLocalPosition({1, 2, 3});
  ShipComponent& ship = root.Add<ShipComponent>();
};

TEST_F(Ships, ThrustersRunOnBrieflyAndASwitchBackOnKeepsTheEngineGoing) {
  ship.EnableThrusters(true);
  EXPECT_TRUE(ship.Flying());
  EXPECT_TRUE(ThrustersShown());
  EXPECT_TRUE(ship.audioSource->IsPlaying());
  EXPECT_TRUE(ship.audioSource->loop);
  RunFor(0.5);
  const float heard = ship.audioSource->Position();
  EXPECT_GT(heard, 0.4f);

  ship.EnableThrusters(false);
  EXPECT_FALSE(ship.Flying()) << "at once";
  RunFor(0.05);
  EXPECT_TRUE(ThrustersShown());
  // Coming 0.05 s after the switch off, this must cancel the pending stop; the next 0.2 s run past
  // the moment it would have come.
  ship.EnableThrusters(true);
  RunFor(0.2);
  EXPECT_TRUE(ThrustersShown());
  EXPECT_GT(ship.audioSource->Position(), heard) << "not started again";

  ship.EnableThrusters(false);
  ship.EnableThrusters(false);
  RunFor(0.15);
  EXPECT_FALSE(ThrustersShown());
  EXPECT_FALSE(ship.audioSource->IsPlaying());

  ship.EnableThrusters(true);
  root.SetActive(false);
  ship.EnableThrusters(false);
  EXPECT_FALSE(ThrustersShown()) << "a hidden ship stops at once";
}

TEST_F(Ships, HoversAboutItsFirstHeightOnlyWhileShakingAndGlidesBackWhenReset) {
  EXPECT_EQ(ship.InitialPosition(), (Vector3{1, 2, 3}));
  ship.EnableShaking(true);
  for (int frame = 0; frame < 40; ++frame) {
    // Forty frames of 0.1 s cover 4 s, more than half a period of the sine, so the check does not
    // rest on one still moment.
    Step(1, 0.1);
    const float swing = 0.001f * static_cast<float>(std::sin(Time::Game()));
    ASSERT_THAT(root.LocalPosition(), Near(Vector3{1, 2 + swing, 3}, 1e-6f)) << frame;
  }
  ship.EnableShaking(false);
  root.SetLocalPosition({1, 1.9f, 3.5f});
  RunFor(0.5);
  EXPECT_THAT(root.LocalPosition(), Near(Vector3{1, 1.9f, 3.5f})) << "a dive is left alone";
  ship.ResetPosition();
  // The glide starts about 0.51 away and must still be under way after 0.1 s, which rules out a
  // jump.
  RunFor(0.1);
  EXPECT_GT(Distance(root.LocalPosition(), ship.InitialPosition()), 0.01f);
  RunFor(0.2);
  EXPECT_THAT(root.LocalPosition(), Near(Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace orvessa::screens
