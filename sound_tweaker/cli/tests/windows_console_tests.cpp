// Windows only: what the command-line tools show in the console they run in, the bytes it hands to
// standard output, and the folders past the old path limit that both command-line tools walk.
// The programs beside this test are started as child processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::wstring BesideThisTest(const wchar_t* file) {
  wchar_t own[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH * 4);
  std::wstring path(own, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

// Runs `program` (beside this test) with `arguments` in this process's console, its standard
// output into `output` (a file handle, or null for the console's), and its standard error
// there too when `errors` is set. Returns the exit status.
DWORD RunProgram(const wchar_t* program, const std::wstring& arguments, HANDLE output,
                 bool errors = false) {
  std::wstring line = L"\"" + BesideThisTest(program) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = errors ? output : GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "could not start the program: error " << GetLastError();
    return 255;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 255;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}

// What `program` prints on both its outputs when run with `arguments`, and its exit status.
struct Printed {
  DWORD status = 255;
  std::string text;
};

Printed RunAndRead(const wchar_t* program, const std::wstring& arguments) {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  Printed printed;
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"out", 0, name) == 0) {
    ADD_FAILURE() << "no temporary file";
    return printed;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY, nullptr);
  printed.status = RunProgram(program, arguments, file, true);
  CloseHandle(file);
  std::ifstream in(name, std::ios::binary);
  printed.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  DeleteFileW(name);
  return printed;
}

// What a tool's own console shows: the text as the console's wide characters, whatever its
// code page (866 here, as a Russian command prompt has it), Russian included, and the code
// pages as the user set them afterwards, also after a usage error. Needs a console:
// scripts/test-windows.sh runs it again on a pseudo-terminal, where wine gives it one.
TEST(KelbrinCliWindowsConsole, TheConsoleShowsTheTextAndKeepsItsCodePage) {
  if (GetConsoleOutputCP() == 0 || !SetConsoleOutputCP(866) || !SetConsoleCP(866)) {
    GTEST_SKIP() << "no console whose code page can be set here";
  }
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  const struct {
    const wchar_t* program;
    const wchar_t* arguments;
    DWORD status;
    std::wstring shown;  // on the console's first lines
  } cases[] = {
      {L"kelbrin-cli.exe", L"--version", 0, L"kelbrin-cli "},
      {L"kelbrin-cli.exe", L"show --no-such-option", 2, L"kelbrin-cli show: "},
      {L"kelbrin-cli.exe", L"show \u0437\u0432\u0443\u043a.ogg", 1,
       L"\u0437\u0432\u0443\u043a.ogg"},
      // Russian, tavrin-cli's own language: "неизвестная команда «bogus»".
      {L"tavrin-cli.exe", L"bogus", 2,
       L"\u043d\u0435\u0438\u0437\u0432\u0435\u0441\u0442\u043d\u0430\u044f "
       L"\u043a\u043e\u043c\u0430\u043d\u0434\u0430 \u00abbogus\u00bb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::filesystem::path(std::wstring(c.program) + L" " + c.arguments).string());
    if (GetFileAttributesW(BesideThisTest(c.program).c_str()) == INVALID_FILE_ATTRIBUTES) {
      continue;  // tavrin-cli needs Qt for Windows; the walk test below says so
    }
    // A clear screen, the cursor at its top: the tool's text starts there.
    constexpr SHORT kWidth = 80;
    constexpr SHORT kRows = 8;
    DWORD done = 0;
    FillConsoleOutputCharacterW(console, L' ', kWidth * kRows, COORD{0, 0}, &done);
    SetConsoleCursorPosition(console, COORD{0, 0});
    EXPECT_EQ(RunProgram(c.program, c.arguments, nullptr), c.status);
    std::wstring screen;
    for (SHORT row = 0; row < kRows; ++row) {
      wchar_t line[kWidth];
      DWORD read = 0;
      ReadConsoleOutputCharacterW(console, line, kWidth, COORD{0, row}, &read);
      screen.append(line, kWidth);
    }
    EXPECT_NE(screen.find(c.shown), std::wstring::npos) << std::filesystem::path(screen).string();
    EXPECT_EQ(GetConsoleOutputCP(), 866u);
    EXPECT_EQ(GetConsoleCP(), 866u);
  }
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
  EXPECT_EQ(RunProgram(L"kelbrin-cli.exe", L"--help", file), 0u);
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

// A sound and a model deep in a mod, past the old limit of 260 characters: -r knows the
// folder as a folder and the walk lists its way down to the file (which is no real sound or
// model, so that each tool names it with its complaint and exits with 1). A folder that is not
// there stays a mistake of the command line (2).
TEST(CommandLineToolsOnWindows, WalkFoldersPastTheOldPathLimit) {
  wchar_t temporary[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, temporary), 0u);
  const std::filesystem::path top =
      std::filesystem::path(temporary) / ("deep-walk-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::path deep = top;
  while (deep.native().size() < 300) deep /= L"gamedata_sounds_characters_voice";
  std::filesystem::create_directories(deep);
  std::ofstream(deep / L"a.ogg", std::ios::binary) << "not a sound";
  std::ofstream(deep / L"m.ogf", std::ios::binary) << "not a model";
  const std::wstring quotedTop = L"\"" + top.native() + L"\"";
  const std::wstring quotedDeep = L"\"" + deep.native() + L"\"";
  const struct {
    const wchar_t* program;
    std::wstring arguments;
    DWORD status;
    std::wstring named;  // what the output must name
  } cases[] = {
      {L"kelbrin-cli.exe", L"check -r " + quotedTop, 1, (deep / L"a.ogg").native()},
      {L"kelbrin-cli.exe", L"show -r " + quotedDeep, 1, (deep / L"a.ogg").native()},
      {L"kelbrin-cli.exe", L"check -r " + quotedDeep + L"\\missing", 2, L"is not a folder"},
      {L"tavrin-cli.exe", L"show -r " + quotedTop, 1, (deep / L"m.ogf").native()},
      // In English: its usage errors are Russian by default.
      {L"tavrin-cli.exe", L"--lang en show -r " + quotedDeep + L"\\missing", 2, L"is not a folder"},
  };
  std::wstring notBuilt;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::filesystem::path(c.arguments).string());
    if (GetFileAttributesW(BesideThisTest(c.program).c_str()) == INVALID_FILE_ATTRIBUTES) {
      notBuilt = c.program;
      continue;
    }
    const Printed printed = RunAndRead(c.program, c.arguments);
    EXPECT_EQ(printed.status, c.status) << printed.text;
    const std::u8string named = std::filesystem::path(c.named).u8string();
    EXPECT_NE(printed.text.find(std::string(named.begin(), named.end())), std::string::npos)
        << printed.text;
  }
  std::error_code ec;
  std::filesystem::remove_all(top, ec);
  if (!notBuilt.empty()) {
    GTEST_SKIP() << std::filesystem::path(notBuilt).string()
                 << " is not built here: it needs Qt for Windows";
  }
}

}  // namespace
