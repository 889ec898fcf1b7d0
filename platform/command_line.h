#pragma once
// The command line and the console of a command-line tool, both in UTF-8.
#include <string>
#include <vector>

namespace platform {

// The program's arguments after its own name, as UTF-8. On Windows they are read from the
// UTF-16 command line, since `argv` holds only what the console's code page can spell.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Makes a console show the UTF-8 the tools print (Windows; elsewhere the terminal does).
void UseUtf8Console();

}  // namespace platform
