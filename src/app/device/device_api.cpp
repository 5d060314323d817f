/*
 * Holds the host's version name, the build number and the parsed version in one record for the
 * process, which the three getters read.
 */
#include "app/device/device_api.h"

#include "app/device/app_host.h"
#include "app/device/native_layer_api.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/core/process_state.h"

namespace orvessa::app::DeviceApi {
namespace {

struct Installation {
  // The fields below are filled before this body runs, so appVersion is ready here. A name that
  // does not parse is logged and leaves version at 0.0.0.
  Installation() {
    if (const auto parsed = Version::TryParse(appVersion)) {
      version = *parsed;
    } else {
      cloud::CrashReporter::Log("Could not extract app version: " + appVersion);
    }
  }

  std::string appVersion = AppHost::Current().VersionName();
  int buildNumber = NativeLayerAPI::GetBuildNumber();
  Version version{0, 0, 0};
};

}  // namespace

const std::string& GetBuildVersion() { return ProcessState<Installation>().appVersion; }
int GetBuildNumber() { return ProcessState<Installation>().buildNumber; }
Version GetVersion() { return ProcessState<Installation>().version; }

}  // namespace orvessa::app::DeviceApi
