#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/bitmap.h"

namespace orvessa::test {

/// Set ORVESSA_SCREENSHOTS to a folder to keep what the tests draw. Null when it is not set.
inline const char* ScreenshotFolder() { return std::getenv("ORVESSA_SCREENSHOTS"); }

/// Saves the picture as "<name>.png" in that folder, if there is one, and hands it back.
inline Bitmap KeepScreenshot(Bitmap picture, const std::string& name) {
  if (const char* folder = ScreenshotFolder()) picture.SavePng(std::filesystem::path(folder) / (name + ".png"));
  return picture;
}

}  // namespace orvessa::test
