/*
 * Runs two steps that raise a virtual camera's priority while they last and lower it at their end.
 * The first is met by time in view. The second turns changes of the wave input into starts and
 * stops of a timer routine, which sets the flag that IsMet reads.
 */
#include "requirements/player/greeting.h"

#include "level/ui/hud/hud_labels.h"
#include "platform/render/cameras/virtual_camera.h"
#include "player/core/player_character_controller.h"
#include "world/scene/player_in_screen_detector.h"

namespace orvessa::requirements {

namespace {
constexpr int kLivePriority = 100, kIdlePriority = 10;
}

void SetupPlayerRequirement::OnStart() {
  virtualCamera->priority = kLivePriority;
  auto& ground = LevelPlayer(player)->playerGroundBehaviour;
  ground.disableMovement = ground.disableClimb = ground.disableTurn = true;
  ground.forceFreeHands = false;
}

bool SetupPlayerRequirement::IsMet() {
  return playerInScreenDetector->Object().IsActive() && playerInScreenDetector->TimeInGoodRange() >= timeInGoodRange;
}

void SetupPlayerRequirement::OnEnd() {
  playerInScreenDetector->Object().SetActive(false);
  virtualCamera->priority = kIdlePriority;
}

void WaveHandRequirement::OnStart() {
  const PlayerRef waver = LevelPlayer(playerCharacterController);
  waver->Object().SetActive(true);
  waver->playerGroundBehaviour.forceFreeHands = true;
  CallAfter(0.25f, [this] { ShowMessage(side == Side::Right ? "Wave right hand" : "Wave left hand"); });
  virtualCamera->priority = kLivePriority;
}

void WaveHandRequirement::OnUpdate() {
  using Ground = player::PlayerGroundBehaviour;
  const bool waving = side == Side::Right ? Ground::GetInputWaveRightHand() : Ground::GetInputWaveLeftHand();
  // Only a change of the input gets past: a wave begun starts the timer, a wave dropped stops it,
  // so 1.5 seconds out of 2 count for nothing. After acceptance the input is ignored, or lowering
  // the hand would stop the routine before it sets isMet_.
  if (waveAccepted_ || waving == std::exchange(lastFrameWaving_, waving)) return;
  timer_.Stop();
  if (waving) timer_ = StartRoutine(TimeWave());
}

void WaveHandRequirement::OnEnd() { virtualCamera->priority = kIdlePriority; }

Routine WaveHandRequirement::TimeWave() {
  co_await Seconds(wavingDuration);
  waveAccepted_ = true;
  ShowMessage("Well done!");
  co_await Seconds(1);
  messageBox->SetText("");
  messageBox->Object().SetActive(false);
  isMet_ = true;
}

void WaveHandRequirement::ShowMessage(std::string_view text) const {
  messageBox->Object().SetActive(true);
  messageBox->SetText(text);
}

}  // namespace orvessa::requirements
