#include "LogMessage.h"

#include <string>

namespace {

// The one log of the process; lines are joined by CR LF, none after the last.
std::string LogText;

void AppendArg(std::string& out, const LogArg& arg) {
  if (arg.IsText()) {
    out.append(arg.Text());
  } else {
    out.append(std::to_string(arg.Number()));
  }
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<LogArg> args) {
  std::string out;
  out.reserve(format.size() + 32);
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 == format.size()) {
      out.push_back(c);
      continue;
    }
    const char kind = format[i + 1];
    if (kind == '%') {
      out.push_back('%');
      ++i;
    } else if ((kind == 'd' || kind == 's') && next != args.end()) {
      AppendArg(out, *next++);
      ++i;
    } else {
      // Unknown placeholder or no argument left: keep the text so nothing is invented.
      out.push_back(c);
    }
  }
  return out;
}

void ClearLog() { LogText.clear(); }

void AddLog(std::string_view format, std::initializer_list<LogArg> args) {
  std::string line = FormatText(format, args);
  if (!LogText.empty()) LogText.append("\r\n");
  LogText.append(line);
}

bool HasLog() { return !LogText.empty(); }

std::string GetLog() { return LogText; }
