/*
 * Gives a nudge its frame time while an unstarted mission waits in the cockpit, and plays one
 * random clip when the nudge says it is due. Changes of state or mission restart it.
 */
#include "screens/home/guh_voice_over_controller.h"

#include "catalog/audio/audio_localization_manager.h"
#include "util/list_extensions.h"

namespace orvessa::screens {

using State = GamifiedUserHomeController::State;

void GUHVoiceOverController::OnCreate() {
  controller_ = Object().Get<GamifiedUserHomeController>();
  // Copied once, so later changes to the public field do not reach the nudge.
  nudge_.delayMissionNotStartedClips = delayMissionNotStartedClips;
  nudge_.Restart();
  Keep(controller_->OnStateChange([this](State, State) { nudge_.Restart(); }));
  Keep(controller_->onMissionChange.Add([this](const people::UserMissionPtr&) { nudge_.Restart(); }));
}

void GUHVoiceOverController::OnFrame() {
  const people::UserMissionPtr& mission = controller_->ActiveMission();
  if (!mission || controller_->CurrentState() != State::InCockpit || mission->hasStarted()) return;
  // Step is tested first, so the nudge advances even when there are no clips to pick from.
  if (!nudge_.Step(Time::Delta()) || clipsWhenMissionNotStarted.empty()) return;
  if (const auto audio = catalog::AudioLocalizationManager::Instance())
    audio->PlayVoiceOver(util::ListExtensions::PickRandom(clipsWhenMissionNotStarted), true,
                         catalog::AudioLocalizationManager::WaitForFinishDefault, 1);
}

}  // namespace orvessa::screens
