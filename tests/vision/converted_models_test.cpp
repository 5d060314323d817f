#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "vision/pose_model.h"

namespace orvessa::vision {
namespace {

/// A check file that the model install writes beside each model: an input and what the reference interpreter of the
/// original model gives for it.
struct Check {
  struct Array {
    std::string name;
    std::vector<int> shape;
    std::vector<float> values;
  };
  std::vector<Array> arrays;

  static Check Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    std::size_t count = 0;
    in >> magic >> count;
    in.ignore(1);
    Check check;
    for (std::size_t i = 0; i < count; ++i) {
      std::string line;
      std::getline(in, line);
      std::istringstream fields(line);
      Array array;
      fields >> array.name;
      for (int size; fields >> size;) array.shape.push_back(size);
      check.arrays.push_back(std::move(array));
    }
    for (Array& array : check.arrays) {
      std::size_t total = 1;
      for (int size : array.shape) total *= std::size_t(size);
      array.values.resize(total);
      in.read(reinterpret_cast<char*>(array.values.data()), std::streamsize(total * sizeof(float)));
    }
    if (magic != "orvessa-model-check" || !in) throw std::runtime_error("Unreadable check file " + file.string());
    return check;
  }
};

class ConvertedModels : public testing::TestWithParam<std::string> {};

// The converted model gives what the original gives, run by the reference interpreter: points to a hundredth of a
// pixel of the model's input.
TEST_P(ConvertedModels, GiveTheOriginalsOutputs) {
  const std::filesystem::path folder = PoseModel::DefaultFolder();
  const Check check = Check::Read(folder / (GetParam() + ".check"));
  Network network(folder / (GetParam() + ".onnx"));
  const Check::Array& input = check.arrays.front();
  std::vector<std::string> names;
  for (std::size_t i = 1; i < check.arrays.size(); ++i) names.push_back(check.arrays[i].name);
  const auto outputs =
      network.Run(input.values, {input.shape[0], input.shape[1], input.shape[2], input.shape[3]}, names);

  ASSERT_EQ(outputs.size(), names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::vector<float>& expected = check.arrays[k + 1].values;
    ASSERT_EQ(outputs[k].size(), expected.size()) << names[k];
    float worst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      worst = std::max(worst, std::abs(outputs[k][i] - expected[i]) / std::max(1.0f, std::abs(expected[i]) / 100));
    }
    EXPECT_LT(worst, 1e-2f) << names[k];
  }
}

INSTANTIATE_TEST_SUITE_P(Vision, ConvertedModels,
                         testing::Values("pose_detector", "pose_landmark_lite", "pose_landmark_full",
                                         "pose_landmark_heavy", "palm_detector", "hand_landmark"));

}  // namespace
}  // namespace orvessa::vision
