#pragma once
// Windows only: how Windows error codes travel in the error numbers that platform/ returns.
// The failures both systems share and callers test for (a missing file, no access, a name
// already taken, a full disk) become their C error numbers; every other code is carried as
// it is, above kErrorBase, so that its own system text can be shown (a sharing violation, a
// read-only file, a bad name).
#include <windows.h>

#include <string>

namespace platform::windows {

inline constexpr int kErrorBase = 1 << 20;

int ErrorFromCode(DWORD code);
// ErrorFromCode(GetLastError()).
int LastError();
// The system's text for an error number from ErrorFromCode or for a C error number, in the
// user's language, as UTF-8.
std::string MessageFor(int error);

}  // namespace platform::windows
