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

void SignInLimits::RequireTurn(Store& store, std::string_view client, std::string_view address, DateTime now) {
  std::optional<StoredFailures> ofClient, ofAddress;
  store.Transact(Store::Mode::Read, [&] {
    ofClient = store.GetFailures(ClientKey(client));
    ofAddress = store.GetFailures(AddressKey(address));
  });
  double remaining = 0;
  for (const auto& [failures, rule] : {std::pair(&ofClient, kClientRule), std::pair(&ofAddress, kAddressRule)}) {
    if (!*failures || now.SecondsSince((*failures)->last) > kForgetSeconds) continue;
    remaining = std::max(remaining, Wait(rule, (*failures)->count) - now.SecondsSince((*failures)->last));
  }
  if (remaining > 0) {
    throw cloud::Error(cloud::ErrorCode::TooManyRequests,
                       fmt::format("Too many failed attempts; try again in {} seconds", std::ceil(remaining)));
  }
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
