#pragma once
// Text a command-line tool prints, readable wherever it goes.
#include <cstdio>
#include <string_view>

namespace platform {

// Writes the UTF-8 `text` to `stream`. On Windows a stream that is a console gets it as the
// console's own wide characters, whatever the console's code page (bytes would be read in
// that code page: boxes and mojibake for every Russian word), and the code page is never
// changed; a file or a pipe gets the UTF-8 bytes as they are, as every stream does elsewhere.
// A failure shows in the stream's error flag (std::ferror), as for any write to it.
void WriteText(std::FILE* stream, std::string_view text);

}  // namespace platform
