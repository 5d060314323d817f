#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvessa::engine {

struct TavrinEngineSettings {
  std::vector<std::string> modelsToPreload;
  /// Told on the main thread when preloading has ended, or at once when there is nothing to preload. May be empty.
  std::function<void(const std::string& message)> modelPreloadDoneCallback;
};

/// Starts the installed SDK, once for the life of the process. Main thread.
class TavrinEngine {
 public:
  /// Any other value is a failure code of the SDK.
  enum class Result { Success = 0, Uninitialized = 20000 };
  enum class LogLevel { Verbose, Debug, Info, Warn, Error, Off };

  /// Does nothing once it has succeeded; after a failure it tries again. An error thrown by the SDK gets through.
  static bool Initialize(const TavrinEngineSettings& settings = {});
  static bool IsInitialized() { return EngineInitializationResult() == Result::Success; }
  static Result EngineInitializationResult();
  /// The name of the last result, or its number when it has none.
  static std::string ResultName();
};

}  // namespace orvessa::engine
