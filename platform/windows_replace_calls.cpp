/*
 * Keeps one process-wide set of replace, move, write and pause calls, built from the real system
 * calls the first time it is asked for. Tests swap the whole set through UseReplaceCalls, which
 * fills each member they leave empty from SystemReplaceCalls, so CurrentReplaceCalls never hands
 * out an empty std::function.
 */
#include "platform/windows_replace_calls.h"

#include <utility>

namespace platform::windows {

namespace {

ReplaceCalls& InUse() {
  // A function-local static is built on the first call, so the real calls are in use until a test
  // replaces them.
  static ReplaceCalls calls = SystemReplaceCalls();
  return calls;
}

}  // namespace

ReplaceCalls SystemReplaceCalls() {
  ReplaceCalls calls;
  calls.replaceFile = [](const std::wstring& target, const std::wstring& replacement,
                         const std::wstring& backup) -> DWORD {
    return ReplaceFileW(target.c_str(), replacement.c_str(), backup.c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr)
               ? 0
               : GetLastError();
  };
  calls.moveFile = [](const std::wstring& from, const std::wstring& to) -> DWORD {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : GetLastError();
  };
  calls.writeFile = [](HANDLE file, const void* bytes, DWORD size, std::uint64_t offset,
                       DWORD& written) -> DWORD {
    // The 64-bit offset is split over OVERLAPPED's two 32-bit halves: 4294967312 (2^32 + 16) gives
    // Offset 16 and OffsetHigh 1.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // Zeroed first, so a failed call reports no bytes written.
    written = 0;
    return WriteFile(file, bytes, size, &written, &at) ? 0 : GetLastError();
  };
  // The attempt count is not used: every pause is the same quarter of a second.
  calls.pause = [](int) { Sleep(250); };
  return calls;
}

void UseReplaceCalls(ReplaceCalls calls) {
  // Members are filled one by one, so a test can replace only writeFile and keep the real replace,
  // move and pause.
  ReplaceCalls system = SystemReplaceCalls();
  if (!calls.replaceFile) calls.replaceFile = std::move(system.replaceFile);
  if (!calls.moveFile) calls.moveFile = std::move(system.moveFile);
  if (!calls.writeFile) calls.writeFile = std::move(system.writeFile);
  if (!calls.pause) calls.pause = std::move(system.pause);
  InUse() = std::move(calls);
}

const ReplaceCalls& CurrentReplaceCalls() { return InUse(); }

}  // namespace platform::windows
