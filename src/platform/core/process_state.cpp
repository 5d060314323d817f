#include "platform/core/process_state.h"

#include <vector>

namespace orvessa {
namespace {
constinit std::vector<void (*)()> resets;
}

void detail::OnProcessReset(void (*reset)()) { resets.push_back(reset); }

void ResetProcessState() {
  // A destructor may bring an older state back to life; that one is then reset in its turn.
  while (!resets.empty()) {
    const auto reset = resets.back();
    resets.pop_back();
    reset();
  }
}

}  // namespace orvessa
