/*
 * Turns the facts read from one model file into a list of problems, each tagged with a code and
 * the severity the code table gives it. CheckModelFile reads the facts through the caller's
 * TChunkedFile. If reading fails, the result is a single model-unreadable problem and nothing else
 * is checked. Otherwise CheckModelFacts runs the version, surface, reference, bone and settings
 * checks in that order and appends to one list. Lookups in the game tree run only when the tree
 * has roots. Names are compared in the game's folded letter case, which is also what GameNameKey
 * builds.
 */
#include "ModelCheck.h"

#include <map>
#include <set>
#include <vector>

#include "Cp1251.h"
#include "ModelCheckTexts.h"
#include "TextureDump.h"
#include "UserDataCheck.h"
#include "platform/file_reader.h"

namespace tavrin {

namespace {

using messages::Severity;

// The game reads texture and shader names into 256-byte buffers, the zero included.
constexpr std::size_t kLongestName = 255;
// Bones are one bit each in a 64-bit visibility mask.
constexpr std::size_t kMostBones = 64;
// The only format version the game loads.
constexpr int kFormatVersion = 4;
// An included settings file is read whole; none of the game's comes near this.
constexpr std::uint64_t kLargestIncludedFile = 4 * 1024 * 1024;

// The code strings here are the ones the checks below pass to Add, and ModelCheckCodes exposes
// this table as it stands.
constexpr messages::CheckCode kCodes[] = {
    {"model-unreadable", Severity::kCrash},   {"header-version", Severity::kCrash},
    {"name-too-long", Severity::kCrash},      {"texture-missing", Severity::kWrongInGame},
    {"bump-missing", Severity::kNote},        {"lod-missing", Severity::kCrash},
    {"motion-missing", Severity::kCrash},     {"bones-too-many", Severity::kCrash},
    {"bone-parent-missing", Severity::kCrash}, {"bone-roots", Severity::kCrash},
    {"bone-name-case", Severity::kCrash},     {"userdata-section", Severity::kCrash},
    {"userdata-include", Severity::kCrash},   {"userdata-duplicate", Severity::kCrash},
    {"userdata-parent", Severity::kCrash},
};

// A linear search; a code that is not in the table is treated as a crash.
Severity SeverityOf(std::string_view code) {
  for (const messages::CheckCode& known : kCodes)
    if (known.code == code) return known.severity;
  return Severity::kCrash;
}

void Add(messages::Problems& problems, std::string_view code, messages::Message message) {
  problems.push_back({std::string(code), SeverityOf(code), std::move(message)});
}

// A name as the game's separator writes it, for a lookup below a gamedata folder.
std::string Below(std::string_view folder, std::string_view name) {
  return std::string(folder) + '\\' + std::string(name);
}

bool HasExtension(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string_view::npos && name.find_first_of("\\/", dot) == std::string_view::npos;
}

void CheckSurfaces(const OgfCheckFacts& facts, const platform::GameTree& game,
                   messages::Problems& problems) {
  std::set<std::string> looked;  // each texture once per model, in any letter case
  for (std::size_t i = 0; i < facts.surfaces.size(); ++i) {
    const OgfCheckFacts::Surface& surface = facts.surfaces[i];
    const int child = static_cast<int>(i);
    if (surface.texture.size() > kLongestName) {
      Add(problems, "name-too-long",
          messages::Message(kCheckTextureNameTooLong, child, surface.texture.size()));
      // An over-long texture name skips the rest of this surface, so its shader length is not
      // checked and no lookup is made for it.
      continue;
    }
    if (surface.shader.size() > kLongestName) {
      Add(problems, "name-too-long",
          messages::Message(kCheckShaderNameTooLong, child, surface.shader.size()));
    }
    // The insert fails for a name already looked up. For example, "Act\\Skin" after "act\\skin" is
    // skipped, so each texture is reported at most once.
    if (game.Roots().empty() || surface.texture.empty() ||
        !looked.insert(FoldNameCase(surface.texture)).second) {
      continue;
    }
    const std::string shown = Cp1251ToUtf8(surface.texture);
    // The bump texture is looked for only when the main texture exists. For "act\\skin" the
    // lookups are "textures\\act\\skin.dds" and then "textures\\act\\skin_bump.dds".
    if (!game.Has(Below("textures", surface.texture + ".dds"))) {
      Add(problems, "texture-missing", messages::Message(kCheckTextureMissing, shown));
    } else if (!game.Has(Below("textures", surface.texture + "_bump.dds"))) {
      Add(problems, "bump-missing", messages::Message(kCheckBumpMissing, shown));
    }
  }
}

void CheckReferences(const OgfCheckFacts& facts, const platform::GameTree& game,
                     messages::Problems& problems) {
  if (!facts.lodReference.empty()) {
    std::string name = facts.lodReference;
    // A LOD name keeps its own extension. "x\\lod.ogf" is used as it is, but "a.b\\lod" gets
    // ".ogf", because its only dot comes before a separator.
    if (!HasExtension(name)) name += ".ogf";
    if (!game.Has(Below("meshes", name))) {
      Add(problems, "lod-missing", messages::Message(kCheckLodMissing, Cp1251ToUtf8(name)));
    }
  }
  for (const std::string& motion : facts.motionRefs) {
    // Motion references always get ".omf" appended, with no test for an existing extension.
    const std::string name = motion + ".omf";
    if (!game.Has(Below("meshes", name))) {
      Add(problems, "motion-missing", messages::Message(kCheckMotionMissing, Cp1251ToUtf8(name)));
    }
  }
}

void CheckBones(const std::vector<ROgfBone>& bones, messages::Problems& problems) {
  if (bones.empty()) return;
  if (bones.size() > kMostBones) {
    Add(problems, "bones-too-many", messages::Message(kCheckTooManyBones, bones.size()));
  }
  // The game lowers every name, then finds parents by the lowered name.
  std::map<std::string, const ROgfBone*> byKey;
  for (const ROgfBone& bone : bones) {
    // The first bone with a given folded name owns the key. A later bone whose name differs only
    // in case is reported against it, while an exact repeat adds nothing and reports nothing.
    const auto [at, added] = byKey.emplace(FoldNameCase(bone.Name), &bone);
    if (!added && at->second->Name != bone.Name) {
      Add(problems, "bone-name-case",
          messages::Message(kCheckBoneNameCase, Cp1251ToUtf8(at->second->Name),
                            Cp1251ToUtf8(bone.Name)));
    }
  }
  int roots = 0;
  for (const ROgfBone& bone : bones) {
    if (bone.Parent.empty()) {
      ++roots;
    } else if (!byKey.contains(FoldNameCase(bone.Parent))) {
      Add(problems, "bone-parent-missing",
          messages::Message(kCheckBoneParentMissing, Cp1251ToUtf8(bone.Name),
                            Cp1251ToUtf8(bone.Parent)));
    }
  }
  // Zero roots, or two and more, are reported. The other bone checks still run when the bone count
  // is already over the limit.
  if (roots != 1) Add(problems, "bone-roots", messages::Message(kCheckBoneRoots, roots));
}

std::string_view UserDataCode(const messages::Message& message) {
  if (message.Is(kCheckUserDataSection)) return "userdata-section";
  if (message.Is(kCheckUserDataInclude)) return "userdata-include";
  if (message.Is(kCheckUserDataDuplicate)) return "userdata-duplicate";
  // Any message that is not one of the three recognised forms falls through to this code.
  return "userdata-parent";
}

void CheckSettings(const std::string& userData, const platform::GameTree& game,
                   messages::Problems& problems) {
  // This maps an include path to "config\\path" in the game tree. A file that is not found, fails
  // to read or is larger than the limit becomes nullopt.
  IncludedFileReader read = [&game](const std::string& path) -> std::optional<std::string> {
    const std::optional<std::string> file = game.Find(Below("config", path));
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(*file, kLargestIncludedFile, bytes) != 0) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
  };
  if (game.Roots().empty()) read = nullptr;  // nowhere to look: includes are not followed
  for (messages::Message& message : CheckUserData(userData, read)) {
    const std::string_view code = UserDataCode(message);
    Add(problems, code, std::move(message));
  }
}

}  // namespace

