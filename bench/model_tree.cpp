/*
 * Generates a reproducible tree of OGF models for the benchmarks, or reuses one left by an earlier
 * run. PrepareModelTree checks a marker file against Describe's text. On a match it only totals
 * the file sizes. Otherwise it rebuilds the folders, texture names and models from a fixed-seed
 * generator and writes the marker last.
 */
#include "model_tree.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "model_editor/testing/ogf_builder.h"

namespace {

namespace fs = std::filesystem;
using ogf_testing::Bytes;

constexpr const char* kMarkerName = "tree-complete.txt";
constexpr int kModelsPerFolder = 60;
constexpr int kGroups = 12;
constexpr double kSmallest = 5 * 1024;
constexpr double kLargest = 700 * 1024;

const char* const kCategories[] = {"act", "wpn", "veh", "mon", "trees", "build", "item", "lights"};

// The category cycles through the eight entries: index 3 gives "mon\\mon_3", and index 7, because
// 7%50==7, gives "lights\\" followed by the code-page bytes and "_7".
std::string TextureName(int index) {
  const int category = index % 8;
  std::string name = std::string(kCategories[category]) + "\\";
  if (index % 50 == 7) {
    name += "\xF1\xF2\xE5\xED\xE0_";  // Cyrillic, in the game's code page
  } else {
    name += kCategories[category];
    name += "_";
  }
  name += std::to_string(index);
  return name;
}

std::string Describe(const ModelTreeShape& shape) {
  std::ostringstream out;
  out << "models " << shape.models << " layout 1\n";
  return out.str();
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

ModelTree PrepareModelTree(const ModelTreeShape& shape) {
  ModelTree tree;
  tree.folder = shape.folder.empty() ? "/tmp/tavrin_bench_models_" + std::to_string(shape.models)
                                     : shape.folder;
  tree.models = shape.models;
  // With 20000 models this gives 333 set folders spread over 12 group folders, and 3333 distinct
  // texture names.
  tree.folders = std::max(1, shape.models / kModelsPerFolder);
  tree.distinctTextures = std::max(1, shape.models / 6);

  const fs::path marker = fs::path(tree.folder) / kMarkerName;
  std::mt19937 random(20240601);
  // The marker records only the model count, so an existing tree of the same count in the same
  // folder is taken as it stands.
  if (fs::exists(marker) && ReadWhole(marker).starts_with(Describe(shape))) {
    for (const auto& entry : fs::recursive_directory_iterator(tree.folder)) {
      // Skips the marker and any other .txt file, so bytes counts only the models.
      if (entry.is_regular_file() && entry.path().extension() != ".txt") {
        tree.bytes += entry.file_size();
      }
    }
    return tree;
  }

  fs::remove_all(tree.folder);
  std::vector<std::string> folders;
  for (int i = 0; i < tree.folders; ++i) {
    folders.push_back(tree.folder + "/group" + std::to_string(i % kGroups) + "/set" +
                      std::to_string(i));
    fs::create_directories(folders.back());
  }
  std::vector<std::string> textures;
  for (int i = 0; i < tree.distinctTextures; ++i) textures.push_back(TextureName(i));

  std::uniform_real_distribution<double> logSize(std::log(kSmallest), std::log(kLargest));
  for (int m = 0; m < shape.models; ++m) {
    ogf_testing::ModelShape shape;
    shape.children.clear();
    const int childCount = 1 + static_cast<int>(random() % 8);
    // Sizes are drawn uniformly in log space between 5 KB and 700 KB, which puts more files near
    // the small end.
    const auto target = static_cast<std::size_t>(std::exp(logSize(random)));
    const std::size_t perChild = target / static_cast<std::size_t>(childCount);
    for (int c = 0; c < childCount; ++c) {
      ogf_testing::ChildShape child;
      child.texture = textures[random() % textures.size()];
      // Some uses are spelt with a capital, as in hand-edited models: the same name to the list.
      if (random() % 40 == 0) child.texture[0] = static_cast<char>(child.texture[0] - 'a' + 'A');
      child.shader = "models\\model";
      // The child's mesh data: opaque to the dump, read from disk all the same.
      child.rest = ogf_testing::Chunk(3, ogf_testing::Filled(perChild > 200 ? perChild - 200 : 16,
                                                             static_cast<std::uint8_t>(m + c)));
      shape.children.push_back(std::move(child));
    }
    const std::string name =
        (m % 97 == 0 ? "Model" : "model") + std::to_string(m) + (m % 101 == 0 ? ".OGF" : ".ogf");
    const Bytes bytes = ogf_testing::BuildModel(shape);
    ogf_testing::WriteFile(folders[random() % folders.size()] + "/" + name, bytes);
    tree.bytes += bytes.size();
  }
  // Refers to the parameter shape, because the loop's ModelShape is out of scope here. It is
  // written after all the models, so a run cut off midway leaves no marker.
  std::ofstream(marker) << Describe(shape);
  tree.generatedNow = true;
  return tree;
}
