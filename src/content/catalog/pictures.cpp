/*
 * Registers a lazily loaded, mipmapped texture for each JPEG in the pictures folder.
 */
#include "content/catalog/pictures.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace orvessa::content {

void RegisterPictures() {
  // With an error code, a folder that cannot be opened gives an empty iteration instead of an
  // exception.
  std::error_code noFolder;
  for (const auto& entry : std::filesystem::directory_iterator(ResourceFolder() / "pictures", noFolder)) {
    const std::filesystem::path& file = entry.path();
    // The comparison is case-sensitive: "a.JPG" is skipped.
    if (file.extension() != ".jpg") continue;
    // The path is captured by copy, because the directory entry does not outlive the loop.
    Assets::Register<Texture>("pictures/" + file.stem().string(), [file] {
      return std::make_shared<ImageTexture>(Bitmap::Load(file), Sampling{.mipmaps = true});
    });
  }
}

}  // namespace orvessa::content
