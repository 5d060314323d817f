/*
 * Seats each bot on its bike, holds it until its disable timer runs out, then steers it by casts
 * while the level runs; a roster lookup picks a random bot of a given type.
 */
#include "requirements/racing/racing_bots.h"

#include "level/session/level_tags.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "util/list_extensions.h"

namespace orvessa::requirements {

void RacingBot::OnCreate() {
  if (racer) racer->MountPlayer(*this, false, false);
  AddTag(player::DisableForTime{.time = 2});
}

void RacingBot::OnFrame() {
  if (auto* disabled = GetTag<player::DisableForTime>()) {
    disabled->time -= Time::Delta();
    if (disabled->time <= 0) RemoveTag<player::DisableForTime>();
    // Returns even in the frame that removes the tag, so driving begins one frame later.
    return;
  }
  if (!racer || !level::LevelTags::LevelIsRunning()) return;
  // Drawn anew each frame, so the cast length varies within the bot's range.
  const float distance = Random().Range(parameters.minTraceDistance, parameters.maxTraceDistance);
  player::SteerHoverVehicle(Object(), *racer, parameters, raycastOptions, distance);
}

std::optional<RacingBotsConfigurationAsset::BotConfiguration> RacingBotsConfigurationAsset::GetBotConfiguration(
    BotType type) const {
  for (const auto& group : botGroups) {
    if (group.type == type && !group.bots.empty()) return util::ListExtensions::PickRandom(group.bots);
  }
  return std::nullopt;
}

}  // namespace orvessa::requirements
