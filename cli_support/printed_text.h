#pragma once
// Everything the tools print (messages, JSON, exported tables), through the one write that
// keeps the text readable in a Windows console (platform/console_text.h) and hands a file or
// a pipe the exact bytes. Used instead of printf, fprintf, fputs and fwrite.
#include <cstdio>
#include <string_view>

namespace cli_support {

// std::fprintf(stream, format, ...), the text written with platform::WriteText.
void Print(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// std::fputs(text, stream), the text written with platform::WriteText.
void Put(std::string_view text, std::FILE* stream);

}  // namespace cli_support
