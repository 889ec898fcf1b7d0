/*
 * Pattern formats become regular expressions, where %s matches any text lazily and %d matches a
 * signed number, each as one capture group. The compiled expressions are cached by pattern address
 * and mode, and the captures are copied in order into the `to` format. Rewrite needs a pattern to
 * match the whole text. RewriteLog works from the current position in the log: it tries the
 * patterns in table order, each required to end before CR LF or the end of the log. It copies an
 * unmatched line through to its next CR LF.
 */
#include "TextPatterns.h"

#include <algorithm>
#include <map>
#include <regex>
#include <vector>

namespace {

// The pattern's form as a regular expression, each argument a group.
std::string Expression(std::string_view format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
      // For example, "Bad %s at %d" becomes "Bad ([\s\S]*?) at (-?[0-9]+)". A '%' before any other
      // letter stays literal.
      out += format[++i] == 's' ? "([\\s\\S]*?)" : "(-?[0-9]+)";
    } else if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

// Compiled once per pattern: a log of thousands of failed models is rewritten as often.
const std::regex& Compiled(const TextPattern& pattern, bool asLogMessage) {
  // The key is the pattern's address, so the tables must stay where they are. The map has no lock.
  static std::map<std::pair<const TextPattern*, bool>, std::regex> cache;
  const auto key = std::make_pair(&pattern, asLogMessage);
  auto found = cache.find(key);
  if (found == cache.end()) {
    const std::string form = Expression(pattern.from);
    // The lookahead lets a lazy %s stop at a message's end without consuming the CR LF.
    found = cache.emplace(key, std::regex(asLogMessage ? form + "(?=\\r\\n|$)" : form)).first;
  }
  return found->second;
}

std::string Substituted(std::string_view format, const std::match_results<const char*>& match) {
  std::string out;
  std::size_t group = 1;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() &&
        (format[i + 1] == 's' || format[i + 1] == 'd')) {
      // A `to` with more arguments than the match has groups gets empty text for the extra ones.
      out += group < match.size() ? match[group++].str() : std::string();
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> Rewrite(std::string_view text, std::span<const TextPattern> table) {
  std::match_results<const char*> match;
  for (const TextPattern& pattern : table) {
    if (std::regex_match(text.data(), text.data() + text.size(), match, Compiled(pattern, false))) {
      return Substituted(pattern.to, match);
    }
  }
  return std::nullopt;
}

std::string RewriteLog(const std::string& log, std::span<const TextPattern> table) {
  std::string out;
  const char* at = log.data();
  const char* const end = log.data() + log.size();
  std::match_results<const char*> match;
  while (at < end) {
    // The CR LF separator is written before every message but the first.
    if (!out.empty()) out += "\r\n";
    bool rewritten = false;
    for (const TextPattern& pattern : table) {
      if (std::regex_search(at, end, match, Compiled(pattern, true),
                            std::regex_constants::match_continuous)) {
        out += Substituted(pattern.to, match);
        at += match.length(0);
        rewritten = true;
        break;
      }
    }
    if (!rewritten) {  // an unknown line is kept as the core wrote it
      constexpr std::string_view kLineBreak = "\r\n";
      const char* lineEnd = std::search(at, end, kLineBreak.begin(), kLineBreak.end());
      out.append(at, lineEnd);
      at = lineEnd;
    }
    // This steps over the CR LF that ended the message, so the next pass starts at the next
    // message.
    if (end - at >= 2 && at[0] == '\r' && at[1] == '\n') at += 2;
  }
  return out;
}
