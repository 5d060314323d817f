#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the catalog needs of other components. It finds them in the scene by these interfaces; each may be missing.
namespace orvessa::catalog {

/// The patient manager.
class PatientSource {
 public:
  virtual ~PatientSource() = default;
  /// None while no therapist plays as a patient.
  virtual std::optional<std::string> PlayedPatientRefId() const = 0;
  /// Of the patient with this reference, or without one of the played patient. None when there is no such patient.
  virtual std::optional<bool> IsPatientLeftHanded(const std::optional<std::string>& refId) const = 0;
  /// None unless a male or a female patient is being played as.
  virtual std::optional<bool> IsPlayedPatientFemale() const = 0;
};

/// The focus-level manager.
class FocusConfigSource {
 public:
  virtual ~FocusConfigSource() = default;
  /// None for an unknown configuration.
  virtual std::optional<std::string> MetricIdOfConfig(std::string_view configId) const = 0;
};

/// The running level's focus controller.
class FocusLevelState {
 public:
  virtual ~FocusLevelState() = default;
  virtual bool IsFocusLevel() const = 0;
};

/// The game audio manager.
class VoiceOverDucking {
 public:
  virtual ~VoiceOverDucking() = default;
  /// Lowers music and effects for so many seconds.
  virtual void FadeOutMusicVolume(float fadeOutTime) = 0;
};

}  // namespace orvessa::catalog
