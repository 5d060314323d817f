#pragma once

#include <functional>

namespace orvessa {

/// The life of the app within its process.
class Application {
 public:
  /// Runs `boot`, which picks the drivers, registers the content and loads the first scene.
  static void Start(std::function<void()> boot);
  /// Once the frame is over: shuts down and boots again, as if the process were new.
  static void Restart();

  /// The app went to the background, or came back. Components hear of a change through OnApplicationPause.
  static void SetPaused(bool paused);
  static bool IsPaused();

  /// Asks the loop's owner to stop after this frame.
  static void Quit();
  static bool IsQuitting();

  /// Calls OnApplicationQuit, destroys the scene, joins all threads and resets all process state. Not within a frame.
  static void Shutdown();

 private:
  friend class FrameLoop;
  static void RestartIfAsked();
};

}  // namespace orvessa
