// The texture list dump: the walk, the events, the list and the list file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "OGFFile.h"
#include "OGFFolderWalk.h"
#include "TextureDump.h"
#include "model_editor/testing/ogf_builder.h"
#include "model_editor/testing/shown_messages.h"
#include "platform/file_ops.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using ogf_testing::BuildModel;
using ogf_testing::Bytes;
using ogf_testing::ChildShape;
using ogf_testing::Chunk;
using ogf_testing::Concat;
using ogf_testing::ModelShape;

using ogf_testing::ModelWithTextures;

// Copies the file's bytes into a string with no text conversion, so names with high bytes compare
// exactly as the dump wrote them.
std::string ReadText(const std::string& path) {
  Bytes bytes = ogf_testing::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Ends every line with "\r\n", the last one included, which is the form the list file is expected
// to have. For example, {"a.dds"} gives "a.dds\r\n", and an empty list gives "", which is what an
// empty list file reads as.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Every event of a run as one line of text, in the order the events came.
struct RecordedRun {
  // What RunTextureDump returned for the run.
  DumpResult result;
  // Each entry is one callback, such as "found 2 a.ogf" or "read 1", with its path already made
  // relative by Run.
  std::vector<std::string> events;
};

// Gives each test its own scratch folder as the dump folder. The helpers write models into it, and
// Run records what the dump reports.
class TextureDumpTest : public ::testing::Test {
 protected:
  // Must stay declared before root_, because members are initialised in declaration order and
  // root_'s initialiser reads scratch_.Path().
  test_support::ScratchFolder scratch_;

  // Joins with '/' on every platform. The relative path may name subfolders, for example
  // "sub/b.ogf".
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // Creates the parent folders first, so a model can be written straight to "a/deep/z.ogf" without
  // setting up its folders.
  void WriteBytes(const std::string& relative, const Bytes& bytes) const {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    ogf_testing::WriteFile(Path(relative), bytes);
  }
  // Builds a model whose children carry the given texture names, one name per child, and writes
  // it.
  void WriteModel(const std::string& relative, const std::vector<std::string>& textures) const {
    WriteBytes(relative, BuildModel(ModelWithTextures(textures)));
  }

  // Sets only the dump folder, prefix and extras; separator, readAhead and outputPath keep
  // DumpOptions' defaults.
  DumpOptions Options(const std::string& prefix = "", bool extras = false) const {
    DumpOptions options;
    options.dumpDir = root_;
    options.prefix = prefix;
    options.extras = extras;
    return options;
  }

  // The list the dump writes into its folder when no outputPath is given, as the tests below
  // expect.
  std::string ListPath() const { return Path("TexturesDump.txt"); }

  // Paths in the recorded events are relative to the temporary folder.
  RecordedRun Run(const DumpOptions& options, const NameCompare& compare = CompareNamesIgnoringCase,
                  const std::string& stopAfter = "") const {
    RecordedRun run;
    // Strips root_ and the '/' after it. With root_ "/r", the path "/r/sub/b.ogf" becomes
    // "sub/b.ogf"; a path outside the scratch folder is kept whole.
    auto relative = [this](const std::string& path) {
      return path.starts_with(root_ + "/") ? path.substr(root_.size() + 1) : path;
    };
    // The walk's thread asks whether to stop while this one records the events.
    std::mutex eventsMutex;
    // Every event goes through this lock because shouldStop reads the same vector from the walk's
    // thread.
    auto record = [&](const std::string& event) {
      std::lock_guard lock(eventsMutex);
      run.events.push_back(event);
    };
    DumpEvents events;
    // found is the running count of models found, so the walk's first model reads "found 1".
    events.onFound = [&](int found, const std::string& path) {
      record("found " + std::to_string(found) + " " + relative(path));
    };
    events.onWalkDone = [&](int found) { record("walked " + std::to_string(found)); };
    events.onRead = [&](int read) { record("read " + std::to_string(read)); };
    // A reported failure must carry at least one message; the event is recorded either way.
    events.onError = [&](int errors, const std::string& path, const messages::Messages& problems) {
      record("error " + std::to_string(errors) + " " + relative(path));
      EXPECT_FALSE(problems.empty()) << path;
    };
    // Asks to stop once the event named by stopAfter has been recorded; an empty stopAfter never
    // stops the run. Searching under the same lock as record keeps the vector from changing while
    // it is searched.
    events.shouldStop = [&] {
      std::lock_guard lock(eventsMutex);
      return !stopAfter.empty() &&
             std::find(run.events.begin(), run.events.end(), stopAfter) != run.events.end();
    };
    // Both the events and the result are kept, so a test can check order and counts from a single
    // run.
    run.result = RunTextureDump(options, events, compare);
    return run;
  }

  // The scratch folder without its trailing separator, as a user names a folder.
  std::string root_ = scratch_.Path().substr(0, scratch_.Path().size() - 1);
};

// Both models name the same texture, and the list holds it once. The events show the walk's order:
// the subfolder's model is found before the folder's own, every find comes before "walked 2", and
// the reads follow. With extras, one texture gives five names. They sort ".dds" before ".thm", and
// "_bump#" before "_bump." because '#' (0x23) is below '.' (0x2E). The prefix keeps its backslash,
// while the name's backslash becomes '/'.
TEST_F(TextureDumpTest, ModelsInFolderAndSubfolderGiveEachNameOnceInOrder) {
  WriteModel("a.ogf", {"act\\act_face"});
  WriteModel("sub/b.ogf", {"act\\act_face"});

  RecordedRun run = Run(Options("textures\\", true));

  EXPECT_EQ(run.events, (std::vector<std::string>{"found 1 sub/b.ogf", "found 2 a.ogf", "walked 2",
                                                  "read 1", "read 2"}));
  EXPECT_EQ(run.result.found, 2);
  EXPECT_EQ(run.result.read, 2);
  EXPECT_EQ(run.result.errors, 0);
  EXPECT_TRUE(run.result.written);
  EXPECT_FALSE(run.result.stopped);
  EXPECT_EQ(run.result.outputPath, ListPath());
  const std::vector<std::string> expected = {
      "textures\\act/act_face.dds", "textures\\act/act_face.thm",
      "textures\\act/act_face_bump#.dds", "textures\\act/act_face_bump.dds",
      "textures\\act/act_face_bump.thm"};
  EXPECT_EQ(run.result.names, expected);
  EXPECT_EQ(ReadText(ListPath()), Lines(expected));
}

// Only names ending in ".ogf", in any case, count: "notes.ogf.bak" and "ogf" are passed over,
// while "a/.ogf" is found. Each folder's subfolders are walked before its files, and entries sort
// by bytes. So "a" comes before "b", and both come before the root's files. "A.ogf" (0x41) comes
// before "c.ogf", and inside "a", ".ogf" comes before "m.ogf".
TEST_F(TextureDumpTest, WalkTakesSubfoldersFirstAndSortsEntriesByBytes) {
  for (const char* model : {"c.ogf", "A.ogf", "b/y.OGF", "b/x.Ogf", "a/deep/z.ogf", "a/m.ogf",
                            "notes.ogf.bak", "ogf", "a/.ogf"}) {
    WriteModel(model, {"t"});
  }

  RecordedRun run = Run(Options());

  EXPECT_EQ(run.events,
            (std::vector<std::string>{"found 1 a/deep/z.ogf", "found 2 a/.ogf", "found 3 a/m.ogf",
                                      "found 4 b/x.Ogf", "found 5 b/y.OGF", "found 6 A.ogf",
                                      "found 7 c.ogf", "walked 7", "read 1", "read 2", "read 3",
                                      "read 4", "read 5", "read 6", "read 7"}));
}

// A trailing '/' on dumpDir must not double the separator, either in event paths or in the list's
// path.
TEST_F(TextureDumpTest, DumpDirWithTrailingSeparatorGivesTheSamePaths) {
  WriteModel("sub/a.ogf", {"t"});
  DumpOptions options = Options();
  options.dumpDir += "/";

  RecordedRun run = Run(options);

  EXPECT_EQ(run.events.front(), "found 1 sub/a.ogf");
  EXPECT_EQ(run.result.outputPath, ListPath());
  EXPECT_EQ(ReadText(ListPath()), Lines({"t.dds"}));
}

// One naming scenario: the textures of a single model, and the exact list lines the options should
// give.
struct NameCase {
  const char* label;
  std::string prefix;
  bool extras;
  std::vector<std::string> textures;
  std::vector<std::string> expected;
  // The separator that the names' backslashes become when a prefix is given; it is '/' unless a
  // case sets it.
  char separator = '/';
};
// Lets gtest print a case by its label instead of dumping its fields.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class TextureNameCaseTest : public TextureDumpTest,
                            public ::testing::WithParamInterface<NameCase> {};

// Each case writes one model, m.ogf, and checks both the returned names and the written file.
TEST_P(TextureNameCaseTest, WritesTheListAsExpected) {
  const NameCase& c = GetParam();
  WriteModel("m.ogf", c.textures);

  DumpOptions options = Options(c.prefix, c.extras);
  options.separator = c.separator;
  RecordedRun run = Run(options);

  // On a failed write, the dump's own writeError is shown as the reason.
  ASSERT_TRUE(run.result.written) << run.result.writeError;
  EXPECT_EQ(run.result.names, c.expected);
  EXPECT_EQ(ReadText(ListPath()), Lines(c.expected));
}

// Worked cases. With no prefix, names keep their backslashes ("act\\act_face.dds"). A prefix is
// joined without adding a separator, so "tex" with "a\\b" gives "texa/b.dds". With '\\' as the
// separator, names stay as read. The list "z","B","a","z","b" gives a, B, z: the default
// comparison ignores case, keeps the first form met ("B") and drops repeats. An empty texture name
// still gives ".dds".
INSTANTIATE_TEST_SUITE_P(
    Options, TextureNameCaseTest,
    ::testing::Values(
        NameCase{"NoExtrasNoPrefix", "", false, {"act\\act_face"}, {"act\\act_face.dds"}},
        NameCase{"ExtrasWithoutPrefix",
                 "",
                 true,
                 {"a"},
                 {"a.dds", "a.thm", "a_bump#.dds", "a_bump.dds", "a_bump.thm"}},
        NameCase{"PrefixJoinedAsTyped", "tex", false, {"a\\b"}, {"texa/b.dds"}},
        // With a prefix each line is a path: on a system whose separator is '/', the names'
        // backslashes become slashes; the typed prefix stays as typed.
        NameCase{
            "PrefixedNamesUseTheSystemSeparator",
            "/home/me/gamedata/textures/",
            true,
            {"act\\act_exzo", "lod\\a\\b"},
            {"/home/me/gamedata/textures/act/act_exzo.dds",
             "/home/me/gamedata/textures/act/act_exzo.thm",
             "/home/me/gamedata/textures/act/act_exzo_bump#.dds",
             "/home/me/gamedata/textures/act/act_exzo_bump.dds",
             "/home/me/gamedata/textures/act/act_exzo_bump.thm",
             "/home/me/gamedata/textures/lod/a/b.dds", "/home/me/gamedata/textures/lod/a/b.thm",
             "/home/me/gamedata/textures/lod/a/b_bump#.dds",
             "/home/me/gamedata/textures/lod/a/b_bump.dds",
             "/home/me/gamedata/textures/lod/a/b_bump.thm"}},
        NameCase{"BackslashSystemKeepsTheNames",
                 "C:\\tex\\",
                 false,
                 {"act\\a"},
                 {"C:\\tex\\act\\a.dds"},
                 '\\'},
        NameCase{"ChildrenSortedAndRepeatsDropped",
                 "p\\",
                 false,
                 {"z", "B", "a", "z", "b"},
                 {"p\\a.dds", "p\\B.dds", "p\\z.dds"}},
        NameCase{"HighBytesWrittenAsRead",
                 "\xD2\xE5\xEA\xF1\\",
                 false,
                 {"\xC0\xE1\xFF\x80", "\xE0\xC1"},
                 {"\xD2\xE5\xEA\xF1\\\xE0\xC1.dds", "\xD2\xE5\xEA\xF1\\\xC0\xE1\xFF\x80.dds"}},
        NameCase{"EmptyTextureName", "", false, {""}, {".dds"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Two spellings of one texture, one spelling per model, and the spelling the list should keep.
struct FirstFormCase {
  const char* label;
  std::string rootTexture;
  std::string subTexture;
  std::string kept;
};
void PrintTo(const FirstFormCase& c, std::ostream* out) { *out << c.label; }

class FirstFormTest : public TextureDumpTest,
                      public ::testing::WithParamInterface<FirstFormCase> {};

// The subfolder's model is read first, so its spelling is the one written.
TEST_P(FirstFormTest, KeepsTheFormReadFirst) {
  const FirstFormCase& c = GetParam();
  // The root's model and the subfolder's model name the same texture in different case, so only
  // one of the two spellings may reach the list.
  WriteModel("a.ogf", {c.rootTexture});
  WriteModel("sub/b.ogf", {c.subTexture});

  // Extras are on, so the kept spelling must appear alike in all five derived names.
  RecordedRun run = Run(Options("", true));

  const std::vector<std::string> expected = {c.kept + ".dds", c.kept + ".thm",
                                             c.kept + "_bump#.dds", c.kept + "_bump.dds",
                                             c.kept + "_bump.thm"};
  EXPECT_EQ(ReadText(ListPath()), Lines(expected));
}

INSTANTIATE_TEST_SUITE_P(
    CaseVariants, FirstFormTest,
    ::testing::Values(FirstFormCase{"UpperInSubfolder", "act\\face", "Act\\Face", "Act\\Face"},
                      FirstFormCase{"LowerInSubfolder", "Act\\Face", "act\\face", "act\\face"},
                      FirstFormCase{"CyrillicCase", "\xC0\xE1", "\xE0\xC1", "\xE0\xC1"}),
    [](const auto& info) { return std::string(info.param.label); });

// The comparison passed in decides both the order and which names count as one. Descending by
// bytes gives c, b, a, B, since 'B' (0x42) is below 'a' (0x61). "B" and "b" both stay because they
// compare unequal.
TEST_F(TextureDumpTest, OrderAndSamenessAreTheCallersComparison) {
  WriteModel("m.ogf", {"a", "B", "c", "b"});
  // Descending and case-sensitive: "B" and "b" are two names here.
  NameCompare descending = [](std::string_view x, std::string_view y) { return y.compare(x); };

  RecordedRun run = Run(Options(), descending);

  EXPECT_EQ(ReadText(ListPath()), Lines({"c.dds", "b.dds", "a.dds", "B.dds"}));
}

// Enough new names that the list is ordered while the models are still being read, with
// case variants of names met in earlier models: the list is the same as if every name had
// been added on the reading thread, the first form met kept.
TEST_F(TextureDumpTest, ManyNewNamesKeepTheirOrderAndFirstForms) {
  // Eight models hold 100 names each, t0 to t799. From the second model on, every tenth name also
  // adds an upper-case variant of a name from an earlier model: model 1 at i 0 adds "T99",
  // matching model 0's "t99". The values model*100-i-1 for i up to 90 stay within earlier models.
  // So every variant folds onto a name already met, and only the 't' forms are expected.
  std::vector<std::string> expected;
  for (int model = 0; model < 8; ++model) {
    std::vector<std::string> textures;
    for (int i = 0; i < 100; ++i) {
      const std::string name = "t" + std::to_string(model * 100 + i);
      textures.push_back(name);
      if (model > 0 && i % 10 == 0) textures.push_back("T" + std::to_string(model * 100 - i - 1));
    }
    WriteModel("m" + std::to_string(model) + ".ogf", textures);
    for (const std::string& texture : textures) {
      if (texture[0] == 't') expected.push_back(texture + ".dds");
    }
  }
  // A plain byte sort matches the default comparison here, because every expected name is a
  // lowercase 't', digits and ".dds"; "t10.dds" sorts before "t2.dds".
  std::sort(expected.begin(), expected.end());
  DumpOptions options = Options();
  // With readAhead, models are read while the walk still runs, so names reach the list while
  // reading is under way.
  options.readAhead = true;

  RecordedRun run = Run(options);

  EXPECT_EQ(run.result.names, expected);
  EXPECT_EQ(ReadText(ListPath()), Lines(expected));
}

// A failure on any of the run's threads (an allocation that fails, or a step that throws)
// ends the run as a failed one with its reason; the caller gets a result, never an
// exception, and no thread takes the program down.
TEST_F(TextureDumpTest, StepThatThrowsOnAnyThreadFailsTheRunAndWritesNothing) {
  // Where a failure is injected, and the rendered message the run should report for it.
  struct Case {
    const char* name;
    const char* where;  // "compare" (the list's thread), "stop" (the walk's thread when reading
                        // ahead), "found" or "read" (the caller's)
    bool badAlloc;
    std::string failure;
  };
  // An out-of-memory failure renders as a fixed message, and any other exception as its own text
  // ("no order"), as the checks below expect.
  const Case cases[] = {
      {"comparison runs out of memory", "compare", true, "недостаточно памяти"},
      {"comparison throws", "compare", false, "no order"},
      {"stop question runs out of memory", "stop", true, "недостаточно памяти"},
      {"stop question throws", "stop", false, "no order"},
      {"found event throws", "found", false, "no order"},
      {"read event runs out of memory", "read", true, "недостаточно памяти"},
  };
  // Forty models are spread over folders d0 to d3, ten per folder and two names each, so enough
  // comparisons and events happen for every injected failure to fire.
  for (int i = 0; i < 40; ++i) {
    WriteModel("d" + std::to_string(i % 4) + "/m" + std::to_string(i) + ".ogf",
               {"t" + std::to_string(i), "u" + std::to_string(i)});
  }
  // A previous list, "old", that a failed run must leave untouched.
  ogf_testing::WriteFile(ListPath(), {'o', 'l', 'd'});
  for (const Case& c : cases) {
    for (const bool readAhead : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (readAhead ? ", reading while walking" : ""));
      const auto fail = [&c] {
        if (c.badAlloc) throw std::bad_alloc();
        throw std::runtime_error("no order");
      };
      // Atomic because the comparison may be called from the list's thread.
      std::atomic<int> compares{0};
      const NameCompare compare = [&](std::string_view x, std::string_view y) {
        // The first five comparisons succeed and the sixth throws, so the failure comes after the
        // list has started taking names.
        if (std::string_view(c.where) == "compare" && ++compares > 5) fail();
        return x.compare(y);
      };
      DumpEvents events;
      events.shouldStop = [&] {
        // Fails on the very first question, wherever the run first asks it.
        if (std::string_view(c.where) == "stop") fail();
        return false;
      };
      // Fires at the third model found, in the middle of the walk.
      events.onFound = [&](int found, const std::string&) {
        if (std::string_view(c.where) == "found" && found == 3) fail();
      };
      // Fires at the third model read, after two models have already given names.
      events.onRead = [&](int read) {
        if (std::string_view(c.where) == "read" && read == 3) fail();
      };
      DumpOptions options = Options();
      options.readAhead = readAhead;

      const DumpResult result = RunTextureDump(options, events, compare);

      // Every failure must end in a returned result rather than an escaped exception, with no
      // names and no list written.
      ASSERT_TRUE(result.failure.has_value());
      EXPECT_EQ(messages::Render(*result.failure, messages::Language::kRussian), c.failure);
      EXPECT_FALSE(result.written);
      EXPECT_FALSE(result.stopped);
      EXPECT_TRUE(result.names.empty());
      EXPECT_EQ(ReadText(ListPath()), "old");
    }
  }
}

// A stop is seen between the walk's folders, not only at the models it finds: a tree of
// folders without models is not walked to its end first.
TEST_F(TextureDumpTest, StopDuringAWalkOverFoldersWithoutModelsEndsItEarly) {
  // 300 empty folders under "empty", plus one model in the scratch folder itself.
  constexpr int kFolders = 300;
  for (int i = 0; i < kFolders; ++i) fs::create_directories(Path("empty/e" + std::to_string(i)));
  WriteModel("z.ogf", {"a"});  // found after every folder below has been walked

  // The walk alone: each folder is visited once, and a "no" ends it at that folder.
  int visits = 0;
  int models = 0;
  // The third argument is asked once per folder, and "++models, true" counts a model and lets the
  // walk go on. The full walk visits the root, "empty" and each of its 300 folders, 302 visits in
  // all, and finds the one model last.
  EXPECT_TRUE(FindOGFFiles(root_, [&](const std::string&) { return ++models, true; }, [&] {
    ++visits;
    return true;
  }));
  EXPECT_EQ(visits, kFolders + 2);
  EXPECT_EQ(models, 1);
  visits = models = 0;
  // The tenth answer is "no", so the walk ends there and returns false before the root's own model
  // is reached.
  EXPECT_FALSE(FindOGFFiles(root_, [&](const std::string&) { return ++models, true; }, [&] {
    return ++visits < 10;
  }));
  EXPECT_EQ(visits, 10);
  EXPECT_EQ(models, 0);

  for (const bool readAhead : {false, true}) {
    SCOPED_TRACE(readAhead ? "reading while walking" : "walk, then read");
    std::atomic<int> questions{0};
    DumpEvents events;
    // Asked before each folder: the stop comes while the walk is among the empty folders.
    events.shouldStop = [&] { return ++questions >= 10; };
    DumpOptions options = Options();
    options.readAhead = readAhead;

    const DumpResult result = RunTextureDump(options, events);

    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.found, 0);
    EXPECT_FALSE(fs::exists(ListPath()));
    // A few questions after the stop answer are allowed, but the run must not walk on through the
    // remaining folders.
    EXPECT_LE(questions.load(), 12);
  }
}

// Empty folders and non-model files add nothing; the run still writes a list, and the list is
// empty.
TEST_F(TextureDumpTest, FolderWithoutModelsWritesAnEmptyList) {
  fs::create_directories(Path("empty/sub"));
  ogf_testing::WriteFile(Path("readme.txt"), {'x'});

  RecordedRun run = Run(Options("tex\\", true));

  EXPECT_EQ(run.events, (std::vector<std::string>{"walked 0"}));
  EXPECT_TRUE(run.result.written);
  EXPECT_TRUE(fs::exists(ListPath()));
  EXPECT_EQ(fs::file_size(ListPath()), 0u);
}

// A folder whose name ends in ".ogf" is searched, giving its inner model first. It is also taken
// as a model itself and fails to read. Reads and errors are counted separately, so the events show
// "read 1" and then "error 1".
TEST_F(TextureDumpTest, FolderNamedLikeAModelIsSearchedAndFailsAsAModel) {
  WriteModel("x.ogf/inner.ogf", {"inner"});

  RecordedRun run = Run(Options());

  EXPECT_EQ(run.events, (std::vector<std::string>{"found 1 x.ogf/inner.ogf", "found 2 x.ogf",
                                                  "walked 2", "read 1", "error 1 x.ogf"}));
  EXPECT_EQ(run.result.errors, 1);
  EXPECT_EQ(ReadText(ListPath()), Lines({"inner.dds"}));
}

// b.ogf has a children chunk with no children. Read after sub/a.ogf, it must neither fail nor add
// a's names again.
TEST_F(TextureDumpTest, EmptyChildrenChunkAddsNothingAfterAModelWithChildren) {
  WriteModel("sub/a.ogf", {"first", "second"});
  WriteBytes("b.ogf", BuildModel(ModelWithTextures({})));

  RecordedRun run = Run(Options());

  EXPECT_EQ(run.result.read, 2);
  EXPECT_EQ(run.result.errors, 0);
  EXPECT_EQ(ReadText(ListPath()), Lines({"first.dds", "second.dds"}));
}

// Only folders whose names start with '.' are skipped; the walk-order test shows that a model file
// named ".ogf" is still found.
TEST_F(TextureDumpTest, DotFoldersAreNotSearched) {
  WriteModel(".svn/a.ogf", {"hidden"});
  WriteModel("sub/.cache/b.ogf", {"hidden2"});
  WriteModel("sub/c.ogf", {"shown"});

  RecordedRun run = Run(Options());

  EXPECT_EQ(run.result.found, 1);
  EXPECT_EQ(ReadText(ListPath()), Lines({"shown.dds"}));
}

TEST_F(TextureDumpTest, FolderLinksAreNotFollowedButModelLinksAreRead) {
  WriteModel("sub/a.ogf", {"a"});
  // Two folder links, one back to the root and one to "sub". Followed, they would loop or list
  // sub/a.ogf twice.
  fs::create_directory_symlink(root_, Path("sub/loop"));
  fs::create_directory_symlink(Path("sub"), Path("again"));
  // A second scratch folder keeps the linked model outside the dump folder, so it can only be
  // reached through link.ogf.
  const test_support::ScratchFolder outside;
  ogf_testing::WriteFile(outside.File("real.ogf"), BuildModel(ModelWithTextures({"linked"})));
  fs::create_symlink(outside.File("real.ogf"), Path("link.ogf"));

  RecordedRun run = Run(Options());

  EXPECT_EQ(run.events, (std::vector<std::string>{"found 1 sub/a.ogf", "found 2 link.ogf",
                                                  "walked 2", "read 1", "read 2"}));
  EXPECT_EQ(ReadText(ListPath()), Lines({"a.dds", "linked.dds"}));
}

// A label and the bytes of a file meant to fail a full load.
struct BrokenModelCase {
  const char* label;
  Bytes bytes;
};
void PrintTo(const BrokenModelCase& c, std::ostream* out) { *out << c.label; }

class BrokenModelTest : public TextureDumpTest,
                        public ::testing::WithParamInterface<BrokenModelCase> {};

// A failed model is reported with the messages a full load gives, adds no names, and the
// run goes on with the next model.
TEST_P(BrokenModelTest, IsCountedAndReportedWithTheFullLoadsMessages) {
  // The broken model sits in a subfolder, so it is read before good.ogf, and the run must carry on
  // past it.
  WriteBytes("sub/bad.ogf", GetParam().bytes);
  WriteModel("good.ogf", {"good"});
  TOGFFile full;
  // Loading the same file directly gives the messages the dump must report word for word. An empty
  // log would mean the case did not break the model.
  const std::string fullLoadLog = ogf_testing::Shown(full.LoadFromFile(Path("sub/bad.ogf")));
  ASSERT_FALSE(fullLoadLog.empty());

  std::string reportedLog;
  DumpEvents events;
  events.onError = [&](int errors, const std::string& path, const messages::Messages& problems) {
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(path, Path("sub/bad.ogf"));
    reportedLog = ogf_testing::Shown(problems);
  };
  DumpResult result = RunTextureDump(Options(), events);

  EXPECT_EQ(reportedLog, fullLoadLog);
  EXPECT_EQ(result.found, 2);
  EXPECT_EQ(result.read, 1);
  EXPECT_EQ(result.errors, 1);
  EXPECT_EQ(ReadText(ListPath()), Lines({"good.dds"}));
}

// Builds a model around caller-given children bytes: chunk 1 of 44 bytes set to 1, then chunk 18
// holding a default description, then the children, then the default shape's tail.
Bytes ModelWithChildrenChunk(const Bytes& children) {
  ModelShape shape;
  return Concat({Chunk(1, ogf_testing::Filled(44, 1)), Chunk(18, ogf_testing::DescPayload(shape)),
                 children, shape.tail});
}

// The broken files: an empty file, three bytes, the description chunk ahead of chunk 1, children
// numbered 0 and 2 with 1 missing, and a children chunk whose name marks it as too short.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenModelTest,
    ::testing::Values(
        BrokenModelCase{"Empty", {}}, BrokenModelCase{"Truncated", Bytes{1, 0, 0}},
        BrokenModelCase{"DescriptionFirst", Concat({Chunk(18, {}), Chunk(1, Bytes(44))})},
        BrokenModelCase{
            "ChildIdsSkipOne",
            ModelWithChildrenChunk(Chunk(9, Concat({ogf_testing::ChildChunk(0, ChildShape{}),
                                                    ogf_testing::ChildChunk(2, ChildShape{})})))},
        BrokenModelCase{
            "ChildrenChunkTooShort",
            ModelWithChildrenChunk(Chunk(9,
                                         Concat({ogf_testing::ChildChunk(0, ChildShape{}),
                                                 ogf_testing::ChildChunk(1, ChildShape{})}),
                                         20))}),
    [](const auto& info) { return std::string(info.param.label); });

// Models are read as they are when their turn comes, not as they were when the walk
// listed them: grown, shrunk, cut, emptied or removed in between.
TEST_F(TextureDumpTest, ModelsChangedAfterTheWalkAreReadAsTheyNowAre) {
  // Gives every child an extra chunk 3 of restBytes bytes, each 0x33, so a model can be made
  // hundreds of kilobytes large.
  auto withRest = [](std::vector<std::string> textures, std::size_t restBytes) {
    ModelShape shape = ModelWithTextures(textures);
    for (ChildShape& child : shape.children) {
      child.rest = Chunk(3, ogf_testing::Filled(restBytes, 0x33));
    }
    return BuildModel(shape);
  };
  WriteModel("grown.ogf", {"small"});
  WriteBytes("shrunk.ogf", withRest({"was_big"}, 300000));
  WriteModel("cut.ogf", {"cut_before"});
  WriteModel("emptied.ogf", {"emptied_before"});
  WriteModel("removed.ogf", {"removed_before"});
  // The cut model's bytes are kept so that only its first 30 bytes can be written back later.
  const Bytes cut = ogf_testing::ReadFile(Path("cut.ogf"));

  std::map<std::string, std::string> reported;
  DumpEvents events;
  // Runs after the walk has listed the five models and before any is read. Two models change size,
  // one is cut to 30 bytes, one is emptied and one is removed. Only grown and shrunk then read,
  // giving 2 reads and 3 errors.
  events.onWalkDone = [&](int found) {
    EXPECT_EQ(found, 5);
    WriteBytes("grown.ogf", withRest({"big\\a", "big\\b"}, 200000));
    WriteModel("shrunk.ogf", {"now_small"});
    WriteBytes("cut.ogf", Bytes(cut.begin(), cut.begin() + 30));
    WriteBytes("emptied.ogf", {});
    fs::remove(Path("removed.ogf"));
  };
  events.onError = [&](int, const std::string& path, const messages::Messages& problems) {
    reported[path] = ogf_testing::Shown(problems);
  };
  const DumpResult result = RunTextureDump(Options(), events);

  EXPECT_EQ(result.found, 5);
  EXPECT_EQ(result.read, 2);
  EXPECT_EQ(result.errors, 3);
  EXPECT_EQ(ReadText(ListPath()), Lines({"big\\a.dds", "big\\b.dds", "now_small.dds"}));
  std::map<std::string, std::string> expected;
  // The expected messages come from loading the files as they are after the changes, so each
  // reported error must match what a direct load says now.
  for (const char* name : {"cut.ogf", "emptied.ogf", "removed.ogf"}) {
    TOGFFile full;
    expected[Path(name)] = ogf_testing::Shown(full.LoadFromFile(Path(name)));
  }
  EXPECT_EQ(reported, expected);
}

// Each folder's models are opened by name within the folder: a folder removed or put back
// anew after the walk still gives what a load by the whole path gives.
TEST_F(TextureDumpTest, FoldersChangedAfterTheWalkAreReadAsTheyNowAre) {
  WriteModel("gone/a.ogf", {"gone_a"});
  WriteModel("gone/b.ogf", {"gone_b"});
  WriteModel("swapped/c.ogf", {"old_c"});
  WriteModel("swapped/d.ogf", {"old_d"});
  WriteModel("kept.ogf", {"kept"});

  std::map<std::string, std::string> reported;
  DumpEvents events;
  // After the walk, "gone" and both its models vanish. "swapped" moves to ".old", and a new
  // "swapped" holds only a new c.ogf. So kept.ogf and the new c.ogf read, while a, b and d fail: 2
  // reads and 3 errors.
  events.onWalkDone = [&](int found) {
    EXPECT_EQ(found, 5);
    fs::remove_all(Path("gone"));
    fs::rename(Path("swapped"), Path(".old"));
    WriteModel("swapped/c.ogf", {"new_c"});
  };
  events.onError = [&](int, const std::string& path, const messages::Messages& problems) {
    reported[path] = ogf_testing::Shown(problems);
  };
  const DumpResult result = RunTextureDump(Options(), events);

  EXPECT_EQ(result.read, 2);
  EXPECT_EQ(result.errors, 3);
  EXPECT_EQ(ReadText(ListPath()), Lines({"kept.dds", "new_c.dds"}));
  std::map<std::string, std::string> expected;
  for (const char* name : {"gone/a.ogf", "gone/b.ogf", "swapped/d.ogf"}) {
    TOGFFile full;
    expected[Path(name)] = ogf_testing::Shown(full.LoadFromFile(Path(name)));
    // A failure with no message would let the map comparison pass for the wrong reason.
    EXPECT_NE(expected[Path(name)], "") << name;
  }
  EXPECT_EQ(reported, expected);
}

TEST_F(TextureDumpTest, UnreadableModelReportsTheOpenError) {
  WriteModel("sub/a.ogf", {"a"});
  // A link to a file that does not exist. Its name ends in ".ogf", so it is found, and opening it
  // fails.
  fs::create_symlink(Path("missing.ogf.target"), Path("dangling.ogf"));

  RecordedRun run = Run(Options());

  EXPECT_EQ(run.result.errors, 1);
  // Root files come after the subfolder's, so the failing link is the last event.
  EXPECT_EQ(run.events.back(), "error 1 dangling.ogf");
  EXPECT_EQ(ReadText(ListPath()), Lines({"a.dds"}));
}

// A moment to stop at, named by the event after which the stop question answers yes.
struct StopCase {
  const char* label;
  std::string stopAfter;  // the run is asked to stop once this event was seen
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.label; }

class StopTest : public TextureDumpTest, public ::testing::WithParamInterface<StopCase> {};

// Two models and an old list; each moment is tried both with and without reading ahead.
TEST_P(StopTest, StoppedRunWritesNothingAndKeepsThePreviousList) {
  WriteModel("sub/a.ogf", {"a"});
  WriteModel("b.ogf", {"b"});
  ogf_testing::WriteFile(ListPath(), {'o', 'l', 'd'});

  for (const bool readAhead : {false, true}) {
    SCOPED_TRACE(readAhead ? "reading while walking" : "walk, then read");
    DumpOptions options = Options();
    options.readAhead = readAhead;
    RecordedRun run = Run(options, CompareNamesIgnoringCase, GetParam().stopAfter);

    EXPECT_TRUE(run.result.stopped);
    EXPECT_FALSE(run.result.written);
    // No event may follow the one that triggered the stop, so that event must be the last one
    // recorded.
    EXPECT_EQ(run.events.back(), GetParam().stopAfter);
    EXPECT_EQ(ReadText(ListPath()), "old");
  }
}

// Reading while the walk goes on changes nothing that a caller sees: the same events in the
// same order (every model found before the first read is reported), the same counts and list.
TEST_F(TextureDumpTest, ReadingWhileWalkingGivesTheSameEventsAndList) {
  // 30 folders of 20 models give 600, plus top.ogf, 601 found. Models with model % 7 == 3 (3, 10
  // and 17) are broken, three per folder, so there are 90 errors. The ".OGF" extension shows that
  // case in the extension does not matter. (folder*20+model)%97 repeats texture names across
  // folders, and "Shared" and "shared" fold to one name.
  for (int folder = 0; folder < 30; ++folder) {
    for (int model = 0; model < 20; ++model) {
      const std::string name = "d" + std::to_string(folder) + "/m" + std::to_string(model);
      if (model % 7 == 3) {
        WriteBytes(name + ".ogf", Bytes{1, 0, 0});  // broken
      } else {
        WriteModel(name + ".OGF", {"t\\" + std::to_string((folder * 20 + model) % 97), "Shared"});
      }
    }
  }
  WriteModel("top.ogf", {"shared"});

  DumpOptions options = Options("p\\", true);
  // The same options run twice, differing only in readAhead, and everything the caller sees is
  // compared.
  const RecordedRun walkThenRead = Run(options);
  options.readAhead = true;
  const RecordedRun readAhead = Run(options);

  EXPECT_EQ(readAhead.events, walkThenRead.events);
  EXPECT_EQ(readAhead.result.found, 601);
  EXPECT_EQ(readAhead.result.errors, 90);
  EXPECT_EQ(readAhead.result.names, walkThenRead.result.names);
  EXPECT_TRUE(readAhead.result.written);
  EXPECT_EQ(ReadText(ListPath()), Lines(walkThenRead.result.names));
}

// Stops during the walk, between the walk and the reads, between the two reads, and after the last
// read. In each case the old list must stay.
INSTANTIATE_TEST_SUITE_P(Moments, StopTest,
                         ::testing::Values(StopCase{"DuringTheWalk", "found 1 sub/a.ogf"},
                                           StopCase{"AfterTheWalk", "walked 2"},
                                           StopCase{"BetweenModels", "read 1"},
                                           StopCase{"AfterTheLastModel", "read 2"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TextureDumpTest, EmptyDumpDirWalksAndWritesNothing) {
  // Plain DumpOptions rather than Options(), so no folder is set at all.
  DumpOptions options;
  options.dumpDir = "";

  RecordedRun run = Run(options);

  // No walk happens, so no event fires, and the run reports a write error without a path.
  EXPECT_TRUE(run.events.empty());
  EXPECT_FALSE(run.result.written);
  EXPECT_FALSE(run.result.writeError.empty());
  EXPECT_TRUE(run.result.outputPath.empty());
}

TEST_F(TextureDumpTest, ExplicitOutputPathIsUsed) {
  WriteModel("a.ogf", {"a"});
  DumpOptions options = Options();
  // With outputPath set, the list goes there, and the default list file in the dump folder is not
  // created.
  options.outputPath = Path("other.txt");

  RecordedRun run = Run(options);

  EXPECT_EQ(run.result.outputPath, Path("other.txt"));
  EXPECT_EQ(ReadText(Path("other.txt")), Lines({"a.dds"}));
  EXPECT_FALSE(fs::exists(ListPath()));
}

// Runs the dump in a child process as the unprivileged user; the child reports through a pipe.
test_support::ChildOutcome RunDumpAsNobody(const DumpOptions& options) {
  // Only a string comes back from the child, so the read count, the write outcome, the list path
  // and the write error are joined with '|'. No event callbacks are passed.
  return test_support::RunInChild(test_support::UnprivilegedChild(), [&] {
    DumpResult result = RunTextureDump(options, {});
    return std::to_string(result.read) + "|" + (result.written ? "written" : "not written") + "|" +
           result.outputPath + "|" + result.writeError;
  });
}

TEST_F(TextureDumpTest, UnwritableFolderIsReportedAndThePreviousListStays) {
  // The folder is writable by its owner; only another user is refused.
  if (const auto reason = test_support::WhyRootCasesCannotRun()) GTEST_SKIP() << *reason;
  // The other user can read a.ogf but can neither write in the folder nor replace the list.
  WriteModel("a.ogf", {"a"});
  ogf_testing::WriteFile(ListPath(), {'o', 'l', 'd'});
  // Readable and searchable by everyone, writable only by its owner.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  // The old list is 0644 too, so the other user cannot overwrite it in place either.
  fs::permissions(ListPath(), fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);

  const test_support::ChildOutcome outcome = RunDumpAsNobody(Options());

  EXPECT_EQ(outcome.exitCode, 0);
  // The model is read (count 1), but the list is not written, with EACCES's system message as the
  // reason.
  EXPECT_EQ(outcome.report, "1|not written|" + ListPath() + "|" + platform::SystemMessage(EACCES));
  EXPECT_EQ(ReadText(ListPath()), "old");
}

// Two names and the sign their comparison should have: -1, 0 or 1.
struct CompareCase {
  const char* a;
  const char* b;
  int sign;
};

// Letter folding is checked on upper- and lower-case pairs; beyond that the comparison goes by
// bytes. So "a" comes before "ab", and "a.dds" before "a_bump.dds" because '.' is below '_'. A
// high byte sorts after any ASCII letter ("\xFF" after "z").
TEST(CompareNamesIgnoringCaseTest, FoldsWindows1251LettersThenComparesBytes) {
  const CompareCase cases[] = {
      {"Act\\Face", "act\\face", 0},
      {"\xC0\xDF", "\xE0\xFF", 0},                  // А Я / а я
      {"\xA8\xAA\xAF\xB2", "\xB8\xBA\xBF\xB3", 0},  // Ё Є Ї І / ё є ї і
      {"\x80\x8A\xA1\xA5", "\x90\x9A\xA2\xB4", 0},  // Ђ Љ Ў Ґ / ђ љ ў ґ
      {"a", "b", -1},
      {"Z", "a", 1},
      {"a", "ab", -1},
      {"", "", 0},
      {"a.dds", "a_bump.dds", -1},
      {"a_bump#.dds", "a_bump.dds", -1},
      {"\xFF", "z", 1},
      {"\xC0", "\xC1", -1},
      {"\xE0", "\xC1", -1},
  };
  for (const CompareCase& c : cases) {
    const int forward = CompareNamesIgnoringCase(c.a, c.b);
    const int backward = CompareNamesIgnoringCase(c.b, c.a);
    // (x > 0) - (x < 0) turns any result into -1, 0 or 1, so only the sign is checked, not the
    // size.
    EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, so the comparison is checked in both directions.
    EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

}  // namespace
