#pragma once
// Ending tavrin-cli as soon as a command's last output is out.

// Flushes the standard streams and ends the process with `status` at once, running no
// destructor: after a dump the system takes back the tens of thousands of cached names and
// sort keys in one go, where freeing them one by one would hold up the exit.
[[noreturn]] void EndProcessNow(int status);
