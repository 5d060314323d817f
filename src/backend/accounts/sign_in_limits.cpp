#include "backend/accounts/sign_in_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>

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
/// Entries that each table keeps before it forgets those that slow nobody.
constexpr std::size_t kTableLimit = 100'000;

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

void SignInLimits::RequireTurn(std::string_view client, std::string_view address, DateTime now) {
  std::lock_guard lock(mutex_);
  double remaining = 0;
  for (const auto& [table, rule] : {std::pair(&clients_, kClientRule), std::pair(&addresses_, kAddressRule)}) {
    const auto found = table->find(table == &clients_ ? client : address);
    if (found == table->end()) continue;
    const Failures& failures = found->second;
    remaining = std::max(remaining, Wait(rule, failures.count) - now.SecondsSince(failures.last));
  }
  if (remaining > 0) {
    throw cloud::Error(cloud::ErrorCode::TooManyRequests,
                       fmt::format("Too many failed attempts; try again in {} seconds", std::ceil(remaining)));
  }
}

void SignInLimits::CountFailure(std::string_view client, std::string_view address, DateTime now) {
  std::lock_guard lock(mutex_);
  Count(clients_, client, now);
  Count(addresses_, address, now);
}

void SignInLimits::CountSuccess(std::string_view address) {
  std::lock_guard lock(mutex_);
  if (const auto found = addresses_.find(address); found != addresses_.end()) addresses_.erase(found);
}

void SignInLimits::Count(std::map<std::string, Failures, std::less<>>& table, std::string_view key, DateTime now) {
  if (table.size() >= kTableLimit) Prune(table, now);
  auto found = table.find(key);
  if (found == table.end()) found = table.emplace(std::string(key), Failures{}).first;
  Failures& failures = found->second;
  if (now.SecondsSince(failures.last) > kForgetSeconds) failures.count = 0;
  ++failures.count;
  failures.last = now;
}

void SignInLimits::Prune(std::map<std::string, Failures, std::less<>>& table, DateTime now) {
  std::erase_if(table, [&](const auto& entry) {
    const Failures& failures = entry.second;
    return now.SecondsSince(failures.last) > kForgetSeconds ||
           failures.count < std::min(kClientRule.freeFailures, kAddressRule.freeFailures);
  });
  // Still full of guessers: the oldest go, so that the table stays bounded.
  while (table.size() >= kTableLimit) {
    table.erase(std::ranges::min_element(table, {}, [](const auto& entry) { return entry.second.last; }));
  }
}

}  // namespace orvessa::backend
