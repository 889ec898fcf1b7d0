#pragma once
// Ending tavrin-cli as soon as a command's last output is out.

// Flushes the standard streams and ends the process with `status` at once, running no
// destructor: after a dump the system takes back the tens of thousands of cached names and
// sort keys in one go, where freeing them one by one would hold up the exit. A failed write
// to stdout ends it with kExitFailed, as the end of any other command does.
[[noreturn]] void EndProcessNow(int status);
