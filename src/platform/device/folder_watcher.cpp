#include "platform/device/folder_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <system_error>

namespace orvessa {

FolderWatcher::FolderWatcher() : queue_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (queue_ < 0) throw std::system_error(errno, std::generic_category(), "Cannot watch folders");
}

FolderWatcher::~FolderWatcher() { close(queue_); }

void FolderWatcher::Watch(const std::filesystem::path& folder) {
  const int watch = inotify_add_watch(queue_, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
  if (watch < 0) throw std::system_error(errno, std::generic_category(), "Cannot watch " + folder.string());
  folders_[watch] = folder;
}

std::vector<std::filesystem::path> FolderWatcher::TakeArrivals() {
  std::vector<std::filesystem::path> arrivals;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t size; (size = read(queue_, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += sizeof(inotify_event) + event->len;
      const bool isUnfinishedFile = (event->mask & IN_CREATE) && !(event->mask & IN_ISDIR);
      if (event->len > 0 && !isUnfinishedFile) arrivals.push_back(folders_[event->wd] / event->name);
    }
  }
  return arrivals;
}

}  // namespace orvessa
