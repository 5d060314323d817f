/*
 * Connects the controller's raw events to a RecordingWriter. Stopping cancels the listener and
 * closes the writer without waiting; the wait for the file comes in FinishFile, at the next start
 * or on destruction.
 */
#include "engine/recording/recording_creator.h"

#include "engine/components/tavrin_component_controller.h"
#include "engine/recording/recording.h"
#include "engine/recording/recording_writer.h"
#include "engine/runtime/tavrin_component_runtime.h"
#include "platform/device/device.h"

namespace orvessa::engine {

void RecordingCreator::OnFirstFrame() {
  if (startOnLoad) StartRecording();
}

bool RecordingCreator::IsRecording() const { return *writer_ && (*writer_)->IsOpen(); }

void RecordingCreator::StartRecording() {
  const auto controller = Object().Find<TavrinComponentController>();
  if (IsRecording() || !controller || !controller->Runtime()) return;
  // A stopped or failed writer may still be held, and its thread has to end before it is replaced.
  FinishFile();
  const std::string name =
      fmt::format("recording-{}.{}", Time::LocalNow().Format("yyyy-MM-dd-HH-mm-ss"), Recording::RecordingFileExtension);
  *writer_ = std::make_shared<RecordingWriter>(Device::DataFolder() / name);
  // The listener shares ownership of the writer, so a call that outlasts Cancel finds it alive,
  // and Enqueue drops the event once it is closed.
  listener_ =
      controller->Runtime()->OnRawEvent.Add([writer = *writer_](const RawEvent& event) { writer->Enqueue(event); });
}

void RecordingCreator::StopRecording() {
  listener_.Cancel();
  if (*writer_) (*writer_)->Close();
}

void RecordingCreator::FinishFile() {
  StopRecording();
  if (const auto writer = std::exchange(*writer_, nullptr)) writer->Finish();
}

}  // namespace orvessa::engine
