#pragma once

#include "platform/animation/feedback_player.h"
#include "platform/render/effects/particle_system.h"

namespace orvessa {

/// Starts a particle system's cycle anew, and stops its emission when the feedback player is stopped.
class ParticleFeedback : public Feedback {
 public:
  explicit ParticleFeedback(Ref<ParticleSystem> particles) : particles_(particles) {}

  float FeedbackDuration() const override { return particles_ ? particles_->duration : 0; }

 private:
  void CustomPlayFeedback(Vector3, float) override {
    particles_->Stop();
    particles_->Play();
  }
  void CustomStopFeedback() override {
    if (particles_) particles_->Stop();
  }

  Ref<ParticleSystem> particles_;
};

}  // namespace orvessa
