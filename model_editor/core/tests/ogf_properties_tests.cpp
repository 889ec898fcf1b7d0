// User data, motion references, LOD reference and bone names in the chunks after the meshes:
// read from the tail, each edit confined to its own chunk, malformed payloads refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OGFFile.h"
#include "OGFProperties.h"
#include "OGFTailChunks.h"
#include "model_file_fixture.h"

namespace {

using namespace ogf_testing;

// One tail chunk as it lies in the bytes, so two tails compare chunk by chunk, order included.
struct ChunkBytes {
  std::int32_t id;
  Bytes bytes;  // header and payload
  bool operator==(const ChunkBytes&) const = default;
};

// SplitTailChunks gives each chunk's payload start and size; the header's 8 bytes lie just before
// Start, so the slice runs from Start - 8 to Start + Size. A split error fails the test but still
// returns the chunks found.
std::vector<ChunkBytes> ChunksOf(const Bytes& tail) {
  std::vector<RTailChunk> chunks;
  EXPECT_EQ(ogf_testing::Shown(SplitTailChunks(tail, chunks)), "");
  std::vector<ChunkBytes> out;
  for (const RTailChunk& c : chunks) {
    out.push_back({c.Id, Bytes(tail.begin() + static_cast<std::ptrdiff_t>(c.Start - 8),
                               tail.begin() + static_cast<std::ptrdiff_t>(c.Start + c.Size))});
  }
  return out;
}

// Drops the chunks an edit may change, keeping the order of the rest for comparison.
std::vector<ChunkBytes> Without(std::vector<ChunkBytes> chunks, std::vector<std::int32_t> ids) {
  std::erase_if(chunks, [&](const ChunkBytes& c) {
    return std::find(ids.begin(), ids.end(), c.id) != ids.end();
  });
  return chunks;
}

std::vector<std::int32_t> IdsOf(const Bytes& tail) {
  std::vector<std::int32_t> ids;
  for (const ChunkBytes& c : ChunksOf(tail)) ids.push_back(c.id);
  return ids;
}

// Bone name and parent joined by '<', so a wrong parent shows in the same string as the name.
std::vector<std::string> BoneTexts(const ROgfProperties& p) {
  std::vector<std::string> out;
  for (const ROgfBone& bone : p.Bones) out.push_back(bone.Name + "<" + bone.Parent);
  return out;
}

class OgfPropertiesTest : public ModelFileTest {};

// For every tail arrangement, loading must yield the case's user data, references, LOD and bones,
// and saving without edits must give back the same file.
TEST_F(OgfPropertiesTest, EveryArrangementReadsItsValuesAndSavesUnchanged) {
  for (const TailCase& c : PropertyTailCases()) {
    SCOPED_TRACE(c.name);
    ModelShape shape;
    shape.tail = c.tail;
    const Bytes file = BuildModel(shape);
    const std::string path = Put(file);
    TOGFFile model;
    ASSERT_EQ(ogf_testing::Shown(model.LoadFromFile(path)), "");
    ROgfProperties read;
    ASSERT_EQ(ogf_testing::Shown(ReadOgfProperties(model.Tail, read)), "");
    EXPECT_EQ(read.UserData, c.userData);
    EXPECT_EQ(read.MotionRefs, c.motionRefs);
    EXPECT_EQ(read.LodReference, c.lod);
    EXPECT_EQ(BoneTexts(read), c.bones);
    ASSERT_EQ(ogf_testing::Shown(model.SaveToFile(path)), "");
    EXPECT_EQ(ReadFile(path), file);
  }
}

// One property edit, the chunk ids it may touch, and the check of the value read back afterwards.
struct Edit {
  std::string name;
  std::vector<std::int32_t> ids;  // the chunks it may change
  std::function<tavrin::Result(TData&)> apply;
  std::function<void(const ROgfProperties&)> check;
};

// Motion references may live in either form, the list chunk 19 or the counted chunk 24, so their
// edits may touch both ids. User data is 17 and the LOD reference is 23.
std::vector<Edit> Edits() {
  const auto setUserData = [](std::string text) {
    return [text](TData& tail) { return SetOgfUserData(tail, text); };
  };
  const auto setRefs = [](std::vector<std::string> names) {
    return [names](TData& tail) { return SetOgfMotionRefs(tail, names); };
  };
  const auto setLod = [](std::string ref) {
    return [ref](TData& tail) { return SetOgfLodReference(tail, ref); };
  };
  return {
      {"UserData",
       {17},
       setUserData("; new\r\nmass = 80"),
       [](const ROgfProperties& p) { EXPECT_EQ(p.UserData, "; new\r\nmass = 80"); }},
      {"UserDataEmptied",
       {17},
       setUserData(""),
       [](const ROgfProperties& p) { EXPECT_EQ(p.UserData, ""); }},
      {"MotionRefs",
       {19, 24},
       setRefs({"actors\\\xCD\xEE\xE2\xFB\xE9", "b", "c"}),
       [](const ROgfProperties& p) {
         EXPECT_EQ(p.MotionRefs,
                   (std::vector<std::string>{"actors\\\xCD\xEE\xE2\xFB\xE9", "b", "c"}));
       }},
      {"MotionRefsEmptied",
       {19, 24},
       setRefs({}),
       [](const ROgfProperties& p) { EXPECT_TRUE(p.MotionRefs.empty()); }},
      {"Lod",
       {23},
       setLod("objects\\lod_new"),
       [](const ROgfProperties& p) { EXPECT_EQ(p.LodReference, "objects\\lod_new"); }},
      {"LodEmptied",
       {23},
       setLod(""),
       [](const ROgfProperties& p) { EXPECT_EQ(p.LodReference, ""); }},
  };
}

// Every edit is applied to every arrangement. Bytes before the tail must stay identical, and once
// both tails are stripped of the edit's own ids, the remaining chunks must match whole and in
// order.
TEST_F(OgfPropertiesTest, EachEditChangesOnlyItsOwnChunkInEveryArrangement) {
  for (const TailCase& c : PropertyTailCases()) {
    for (const Edit& edit : Edits()) {
      SCOPED_TRACE(c.name + " / " + edit.name);
      ModelShape shape;
      shape.tail = c.tail;
      const Bytes file = BuildModel(shape);
      const std::string path = Put(file);
      TOGFFile model;
      ASSERT_EQ(ogf_testing::Shown(model.LoadFromFile(path)), "");
      ASSERT_EQ(ogf_testing::Shown(edit.apply(model.Tail)), "");
      ASSERT_EQ(ogf_testing::Shown(model.SaveToFile(path)), "");
      const Bytes saved = ReadFile(path);
      const std::size_t tailAt = LayoutOf(shape).tailAt;
      // Everything before the tail is as it was; in the tail every other chunk too.
      ASSERT_GE(saved.size(), tailAt);
      EXPECT_TRUE(std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(tailAt),
                             saved.begin()));
      const Bytes newTail(saved.begin() + static_cast<std::ptrdiff_t>(tailAt), saved.end());
      EXPECT_EQ(Without(ChunksOf(newTail), edit.ids), Without(ChunksOf(c.tail), edit.ids));
      ROgfProperties read;
      ASSERT_EQ(ogf_testing::Shown(ReadOgfProperties(newTail, read)), "");
      edit.check(read);
    }
  }
}

