#pragma once
// Saving over another program's change to a model ("Перезаписать"): the user's edits go onto
// the file as it is now, so that whatever the other program changed and the user did not
// stays as that program left it.
#include "OGFFile.h"
#include "Result.h"

// Puts onto `current` each edit that made `edited` out of `read` (the model as it was read):
// the description strings, texture and shader names, user data, motion references and LOD
// reference that differ, each set as its own edit sets it. Refused, with its messages and
// `current` unchanged, when an edit has no place there (a child the file no longer has,
// chunks after the meshes that cannot be read) or a value cannot be stored.
tavrin::Result CarryModelEdits(const TOGFFile& read, const TOGFFile& edited, TOGFFile& current);
