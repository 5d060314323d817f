#pragma once

#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa::engine {

class RecordingWriter;

/// Records the events of the TavrinComponentController on its object to recording-<local time>.cr in the data folder.
class RecordingCreator : public Component {
 public:
  bool startOnLoad = false;

  /// Does nothing while recording, or while there is no controller with a runtime.
  void StartRecording();
  /// The file is completed in the background.
  void StopRecording();
  /// False again after a file error.
  bool IsRecording() const;

 private:
  void OnFirstFrame() override;
  void OnDestroy() override { FinishFile(); }
  void FinishFile();

  RuntimeOnly<std::shared_ptr<RecordingWriter>> writer_;
  Subscription listener_;
};

}  // namespace orvessa::engine
