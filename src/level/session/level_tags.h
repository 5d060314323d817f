#pragma once

#include <string>
#include <vector>

#include "input/character/collectable_type.h"
#include "level/session/focus_score_type.h"
#include "level/session/tags_container.h"
#include "platform/core/ordered_map.h"
#include "platform/scene/component.h"

namespace orvessa::level {

/// Base of the facts that hold for a whole level.
struct LevelTag {};

/// Paused by the level's script.
struct LevelIsPausedTag : LevelTag {};
/// Paused from the in-game settings.
struct LevelStatusControllerPaused : LevelTag {};
/// The goal is reached.
struct LevelIsFinishedTag : LevelTag {};
struct LevelInCutscene : LevelTag {};
struct LevelInStartCountDown : LevelTag {};
/// The final score has been shown once.
struct PresentedLevelScore : LevelTag {};

/// The highest score that can be reached.
class LevelMaxScoreTag : public LevelTag {
 public:
  /// 100 on a focus level that is not scored on the game's points alone.
  int MaxScore() const;
  /// The game's own points, whatever the focus.
  int GameMaxScore() const { return maxScore_; }
  void SetMaxScore(int maxScore) { maxScore_ = maxScore; }

 private:
  int maxScore_ = 0;
};

/// The level runs as a focus level.
struct FocusLevelTag : LevelTag {
  bool HideScoreEffects = false;
  FocusScoreType ScoreType = FocusScoreType::Focus;
};

/// What there is to collect.
struct LevelCollectablesAmount : LevelTag {
  OrderedMap<input::CollectableType, int> map;
  std::vector<Ref<SceneObject>> items;
};

/// The collectables to be avoided.
struct LevelBadCollectables : LevelTag {
  std::vector<Ref<SceneObject>> items;
};

/// Which kinds are good and which bad in a discrimination task.
struct LevelDiscriminationData : LevelTag {
  std::vector<input::CollectableType> goodItems, badItems;
};

/// The obstacles that the spawners will produce.
struct LevelObstaclesAmount : LevelTag {
  int amount = 0;
  std::vector<Ref<SceneObject>> items;
};

/// The tags that a level's script may set by name.
enum class LevelTagType { LevelIsPausedTag, LevelIsFinishedTag, LevelInCutscene, LevelInStartCountDown };

/// The level's blackboard: `LevelTags::Container().HasTag<LevelIsFinishedTag>()`.
class LevelTags : public TagsContainer<LevelTag> {
 public:
  static LevelTags& Container();
  static void ResetContainer();
  /// A new tag, for `AddTag` and `RemoveTag`; empty for an unknown value.
  static AnyTag<LevelTag> GetTagFromType(LevelTagType type);

  static bool LevelIsPaused();
  /// False while paused, in a cut-scene, during the start countdown and once finished.
  static bool LevelIsRunning();

  /// With `increment`, adds to what others have published.
  void SetMaxScore(int maxScore, bool increment);
};

/// Gives its level an empty blackboard, before any other component is created.
class LevelTagsContainer : public Component {
 public:
  static constexpr int kExecutionOrder = -10000;

 private:
  void OnCreate() override { LevelTags::ResetContainer(); }
};

/// A marker by which a level's script finds objects.
class TaggedObject : public Component {
 public:
  std::string tag;
};

}  // namespace orvessa::level
