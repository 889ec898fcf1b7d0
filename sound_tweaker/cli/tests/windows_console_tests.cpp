// Windows only: what kelbrin-cli.exe leaves in the console it ran in, and the bytes it hands
// to standard output. The program beside this test is started as a child process.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::wstring BesideThisTest(const wchar_t* file) {
  wchar_t own[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH * 4);
  std::wstring path(own, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

// Runs kelbrin-cli.exe with `arguments` in this process's console, its standard output into
// `output` (a file handle, or null for the console's). Returns the exit status.
DWORD RunTool(const std::wstring& arguments, HANDLE output) {
  std::wstring line = L"\"" + BesideThisTest(L"kelbrin-cli.exe") + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "could not start kelbrin-cli.exe: error " << GetLastError();
    return 255;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 255;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}

// The tool switches the console to UTF-8 while it runs; the command prompt's own code page
// is back when it ends, or the next program's output there is garbled.
TEST(KelbrinCliWindowsConsole, TheConsolesCodePageIsPutBack) {
  if (GetConsoleOutputCP() == 0) AllocConsole();
  if (GetConsoleOutputCP() == 0 || !SetConsoleOutputCP(866) || !SetConsoleCP(866)) {
    GTEST_SKIP() << "no console whose code page can be set here";
  }
  ASSERT_EQ(GetConsoleOutputCP(), 866u);
  EXPECT_EQ(RunTool(L"--help", nullptr), 0u);
  EXPECT_EQ(GetConsoleOutputCP(), 866u);
  EXPECT_EQ(GetConsoleCP(), 866u);
  EXPECT_EQ(RunTool(L"no-such-command", nullptr), 2u) << "a usage error ends it too";
  EXPECT_EQ(GetConsoleOutputCP(), 866u);
}

// Standard output takes the bytes as they are: no "\r" is added before a "\n".
TEST(KelbrinCliWindowsConsole, StandardOutputGetsTheBytesAsTheyAre) {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  ASSERT_NE(GetTempFileNameW(folder, L"out", 0, name), 0u);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RunTool(L"--help", file), 0u);
  CloseHandle(file);
  file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string bytes(64 * 1024, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  DeleteFileW(name);
  bytes.resize(read);
  EXPECT_NE(bytes.find("Usage: kelbrin-cli"), std::string::npos);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
}

}  // namespace
