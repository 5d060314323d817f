#pragma once

namespace orvessa::engine {

/// A message that needs turning from the engine's axes into the app's.
class TavrinSdkObjPostProcessor {
 public:
  /// Runs once after the parse, on the engine's thread. Throws when the data it needs is absent or incomplete.
  virtual void PostProcess() = 0;

 protected:
  ~TavrinSdkObjPostProcessor() = default;
};

}  // namespace orvessa::engine
