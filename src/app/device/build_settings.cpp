/*
 * Loads the build settings on first use and keeps them for the process.
 */
#include "app/device/build_settings.h"

#include "platform/cloud/record.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/scene/assets.h"

namespace orvessa::app {
namespace {

struct LoadedSettings {
  LoadedSettings() {
    Guarded("Could not read the build settings", [this] {
      // Assigned only after parsing and conversion succeed, so a failure leaves the defaults
      // whole.
      settings = cloud::FromValue<BuildSettings>(cloud::ParseJson(LoadTextResource("build_settings").value_or("")));
    });
  }

  BuildSettings settings;
};

}  // namespace

const BuildSettings& BuildSettings::Get() { return ProcessState<LoadedSettings>().settings; }

}  // namespace orvessa::app
