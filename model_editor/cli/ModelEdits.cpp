#include "ModelEdits.h"

#include <cstdio>

#include "Commands.h"
#include "model_editor/core/LogMessage.h"

bool ModelEdits::Empty() const {
  return !sourceFile && !buildName && !createName && !modifName && textures.empty() &&
         shaders.empty();
}

bool LoadModel(const std::string& path, TOGFFile& model) {
  ClearLog();
  model.LoadFromFile(path);
  if (!HasLog()) return true;
  std::fprintf(stderr, "%s: Ошибка чтения!\n", path.c_str());
  PrintLog(GetLog());
  return false;
}

std::optional<std::string> MissingChildText(int index, int childCount) {
  if (index < childCount) return std::nullopt;
  return "child " + std::to_string(index) + " does not exist; the model has " +
         std::to_string(childCount) + " children";
}

bool SaveEdits(const std::string& path, TOGFFile& model, const ModelEdits& edits) {
  if (edits.sourceFile) model.SetSourceFile(*edits.sourceFile);
  if (edits.buildName) model.SetBuildName(*edits.buildName);
  if (edits.createName) model.SetCreateName(*edits.createName);
  if (edits.modifName) model.SetModifName(*edits.modifName);
  for (const ChildEdit& edit : edits.textures) model.SetTexture(edit.index, edit.bytes);
  for (const ChildEdit& edit : edits.shaders) model.SetShader(edit.index, edit.bytes);

  ClearLog();
  model.SaveToFile(path);
  if (HasLog()) {
    std::fprintf(stderr, "%s: Ошибка записи!\n", path.c_str());
    PrintLog(GetLog());
    return false;
  }
  std::printf("%s: Успешно сохранён!\n", path.c_str());
  return true;
}
