#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>

#include "OGFFile.h"
#include "byte_utils/little_endian.h"
#include "model_editor/testing/chunk_tiling.h"
#include "model_editor/testing/shown_messages.h"
#include "model_file_fixture.h"
#include "ogf_cases.h"
#include "platform/file_ops.h"
#ifndef _WIN32
#include "test_support/child_process.h"
#endif
#include "test_support/scratch_folder.h"

namespace {

using namespace ogf_cases;

std::int32_t Int32At(const Bytes& b, std::size_t at) { return byte_utils::ReadI32LE(&b[at]); }

void AddToInt32At(Bytes& b, std::size_t at, std::int32_t delta) {
  byte_utils::WriteU32LE(&b[at], static_cast<std::uint32_t>(Int32At(b, at) + delta));
}

class OgfSaveTest : public ModelFileTest {
 protected:
  // Loads `bytes`, lets `edit` change the model, saves it over the file and returns the file.
  Bytes LoadEditSave(const Bytes& bytes, const std::function<void(TOGFFile&)>& edit = {}) {
    const std::string path = Put(bytes);
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(path);
    EXPECT_EQ(ogf_testing::Shown(loaded), "");
    if (edit) edit(model);
    const tavrin::Result saved = model.SaveToFile(path);
    EXPECT_EQ(ogf_testing::Shown(saved), "");
    return ReadFile(path);
  }
};

TEST_F(OgfSaveTest, UneditedModelIsWrittenBackByteForByte) {
  for (const OgfCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadEditSave(c.bytes), c.bytes);
  }
}

TEST_F(OgfSaveTest, LongerTextureNameRaisesExactlyTheThreeEnclosingSizes) {
  const ModelShape m = TwoChildren();
  const ModelLayout at = LayoutOf(m);
  const Bytes original = BuildModel(m);
  for (std::int32_t k : {1, 7, 300}) {
    SCOPED_TRACE(k);
    const std::string added(static_cast<std::size_t>(k), 'Q');
    Bytes expected = original;
    AddToInt32At(expected, at.childrenAt + 4, k);
    AddToInt32At(expected, at.childAt[1] + 4, k);
    AddToInt32At(expected, at.textureAt[1] + 4, k);
    const std::size_t nameEnd = at.textureAt[1] + 8 + m.children[1].texture.size();
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(nameEnd), added.begin(),
                    added.end());

    const Bytes saved = LoadEditSave(
        original, [&](TOGFFile& model) { model.SetTexture(1, model.GetTexture(1) + added); });
    EXPECT_EQ(saved, expected);
  }
}

// Some real models end a texture chunk with a few zero bytes after the shader name. They
// belong to that chunk: moved behind it, the child's chunks would no longer tile, and a reader
// walking them by id and size would take them for a chunk header.
TEST_F(OgfSaveTest, BytesBeyondTheTextureStringsStayInsideTheTextureChunk) {
  const struct {
    const char* name;
    Bytes extra;
  } cases[] = {
      {"None", {}},
      {"OneByte", {0x7F}},
      {"FiveZeros", Bytes(5, 0)},
  };
  for (const auto& c : cases) {
    for (const bool edited : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (edited ? " edited" : " unchanged"));
      ModelShape m = TwoChildren();
      m.children[0].textureExtra = c.extra;
      m.children[1].textureExtra = c.extra;
      const Bytes original = BuildModel(m);
      ModelShape expected = m;
      if (edited) {
        expected.children[0].texture = "wpn\\wpn_f_1";
        expected.children[1].shader = "models\\weapons_longer_shader";
        expected.modifName = "me";
      }

      const Bytes saved = LoadEditSave(original, [&](TOGFFile& model) {
        EXPECT_EQ(model.Children[0].Texture.Extra, c.extra);
        EXPECT_EQ(model.Children[0].Rest, m.children[0].rest);
        if (!edited) return;
        model.SetTexture(0, expected.children[0].texture);
        model.SetShader(1, expected.children[1].shader);
        model.SetModifName(expected.modifName);
      });

      EXPECT_EQ(saved, BuildModel(expected));
      EXPECT_EQ(TilingFaults(saved), std::vector<std::string>{});
      if (!edited) {
        EXPECT_EQ(saved, original);
      }
    }
  }
}

