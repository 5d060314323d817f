/*
 * Plays the pose engine for tests: calls that drive it are noted as text, and a test sends events
 * back by hand. A runtime's Subscribe keeps the caller's buffer under the event id, and Send fills
 * that buffer, then calls OnEvent on the callbacks kept by CreateComponentRuntime. So Send
 * delivers only after a runtime exists and the id is subscribed, and no longer after Dispose. One
 * mutex guards the notes, another the buffers.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

#include "engine/schema/public_event.h"
#include "engine/sdk/tavrin_sdk.h"

namespace orvessa::test {

/// A pose engine that notes its calls and sends only what a test tells it to. Serves one component runtime at a time.
class FakeSdk final : public engine::TavrinSdk, public engine::SdkCamera {
 public:
  int startCode = 0;
  // When false, a load is noted but not answered, which leaves OnLoaded to the test.
  bool answersLoads = true;
  std::map<std::string, std::int64_t> subscribeAnswers;  ///< 1 for any other id.
  // Runs inside Subscribe with the buffer already kept and no lock held, so it may Send the same
  // id before Subscribe returns.
  std::function<void(const std::string& eventId)> duringSubscribe;
  // Kept by PreloadModels but not called here; empty until then.
  std::function<void(std::string)> preloadDone;
  std::shared_ptr<Texture> picture;
  // Not owned. Null until a runtime is created, and replaced by the next one.
  engine::SdkRuntimeCallbacks* callbacks = nullptr;

  static std::shared_ptr<FakeSdk> Install() {
    auto sdk = std::make_shared<FakeSdk>();
    engine::InstallSdk(sdk);
    return sdk;
  }

  /// The calls since the last time, such as "pause" or "subscribe some.Id".
  std::vector<std::string> TakeCalls() {
    std::lock_guard lock(callsMutex_);
    return std::exchange(calls_, {});
  }

  /// From any thread, but one at a time for each id. False when nobody has subscribed.
  bool Send(std::string_view eventId, std::span<const std::uint8_t> bytes) {
    // Held until OnEvent returns, so Dispose on another thread waits for the callback. The
    // callback itself must not call Subscribe or Dispose, which lock the same mutex exclusively.
    std::shared_lock lock(runtimeMutex_);
    const auto buffer = buffers_.find(eventId);
    if (buffer == buffers_.end()) return false;
    // The buffer must be at least as long as the event. Bytes beyond it keep their old content,
    // hence the length given to OnEvent.
    std::ranges::copy(bytes, buffer->second.begin());
    callbacks->OnEvent(buffer->first, static_cast<int>(bytes.size()));
    return true;
  }
  bool Send(const engine::PublicEvent& event) { return Send(event.EventType(), event.ToByteArray()); }

  int StartSdk(const std::string& logLevel, const std::string& environment) override {
    Note("startSdk " + logLevel + " " + environment);
    return startCode;
  }
  void PreloadModels(const std::vector<std::string>& modelIds, std::function<void(std::string)> done) override {
    Note(fmt::format("preloadModels {}", fmt::join(modelIds, " ")));
    preloadDone = std::move(done);
  }
  std::unique_ptr<engine::SdkComponentRuntime> CreateComponentRuntime(engine::SdkRuntimeCallbacks& to) override {
    callbacks = &to;
    return std::make_unique<Runtime>(*this);
  }
  engine::SdkCamera& Camera() override { return *this; }

  void SetupCameraSession(bool front, int width, int height) override {
    Note(fmt::format("setupCameraSession {} {} {}", front, width, height));
  }
  void DestroyCameraSession() override { Note("destroyCameraSession"); }
  void PauseCameraSession() override { Note("pauseCameraSession"); }
  void ResumeCameraSession() override { Note("resumeCameraSession"); }
  std::shared_ptr<Texture> GetOutputTexture() override { return picture; }
  int GetCameraWidth() override { return 640; }
  int GetCameraHeight() override { return 480; }
  int GetCameraOrientation() override { return 90; }
  void UpdateConfig(const engine::SdkCameraConfig& config, int lensFacing, float sensorRotation) override {
    Note(fmt::format("updateConfig {} {} {}", fmt::join(config.resolution, "x"), lensFacing, sensorRotation));
  }
  void UpdateFrame(const engine::SdkCameraFrame& frame) override {
    // Notes the planes' sizes, not their content.
    std::string call = fmt::format("updateFrame {} {} {}", frame.y.size(), frame.u.size(), frame.v.size());
    for (const auto& plane : frame.planes) {
      call += fmt::format(" plane {} / {}", fmt::join(plane.extent, " "), fmt::join(plane.boundary, " "));
    }
    Note(call);
  }

 private:
  struct Runtime final : engine::SdkComponentRuntime {
    explicit Runtime(FakeSdk& sdk) : sdk(sdk) {}

    void Load(const std::string& id, const std::string& name, const std::string& parameters) override {
      // Id "a" with name "b" loads as "a_b", and with an empty name as "a". The answer arrives
      // before Load returns.
      const std::string instanceId = name.empty() ? id : id + "_" + name;
      sdk.Note("load " + instanceId + " " + parameters);
      if (sdk.answersLoads) sdk.callbacks->OnLoaded(instanceId, true);
    }
    void Reconfigure(const std::string& id, const std::string&, const std::string& parameters) override {
      sdk.Note("reconfigure " + id + " " + parameters);
    }
    void Start() override { sdk.Note("start"); }
    void StartWhenReady() override { sdk.Note("startWhenReady"); }
    void Pause() override { sdk.Note("pause"); }
    void Dispose() override {
      sdk.Note("dispose");
      std::lock_guard lock(sdk.runtimeMutex_);
      sdk.buffers_.clear();
    }
    std::int64_t Subscribe(const std::string& eventId, std::span<std::uint8_t> buffer) override {
      sdk.Note("subscribe " + eventId);
      const std::int64_t answer = sdk.subscribeAnswers.contains(eventId) ? sdk.subscribeAnswers[eventId] : 1;
      // An answer below 1 keeps no buffer, yet the hook still runs.
      if (answer >= 1) {
        std::lock_guard lock(sdk.runtimeMutex_);
        sdk.buffers_[eventId] = buffer;
      }
      if (sdk.duringSubscribe) sdk.duringSubscribe(eventId);
      return answer;
    }

    FakeSdk& sdk;
  };

  void Note(std::string call) {
    std::lock_guard lock(callsMutex_);
    calls_.push_back(std::move(call));
  }

  // Separate from runtimeMutex_, so that a callback inside Send can still make calls that are
  // noted.
  std::mutex callsMutex_;
  std::vector<std::string> calls_;
  std::shared_mutex runtimeMutex_;  ///< Shared by running callbacks, for which Dispose must wait.
  // Views of the subscribers' memory, which must stay valid until Dispose. The transparent
  // comparison lets Send look up a string_view without building a string.
  std::map<std::string, std::span<std::uint8_t>, std::less<>> buffers_;
};

}  // namespace orvessa::test
