#pragma once

#include <opencv2/dnn.hpp>

#include "vision/network.h"

namespace orvessa::vision {

/// The wrapped network, for the module's own files only.
struct Network::State {
  cv::dnn::Net net;

  std::vector<std::vector<float>> Run(const cv::Mat& blob, const std::vector<std::string>& outputs,
                                      const std::filesystem::path& file);
};

}  // namespace orvessa::vision
