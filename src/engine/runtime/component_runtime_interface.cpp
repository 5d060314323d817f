/*
 * Decides who runs a level's components: the factory in the process state is asked first, and the
 * installed SDK steps in when there is none or it returns null.
 */
#include "engine/runtime/component_runtime_interface.h"

#include "engine/runtime/component_runtime.h"
#include "platform/core/process_state.h"

namespace orvessa::engine {
namespace {

struct ChosenRuntime {
  ComponentRuntimeFactory factory;
};

}  // namespace

void SetComponentRuntimeFactory(ComponentRuntimeFactory factory) {
  ProcessState<ChosenRuntime>().factory = std::move(factory);
}

std::unique_ptr<IComponentRuntime> CreateComponentRuntime(IComponentRuntimeCallbacks& callbacks) {
  // An empty function tests false, so setting one restores the default.
  if (const auto& factory = ProcessState<ChosenRuntime>().factory) {
    if (auto runtime = factory(callbacks)) return runtime;
  }
  return std::make_unique<ComponentRuntime>(InstalledSdk(), callbacks);
}

}  // namespace orvessa::engine
