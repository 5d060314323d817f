/*
 * Plays small scripted missions about collecting things and checks the published maximum score,
 * the list of collectables and the moment the mission ends. Play runs a callback that builds the
 * script, after which the tests read the level's tags and drive the game by setting collected
 * flags, unpacking at pads and stepping the scene. CollectingTest covers containers, courses,
 * spawners and deliveries. SequenceTest adds a number puzzle whose rules are changed through level
 * parameters, the live configuration or its own fields.
 */
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/ui/shapes/shape_sequence_card_view.h"
#include "player/core/player_events.h"
#include "requirements/collecting/delivery.h"
#include "requirements/collecting/max_score.h"
#include "requirements/gliding/collect_items_in_sequence.h"
#include "requirements/gliding/gliding_numbers_modifier.h"
#include "support/mission_test.h"
#include "world/builders/hover_course/course_doors.h"
#include "world/builders/hover_course/finish_line.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/spawner/moving_elements_spawner.h"
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/objects/collectables/collectable_flower.h"
#include "world/scene/animated_teleportation_controller.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {
namespace {

using input::CollectableType;
using missions::MissionBuilder;
using ::testing::ElementsAre;
using Island = world::GlidingGameCollectableTarget;

class CollectingTest : public test::MissionTest {
 protected:
  // Takes a bare object so that it can serve both as a direct call and as the item factory of a
  // spawner.
  static void MakeMineral(SceneObject& object) {
    auto& item = object.Add<world::CollectableItem>();
    item.type = CollectableType::Mineral1;
    item.score = 10;
  }
  static SceneObject& AddMinerals(MissionBuilder& script, int count) {
    SceneObject& container = script.Object().AddChild("Minerals");
    for (int i = 0; i < count; ++i) MakeMineral(container.AddChild("Mineral"));
    return container;
  }
  // Dereferences the tag without a check, so it may be called only after a script has published a
  // maximum score. Target() has the same condition.
  static int MaxScore() { return level::LevelTags::Container().GetTag<level::LevelMaxScoreTag>()->MaxScore(); }
  static level::LevelCollectablesAmount& Target() {
    return *level::LevelTags::Container().GetTag<level::LevelCollectablesAmount>();
  }
};

TEST_F(CollectingTest, ContainersAddUpOnTheHud) {
  Play([](MissionBuilder& script) {
    auto& limited = script.With<AddMaxScoreFromCollectableContainer>();
    limited.container = AddMinerals(script, 4);
    // Caps what counts at three of the four minerals: 3 * 10 + 5 * 10 = 80.
    limited.maxElements = 3;
    script.With<AddMaxScoreFromCollectableContainer>().container = AddMinerals(script, 5);
    // The fixed value of 7 leaves no trace in the total once containers contribute.
    script.With<SetMaxLevelScore>().maxLevelScore = 7;
  });
  EXPECT_EQ(MaxScore(), 80);
  EXPECT_EQ(Hud().maxScoreLabel->Score(), 80);
  // The amount per type respects the cap, 3 + 5 = 8, whereas the item list below holds every
  // mineral, 4 + 5 = 9.
  EXPECT_EQ(Target().map.At(CollectableType::Mineral1), 8);
  EXPECT_EQ(Target().items.size(), 9);
}

TEST_F(CollectingTest, ACourseIsWorthAllOnItButOnlyMineralsAreItsTarget) {
  Play([](MissionBuilder& script) {
    SceneObject& course = AddMinerals(script, 2);
    course.AddChild("Finish").Add<world::FinishLineComponent>();
    script.With<SetupHoverCourseScore>().courseConfigurations = {course.Add<world::HoveringCourseCreator>()};
  });
  // Two minerals give 20, so the finish line accounts for the other 100.
  EXPECT_EQ(MaxScore(), 120);
  // The finish line is listed as an item but has no entry in the amounts per type.
  EXPECT_EQ(Target().items.size(), 3u);
  EXPECT_THAT(Target().map, ElementsAre(testing::Pair(CollectableType::Mineral1, 2)));
}

TEST_F(CollectingTest, SpawnersArePublishedOnTheEleventhUpdate) {
  Play([](MissionBuilder& script) {
    for (const size_t count : {4, 6}) {
      // One row of count minerals per spawner, 4 and 6, makes ten in total.
      script.Object().AddChild("Spawner").Add<world::MovingElementsSpawner>().itemBatches = {
          {.rows = {count, {.items = {{.item = MakeMineral}}}}}};
    }
    script.Then<PublishCollectionLevelMaxScore>().reachDestinationScore = 100;
  });
  // Ten updates must pass without publishing, which the mission's not having ended shows. The next
  // one publishes and ends it.
  Step(10);
  EXPECT_FALSE(mission->DidEnd());
  Step();
  // Ten minerals at 10 points plus 100 for reaching the destination.
  EXPECT_EQ(MaxScore(), 200);
  EXPECT_EQ(Target().map.At(CollectableType::Mineral1), 10);
}

TEST_F(CollectingTest, DeliveriesAreDrawnCountedAndFollowedByATeleport) {
  // Kept outside the callback because the test reads the drawn amounts after Play has returned.
  Ref<DeliverySetupRequirement> setup;
  Play(
      [&](MissionBuilder& script) {
        script.Object().Add<world::AnimatedTeleportationController>();
        setup = script.Then<DeliverySetupRequirement>();
        setup->randomizeCourses = setup->canTeleportToNextCourse = true;
        setup->coursesContainer = script.Object().AddChild("Courses");
        for (const float x : {5.0f, 10.0f, 15.0f}) {
          // The different x positions let the teleport be recognised from the hero's position
          // alone.
          SceneObject& course = setup->coursesContainer->AddChild("Course", {x, 0, 0});
          course.Add<world::HoveringCourseCreator>().course = {course};
          course.Add<world::LockableDoor>().door = course.AddChild("Door");
          course.AddChild("Flower").Add<world::CollectableFlower>().score = 50;
        }
        for (const auto type : {CollectableType::Flower1, CollectableType::Flower2}) {
          auto& pad = script.Object().AddChild("Pad").Add<world::CarriablesUnpackPad>();
          pad.type = type;
          // targetAmount is left unset here, as the setup requirement draws it when it runs.
          setup->deliveryConfigurations.push_back({pad, type});
        }
        // The monitor works on the amounts drawn by the setup, so it has to come after it in the
        // script.
        script.Then<DeliveryMonitorRequirement>().configuration = setup;
      },
      {{"key-mgsetting-teleport-on-delivery", "1"}});
  const auto& pads = setup->deliveryConfigurations;
  // How the three flowers are split between the pads is random, so only the sum can be checked.
  EXPECT_EQ(pads[0].targetAmount + pads[1].targetAmount, 3);
  EXPECT_EQ(MaxScore(), 150);
  EXPECT_EQ(Target().items.size(), 3);

  // No hero picks the flower up in this test, so the flag is set by hand before the unpack that
  // counts as its delivery.
  Target().items[0]->Get<world::CollectableFlower>().collected = true;
  pads[0].unpackPad->OnUnpack();
  RunFor(4);
  // The first delivery takes the hero to the second course, at x = 10. Four seconds leave room for
  // the animation.
  EXPECT_NEAR(hero->Object().Position().x, 10, 0.01);
  pads[1].unpackPad->OnUnpack();
  Step();
  EXPECT_FALSE(mission->DidEnd());
  // The third unpack matches the third flower and ends the mission, while two were not enough.
  pads[1].unpackPad->OnUnpack();
  Step();
  EXPECT_TRUE(mission->DidEnd());
}

class SequenceTest : public CollectingTest {
 protected:
  /// The numbers 1 to 10 in one colour.
  void PlayNumbers(int places, app::LevelParameters parameters = {}) {
    Play(
        [&](MissionBuilder& script) {
          script.Throughout<GlidingNumbersModifier>();
          puzzle = script.Then<CollectItemsInSequence>();
          puzzle->selectedShapeType = CollectItemsInSequence::ShapeType::Numbers;
          puzzle->shapeTypeOptionsList = {{puzzle->selectedShapeType, GlidingNumbersModifier::Numbers(1, 10)}};
          puzzle->colorsOptions = {Island::Color::Blue};
          // Has an effect only when the level parameters switch distractions on. Without that the
          // list stays empty.
          puzzle->distractionsAmount = 2;
          // A factory called for every island, so each one gets its own component and visuals.
          puzzle->prefab = [](SceneObject& root) {
            auto& island = root.Add<Island>();
            island.score = 100;
            island.visualsContainer = root.AddChild("Visuals");
          };
          // The number of places limits how many islands can appear, sequence and distractions
          // together.
          for (int i = 0; i < places; ++i) puzzle->spawnLocations.emplace_back(script.Object().AddChild("Place"));
        },
        std::move(parameters));
  }
  static std::vector<int> NumbersOf(const std::vector<Ref<Island>>& islands) {
    std::vector<int> numbers;
    // Relies on the digit and number shapes following one another in the enum from Zero: the shape
    // three after Zero becomes 3.
    for (const auto& island : islands)
      numbers.push_back(static_cast<int>(island->shape) - static_cast<int>(Island::Shape::Zero));
    return numbers;
  }
  // Sets the flag directly and runs one update, in which the puzzle notices it.
  void Collect(int index) {
    puzzle->items[index]->collected = true;
    Step();
  }

