/*
 * Starts the engine, reports a failed start in a toast, and remembers the screen's sleep setting
 * while it is overridden.
 */
#include "engine/components/tavrin_base_controller.h"

#include "engine/tavrin_toast_control.h"
#include "util/screen_utils.h"

namespace orvessa::engine {

void TavrinBaseController::OnCreate() {
  if (initializeEngineOnStartup) InitializeEngine();
}

void TavrinBaseController::InitializeEngine() {
  if (TavrinEngine::Initialize(settings)) return;
  TavrinToastControl::ShowToast(*this, "Failed to init engine. Error: " + TavrinEngine::ResultName(), 5);
}

void TavrinBaseController::MaybeDisableScreenSleep() {
  if (!disableScreenSleep) return;
  const int previous = util::ScreenUtils::AllowSleep(false);
  // A repeated call gets back the setting made by the first one, so only the first value is kept.
  if (!*oldScreenSleep_) *oldScreenSleep_ = previous;
}

void TavrinBaseController::RestoreScreenSleep() {
  // Emptying the field makes a second restore do nothing and lets the next override save a fresh
  // value.
  if (const auto old = std::exchange(*oldScreenSleep_, std::nullopt)) util::ScreenUtils::AllowSleep(*old);
}

void TavrinBaseController::RestoreScreenSleepAsync() {
  CallAfter(0, [this] { RestoreScreenSleep(); });
}

}  // namespace orvessa::engine
