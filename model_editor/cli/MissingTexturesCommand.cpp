// tavrin-cli missing-textures: the textures models use that the textures folder lacks.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "cli_support/json_string.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/ChunkedFile.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "model_editor/core/TextureDump.h"
#include "platform/folder_listing.h"
#include "platform/path_kind.h"
#include "platform/paths.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli missing-textures GAMEDATA [--textures DIR] [--json]\n"
    "\n"
    "Walks GAMEDATA/meshes for *.ogf models as the texture list dump does and lists every\n"
    "texture a model uses that has no .dds file under GAMEDATA/textures (or DIR): one line\n"
    "per texture, decoded from Windows-1251, with the models that use it. Names are matched\n"
    "without regard to letter case (Windows-1251 letters included) or to '/' and '\\'.\n"
    "Models that cannot be read are reported on stderr. Without the textures folder every\n"
    "texture used is missing, and a note on stderr says so. Exit status 0 when nothing is\n"
    "missing and every model was read, 1 otherwise, 2 when GAMEDATA/meshes is not a folder.\n"
    "\n"
    "  --textures DIR  look for the .dds files there instead\n"
    "  --json          one JSON array, one object {\"texture\", \"models\"} per missing texture\n";

struct IgnoringCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return CompareNamesIgnoringCase(a, b) < 0;
  }
};

// A file name from the system (UTF-8 where it is well-formed) as the game's bytes; a name
// that is not UTF-8 was unpacked with its Windows-1251 bytes as they are.
std::string GameBytesOfFileName(const std::string& name) {
  const std::optional<std::string> bytes = GameBytesFromText(name);
  return bytes ? *bytes : name;
}

bool IsTextureName(const std::string& name) {
  return name.size() > 4 &&
         CompareNamesIgnoringCase(std::string_view(name).substr(name.size() - 4), ".dds") == 0;
}

// Adds every .dds under `folder` (real folders only, hidden ones too; a folder that cannot be
// listed is passed over) as its path below the top folder, `below` so far.
void AddTextureFilesUnder(const std::string& folder, const std::string& below,
                          std::set<std::string, IgnoringCase>& names) {
  std::vector<platform::ListedEntry> listed;
  platform::ListFolder(folder, listed);
  for (const platform::ListedEntry& entry : listed) {
    const std::string name = below.empty() ? entry.name : below + '\\' + entry.name;
    if (entry.isFolder) {
      AddTextureFilesUnder(platform::JoinPath(folder, entry.name), name, names);
    } else if (entry.isFile) {
      std::string bytes = GameBytesOfFileName(name);
      if (IsTextureName(bytes)) names.insert(WithBackslashes(std::move(bytes)));
    }
  }
}

// Every .dds under `folder`, as its path below the folder with the extension.
std::set<std::string, IgnoringCase> TextureFilesUnder(const std::string& folder) {
  std::set<std::string, IgnoringCase> names;
  AddTextureFilesUnder(folder, {}, names);
  return names;
}

struct Missing {
  std::string texture;              // as the first model that uses it spells it
  std::vector<std::string> models;  // in the order of the walk, each once
};

void PrintText(const std::vector<Missing>& missing) {
  for (const Missing& m : missing) {
    std::string line = Cp1251ToUtf8(m.texture) + ":";
    for (std::size_t i = 0; i < m.models.size(); ++i) line += (i > 0 ? ", " : " ") + m.models[i];
    cli_support::Print(stdout, "%s\n", line.c_str());
  }
}

void PrintJson(const std::vector<Missing>& missing) {
  std::string out = "[";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    out += i > 0 ? ",\n" : "\n";
    out += "{\"texture\":" + cli_support::JsonString(Cp1251ToUtf8(missing[i].texture)) +
           ",\"models\":[";
    for (std::size_t j = 0; j < missing[i].models.size(); ++j) {
      if (j > 0) out += ',';
      cli_support::AppendJsonString(out, missing[i].models[j]);
    }
    out += "]}";
  }
  out += missing.empty() ? "]\n" : "\n]\n";
  cli_support::Put(out.c_str(), stdout);
}

}  // namespace

int RunMissingTextures(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--textures", true}, {"--json", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("missing-textures takes exactly one folder");
  const std::string gamedata = parsed.operands.front();
  const std::string meshes = platform::JoinPath(gamedata, "meshes");
  const std::string textures =
      parsed.Has("--textures") ? parsed.Last("--textures") : platform::JoinPath(gamedata, "textures");
  if (!platform::IsFolder(meshes)) throw UsageError("'" + meshes + "' is not a folder");
  std::set<std::string, IgnoringCase> present;
  if (platform::IsFolder(textures)) {
    present = TextureFilesUnder(textures);
  } else {
    cli_support::Print(
        stderr, "%s\n",
        Frame(textures + ": no such folder; every texture is listed as missing").c_str());
  }

  // The missing textures by name, ignoring case, each with its models.
  std::map<std::string, Missing, IgnoringCase> missing;
  int status = kExitOk;
  TOGFFile model;
  TChunkedFile buffer;
  std::string key;
  FindOGFFiles(meshes, [&](const std::string& path) {
    if (!LoadModelNames(path, model, buffer)) {
      status = kExitFailed;
      return true;
    }
    for (const ROgfChild& child : model.Children) {
      key.assign(WithBackslashes(child.Texture.Name)).append(".dds");
      if (present.contains(key)) continue;
      Missing& entry = missing[key];
      if (entry.texture.empty()) entry.texture = child.Texture.Name;
      if (entry.models.empty() || entry.models.back() != path) entry.models.push_back(path);
    }
    return true;
  });

  std::vector<Missing> list;
  for (auto& [name, entry] : missing) list.push_back(std::move(entry));
  if (parsed.Has("--json")) {
    PrintJson(list);
  } else {
    PrintText(list);
  }
  return list.empty() ? status : kExitFailed;
}
