#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/consumers/tavrin_behaviour.h"
#include "input/motion/motion_input_declaration.h"
#include "input/motion/motion_input_provider.h"

namespace orvessa::input {

/// Turns a level's engine results into named inputs, which any code can ask for by key.
///
/// Results are handed to the providers in the late hook, so a frame hook sees the state of the frame before. The
/// registry is process-wide: it outlives its component, until the next one is created.
class MotionInput : public engine::TavrinBehaviour {
 public:
  struct InputEntry {
    std::string key;
    /// A disabled entry is not registered, though its providers' events are still subscribed.
    bool enabled = true;
    std::vector<std::shared_ptr<MotionInputProvider>> inputs;
  };

  /// Of each kind of pose, only the oldest result of a frame reaches the providers.
  bool processOnePosePerFrame = true;
  /// Read at creation. Of two entries with one key, the later serves it.
  std::vector<InputEntry> assignedInputs;

  /// Whether an engine result has come since the level's registry was created.
  static bool IsLive();

  /// True when any provider of the key says so. An unregistered key answers false, and zero or null below.
  static bool GetStart(std::string_view key);
  static bool GetOnGoing(std::string_view key);
  static bool GetPulse(std::string_view key);
  static bool GetEnd(std::string_view key);

  /// These three ask the key's first provider only.
  static float GetValue(std::string_view key);
  static Vector3 GetVectorValue(std::string_view key);
  template <class T>
  static std::shared_ptr<const T> GetRaw(std::string_view key) {
    const MotionInputProvider* provider = FirstProvider(key);
    return provider ? provider->GetRaw<T>() : nullptr;
  }

  /// Hands a tuning value to every provider of the key.
  static void Setup(std::string_view key, const std::any& value);

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

 private:
  static const MotionInputProvider* FirstProvider(std::string_view key);

  void DoOnAwake() override;
  void OnLateFrame() override;
};

}  // namespace orvessa::input
