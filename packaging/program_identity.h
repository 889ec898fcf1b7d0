#pragma once
// How a program presents itself to the desktop: its name, its icon and its version.
class QString;

// The package's version ("1.1"): what each window's --version, Kelbrin's title and its About
// box say.
const char* ProgramVersion();

// Sets the application name (the X11 window class), the desktop file name (the Wayland app
// id and the X11 hint that ties a window to its menu entry, the lower-case program name) and
// the window icon from the renditions that modtools_add_program_icon embedded for the program.
void ApplyProgramIdentity(const QString& programName);
