#include "cards_test.h"
#include "content/input/engine_controllers.h"
#include "content/input/motion_inputs.h"
#include "input/guidelines/guideline_zone_controller.h"
#include "level/status/level_status_controller.h"
#include "platform/physics/colliders.h"
#include "player/core/player_character_controller.h"

namespace orvessa::input {
namespace {

class GuidelineZone : public CardsTest {
 protected:
  GuidelineZone() {
    zone.guideline = GuidelineType::Climb;
    player.Add<player::PlayerCharacterController>();
  }

  void Enter() { zone.Object().NotifyTrigger(ContactPhase::Enter, collider); }
  void Leave() { zone.Object().NotifyTrigger(ContactPhase::Exit, collider); }
  bool ShowsAfter(double seconds) {
    RunFor(seconds);
    return cards.IsShowing();
  }

  GuidelineZoneController& zone = AddManager<GuidelineZoneController>();
  SceneObject& player = Scene::Create("Player", false);
  Collider& collider = player.Add<SphereCollider>();
};

TEST_F(GuidelineZone, HidesItsOwnCardAfterTheCooldownAndNoOther) {
  zone.cooldown = 2;
  zone.showOnce = true;
  zone.Object().NotifyTrigger(ContactPhase::Enter, Scene::Create("Crate").Add<SphereCollider>());
  EXPECT_FALSE(cards.IsShowing());
  Enter();
  RunFor(0.5);
  Leave();
  EXPECT_TRUE(ShowsAfter(2.3));
  EXPECT_FALSE(ShowsAfter(0.3));

  cards.ShowInstruction(GuidelineType::Gliding);
  Enter();
  Leave();
  EXPECT_TRUE(ShowsAfter(3));
}

TEST_F(GuidelineZone, TheFirstTimeDelayWaitsOnlyForAPlayerWhoStays) {
  const struct {
    float delay;
    bool stays, showsAtOnce, showsLater;
  } cases[] = {{1, false, false, false}, {1, true, false, true}, {0, true, true, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    zone.firstTimeDelay = row.delay;
    Enter();
    EXPECT_EQ(ShowsAfter(0.5), row.showsAtOnce);
    if (!row.stays) Leave();
    EXPECT_EQ(ShowsAfter(1), row.showsLater);
    Leave();
    EXPECT_FALSE(ShowsAfter(1));
  }
}

TEST_F(GuidelineZone, ABlockingZoneHoldsTheCharacterUntilItsCardGoes) {
  auto& character = player.Get<player::PlayerCharacterController>();
  AddManager<level::LevelStatusController>().playerCharacterController = character;
  zone.blockCharacter = true;
  zone.actionDwellDuration = 1;
  Enter();
  Step(2);
  EXPECT_FALSE(character.IsEnabled());
  zone.Object().SetActive(false);
  EXPECT_TRUE(character.IsEnabled());
  EXPECT_FALSE(ShowsAfter(0.1));
}

TEST_F(GuidelineZone, ThePatientsMovementDismissesTheCardOrFillsItsBar) {
  Instantiate([](SceneObject& level) {
    content::BuildBodyController(level);
    content::AddMotionInput(level);
  });
  for (const auto& [type, movement] : {std::pair{GuidelineType::Interact, "hands-forward"},
                                       {GuidelineType::MoveForward, "step-forward"},
                                       {GuidelineType::Climb, "climb"}}) {
    Begin("rest");
    RunFor(2);
    zone.guideline = type;
    Enter();
    EXPECT_TRUE(ShowsAfter(2)) << movement;
    Begin(movement);
    EXPECT_FALSE(ShowsAfter(3)) << movement;
  }

  zone.actionDwellDuration = 0.6f;
  Enter();
  EXPECT_TRUE(ShowsAfter(1.5));
  EXPECT_GT(cards.GetFillValue(), 0.2f);
  EXPECT_FALSE(ShowsAfter(6));
  EXPECT_FALSE(zone.Object().IsActive());
}

}  // namespace
}  // namespace orvessa::input
