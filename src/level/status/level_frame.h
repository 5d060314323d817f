#pragma once

namespace orvessa::level {

/// A frame that runs levels by itself, in a scene of its own, without the app's screens and navigation. A level that
/// the navigation manager did not start is left and replayed through it.
class LevelFrame {
 public:
  virtual ~LevelFrame() = default;
  /// Back to the frame's choice of levels.
  virtual void EndCurrentLevel() = 0;
  /// The same level again, from its loading screen.
  virtual void ReloadLevel() = 0;
};

}  // namespace orvessa::level
