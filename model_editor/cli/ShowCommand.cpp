// tavrin-cli show: the strings a model's window would show, as text or JSON.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "cli_support/json_string.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/LogMessage.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/OgfFolderWalk.h"
#include "platform/paths.h"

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

std::string JsonFailure(const std::string& path, const std::string& log) {
  return "{\"file\":" + JsonString(path) + ",\"ok\":false,\"error\":" + JsonString(log) + "}";
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--json", false}, {"-r", true}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  std::vector<std::string> files = parsed.operands;
  for (const std::string& folder : parsed.All("-r")) {
    std::error_code ec;
    if (!std::filesystem::is_directory(platform::PathFromUtf8(folder), ec))
      throw UsageError("'" + folder + "' is not a folder");
    const std::string walked = folder.ends_with('/') ? folder : folder + '/';
    FindOGFFiles(walked, [&files](const std::string& path) {
      files.push_back(path);
      return true;
    });
  }
  if (files.empty() && parsed.All("-r").empty()) throw UsageError("no model file given");

  const bool json = parsed.Has("--json");
  int status = kExitOk;
  TOGFFile model;
  if (json) std::fputs("[", stdout);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    ClearLog();
    model.LoadFromFile(path);
    const bool ok = !HasLog();
    if (!ok) {
      status = kExitFailed;
      std::fprintf(stderr, "%s: Ошибка чтения!\n", path.c_str());
      PrintLog(GetLog());
    }
    if (json) {
      if (i > 0) std::fputs(",", stdout);
      std::fputs("\n", stdout);
      std::fputs((ok ? JsonObject(path, model) : JsonFailure(path, GetLog())).c_str(), stdout);
    } else if (ok) {
      PrintText(path, model);
    }
  }
  if (json) std::fputs(files.empty() ? "]\n" : "\n]\n", stdout);
  return status;
}