  // Assigned while the script is being built, so it is usable only after PlayNumbers.
  Ref<CollectItemsInSequence> puzzle;
};

TEST_F(SequenceTest, UnlocksOneTwoThreeInTurn) {
  PlayNumbers(5);
  EXPECT_THAT(NumbersOf(puzzle->items), ElementsAre(1, 2, 3));
  EXPECT_TRUE(puzzle->distractions.empty());
  // Three islands at 100 points each, although five places are available.
  EXPECT_EQ(MaxScore(), 300);
  for (int current = 0; current < 3; ++current) {
    EXPECT_EQ(world::ObjectId::FindWithId(fmt::format("Shape{}", current)).Get(), &puzzle->items[current]->Object());
    // Exactly one island is open at a time. Collecting it must unlock the next, which the
    // following round checks.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(puzzle->items[i]->isLocked, i != current);
    EXPECT_EQ(hero->GetTag<player::NextTargetTag>()->target.Get(), puzzle->items[current].Get());
    EXPECT_FALSE(mission->DidEnd());
    Collect(current);
    EXPECT_TRUE(player::PlayerEventsTrackingSystem::HasEvent<player::PlayerCollectedCurrentTargetEvent>());
  }
  EXPECT_TRUE(mission->DidEnd());
}

TEST_F(SequenceTest, DistractionsNeverLookLikeTheSequenceWhereverItStarts) {
  // Five places hold three numbers of the sequence and two distractions.
  PlayNumbers(5, {{"key-mgsetting-glidig-numbers-start-from-first-number", "0"},
                  {"key-mgsetting-gliding-add-distractions", "1"},
                  {"key-mgsetting-active-numbers", "2"}});
  std::set<int> starts;
  for (int round = 0; round < 20; ++round) {
    // Starting again deals a new sequence, so many starts can be sampled within one mission.
    puzzle->OnStart();
    std::vector<int> all = NumbersOf(puzzle->items);
    starts.insert(all[0]);
    for (const int number : NumbersOf(puzzle->distractions)) all.push_back(number);
    // Requiring each number exactly once also rules out a distraction that repeats one of the
    // sequence. If the sequence is 7, 8, 9, the distractions must be 6 and 10.
    EXPECT_THAT(all, ::testing::UnorderedElementsAre(6, 7, 8, 9, 10));
  }
  // Needs both starts to occur. If they are equally likely, twenty equal rounds happen about once
  // in 500,000 runs.
  EXPECT_THAT(starts, ElementsAre(6, 7));
}

TEST_F(SequenceTest, TheCardFollowsTheTherapistsSwitchDuringPlay) {
  PlayNumbers(5);
  Collect(0);
  // Includes inactive objects, so the card is found even while it is hidden.
  const auto card = Scene::Find<level::ShapeSequenceCardView>(Inactive::Include);
  const auto shown = [&] {
    std::string shapes;
    for (const auto& image : card->Images()) shapes += image->IsShown() ? 'S' : '-';
    return shapes;
  };
  const auto showSequence = [](const char* value) {
    catalog::ExperienceConfigurationController::SetGameExperienceParameters(
        "game", {{"key-mgsetting-show-memory-sequence", value}});
  };
  // Gives the card time to finish showing its shapes before they are read.
  RunFor(6);
  EXPECT_EQ(shown(), "SSS");
  showSequence("0");
  ASSERT_FALSE(catalog::ExperienceConfigurationController::ShouldShowMemorySequence());
  RunFor(6);
  // One number has been collected, and with the switch off one image remains shown. Turning it on
  // again brings the others back without a restart.
  EXPECT_EQ(shown(), "S--");
  showSequence("1");
  RunFor(6);
  EXPECT_EQ(shown(), "SSS");
}

TEST_F(SequenceTest, TooFewPlacesStillLetItBeWonInAnyOrder) {
  PlayNumbers(2);
  // Asks for more targets than the two places can hold, so the mission has to end once both
  // islands are collected.
  puzzle->targetsNeeded = 3;
  puzzle->mode = CollectItemsInSequence::Mode::AnyOrder;
  // Begins with the second island, which the default order would keep locked.
  Collect(1);
  EXPECT_FALSE(mission->DidEnd());
  Collect(0);
  EXPECT_TRUE(mission->DidEnd());
}

}  // namespace
}  // namespace orvessa::requirements
