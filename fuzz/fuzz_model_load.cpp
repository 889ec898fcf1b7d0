// Arbitrary bytes as a model file. Nothing may crash; a model that loads must save, reload to
// the same model and save again to the same bytes; the names-only load must tell the same story.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ChunkedFile.h"
#include "OGFFile.h"
#include "OGFProperties.h"
#include "fuzz_support.h"
#include "model_editor/testing/shown_messages.h"

namespace {

bool SameNames(const TOGFFile& a, const TOGFFile& b) {
  if (a.GetSourceFile() != b.GetSourceFile() || a.GetBuildName() != b.GetBuildName() ||
      a.GetCreateName() != b.GetCreateName() || a.GetModifName() != b.GetModifName() ||
      a.ChildCount() != b.ChildCount()) {
    return false;
  }
  for (int i = 0; i < a.ChildCount(); ++i) {
    if (a.GetTexture(i) != b.GetTexture(i) || a.GetShader(i) != b.GetShader(i)) return false;
  }
  return true;
}

bool SameModel(const TOGFFile& a, const TOGFFile& b) {
  if (!SameNames(a, b) || a.Header != b.Header || a.Tail != b.Tail ||
      a.Desc.BuildValue != b.Desc.BuildValue || a.Desc.CreateValue != b.Desc.CreateValue ||
      a.Desc.ModifValue != b.Desc.ModifValue) {
    return false;
  }
  for (std::size_t i = 0; i < a.Children.size(); ++i) {
    if (a.Children[i].Header != b.Children[i].Header || a.Children[i].Rest != b.Children[i].Rest ||
        a.Children[i].Texture.Extra != b.Children[i].Texture.Extra) {
      return false;
    }
  }
  return true;
}

bool SameProperties(const ROgfProperties& a, const ROgfProperties& b) {
  return a.UserData == b.UserData && a.MotionRefs == b.MotionRefs &&
         a.LodReference == b.LodReference && a.Bones.size() == b.Bones.size();
}

// The chunks after the meshes: the reader refuses exactly by logging, a refused edit leaves
// the tail, and an accepted edit changes its own value and no other.
void CheckProperties(const TData& original) {
  using fuzz::Require;
  ROgfProperties before;
  const tavrin::Result read = ReadOgfProperties(original, before);
  const bool readable = static_cast<bool>(read);
  Require(readable == read.problems.empty(),
          "the property reader says why exactly when it refuses");

  TData tail = original;
  Require(static_cast<bool>(SetOgfUserData(tail, before.UserData + "x")) == readable,
          "user data can be set exactly when the tail reads");
  if (!readable) {
    Require(tail == original, "a refused edit leaves the tail as it was");
    return;
  }
  ROgfProperties after;
  Require(static_cast<bool>(ReadOgfProperties(tail, after)), "an edited tail reads");
  ROgfProperties expected = before;
  expected.UserData += "x";
  Require(SameProperties(after, expected), "setting user data changes only the user data");

  expected.LodReference = before.LodReference == "lod" ? "lod2" : "lod";
  Require(static_cast<bool>(SetOgfLodReference(tail, expected.LodReference)),
          "a LOD reference can be set");
  Require(ReadOgfProperties(tail, after) && SameProperties(after, expected),
          "setting the LOD reference changes only it");

  std::vector<std::string> refs = before.MotionRefs;
  refs.push_back("fuzz");
  bool storable = true;
  for (const std::string& name : refs) storable = storable && !MotionRefProblem(name);
  Require(static_cast<bool>(SetOgfMotionRefs(tail, refs)) == storable,
          "storable references are stored");
  if (storable) expected.MotionRefs = refs;
  Require(ReadOgfProperties(tail, after) && SameProperties(after, expected),
          "setting motion references changes only them");

  Require(SetOgfUserData(tail, "") && SetOgfLodReference(tail, "") && SetOgfMotionRefs(tail, {}),
          "values can be emptied");
  Require(ReadOgfProperties(tail, after) && after.UserData.empty() && after.MotionRefs.empty() &&
              after.LodReference.empty(),
          "emptied values read empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  const std::string input = fuzz::ScratchPath("input.ogf");
  fuzz::WriteFileBytes(input, data, size);

  TOGFFile model;
  const std::string loadLog = ogf_testing::Shown(model.LoadFromFile(input));

  // Reused from input to input, as the texture dump reuses them from file to file.
  static TChunkedFile sharedBuffer;
  static TOGFFile namesModel;
  Require(ogf_testing::Shown(namesModel.LoadNamesFromFile(input, sharedBuffer)) == loadLog,
          "the names-only load says what the full load says");
  Require(SameNames(model, namesModel), "the names-only load reads the same names");
  if (!loadLog.empty()) return 0;
  CheckProperties(model.Tail);

  const std::string saved = fuzz::ScratchPath("saved.ogf");
  Require(static_cast<bool>(model.SaveToFile(saved)), "a loaded model saves");
  const fuzz::Bytes savedBytes = fuzz::ReadFileBytes(saved);
  // Every byte of a loaded file is read into the model or carried opaquely, once. A string
  // with no zero byte left in the file reads as empty without moving on, and is saved as one
  // zero byte: the only way a save may grow.
  const std::size_t strings = 4 + 2 * static_cast<std::size_t>(model.ChildCount());
  Require(savedBytes.size() >= size && savedBytes.size() <= size + strings,
          "a saved model keeps every byte of the file it came from");

  TOGFFile reloaded;
  Require(static_cast<bool>(reloaded.LoadFromFile(saved)), "a saved model loads");
  Require(SameModel(model, reloaded), "a saved model reloads to the same model");

  const std::string resaved = fuzz::ScratchPath("resaved.ogf");
  Require(static_cast<bool>(reloaded.SaveToFile(resaved)), "a reloaded model saves");
  Require(fuzz::ReadFileBytes(resaved) == savedBytes, "saving a reloaded model repeats the bytes");
  return 0;
}
