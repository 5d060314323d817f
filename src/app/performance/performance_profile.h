#pragma once

namespace orvessa::app {

/// How much the device can draw, from weakest to strongest. Any stored integer may turn up as a value.
enum class PerformanceProfile : int { Snail = 0, VeryLow = 1, Low = 2, Turbo = 3 };

namespace PerformanceProfileExtensions {

constexpr PerformanceProfile GetHighest() { return PerformanceProfile::Turbo; }
constexpr PerformanceProfile GetDefault() { return PerformanceProfile::VeryLow; }

/// The profile that the user chose. It belongs to the device and never goes to the cloud.
PerformanceProfile GetFromAppPreferences();
inline PerformanceProfile GetProfile() { return GetFromAppPreferences(); }
void SetToAppPreferences(PerformanceProfile profile);

}  // namespace PerformanceProfileExtensions
}  // namespace orvessa::app
