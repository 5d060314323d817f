/*
 * Looks up component parameters, finds a hand by its side and thins out captures. Parameters are
 * parsed from JSON once and matched by the last part of their keys; the rate limiter carries a
 * credit from capture to capture.
 */
#include "simulator/analysis/analyzer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvessa::simulator {

Parameters::Parameters(std::string_view json) : values_(std::make_shared<nlohmann::json>(nlohmann::json::parse(json))) {
  if (!values_->is_object()) throw std::invalid_argument("the parameters are not a JSON object");
}

const nlohmann::json* Parameters::Find(std::string_view name) const {
  for (auto item = values_->begin(); item != values_->end(); ++item) {
    // Without a dot, rfind gives npos and adding 1 wraps to 0, so the whole key is compared;
    // "a.b.rate" compares as "rate".
    if (std::string_view(item.key()).substr(item.key().rfind('.') + 1) == name) return &*item;
  }
  return nullptr;
}

float Parameters::Number(std::string_view name, float fallback) const {
  const nlohmann::json* value = Find(name);
  return value ? value->get<float>() : fallback;
}

std::string Parameters::Text(std::string_view name, std::string_view fallback) const {
  const nlohmann::json* value = Find(name);
  return value ? value->get<std::string>() : std::string(fallback);
}

std::vector<std::string> Parameters::Texts(std::string_view name) const {
  const nlohmann::json* value = Find(name);
  return value ? value->get<std::vector<std::string>>() : std::vector<std::string>{};
}

const FoundHand* Findings::Hand(Side side) const {
  if (!hands) return nullptr;
  const auto found = std::ranges::find(*hands, side, &FoundHand::side);
  return found == hands->end() ? nullptr : &*found;
}

RateLimit::RateLimit(float perSecond) : perSecond_(std::min(perSecond, float(kCapturesPerSecond))) {
  // Written as a negation so that NaN is refused too.
  if (!(perSecond > 0)) throw std::invalid_argument("the target frame rate must be positive");
}

bool RateLimit::Admits() {
  const bool admits = credit_ >= kCapturesPerSecond;
  // Each capture earns the rate, and an admitted one pays a full second's captures. At 30 captures
  // a second and a rate of 10, the credit runs 30, 10, 20, 30, so every third is admitted.
  credit_ += perSecond_ - (admits ? kCapturesPerSecond : 0);
  return admits;
}

}  // namespace orvessa::simulator
