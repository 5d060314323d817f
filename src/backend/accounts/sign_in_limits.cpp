#include "backend/accounts/sign_in_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/core/strings.h"
#include "platform/crypto/hash.h"

namespace orvessa::backend {
namespace {

struct Rule {
  int freeFailures;    ///< Failures before the first wait.
  double longestWait;  ///< Seconds.
};
/// A client's address may have several people behind it, so it has more failures before it waits; then it waits
/// long, as it is the guesser's own.
constexpr Rule kClientRule{10, 300};
/// An address's wait stays short, as its owner may be the next to try.
constexpr Rule kAddressRule{5, 60};
/// Failures are forgotten after so long without one.
constexpr double kForgetSeconds = 3600;

/// What the store knows a key by: its hash, so that it keeps no address of a stranger.
std::string ClientKey(std::string_view client) {
  return EncodeHex(crypto::Sha256(AsBytes(fmt::format("client/{}", client))));
}
std::string AddressKey(std::string_view address) {
  return EncodeHex(crypto::Sha256(AsBytes(fmt::format("address/{}", address))));
}

/// Seconds to wait after the last of `count` failures: 1, 2, 4, ... once the free ones are spent, up to the bound.
double Wait(const Rule& rule, int count) {
  if (count < rule.freeFailures) return 0;
  return std::min(rule.longestWait, std::ldexp(1.0, std::min(count - rule.freeFailures, 30)));
}

}  // namespace

std::shared_ptr<SignInLimits> SignInLimits::ForDevice() {
  return std::make_shared<SignInLimits>(std::max(1u, std::thread::hardware_concurrency() / 2), 64);
}

std::shared_ptr<SignInLimits> SignInLimits::ForServer(int backends) {
  const int cores = static_cast<int>(std::max(4u, std::thread::hardware_concurrency()));
  const int hashing = std::max(1, std::min(backends / 4, cores / 4));
  return std::make_shared<SignInLimits>(hashing, hashing);
}

SignInLimits::Place::Place(SignInLimits& limits) : limits_(limits) {
  std::unique_lock lock(limits_.mutex_);
  if (limits_.running_ >= limits_.hashing_) {
    if (limits_.queued_ >= limits_.waiting_) throw Overloaded();
    ++limits_.queued_;
    limits_.freed_.wait(lock, [this] { return limits_.running_ < limits_.hashing_; });
    --limits_.queued_;
  }
  ++limits_.running_;
}

SignInLimits::Place::~Place() {
  {
    std::lock_guard lock(limits_.mutex_);
    --limits_.running_;
  }
  limits_.freed_.notify_one();
}

SignInLimits::Turn::~Turn() {
  if (!limits_) return;
  std::lock_guard lock(limits_->mutex_);
  for (const std::string& key : keys_) {
    const auto found = limits_->judging_.find(key);
    std::erase(found->second, id_);
    if (found->second.empty()) limits_->judging_.erase(found);
  }
}

SignInLimits::Turn SignInLimits::RequireTurn(Store& store, std::string_view client, std::string_view address,
                                             DateTime now) {
  // Taken before the failures are read: an attempt that comes once an earlier one is over reads what it counted.
  std::array<std::string, 2> keys{ClientKey(client), AddressKey(address)};
  std::array<std::size_t, 2> earlier{};
  Turn turn = [&] {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = ++attempts_;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::deque<std::uint64_t>& attempts = judging_[keys[i]];
      earlier[i] = attempts.size();
      attempts.push_back(id);
    }
    return Turn(*this, id, keys);
  }();
  std::optional<StoredFailures> ofClient, ofAddress;
  store.Transact(Store::Mode::Read, [&] {
    ofClient = store.GetFailures(keys[0]);
    ofAddress = store.GetFailures(keys[1]);
  });
  double remaining = 0;
  bool mustFollow = false;
  const std::array<std::pair<const std::optional<StoredFailures>*, Rule>, 2> judged{
      std::pair(&ofClient, kClientRule), std::pair(&ofAddress, kAddressRule)};
  for (std::size_t i = 0; i < judged.size(); ++i) {
    const auto& [failures, rule] = judged[i];
    const bool counts = *failures && now.SecondsSince((*failures)->last) <= kForgetSeconds;
    const int count = counts ? (*failures)->count : 0;
    if (counts) remaining = std::max(remaining, Wait(rule, count) - now.SecondsSince((*failures)->last));
    // Were the attempts being judged to fail, this one would have to wait after them.
    if (earlier[i] > 0 && Wait(rule, count + static_cast<int>(earlier[i])) > 0) mustFollow = true;
  }
  if (remaining > 0) {
    throw cloud::Error(cloud::ErrorCode::TooManyRequests,
                       fmt::format("Too many failed attempts; try again in {} seconds", std::ceil(remaining)));
  }
  if (mustFollow) {
    throw cloud::Error(cloud::ErrorCode::TooManyRequests,
                       "Another attempt is being judged after failed ones; try again in a moment");
  }
  return turn;
}

void SignInLimits::CountFailure(Store& store, std::string_view client, std::string_view address, DateTime now) {
  const DateTime forgetBefore = now.AddSeconds(-kForgetSeconds);
  store.Transact(Store::Mode::Write, [&] {
    store.CountFailure(ClientKey(client), now, forgetBefore);
    store.CountFailure(AddressKey(address), now, forgetBefore);
  });
}

void SignInLimits::CountSuccess(Store& store, std::string_view address) {
  store.Transact(Store::Mode::Write, [&] { store.EraseFailures(AddressKey(address)); });
}

}  // namespace orvessa::backend
