#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/render/gl/context.h"

namespace orvessa::gl {

/// A linked vertex and fragment shader.
class Program {
 public:
  /// The sources are GLSL ES 3.00 without the version and precision lines; `defines` goes before both.
  /// Throws with the compiler's message.
  Program(Context& context, std::string_view vertex, std::string_view fragment, std::string_view defines = {});

  void Use() const;

  /// Set a uniform of the program in use; a name that it does not have is ignored.
  void Set(std::string_view name, int value);
  void Set(std::string_view name, float value);
  void Set(std::string_view name, Vector2 value);
  void Set(std::string_view name, Vector3 value);
  void Set(std::string_view name, Vector4 value);
  void Set(std::string_view name, Color value);
  void Set(std::string_view name, const Matrix4x4& value);

 private:
  int Location(std::string_view name);

  Object program_;
  std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace orvessa::gl
