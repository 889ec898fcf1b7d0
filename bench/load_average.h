#pragma once
// The 1, 5 and 15 minute load averages: other work on the machine moves every figure, so
// each benchmark prints them before and after its runs.
#include <cstdio>
#include <fstream>
#include <string>

inline std::string LoadAverages() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  if (!(in >> one >> five >> fifteen)) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  return text;
}
