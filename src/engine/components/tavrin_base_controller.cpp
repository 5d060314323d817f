#include "engine/components/tavrin_base_controller.h"

#include "engine/tavrin_toast_control.h"
#include "platform/device/device.h"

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
  if (!*oldScreenSleep_) *oldScreenSleep_ = Device::SleepTimeout();
  Device::SetSleepTimeout(Device::kNeverSleep);
}

void TavrinBaseController::RestoreScreenSleep() {
  if (const auto old = std::exchange(*oldScreenSleep_, std::nullopt)) Device::SetSleepTimeout(*old);
}

void TavrinBaseController::RestoreScreenSleepAsync() {
  CallAfter(0, [this] { RestoreScreenSleep(); });
}

}  // namespace orvessa::engine