// Every chunk of a saved model tiles its parent exactly, edited or not: the walk reads the
// saved bytes by id and size alone, as the game does.
TEST_F(OgfSaveTest, EverySavedChunkTilesItsParent) {
  const std::function<void(TOGFFile&)> edits = [](TOGFFile& model) {
    model.SetSourceFile(model.GetSourceFile() + "\\longer");
    model.SetBuildName("");
    for (int i = 0; i < model.ChildCount(); ++i) {
      model.SetTexture(i, model.GetTexture(i) + "_edited_" + std::to_string(i));
      model.SetShader(i, i % 2 == 0 ? std::string() : "s");
    }
  };
  for (const OgfCase& c : GoodCases()) {
    // A tail that is not made of chunks is carried as it is; only what comes before it tiles.
    const std::size_t opaqueTail = c.name == "TailNotAChunk" ? 3 : 0;
    ASSERT_EQ(TilingFaults(c.bytes, c.bytes.size() - opaqueTail), std::vector<std::string>{})
        << c.name << ": the fixture itself";
    for (const bool edited : {false, true}) {
      SCOPED_TRACE(c.name + (edited ? " edited" : " unchanged"));
      const Bytes saved = LoadEditSave(c.bytes, edited ? edits : std::function<void(TOGFFile&)>());
      EXPECT_EQ(TilingFaults(saved, saved.size() - opaqueTail), std::vector<std::string>{});
    }
  }
}

// The walk above does see the corruption that moving the texture chunk's extra bytes made.
TEST(ChunkTilingTest, BytesMovedBehindTheTextureChunkAreFound) {
  ModelShape moved = TwoChildren();
  moved.children[0].rest = Concat({Bytes(5, 0), moved.children[0].rest});
  const std::vector<std::string> faults = TilingFaults(BuildModel(moved));
  // Behind the shader name the walk reads the zeros and the next chunk's id as a header.
  const ChildShape& child = moved.children[0];
  const std::size_t textureEnd =
      LayoutOf(moved).textureAt[0] + 8 + child.texture.size() + 1 + child.shader.size() + 1;
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_EQ(faults[0].rfind("at " + std::to_string(textureEnd) + ": chunk id 0 of size 768 ", 0),
            0U)
      << faults[0];
}

// A model whose file would outgrow the chunk sizes is refused, the file left as it was. The
// limit is lowered to the model's own size instead of building gigabytes.
TEST_F(OgfSaveTest, ModelLongerThanTheSizeLimitIsRefusedAndNothingWritten) {
  const Bytes original = BuildModel(TwoChildren());
  const auto limit = static_cast<std::int64_t>(original.size()) + 3;
  // The first child's texture is "act\\act_face": up to three characters more fit.
  const std::string textures[] = {"act\\act_fac",     "act\\act_face",      "act\\act_face_x",
                                 "act\\act_face_xx", "act\\act_face_xxx", std::string(500, 'a')};
  for (const std::string& texture : textures) {
    SCOPED_TRACE(texture);
    const std::string path = Put(original);
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(path);
    ASSERT_EQ(ogf_testing::Shown(loaded), "");
    model.SetTexture(0, texture);
    const tavrin::Result saved = model.SaveToFile(path, limit);
    const bool fits = texture.size() <= std::string("act\\act_face").size() + 3;
    if (fits) {
      EXPECT_EQ(ogf_testing::Shown(saved), "");
      TOGFFile reread;
      ASSERT_EQ(ogf_testing::Shown(reread.LoadFromFile(path)), "");
      EXPECT_EQ(reread.GetTexture(0), texture);
    } else {
      EXPECT_EQ(ogf_testing::Shown(saved),
                "Ошибка сохранения файла:\r\nфайл стал бы длиннее " + std::to_string(limit) +
                    " байт, а размеры сегментов данных больше не вмещают. Файл не "
                    "изменён.");
      EXPECT_EQ(ReadFile(path), original);
    }
  }
}

TEST_F(OgfSaveTest, EmptyStringsAreWrittenAsOneZeroByte) {
  ModelShape blank = TwoChildren();
  blank.sourceFile = blank.buildName = blank.createName = blank.modifName = "";
  blank.children[0].texture = blank.children[0].shader = "";

  const Bytes saved = LoadEditSave(BuildModel(TwoChildren()), [](TOGFFile& model) {
    model.SetSourceFile("");
    model.SetBuildName("");
    model.SetCreateName("");
    model.SetModifName("");
    model.SetTexture(0, "");
    model.SetShader(0, "");
  });
  EXPECT_EQ(saved, BuildModel(blank));
  EXPECT_EQ(Int32At(saved, 52 + 4), 4 + 3 * 4);
  EXPECT_EQ(Int32At(saved, LayoutOf(blank).textureAt[0] + 4), 2);
}

