/*
 * Plays short levels against a fake server and checks which recordings of raw engine events reach
 * it, and with which bytes. Play sends events through the level's runtime, names the result if
 * there is one, then destroys the level; Uploaded reads a file back from the server. The name has
 * to be given before the level goes, and a level without a name must leave no file.
 */
#include "app/preferences/app_preferences.h"
#include "app/uploads/file_upload_manager.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/runtime/tavrin_component_runtime.h"
#include "engine/tavrin_engine_initializer.h"
#include "missions/messages/pose_records.h"
#include "missions/metrics/gatherer/data_recorder_manager.h"
#include "support/fake_sdk.h"
#include "support/level_test.h"

namespace orvessa::missions {
namespace {

using namespace ::testing;

class DataRecorderTest : public test::AppTest {
 protected:
  DataRecorderTest() {
    test::FakeSdk::Install();
    AddManager<engine::TavrinEngineInitializer>();
    BecomeDeveloper();
    app::AppPreferences::SetBool(app::AppPreferences::KeyDataRecording, true);
  }

  /// A level in which the engine sends `08 01` so many times, at 1700000000 s.
  void Play(int events, std::optional<std::string> resultId) {
    const Ref<SceneObject> level = Instantiate([](SceneObject& root) {
      root.Add<engine::TavrinComponentController>();
      root.Add<test::ScriptedGatherer>();
    });
    RunFor(1);
    const DateTime now = Time::UtcNow();
    // The time is part of what is recorded, so it is pinned while the events are sent; otherwise
    // the bytes of r1.bin would differ on every run.
    Time::UseSteppedClock(DateTime::FromUnixSeconds(1'700'000'000));
    auto* runtime = level->Find<engine::TavrinComponentController>()->Runtime();
    // A failed ASSERT returns from Play only; the calling test goes on.
    ASSERT_TRUE(runtime);
    for (int i = 0; i < events; ++i) runtime->OnRawEvent.Notify({.Data = {0x08, 0x01}});
    Time::UseSteppedClock(now);
    if (resultId) DataRecorderManager::RecordDataWith(*resultId);
    level->DestroyNow();
    Settle();
  }
  std::vector<std::uint8_t> Uploaded(const std::string& name) {
    const std::optional<std::string> file = server->GetFile("user_data/u1/data_records/" + name);
    return {file.value().begin(), file.value().end()};
  }
};

TEST_F(DataRecorderTest, UploadsOneFileForEachResult) {
  Play(1, "r1");
  Play(2, std::nullopt);  // Must not take the last level's name.
  // One event more than the limit: the file must still hold just MaxRecords entries.
  Play(DataRecorderManager::MaxRecords + 1, "r2");
  app::AppPreferences::SetBool(app::AppPreferences::KeyDataRecording, false);
  Play(1, "r3");

  // Four levels leave two files: the second had no name, and the last ran with recording switched
  // off.
  EXPECT_THAT(server->ListFiles(), SizeIs(2));
  EXPECT_THAT(Uploaded("r1.bin"),
              ElementsAre(0x0a, 0x0c, 0x0a, 0x02, 0x08, 0x01, 0x12, 0x06, 0x08, 0x80, 0xe2, 0xcf, 0xaa, 0x06));
  EXPECT_THAT(PoseRecords::Parse(Uploaded("r2.bin")).Records(), SizeIs(DataRecorderManager::MaxRecords));
  EXPECT_FALSE(std::filesystem::exists(dataFolder.Path() / "r1.bin"));
  EXPECT_TRUE(std::filesystem::is_empty(app::FileUploadManager::UploadPath(app::UploadLocation::DataRecord)));
}

}  // namespace
}  // namespace orvessa::missions
