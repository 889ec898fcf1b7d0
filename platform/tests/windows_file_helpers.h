#pragma once
// Windows only, for the platform tests: files written and read by UTF-8 name, the system's own
// texts, and a file held open as another program may hold it.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/paths.h"
#include "platform/windows_replace_calls.h"

namespace {

// Installs the replaceable calls of a write for one test and puts the system's back afterwards.
class CallsInUse {
 public:
  explicit CallsInUse(platform::windows::ReplaceCalls calls) {
    platform::windows::UseReplaceCalls(std::move(calls));
  }
  ~CallsInUse() { platform::windows::UseReplaceCalls(platform::windows::SystemReplaceCalls()); }
};

inline std::wstring Wide(const std::string& utf8) { return platform::PathFromUtf8(utf8).native(); }

inline void Write(const std::string& path, const std::string& text) {
  std::ofstream(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc) << text;
}

inline std::string Read(const std::string& path) {
  std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline DWORD AttributesOf(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

// The system's text for `code` as SystemMessage gives it: without the closing full stop.
inline std::string SystemText(DWORD code) {
  wchar_t buffer[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, buffer, 512, nullptr);
  while (length > 0 && (buffer[length - 1] == L'.' || buffer[length - 1] <= L' ')) --length;
  return platform::Utf8FromPath(std::filesystem::path(std::wstring(buffer, length)));
}

// Holds a file open the way another program may: without letting anyone else write it.
class ExclusiveHold {
 public:
  explicit ExclusiveHold(const std::string& path)
      : handle_(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ExclusiveHold() { Release(); }
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;
  bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The other program lets go.
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

}  // namespace
