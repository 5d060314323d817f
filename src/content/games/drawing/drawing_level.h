#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/games/drawing/drawing_board.h"
#include "content/games/drawing/drawing_world.h"
#include "content/level/level_builder.h"
#include "games/drawing/graph_motor_loader.h"

namespace orvessa::content::drawing {

inline constexpr char kDrawingGameId[] = "drawing";

/// How the level shows the course of each shape.
enum class Spectacle { Effects, Meteor, MeteorRing };

struct DrawingLevelOptions {
  std::string goalKey;  ///< "goal_<key>_title" and "_info".
  std::string music = "drawing_calm";
  AnchorLook look = AnchorLook::Reticule;
  Spectacle spectacle = Spectacle::Meteor;
  /// The therapist's choice from the catalogue, or, when empty, these.
  std::shared_ptr<const games::GraphMotorLevelConfiguration> catalogue;
  std::vector<games::GraphMotorController::Entry> entries;
  bool randomize = false;
  bool usePreferredChallengeAmount = false;  ///< Takes the number from the parameter, with `randomize`.
  int challenges = 5;
  int repeat = 1;
  float secondsPerShape = 60;                                        ///< Before the meteor strikes.
  bool lenient = false;                                              ///< Any order, a tenth off for each wrong link.
  bool hints = true;                                                 ///< The shape is drawn once before each attempt.
  std::optional<games::GraphMotorModel::GuidanceOverride> guidance;  ///< The level's own, over the therapist's.
};

/// Builds a drawing level: the base and its sky, the board, the game and its loader, its gatherer, cards and script.
class DrawingLevel : public LevelBuilder {
 public:
  DrawingLevel(SceneObject& root, const DrawingLevelOptions& options);

  games::GraphMotorController& Game() const { return game_; }
  games::GraphMotorControllerLoader& Loader() const { return loader_; }

 private:
  void AddScript(const DrawingLevelOptions& options);

  games::GraphMotorController& game_;
  games::GraphMotorControllerLoader& loader_;
};

/// The input that the therapist chose, which the level's engine and the game follow.
games::GraphMotorInputType ChosenInput();

}  // namespace orvessa::content::drawing