// An existing list-form chunk 19 is rewritten in place as a comma-separated list, not converted to
// the counted form.
TEST_F(OgfPropertiesTest, EditsKeepTheFormAndPlaceTheModelUses) {
  const Bytes refs19 = MotionRefsChunk("a,b");
  Bytes tail = Concat({Chunk(13, Bytes{0, 0, 0, 0}), refs19});
  ASSERT_TRUE(SetOgfMotionRefs(tail, {"x", "y"}));
  EXPECT_EQ(tail, Concat({Chunk(13, Bytes{0, 0, 0, 0}), MotionRefsChunk("x,y")}));

  // A model without references gets the counted form, after everything it precedes.
  tail = Concat({Chunk(16, Filled(4, 1)), Chunk(14, Filled(4, 2))});
  ASSERT_TRUE(SetOgfMotionRefs(tail, {"x"}));
  EXPECT_EQ(tail,
            Concat({Chunk(16, Filled(4, 1)), Chunk(14, Filled(4, 2)), MotionRefs2Chunk({"x"})}));

  // Added chunks go where models have them: user data before the motions, LOD before the
  // references; unknown chunks are stepped over.
  tail = Concat({Chunk(13, Bytes{0, 0, 0, 0}), Chunk(16, Filled(4, 1)), Chunk(77, Filled(4, 7)),
                 Chunk(14, Filled(4, 2)), MotionRefs2Chunk({"m"})});
  // Expected order: 17 goes in before 14 and 23 before 24. The unknown chunk 77 between 16 and 14
  // is left where it is.
  ASSERT_TRUE(SetOgfUserData(tail, "k = 1"));
  ASSERT_TRUE(SetOgfLodReference(tail, "objects\\lod"));
  EXPECT_EQ(IdsOf(tail), (std::vector<std::int32_t>{13, 16, 77, 17, 14, 23, 24}));
  ROgfProperties read;
  ASSERT_TRUE(ReadOgfProperties(tail, read));
  EXPECT_EQ(read.LodReference, "objects\\lod");

  // Emptying removes the chunk; an empty model tail stays empty.
  ASSERT_TRUE(SetOgfUserData(tail, ""));
  ASSERT_TRUE(SetOgfLodReference(tail, ""));
  ASSERT_TRUE(SetOgfMotionRefs(tail, {}));
  EXPECT_EQ(IdsOf(tail), (std::vector<std::int32_t>{13, 16, 77, 14}));
  TData none;
  ASSERT_TRUE(SetOgfUserData(none, ""));
  EXPECT_TRUE(none.empty());
}

