// Preloaded into every process of a test run (tools/own-network): no test may reach beyond this machine. A connection
// or a datagram to an address that is not loopback nor one of this network namespace's own stops the process at once,
// with a line that names the address, so that the test that tried fails, whatever it does with errors.
//
// Built on its own, without the project's flags or sanitizers, as it goes into programs of every kind.

#include <arpa/inet.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool OnAnInterface(int family, const void* address) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != family) continue;
    if (family == AF_INET) {
      found =
          std::memcmp(&reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, address, sizeof(in_addr)) == 0;
    } else {
      found = std::memcmp(&reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr, address,
                          sizeof(in6_addr)) == 0;
    }
  }
  freeifaddrs(list);
  return found;
}

bool IsOwn(in_addr address) {
  const std::uint32_t host = ntohl(address.s_addr);
  return host >> 24 == 127 || host == INADDR_ANY || OnAnInterface(AF_INET, &address);
}

/// Whether a destination stays on this machine. Anything but an IP address does: a local socket, netlink, ...
bool StaysHere(const sockaddr* address, socklen_t length) {
  if (!address || length < sizeof(sa_family_t)) return true;
  if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
    return IsOwn(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
  }
  if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
    const in6_addr& six = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&six) || IN6_IS_ADDR_UNSPECIFIED(&six)) return true;
    if (IN6_IS_ADDR_V4MAPPED(&six)) {
      in_addr four;
      std::memcpy(&four, &six.s6_addr[12], sizeof four);
      return IsOwn(four);
    }
    return OnAnInterface(AF_INET6, &six);
  }
  return true;
}

[[noreturn]] void Stop(const char* call, const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "?";
  unsigned port = 0;
  if (address->sa_family == AF_INET) {
    const auto* four = reinterpret_cast<const sockaddr_in*>(address);
    inet_ntop(AF_INET, &four->sin_addr, text, sizeof text);
    port = ntohs(four->sin_port);
  } else {
    const auto* six = reinterpret_cast<const sockaddr_in6*>(address);
    inet_ntop(AF_INET6, &six->sin6_addr, text, sizeof text);
    port = ntohs(six->sin6_port);
  }
  char line[256];
  const int size = std::snprintf(line, sizeof line,
                                 "\nProcess %d stopped: its %s to %s port %u would leave this machine, and no test may "
                                 "send beyond it (loopback only, or a network namespace of the test's own).\n",
                                 static_cast<int>(getpid()), call, text, port);
  if (size > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(size));
  const rlimit noCore{0, 0};  // The line says it all; no core file is left behind.
  setrlimit(RLIMIT_CORE, &noCore);
  std::abort();
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int connect(int socket, const sockaddr* address, socklen_t length) {
  static const auto next = Next<int (*)(int, const sockaddr*, socklen_t)>("connect");
  if (!StaysHere(address, length)) Stop("connection", address);
  return next(socket, address, length);
}

extern "C" ssize_t sendto(int socket, const void* data, size_t size, int flags, const sockaddr* address,
                          socklen_t length) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
  if (!StaysHere(address, length)) Stop("datagram", address);
  return next(socket, data, size, flags, address, length);
}

extern "C" ssize_t sendmsg(int socket, const msghdr* message, int flags) {
  static const auto next = Next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
  if (message && !StaysHere(static_cast<const sockaddr*>(message->msg_name), message->msg_namelen)) {
    Stop("message", static_cast<const sockaddr*>(message->msg_name));
  }
  return next(socket, message, flags);
}
