#pragma once

#include <any>
#include <optional>

#include "platform/cloud/documents.h"
#include "platform/core/time.h"

namespace orvessa::app {

/// Converted documents, kept in memory for whoever can do with a copy of a certain age.
class FirestoreCache {
 public:
  /// The record kept for the document if it is younger than `maxAge`, else a fresh one. None when the document is
  /// missing, or its read failed or outlasted `timeout`. Both are seconds; a time-out of 0 or less waits for good.
  /// With `allowLoadFromCache` the offline cache is asked before the backend.
  template <cloud::Record T>
  static Task<std::optional<T>> GetSnapshotAsyncWithAge(cloud::DocumentReference document, float maxAge, float timeout,
                                                        bool allowLoadFromCache) {
    const double now = Time::Real();
    if (const T* kept = std::any_cast<T>(FindYoungerThan(document.Path(), maxAge))) co_return *kept;
    MakeRoom();

    const auto keep = [&](const cloud::DocumentSnapshot& snapshot) {
      std::optional<T> record;
      if (snapshot.Exists()) record = snapshot.ConvertTo<T>();
      Store(document.Path(), record ? std::any(*record) : std::any(), now);
      return record;
    };
    if (allowLoadFromCache) {
      try {
        const auto offline = co_await TryRead(document, cloud::Source::Cache, 0);
        if (offline && offline->Exists()) co_return keep(*offline);
      } catch (const cloud::ConversionError&) {
        // The backend's copy may have the right form.
      }
    }
    const auto snapshot = co_await TryRead(document, cloud::Source::Default, timeout);
    co_return snapshot ? keep(*snapshot) : std::nullopt;
  }

  static void Flush();

 private:
  static const std::any* FindYoungerThan(const std::string& path, float maxAge);
  static void MakeRoom();
  static void Store(const std::string& path, std::any data, double createdAt);
  static Task<std::optional<cloud::DocumentSnapshot>> TryRead(cloud::DocumentReference document, cloud::Source source,
                                                              float timeout);
};

}  // namespace orvessa::app