TEST_F(OgfSaveTest, EmptyChildrenChunkAfterAModelWithChildren) {
  ModelShape none = TwoChildren();
  none.children.clear();
  const std::string path = Put(BuildModel(TwoChildren()));
  TOGFFile model;
  const tavrin::Result loaded = model.LoadFromFile(path);
  Put(BuildModel(none));
  const tavrin::Result loaded2 = model.LoadFromFile(path);
  ASSERT_EQ(ogf_testing::Shown(loaded2), "");
  EXPECT_EQ(model.ChildCount(), 0);
  ASSERT_EQ(ogf_testing::Shown(model.SaveToFile(path)), "");
  const Bytes saved = ReadFile(path);
  EXPECT_EQ(saved, BuildModel(none));
  const std::size_t childrenAt = LayoutOf(none).childrenAt;
  EXPECT_EQ(Int32At(saved, childrenAt), 9);
  EXPECT_EQ(Int32At(saved, childrenAt + 4), 0);
}

enum class RunAs { kNobody, kSmallFileLimit };

struct FailingSaveCase {
  const char* name;
  unsigned fileMode;
  bool folderWritable;
  RunAs runAs;
  int error;  // 0: the save goes through
};

#ifndef _WIN32
// POSIX only: permission bits, another account and a file-size limit, in a forked child.
// The save runs in a forked child (tests run as root); the file must come out whole either way.
TEST_F(OgfSaveTest, FailedSaveKeepsTheOldFileAndReportsTheSaveMessage) {
  const FailingSaveCase cases[] = {
      {"WritableAsNobody", 0644, true, RunAs::kNobody, 0},
      {"ReadOnlyAsNobody", 0444, true, RunAs::kNobody, EACCES},
      // A read-only deployed folder: the model is written in place, its old bytes kept in the
      // temporary folder meanwhile (chunked_file_disk_tests: where that cannot be either).
      {"UnwritableFolderAsNobody", 0666, false, RunAs::kNobody, 0},
      {"DiskFull", 0640, true, RunAs::kSmallFileLimit, EFBIG},
  };
  const Bytes original = BuildModel(TwoChildren());
  for (const FailingSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ScratchFolder folder;
    const std::string path = folder.File("model.ogf");
    WriteFile(path, original);
    TOGFFile model;
    const tavrin::Result loaded = model.LoadFromFile(path);
    ASSERT_EQ(ogf_testing::Shown(loaded), "");
    model.SetTexture(0, "edited\\texture");
    ::chmod(path.c_str(), c.fileMode);
    test_support::GiveToUnprivilegedUser(path);
    folder.SetMode(c.folderWritable ? 0777 : 0555);
    const auto entriesBefore = folder.Entries();

    test_support::ChildOptions child;
    child.asUnprivileged = c.runAs == RunAs::kNobody;
    if (c.runAs == RunAs::kSmallFileLimit) child.fileSizeLimit = 64;
    const test_support::ChildOutcome outcome = test_support::RunInChild(child, [&] {
      const tavrin::Result saved = model.SaveToFile(path);
      return ogf_testing::Shown(saved);
    });
    ASSERT_EQ(outcome.exitCode, 0) << "the child could not be set up";
    const std::string& log = outcome.report;

    EXPECT_EQ(test_support::ModeOf(path), c.fileMode);
    EXPECT_EQ(folder.Entries(), entriesBefore) << "a temporary file was left behind";
    if (c.error == 0) {
      EXPECT_EQ(log, "");
      TOGFFile reread;
      const tavrin::Result loaded2 = reread.LoadFromFile(path);
      EXPECT_EQ(reread.GetTexture(0), "edited\\texture");
    } else {
      // A read-only model is named as the cause.
      const std::string reason = platform::SystemMessage(c.error);
      const std::string cause =
          (c.fileMode & 0222) == 0 ? "файл доступен только для чтения (" + reason + ")." : reason;
      EXPECT_EQ(log, "Ошибка сохранения файла:\r\n" + cause);
      EXPECT_EQ(ReadFile(path), original);
    }
  }
}
#endif  // _WIN32

}  // namespace
