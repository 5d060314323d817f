/*
 * Hands out the one set of frame hooks that the process shares.
 */
#include "platform/render/render_hooks.h"

#include "platform/core/process_state.h"

namespace orvessa {

RenderHooks& RenderHooks::Get() { return ProcessState<RenderHooks>(); }

}  // namespace orvessa
