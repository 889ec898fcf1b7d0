#include "ModelEdits.h"

#include <cstdio>

#include "Commands.h"
#include "model_editor/core/LogMessage.h"
#include "model_editor/core/OGFProperties.h"

bool ModelEdits::Empty() const {
  return !sourceFile && !buildName && !createName && !modifName && textures.empty() &&
         shaders.empty() && !userData && !lodReference && !motionRefs;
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
  // A tail that cannot be read, or a value its chunk cannot hold, is refused before writing.
  if (edits.userData) SetOgfUserData(model.Tail, *edits.userData);
  if (edits.motionRefs && !HasLog()) SetOgfMotionRefs(model.Tail, *edits.motionRefs);
  if (edits.lodReference && !HasLog()) SetOgfLodReference(model.Tail, *edits.lodReference);
  if (!HasLog()) model.SaveToFile(path);
  if (HasLog()) {
    std::fprintf(stderr, "%s: Ошибка записи!\n", path.c_str());
    PrintLog(GetLog());
    return false;
  }
  std::printf("%s: Успешно сохранён!\n", path.c_str());
  return true;
}
