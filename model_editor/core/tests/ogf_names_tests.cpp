#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "OGFFile.h"
#include "model_editor/testing/shown_messages.h"
#include "model_file_fixture.h"
#include "ogf_cases.h"
#include "platform/file_ops.h"
#include "test_support/scratch_folder.h"

namespace {

using namespace ogf_cases;

struct Outcome {
  std::string log;
  std::vector<std::string> names;  // the four description strings, then texture and shader pairs
};

Outcome Collect(const tavrin::Result& loaded, const TOGFFile& model) {
  Outcome out;
  out.log = ogf_testing::Shown(loaded);
  out.names = {model.GetSourceFile(), model.GetBuildName(), model.GetCreateName(),
               model.GetModifName()};
  for (int i = 0; i < model.ChildCount(); ++i) {
    out.names.push_back(model.GetTexture(i));
    out.names.push_back(model.GetShader(i));
  }
  return out;
}

class OgfNamesTest : public ModelFileTest {
 protected:
  // Loads the same file both ways; the names-only load reuses one object and one buffer
  // for every file, as the dump does.
  void ExpectSameOutcome(const std::string& path) {
    TOGFFile full;
    const tavrin::Result loaded = full.LoadFromFile(path);
    const Outcome expected = Collect(loaded, full);

    const tavrin::Result loaded2 = reused_.LoadNamesFromFile(path, buffer_);
    const Outcome got = Collect(loaded2, reused_);
    EXPECT_EQ(got.log, expected.log);
    if (expected.log.empty()) {
      EXPECT_EQ(got.names, expected.names);
      EXPECT_EQ(reused_.ChildCount(), full.ChildCount());
      // Opaque bytes are skipped, never left over from an earlier file.
      EXPECT_TRUE(reused_.Tail.empty());
      for (const ROgfChild& child : reused_.Children) EXPECT_TRUE(child.Rest.empty());
    }
  }

  TOGFFile reused_;
  TChunkedFile buffer_;
};

TEST_F(OgfNamesTest, SameNamesAndLogAsTheFullLoad) {
  const std::vector<OgfCase> cases = AllCases();
  // Forwards and backwards, so each file follows both larger and smaller ones in the buffer.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t n = 0; n < cases.size(); ++n) {
      const OgfCase& c = cases[pass == 0 ? n : cases.size() - 1 - n];
      SCOPED_TRACE(c.name);
      const std::string path = folder_.File("model.ogf");
      WriteFile(path, c.bytes);
      ExpectSameOutcome(path);
    }
  }
  const tavrin::Result loaded = reused_.LoadNamesFromFile(folder_.File("missing.ogf"), buffer_);
  EXPECT_EQ(ogf_testing::Shown(loaded),
            "Ошибка открытия файла:\r\n" + platform::SystemMessage(ENOENT));
}

TEST_F(OgfNamesTest, SameLogForEveryTruncationOfAModel) {
  const Bytes full = BuildModel(TwoChildren());
  const std::string whole = folder_.File("whole.ogf");
  WriteFile(whole, full);
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    SCOPED_TRACE(cut);
    // The whole file first, so stale bytes in the buffer would let a cut file pass.
    ASSERT_EQ(ogf_testing::Shown(reused_.LoadNamesFromFile(whole, buffer_)), "");
    const std::string path = folder_.File("cut.ogf");
    WriteFile(path, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    ExpectSameOutcome(path);
  }
}

