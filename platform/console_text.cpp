/*
 * Sends UTF-8 text through the console's wide-character write when the stream is a console and
 * that write succeeds, otherwise as raw bytes through fwrite.
 */
#include "platform/console_text.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/windows_console_calls.h"
#include "platform/windows_text.h"
#endif

namespace platform {

void WriteText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  if (const HANDLE console = windows::ConsoleOf(stream)) {
    std::fflush(stream);  // whatever went through the stream's buffer comes first
    if (windows::CurrentConsoleCalls().writeConsole(console, windows::WideFromUtf8(text))) return;
  }
#endif
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace platform
