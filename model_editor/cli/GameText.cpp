// Text crossing between the command line (UTF-8) and the game files (Windows-1251 bytes).
#include <cstdio>
#include <utility>

#include "Commands.h"
#include "Language.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/EnteredText.h"

// Uses the same exact encoding as GameBytesToFind, but gives nothing on a refused character
// instead of throwing.
std::optional<std::string> GameBytesFromText(std::string_view utf8) {
  Cp1251Encoding encoded = EncodeCp1251Exactly(utf8);
  if (!encoded.Complete()) return std::nullopt;
  return std::move(encoded.bytes);
}

std::string CannotEncodeText(std::string_view what, const Cp1251Encoding& refused) {
  // The control flag decides which of the two refusals is worded; otherwise missing holds the
  // character the code page lacks.
  if (refused.control) {
    return std::string(what) + " holds the control character " + RefusedCharacterName(refused) +
           ", which a game string cannot hold";
  }
  return std::string(what) + " holds the character \"" + refused.missing +
         "\", which Windows-1251 cannot encode";
}

std::string GameBytesFromArgument(std::string_view utf8, std::string_view what) {
  // EncodeEnteredText, unlike the exact encoding, also refuses control characters.
  Cp1251Encoding encoded = EncodeEnteredText(utf8);
  if (!encoded.Complete()) throw UsageError(CannotEncodeText(what, encoded));
  return std::move(encoded.bytes);
}

std::string BlankAtEndText(std::string_view what) {
  return std::string(what) + " starts or ends with a space, which no file name of the game does";
}

std::string GameNameFromArgument(std::string_view utf8, std::string_view what) {
  std::string bytes = GameBytesFromArgument(utf8, what);
  // Tested on the encoded bytes, only after the encoding has passed.
  if (HasBlankAtEnd(bytes)) throw UsageError(BlankAtEndText(what));
  return bytes;
}

std::string GameBytesToFind(std::string_view utf8, std::string_view what) {
  Cp1251Encoding encoded = EncodeCp1251Exactly(utf8);
  if (!encoded.Complete()) throw UsageError(CannotEncodeText(what, encoded));
  return std::move(encoded.bytes);
}

std::string WithBackslashes(std::string name) {
  // Only '/' changes; letter case and existing backslashes stay as they are.
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

void PrintMessages(const messages::Messages& problems) {
  const std::string log = Said(problems);
  std::size_t start = 0;
  while (true) {
    // Lines of the log end in "\r\n": "a\r\nb" prints a and b, and a log with no break prints as
    // one line.
    const std::size_t end = log.find("\r\n", start);
    // With no break left, npos as the length takes the rest of the log.
    const std::string line = log.substr(start, end == std::string::npos ? end : end - start);
    cli_support::Print(stderr, "%s\n", line.c_str());
    if (end == std::string::npos) break;
    // Skips the two bytes of the break; a log ending in one prints a final empty line.
    start = end + 2;
  }
}
