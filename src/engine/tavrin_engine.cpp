/*
 * Starts the installed SDK and keeps the outcome for the whole process, so that a repeated call
 * after success returns true without starting or preloading again. Preloading begins only after a
 * successful start.
 */
#include "engine/tavrin_engine.h"

#include "engine/sdk/tavrin_sdk.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/process_state.h"
#include "platform/core/strings.h"
#include "util/list_extensions.h"

namespace orvessa::engine {
namespace {

struct StartState {
  TavrinEngine::Result result = TavrinEngine::Result::Uninitialized;
};

void PreloadModels(const TavrinEngineSettings& settings) {
  const auto& done = settings.modelPreloadDoneCallback;
  if (settings.modelsToPreload.empty()) {
    // Runs inside Initialize, before that has returned to its caller.
    if (done) done("no_models_to_preload");
    return;
  }
  std::vector<std::string> distinct;
  for (const std::string& model : settings.modelsToPreload) util::ListExtensions::AddIfNotExists(distinct, model);
  // The callback is captured by copy because the SDK may answer after the settings are gone, and
  // on any thread; Post brings it to the main thread.
  InstalledSdk()->PreloadModels(distinct, [done](std::string message) {
    if (done) MainThread::Post([done, message] { done(message); });
  });
}

}  // namespace

bool TavrinEngine::Initialize(const TavrinEngineSettings& settings) {
  if (IsInitialized()) return true;
  Log::Info("Initializing Tavrin-Ai Engine for Android");
  const int code = InstalledSdk()->StartSdk(ToUpper(EnumName(LogLevel::Info)), "PRODUCTION");
  // Stored before the check below, since IsInitialized and ResultName read it from here.
  ProcessState<StartState>().result = static_cast<Result>(code);
  if (!IsInitialized()) {
    Log::Error("Engine initialization failed. Reason: {}", ResultName());
    return false;
  }
  PreloadModels(settings);
  return true;
}

TavrinEngine::Result TavrinEngine::EngineInitializationResult() { return ProcessState<StartState>().result; }

std::string TavrinEngine::ResultName() {
  const Result result = EngineInitializationResult();
  return result == Result::Uninitialized ? "Uninitialized" : EnumName(result);
}

}  // namespace orvessa::engine
