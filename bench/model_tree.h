#pragma once
// A generated folder tree of OGF models for the benchmarks, made once and reused.
#include <cstdint>
#include <string>

struct ModelTreeShape {
  int models = 20000;
  std::string folder;  // empty: a folder under /tmp named after the model count
};

struct ModelTree {
  std::string folder;
  int models = 0;
  int folders = 0;
  int distinctTextures = 0;
  std::uint64_t bytes = 0;
  bool generatedNow = false;
};

// Builds the tree unless a complete one of the same shape is already in the folder.
// Sizes run from 5 KB to 700 KB (more small files than large), 1 to 8 children per model,
// about one distinct texture name per six models, some in Cyrillic and some differing
// from another only in case.
ModelTree PrepareModelTree(const ModelTreeShape& shape);
