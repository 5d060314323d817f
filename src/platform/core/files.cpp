/*
 * Reads and replaces whole files with POSIX calls, whose errno becomes a std::system_error.
 * Descriptor closes each opened file on every way out, including a throw. New content goes into a
 * draft beside the target and takes its name only once it is complete.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace orvessa {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowLastError(std::string_view what, const fs::path& path) {
  // Saved first, as building the message could change errno.
  const int code = errno;
  throw std::system_error(code, std::generic_category(), std::string(what) + " " + path.string());
}

struct Descriptor {
  const int number;

  ~Descriptor() {
    if (number >= 0) close(number);
  }
};

bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written < 0 && errno != EINTR) return false;
    // A write may take only part of the content; the loop goes on with the rest.
    if (written > 0) content.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
  const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.number < 0 && errno == ENOENT) return std::nullopt;
  if (file.number < 0) ThrowLastError("Cannot open", path);

  std::string content;
  char buffer[1 << 16];
  // Zero means the end of the file; an interrupted read is tried again.
  while (const ssize_t count = read(file.number, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) ThrowLastError("Cannot read", path);
    if (count > 0) content.append(buffer, count);
  }
  return content;
}

void WriteFileAtomically(const fs::path& path, std::string_view content, FileAccess access) {
  const fs::path folder = fs::absolute(path).parent_path();
  fs::create_directories(folder);

  // The draft shares the target's folder because rename cannot cross file systems. mkostemp puts
  // the real name in place of the X's.
  std::string draft = folder / ("." + path.filename().string() + ".XXXXXX");
  const Descriptor file{mkostemp(draft.data(), O_CLOEXEC)};
  if (file.number < 0) ThrowLastError("Cannot write", path);
  // The order matters: the bytes must be synced before the rename, or a crash could leave the new
  // name on incomplete content.
  if (fchmod(file.number, access == FileAccess::OwnerOnly ? 0600 : 0644) != 0 || !WriteAll(file.number, content) ||
      fsync(file.number) != 0 || rename(draft.c_str(), path.c_str()) != 0) {
    // unlink may overwrite the errno that is to be reported.
    const int code = errno;
    unlink(draft.c_str());
    errno = code;
    ThrowLastError("Cannot write", path);
  }

  // The new name is durable only once its folder is.
  const Descriptor directory{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.number >= 0) fsync(directory.number);
}

bool IsPlainFileName(std::string_view name) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero character in the set; a plain C string would end before it.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

fs::path ResourceFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data"; }

TemporaryFolder::TemporaryFolder() {
  std::string name = fs::temp_directory_path() / "orvessa-XXXXXX";
  if (!mkdtemp(name.data())) ThrowLastError("Cannot make", name);
  path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
  // Taking an error code keeps remove_all from throwing file system errors out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace orvessa