// A new LOD value takes the old one's ending, whether CRLF, a zero, nothing, or CRLF then zero.
TEST_F(OgfPropertiesTest, LodKeepsTheEndingItsFileHas) {
  const std::string zero(1, '\0');
  const struct {
    std::string before, after;
  } cases[] = {{"old\r\n", "new_lod\r\n"},
               {"old" + zero, "new_lod" + zero},
               {"old", "new_lod"},
               {"old\r\n" + zero, "new_lod\r\n" + zero}};
  for (const auto& c : cases) {
    TData tail = LodChunk(c.before);
    ASSERT_TRUE(SetOgfLodReference(tail, "new_lod"));
    EXPECT_EQ(tail, LodChunk(c.after));
  }
  TData added;
  ASSERT_TRUE(SetOgfLodReference(added, "objects\\lod"));
  EXPECT_EQ(added, LodChunk("objects\\lod\r\n"));  // as the game's models store it
}

// User data that a model stores without a final zero (the game reads the chunk's bytes as
// the text) stays without one when edited; a zero-ended one keeps its zero, and an added
// chunk has one, as most models do.
TEST_F(OgfPropertiesTest, UserDataKeepsTheFormItsFileHas) {
  // The fourth case has bytes after the zero; a changed value drops them and writes a plain
  // zero-ended chunk. An absent chunk is added zero-ended.
  const std::string zero(1, '\0');
  const struct {
    TData before, after;
  } cases[] = {
      {UserDataChunk("k = 1"), UserDataChunk("; new\r\nmass = 80")},
      {UserDataChunkWithoutZero("k = 1"), UserDataChunkWithoutZero("; new\r\nmass = 80")},
      {UserDataChunkWithoutZero(""), UserDataChunkWithoutZero("; new\r\nmass = 80")},
      {Chunk(17, Payload("k = 1" + zero + "\x09\x09")), UserDataChunk("; new\r\nmass = 80")},
      {{}, UserDataChunk("; new\r\nmass = 80")},
  };
  for (const auto& c : cases) {
    TData tail = c.before;
    ASSERT_EQ(ogf_testing::Shown(SetOgfUserData(tail, "; new\r\nmass = 80")), "");
    EXPECT_EQ(tail, c.after);
  }
}

// Each setter leaves the chunk alone when its value is unchanged; empty references and LOD on a
// tail without those chunks add nothing.
TEST_F(OgfPropertiesTest, SettingTheSameValueLeavesTheChunkAsItIs) {
  // Bytes after the string's zero stay while the value is not changed.
  const TData withExtra = Chunk(17, Concat({Payload(std::string("k = 1") + '\0'), Bytes{9, 9}}));
  TData tail = withExtra;
  ASSERT_TRUE(SetOgfUserData(tail, "k = 1"));
  ASSERT_TRUE(SetOgfMotionRefs(tail, {}));
  ASSERT_TRUE(SetOgfLodReference(tail, ""));
  EXPECT_EQ(tail, withExtra);
}

