/*
 * Tests loading a whole model file through TOGFFile::LoadFromFile. The tests cover every field of
 * a good file, the exact log of each case from ogf_cases, truncation at each offset, reloads into
 * the same object, and out-of-range child indexes. A last test checks the chunk id names used in
 * the messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "OGFFile.h"
#include "model_editor/testing/shown_messages.h"
#include "model_file_fixture.h"
#include "ogf_cases.h"
#include "platform/file_ops.h"
#include "test_support/scratch_folder.h"

namespace {

using namespace ogf_cases;

using OgfLoadTest = ModelFileTest;

TEST_F(OgfLoadTest, GoodModelFillsEveryField) {
  ModelShape m = TwoChildren();
  // Extra bytes after the second child's strings, to check they land in Texture.Extra and not in
  // Rest.
  m.children[1].textureExtra = {0xAB, 0xCD};
  TOGFFile model;
  const tavrin::Result loaded = model.LoadFromFile(Put(BuildModel(m)));
  ASSERT_EQ(ogf_testing::Shown(loaded), "");

  EXPECT_EQ(Bytes(model.Header.begin(), model.Header.end()), Filled(44, 0x01));
  EXPECT_EQ(model.GetSourceFile(), m.sourceFile);
  EXPECT_EQ(model.GetBuildName(), "builder");
  EXPECT_EQ(model.GetCreateName(), "creator");
  EXPECT_EQ(model.GetModifName(), "modifier");
  EXPECT_EQ(model.Desc.BuildValue, (std::array<std::uint8_t, 4>{0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(model.Desc.CreateValue, (std::array<std::uint8_t, 4>{0x22, 0x22, 0x22, 0x22}));
  EXPECT_EQ(model.Desc.ModifValue, (std::array<std::uint8_t, 4>{0x33, 0x33, 0x33, 0x33}));
  ASSERT_EQ(model.ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ChildShape& c = m.children[i];
    EXPECT_EQ(model.GetTexture(i), c.texture);
    EXPECT_EQ(model.GetShader(i), c.shader);
    // The builder fills child i's header with 0x80 + i, so the two children's headers differ.
    EXPECT_EQ(Bytes(model.Children[i].Header.begin(), model.Children[i].Header.end()),
              Filled(44, static_cast<std::uint8_t>(0x80 + i)));
    // Bytes of the texture chunk beyond the two strings stay the texture chunk's.
    EXPECT_EQ(model.Children[i].Texture.Extra, c.textureExtra);
    EXPECT_EQ(model.Children[i].Rest, c.rest);
  }
  EXPECT_EQ(model.Tail, m.tail);
}

// One object per case, so nothing left by an earlier case can hide a wrong log.
TEST_F(OgfLoadTest, EveryFileGivesItsExactLog) {
  for (const OgfCase& c : AllCases()) {
    SCOPED_TRACE(c.name);
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(Put(c.bytes));
    EXPECT_EQ(ogf_testing::Shown(loaded), c.log);
  }
}

TEST_F(OgfLoadTest, MissingFileGivesTheOpenMessage) {
  TOGFFile model;
  const tavrin::Result loaded = model.LoadFromFile(folder_.File("none.ogf"));
  EXPECT_EQ(ogf_testing::Shown(loaded),
            "Ошибка открытия файла:\r\n" + platform::SystemMessage(ENOENT));
}

// Every cut before the tail fails with a message; a cut inside the tail only shortens it.
TEST_F(OgfLoadTest, TruncatedFileFailsWithAMessageAtEveryOffset) {
  // Each prefix of a good file, from empty up to one byte short, is loaded on its own.
  const ModelShape m = TwoChildren();
  const Bytes full = BuildModel(m);
  const std::size_t tailAt = LayoutOf(m).tailAt;
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(Put(part));
    // Before the tail, a cut always removes a structure the loader needs. From the tail on,
    // whatever bytes remain are kept as the opaque tail, so a cut exactly at tailAt loads with an
    // empty tail.
    if (cut < tailAt) {
      EXPECT_TRUE(!loaded);
    } else {
      EXPECT_EQ(ogf_testing::Shown(loaded), "");
      EXPECT_EQ(model.Tail, Bytes(part.begin() + static_cast<std::ptrdiff_t>(tailAt), part.end()));
    }
  }
}

// A file with two children and a tail, then one with neither, loaded into the same object: the
// second load must leave no child or tail bytes from the first.
TEST_F(OgfLoadTest, LoadReplacesEverythingAnEarlierLoadLeft) {
  ModelShape none;
  none.children.clear();
  none.tail.clear();
  none.sourceFile = "other";
  TOGFFile model;
  const tavrin::Result loaded = model.LoadFromFile(Put(BuildModel(TwoChildren()), "a.ogf"));
  ASSERT_EQ(model.ChildCount(), 2);
  const tavrin::Result loaded2 = model.LoadFromFile(Put(BuildModel(none), "b.ogf"));
  EXPECT_EQ(ogf_testing::Shown(loaded2), "");
  EXPECT_EQ(model.ChildCount(), 0);
  EXPECT_TRUE(model.Children.empty());
  EXPECT_TRUE(model.Tail.empty());
  EXPECT_EQ(model.GetSourceFile(), "other");
}

// Indexes -1 and 2 lie just outside two children, and the 32-bit extremes check that nothing
// overflows. Getters give empty strings and setters change nothing, compared with a copy made
// before.
TEST_F(OgfLoadTest, IndexOutsideTheChildrenReadsEmptyAndWritesNothing) {
  TOGFFile model;
  const tavrin::Result loaded = model.LoadFromFile(Put(BuildModel(TwoChildren())));
  ASSERT_EQ(ogf_testing::Shown(loaded), "");
  const TOGFFile before = model;
  for (int index : {-1, 2, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(model.GetTexture(index), "");
    EXPECT_EQ(model.GetShader(index), "");
    model.SetTexture(index, "changed");
    model.SetShader(index, "changed");
  }
  ASSERT_EQ(model.ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(model.GetTexture(i), before.GetTexture(i));
    EXPECT_EQ(model.GetShader(i), before.GetShader(i));
    EXPECT_EQ(model.Children[i].Rest, before.Children[i].Rest);
  }
}

TEST(OgfChunkNameTest, NamesTheTableOrTheNumber) {
  const std::pair<std::int32_t, std::string> cases[] = {
      {0, "OGF_NULL"},
      {1, "OGF_HEADER"},
      {2, "OGF_TEXTURE"},
      {9, "OGF_CHILDREN"},
      {18, "OGF_S_DESC"},
      {25, "OGF_COLLISION_VERTICES"},
      {26, "OGF_COLLISION_INDICES"},
      {27, "27"},
      {-1, "-1"},
      {INT32_MIN, "-2147483648"},
  };
  // Ids 0 to 26 have names; any other id, negative ones included, is shown as its decimal number.
  for (const auto& [id, name] : cases) EXPECT_EQ(OgfChunkName(id), name) << id;
  // Every name in the table is at most 22 characters long.
  for (const char* name : OgfChunkNames) EXPECT_LE(std::string(name).size(), 22u) << name;
}

}  // namespace
