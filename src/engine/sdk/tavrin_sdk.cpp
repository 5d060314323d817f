/*
 * Holds the one pose engine of the process: a later InstallSdk replaces the earlier one, and
 * InstalledSdk throws instead of returning a null pointer.
 */
#include "engine/sdk/tavrin_sdk.h"

#include <stdexcept>

#include "platform/core/process_state.h"

namespace orvessa::engine {
namespace {

struct Installation {
  std::shared_ptr<TavrinSdk> sdk;
};

}  // namespace

void InstallSdk(std::shared_ptr<TavrinSdk> sdk) { ProcessState<Installation>().sdk = std::move(sdk); }

const std::shared_ptr<TavrinSdk>& InstalledSdk() {
  const auto& sdk = ProcessState<Installation>().sdk;
  if (!sdk) throw std::logic_error("No pose engine is installed");
  return sdk;
}

}  // namespace orvessa::engine
