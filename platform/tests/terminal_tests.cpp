#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/terminal.h"

namespace {

// Opens a stream on something; returns null when this machine cannot give one.
using StreamMaker = std::function<std::FILE*()>;

#ifdef _WIN32

std::FILE* PipeEnd() {
  int ends[2];
  if (::_pipe(ends, 4096, _O_BINARY) != 0) return nullptr;
  ::_close(ends[0]);
  return ::_fdopen(ends[1], "w");
}

// Pseudo-terminals are POSIX; the C library of Windows calls the null device a terminal,
// which is the case that matters there.
TEST(TerminalTest, OnlyATerminalIsATerminal) {
  const struct {
    const char* name;
    StreamMaker make;
  } cases[] = {
      {"RegularFile", [] { return std::tmpfile(); }},
      {"Pipe", PipeEnd},
      {"NullDevice", [] { return std::fopen("NUL", "w"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* stream = c.make();
    if (stream == nullptr) {
      ADD_FAILURE() << "could not open the stream";
      continue;
    }
    EXPECT_FALSE(platform::IsTerminal(stream));
    std::fclose(stream);
  }
}

#else

// The follower side of a new pseudo-terminal; `leader` must stay open while it is used, or
// the terminal hangs up.
std::FILE* PseudoTerminal(int& leader) {
  leader = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (leader < 0 || ::grantpt(leader) != 0 || ::unlockpt(leader) != 0) return nullptr;
  const char* name = ::ptsname(leader);
  const int follower = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY);
  return follower < 0 ? nullptr : ::fdopen(follower, "w");
}

std::FILE* PipeEnd() {
  int ends[2];
  if (::pipe(ends) != 0) return nullptr;
  ::close(ends[0]);
  return ::fdopen(ends[1], "w");
}

TEST(TerminalTest, OnlyATerminalIsATerminal) {
  int leader = -1;
  const struct {
    const char* name;
    StreamMaker make;
    bool terminal;
  } cases[] = {
      {"PseudoTerminal", [&] { return PseudoTerminal(leader); }, true},
      {"RegularFile", [] { return std::tmpfile(); }, false},
      {"Pipe", PipeEnd, false},
      {"NullDevice", [] { return std::fopen("/dev/null", "w"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* stream = c.make();
    if (stream == nullptr) {
      ADD_FAILURE() << "could not open the stream";
      continue;
    }
    EXPECT_EQ(platform::IsTerminal(stream), c.terminal);
    std::fclose(stream);
  }
  if (leader >= 0) ::close(leader);
}

#endif

TEST(TerminalTest, NoStreamIsNoTerminal) { EXPECT_FALSE(platform::IsTerminal(nullptr)); }

}  // namespace
