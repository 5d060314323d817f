#pragma once

#include <vector>

#include "platform/core/process_state.h"

namespace orvessa {

/// The enabled components of a class. They enter and leave the list by themselves.
template <class T>
std::vector<T*>& EnabledList() {
  struct List {
    std::vector<T*> members;
  };
  return ProcessState<List>().members;
}

}  // namespace orvessa
