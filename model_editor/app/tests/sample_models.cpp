// Writes a few generated models for the documentation pictures:
//   tavrin_sample_models <folder>
// gives <folder>/edit/stalker_bandit.ogf and a small tree of models under <folder>/dump/meshes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "model_editor/testing/ogf_builder.h"

namespace {

ogf_testing::ModelShape Model(std::initializer_list<const char*> textures, const char* shader) {
  ogf_testing::ModelShape shape;
  shape.children.clear();
  for (const char* texture : textures) {
    ogf_testing::ChildShape child;
    child.texture = texture;
    child.shader = shader;
    shape.children.push_back(child);
  }
  return shape;
}

void Write(const std::filesystem::path& path, const ogf_testing::ModelShape& shape) {
  std::filesystem::create_directories(path.parent_path());
  ogf_testing::WriteFile(path.string(), ogf_testing::BuildModel(shape));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavrin_sample_models <folder>\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  ogf_testing::ModelShape bandit =
      Model({"act\\act_bandit_1", "act\\act_bandit_face", "wpn\\wpn_ak74"}, "models\\model");
  bandit.sourceFile =
      "x:\\art\\\xE1\xE0\xED\xE4\xE8\xF2.object";  // "бандит" in the game's code page
  bandit.buildName = "builder";
  bandit.createName = "artist";
  bandit.modifName = "modder";
  bandit.tail = ogf_testing::FullTail();  // user data, motion references, LOD, bones
  Write(root / "edit" / "stalker_bandit.ogf", bandit);

  const std::filesystem::path meshes = root / "dump" / "meshes";
  Write(meshes / "actors" / "bandit.ogf", bandit);
  Write(meshes / "actors" / "stalker.ogf",
        Model({"act\\act_stalker_2", "act\\act_stalker_face"}, "models\\model"));
  Write(meshes / "dynamics" / "barrel.ogf", Model({"prop\\prop_barrel"}, "models\\model"));
  Write(meshes / "weapons" / "ak74.ogf",
        Model({"wpn\\wpn_ak74", "wpn\\wpn_ak74_scope"}, "models\\weapons"));
  // One broken model, so the picture shows how a failure is reported.
  ogf_testing::WriteFile((meshes / "broken.ogf").string(), {1, 0, 0, 0, 44, 0, 0, 0, 7});
  return 0;
}