std::span<const messages::CheckCode> ModelCheckCodes() { return kCodes; }

messages::Problems CheckModelFacts(const OgfCheckFacts& facts, const platform::GameTree& game) {
  messages::Problems problems;
  if (facts.formatVersion && *facts.formatVersion != kFormatVersion) {
    Add(problems, "header-version", messages::Message(kCheckHeaderVersion, *facts.formatVersion));
  }
  CheckSurfaces(facts, game, problems);
  if (!game.Roots().empty()) CheckReferences(facts, game, problems);
  if (facts.bones) CheckBones(*facts.bones, problems);
  if (facts.userData) CheckSettings(*facts.userData, game, problems);
  return problems;
}

messages::Problems CheckModelFile(const std::string& path, TChunkedFile& buffer,
                                  const platform::GameTree& game) {
  OgfCheckFacts facts;
  if (std::optional<messages::Message> failure = ReadOgfCheckFacts(path, buffer, facts)) {
    messages::Problems problems;
    Add(problems, "model-unreadable", std::move(*failure));
    return problems;
  }
  return CheckModelFacts(facts, game);
}

// Returns the part before the last "meshes" component that is not the path's final component,
// without its trailing separator. For example, "D:\\g\\gamedata\\meshes\\act\\a.ogf" gives
// "D:\\g\\gamedata".
std::string GamedataOfModel(const std::string& path) {
  // The last "meshes" part of the path, between separators.
  std::size_t end = path.size();
  while (end > 0) {
    const std::size_t slash = path.find_last_of("\\/", end - 1);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (FoldNameCase(std::string_view(path).substr(start, end - start)) == "meshes" &&
        end < path.size()) {
      // A leading "meshes\\a.ogf" gives ".", and "\\meshes\\a.ogf" keeps the lone separator "\\".
      return start == 0 ? std::string(".") : path.substr(0, start > 1 ? start - 1 : start);
    }
    if (slash == std::string::npos) break;
    end = slash;
  }
  // This is reached when no component other than the last one equals "meshes".
  return {};
}

std::string GameNameKey(std::string_view name) {
  // A UTF-8 name that encodes fully is folded as its Windows-1251 bytes, so it gets the same key
  // as the raw game bytes. Any other name is folded as it stands.
  if (IsUtf8(name)) {
    Cp1251Encoding encoded = EncodeCp1251Exactly(name);
    if (encoded.Complete()) return FoldNameCase(encoded.bytes);
  }
  return FoldNameCase(name);
}

}  // namespace tavrin
