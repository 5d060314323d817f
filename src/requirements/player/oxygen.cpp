/*
 * Works the player's oxygen meter through its value, its drain rate and its pause flag. The steps
 * share that one meter, so the rate that one sets to 0 also decides whether another acts at all.
 */
#include "requirements/player/oxygen.h"

#include "level/ui/hud/hud_controller.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"

namespace orvessa::requirements {

namespace {

player::GenericMeterController& OxygenOf(PlayerRef given) { return LevelPlayer(given)->oxygenController.value(); }

void SetDrainPaused(PlayerRef given, bool paused, bool hideBarMeanwhile) {
  OxygenOf(given).pauseDrain = paused;
  if (const auto hud = level::HUDController::Instance(); hud && hideBarMeanwhile)
    paused ? hud->HideOxygenBar() : hud->ShowOxygenBar();
}

}  // namespace

void AddOxygen::OnFrame() { OxygenOf(playerCharacterController).AddAmount(1); }

void SetOxygenLevelRequirement::OnStart() {
  auto& oxygen = OxygenOf(player);
  if (oxygen.autoDrainRate <= 0) return;
  // The divisor is the time a full meter lasts: 100 units at 5 per second last 20 s, so 10 seconds
  // left give a fill of 0.5. If secondsLeft and maxValue are both 0 the result is NaN, which the
  // next line turns into 1.
  const float fill = secondsLeft / (oxygen.maxValue / oxygen.autoDrainRate);
  oxygen.currentValue = (std::isnan(fill) ? 1 : Clamp01(fill)) * oxygen.maxValue;
  // Sends the first event in the same call that sets the meter; it counts towards
  // framesToIgnoreLowOxygen.
  OnUpdate();
}

void SetOxygenLevelRequirement::OnUpdate() {
  if (framesIgnoredLowOxygen_ >= framesToIgnoreLowOxygen || OxygenOf(player).autoDrainRate <= 0) return;
  ++framesIgnoredLowOxygen_;
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerIgnoreLowOxygenEvent>();
}

void StopOxygenConsumption::OnStart() { SetDrainPaused(player, true, hideOxygenBar); }

void StopOxygenConsumption::OnEnd() {
  if (reenableOnEnd) SetDrainPaused(player, false, hideOxygenBar);
}

void StopOxygenConsumptionModifier::OnStart() {
  SetDrainPaused(player, true, hideOxygenBar);
  auto& oxygen = OxygenOf(player);
  oxygen.currentValue = oxygen.maxValue;
  // The old rate is kept for OnEnd. While it is 0, SetOxygenLevelRequirement does nothing.
  oldDrain_ = std::exchange(oxygen.autoDrainRate, 0);
}

void StopOxygenConsumptionModifier::OnEnd() {
  if (!reenableOnEnd) return;
  SetDrainPaused(player, false, hideOxygenBar);
  OxygenOf(player).autoDrainRate = oldDrain_;
}

}  // namespace orvessa::requirements
