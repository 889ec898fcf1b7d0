/*
 * Print formats into a std::string, then both it and Put hand their text to platform::WriteText.
 */
#include "cli_support/printed_text.h"

#include <cstdarg>
#include <string>

#include "platform/console_text.h"

namespace cli_support {

void Print(std::FILE* stream, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  // A first pass with no buffer measures the text; va_copy keeps an unused list for the second
  // pass.
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  platform::WriteText(stream, text);
}

void Put(std::string_view text, std::FILE* stream) { platform::WriteText(stream, text); }

}  // namespace cli_support
