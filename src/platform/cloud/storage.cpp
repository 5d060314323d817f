#include "platform/cloud/storage.h"

#include "platform/cloud/model/path.h"
#include "platform/cloud/sync/connection.h"
#include "platform/core/files.h"

namespace orvessa::cloud {
namespace {

constexpr std::string_view kStorageScheme = "gs://";
constexpr std::string_view kFileScheme = "file://";

template <class Request>
typename Request::Reply Transfer(SyncEngine& engine, const Request& request) {
  try {
    return engine.Send(request);
  } catch (const Error& error) {
    throw StorageError(error.Code(), error.what());
  }
}

}  // namespace

StorageReference StorageReference::Child(std::string_view path) const {
  StorageReference child = *this;
  for (const std::string_view name : SplitPath(path)) {
    if (!name.empty()) child.path_ = JoinPath(child.path_, name);
  }
  return child;
}

std::string StorageReference::Url() const { return std::string(kStorageScheme) + bucket_ + "/" + path_; }

Task<> StorageReference::PutFile(std::string localFile) const {
  if (localFile.starts_with(kFileScheme)) localFile.erase(0, kFileScheme.size());
  return RunOn(connection_, [bucket = bucket_, path = path_, localFile](SyncEngine& engine) {
    const std::optional<std::string> content = ReadFile(localFile);
    if (!content) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), localFile);
    if (content->size() > protocol::kMaxFileBytes) {
      throw StorageError(ErrorCode::InvalidArgument, fmt::format("{} is larger than the limit of {} MiB for a file",
                                                                 localFile, protocol::kMaxFileBytes >> 20));
    }
    Transfer(engine, protocol::Upload{bucket, path, EncodeBase64(AsBytes(*content))});
  });
}

Task<> StorageReference::GetFile(std::filesystem::path localFile) const {
  return RunOn(connection_, [request = protocol::Download{bucket_, path_}, localFile](SyncEngine& engine) {
    const std::optional<Bytes> content = DecodeBase64(Transfer(engine, request));
    if (!content) throw StorageError(ErrorCode::Internal, "The download of " + request.path + " arrived damaged");
    WriteFileAtomically(localFile, AsText(*content));
  });
}

StorageReference Storage::GetReferenceFromUrl(std::string_view url) const {
  const std::string_view rest = url.starts_with(kStorageScheme) ? url.substr(kStorageScheme.size()) : "";
  const std::string_view bucket = rest.substr(0, rest.find('/'));
  if (bucket.empty()) throw StorageError(ErrorCode::InvalidArgument, std::string(url) + " is not a storage address");
  return StorageReference(connection_, std::string(bucket)).Child(rest.substr(bucket.size()));
}

}  // namespace orvessa::cloud
