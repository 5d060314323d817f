#include "content/level/level_goal.h"

#include <memory>

#include "content/level/level_builder.h"
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::content {
namespace {

using missions::ObjectiveFeedback;

/// Between two reminders, while the player still makes no progress.
constexpr float kReminderCooldown = 30;
constexpr float kReminderSeconds = 5;

/// True while the progress stays where it was when last asked.
std::function<bool()> Unchanged(std::function<int()> progress) {
  return [progress = std::move(progress), last = std::make_shared<std::optional<int>>()] {
    const int now = progress();
    const bool same = *last == now;
    *last = now;
    return same;
  };
}

}  // namespace

void LevelBuilder::StateGoal(const LevelGoal& goal) {
  const std::string title = "goal_" + goal.key + "_title", info = "goal_" + goal.key + "_info";

  auto& card = Intro().Show(input::GuidelineType::LevelGoal, goal.cardSeconds, goal.voiceOver);
  card.titleTextKey = title;
  card.infoTextKey = info;
  card.picture = goal.picture;

  std::function<int()> progress = goal.progress;
  if (!progress) progress = [player = Ref(Player())] { return player->GetPoints(); };
  auto& reminder = Play().CorrectWhen(Unchanged(std::move(progress)), input::GuidelineType::LevelGoal);
  // A reminder of the goal is no correction: it shows whatever the therapist set for those.
  reminder.feedbackType = ObjectiveFeedback::FeedbackType::Custom;
  reminder.cardSize = input::GuidelineCardSize::TopRightPopup;
  reminder.appearanceMode = input::GuidelineAppearanceMode::RightToLeft;
  reminder.forceCanQueue = true;
  reminder.titleTextKey = title;
  reminder.picture = goal.picture;
  reminder.timeToShow = goal.stuckSeconds;
  reminder.cooldownTime = kReminderCooldown;
  reminder.showDuration = kReminderSeconds;
}

}  // namespace orvessa::content
