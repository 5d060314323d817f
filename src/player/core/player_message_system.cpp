/*
 * Turns bus events and active settings into feedback for the player. OnCreate decides which events
 * to track and hands that list to each feedback, then starts a routine that announces the settings
 * once gameplay begins. OnFrame polls the bus for the tracked events. Both paths end in Play,
 * which passes the event to each feedback that is set.
 */
#include "player/core/player_message_system.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "level/status/level_status_controller.h"
#include "player/core/player_events_tracking_system.h"

namespace orvessa::player {

bool PlayerMessageSystem::ConfigureExperience(AvailableEvent key) {
  using Parameters = catalog::ExperienceConfigurationController;
  switch (key) {
    case AvailableEvent::UseLeftHand:
      // The nested call goes one level deep, as the TouchMode case reads its parameter directly.
      // Exactly one of UseLeftHand, UseRightHand and TouchMode is on at a time.
      return Parameters::ShouldUseLeftHand() && !ConfigureExperience(AvailableEvent::TouchMode);
    case AvailableEvent::UseRightHand:
      return !Parameters::ShouldUseLeftHand() && !ConfigureExperience(AvailableEvent::TouchMode);
    case AvailableEvent::ShieldMode:
      return Parameters::ShouldNoDamage();
    case AvailableEvent::AutoLandingMode:
      return Parameters::ShouldAutoLand();
    case AvailableEvent::ShowSequences:
      return Parameters::ShouldShowMemorySequence();
    case AvailableEvent::SpeedLow:
    case AvailableEvent::SpeedMid:
    case AvailableEvent::SpeedFast:
      // A stored speed of 1 maps to SpeedMid, so only that key is true; a number out of range maps
      // to None, which equals none of the three.
      return GetGlideroSpeed(Parameters::GetGlideroSpeed()) == key;
    case AvailableEvent::ClimbingRestMode:
      return !Parameters::CanFallOff();
    case AvailableEvent::TouchMode:
      return Parameters::GetParamBool(catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls);
    default:
      return false;
  }
}

AvailableEvent PlayerMessageSystem::GetGlideroSpeed(int number) {
  constexpr AvailableEvent kSpeeds[] = {AvailableEvent::SpeedLow, AvailableEvent::SpeedMid, AvailableEvent::SpeedFast};
  return number >= 0 && number < std::ssize(kSpeeds) ? kSpeeds[number] : AvailableEvent::None;
}

void PlayerMessageSystem::OnCreate() {
  // Relies on the enum's values running from 0 without gaps. Settings get on the list too, but
  // polling the bus for them yields false.
  for (int value = 0; value < kAvailableEventCount; ++value) {
    const auto event = static_cast<AvailableEvent>(value);
    if (std::ranges::find(excludeEvents, event) == excludeEvents.end()) eventsToTrack_.push_back(event);
  }
  // Comes after the loop above because each feedback is given the finished list. Either one may be
  // unset.
  for (const auto& feedback : {eventSounds, eventMessages}) {
    if (!feedback) continue;
    eventFeedbacks_.push_back(feedback);
    feedback->SetEventsForLevel(eventsToTrack_);
  }
  StartRoutine(AnnounceConfiguration());
}

Routine PlayerMessageSystem::AnnounceConfiguration() {
  co_await Until([] {
    const auto status = level::LevelStatusController::Instance();
    return status && status->IsInGameplay();
  });
  // Does not consult excludeEvents, so an excluded setting listed here is still announced.
  for (const AvailableEvent key : modeConfigurations.events) {
    if (ConfigureExperience(key)) Play(key);
  }
}

void PlayerMessageSystem::OnFrame() {
  // Comes before the early return so that feedback is updated in frames without events too.
  for (const auto& feedback : eventFeedbacks_) feedback->OnUpdate();
  if (!PlayerEventsTrackingSystem::HasEvents()) return;
  for (const AvailableEvent event : eventsToTrack_) {
    // Asks whether there is such an event, not how many, so three of one type in a frame are
    // played once.
    if (PlayerEventsTrackingSystem::HasEvent(event)) Play(event);
  }
}

void PlayerMessageSystem::Play(AvailableEvent event) {
  for (const auto& feedback : eventFeedbacks_) feedback->Play(event);
}

}  // namespace orvessa::player
