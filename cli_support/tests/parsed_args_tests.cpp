/*
 * Checks that ParseArgs, given a fixed option table, splits arguments into ordered option and
 * value pairs and operands, sets the help flag, refuses malformed input with a UsageError whose
 * text must match exactly, and answers Has, Last and All queries. Each table-driven loop uses
 * SCOPED_TRACE, so a failure names the row that caused it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_support/parsed_args.h"

namespace {

using cli_support::ParseArgs;
using cli_support::ParsedArgs;
using cli_support::UsageError;

using Options = std::vector<std::pair<std::string, std::string>>;

// The table's fields are unnamed. The cases show what they do: "--name" and "-r" need a value,
// taken from the next argument or, for the long option, after '='. "--json" takes none, and
// "--backup" takes a value only after '='. "-r" alone may be given more than once.
ParsedArgs Parse(const std::vector<std::string>& args) {
  return ParseArgs(args, {{"--name", true},
                          {"-r", true, true},
                          {"--json", false},
                          {"--backup", false, false, true}});
}

TEST(ParseArgsTest, SplitsOptionsAndOperands) {
  struct Case {
    std::vector<std::string> args;
    Options options;
    std::vector<std::string> operands;
    bool help;
  };
  // Options keep their command-line order and repeats. An option that needs a value swallows the
  // next argument whatever it looks like. "--" ends option parsing, so a later "-h" is an operand.
  // "-h" or "--help" before it only sets help and is not listed among the options.
  const Case cases[] = {
      {{"a", "--name", "x", "b"}, {{"--name", "x"}}, {"a", "b"}, false},
      {{"--name=x=y"}, {{"--name", "x=y"}}, {}, false},
      {{"--name="}, {{"--name", ""}}, {}, false},
      {{"--name", "--json"}, {{"--name", "--json"}}, {}, false},  // a value may look like an option
      {{"-r", "dir", "--json", "-r", "other"},
       {{"-r", "dir"}, {"--json", ""}, {"-r", "other"}},
       {},
       false},
      {{"-", "a"}, {}, {"-", "a"}, false},  // a lone dash is an operand (stdin by custom)
      {{"--json", "--", "--name", "-h"}, {{"--json", ""}}, {"--name", "-h"}, false},
      {{"a", "-h"}, {}, {"a"}, true},
      {{"--help", "--json"}, {{"--json", ""}}, {}, true},
      {{"--backup", "a"}, {{"--backup", ""}}, {"a"}, false},  // an optional value needs '='
      {{"--backup=new"}, {{"--backup", "new"}}, {}, false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const ParsedArgs parsed = Parse(c.args);
    EXPECT_EQ(parsed.options, c.options);
    EXPECT_EQ(parsed.operands, c.operands);
    EXPECT_EQ(parsed.help, c.help);
  }
}

TEST(ParseArgsTest, RefusesMistakesWithTheirMessage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--colour"}, "unknown option '--colour'"},
      {{"--colour=red"}, "unknown option '--colour'"},
      {{"-r=dir"}, "unknown option '-r=dir'"},  // only long options take "=value"
      {{"--json=yes"}, "option '--json' takes no value"},
      {{"a", "--name"}, "option '--name' needs a value"},
      {{"-r"}, "option '-r' needs a value"},
      // Given twice, one of the two would be silently dropped.
      {{"--name", "a", "--name=b"}, "option '--name' is given more than once"},
      {{"--json", "--json"}, "option '--json' is given more than once"},
      {{"--backup", "--backup=new"}, "option '--backup' is given more than once"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    try {
      Parse(args);
      // Reaching this line means Parse returned normally. An exception of any other type escapes
      // the catch and fails the test.
      ADD_FAILURE() << "no UsageError";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST(ParseArgsTest, AnswersForRepeatedAndMissingOptions) {
  // Last gives the final value given, or the fallback when the option is absent. All gives every
  // value in order, and is empty when the option is absent.
  const ParsedArgs parsed = Parse({"-r", "one", "--name=last", "-r", "two"});
  EXPECT_TRUE(parsed.Has("-r"));
  EXPECT_FALSE(parsed.Has("--json"));
  EXPECT_EQ(parsed.Last("--name"), "last");
  EXPECT_EQ(parsed.Last("--json", "fallback"), "fallback");
  EXPECT_EQ(parsed.All("-r"), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(parsed.All("--json").empty());
}

}  // namespace
