// tavrin-cli show: the strings a model's window would show, as text or JSON.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "cli_support/json_string.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/LogMessage.h"
#include "model_editor/core/OGFFile.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli show [--json] [-r DIR]... FILE...\n"
    "\n"
    "Shows the four description strings of each model and every child's texture and shader\n"
    "(decoded from Windows-1251). A model that cannot be read is reported on stderr with the\n"
    "reader's messages; the others are still shown, and the exit status is 1.\n"
    "\n"
    "  --json    one JSON array, one object per file\n"
    "  -r DIR    also every *.ogf under DIR (subfolders first, as the dump walks)\n";

void PrintText(const std::string& path, const TOGFFile& model) {
  std::printf("%s\n", path.c_str());
  std::printf("  SourceFile: %s\n", Cp1251ToUtf8(model.GetSourceFile()).c_str());
  std::printf("  BuildName:  %s\n", Cp1251ToUtf8(model.GetBuildName()).c_str());
  std::printf("  CreateName: %s\n", Cp1251ToUtf8(model.GetCreateName()).c_str());
  std::printf("  ModifName:  %s\n", Cp1251ToUtf8(model.GetModifName()).c_str());
  for (int i = 0; i < model.ChildCount(); ++i) {
    std::printf("  dds[%d]: Texture %s  Shader %s\n", i, Cp1251ToUtf8(model.GetTexture(i)).c_str(),
                Cp1251ToUtf8(model.GetShader(i)).c_str());
  }
}

std::string JsonObject(const std::string& path, const TOGFFile& model) {
  const auto field = [](const char* name, const std::string& bytes) {
    return std::string(",\"") + name + "\":" + JsonString(Cp1251ToUtf8(bytes));
  };
  std::string out = "{\"file\":" + JsonString(path) + ",\"ok\":true";
  out += field("source_file", model.GetSourceFile());
  out += field("build_name", model.GetBuildName());
  out += field("create_name", model.GetCreateName());
  out += field("modif_name", model.GetModifName());
  out += ",\"children\":[";
  for (int i = 0; i < model.ChildCount(); ++i) {
    if (i > 0) out += ',';
    out += "{\"texture\":" + JsonString(Cp1251ToUtf8(model.GetTexture(i))) +
           ",\"shader\":" + JsonString(Cp1251ToUtf8(model.GetShader(i))) + "}";
  }
  return out + "]}";
}

// The reader's lines end with the window's CR LF; in JSON a line ends with "\n" alone.
std::string JsonFailure(const std::string& path, std::string log) {
  for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at)) {
    log.erase(at, 1);
  }
  return "{\"file\":" + JsonString(path) + ",\"ok\":false,\"error\":" + JsonString(log) + "}";
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--json", false}, {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  const std::vector<std::string> files = ModelFilesOf(parsed);

  const bool json = parsed.Has("--json");
  int status = kExitOk;
  TOGFFile model;
  if (json) std::fputs("[", stdout);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    const bool ok = LoadModel(path, model);
    if (!ok) status = kExitFailed;
    if (json) {
      if (i > 0) std::fputs(",", stdout);
      std::fputs("\n", stdout);
      std::fputs((ok ? JsonObject(path, model) : JsonFailure(path, WindowLog(GetLog()))).c_str(), stdout);
    } else if (ok) {
      PrintText(path, model);
    }
  }
  if (json) std::fputs(files.empty() ? "]\n" : "\n]\n", stdout);
  return status;
}
