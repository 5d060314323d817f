/*
 * Holds the process's one AppHost, a plain desktop host until Install puts another in its place.
 */
#include "app/device/app_host.h"

#include "app/device/build_settings.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace orvessa::app {
namespace {

struct InstalledHost {
  std::shared_ptr<AppHost> host = std::make_shared<AppHost>();
};

}  // namespace

AppHost& AppHost::Current() { return *ProcessState<InstalledHost>().host; }

void AppHost::Install(std::shared_ptr<AppHost> host) {
  // The host is also the camera permission, so both registrations must name the same object. This
  // one copies the pointer before the next line moves it away.
  CameraPermission::Install(host);
  ProcessState<InstalledHost>().host = std::move(host);
}

std::string AppHost::VersionName() const { return BuildSettings::Get().versionName; }
void AppHost::OpenAppSettings() { Log::Warn("AppHost: This system has no settings page for the app."); }

}  // namespace orvessa::app
