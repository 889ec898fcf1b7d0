#pragma once
// A small game for the model check's tests: a base game's gamedata folder and a mod's in front
// of it, with the files a well-formed model names spread over both (some in another letter
// case than the model spells them), and that model's shape. A case changes one thing in the
// model or the tree and breaks exactly one rule.
#include <filesystem>
#include <string>
#include <vector>

#include "ogf_builder.h"
#include "platform/paths.h"

namespace ogf_testing {

// Writes `bytes` at `root/relative` ('/' separated), making the folders on the way.
inline void PutGameFile(const std::string& root, const std::string& relative,
                        const Bytes& bytes = Payload("x")) {
  const std::string path = root + "/" + relative;
  std::filesystem::create_directories(platform::PathFromUtf8(path).parent_path());
  WriteFile(path, bytes);
}

struct CheckTree {
  std::string base;  // the base game's gamedata
  std::string mod;   // the mod's gamedata
};

// Lays the two folders out under `folder`.
inline CheckTree MakeCheckTree(const std::string& folder) {
  CheckTree tree{folder + "base/gamedata", folder + "mod/gamedata"};
  PutGameFile(tree.base, "textures/act/act_face.dds");
  PutGameFile(tree.base, "textures/act/act_face_bump.dds");
  PutGameFile(tree.base, "meshes/anims/stalker_animation.omf");
  PutGameFile(tree.base, "meshes/objects/lod_tree.ogf");
  PutGameFile(tree.base, "config/models/shared.ltx", Payload("[shared]\r\nmass = 10\r\n"));
  PutGameFile(tree.mod, "textures/Mod/Skin.DDS");
  PutGameFile(tree.mod, "textures/mod/skin_bump.dds");
  PutGameFile(tree.mod, "meshes/anims/mod_moves.omf");
  return tree;
}

// User data that uses what the settings reader takes: comments, keys without values, an
// include found in the base, a section that copies another.
inline const std::string kCheckedUserData =
    "; physics\r\n[collide]\r\nignore_static\r\nmass = 5 ; kg\r\n"
    "#include \"models\\shared.ltx\"\r\n[heavy]:collide, shared\r\nhint = \"two\r\nlines\"\r\n";

// A model the game loads and spawns without a word about it in the tree above.
inline ModelShape CheckedModel() {
  ModelShape shape;
  shape.header = GameHeader();
  ChildShape face;
  face.texture = "act\\ACT_face";
  face.shader = "models\\model";
  ChildShape skin;
  skin.texture = "mod\\skin";
  skin.shader = "models\\model";
  shape.children = {face, skin};
  shape.tail = Concat({BoneNamesChunk({{"root", ""}, {"spine", "root"}, {"head", "Spine"}}),
                       UserDataChunk(kCheckedUserData), LodChunk("objects\\LOD_tree\r\n"),
                       MotionRefs2Chunk({"anims\\stalker_animation", "anims\\mod_moves"})});
  return shape;
}

}  // namespace ogf_testing
