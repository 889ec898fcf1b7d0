#pragma once
// Windows only: the system calls that write a file's bytes and put a finished temporary file in
// its target's place, and the pause between attempts while another program holds one of the
// files. Tests replace them to make the calls fail as a real disk or another program can make
// them fail, and to count the pauses instead of waiting.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace platform::windows {

struct ReplaceCalls {
  // ReplaceFileW(target, replacement, backup, ...): 0 on success, else the system's error code.
  std::function<DWORD(const std::wstring& target, const std::wstring& replacement,
                      const std::wstring& backup)>
      replaceFile;
  // MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): as above.
  std::function<DWORD(const std::wstring& from, const std::wstring& to)> moveFile;
  // WriteFile(file, bytes, size, &written) at `offset`: 0 and the bytes written, else the
  // system's error code.
  std::function<DWORD(HANDLE file, const void* bytes, DWORD size, std::uint64_t offset,
                      DWORD& written)>
      writeFile;
  // Waits before the next attempt; `failedAttempts` have failed so far.
  std::function<void(int failedAttempts)> pause;
};

// The real calls, and a pause of a quarter of a second.
ReplaceCalls SystemReplaceCalls();

// The calls writes make from now on (tests only; not thread-safe). A call left empty is the
// system's.
void UseReplaceCalls(ReplaceCalls calls);

// The calls in use.
const ReplaceCalls& CurrentReplaceCalls();

// How often a write is tried while the target or its temporary file is held by another
// program; the pauses between them add up to about a second.
inline constexpr int kReplaceAttempts = 5;

}  // namespace platform::windows
