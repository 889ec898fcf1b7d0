// "Перезаписать" over another program's change: the user's edits go onto the model as the file
// holds it now, and everything else stays as the other program left it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "OGFEditCarry.h"
#include "OGFFile.h"
#include "OGFProperties.h"
#include "model_editor/testing/shown_messages.h"
#include "model_file_fixture.h"

namespace {

using namespace ogf_testing;

// A tail as FullTail, with the user data and LOD reference given.
Bytes TailWith(const std::string& userData, const std::string& lod) {
  // Chunk order follows the model tails the property tests use: bone names (13), 16, user data
  // (17), 14, LOD (23), then the counted motion references (24). The LOD text gets the CRLF ending
  // that added LOD chunks use.
  return Concat({BoneNamesChunk({{"root", ""}}), Chunk(16, Filled(40, 0x16)),
                 UserDataChunk(userData), Chunk(14, Filled(64, 0x14)), LodChunk(lod + "\r\n"),
                 MotionRefs2Chunk({"actors\\stalker_animation"})});
}

// A default-named model with the given number of builder-default children and the given tail.
ModelShape Shape(int children, const Bytes& tail) {
  ModelShape shape;
  shape.children.resize(static_cast<std::size_t>(children));
  shape.tail = tail;
  return shape;
}

// Each case is one user edit, made on the model as first read, and the file as another program has
// since rewritten it.
struct CarryCase {
  std::string name;
  std::function<void(TOGFFile&)> edit;   // what the user did to the model read
  ModelShape theirs;                     // the file as another program left it
  std::optional<ModelShape> expected;    // none: refused, the file's model unchanged
  std::string refusal;                   // a part of the message then
};

// All cases start from read: two children, user data "k = 1", LOD "lod\\read". The other program's
// change is child 0's texture and the LOD reference, so the expected files show the user's edits
// beside that change.
std::vector<CarryCase> CarryCases() {
  const ModelShape read = Shape(2, TailWith("k = 1", "lod\\read"));
  ModelShape theirTexture = read;
  theirTexture.children[0].texture = "theirs\\texture";
  theirTexture.tail = TailWith("k = 1", "lod\\theirs");
  ModelShape stringsCarried = theirTexture;
  stringsCarried.modifName = "mine";
  stringsCarried.children[1].shader = "mine\\shader";
  ModelShape userDataCarried = theirTexture;
  userDataCarried.tail = TailWith("mine = 2", "lod\\theirs");
  // Only one child remains, so an edit to child 1 has nowhere to go.
  const ModelShape oneChild = Shape(1, TailWith("k = 1", "lod\\theirs"));
  ModelShape unreadableTail = read;
  // The first malformed tail case; in the refusal case below, the message must name
  // OGF_S_MOTION_REFS2.
  unreadableTail.tail = MalformedTailCases().front().tail;
  ModelShape stringsOnUnreadableTail = unreadableTail;
  stringsOnUnreadableTail.modifName = "mine";
  stringsOnUnreadableTail.children[1].shader = "mine\\shader";

  // Edits that touch only the description and child strings, not the tail.
  const auto strings = [](TOGFFile& m) {
    m.SetModifName("mine");
    m.SetShader(1, "mine\\shader");
  };
  // Goes through the tail property setter, so carrying it has to touch the other program's tail.
  const auto userData = [](TOGFFile& m) { ASSERT_TRUE(SetOgfUserData(m.Tail, "mine = 2")); };
  return {
      {"NoEditKeepsTheirChange", [](TOGFFile&) {}, theirTexture, theirTexture, ""},
      {"StringsOverTheirTextureAndLod", strings, theirTexture, stringsCarried, ""},
      {"UserDataOverTheirTextureAndLod", userData, theirTexture, userDataCarried, ""},
      {"ChildNoLongerThere", [](TOGFFile& m) { m.SetTexture(1, "mine"); }, oneChild,
       std::nullopt, "Элемент № 1, изменённый вами, больше не существует в файле (элементов "
                     "теперь: 1)."},
      {"PropertiesOntoAnUnreadableTail", userData, unreadableTail, std::nullopt,
       "OGF_S_MOTION_REFS2"},
      {"StringsOntoAnUnreadableTail", strings, unreadableTail, stringsOnUnreadableTail, ""},
  };
}

class OgfEditCarryTest : public ModelFileTest {
 protected:
  // Loads a built file under its own name and records any load message as a failure without
  // stopping the test.
  TOGFFile Load(const Bytes& bytes, const std::string& name) {
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(Put(bytes, name));
    EXPECT_EQ(ogf_testing::Shown(loaded), "");
    return model;
  }
};

// For each case, the user's model is reloaded from the same read file, so the edit is the only
// difference between read and edited. CarryModelEdits must succeed exactly when an expected shape
// is given. In every case, current is then saved: on success it must match the expected model byte
// for byte, and on refusal it must match the other program's file unchanged.
TEST_F(OgfEditCarryTest, EditsGoOntoTheFileAsItIsNow) {
  const ModelShape readShape = Shape(2, TailWith("k = 1", "lod\\read"));
  for (const CarryCase& c : CarryCases()) {
    SCOPED_TRACE(c.name);
    const TOGFFile read = Load(BuildModel(readShape), "read.ogf");
    TOGFFile edited = read;
    c.edit(edited);
    const Bytes theirs = BuildModel(c.theirs);
    TOGFFile current = Load(theirs, "current.ogf");
    const tavrin::Result carried = CarryModelEdits(read, edited, current);
    EXPECT_EQ(static_cast<bool>(carried), c.expected.has_value());
    if (!carried) {
      const std::string shown = ogf_testing::Shown(carried);
      EXPECT_NE(shown.find(c.refusal), std::string::npos) << shown;
    }
    const std::string saved = folder_.File("saved.ogf");
    ASSERT_EQ(ogf_testing::Shown(current.SaveToFile(saved)), "");
    // A refused carry must leave current exactly as loaded, so saving reproduces their bytes.
    EXPECT_EQ(ReadFile(saved), c.expected ? BuildModel(*c.expected) : theirs);
  }
}

}  // namespace
