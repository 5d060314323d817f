#pragma once

#include <string>

/// What the app needs of the system that hosts it.
namespace orvessa::app::NativeLayerAPI {

/// The text of the resource "_version"; "-1" when it cannot be read.
const std::string& GetBuildNumberStr();
/// The same as a number; 0 when it is none.
int GetBuildNumber();

void Quit();
/// Opens the app's page of the system settings.
void GoToSettings();

}  // namespace orvessa::app::NativeLayerAPI
