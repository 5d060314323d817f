/*
 * Derives the level's state from one process-wide tag container: paused and running are not
 * stored, but worked out from the tags present at the moment of the call. Resetting assigns an
 * empty container, which drops every tag of the previous level.
 */
#include "level/session/level_tags.h"

#include "platform/core/process_state.h"

namespace orvessa::level {

int LevelMaxScoreTag::MaxScore() const {
  const FocusLevelTag* focus = LevelTags::Container().GetTag<FocusLevelTag>();
  return focus && focus->ScoreType != FocusScoreType::Game ? 100 : maxScore_;
}

LevelTags& LevelTags::Container() { return ProcessState<LevelTags>(); }

void LevelTags::ResetContainer() { Container() = {}; }

AnyTag<LevelTag> LevelTags::GetTagFromType(LevelTagType type) {
  switch (type) {
    case LevelTagType::LevelIsPausedTag:
      return AnyTag<LevelTag>(LevelIsPausedTag{});
    case LevelTagType::LevelIsFinishedTag:
      return AnyTag<LevelTag>(LevelIsFinishedTag{});
    case LevelTagType::LevelInCutscene:
      return AnyTag<LevelTag>(LevelInCutscene{});
    case LevelTagType::LevelInStartCountDown:
      return AnyTag<LevelTag>(LevelInStartCountDown{});
  }
  return {};
}

bool LevelTags::LevelIsPaused() { return Container().HasAnyTag<LevelIsPausedTag, LevelStatusControllerPaused>(); }

bool LevelTags::LevelIsRunning() {
  return !LevelIsPaused() && !Container().HasAnyTag<LevelInCutscene, LevelIsFinishedTag, LevelInStartCountDown>();
}

void LevelTags::SetMaxScore(int maxScore, bool increment) {
  LevelMaxScoreTag& tag = GetOrAddTag<LevelMaxScoreTag>();
  // Adds to the game's own points rather than to MaxScore(), which may answer 100 on a focus
  // level: 30 published plus 20 gives 50.
  tag.SetMaxScore(increment ? tag.GameMaxScore() + maxScore : maxScore);
}

}  // namespace orvessa::level
