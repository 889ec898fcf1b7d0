/*
 * ParseArgs scans the arguments once, left to right, sorting each into an operand or a (name,
 * value) pair kept in the order given; the rules decide per name whether a value follows and
 * whether a repeat is allowed. Has, Last and All then look those pairs up by exact name, while the
 * help flag is kept apart and acted on by PrintHelpIfAsked.
 */
#include "cli_support/parsed_args.h"

#include <algorithm>
#include <cstdio>

#include "cli_support/printed_text.h"

namespace cli_support {

bool ParsedArgs::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const auto& option) { return option.first == name; });
}

std::string ParsedArgs::Last(std::string_view name, const std::string& fallback) const {
  // Searching from the end makes the last occurrence win for a repeatable option.
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return fallback;
}

std::vector<std::string> ParsedArgs::All(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& option : options) {
    if (option.first == name) values.push_back(option.second);
  }
  return values;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args,
                     std::initializer_list<OptionRule> rules) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Empty strings, a lone "-" and anything not starting with '-' are operands, as is every
    // argument after "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help is caught before the rule lookup, so it needs no rule; a later unknown option still
    // throws.
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    // Only long options split, at the first '=': "--texture=I=N" gives name "--texture" and value
    // "I=N", while "-r=x" stays one name and is unknown unless a rule has that exact name.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const OptionRule& s) { return s.name == name; });
    if (rule == rules.end()) throw UsageError("unknown option '" + name + "'");
    if (!rule->repeatable && parsed.Has(name)) {
      throw UsageError("option '" + name + "' is given more than once");
    }
    if (!rule->takesValue) {
      if (equals != std::string::npos && !rule->optionalValue) {
        throw UsageError("option '" + name + "' takes no value");
      }
      parsed.options.emplace_back(name, equals == std::string::npos ? std::string()
                                                                      : arg.substr(equals + 1));
      continue;
    }
    if (equals != std::string::npos) {
      parsed.options.emplace_back(name, arg.substr(equals + 1));
    } else {
      // The next argument is taken as the value even when it starts with '-': "--prefix -x" gives
      // "-x".
      if (i + 1 >= args.size()) throw UsageError("option '" + name + "' needs a value");
      parsed.options.emplace_back(name, args[++i]);
    }
  }
  return parsed;
}

bool PrintHelpIfAsked(const ParsedArgs& parsed, const char* help) {
  if (!parsed.help) return false;
  cli_support::Put(help, stdout);
  return true;
}

}  // namespace cli_support
