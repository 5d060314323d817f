#pragma once

#include <vector>

#include "platform/core/process_state.h"

namespace orvessa {

/// The enabled components of a class, in the order they were enabled. A class that keeps one adds itself in OnEnable
/// and removes itself in OnDisable.
template <class T>
std::vector<T*>& EnabledList() {
  struct List {
    std::vector<T*> members;
  };
  return ProcessState<List>().members;
}

}  // namespace orvessa
