#pragma once

#include <string>

#include "platform/render/renderer.h"

namespace orvessa::level {

/// Shows a PNG or JPEG file from the data folder on a renderer. A missing file changes nothing.
class LoadStoredTexture : public Component {
 public:
  enum class TextureType { MainTexture };

  std::string path;        ///< Within the data folder.
  Ref<Renderer> renderer;  ///< Its own object's by default.
  int materialIndex = 0;
  TextureType textureType = TextureType::MainTexture;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  TexturePtr texture_;
};

}  // namespace orvessa::level
