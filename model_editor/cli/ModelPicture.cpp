/*
 * Draws one model into a PNG file. The scene is read, its textures are loaded from the mod folder
 * and then the base folder, and the picture is rendered and encoded; only after that is the folder
 * made and the file replaced. A failure at reading, making the folder or writing returns at once,
 * with its reasons in the outcome's failure list and written left false. Textures that cannot be
 * found do not stop the picture; they are gathered both as messages and as names.
 */
#include "ModelPicture.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "RenderTexts.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/ModelSceneReader.h"
#include "model_editor/view/ModelRenderer.h"
#include "model_editor/view/PngEncoder.h"
#include "platform/file_ops.h"
#include "platform/folder_tree.h"
#include "platform/paths.h"

namespace tavrin {

namespace {

// Makes the folder that will hold the picture, with its parents; a picture path with no parent
// folder needs none. On failure the folder and the system's reason are added to `failure`.
bool MakeFolderOf(const std::string& picturePath, messages::Messages& failure) {
  const std::string folder = platform::ParentFolder(picturePath);
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(platform::PathFromUtf8(folder), error);
  if (!error) return true;
  failure.emplace_back(kPictureFolderNotMade, folder, error.message());
  return false;
}

}  // namespace

PictureOutcome WriteModelPicture(const std::string& modelPath, const std::string& picturePath,
                                 const PictureRequest& request, bool makeFolder) {
  PictureOutcome outcome;
  ModelSceneResult read = ReadModelSceneFile(modelPath);
  if (!read.Ok()) {
    outcome.failure = std::move(read.problems);
    return outcome;
  }
  TextureFolders folders;
  folders.mod = request.textures.empty() ? TexturesFolderFor(modelPath) : request.textures;
  folders.base = request.baseTextures;
  SceneTextures textures = LoadSceneTextures(read.scene, folders);
  outcome.texturesNotDrawn = std::move(textures.missing);
  std::set<std::string> named;
  for (const SceneMesh& mesh : read.scene.meshes) {
    // A mesh with no texture, or whose texture was loaded, names nothing missing.
    if (mesh.texture.empty() || textures.textures.Find(mesh.texture) != nullptr) continue;
    const std::string name = Cp1251ToUtf8(mesh.texture);
    // Duplicates are found by the TextureKey of the game bytes, so meshes whose names share one
    // key list the name once, in the order of the first such mesh.
    if (named.insert(TextureKey(mesh.texture)).second) outcome.missingNames.push_back(name);
  }

  const RgbaImage picture = RenderModel(read.scene, textures.textures, request.camera,
                                        RenderOptions{}, request.width, request.height);
  const std::string png = EncodePng(picture);
  // The folder is made only once there is an encoded picture to put in it.
  if (makeFolder && !MakeFolderOf(picturePath, outcome.failure)) return outcome;
  if (const int error = platform::ReplaceFileContents(picturePath, png.data(), png.size())) {
    outcome.failure.emplace_back(kPictureNotWritten, picturePath, platform::SystemMessage(error));
    return outcome;
  }
  outcome.written = true;
  return outcome;
}

}  // namespace tavrin
