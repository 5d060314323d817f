#pragma once

#include <filesystem>

#include "platform/cloud/connection_handle.h"
#include "platform/cloud/error.h"
#include "platform/core/task.h"

namespace orvessa::cloud {

/// A file or folder in the backend's file storage. What goes wrong on the way or at the backend is a `StorageError`;
/// trouble with the local file is another exception.
class StorageReference {
 public:
  /// `path` is one name, or several joined by "/"; slashes at its ends are dropped.
  StorageReference Child(std::string_view path) const;

  const std::string& Bucket() const { return bucket_; }
  /// Below the bucket, without a leading slash.
  const std::string& Path() const { return path_; }
  std::string Url() const;

  /// Creates or replaces this file. `localFile` is a path or a "file://" address.
  Task<> PutFile(std::string localFile) const;
  /// Replaces `localFile` in one step, so a failure leaves it as it was.
  Task<> GetFile(std::filesystem::path localFile) const;

 private:
  friend class Storage;
  StorageReference(ConnectionHandle connection, std::string bucket)
      : connection_(std::move(connection)), bucket_(std::move(bucket)) {}

  ConnectionHandle connection_;
  std::string bucket_;
  std::string path_;
};

class Storage {
 public:
  Storage(ConnectionHandle connection, std::string bucket)
      : connection_(std::move(connection)), bucket_(std::move(bucket)) {}

  /// The top of the client's own bucket.
  StorageReference Root() const { return {connection_, bucket_}; }
  /// Of "gs://bucket/path"; throws `StorageError` for any other address.
  StorageReference GetReferenceFromUrl(std::string_view url) const;

 private:
  ConnectionHandle connection_;
  std::string bucket_;
};

}  // namespace orvessa::cloud
