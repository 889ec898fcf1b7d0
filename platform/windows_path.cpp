#include "platform/windows_path.h"

#include <windows.h>

#include <vector>

#include "platform/windows_text.h"

namespace platform::windows {

namespace {

// Room for the longest temporary name a write adds beside a file (".<16 hex digits>.tmp").
constexpr std::size_t kTemporarySuffix = 21;

bool HasLongPathPrefix(const std::wstring& path) {
  return path.starts_with(LR"(\\?\)") || path.starts_with(LR"(\??\)");
}

}  // namespace

std::wstring SystemPath(std::string_view utf8) {
  std::wstring path = WideFromUtf8(utf8);
  if (path.size() + kTemporarySuffix < MAX_PATH || HasLongPathPrefix(path)) return path;
  // The prefix turns off the system's own clean-up of the path: it must be absolute, with
  // '\' alone and no "." or ".." parts, which GetFullPathNameW gives.
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> full(needed);
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  std::wstring absolute(full.data(), length);
  if (absolute.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + absolute.substr(2);  // \\server\share
  return LR"(\\?\)" + absolute;
}

std::wstring FinalPath(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return path;
  }
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(file);
  if (length == 0 || length >= final.size()) return path;
  final.resize(length);
  return final;
}

}  // namespace platform::windows
