#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace orvessa::test {

/// The output of a command, or nullopt when it failed.
inline std::optional<std::string> RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  if (::pclose(pipe) != 0) return std::nullopt;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

/// The port at the end of the first line that a program just started writes to `output`, a line that begins with
/// `banner` (such as "Listening on https://127.0.0.1:PORT"). Throws when none comes within 30 s or it says another.
inline std::uint16_t ReadListeningPort(int output, std::string_view program, std::string_view banner) {
  std::string line;
  while (line.find('\n') == std::string::npos) {
    pollfd ready{output, POLLIN, 0};
    char byte = 0;
    if (::poll(&ready, 1, 30'000) <= 0 || ::read(output, &byte, 1) != 1) {
      throw std::runtime_error(fmt::format("{} did not start listening: {}", program, line));
    }
    line.push_back(byte);
  }
  const auto colon = line.rfind(':');
  if (!line.starts_with(banner) || colon == std::string::npos) {
    throw std::runtime_error(fmt::format("{} said: {}", program, line));
  }
  return static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
}

/// `orvessa-server` on a free loopback port; ended with SIGTERM unless the test ends it otherwise. A `fileLimit` is
/// the process's limit on open files, as an operator's shell may set it. With `ownSession` it runs in a session of its
/// own, as a service that a service manager starts does, so that a kernel that shares the processors out by session
/// weighs it apart from its starter's threads.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> arguments, rlim_t fileLimit = 0, bool ownSession = false) {
    arguments.insert(arguments.begin(), {ORVESSA_SERVER, "--listen", "127.0.0.1:0"});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    int spawned = 0;
    if (fileLimit == 0) {
      posix_spawnattr_t attributes;
      posix_spawnattr_init(&attributes);
      if (ownSession) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
      spawned = posix_spawn(&pid_, ORVESSA_SERVER, &actions, &attributes, argv.data(), environ);
      posix_spawnattr_destroy(&attributes);
    } else {
      pid_ = ::fork();
      if (pid_ == 0) {
        if (ownSession) ::setsid();
        const rlimit limit{fileLimit, fileLimit};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::dup2(pipe[1], STDOUT_FILENO);
        ::execve(ORVESSA_SERVER, argv.data(), environ);
        ::_exit(127);
      }
      spawned = pid_ < 0 ? errno : 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    output_ = pipe[0];
    if (spawned != 0) throw std::runtime_error("cannot start orvessa-server");
    port_ = ReadListeningPort(output_, "orvessa-server", "Listening on https://");
  }
  ~ServerProcess() {
    if (pid_ > 0) End(SIGTERM);
    ::close(output_);
  }

  std::uint16_t Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  bool IsRunning() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  /// What it wrote after its first line, up to its end: only once it has ended.
  std::string RestOfOutput() const {
    std::string rest;
    char buffer[4096];
    for (ssize_t read; (read = ::read(output_, buffer, sizeof buffer)) > 0;) rest.append(buffer, read);
    return rest;
  }
  /// Sends the signal and gives the exit status, or 128 + the signal that ended the process.
  int End(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(std::exchange(pid_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
  std::uint16_t port_ = 0;
};

/// A throw-away PostgreSQL cluster of its own, made by tools/postgresql-cluster, which a test may restart.
class TestCluster {
 public:
  explicit TestCluster(std::string name)
      : folder_(std::filesystem::temp_directory_path() / fmt::format("orvessa-{}-{}", name, ::getpid())) {
    const auto conninfo = RunCommand(fmt::format("tools/postgresql-cluster start '{}'", folder_.string()));
    if (conninfo) conninfo_ = *conninfo;
  }
  ~TestCluster() { RunCommand(fmt::format("tools/postgresql-cluster stop '{}'", folder_.string())); }

  /// Why the cluster cannot be used; empty when it can.
  std::string Problem() const {
    return conninfo_.empty() ? "tools/postgresql-cluster could not start PostgreSQL; see its message above" : "";
  }
  /// Makes a database and gives the store option of a server on it: postgresql:CONNINFO.
  std::string NewDatabase() {
    const std::string name = fmt::format("test_{}", ++databases_);
    if (!RunCommand(fmt::format("psql -q '{}' -c 'CREATE DATABASE {}'", conninfo_, name))) {
      throw std::runtime_error("psql could not make a database");
    }
    std::string conninfo = conninfo_;
    return "postgresql:" + conninfo.replace(conninfo.find("/postgres?"), 10, "/" + name + "?");
  }
  bool Restart() const {
    return RunCommand(fmt::format("tools/postgresql-cluster restart '{}'", folder_.string())).has_value();
  }

 private:
  std::filesystem::path folder_;
  std::string conninfo_;
  int databases_ = 0;
};

}  // namespace orvessa::test
