#pragma once

#include "content/audio/sound_effects.h"
#include "content/player/player_template.h"
#include "level/session/level_tags.h"
#include "level/status/level_status_controller.h"
#include "player/core/player_events.h"
#include "support/metric_results.h"
#include "support/scene_test.h"

namespace orvessa::test {

/// A game's gatherer, processing, beside a player who does nothing by itself: the test is both patient and world.
template <class Gatherer>
class GameGathererTest : public SceneTest {
 protected:
  explicit GameGathererTest(const std::vector<std::string>& inputKeys) {
    content::RegisterSoundEffects();
    Instantiate([&](SceneObject& root) {
      root.Add<level::LevelTagsContainer>();
      root.Add<player::PlayerEventsTrackingSystem>();
      inputs = ScriptedInput::Register(root, inputKeys);
      hero = content::AddPlayer(root);
      hero->SetEnabled(false);
      gatherer = root.Add<Gatherer>();
    });
    Step();
    gatherer->Resume();
  }

  /// Returns once the event has been read.
  template <class Event>
  static void Raise(Event event = {}) {
    player::PlayerEventsTrackingSystem::AddEvent(event);
    Step(2);
  }
  void Report(const std::vector<std::pair<std::string, float>>& values) {
    gatherer->OnPublicEvent(MetricResult(values));
  }

  /// A correction card without a picture, in a level that is being played. The test updates it.
  template <class Card>
  static Card& AddCard() {
    Ref<Card> card;
    Instantiate([&](SceneObject& root) {
      root.Add<level::LevelStatusController>();
      card = root.Add<Card>();
      card->feedbackType = Card::FeedbackType::Feedback;
      card->stopGameplay = false;
    });
    level::LevelStatusController::Instance()->SetStatus(level::LevelStatus::Gameplay);
    card->OnStart();
    return *card;
  }

  std::vector<std::string> CardIds() {
    std::vector<std::string> ids;
    for (const auto& entry : gatherer->GetScorersWithLayout()) ids.push_back(entry.Scorer->Id());
    return ids;
  }
  /// The stored scores by metric, in their order. Each must be finite.
  OrderedMap<std::string, float> Scores() {
    OrderedMap<std::string, float> scores;
    for (const auto& record : gatherer->GetScorersForLevelLog()) {
      EXPECT_TRUE(std::isfinite(record.score) && std::isfinite(record.rawScore)) << record.metricId;
      scores.Set(record.metricId, record.score);
    }
    return scores;
  }

  std::vector<std::shared_ptr<ScriptedInput>> inputs;
  Ref<player::PlayerCharacterController> hero;
  Ref<Gatherer> gatherer;
};

}  // namespace orvessa::test
