#pragma once
// The process-wide message log. File routines append a message and return; a caller
// empties the log before an operation and treats a non-empty log afterwards as failure.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// One argument of a message: a signed integer for %d or raw 8-bit text for %s.
class LogArg {
 public:
  LogArg(int value) : isText_(false), number_(value) {}
  LogArg(long value) : isText_(false), number_(value) {}
  LogArg(long long value) : isText_(false), number_(value) {}
  LogArg(std::string_view text) : isText_(true), text_(text) {}
  LogArg(const std::string& text) : isText_(true), text_(text) {}
  LogArg(const char* text) : isText_(true), text_(text) {}

  bool IsText() const { return isText_; }
  long long Number() const { return number_; }
  std::string_view Text() const { return text_; }

 private:
  bool isText_;
  long long number_ = 0;
  std::string_view text_;
};

// Substitutes the arguments, in order, for the %d and %s placeholders of `format`.
// Only the format is scanned for placeholders; argument text is copied as it is.
std::string FormatText(std::string_view format, std::initializer_list<LogArg> args = {});

void ClearLog();
// Formats the message and appends it as a new line (lines are joined by CR LF).
void AddLog(std::string_view format, std::initializer_list<LogArg> args = {});
bool HasLog();
std::string GetLog();
