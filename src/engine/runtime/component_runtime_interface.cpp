#include "engine/runtime/component_runtime_interface.h"

#include "engine/runtime/component_runtime.h"
#include "platform/core/process_state.h"

namespace orvessa::engine {
namespace {

struct Choice {
  ComponentRuntimeFactory factory;
};

}  // namespace

void SetComponentRuntimeFactory(ComponentRuntimeFactory factory) {
  ProcessState<Choice>().factory = std::move(factory);
}

std::unique_ptr<IComponentRuntime> CreateComponentRuntime(IComponentRuntimeCallbacks& callbacks) {
  const auto& factory = ProcessState<Choice>().factory;
  return factory ? factory(callbacks) : std::make_unique<ComponentRuntime>(InstalledSdk(), callbacks);
}

}  // namespace orvessa::engine
