/*
 * Loads an ONNX model through OpenCV and runs it on the processor. The constructor checks the file
 * against its recorded SHA-256 digest before parsing, so a `Network` that exists has passed that
 * check. The public `Run` wraps plain floats as a blob and hands them to `State::Run`, which
 * `PoseModel` and `HandModel` call directly with blobs of their own. OpenCV's exceptions in
 * parsing and running come out as `ModelError`.
 */
#include "vision/network.h"

#include <fmt/format.h>

#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>
#include <system_error>

#include "platform/core/files.h"
#include "platform/crypto/hash.h"
#include "vision/internal/network_state.h"

namespace orvessa::vision {
namespace {

std::string FirstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

Network::Network(const std::filesystem::path& file) : file_(file), state_(std::make_unique<State>()) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw ModelError(ModelError::Fault::Missing,
                     fmt::format("The pose model {} is missing. Build the target pose_models to fetch and convert it "
                                 "(tools/build build pose_models), or point ORVESSA_MODELS at a folder that has it.",
                                 file.string()));
  }
  const auto damaged = [&](std::string_view why) {
    return ModelError(ModelError::Fault::Damaged,
                      fmt::format("The pose model {} is damaged: {}. Delete it and build the target pose_models again.",
                                  file.string(), why));
  };
  // Damage within the weights still parses, and would only make the model blind; the digest written when it was
  // converted tells.
  std::filesystem::path digestFile = file;
  // Swaps the extension, so pose_detector.onnx is checked against pose_detector.sha256 in the same
  // folder.
  digestFile.replace_extension(".sha256");
  std::optional<std::string> bytes, digest;
  try {
    bytes = ReadFile(file);
    digest = ReadFile(digestFile);
  } catch (const std::system_error& error) {
    throw damaged(fmt::format("it cannot be read ({})", error.what()));
  }
  if (!bytes) throw damaged("it cannot be read");
  if (!digest) throw damaged(fmt::format("{} is missing, so its contents cannot be checked", digestFile.string()));
  // `Trim` lets the digest file end in a newline. Otherwise it must hold the hex digest alone, in
  // the letter case that `EncodeHex` writes.
  if (EncodeHex(crypto::Sha256(AsBytes(*bytes))) != Trim(*digest)) {
    throw damaged(fmt::format("its contents differ from those that {} records", digestFile.string()));
  }
  // This setting is process-wide and stays after loading: OpenCV's own log falls silent, and
  // errors reach the caller by exception.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
  try {
    // Parses the bytes that were just hashed instead of reading the file again, so a file replaced
    // in between cannot slip past the check.
    state_->net = cv::dnn::readNetFromONNX(bytes->data(), bytes->size());
  } catch (const cv::Exception& exception) {
    throw ModelError(ModelError::Fault::Damaged,
                     fmt::format("The pose model {} is damaged and cannot be read ({}). Delete it and build the "
                                 "target pose_models again.",
                                 file.string(), FirstLine(exception.msg)));
  }
  if (state_->net.empty()) {
    throw ModelError(ModelError::Fault::Damaged,
                     fmt::format("The pose model {} is damaged: it holds no network. Delete it and build the target "
                                 "pose_models again.",
                                 file.string()));
  }
  state_->net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
  state_->net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
}

// Defined here, where `State` is complete, because `std::unique_ptr` needs the full type to delete
// it.
Network::~Network() = default;
Network::Network(Network&&) noexcept = default;
Network& Network::operator=(Network&&) noexcept = default;

std::vector<std::vector<float>> Network::Run(std::span<const float> input, std::array<int, 4> shape,
                                             const std::vector<std::string>& outputs) {
  // The cast makes the whole product `std::size_t`. A shape of 1, 3, 224, 224 needs 150,528
  // values.
  if (std::size_t(shape[0]) * shape[1] * shape[2] * shape[3] != input.size()) {
    throw std::invalid_argument("The input's values do not fill its shape");
  }
  // The blob only borrows the caller's values; the `const_cast` is there because `cv::Mat` takes
  // no const pointer.
  const cv::Mat blob(4, shape.data(), CV_32F, const_cast<float*>(input.data()));
  return state_->Run(blob, outputs, file_);
}

std::vector<std::vector<float>> Network::State::Run(const cv::Mat& blob, const std::vector<std::string>& outputs,
                                                    const std::filesystem::path& file) {
  std::vector<cv::Mat> results;
  try {
    net.setInput(blob);
    // The results come back in the order of these names, and callers index them by that order.
    std::vector<cv::String> names(outputs.begin(), outputs.end());
    net.forward(results, names);
  } catch (const cv::Exception& exception) {
    throw ModelError(ModelError::Fault::Damaged, fmt::format("The pose model {} failed on its input ({}).",
                                                             file.string(), FirstLine(exception.msg)));
  }
  std::vector<std::vector<float>> values;
  for (const cv::Mat& result : results) {
    // Reading `total()` floats from one pointer needs a single block of memory; `clone` gives one
    // when the result has gaps.
    const cv::Mat flat = result.isContinuous() ? result : result.clone();
    values.emplace_back(flat.ptr<float>(), flat.ptr<float>() + flat.total());
  }
  return values;
}

// Zero must not reach OpenCV as it is, for there it turns threading off instead of using every
// processor.
void SetModelThreads(int threads) { cv::setNumThreads(threads > 0 ? threads : cv::getNumberOfCPUs()); }

int ModelThreads() { return cv::getNumThreads(); }

}  // namespace orvessa::vision
