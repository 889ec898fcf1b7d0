#pragma once
// Changing a model's strings and writing it back, as F5 does in the window: the one way
// `set` and `import` load, edit and save a model.
#include <optional>
#include <string>
#include <vector>

#include "model_editor/core/OGFFile.h"

struct ChildEdit {
  int index = 0;
  std::string bytes;  // Windows-1251
};

struct ModelEdits {
  std::optional<std::string> sourceFile, buildName, createName, modifName;
  std::vector<ChildEdit> textures, shaders;
  // The chunks after the meshes; an empty value removes its chunk.
  std::optional<std::string> userData, lodReference;
  std::optional<std::vector<std::string>> motionRefs;

  bool Empty() const;
};

// Loads the model at `path`; a model that cannot be read is reported on stderr with the
// reader's messages.
bool LoadModel(const std::string& path, TOGFFile& model);

// Why child `index` cannot be edited in a model of `childCount` children, or nothing.
std::optional<std::string> MissingChildText(int index, int childCount);

// Applies the edits (every child index must exist) and writes the model over `path` through a
// temporary file; reports the outcome on stdout or stderr.
bool SaveEdits(const std::string& path, TOGFFile& model, const ModelEdits& edits);
