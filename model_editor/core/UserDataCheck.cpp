#include "UserDataCheck.h"

#include <set>
#include <vector>

#include "Cp1251.h"
#include "ModelCheckTexts.h"
#include "TextureDump.h"

namespace tavrin {

namespace {

// Includes nest no deeper than this; a file that includes itself would never end in the game.
constexpr int kDeepestInclude = 16;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '\n' || text[at] == '\r') {
      if (at < text.size() || at > start) lines.push_back(text.substr(start, at - start));
      if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') ++at;
      start = at + 1;
    }
  }
  return lines;
}

// The line without its comment: from the first ';' or "//", unless a quoted text holds it.
std::string_view WithoutComment(std::string_view line) {
  std::size_t at = line.find(';');
  const std::size_t slashes = line.find("//");
  if (slashes < at) at = slashes;
  if (at == std::string_view::npos) return line;
  const std::size_t open = line.find('"');
  if (open < at) {
    const std::size_t close = line.find('"', open + 1);
    if (close != std::string_view::npos && close > at) return line;
  }
  return line.substr(0, at);
}

std::size_t QuoteCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '"' ? 1 : 0;
  return count;
}

// A section or parent name as the reader keeps it.
std::string SectionKey(std::string_view name) { return FoldNameCase(Trimmed(name)); }

std::vector<std::string_view> ItemsOf(std::string_view list) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= list.size(); ++at) {
    if (at == list.size() || list[at] == ',') {
      const std::string_view item = Trimmed(list.substr(start, at - start));
      if (!item.empty()) items.push_back(item);
      start = at + 1;
    }
  }
  return items;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Reader {
  const IncludedFileReader& readIncluded;
  std::set<std::string> sections;
  bool sectionsUnknown = false;  // an include was not followed
  messages::Messages problems;

  // The line a problem is on: its number in the model's text, "<file>:<number>" in an
  // included file.
  static std::string Where(const std::string& file, int lineNumber) {
    return file.empty() ? std::to_string(lineNumber)
                        : Cp1251ToUtf8(file) + ":" + std::to_string(lineNumber);
  }

  // `folder`: where the text's own includes are looked for, below the config folder;
  // `file`: the included file the text is, empty for the model's own text.
  void Read(std::string_view text, const std::string& folder, const std::string& file,
            int depth) {
    const std::vector<std::string_view> lines = LinesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int lineNumber = static_cast<int>(i) + 1;
      const std::string_view line = Trimmed(WithoutComment(Trimmed(lines[i])));
      if (line.empty()) continue;
      if (line.front() == '#' && line.find("#include") != std::string_view::npos) {
        Include(line, folder, file, lineNumber, depth);
      } else if (line.front() == '[') {
        Section(line, file, lineNumber);
      } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
        // A value with an odd number of quotes goes on over the lines that follow.
        std::size_t quotes = QuoteCount(line.substr(equals + 1));
        while (quotes % 2 == 1 && i + 1 < lines.size()) quotes += QuoteCount(lines[++i]);
      }
    }
  }

  void Include(std::string_view line, const std::string& folder, const std::string& file,
               int lineNumber, int depth) {
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    if (close == std::string_view::npos) return;  // no quoted name: the reader passes it over
    const std::string name(line.substr(open + 1, close - open - 1));
    const std::string path = folder + name;
    if (!readIncluded) {
      sectionsUnknown = true;
      return;
    }
    const std::optional<std::string> included = readIncluded(path);
    if (!included) {
      problems.emplace_back(kCheckUserDataInclude, Where(file, lineNumber), Cp1251ToUtf8(name));
      return;
    }
    if (depth < kDeepestInclude) Read(*included, FolderOf(path), path, depth + 1);
  }

  void Section(std::string_view line, const std::string& file, int lineNumber) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
      problems.emplace_back(kCheckUserDataSection, Where(file, lineNumber), Cp1251ToUtf8(line));
      return;
    }
    const std::string name = SectionKey(line.substr(1, close - 1));
    if (line.substr(close).starts_with("]:") && !sectionsUnknown) {
      for (std::string_view parent : ItemsOf(line.substr(close + 2))) {
        if (!sections.contains(SectionKey(parent))) {
          problems.emplace_back(kCheckUserDataParent, Where(file, lineNumber), Cp1251ToUtf8(parent));
        }
      }
    }
    if (!sections.insert(name).second) {
      problems.emplace_back(kCheckUserDataDuplicate, Where(file, lineNumber), Cp1251ToUtf8(name));
    }
  }
};

}  // namespace

messages::Messages CheckUserData(std::string_view text, const IncludedFileReader& readIncluded) {
  Reader reader{readIncluded, {}, false, {}};
  reader.Read(text, {}, {}, 0);
  return std::move(reader.problems);
}

}  // namespace tavrin
