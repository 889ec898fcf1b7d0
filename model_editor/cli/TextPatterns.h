#pragma once
// Rewriting a message of a known form into another language: a pattern is a message's format
// with %s (any text) and %d (a whole number) standing for its arguments, which are carried over
// in order. The patterns are compiled once and kept, for one thread (tavrin-cli speaks from
// its main thread only).
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TextPattern {
  const char* from;
  const char* to;
};

// `text` rewritten by the first pattern whose form is the whole of it; nothing when none is.
std::optional<std::string> Rewrite(std::string_view text, std::span<const TextPattern> table);

// A message log (messages joined by CR LF, a message may hold CR LF itself) rewritten message by
// message; what no pattern knows is kept as it is.
std::string RewriteLog(const std::string& log, std::span<const TextPattern> table);