// Models whose chunk headers, header blocks and names fall at many offsets against the ends
// of the parts the names-only load fetches at a time, or are longer than several such parts.
// A long tail keeps each of them longer than a file that is fetched whole.
std::vector<std::pair<std::string, Bytes>> WideModels() {
  const Bytes longTail = Chunk(13, Filled(40000, 0x50));
  ModelShape longDesc;
  longDesc.sourceFile = std::string(5000, 's');
  longDesc.buildName = std::string(4090, 'b');
  longDesc.createName = std::string(9000, 'c');
  longDesc.tail = longTail;
  ModelShape longNames;
  longNames.children[0].texture = std::string(10000, 't');
  longNames.children[0].shader = std::string(20000, 'h');
  longNames.tail = longTail;
  ModelShape manyChildren;
  manyChildren.children.clear();
  for (std::size_t i = 0; i < 300; ++i) {
    ChildShape child;
    child.texture = "tex\\t" + std::to_string(i);
    child.shader = std::string(i % 40, 'h');
    child.rest = Chunk(3, Filled((i * 37) % 1200, 0x30));
    manyChildren.children.push_back(child);
  }
  manyChildren.tail = longTail;
  ModelShape fewChildren = manyChildren;
  fewChildren.children.resize(30);
  fewChildren.tail = Chunk(13, Filled(20000, 0x50));
  return {{"LongDescription", BuildModel(longDesc)},
          {"LongNames", BuildModel(longNames)},
          {"ManyChildren", BuildModel(manyChildren)},
          {"FewChildrenCutEverywhere", BuildModel(fewChildren)}};
}

TEST_F(OgfNamesTest, SameOutcomeWhereverTheNamesLieInTheFile) {
  const std::string path = folder_.File("wide.ogf");
  for (const auto& [name, bytes] : WideModels()) {
    SCOPED_TRACE(name);
    WriteFile(path, bytes);
    ExpectSameOutcome(path);
    if (name != "FewChildrenCutEverywhere") continue;
    // Cut files both longer and shorter than one fetched whole.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 29) {
      SCOPED_TRACE(cut);
      WriteFile(path, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
      ExpectSameOutcome(path);
    }
  }
}

// Paths that hold no model file: both loads give the same open message, the view among
// them never waiting on a pipe.
TEST_F(OgfNamesTest, PathsWithoutAModelFileGiveTheOpenMessage) {
  const struct {
    const char* name;
    std::function<std::string(const test_support::ScratchFolder&)> make;
    int error;
  } cases[] = {
      {"Missing", [](const test_support::ScratchFolder& f) { return f.File("missing.ogf"); },
       ENOENT},
      {"Folder",
       [](const test_support::ScratchFolder& f) {
         std::filesystem::create_directory(f.File("x.ogf"));
         return f.File("x.ogf");
       },
       EISDIR},
#ifndef _WIN32  // symbolic links and named pipes in the file system are POSIX things
      {"DanglingLink",
       [](const test_support::ScratchFolder& f) {
         std::filesystem::create_symlink(f.File("gone.ogf"), f.File("link.ogf"));
         return f.File("link.ogf");
       },
       ENOENT},
      {"Pipe",
       [](const test_support::ScratchFolder& f) {
         ::mkfifo(f.File("pipe.ogf").c_str(), 0600);
         return f.File("pipe.ogf");
       },
       ENOTSUP},
#endif
  };
  const std::string good = folder_.File("good.ogf");
  WriteFile(good, BuildModel(TwoChildren()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make(folder_);
    const std::string expected = "Ошибка открытия файла:\r\n" + platform::SystemMessage(c.error);
    TOGFFile full;
    const tavrin::Result loaded = full.LoadFromFile(path);
    EXPECT_EQ(ogf_testing::Shown(loaded), expected);
    // After a good model, so a load that kept the old view or names would show it.
    const tavrin::Result loaded2 = reused_.LoadNamesFromFile(good, buffer_);
    ASSERT_EQ(ogf_testing::Shown(loaded2), "");
    const tavrin::Result loaded3 = reused_.LoadNamesFromFile(path, buffer_);
    EXPECT_EQ(ogf_testing::Shown(loaded3), expected);
    EXPECT_EQ(reused_.ChildCount(), 0);
    EXPECT_EQ(buffer_.Size, 0);
  }
}

}  // namespace
