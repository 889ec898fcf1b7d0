#pragma once
// A small command-line scanner for the subcommands of the command-line tools: options given
// as "--name value" or "--name=value", operands in order, "--" ending the options.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli_support {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // some file failed
inline constexpr int kExitUsage = 2;   // the command line is wrong; nothing was done

// A command-line mistake; main prints it with a hint to --help and exits with kExitUsage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionRule {
  std::string_view name;  // with its dashes: "--prefix", "-r"
  bool takesValue = false;
  bool repeatable = false;     // may be given more than once ("-r DIR", "--texture I=NAME")
  bool optionalValue = false;  // a flag that may also be given a value: "--backup=new"
};

struct ParsedArgs {
  std::vector<std::pair<std::string, std::string>> options;  // in the order given
  std::vector<std::string> operands;
  bool help = false;

  bool Has(std::string_view name) const;
  // The last value given for the option, or `fallback`.
  std::string Last(std::string_view name, const std::string& fallback = {}) const;
  std::vector<std::string> All(std::string_view name) const;
};

// Throws UsageError for an unknown option, a missing value, or an option given twice that
// cannot be ("--volume 1 --volume 2": which one was meant?).
ParsedArgs ParseArgs(const std::vector<std::string>& args,
                     std::initializer_list<OptionRule> rules);

// Prints `help` on stdout when the command line asked for it; the command then ends with kExitOk.
bool PrintHelpIfAsked(const ParsedArgs& parsed, const char* help);

}  // namespace cli_support
