#pragma once

#include <deque>

#include "platform/cloud/model/mutation.h"
#include "platform/sqlite/database.h"

namespace orvessa::cloud {

/// One account's writes that the backend has not answered yet, oldest first. It has a file of its own, so that nothing
/// that happens to the cache can lose one. Other accounts' writes stay in the file untouched.
class WriteQueue {
 public:
  struct Write {
    std::string id;
    std::vector<Mutation> mutations;
  };

  /// A damaged file is set aside with an error. Any other trouble throws `sqlite::DatabaseError`.
  WriteQueue(const std::filesystem::path& file, std::string accountId);

  /// Names this queue to the backend, which needs it to recognise a repeated write.
  const std::string& DeviceId() const { return deviceId_; }
  const std::deque<Write>& Writes() const { return writes_; }

  /// Returns the write's id once it is safely on disk.
  std::string Push(std::vector<Mutation> mutations);
  void Pop();

 private:
  void Load(const std::filesystem::path& file);

  std::string accountId_;
  std::string deviceId_;
  std::optional<sqlite::Database> database_;
  std::deque<Write> writes_;
};

}  // namespace orvessa::cloud
