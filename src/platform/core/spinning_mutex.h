#pragma once

#include <pthread.h>

namespace orvessa {

/// A mutex that a thread which finds it held spins on for a moment before it sleeps, for short sections that many
/// threads enter often: with std::mutex each of them that came while another held it was put to sleep and woken again,
/// two switches of its processor for a wait far shorter than those. One that is held long still lets its waiters sleep.
class SpinningMutex {
 public:
  SpinningMutex() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
  }
  ~SpinningMutex() { pthread_mutex_destroy(&mutex_); }
  SpinningMutex(const SpinningMutex&) = delete;
  SpinningMutex& operator=(const SpinningMutex&) = delete;

  void lock() { pthread_mutex_lock(&mutex_); }
  bool try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }
  void unlock() { pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t mutex_;
};

}  // namespace orvessa
