#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "backend/store/store.h"
#include "platform/cloud/error.h"
#include "platform/core/time.h"

namespace orvessa::backend {

/// Refuses a request at once because the server has no room for it now; trying again in a moment may succeed.
class Overloaded : public cloud::Error {
 public:
  Overloaded() : cloud::Error(cloud::ErrorCode::TooManyRequests, "The server is busy; try again in a moment") {}
};

/// What all the backends of one server share about passwords: a bounded room for hashing them, which takes long and
/// much memory, and the delays that slow down guessing.
///
/// Failed attempts are counted for the client's address, across all addresses it tries and those of no account, and
/// for the e-mail address tried, whoever tries it. After a few, each next attempt from that client or at that address
/// must wait, twice as long after each further failure, up to a bound; one that comes earlier is refused unjudged.
/// A success forgets the address's failures, not the client's. The bound on an address's wait is short, so that its
/// owner is slowed at worst, while a guesser's own address is soon slowed far more. The failures lie in the store, by
/// a hash of their key, so that every server of one store counts them alike; each call is a short transaction of its
/// own, outside any other. Attempts sent side by side fare as if sent one after another: while earlier ones are being
/// judged, a later one is judged only if it would be after their failures too.
class SignInLimits {
 public:
  /// An attempt that may be judged, from `RequireTurn` until its failure or success has been counted.
  class Turn {
   public:
    Turn(Turn&& other) noexcept
        : limits_(std::exchange(other.limits_, nullptr)), id_(other.id_), keys_(std::move(other.keys_)) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    Turn& operator=(Turn&&) = delete;
    ~Turn();

   private:
    friend class SignInLimits;
    Turn(SignInLimits& limits, std::uint64_t id, std::array<std::string, 2> keys)
        : limits_(&limits), id_(id), keys_(std::move(keys)) {}

    SignInLimits* limits_;
    std::uint64_t id_;
    std::array<std::string, 2> keys_;
  };

  /// `hashing` at once, and `waiting` more that wait for a place.
  SignInLimits(int hashing, int waiting) : hashing_(std::max(1, hashing)), waiting_(std::max(0, waiting)) {}

  /// For a device's own backend: as many hashings at once as there are cores to spare, with a long wait.
  static std::shared_ptr<SignInLimits> ForDevice();
  /// For a server of `backends` backends: few enough that most backends stay free for other requests.
  static std::shared_ptr<SignInLimits> ForServer(int backends);

  /// Runs `work`, a hashing, once a place is free. Throws `Overloaded` at once when every place is taken and the
  /// waiting room is full.
  template <class Work>
  decltype(auto) Hash(Work&& work) {
    const Place place(*this);
    return std::forward<Work>(work)();
  }

  /// Throws `TooManyRequests` when the client or the address must still wait before its next attempt, counting those
  /// of its attempts that are being judged as failures to come; the attempt is judged while the turn lasts.
  [[nodiscard]] Turn RequireTurn(Store& store, std::string_view client, std::string_view address, DateTime now);
  void CountFailure(Store& store, std::string_view client, std::string_view address, DateTime now);
  /// The address's owner has proven themselves.
  void CountSuccess(Store& store, std::string_view address);

 private:
  class Place {
   public:
    explicit Place(SignInLimits& limits);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    SignInLimits& limits_;
  };

  const int hashing_;
  const int waiting_;
  std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int queued_ = 0;
  /// The attempts being judged at each key, oldest first.
  std::map<std::string, std::deque<std::uint64_t>, std::less<>> judging_;
  std::uint64_t attempts_ = 0;
};

}  // namespace orvessa::backend
