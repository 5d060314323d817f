#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvessa::vision {

/// A model file that is missing, damaged or unreadable. The message says which file and what to do.
class ModelError : public std::runtime_error {
 public:
  /// Damaged covers a file that cannot be read, or whose network fails on its input.
  enum class Fault { Missing, Damaged };

  ModelError(Fault fault, const std::string& message) : std::runtime_error(message), fault_(fault) {}
  Fault GetFault() const { return fault_; }

 private:
  Fault fault_;
};

/// One converted model, run on the processor. Not for two threads at once.
class Network {
 public:
  /// Throws `ModelError`.
  explicit Network(const std::filesystem::path& file);
  ~Network();
  Network(Network&&) noexcept;
  Network& operator=(Network&&) noexcept;

  /// Runs the model on an input laid out as batch, channel, row, column, and gives each named output's values.
  std::vector<std::vector<float>> Run(std::span<const float> input, std::array<int, 4> shape,
                                      const std::vector<std::string>& outputs);

  const std::filesystem::path& File() const { return file_; }

 private:
  friend class PoseModel;
  friend class HandModel;
  struct State;

  std::filesystem::path file_;
  std::unique_ptr<State> state_;
};

/// The threads that every model may use at once; 0 or less gives one for each processor. Process-wide.
void SetModelThreads(int threads);
int ModelThreads();

}  // namespace orvessa::vision
