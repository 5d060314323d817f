#include "content/games/drawing/drawing_level.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "content/guidelines/goal_pictures.h"
#include "content/level/top_cards_left.h"
#include "games/drawing/player_graph_motor_behaviour.h"
#include "games/gatherers/drawing/graph_motor_cards.h"
#include "requirements/drawing/graph_motor_requirements.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/waits/level_conditions.h"

namespace orvessa::content::drawing {
namespace {

using games::GraphMotorInputType;
using input::GuidelineType;
using Parameters = catalog::ExperienceConfigurationController;

constexpr char kInputTypeKey[] = "key-mgsetting-graph-motor-input-type";

LevelOptions OptionsFor() {
  const bool wrist = ChosenInput() == GraphMotorInputType::Wrist;
  return {.sky = Sky::Aurora(),
          .startPosition = kStandPoint,
          .framing = wrist ? Framing::UpperBody : Framing::HandSeen,
          .engineController = wrist ? Template(BuildBodyController) : Template(BuildFingerPinchController),
          // The board takes the right of the picture in either direction of writing.
          .ui = {.score = true, .cameraPicture = CameraPicturePlace::LowerLeft}};
}

/// Seats the player at the cannon for the level.
class CannonSeat final : public Component {
 public:
  static constexpr bool kCloneable = false;
  Ref<player::PlayerCharacterController> player;
  games::PlayerGraphMotorBehaviour behaviour;

 private:
  void OnFirstFrame() override {
    if (player) player->SetPlayerBehaviour(&behaviour);
  }
  void OnDestroy() override {
    if (player) player->SetPlayerBehaviour(nullptr);
  }
};

GuidelineType ConnectCard() {
  switch (ChosenInput()) {
    case GraphMotorInputType::Pinch:
      return GuidelineType::GraphMotorPinchAndConnect;
    case GraphMotorInputType::Wrist:
      return GuidelineType::GraphMotorWristAndConnect;
    default:
      return GuidelineType::GraphMotorFingerAndConnect;
  }
}

}  // namespace

GraphMotorInputType ChosenInput() {
  const int chosen = Parameters::GetParamInt(kInputTypeKey);
  if (chosen == 1) return GraphMotorInputType::Pinch;
  if (chosen == 3) return GraphMotorInputType::Wrist;
  return GraphMotorInputType::Finger;
}

DrawingLevel::DrawingLevel(SceneObject& root, const DrawingLevelOptions& options)
    : LevelBuilder(root, OptionsFor()),
      game_(root.AddChild("Drawing game").Add<games::GraphMotorController>()),
      loader_(game_.Object().Add<games::GraphMotorControllerLoader>()) {
  AddMusic({options.music});
  // The player stands at the cannon, on the left of the picture; the board takes the right.
  SetView(player::Cameras::PlayCamera, {{2.5f, 1.5f, -5.4f}, {3.3f, 1.9f, 8}, 60});
  Atmosphere().fogStartDistance = 60;
  Atmosphere().fogEndDistance = 140;

  const DrawingWorld world = AddDrawingWorld(World(), Palette::Candy());
  // The board takes the right of the screen in either direction of writing.
  World().Add<TopCardsOnTheLeft>();
  auto& seat = World().AddChild("Seat").Add<CannonSeat>();
  seat.player = Player();

  game_.playerController = Player();
  game_.inputType = ChosenInput();
  game_.targetCameraPosition = world.cameraTarget;
  game_.spritesAsset = SpritesFor(options.look);
  AddDrawingBoard(root, game_);
  switch (options.spectacle) {
    case Spectacle::Effects:
      game_.feedbackController = AddEffectsFeedback(World(), world);
      break;
    case Spectacle::Meteor:
      game_.feedbackController = AddMeteorFeedback(World(), world);
      break;
    case Spectacle::MeteorRing:
      game_.feedbackController = AddMeteorRing(World(), world);
      break;
  }

  loader_.controller = game_;
  loader_.configurationAsset = options.catalogue;
  loader_.randomParameters->randomize = options.randomize;
  loader_.randomParameters->numberOfChallenges = options.challenges;
  loader_.usePreferredChallengeAmount = options.usePreferredChallengeAmount;
  loader_.repeat = options.repeat;
  if (options.guidance) {
    loader_.guidanceOverride = *options.guidance;
    loader_.guidanceOverride.overrideGuidance = true;
  }
  // A pinch draws the whole shape in one stroke: the moves between its parts are links too, and cost a tenth each.
  const bool pinching = game_.inputType == GraphMotorInputType::Pinch;
  const auto tune = [&](games::GraphMotorController::Entry entry) {
    for (auto* model : {&entry.model, &entry.rtlModel}) {
      if (!*model) continue;
      auto tuned = std::make_shared<games::GraphMotorModel>((*model)->Copy());
      tuned->durationRequirement = options.secondsPerShape;
      tuned->shouldPresentHints = options.hints;
      tuned->allowErrors = options.lenient || (pinching && tuned->data->minStepsToComplete > 1);
      tuned->visualSize = 120;
      *model = tuned;
    }
    return entry;
  };
  if (options.catalogue) {
    for (const auto& entry : options.catalogue->GetLevelEntries()) loader_.entries.push_back(tune(entry));
    loader_.configurationAsset = nullptr;
  } else {
    for (const auto& entry : options.entries) loader_.entries.push_back(tune(entry));
  }

  auto& gatherer = AddGatherer<games::MetricsGathererGraphMotor>();
  gatherer.graphMotorController = game_;
  AddScript(options);
}

void DrawingLevel::AddScript(const DrawingLevelOptions& options) {
  const Ref<games::GraphMotorController> game = game_;
  StateGoal({.key = options.goalKey,
             .picture = goal_pictures::Drawing(),
             .voiceOver = "drawing/" + options.goalKey,
             .stuckSeconds = 20,
             .progress = [game] {
               if (game->IsFinished()) return 1000;
               return game->currentIndex * 100 + static_cast<int>(game->GetCurrentChallenge().pathLinks.size());
             }});
  // Its hand is the right one, mirrored when the level is played with the left.
  Intro().Show(ConnectCard(), 5, "drawing/connect").mirrorCardOnLeft = true;
  Rules().Throughout<requirements::FailLevelOnRestartLevelTag>();

  Play().Then<requirements::SetGraphMotorMaxScore>().controller = game_;
  auto& start = Play().Then<requirements::ChangeGraphMotorState>();
  start.graphMotorController = game_;
  start.playerController = Player();
  Play().Then<requirements::WaitForLevelHasTag>();
  // By touch the body is not measured: a stroke of the mouse says nothing of how steady the arm is.
  if (Parameters::GetParamBool(catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls)) return;
  Play().Correct<games::FeedbackFollowTheLine>(GuidelineType::GraphMotorFollowTheLine, "drawing/follow_the_line");
  // It holds for one frame only.
  Play().Correct<games::FeedbackKeepArmStill>(GuidelineType::GraphMotorKeepArmStill, "drawing/keep_still").timeToShow =
      0;
}

}  // namespace orvessa::content::drawing
