#pragma once
// The command line of a command-line tool in UTF-8, and its standard output's bytes.
#include <string>
#include <vector>

namespace platform {

// The program's arguments after its own name, as UTF-8. On Windows they are read from the
// UTF-16 command line, since `argv` holds only what the console's code page can spell, and
// * and ? in a file name (not quoted, not an option) are expanded to the matching names, as
// Windows programs do: the command prompt leaves that to the program.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard output takes the program's bytes as they are: on Windows it no longer turns each
// "\n" into "\r\n" (a table that ends its lines with "\r\n" itself got "\r\r\n"). Lines
// of text then end with "\n" alone, as on Linux, which every Windows console and editor reads.
void WriteStandardOutputAsIs();

}  // namespace platform