// For every malformed tail, the read refusal names the case's chunk. Each of the three setters
// must also refuse and leave the tail byte-identical.
TEST_F(OgfPropertiesTest, MalformedTailsAreRefusedNamingTheChunkAndNothingChanges) {
  for (const MalformedTailCase& c : MalformedTailCases()) {
    SCOPED_TRACE(c.name);
    ROgfProperties read;
    const std::string refusal = ogf_testing::Shown(ReadOgfProperties(c.tail, read));
    EXPECT_NE(refusal.find(c.chunk), std::string::npos) << refusal;
    const std::function<tavrin::Result(TData&)> edits[] = {
        [](TData& t) { return SetOgfUserData(t, "x"); },
        [](TData& t) { return SetOgfMotionRefs(t, {"x"}); },
        [](TData& t) { return SetOgfLodReference(t, "x"); }};
    for (const auto& edit : edits) {
      TData tail = c.tail;
      EXPECT_NE(ogf_testing::Shown(edit(tail)), "");
      EXPECT_EQ(tail, c.tail);
    }
  }
}

TEST_F(OgfPropertiesTest, MalformedMessagesSayWhatIsWrongAndWhere) {
  // Count 5 followed by "one" and its zero makes an 8-byte payload (4 + 4) with room for only one
  // name.
  Bytes countPast;
  PutU32(countPast, 5);
  PutString(countPast, "one");
  ROgfProperties read;
  EXPECT_EQ(ogf_testing::Shown(ReadOgfProperties(Chunk(24, countPast), read)),
            "Неверное содержимое сегмента данных OGF_S_MOTION_REFS2!\r\nКоличество 5 не "
            "помещается в сегмент из 8 байт.");
  // User data needs no zero (the game reads the chunk's bytes); the list form of the motion
  // references does.
  EXPECT_EQ(ogf_testing::Shown(ReadOgfProperties(
                Concat({Chunk(16, Filled(4, 1)), Chunk(19, Payload("k"))}), read)),
            "Неверное содержимое сегмента данных OGF_S_MOTION_REFS!\r\nСтрока без завершающего "
            "нуля, смещение в сегменте 0.");
  // The declared size is 9 but only 1 byte follows the header. Position 12 is counted from the
  // tail start: the chunk with id 16 before it takes 8 + 4 bytes.
  EXPECT_EQ(ogf_testing::Shown(ReadOgfProperties(
                Concat({Chunk(16, Filled(4, 1)), Chunk(17, Payload("k"), 9)}), read)),
            "Неверный размер сегмента данных OGF_S_USERDATA!\r\nРазмер 9, осталось 1 байт.\r\n"
            "Позиция после OGF_CHILDREN 12.");
}

// A comma would split a list-form name, an empty name is refused, CRLF inside a LOD value is
// refused, and a zero inside user data is refused. Each refusal leaves the tail as it was.
TEST_F(OgfPropertiesTest, ValuesThatCannotBeStoredAreRefused) {
  const TData original = FullTail();
  const std::function<tavrin::Result(TData&)> edits[] = {
      [](TData& t) { return SetOgfMotionRefs(t, {"a,b"}); },
      [](TData& t) {
        return SetOgfMotionRefs(t, {"a", ""});
      },
      [](TData& t) { return SetOgfLodReference(t, "a\r\nb"); },
      [](TData& t) { return SetOgfUserData(t, std::string("a\0b", 3)); }};
  for (const auto& edit : edits) {
    TData tail = original;
    EXPECT_NE(ogf_testing::Shown(edit(tail)), "");
    EXPECT_EQ(tail, original);
  }
  // MotionRefProblem returns nothing for a storable name, and the problem to render for one with a
  // comma.
  EXPECT_FALSE(MotionRefProblem("actors\\stalker").has_value());
  ASSERT_TRUE(MotionRefProblem("a,b").has_value());
  EXPECT_EQ(messages::Render(*MotionRefProblem("a,b"), messages::Language::kRussian),
            "Имя \"a,b\" содержит запятую.");
}

}  // namespace
