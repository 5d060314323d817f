#pragma once

#include "platform/core/process_state.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa::util {

/// Makes the process-wide objects, once, however many scenes carry a loader. After a failure the next loader tries
/// again.
class SingletonLoader : public Component {
 public:
  std::vector<Template> singletons;  ///< Each becomes a root object, in this order.

 private:
  struct Progress {
    bool wasInstantiated = false;
  };

  void OnCreate() override {
    if (ProcessState<Progress>().wasInstantiated) return;
    for (const Template& singleton : singletons) Instantiate(singleton);
    ProcessState<Progress>().wasInstantiated = true;
  }
};

}  // namespace orvessa::util
