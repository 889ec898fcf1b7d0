// Windows only: what a tool prints reaches a console as the console's own wide characters,
// whatever its code page, and a file or a pipe as UTF-8 bytes. The console is replaced by
// the replaceable calls, so that the choice and the text it gets are seen without one.
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console_text.h"
#include "platform/terminal.h"
#include "platform/windows_console_calls.h"

namespace {

using platform::windows::ConsoleCalls;

// The bytes a stream's file holds.
std::string BytesOf(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string bytes;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// A console stood in for by a file's handle: what WriteConsoleW was given, piece by piece,
// and how many bytes the stream had handed to the file by then.
struct FakeConsole {
  bool isConsole = true;
  bool refuses = false;  // the console write fails (a closed console)
  std::vector<std::wstring> written;
  std::FILE* stream = nullptr;
  long long bytesBefore = -1;
};

class ConsoleInUse {
 public:
  explicit ConsoleInUse(FakeConsole& console) {
    platform::windows::UseConsoleCalls(
        {.isConsole = [&console](HANDLE) { return console.isConsole; },
         .writeConsole =
             [&console](HANDLE, std::wstring_view text) {
               if (console.refuses) return false;
               console.bytesBefore = ::_filelengthi64(::_fileno(console.stream));
               console.written.emplace_back(text);
               return true;
             }});
  }
  ~ConsoleInUse() { platform::windows::UseConsoleCalls(platform::windows::SystemConsoleCalls()); }
};

TEST(WindowsConsoleTest, AConsoleGetsWideCharactersAFileGetsUtf8) {
  const std::string text = "tavrin-cli: неизвестная команда 'bogus'\n";
  const std::wstring wide = L"tavrin-cli: \x043D\x0435\x0438\x0437\x0432\x0435\x0441\x0442\x043D"
                            L"\x0430\x044F \x043A\x043E\x043C\x0430\x043D\x0434\x0430 'bogus'\n";
  const struct {
    const char* name;
    bool isConsole;
    bool refuses;
    std::vector<std::wstring> console;  // what the console gets
    std::string bytes;                  // what the file gets
  } cases[] = {
      {"a console", true, false, {wide}, ""},
      {"a file or a pipe", false, false, {}, text},
      {"a console that refuses the write", true, true, {}, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    FakeConsole console{c.isConsole, c.refuses, {}, file, -1};
    {
      ConsoleInUse inUse(console);
      EXPECT_EQ(platform::IsTerminal(file), c.isConsole) << "the same choice as the progress bar's";
      std::fputs("before ", file);  // in the stream's buffer: not to be overtaken
      platform::WriteText(file, text);
    }
    EXPECT_EQ(console.written, c.console);
    if (!c.console.empty()) {
      EXPECT_EQ(console.bytesBefore, 7);
    }
    EXPECT_EQ(BytesOf(file), "before " + c.bytes);
    EXPECT_EQ(std::ferror(file), 0);
    std::fclose(file);
  }
}

}  // namespace
