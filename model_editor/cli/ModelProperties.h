#pragma once
// A model's user data, motion references, LOD reference and bone names as tavrin-cli shows
// and takes them: motion references as one comma-separated text, game strings as
// Windows-1251 bytes inside and UTF-8 outside.
#include <optional>
#include <string>
#include <vector>

#include "model_editor/core/OGFFile.h"
#include "model_editor/core/OGFProperties.h"
#include "model_editor/core/Result.h"

// Reads the properties of a loaded model; a tail that cannot be read is reported on stderr
// with the reader's messages.
tavrin::Result ReadModelProperties(const std::string& path, const TOGFFile& model,
                                   ROgfProperties& properties);

// "a,b,c" for a list of names.
std::string MotionRefsText(const std::vector<std::string>& names);
// Whether two motion references name one file: the game finds files whatever their letter case.
bool SameMotionRef(const std::string& a, const std::string& b);
// The names of a comma-separated text ("" is no name); nothing when one of them is empty.
std::optional<std::vector<std::string>> MotionRefsFromText(const std::string& text);

// User data given anew (`text`) with the line breaks it is stored with, `text` and the
// model's `current` user data in one encoding: a text that differs from `current` only in its
// line breaks (a spreadsheet or editor gives them all alike, where a hand edit may have mixed
// them) is `current`, bytes and all; any other takes the game's CR LF for each line break,
// or bare LFs when `current` has those.
std::string UserDataLineBreaks(const std::string& text, const std::string& current);

// The user data given on the command line: TEXT, or the contents of FILE for "@FILE" (a
// byte-order mark at its start is dropped). Throws UsageError when the file cannot be read
// or the text cannot be stored.
std::string UserDataArgument(const std::string& value);
