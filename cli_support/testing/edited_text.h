#pragma once
// Editing an exported table as a user would in a spreadsheet: one cell's text changed.
#include <gtest/gtest.h>

#include <string>

namespace cli_testing {

// Replaces the one occurrence of `from` in `text`.
inline std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " not in\n" << text;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " more than once";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace cli_testing
