/*
 * Reads the build number from a text resource and keeps it for the process; quitting and the
 * settings page are passed on to the platform.
 */
#include "app/device/native_layer_api.h"

#include "app/device/app_host.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/process_state.h"
#include "platform/core/strings.h"
#include "platform/scene/application.h"
#include "platform/scene/assets.h"

namespace orvessa::app::NativeLayerAPI {
namespace {

struct BuildNumberText {
  BuildNumberText() {
    // When loading throws, the assignment is not reached and "-1" stays, so GetBuildNumber gives
    // -1 then, not 0.
    Guarded("Could not load build number", [this] { text = Trim(LoadTextResource("_version").value()); });
  }

  std::string text = "-1";
};

}  // namespace

const std::string& GetBuildNumberStr() { return ProcessState<BuildNumberText>().text; }
int GetBuildNumber() { return ParseInt(GetBuildNumberStr()).value_or(0); }

void Quit() { Application::Quit(); }
void GoToSettings() { AppHost::Current().OpenAppSettings(); }

}  // namespace orvessa::app::NativeLayerAPI
