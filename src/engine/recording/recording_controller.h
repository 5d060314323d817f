#pragma once

#include <optional>

#include "engine/runtime/raw_event.h"
#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa::engine {

class TavrinComponentController;

/// Replays a recording into the TavrinComponentController on its object, as if the engine sent the events.
class RecordingController : public Component {
 public:
  std::shared_ptr<const std::string> recording;  ///< The text of a .cr file.
  bool playOnStart = true;
  bool playOnDevice = false;  ///< Nothing plays unless this is set.
  bool loop = true;
  double startTime = 0;  ///< Earlier events are skipped.
  double endTime = -1;   ///< When above both 0 and startTime, the first later event ends the pass.
  float speedUpFactor = 1;
  bool pauseReplay = false;
  bool pauseEditorEveryStep = false;  ///< In a development run, sets pauseReplay after each event.
  int stepSize = 1;                   ///< Only every so many lines are used; 0 uses none.

  /// Does nothing while playing. Throws MissingReferenceError without a recording.
  void StartReplay();
  bool IsPlaying() const { return pass_->has_value(); }

 private:
  /// One walk through the text.
  struct Pass {
    std::shared_ptr<const std::string> text;
    std::size_t position = 0;
    long long linesRead = 0;
    std::optional<double> clock;  ///< In timestamp seconds; unset until the first event.

    std::optional<std::string_view> ReadLine();
  };

  void OnEnable() override;
  void OnFirstFrame() override;
  Routine Replay();
  Routine PlayPass();
  Routine Deliver(RawEvent event);

  Ref<TavrinComponentController> controller_;
  RuntimeOnly<std::optional<Pass>> pass_;
};

}  // namespace orvessa::engine
