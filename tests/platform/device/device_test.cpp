/*
 * Checks stored settings, the data folder, input state and the opening of addresses. The fixture
 * supplies the data folder, the captured log, Step and RestartProcess. Input is pushed as events
 * and becomes visible with the next Step, so each block pushes, steps and then reads.
 */
#include "platform/device/device_settings.h"
#include "platform/device/input.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using DeviceTest = SceneTest;

TEST_F(DeviceTest, SettingsKeepTheirValuesAndTypesAcrossARestart) {
  DeviceSettings::SetInt("count", 2);
  // A whole number is the hard case: stored as a plain 2 it could come back as an int. GetInt must
  // return its fallback instead.
  DeviceSettings::SetFloat("speed", 2);
  DeviceSettings::SetString("name", "שלום");
  DeviceSettings::SetInt("gone", 1);
  DeviceSettings::Delete("gone");
  RestartProcess();
  EXPECT_EQ(DeviceSettings::Keys(), (std::vector<std::string>{"count", "name", "speed"}));
  EXPECT_EQ(DeviceSettings::GetFloat("speed"), 2);
  EXPECT_EQ(DeviceSettings::GetInt("speed", -1), -1);
  EXPECT_EQ(DeviceSettings::GetString("name"), "שלום");
}

TEST_F(DeviceTest, ANewDataFolderIsItsOwnersAlone) {
  Device::SetDataFolder(dataFolder.Path() / "share/app");
  EXPECT_EQ(std::filesystem::status(Device::DataFolder()).permissions(), std::filesystem::perms::owner_all);
}

TEST_F(DeviceTest, CorruptSettingsAreReportedAndSetAside) {
  // The broken file has to be in place before the first use of the settings, which reads it.
  WriteFileAtomically(dataFolder.Path() / "settings.json", "{\"half");
  DeviceSettings::SetInt("count", 1);
  EXPECT_EQ(log.TakeErrors("is unreadable"), 1);
  // The unreadable text is kept under another name, so the new settings do not overwrite it.
  EXPECT_EQ(ReadFile(dataFolder.Path() / "settings.json.corrupt1"), "{\"half");
}

TEST_F(DeviceTest, PressesShowForOneFrameEvenWhenShorterOrRepeated) {
  const auto state = [] { return std::tuple(Input::WentDown(Key::W), Input::IsHeld(Key::W), Input::WentUp(Key::W)); };
  Input::Push(KeyEvent{Key::W, true});
  Step();
  EXPECT_EQ(state(), std::tuple(true, true, false));
  // A second press without a release, as key repeat sends, must not count as going down again.
  Input::Push(KeyEvent{Key::W, true});
  Step();
  EXPECT_EQ(state(), std::tuple(false, true, false));

  Input::Push(KeyEvent{Key::W, false});
  // Down and up arrive within one frame. Both must show in it, or a quick tap would be lost.
  for (const auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) Input::Push(PointerEvent{kind, {3, 4}, 9});
  Step();
  EXPECT_EQ(state(), std::tuple(false, false, true));
  EXPECT_TRUE(Input::Pointers().back().wentDown && Input::Pointers().back().wentUp);
  Step();
  EXPECT_EQ(Input::Pointers().size(), 1u);
}

TEST_F(DeviceTest, OnlyWebMailAndStoreAddressesAreOpened) {
  // The first address must be passed on unchanged, with its shell characters. The others have a
  // scheme that is not allowed, or none.
  for (const char* url : {"https://example.org/?a=$(b)", "file:///etc/passwd", "--help"}) Device::OpenUrl(url);
  EXPECT_EQ(log.Count("Opening https://example.org/?a=$(b)"), 1);
  EXPECT_EQ(log.Count("Refusing"), 2);
}

}  // namespace
}  // namespace orvessa::test
