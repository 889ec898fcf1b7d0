/*
 * Converts a model's property strings between the text tavrin-cli takes or shows and the model's
 * bytes. Motion references go to and from one comma-separated text. User data given anew is
 * matched to the line breaks the model already uses. User data from the command line or a file is
 * checked for its code page and for zero bytes before it is kept. ReadModelProperties reads the
 * tail and prints a failure to stderr before handing the result back.
 */
#include "ModelProperties.h"

#include <cstdio>
#include <string_view>

#include "Commands.h"
#include "Language.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/ModelMessages.h"
#include "model_editor/core/TextureDump.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"

namespace {

// 16 shifted left by 20 is 16 MiB, passed to ReadWholeFile as the size limit for a user data file.
constexpr std::uint64_t kLargestUserDataFile = 16u << 20;

// `text` with each line break as `current`'s are: CR LF unless `current` has bare LFs.
std::string LineBreaksOf(const std::string& text, const std::string& current) {
  // Example: a current of "a\nb" has an LF and no CR LF, so bareLf is true; a current of "a\r\nb"
  // or "ab" gives false.
  const bool bareLf =
      current.find('\n') != std::string::npos && current.find("\r\n") == std::string::npos;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR before an LF is dropped, so CR LF and bare LF come out alike. "x\r\ny\nz" becomes
    // "x\r\ny\r\nz" when bareLf is false and "x\ny\nz" when it is true; a lone CR is kept as it
    // is.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' && !bareLf) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

std::string UserDataLineBreaks(const std::string& text, const std::string& current) {
  const std::string crLfOnly;  // as a model whose user data has CR LF or no breaks
  // Both texts are brought to CR LF. If they then match, only their breaks differ and the model's
  // own bytes are returned, so a second import changes nothing.
  if (LineBreaksOf(text, crLfOnly) == LineBreaksOf(current, crLfOnly)) return current;
  return LineBreaksOf(text, current);
}

tavrin::Result ReadModelProperties(const std::string& path, const TOGFFile& model,
                                   ROgfProperties& properties) {
  tavrin::Result read = ReadOgfProperties(model.Tail, properties);
  if (read) return read;
  cli_support::Print(stderr, "%s: %s\n", path.c_str(),
                     Said(messages::Message(tavrin::kReadError)).c_str());
  PrintMessages(read.problems);
  return read;
}

std::string MotionRefsText(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? "," : "") + names[i];
  return text;
}

bool SameMotionRef(const std::string& a, const std::string& b) {
  return CompareNamesIgnoringCase(a, b) == 0;
}

std::optional<std::vector<std::string>> MotionRefsFromText(const std::string& text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // With no comma, npos as the length takes the rest of the text. "a,,b" and "a," each give an
    // empty name, so they give nothing.
    names.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
    if (names.back().empty()) return std::nullopt;
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

std::string UserDataArgument(const std::string& value) {
  std::string text = value;
  if (!value.empty() && value.front() == '@') {
    const std::string file = value.substr(1);
    std::vector<std::uint8_t> bytes;
    if (const int error = platform::ReadWholeFile(file, kLargestUserDataFile, bytes)) {
      throw UsageError("--userdata: " + file + ": " + platform::SystemMessage(error));
    }
    text.assign(bytes.begin(), bytes.end());
    // The UTF-8 byte-order mark is dropped before the text is encoded.
    if (std::string_view(text).starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  }
  // User data is lines of settings: line breaks and tabs belong in it, so only the code page
  // is checked here; a zero byte, which would end it, is refused below.
  Cp1251Encoding encoded = EncodeCp1251Exactly(text);
  if (!encoded.Complete()) throw UsageError(CannotEncodeText("--userdata", encoded));
  if (UserDataProblem(encoded.bytes)) throw UsageError("--userdata holds a zero byte");
  return std::move(encoded.bytes);
}
