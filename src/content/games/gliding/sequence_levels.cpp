/*
 * Builds the four levels in which islands carry numbers or shapes to be visited in order. Each one
 * makes a GlidingLevel with the options from PuzzleIn and goes through AddPuzzle, which states the
 * goal, creates the requirement and lays out islands, updrafts and scenery. AddPuzzle hands the
 * requirement back, so that AddNumbers, AddShapes and the level itself can still choose what the
 * islands show.
 */
#include <span>

#include "content/games/gliding/gliding_level.h"
#include "content/games/gliding/levels.h"
#include "content/games/gliding/sky_objects.h"
#include "content/guidelines/goal_pictures.h"
#include "content/props/landmarks.h"
#include "requirements/gliding/collect_items_in_sequence.h"
#include "requirements/gliding/gliding_numbers_modifier.h"

namespace orvessa::content {
namespace {

using Puzzle = requirements::CollectItemsInSequence;
using Island = world::GlidingGameCollectableTarget;
using requirements::GlidingNumbersModifier;

// Places have to cover a level's length plus the distractions: 3 + 2 fills the five islands, 5 + 2
// fills the seven, and 4 + 2 leaves one of the seven over.
constexpr int kIslandScore = 100, kDistractions = 2;
constexpr float kUpdraftHeight = 24;

// All islands are in view from the start, none behind another.
constexpr Vector3 kFiveIslands[] = {{-36, 15, 50}, {0, 14, 58}, {38, 16, 52}, {-30, 18, 104}, {32, 19, 106}};
constexpr Vector3 kSevenIslands[] = {{-44, 15, 54}, {-9, 14, 56},  {32, 16, 58}, {-44, 19, 100},
                                     {8, 20, 124},  {82, 18, 100}, {30, 17, 92}};
constexpr Vector3 kUpdrafts[] = {{-62, 0, 62}, {66, 0, 62}};

/// The whole level but for what the islands show. Two of the places are for distractions.
Puzzle& AddPuzzle(GlidingLevel& level, std::span<const Vector3> places, int length, LevelGoal goal) {
  goal.stuckSeconds = 30;  // A flight between two islands takes up to about 15 s.
  // The goal is this function's own copy, and a stuckSeconds set by the caller has just been
  // overwritten.
  level.StateGoal(goal);
  Puzzle& puzzle = level.Play().Then<Puzzle>();
  puzzle.maxAmount = length;
  puzzle.distractionsAmount = kDistractions;
  puzzle.random = puzzle.highlightCollected = true;
  puzzle.collectionEvent = Puzzle::EventTypeAfterCollection::Shape;
  puzzle.prefab = LandingTarget(GlidingLevel::kIslandRadius, kIslandScore);

  // One loop raises the island and registers it as a spawn place, so the two cannot drift apart.
  for (const Vector3 place : places) puzzle.spawnLocations.emplace_back(level.AddIsland(place));
  for (const Vector3 place : kUpdrafts) {
    AddLavaVent(level.World().AddChild("Updraft", place), kUpdraftHeight);
    // The vents are not among the islands, so they are reported here, before AddScenery lays out
    // what surrounds the course.
    level.KeepClear(place);
  }
  level.AddScenery();
  return puzzle;
}

void AddNumbers(GlidingLevel& level, std::span<const Vector3> places, int length) {
  Puzzle& puzzle = AddPuzzle(level, places, length,
                             {.key = "numbers", .picture = goal_pictures::Numbers(), .voiceOver = "gliding/numbers"});
  puzzle.selectedShapeType = Puzzle::ShapeType::Numbers;
  // The range offers more numbers than the seven islands of the longest level can show at once.
  puzzle.shapeTypeOptionsList = {{Puzzle::ShapeType::Numbers, GlidingNumbersModifier::Numbers(1, 10)}};
  puzzle.colorsOptions = {Island::Color::Yellow};  // It stays legible when the card dims it.
  level.Play().Throughout<GlidingNumbersModifier>();
}

Puzzle& AddShapes(GlidingLevel& level, int length, LevelGoal goal) {
  using enum Island::Shape;
  Puzzle& puzzle = AddPuzzle(level, kSevenIslands, length, std::move(goal));
  // Six shapes are fewer than the seven islands of BuildShapesAndColors, whose two colours raise
  // the choice to twelve combinations.
  puzzle.shapeTypeOptionsList = {{Puzzle::ShapeType::Shape, {Square, Circle, Triangle, Cross}, {Pentagon, Plahpon}}};
  return puzzle;
}

GlidingLevel::Options PuzzleIn(LavaWorldLook look) {
  return {.look = std::move(look), .music = "gliding_puzzle", .showsSequence = true};
}

}  // namespace

void BuildThreeNumbers(SceneObject& root) {
  GlidingLevel level(root, PuzzleIn(LavaWorldLook::Morning()));
  AddNumbers(level, kFiveIslands, 3);
}

void BuildFourShapes(SceneObject& root) {
  using enum Island::Color;
  GlidingLevel level(root, PuzzleIn(LavaWorldLook::Noon()));
  Puzzle& puzzle =
      AddShapes(level, 4, {.key = "shapes", .picture = goal_pictures::Shapes(), .voiceOver = "gliding/shapes"});
  // Colours are left to the caller of AddShapes, as the two shape levels differ in them.
  puzzle.colorsOptions = {Blue, Green, Purple};
  puzzle.singleColor = true;
}

void BuildFiveNumbers(SceneObject& root) {
  GlidingLevel level(root, PuzzleIn(LavaWorldLook::Noon()));
  AddNumbers(level, kSevenIslands, 5);
}

void BuildShapesAndColors(SceneObject& root) {
  using enum Island::Color;
  GlidingLevel level(root, PuzzleIn(LavaWorldLook::Twilight()));
  // These two stay apart for the colour-blind.
  AddShapes(level, 5,
            {.key = "shapes_colors", .picture = goal_pictures::Shapes(true), .voiceOver = "gliding/shapes_and_colors"})
      .colorsOptions = {Blue, Yellow};
}

}  // namespace orvessa::content
