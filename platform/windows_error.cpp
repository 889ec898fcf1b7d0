#include "platform/windows_error.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/windows_text.h"

namespace platform::windows {

namespace {

struct CodePair {
  DWORD code;
  int error;
};

// Codes that have a C error number; the first code of each number gives its text.
constexpr CodePair kShared[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT}, {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_FILE_EXISTS, EEXIST},    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},      {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_DIRECTORY, ENOTDIR},     {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_FILE_TOO_LARGE, EFBIG},  {ERROR_NOT_SUPPORTED, ENOTSUP},
};

std::wstring FormattedText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : L"";
  if (buffer != nullptr) LocalFree(buffer);
  return text;
}

}  // namespace

int ErrorFromCode(DWORD code) {
  for (const CodePair& pair : kShared) {
    if (pair.code == code) return pair.error;
  }
  return kErrorBase + static_cast<int>(code);
}

int LastError() { return ErrorFromCode(GetLastError()); }

std::string MessageFor(int error) {
  DWORD code = 0;
  if (error >= kErrorBase) {
    code = static_cast<DWORD>(error - kErrorBase);
  } else {
    for (const CodePair& pair : kShared) {
      if (pair.error == error) {
        code = pair.code;
        break;
      }
    }
  }
  if (code != 0) {
    const std::wstring text = FormattedText(code);
    if (!text.empty()) return Utf8FromWide(text);
    // A few codes the system may have no text for in every language.
    if (code == ERROR_FILE_READ_ONLY) return "The file is read-only";
    if (code == ERROR_SHARING_VIOLATION) return "The file is in use by another program";
    if (error >= kErrorBase) return "Windows error " + std::to_string(code);
  }
  // Numbers of our own with no system code (EISDIR): the C library's text.
  return std::strerror(error);
}

}  // namespace platform::windows
