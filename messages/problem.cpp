/*
 * Maps each Severity to its display name in both languages and to one key word that is the same in
 * every language.
 */
#include "problem.h"

namespace messages {
namespace {

const MessageForm kCrash{"вылет", "crash"};
const MessageForm kWrongInGame{"ошибка в игре", "wrong in game"};
const MessageForm kNote{"заметка", "note"};

}  // namespace

const MessageForm& SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kCrash:
      return kCrash;
    case Severity::kWrongInGame:
      return kWrongInGame;
    case Severity::kNote:
      // kNote breaks out instead of returning, so a value outside the three enumerators also ends
      // at the note result below.
      break;
  }
  return kNote;
}

std::string_view SeverityKey(Severity severity) {
  switch (severity) {
    case Severity::kCrash:
      return "crash";
    case Severity::kWrongInGame:
      return "wrong";
    case Severity::kNote:
      break;
  }
  return "note";
}

}  // namespace messages
