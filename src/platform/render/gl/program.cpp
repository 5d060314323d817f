/*
 * Compiles a vertex and a fragment source into one program and sets its uniforms by name. The
 * constructor attaches both shaders before it links, and throws with the driver's log if either
 * step fails. Each Set() finds its location through a cache, but GL writes to the program in use,
 * so Use() must come first.
 */
#include "platform/render/gl/program.h"

#include <GLES3/gl3.h>

#include <array>
#include <stdexcept>

namespace orvessa::gl {
namespace {

// The version line must be the first in a shader, which is why defines follow it. Fragment shaders
// have no default precision for floats or shadow samplers, so both are declared here.
constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

void AttachShader(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
  // The added newline ends a last define that lacks one; otherwise the first line of the body
  // would run into it.
  const std::string source = std::string(kPreamble).append(defines).append("\n").append(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  // Zero-filled, so an empty log is still a valid string. A longer message is cut to 2047
  // characters.
  std::array<char, 2048> log{};
  glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
  glAttachShader(program, shader);
  // An attached shader is only marked for deletion and goes away with its program. Doing this
  // before the throw covers the failure path too.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(std::string("A shader does not compile: ") + log.data());
}

}  // namespace

Program::Program(Context& context, std::string_view vertex, std::string_view fragment, std::string_view defines)
    : program_(context, ObjectKind::Program) {
  // Counted before compiling, so a failed build counts as well. If a later step throws, `program_`
  // is already constructed and its destructor buries the name.
  ++context.programsBuilt_;
  AttachShader(program_.Id(), GL_VERTEX_SHADER, defines, vertex);
  AttachShader(program_.Id(), GL_FRAGMENT_SHADER, defines, fragment);
  glLinkProgram(program_.Id());
  GLint linked = 0;
  glGetProgramiv(program_.Id(), GL_LINK_STATUS, &linked);
  if (linked) return;
  std::array<char, 2048> log{};
  glGetProgramInfoLog(program_.Id(), log.size(), nullptr, log.data());
  throw std::runtime_error(std::string("A shader program does not link: ") + log.data());
}

void Program::Use() const { glUseProgram(program_.Id()); }

void Program::Set(std::string_view name, int value) { glUniform1i(Location(name), value); }
void Program::Set(std::string_view name, float value) { glUniform1f(Location(name), value); }
void Program::Set(std::string_view name, Vector2 value) { glUniform2f(Location(name), value.x, value.y); }
void Program::Set(std::string_view name, Vector3 value) { glUniform3f(Location(name), value.x, value.y, value.z); }
void Program::Set(std::string_view name, Vector4 value) {
  glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}
void Program::Set(std::string_view name, Color value) {
  glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}

void Program::Set(std::string_view name, const Matrix4x4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m.data());
}

// A linear search that compares without allocating; only a first lookup builds the null-terminated
// string that GL needs. A missing name is cached as -1, which glUniform calls ignore. The cache
// stays valid because the program is linked only once.
int Program::Location(std::string_view name) {
  for (const auto& [known, location] : locations_) {
    if (known == name) return location;
  }
  std::string key(name);
  const int location = glGetUniformLocation(program_.Id(), key.c_str());
  locations_.emplace_back(std::move(key), location);
  return location;
}

}  // namespace orvessa::gl
