#pragma once
// The model check: what in a model stops the game or makes it play wrong, by the rules the
// game's engine applies when it loads and spawns a model. References (textures, the LOD model,
// motions, included settings) are looked up as the game looks them up, through a GameTree of
// the mod's gamedata folder and the base game's.
#include <span>
#include <string>

#include "ChunkedFile.h"
#include "OGFCheckFacts.h"
#include "messages/problem.h"
#include "platform/game_tree.h"

namespace tavrin {

// Every code the model check reports, in the order its rules run.
std::span<const messages::CheckCode> ModelCheckCodes();

// The rules that look at the model alone or at the files it names; with no folder to search
// (a GameTree without roots), the files it names are not looked for.
[[nodiscard]] messages::Problems CheckModelFacts(const OgfCheckFacts& facts,
                                                 const platform::GameTree& game);

// Reads the model at `path` (only its small chunks) and checks it; a model that cannot be read
// is one problem, "model-unreadable". `buffer` may be reused from model to model.
[[nodiscard]] messages::Problems CheckModelFile(const std::string& path, TChunkedFile& buffer,
                                                const platform::GameTree& game);

// The gamedata folder a model belongs to: the part of its path before its last "meshes"
// folder (any letter case); empty when the path has none.
std::string GamedataOfModel(const std::string& path);

// Names as the game matches them: a file name (UTF-8 where well-formed) in Windows-1251, its
// letters folded as the game ignores their case. The key of the GameTree a check needs.
std::string GameNameKey(std::string_view name);

}  // namespace tavrin
