#include "engine/runtime/component_runtime_interface.h"

#include "engine/runtime/component_runtime.h"

namespace orvessa::engine {

std::unique_ptr<IComponentRuntime> CreateComponentRuntime(IComponentRuntimeCallbacks& callbacks) {
  return std::make_unique<ComponentRuntime>(InstalledSdk(), callbacks);
}

}  // namespace orvessa::engine
