#pragma once
// A problem a check found in a file: what the game will do with it (its severity), a short
// code a person can choose checks by, and the message that says what is wrong. The rules that
// find problems live in each tool's core; the report that prints them is the tools' own.
#include <string>
#include <string_view>
#include <vector>

#include "message.h"

namespace messages {

// Worst first: the order of the summary and of the exit status's concern.
enum class Severity { kCrash, kWrongInGame, kNote };

inline constexpr Severity kAllSeverities[] = {Severity::kCrash, Severity::kWrongInGame,
                                              Severity::kNote};

struct Problem {
  std::string code;  // "lod-missing": stable, documented, chosen with --codes
  Severity severity;
  Message message;
};

using Problems = std::vector<Problem>;

// One check a tool makes: its code and the severity of what it finds.
struct CheckCode {
  std::string_view code;
  Severity severity;
};

// "crash", "wrong in game", "note" in the given language.
const MessageForm& SeverityName(Severity severity);
// The severity's word as JSON and tables write it, in every language: "crash", "wrong",
// "note".
std::string_view SeverityKey(Severity severity);

}  // namespace messages
