/*
 * Starts a built program with fork and execv, its stdout on a pipe and its stderr on another pipe
 * or a pseudo-terminal, and reads both with poll until both close or nothing arrives for 30
 * seconds. The child applies identity and file size limit through ApplyChildOptions, like the
 * forked bodies of child_process. When root drops to the unprivileged user, ReachableProgram first
 * checks in such a child whether the program can be executed and, if not, copies it once into a
 * scratch folder open to that user. The child's status is then mapped to one exit code.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "child_process.h"
#include "scratch_folder.h"

namespace test_support {

namespace {

// One read per call, so the poll loop keeps alternating between the two streams instead of
// emptying one first.
void DrainInto(int fd, std::string& text, bool& open) {
  char chunk[4096];
  const ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got > 0) {
    text.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    open = false;  // end of file, or EIO from a terminal whose other side closed
  }
}

// The access check runs inside an unprivileged child, so it judges with that user's rights; a
// failed child setup gives an empty report, counted as no.
bool UnprivilegedCanStart(const std::string& program) {
  ChildOptions options;
  options.asUnprivileged = true;
  const ChildOutcome outcome = RunInChild(
      options, [&] { return std::string(::access(program.c_str(), X_OK) == 0 ? "yes" : "no"); });
  return outcome.report == "yes";
}

}  // namespace

RunOptions UnderFileSizeLimit(rlim_t bytes) {
  RunOptions options;
  options.fileSizeLimit = bytes;
  return options;
}

RunOptions AsNobody() {
  RunOptions options;
  options.asNobody = true;
  return options;
}

std::string ProgramPath(const std::string& name) {
  const char* dir = std::getenv("MODTOOLS_BIN_DIR");
  return std::string(dir ? dir : ".") + "/" + name;
}

std::string ReachableProgram(const std::string& program) {
  if (::geteuid() != 0) return program;  // the child stays this user, who built the program
  // One copy per program for the whole test run; the folders go when the tests end.
  static std::map<std::string, std::string> copies;
  static std::vector<std::unique_ptr<ScratchFolder>> folders;
  if (const auto known = copies.find(program); known != copies.end()) return known->second;
  std::string reachable = program;
  if (!UnprivilegedCanStart(program)) {
    folders.push_back(std::make_unique<ScratchFolder>());
    // The copy keeps the program's file name, so argv[0] still ends in the same name.
    const std::string copy = folders.back()->File(std::filesystem::path(program).filename());
    std::error_code error;
    std::filesystem::copy_file(program, copy, error);
    if (!error) {
      ::chmod(copy.c_str(), 0755);
      reachable = copy;
    }
  }
  copies[program] = reachable;
  return reachable;
}

RunResult RunProgram(const std::string& givenProgram, const std::vector<std::string>& args,
                     const RunOptions& options) {
  RunResult result;
  const std::string program = options.asNobody ? ReachableProgram(givenProgram) : givenProgram;
  ChildOptions childOptions;
  childOptions.asUnprivileged = options.asNobody;
  childOptions.fileSizeLimit = options.fileSizeLimit;
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0) return result;
  int terminalSlave = -1;
  if (options.stderrOnTerminal) {
    // The master side becomes the parent's reading end and the slave the child's stderr, so the
    // child sees a terminal there.
    if (::openpty(&errPipe[0], &terminalSlave, nullptr, nullptr, nullptr) != 0) return result;
    errPipe[1] = terminalSlave;
  } else if (::pipe(errPipe) != 0) {
    return result;
  }
  // Closed before the child starts, so that its very first write finds no reader.
  bool outOpen = options.stdoutTarget == StdoutTarget::Captured;
  if (options.stdoutTarget == StdoutTarget::ClosedPipe) ::close(outPipe[0]);
  const pid_t child = ::fork();
  if (child == 0) {
    // /dev/full replaces the pipe's write end before it becomes stdout, so each write by the child
    // fails with ENOSPC; 126 marks a setup failure, 127 below a failed execv.
    if (options.stdoutTarget == StdoutTarget::FullDevice) {
      const int full = ::open("/dev/full", O_WRONLY);
      if (full < 0) ::_exit(126);
      ::dup2(full, outPipe[1]);
      ::close(full);
    }
    ::dup2(outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    // With ClosedPipe the read end is already closed in the parent before the fork.
    if (options.stdoutTarget != StdoutTarget::ClosedPipe) ::close(outPipe[0]);
    ::close(errPipe[0]);
    if (ApplyChildOptions(childOptions) != 0) ::_exit(126);
    // putenv keeps the pointer itself; the strings in options stay alive until execv copies the
    // environment.
    for (const std::string& variable : options.environment) {
      ::putenv(const_cast<char*>(variable.c_str()));
    }
    // argv[0] is the program path, then the arguments, ended by the null pointer execv requires.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  bool errOpen = true;
  // poll ignores negative descriptors, so a stream already closed is skipped; a timeout or poll
  // error ends reading with whatever output has arrived, and waitpid below still waits for the
  // child.
  while (outOpen || errOpen) {
    pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                     {errOpen ? errPipe[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, 30000) <= 0) break;
    // POLLHUP and POLLERR lead to a read too, which returns end of file or EIO and marks the
    // stream closed.
    if (outOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
      DrainInto(outPipe[0], result.out, outOpen);
    if (errOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
      DrainInto(errPipe[0], result.err, errOpen);
  }
  if (options.stdoutTarget != StdoutTarget::ClosedPipe) ::close(outPipe[0]);
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by signal 9 reports 128 + 9 = 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace test_support
