#pragma once

#include <vector>

#include "simulator/body/body.h"

namespace orvessa::simulator {

/// Moves the body from the keyboard; README.md has the legend. A movement is touched only while its key is held,
/// so that keys and other steering can share the body. What is typed into a text field does not move it.
class KeyControls {
 public:
  /// Once a frame.
  void Apply(Body& body);

 private:
  std::vector<Gesture> held_;
  bool aimed_ = false;  ///< The arrows have left a held-out or shown hand away from where it would rest.
};

}  // namespace orvessa::simulator
