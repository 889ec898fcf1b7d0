// tavrin-cli show: the strings a model's window would show, as text or JSON.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "cli_support/json_string.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/Result.h"

using cli_support::JsonString;

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli show [--json] [-r DIR]... FILE...\n"
    "\n"
    "Shows the four description strings of each model, every child's texture and shader, the\n"
    "user data, the motion references, the LOD reference and the bones with their parents\n"
    "(decoded from Windows-1251). A model that cannot be read is reported on stderr with the\n"
    "reader's messages; the others are still shown, and the exit status is 1.\n"
    "\n"
    "  --json    one JSON array, one object per file\n"
    "  -r DIR    also every *.ogf under DIR (subfolders first, as the dump walks)\n";

std::string Utf8(const std::string& bytes) { return Cp1251ToUtf8(bytes); }

// The user data's lines, each indented under its heading.
void PrintUserData(const std::string& bytes) {
  cli_support::Print(stdout, "  UserData:\n");
  std::size_t start = 0;
  // Each '\n' ends a line and one CR before it is dropped, so CR LF and bare LF print alike. For
  // example, "a\r\nb\r\n" prints "a" and "b". A final break adds no empty line, and empty user
  // data prints the heading alone.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    cli_support::Print(stdout, "    %s\n", Utf8(line).c_str());
    start = end + 1;
  }
}

void PrintProperties(const ROgfProperties& p) {
  PrintUserData(p.UserData);
  cli_support::Print(stdout, "  MotionRefs: %s\n", Utf8(MotionRefsText(p.MotionRefs)).c_str());
  cli_support::Print(stdout, "  LodRef:     %s\n", Utf8(p.LodReference).c_str());
  for (std::size_t i = 0; i < p.Bones.size(); ++i) {
    // The index as text: the Windows C library's printf checks know no %zu.
    cli_support::Print(stdout, "  bone[%s]: %s  Parent %s\n", std::to_string(i).c_str(),
                       Utf8(p.Bones[i].Name).c_str(), Utf8(p.Bones[i].Parent).c_str());
  }
}

// The text begins with a comma because RunShow splices it into the object from JsonObject in place
// of its closing brace.
std::string JsonProperties(const ROgfProperties& p) {
  std::string out = ",\"userdata\":" + JsonString(Utf8(p.UserData)) + ",\"motion_refs\":[";
  for (std::size_t i = 0; i < p.MotionRefs.size(); ++i) {
    out += (i > 0 ? "," : "") + JsonString(Utf8(p.MotionRefs[i]));
  }
  out += "],\"lod\":" + JsonString(Utf8(p.LodReference)) + ",\"bones\":[";
  for (std::size_t i = 0; i < p.Bones.size(); ++i) {
    out += std::string(i > 0 ? "," : "") + "{\"name\":" + JsonString(Utf8(p.Bones[i].Name)) +
           ",\"parent\":" + JsonString(Utf8(p.Bones[i].Parent)) + "}";
  }
  return out + "]";
}

void PrintText(const std::string& path, const TOGFFile& model) {
  cli_support::Print(stdout, "%s\n", path.c_str());
  cli_support::Print(stdout, "  SourceFile: %s\n", Cp1251ToUtf8(model.GetSourceFile()).c_str());
  cli_support::Print(stdout, "  BuildName:  %s\n", Cp1251ToUtf8(model.GetBuildName()).c_str());
  cli_support::Print(stdout, "  CreateName: %s\n", Cp1251ToUtf8(model.GetCreateName()).c_str());
  cli_support::Print(stdout, "  ModifName:  %s\n", Cp1251ToUtf8(model.GetModifName()).c_str());
  for (int i = 0; i < model.ChildCount(); ++i) {
    cli_support::Print(stdout, "  dds[%d]: Texture %s  Shader %s\n", i,
                       Cp1251ToUtf8(model.GetTexture(i)).c_str(),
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
  // RunShow removes the final '}' when the properties are appended.
  return out + "]}";
}

// The reader's lines end with the window's CR LF; in JSON a line ends with "\n" alone.
std::string JsonLogText(std::string log) {
  // After the CR is erased, the search starts again at the LF now at `at`. For example,
  // "a\r\nb\r\n" becomes "a\nb\n".
  for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at)) {
    log.erase(at, 1);
  }
  return JsonString(log);
}

std::string JsonFailure(const std::string& path, const std::string& log) {
  return "{\"file\":" + JsonString(path) + ",\"ok\":false,\"error\":" + JsonLogText(log) + "}";
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--json", false}, {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  const std::vector<std::string> files = ModelFilesOf(parsed);

  const bool json = parsed.Has("--json");
  int status = kExitOk;
  TOGFFile model;
  // Each object is preceded by a newline, with a comma before it after the first. With no files
  // the output is "[]\n".
  if (json) cli_support::Put("[", stdout);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    if (json) cli_support::Put(i > 0 ? ",\n" : "\n", stdout);
    // What the reader says about this model on stderr begins on a line of its own, after
    // everything shown before it, where the two streams meet (a console, `2>&1`).
    std::fflush(stdout);
    // The reader's problems are turned into text up front, for the JSON failure object.
    const tavrin::Result loaded = LoadModel(path, model);
    const bool ok = static_cast<bool>(loaded);
    // A failed model sets status 1, and the loop still goes on to the rest.
    if (!ok) status = kExitFailed;
    const std::string loadLog = Said(loaded.problems);
    // The chunks after the meshes are read apart: a model whose strings read is still shown.
    ROgfProperties properties;
    tavrin::Result propertiesResult;
    if (ok) propertiesResult = ReadModelProperties(path, model, properties);
    const bool propertiesRead = ok && propertiesResult;
    if (ok && !propertiesRead) status = kExitFailed;
    if (json) {
      // A model that failed to load gets a failure object, and no properties are read for it.
      std::string object = ok ? JsonObject(path, model) : JsonFailure(path, loadLog);
      if (ok) {
        // This drops the '}' that closes the object, so the properties or their error can be
        // appended inside it.
        object.pop_back();
        object += propertiesRead
                      ? JsonProperties(properties)
                      : ",\"properties_error\":" + JsonLogText(Said(propertiesResult.problems));
        object += '}';
      }
      cli_support::Put(object.c_str(), stdout);
    } else if (ok) {
      PrintText(path, model);
      if (propertiesRead) PrintProperties(properties);
    }
  }
  if (json) cli_support::Put(files.empty() ? "]\n" : "\n]\n", stdout);
  return status;
}
