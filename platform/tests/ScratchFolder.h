#pragma once
// Test helpers for file work: a throw-away folder (paths in UTF-8, as the programs use them)
// and, on POSIX systems, running an operation in a forked child under a lowered file-size
// limit or an unprivileged account (tests run as root).
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace scratch {

class ScratchFolder {
 public:
  ScratchFolder() {
#ifdef _WIN32
    std::mt19937_64 generator{std::random_device{}()};
    for (int attempt = 0; path_.empty(); ++attempt) {
      if (attempt == 100) std::abort();
      const auto candidate = std::filesystem::temp_directory_path() /
                             ("modtools-" + std::to_string(generator() % 1000000000));
      if (std::filesystem::create_directory(candidate)) path_ = candidate;
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "modtools-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
#endif
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const {
    return platform::Utf8FromPath(path_ / platform::PathFromUtf8(name));
  }

  // The names in the folder, sorted: shows whether anything was left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(platform::Utf8FromPath(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

#ifndef _WIN32
  // Lets the unprivileged account into the folder (and, when `writable`, create files in it).
  void OpenTo(bool writable) const { ::chmod(path_.c_str(), writable ? 0777 : 0755); }
#endif

 private:
  std::filesystem::path path_;
};

#ifndef _WIN32
// Accounts, permission bits, forked children and file-size limits are POSIX things; the tests
// that need them are left out of the Windows build.
constexpr uid_t kNobody = 65534;

// Runs `body` in a forked child and returns the text it produced; a child that dies
// returns a text no test expects.
inline std::string RunInChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "<pipe failed>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    const std::string text = body();
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      const ssize_t n = ::write(pipeEnds[1], p, left);
      if (n <= 0) ::_exit(2);
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0) text.append(chunk, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "<child failed>";
  return text;
}

// For use inside RunInChild: permission bits only bind an account other than root.
inline bool DropToNobody() {
  if (::geteuid() != 0) return true;
  return ::setresgid(kNobody, kNobody, kNobody) == 0 && ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// For use inside RunInChild: writes beyond `bytes` then fail with EFBIG.
inline bool LimitFileSize(rlim_t bytes) {
  struct rlimit limit {
    bytes, bytes
  };
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

inline void GiveToNobody(const std::string& path) {
  (void)!::chown(path.c_str(), kNobody, kNobody);
}

inline unsigned ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

#endif  // _WIN32

}  // namespace scratch
